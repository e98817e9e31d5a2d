#pragma once
// Targets for the damage contract's lists. A target carries every receiver a list names: the classes
// the game has, as real components kept out of play (disabled, with health to spare), and recording
// stand-ins registered under the names of the receivers called only by name, with the parameters
// those receivers declare. Every operation a list runs lands in one log as "Receiver.Operation:value".
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/SphereCollider.h"
#include "game/arena/FakePlayer.h"
#include "game/bosses/AutoAtaque.h"
#include "game/bosses/BossScript.h"
#include "game/bosses/SniperFinger.h"
#include "game/bosses/SuSController.h"
#include "game/bosses/SusControllerFaseDos.h"
#include "game/enemies/ExplosionAuto.h"
#include "game/enemies/ExplosionTrain.h"
#include "game/enemies/PanchoCarroController.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/enemies/legacy/BazookaEnemyMotocierra.h"
#include "game/enemies/legacy/BazookaEnemySombrero.h"
#include "game/enemies/legacy/EnemyChainsaw.h"
#include "game/enemies/legacy/PoliMedikitSombrero.h"
#include "game/enemies/legacy/PoliScriptMedikit.h"
#include "game/enemies/legacy/PoliScriptSombrero.h"
#include "game/enemies/legacy/npc.h"
#include "game/missions/Mouse.h"
#include "game/missions/legacy/ControladorBarril.h"
#include "game/missions/props/BreakableWall.h"
#include "game/missions/props/Tree.h"
#include "game/player/DamageDispatch.h"
#include "PlayerFixture.h"

namespace skillstest {

inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

inline std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", double(v));
    return b;
}

// The receivers the game names before their classes exist.
inline constexpr const char* kStandIns[] = {"MotocierraBoss", "WheelChairBoss", "HatBoss"};
inline constexpr int kStandInCount = int(std::size(kStandIns));
constexpr int StandInIndex(std::string_view name) {
    for (int i = 0; i < kStandInCount; ++i)
        if (name == kStandIns[i]) return i;
    return -1;
}

template <int I> class StandIn : public eng::Component {
public:
    bool isHiding = false;
    eng::ObjectRef ImpactPos;
    void Int(const char* op, int v) { Log().push_back(std::string(kStandIns[I]) + "." + op + ":" + std::to_string(v)); }
    void Float(const char* op, float v) { Log().push_back(std::string(kStandIns[I]) + "." + op + ":" + Num(v)); }
    void None(const char* op) { Log().push_back(std::string(kStandIns[I]) + "." + op); }
    void TakeDamage(int v) { Int("TakeDamage", v); }
    void TakeDamageByHit(float v) { Float("TakeDamageByHit", v); }
    void StunByPedo(float v) { Float("StunByPedo", v); }
    void SpawnBloodFX() { None("SpawnBloodFX"); }
};

template <int I> void RegisterStandIn() {
    using R = StandIn<I>;
    const std::string name = kStandIns[I];
    auto b = eng::TypeRegistry::Global().Add<R>(name);
    b.Field("isHiding", &R::isHiding).Field("ImpactPos", &R::ImpactPos);
    // the parameters the receivers declare
    b.Method("TakeDamage", &R::TakeDamage).Method("TakeDamageByHit", &R::TakeDamageByHit);
    b.Method("StunByPedo", &R::StunByPedo)
        .Method("SpawnBloodFX", &R::SpawnBloodFX);
}

template <int... I> void RegisterAll(std::integer_sequence<int, I...>) { (RegisterStandIn<I>(), ...); }
template <int... I> void AddAll(eng::GameObject& o, std::integer_sequence<int, I...>) { (o.AddComponent<StandIn<I>>(), ...); }

// How the log shows an operation run on a receiver of the game's own, on a target (not on the player
// that deals the damage).
inline void LogTypedRow(const DamageTarget& row, const eng::Component& receiver, const DamageArgs& a) {
    if (!row.byName.type.empty()) return;   // the stand-ins log themselves
    if (!receiver.GetComponent<StandIn<0>>()) return;
    std::string line = std::string(row.receiver) + "." + std::string(row.operation);
    switch (row.params) {
    case DamageParams::None: break;
    case DamageParams::Int: line += ":" + std::to_string(int(a.amount)); break;
    case DamageParams::Float: line += ":" + Num(a.amount); break;
    case DamageParams::WithDirection: line += ":" + Num(a.amount) + (glm::length(a.direction) > 0.5f ? " dir" : ""); break;
    case DamageParams::FromDealer:
        line += ":" + Num(a.amount) + (a.fromPlayer ? " player" : " bot") + (glm::length(a.direction) > 0.5f ? " dir" : "");
        break;
    case DamageParams::FartStun: line += ":" + Num(a.amount) + " fart"; break;
    }
    Log().push_back(line);
}

class SkillsTest : public playertest::PlayerTest {
protected:
    SkillsTest() {
        RegisterAll(std::make_integer_sequence<int, kStandInCount>{});
        Log().clear();
        DamageDispatch::Observe(&LogTypedRow);
    }
    ~SkillsTest() override { DamageDispatch::Observe({}); }

    // An object that carries every receiver, with one small sphere collider. The cart and the tree remove
    // their object when hit; a target meant for several blasts goes without them. The wall stands up to
    // the blasts (it is called all the same).
    eng::GameObject& Target(eng::vec3 at, const std::string& name = "Target", bool removable = true) {
        auto& o = Make(name);
        o.transform().SetPosition(at);
        o.AddComponent<eng::SphereCollider>()->radius = 0.1f;
        Idle<PoliScriptSombrero>(o);
        Idle<BazookaEnemySombrero>(o);
        Idle<PoliScriptMedikit>(o);
        Idle<PoliMedikitSombrero>(o);
        Idle<EnemyChainsaw>(o);
        Idle<BazookaEnemyMotocierra>(o);
        Idle<UltimateEnemy>(o);
        Idle<UltimateBazookaEnemy>(o);
        Idle<npc>(o);
        Idle<ExplosionAuto>(o);
        Idle<ExplosionTrain>(o);
        if (removable) Idle<PanchoCarroController>(o);
        if (removable) Idle<Tree>(o);
        Idle<BreakableWall>(o)->CantDestroyByBomb = true;
        Idle<ControladorBarril>(o);
        Idle<PlayerController>(o);
        Idle<BossScript>(o);
        Idle<SniperFinger>(o);
        Idle<AutoAtaque>(o);
        Idle<SuSController>(o);
        Idle<SusControllerFaseDos>(o);
        Idle<FakePlayer>(o);
        Idle<Mouse>(o)->isHiding = false;   // up: the bat scores on it
        AddAll(o, std::make_integer_sequence<int, kStandInCount>{});
        return o;
    }

private:
    template <class T> static eng::Ref<T> Idle(eng::GameObject& o) {
        auto c = o.AddComponent<T>();
        if constexpr (requires { c->Health; }) c->Health = 1e6f;
        if constexpr (requires { c->health; }) c->health = 1e6f;
        c->SetEnabled(false);
        return c;
    }
};

} // namespace skillstest
