#pragma once
// Recording stand-ins for the receivers of the damage contract: one component type per receiver name,
// registered under that name with the operations and argument kinds the receivers declare, each call
// appended to one shared log as "Receiver.Operation:value".
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/TypeRegistry.h"
#include "game/player/DamageDispatch.h"
#include "PlayerFixture.h"

namespace skillstest {

inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

inline constexpr const char* kReceivers[] = {
    "PoliScriptSombrero", "BazookaEnemySombrero", "PoliScriptMedikit", "PoliMedikitSombrero", "SniperFinger",
    "MotocierraBoss", "EnemyChainsaw", "BazookaEnemyMotocierra", "SuSController", "SusControllerFaseDos",
    "WheelChairBoss", "UltimateEnemy", "UltimateBazookaEnemy", "npc", "BossScript", "HatBoss", "AutoAtaque",
    "FakePlayer", "Tree", "ExplosionAuto", "ExplosionTrain", "PanchoCarroController", "ControladorBarril",
    "BreakableWall", "Mouse"};
inline constexpr int kReceiverCount = int(std::size(kReceivers));

inline std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", double(v));
    return b;
}

template <int I> class Recorder : public eng::Component {
public:
    bool isHiding = false;
    eng::ObjectRef ImpactPos;
    void Int(const char* op, int v) { Log().push_back(std::string(kReceivers[I]) + "." + op + ":" + std::to_string(v)); }
    void Float(const char* op, float v) { Log().push_back(std::string(kReceivers[I]) + "." + op + ":" + Num(v)); }
    void None(const char* op) { Log().push_back(std::string(kReceivers[I]) + "." + op); }
    void TakeDamage(int v) { Int("TakeDamage", v); }
    void TakeDamageF(float v) { Float("TakeDamage", v); }
    void TakeDamageByHit(float v) { Float("TakeDamageByHit", v); }
    void TakeDamageByHitI(int v) { Int("TakeDamageByHit", v); }
    void TakeDamageByChainsaw(int v) { Int("TakeDamageByChainsaw", v); }
    void TakeDamageByHat(int v) { Int("TakeDamageByHat", v); }
    void TakeDamageByBombRemoteControl(int v) { Int("TakeDamageByBombRemoteControl", v); }
    void StunByPedo(float v) { Float("StunByPedo", v); }
    void DestroyTree() { None("DestroyTree"); }
    void DestruirAuto() { None("DestruirAuto"); }
    void DestruirCarro() { None("DestruirCarro"); }
    void DestruirTorre() { None("DestruirTorre"); }
    void ExplodeWall() { None("ExplodeWall"); }
    void SpawnBloodFX() { None("SpawnBloodFX"); }
    void TakeDamageFrom(float d, eng::vec3 dir, bool fromPlayer) {
        Log().push_back(std::string(kReceivers[I]) + ".TakeDamage:" + Num(d) + (fromPlayer ? " player" : " bot") +
                        (glm::length(dir) > 0.5f ? " dir" : ""));
    }
    void ApplyStun(float s, StunType t) { Log().push_back(std::string(kReceivers[I]) + ".ApplyStun:" + Num(s) + (t == StunType::Fart ? " fart" : "")); }
};

template <int I> void RegisterRecorder() {
    using R = Recorder<I>;
    const std::string name = kReceivers[I];
    auto b = eng::TypeRegistry::Global().Add<R>(name);
    b.Field("isHiding", &R::isHiding).Field("ImpactPos", &R::ImpactPos);
    // the argument kinds the receivers declare
    if (name == "SniperFinger") b.Method("TakeDamage", &R::TakeDamageF);
    else b.Method("TakeDamage", &R::TakeDamage);
    if (name == "SuSController" || name == "AutoAtaque") b.Method("TakeDamageByHit", &R::TakeDamageByHitI);
    else b.Method("TakeDamageByHit", &R::TakeDamageByHit);
    b.Method("TakeDamageByChainsaw", &R::TakeDamageByChainsaw)
        .Method("TakeDamageByHat", &R::TakeDamageByHat)
        .Method("TakeDamageByBombRemoteControl", &R::TakeDamageByBombRemoteControl)
        .Method("StunByPedo", &R::StunByPedo)
        .Method("DestroyTree", &R::DestroyTree)
        .Method("DestruirAuto", &R::DestruirAuto)
        .Method("DestruirCarro", &R::DestruirCarro)
        .Method("DestruirTorre", &R::DestruirTorre)
        .Method("ExplodeWall", &R::ExplodeWall)
        .Method("SpawnBloodFX", &R::SpawnBloodFX);
    if (name == "FakePlayer") DamageDispatch::RegisterTarget<R>(name, {.takeDamageFromDealer = &R::TakeDamageFrom, .applyStun = &R::ApplyStun});
}

template <int... I> void RegisterAll(std::integer_sequence<int, I...>) { (RegisterRecorder<I>(), ...); }
template <int... I> void AddAll(eng::GameObject& o, std::integer_sequence<int, I...>) { (o.AddComponent<Recorder<I>>(), ...); }

class SkillsTest : public playertest::PlayerTest {
protected:
    SkillsTest() {
        // Every test: another test may have put the real receiver classes back under these names.
        RegisterAll(std::make_integer_sequence<int, kReceiverCount>{});
        Log().clear();
        folder = std::filesystem::temp_directory_path() / ("skills_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        eng::DataFolder::Set(folder);
        eng::Preferences::ReopenShared();
    }
    ~SkillsTest() override { std::filesystem::remove_all(folder); }

    // An object that carries every receiver, with one small sphere collider.
    eng::GameObject& Target(eng::vec3 at, const std::string& name = "Target") {
        auto& o = Make(name);
        o.transform().SetPosition(at);
        o.AddComponent<eng::SphereCollider>()->radius = 0.1f;
        AddAll(o, std::make_integer_sequence<int, kReceiverCount>{});
        return o;
    }
    static eng::Preferences& Prefs() { return eng::Preferences::Shared(); }

    std::filesystem::path folder;
};

} // namespace skillstest
