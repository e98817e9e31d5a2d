#pragma once
// Targets for the damage contract's lists. A target carries every receiver a list names, as real
// components kept out of play (disabled, with health to spare). Every operation a list runs on a target
// lands in one log as "Receiver.Operation:value".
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
#include "game/bosses/HatBoss.h"
#include "game/bosses/MotocierraBoss.h"
#include "game/bosses/SniperFinger.h"
#include "game/bosses/WheelChairBoss.h"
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

// Marks the objects built by Target, so that only their receivers log.
class TargetMark final : public eng::Component {};

// How the log shows an operation run on a receiver of the game's own, on a target (not on the player
// that deals the damage).
inline void LogTypedRow(const DamageTarget& row, const eng::Component& receiver, const DamageArgs& a) {
    if (!receiver.GetComponent<TargetMark>()) return;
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

// A receiver kept out of play: disabled, with health to spare.
template <class T> eng::Ref<T> Idle(eng::GameObject& o) {
    auto c = o.AddComponent<T>();
    if constexpr (requires { c->Health; }) c->Health = 1e6f;
    if constexpr (requires { c->health; }) c->health = 1e6f;
    c->SetEnabled(false);
    return c;
}

class SkillsTest : public playertest::PlayerTest {
protected:
    SkillsTest() {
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
        Idle<HatBoss>(o);
        Idle<MotocierraBoss>(o);
        Idle<AutoAtaque>(o);
        Idle<SuSController>(o);
        Idle<SusControllerFaseDos>(o);
        Idle<FakePlayer>(o);
        Idle<Mouse>(o)->isHiding = false;   // up: the bat scores on it
        Idle<WheelChairBoss>(o);
        o.AddComponent<TargetMark>();
        return o;
    }
};

} // namespace skillstest
