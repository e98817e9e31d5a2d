#pragma once
// A world with a manual clock, a floor, one older hero on a rigid body and recording stand-ins for the
// enemies and bosses the older layer calls by their registered names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/PauseMenu.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/player/legacy/LegacyPlayerGameTypes.h"

namespace legacytest {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// One recording receiver per registered name; methods log "Type.Method(arg)".
template <int I> class Fake final : public eng::Component {
public:
    void Record(const char* method, float arg) { Calls().push_back(TypeName() + "." + method + "(" + std::to_string(int(arg)) + ")"); }
    void Record(const char* method) { Calls().push_back(TypeName() + "." + method + "()"); }
    void TakeDamageByHit(float v) { Record("TakeDamageByHit", v); }
    void TakeDamage(float v) { Record("TakeDamage", v); }
    void StunByPedo(float v) { Record("StunByPedo", v); }   // 0 when called without a duration
    void changeTime() { Record("changeTime"); }
    void DestroyByChain() { Record("DestroyByChain"); }
    void DestruirAuto() { Record("DestruirAuto"); }
    void AnimationAttack1() { Record("AnimationAttack1"); }
    void AnimationAttack2() { Record("AnimationAttack2"); }
    void AnimationAttack3() { Record("AnimationAttack3"); }
    void AnimacionMoto() { Record("AnimacionMoto"); }
};

using Enemy = Fake<0>;
using EnemyAttack = Fake<1>;
using Npc = Fake<2>;
using HatBoss = Fake<3>;
using BazookaEnemySombrero = Fake<4>;
using PoliScriptMoto = Fake<5>;
using MotocierraBoss = Fake<6>;
using ExplosionAuto = Fake<7>;
using SusControllerFaseDos = Fake<8>;
using EnemyChainsaw = Fake<9>;
using SpinRelay = Fake<10>;

template <int I> void RegisterFake(const char* name) {
    using F = Fake<I>;
    eng::TypeRegistry::Global()
        .Add<F>(name)
        .Method("TakeDamageByHit", &F::TakeDamageByHit)
        .Method("TakeDamage", &F::TakeDamage)
        .Method("StunByPedo", &F::StunByPedo)
        .Method("changeTime", &F::changeTime)
        .Method("DestroyByChain", &F::DestroyByChain)
        .Method("DestruirAuto", &F::DestruirAuto)
        .Method("AnimationAttack1", &F::AnimationAttack1)
        .Method("AnimationAttack2", &F::AnimationAttack2)
        .Method("AnimationAttack3", &F::AnimationAttack3)
        .Method("AnimacionMoto", &F::AnimacionMoto);
}

class LegacyTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 50.f;   // one physics step per frame

    LegacyTest() {
        static const bool registered = [] {
            game::RegisterLegacyPlayerGameTypes();
            RegisterFake<0>("Enemy");
            RegisterFake<1>("EnemyAttack");
            RegisterFake<2>("npc");
            RegisterFake<3>("HatBoss");
            RegisterFake<4>("BazookaEnemySombrero");
            RegisterFake<5>("PoliScriptMoto");
            RegisterFake<6>("MotocierraBoss");
            RegisterFake<7>("ExplosionAuto");
            RegisterFake<8>("SusControllerFaseDos");
            RegisterFake<9>("EnemyChainsaw");
            RegisterFake<10>("ControllerSpinMotoAnimacion");
            ChangeSceneManager::Register(eng::TypeRegistry::Global());
            return true;
        }();
        (void)registered;
        Calls().clear();
        ChangeSceneManager::Instance = {};   // a handle from an earlier test's world must not resolve here
        PauseMenu::gameIsPaused = false;
    }
    ~LegacyTest() override { PauseMenu::gameIsPaused = false; }

    eng::GameObject& Make(const std::string& name) { return *world.CreateObject(name); }
    eng::GameObject& Box(const std::string& name, eng::vec3 center, eng::vec3 size) {
        auto& o = Make(name);
        o.transform().SetPosition(center);
        o.AddComponent<eng::BoxCollider>()->size = size;
        return o;
    }
    // Top at y = 0 over x, z in [-30, 30].
    void Floor() { Box("Floor", {0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f}); }

    // The hero: a unit sphere on a rigid body that cannot tip over, tagged "Player".
    template <class T> eng::Ref<T> Hero(eng::vec3 at = {0.f, 0.5f, 0.f}) {
        auto& o = Make("Hero");
        o.SetTag("Player");
        o.transform().SetPosition(at);
        o.AddComponent<eng::SphereCollider>()->radius = 0.5f;
        auto body = o.AddComponent<eng::Rigidbody>();
        body->constraints = eng::RigidbodyConstraints::FreezeRotation;
        return o.AddComponent<T>();
    }
    // A receiver on its own static collider.
    template <class F> eng::GameObject& Target(const std::string& name, eng::vec3 at) {
        auto& o = Box(name, at, {1.f, 1.f, 1.f});
        o.AddComponent<F>();
        return o;
    }

    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    void StepSeconds(float seconds, float dt = kFrame) { Step(int(seconds / dt + 0.5f), dt); }
    eng::Input& input() { return world.GetModule<eng::Input>(); }

    eng::World world;
};

} // namespace legacytest
