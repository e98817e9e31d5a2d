#pragma once
// Level 1 from its content files on a data folder of its own, started by a click on the briefing's start
// button. The soldiers can be killed by their own damage operation, for what a playthrough cannot time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/AchievementManager.h"
#include "game/core/CoinController.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/missions/Level1Controller.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace missiontest {

inline const std::string kStart = "Rig/Briefing/Panel/Card/Start";
inline const std::string kWinPanel = "Rig/Panels/Win";
inline const std::string kLosePanel = "Rig/Panels/Lose";
inline const std::string kBanner = "Rig/HUD/Banner";

class Level1Test : public ::testing::Test {
protected:
    static constexpr int kLevel1 = 2;
    static constexpr float kFrame = 1.f / 60.f;

    void SetUp() override { ASSERT_TRUE(session.Launch(kLevel1)); }

    eng::World& world() { return session.world(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world().Step(kFrame);
    }
    void StepSeconds(float seconds) { Step(int(seconds / kFrame + 0.5f)); }
    eng::Input& input() { return world().GetModule<eng::Input>(); }

    // Clicks through the input module, as the autopilot does, and lets the click land.
    void Click(const std::string& path) {
        testsupport::Autopilot pilot(world(), {testsupport::Goal::Click(path)});
        ASSERT_TRUE(pilot.RunGoals(3.f));
        Step(2);
    }
    void Start() { Click(kStart); }

    // Kills the first n living melee soldiers by their own damage operation; their deaths run next frame.
    void KillSoldiers(int n) {
        for (auto& soldier : world().FindObjectsOfType<UltimateEnemy>()) {
            if (n == 0) break;
            if (soldier->IsDead() || soldier->Health <= 0.f) continue;
            soldier->TakeDamage(1000);
            --n;
        }
        Step();
    }
    Level1Controller& Controller() { return *world().FindObjectOfType<Level1Controller>(); }
    int Coins() { return CoinController::Instance ? CoinController::Instance->GetCoin() : -1; }
    static int Progress(const char* id) {
        AchievementManager* store = AchievementManager::Instance.Get();
        auto data = store ? store->GetData(id) : std::nullopt;
        return data ? data->currentProgress : -1;
    }
    bool Active(const std::string& path) { return session.Active(path); }

    testsupport::LevelSession session;
};

} // namespace missiontest
