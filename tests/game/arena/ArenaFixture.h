/*
 * Prepares a repeatable world for arena tests and offers helpers that add combatants, obstacles
 * and a match to it. The constructor resets process-wide state first and only then creates the
 * objects that depend on it. A test then adds its boxes, calls BuildNav if it needs navigation,
 * spawns its combatants, hands them to MakeManager and advances time with the Step helpers.
 * Objects whose fields must be ready at activation are built inactive and switched on last.
 */
#pragma once
// A small arena: a navigation floor (top y = 0 over x, z in [-20, 20]), a wallet and an achievement store
// on a fresh data folder, a human (layer Team1) and bots built like the arena's, and a match manager over
// whichever combatants a test makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "game/arena/FakePlayer.h"
#include "game/arena/PVPManager.h"
#include "game/arena/PlayerInfo.h"
#include "game/arena/SpectatorController.h"
#include "game/core/AchievementManager.h"
#include "game/core/CoinController.h"
#include "game/core/GameController.h"
#include "game/core/PauseMenu.h"
#include "game/player/ControllerSpinMotoAnimacion.h"
#include "game/player/PlayerController.h"
#include "game/player/PvpTimeStopController.h"
#include "support/GameTypesOnce.h"

namespace arenatest {

// Layer indices, not masks. Bots take kTeam2 plus their index, so 12, 13 and 14 are the layers
// that get team names.
constexpr int kGround = 6, kTeam1 = 8, kTeam2 = 12;

// The avatar's states with the melee hit at 0.15 s into each attack.
inline std::shared_ptr<const eng::AnimatorController> AvatarAnimator() {
    // Parsed once per process and shared by the bots; it is const, so one test cannot alter the
    // clips for the next.
    static const auto controller = [] {
        const eng::Json j = eng::Json::parse(R"({
          "clips": [{"name": "Idle", "length": 1.0, "loop": true},
                    {"name": "Attack1", "length": 0.4, "events": [{"time": 0.02, "function": "DisableAttack"},
                        {"time": 0.15, "function": "DealingDamage"}, {"time": 0.35, "function": "EnableAttack"}]},
                    {"name": "Attack2", "length": 0.4, "events": [{"time": 0.02, "function": "DisableAttack"},
                        {"time": 0.15, "function": "DealingDamage"}, {"time": 0.35, "function": "EnableAttack"}]},
                    {"name": "Attack3", "length": 0.5, "events": [{"time": 0.02, "function": "DisableAttack"},
                        {"time": 0.15, "function": "DealingDamage"}, {"time": 0.45, "function": "EnableAttack"}]},
                    {"name": "Hit", "length": 0.3}],
          "states": [{"name": "Idle"}, {"name": "Attack1"}, {"name": "Attack2"}, {"name": "Attack3"}, {"name": "Hit"}],
          "defaultState": "Idle",
          "transitions": [{"from": "Attack1", "to": "Idle", "exitTime": 1.0}, {"from": "Attack2", "to": "Idle", "exitTime": 1.0},
                          {"from": "Attack3", "to": "Idle", "exitTime": 1.0}, {"from": "Hit", "to": "Idle", "exitTime": 1.0}]})");
        std::string error;
        auto c = eng::AnimatorController::FromJson(j, error);
        EXPECT_TRUE(c) << error;
        return std::shared_ptr<const eng::AnimatorController>(c);
    }();
    return controller;
}

// Each test gets its own fixture, and with it a new world and data folder. Layer names, the pause
// flag and the Instance handles are static, so they outlive a test and are reset by hand.
class ArenaTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    ArenaTest() {
        testsupport::RegisterGameTypesOnce();
        eng::Layers::SetName(kGround, "Ground");
        eng::Layers::SetName(kTeam1, "Team1");
        // Names layers 12 to 14 as Team2 to Team4; Team1 has its own separate layer, 8.
        for (int i = 0; i < 3; ++i) eng::Layers::SetName(kTeam2 + i, "Team" + std::to_string(i + 2));
        // A fixed seed makes the random choices the same on every run, whatever tests came before.
        eng::Random::Seed(11);
        PauseMenu::gameIsPaused = false;
        // mkdtemp writes the unique suffix over the X characters in place, so it needs this
        // writable string rather than a temporary or a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "wheelhero-arena-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        eng::DataFolder::Set(folder);
        // Comes after the folder is set, so that the shared preferences open on the new folder and
        // not on the previous test's.
        eng::Preferences::ReopenShared();
        // Handles left by an earlier test refer to that test's world, so they are dropped before
        // this one creates its own managers.
        PVPManager::Instance = {};
        CoinController::Instance = {};
        AchievementManager::Instance = {};

        auto& store = Make("Achievements");
        // Kept inactive until configs is filled, so that the manager finds both achievements when
        // it wakes.
        store.SetActive(false);
        store.AddComponent<AchievementManager>()->configs = {Config("deaths", AchievementType::DeathTime),
                                                             Config("kills", AchievementType::DefeatEnemies)};
        store.SetActive(true);
        coins = Make("Coins").AddComponent<CoinController>();

        auto& floor = Make("Floor");
        floor.SetLayer(kGround);
        // The box is 1 high and centred at -0.5, which puts its top at y = 0; a width of 40
        // reaches 20 each way.
        floor.transform().SetPosition({0.f, -0.5f, 0.f});
        floor.AddComponent<eng::BoxCollider>()->size = {40.f, 1.f, 40.f};
        floor.AddComponent<eng::NavMeshSurface>()->collectObjects = eng::NavMeshSurface::Collect::All;
    }
    ~ArenaTest() override {
        PauseMenu::gameIsPaused = false;
        eng::Layers::Reset();
        std::error_code ignored;
        // The overload with an error code does not throw when deletion fails, which matters inside
        // a destructor.
        std::filesystem::remove_all(folder, ignored);
    }

    static AchievementConfig Config(std::string id, AchievementType type) {
        AchievementConfig c;
        c.id = std::move(id);
        c.type = type;
        c.stages = {{1000, 0}};
        return c;
    }
    // Returns -1 when there is no manager or no data for the id, which keeps that case distinct
    // from a progress of 0.
    int Progress(const char* id) const {
        auto data = AchievementManager::Instance ? AchievementManager::Instance->GetData(id) : std::nullopt;
        return data ? data->currentProgress : -1;
    }

    eng::GameObject& Make(const std::string& name, eng::Transform* parent = nullptr) { return *world.CreateObject(name, parent); }
    eng::GameObject& Box(eng::vec3 center, eng::vec3 size, int layer = kGround) {
        auto& o = Make("Box");
        o.SetLayer(layer);
        o.transform().SetPosition(center);
        o.AddComponent<eng::BoxCollider>()->size = size;
        return o;
    }
    // Call it once the test's boxes are in place, since the constructor leaves the mesh unbuilt. A
    // failed ASSERT leaves only this helper, so the test itself carries on with the failure
    // recorded.
    void BuildNav() { ASSERT_TRUE(world.GetModule<eng::NavMeshWorld>().Build()); }
    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    // Adding 0.5 rounds to the nearest frame; plain truncation could turn 29.9999 into 29 frames
    // when half a second should give 30.
    void StepSeconds(float seconds) { Step(int(seconds / kFrame + 0.5f)); }
    // The condition is tested before each frame, so one that already holds costs no time, and once
    // more after the last frame. The result tells whether it held within the limit.
    template <class P> bool StepUntil(P done, float seconds) {
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    eng::Ref<PlayerController> SpawnHuman(eng::vec3 feet) {
        auto& o = Make("Human");
        o.SetTag("Player");
        o.SetLayer(kTeam1);
        o.transform().SetPosition(feet);
        // The centre is raised by 1 so that the object's origin lies at the feet, which is the
        // point the caller passes.
        o.AddComponent<eng::CharacterController>()->center = {0.f, 1.f, 0.f};
        o.AddComponent<PlayerInfo>();
        auto p = o.AddComponent<PlayerController>();
        p->IsPVP = true;
        p->ClockSkillLast = 3.f;
        p->clockSkillTimer = -1.f;
        return p;
    }

    // A bot like the arena's: capsule on the feet, kinematic body, agent, identity, and an animated model
    // whose relay carries the attack events to the bot.
    eng::Ref<FakePlayer> SpawnBot(eng::vec3 feet, int index, const std::string& name = "Bot") {
        auto& o = Make(name);
        o.SetActive(false);   // the identity is made when the bot is created, from the fields below
        o.SetTag("Player");
        // Gives each index its own team layer; indices 0 to 2 are the ones with names.
        o.SetLayer(kTeam2 + index);
        o.transform().SetPosition(feet);
        o.AddComponent<eng::CapsuleCollider>()->center = {0.f, 1.f, 0.f};
        o.AddComponent<eng::Rigidbody>()->isKinematic = true;
        auto agent = o.AddComponent<eng::NavMeshAgent>();
        agent->stoppingDistance = 0.5f;
        agent->acceleration = 20.f;
        auto info = o.AddComponent<PlayerInfo>();
        info->IsRandom = true;
        info->RandomIndex = index;
        // As a child of the inactive bot, the model stays inactive too, so the animator and relay
        // are wired up before either wakes.
        auto& model = Make("Model", &o.transform());
        auto animator = model.AddComponent<eng::Animator>();
        animator->controller = AvatarAnimator();
        auto relay = model.AddComponent<ControllerSpinMotoAnimacion>();
        relay->an = animator;
        relay->FakePlayer = o.Self();
        auto bot = o.AddComponent<FakePlayer>();
        // This field is a bit mask, unlike the layer index above: 1 << 6 = 64.
        bot->groundLayer = 1 << kGround;
        bot->animator = animator;
        bot->attackRadius = 2.f;
        // Out of the way unless a test asks for them.
        o.SetActive(true);
        // Set after activation, so that any value the bot gives its timers on waking is replaced.
        bot->fartTimer = 1e6f;
        bot->jumpTimer = 1e6f;
        return bot;
    }

    // A manager over these combatants (created after them, as the arena's scene orders it).
    eng::Ref<PVPManager> MakeManager(std::vector<eng::ObjectRef> combatants, bool withSpectator = true) {
        auto& o = Make("Match");
        // Stays inactive until the player list, spectator target and end panel are assigned, so
        // that waking sees them complete.
        o.SetActive(false);
        auto manager = o.AddComponent<PVPManager>();
        manager->PlayerList = std::move(combatants);
        if (withSpectator) {
            auto& target = Make("Spectator");
            target.transform().SetPosition({0.f, 6.f, -10.f});
            auto spectator = target.AddComponent<SpectatorController>();
            // The spectator starts switched off; without withSpectator, NewTarget is left unset.
            spectator->SetEnabled(false);
            manager->NewTarget = target.transform().Self<eng::Transform>();
        }
        auto& board = Make("Board");
        // The board starts hidden, so BoardOpen reports false until something activates it.
        board.SetActive(false);
        manager->EndGamePanel = board.Self();
        o.SetActive(true);
        return manager;
    }
    [[nodiscard]] bool BoardOpen() const {
        // Goes through the static Instance rather than a handle from MakeManager, so it also
        // works, and returns false, before a manager exists.
        const PVPManager* m = PVPManager::Instance.Get();
        return m && m->EndGamePanel && m->EndGamePanel->ActiveInHierarchy();
    }

    std::filesystem::path folder;
    // Members are destroyed in reverse order, so the coins handle goes before the world it points
    // into.
    eng::World world;
    eng::Ref<CoinController> coins;
};

} // namespace arenatest
