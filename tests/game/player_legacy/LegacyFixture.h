#pragma once
// A world with a manual clock, a floor, one older hero on a rigid body, the older enemies as targets, and
// recording stand-ins for the bosses the older layer calls by their names.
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
#include "game/bosses/SusControllerFaseDos.h"
#include "game/core/PauseMenu.h"
#include "game/enemies/ExplosionAuto.h"
#include "game/enemies/legacy/BazookaEnemySombrero.h"
#include "game/bosses/HatBoss.h"
#include "game/bosses/MotocierraBoss.h"
#include "game/enemies/legacy/Enemy.h"
#include "game/enemies/legacy/EnemyAttack.h"
#include "game/enemies/legacy/EnemyChainsaw.h"
#include "game/enemies/legacy/PoliScriptMoto.h"
#include "game/enemies/legacy/npc.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/player/DamageDispatch.h"
#include "support/GameFixture.h"

namespace legacytest {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// The receivers the game has.
using Enemy = ::Enemy;
using EnemyAttack = ::EnemyAttack;
using Npc = ::npc;
using BazookaEnemySombrero = ::BazookaEnemySombrero;
using PoliScriptMoto = ::PoliScriptMoto;
using ExplosionAuto = ::ExplosionAuto;
using EnemyChainsaw = ::EnemyChainsaw;
using HatBoss = ::HatBoss;
using MotocierraBoss = ::MotocierraBoss;
using SusControllerFaseDos = ::SusControllerFaseDos;

// How the log shows an operation run on a receiver of the game's own.
inline void LogTypedRow(const DamageTarget& row, const eng::Component& receiver, const DamageArgs& a) {
    const std::string arg = row.params == DamageParams::None ? "" : std::to_string(int(a.amount));
    Calls().push_back(receiver.TypeName() + "." + std::string(row.operation) + "(" + arg + ")");
}

class LegacyTest : public testsupport::GameTest {
protected:
    static constexpr float kFrame = 1.f / 50.f;   // one physics step per frame

    LegacyTest() {
        Calls().clear();
        DamageDispatch::Observe(&LogTypedRow);
    }
    ~LegacyTest() override { DamageDispatch::Observe({}); }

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
    // A receiver on its own static collider; one of the game's own is kept out of play (disabled, with
    // health to spare).
    template <class F> eng::GameObject& Target(const std::string& name, eng::vec3 at) {
        auto& o = Box(name, at, {1.f, 1.f, 1.f});
        auto receiver = o.AddComponent<F>();
        if constexpr (requires { receiver->health; }) {
            receiver->health = 1e6f;
            receiver->SetEnabled(false);
        } else if constexpr (std::is_same_v<F, ExplosionAuto>) {
            receiver->SetEnabled(false);
        }
        return o;
    }

    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    void StepSeconds(float seconds, float dt = kFrame) { Step(int(seconds / dt + 0.5f), dt); }
    eng::Input& input() { return world.GetModule<eng::Input>(); }
};

} // namespace legacytest
