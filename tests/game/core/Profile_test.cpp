/*
 * Tests how old preference keys become achievement progress, and the rules of the player profile.
 * Every migration test spawns the AchievementManager before the GameController, because a profile
 * that wakes without a store leaves the migration for later. Restart then drops the world and
 * reads the preferences from disk, so later checks see only what was really saved. The central
 * rule is that old progress is counted once, whether the marker key survives or is lost.
 */
#include <map>
#include <ostream>

#include "engine/core/Log.h"
#include "tests/game/core/CoreFixture.h"
#include "support/NamedCase.h"

namespace coretest {
namespace {

using T = AchievementType;

struct MigrationCase : testsupport::NamedCase {
    std::vector<std::pair<std::string, int>> stored;   // int keys present before the first launch
    std::map<T, int> progress;                          // expected totals; every other type stays 0
};

class MigrationBase : public CoreTest {
protected:
    // One open-ended config per type, so every report shows in the totals.
    void MakeStore() {
        // Each config is named after its type's number, "type0" and up, which is how the checks
        // find it.
        Spawn<AchievementManager>("Achievements", [](AchievementManager& m) {
            for (int t = 0; t < kAchievementTypeCount; ++t)
                m.configs.push_back({"type" + std::to_string(t), "", T(t), {{1000, 1}}});
        });
    }
    GameController& MakeProfile() {
        return Spawn<GameController>("Profile", [](GameController& p) {
            // The lists name the default wheelchair and skin as well as the Rocket that one of the
            // cases has unlocked.
            p.AllWheelChairNames = {"Wheelchair", "Rocket"};
            p.AllSkinNames = {"uncle", "granny"};
        });
    }
};

class Migration : public MigrationBase, public testing::WithParamInterface<MigrationCase> {};

TEST_P(Migration, TurnsOldKeysIntoProgressOnce) {
    for (const auto& [key, value] : GetParam().stored) Prefs().SetInt(key, value);
    // Saved before anything is spawned, so the keys are on disk like those of an earlier launch.
    Prefs().Save();   // an older build wrote them
    MakeStore();
    MakeProfile();
    auto check = [&](const char* when) {
        for (int t = 0; t < kAchievementTypeCount; ++t) {
            auto it = GetParam().progress.find(T(t));
            // A type not listed in the case must stand at 0, so progress credited to the wrong
            // type fails as well.
            int expected = it == GetParam().progress.end() ? 0 : it->second;
            EXPECT_EQ(AchievementManager::Instance->GetData("type" + std::to_string(t))->currentProgress, expected)
                << "type " << t << " " << when;
        }
    };
    check("after the first launch");
    // The same totals must hold after a second launch. Counting twice would turn the two weapons
    // of BatAndChainsaw into four.
    Restart();   // the marker and the progress reached storage together
    EXPECT_EQ(Prefs().GetInt("Sync Old Data To Achievement"), 1);
    MakeStore();
    MakeProfile();
    check("after a second launch");
}

// Old keys can feed several totals: the bat and the chainsaw give two weapons and also two bosses,
// and the Rocket plus the default makes two wheelchairs. Weapon levels count from 10, so 10, 9 and
// 10 give 2. In the last case the marker is already there, so even the default wheelchair and skin
// add nothing and every total stays 0.
INSTANTIATE_TEST_SUITE_P(OldKeys, Migration, testing::Values(
    MigrationCase{"FreshInstall", {}, {{T::UnlockAllWheelchair, 1}, {T::UnlockAllSkin, 1}}},
    MigrationCase{"BatAndChainsaw", {{"Unlocked Baseball bat", 1}, {"Unlocked Chainsaw", 1}, {"Unlocked_Rocket", 1}},
                  {{T::UnlockAllWeapon, 2}, {T::DefeatBaseballGirl, 1}, {T::UnlockBaseballBat, 1}, {T::DefeatAllBoss, 2},
                   {T::UnlockChainsaw, 1}, {T::DefeatChainsawButcher, 1}, {T::UnlockAllWheelchair, 2}, {T::UnlockAllSkin, 1}}},
    MigrationCase{"OnlyLevelTenCounts", {{"LEVEL_Pistol", 10}, {"LEVEL_Clock", 9}, {"LEVEL_Bomb", 10}},
                  {{T::UpgradeMaxLevelAWeapon, 2}, {T::UpgradeMaxLevelAllWeapons, 2}, {T::UnlockAllWheelchair, 1}, {T::UnlockAllSkin, 1}}},
    MigrationCase{"LevelsDone", {{"Done Tutorial", 1}, {"Done Level 0", 1}, {"Done Level 1", 1}, {"Done Level 20", 1}, {"Done Level 21", 1}},
                  {{T::CompletedAllLevel, 4}, {T::DefeatMadnessWheelchair, 1}, {T::DefeatAllBoss, 1}, {T::UnlockAllWheelchair, 1}, {T::UnlockAllSkin, 1}}},
    MigrationCase{"AlreadyMigrated", {{"Sync Old Data To Achievement", 1}, {"Unlocked Pistol", 1}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LostMarkerCase {
    const char* name;
    std::string prefsFile;   // what the preference file holds at the second launch
    // GoogleTest prints parameters through this operator, so a failure shows the case name and not
    // the whole file text.
    friend std::ostream& operator<<(std::ostream& out, const LostMarkerCase& c) { return out << c.name; }
};

class MigrationOnce : public MigrationBase, public testing::WithParamInterface<LostMarkerCase> {};

// The migration counts old progress once, even when the marker is lost with a damaged preference file.
TEST_P(MigrationOnce, NeverRunsTwice) {
    // One old key is enough: a second migration would show as a pistol count of 2.
    Prefs().SetInt("Unlocked Pistol", 1);
    Prefs().Save();
    MakeStore();
    MakeProfile();
    // Both lambdas go through Instance at each call, so after a restart they read the new world's
    // manager.
    auto progress = [] { return AchievementManager::Instance->GetData("type" + std::to_string(int(T::UnlockPistol)))->currentProgress; };
    auto skins = [] { return AchievementManager::Instance->GetData("type" + std::to_string(int(T::UnlockAllSkin)))->currentProgress; };
    ASSERT_EQ(progress(), 1);
    ASSERT_EQ(skins(), 1);

    // The order matters: the first restart ends the old world, then the damaged text replaces the
    // file, and the second restart makes the shared preferences read it.
    Restart();
    WriteText(folder / "prefs.json", GetParam().prefsFile);
    Restart();
    eng::LogCapture log;
    MakeStore();
    MakeProfile();
    EXPECT_EQ(progress(), 1) << "counted once";
    EXPECT_EQ(skins(), 1) << "the default skin granted again is not counted again";
    // The marker has to be set again even where the damaged file lost it, or each later launch
    // would face the same question.
    EXPECT_EQ(Prefs().GetInt("Sync Old Data To Achievement"), 1);
    Restart();
    EXPECT_EQ(Prefs().GetInt("Sync Old Data To Achievement"), 1) << "the marker is back on disk";
}

// The three files lose different things: everything, the marker alone through a 1.0 where an int
// belongs, or just another entry while the marker stays readable.
INSTANTIATE_TEST_SUITE_P(Cases, MigrationOnce, testing::Values(
    LostMarkerCase{"NotJsonAtAll", "{ this is not JSON"},
    LostMarkerCase{"MarkerWasTheBadEntry", R"({"Sync Old Data To Achievement": {"int": 1.0}, "Unlocked Pistol": {"int": 1}})"},
    LostMarkerCase{"OneBadEntryBesideIt", R"({"LEVEL_Pistol": {"int": 10.0}, "Sync Old Data To Achievement": {"int": 1}, "Unlocked Pistol": {"int": 1}})"}),
    [](const auto& info) { return std::string(info.param.name); });

class Profile : public CoreTest {};

TEST_F(Profile, FreshInstallOwnsTheDefaultsAndWritesTheMarker) {
    auto& profile = Spawn<GameController>("Profile");
    EXPECT_EQ(profile.GetCurrentCharacterName(), "uncle");
    EXPECT_EQ(profile.GetCurrentWheelChairName(), "Wheelchair");
    EXPECT_FALSE(Prefs().HasKey("Sync Old Data To Achievement")) << "no store: the migration waits";
    Restart();
    // With the store present the waiting migration can run. The restart that follows makes the
    // checks read from disk what this launch saved.
    Spawn<AchievementManager>("Achievements");
    Spawn<GameController>("Profile");
    Restart();
    EXPECT_EQ(Prefs().GetInt("Unlocked_uncle"), 1);
    EXPECT_EQ(Prefs().GetInt("Unlocked_Wheelchair"), 1);
    EXPECT_EQ(Prefs().GetInt("Sync Old Data To Achievement"), 1);
}

TEST_F(Profile, KeepsTheFirstInstanceAndItsRules) {
    auto& first = Spawn<GameController>("Profile");
    Spawn<GameController>("Copy");
    // The check for the copy comes after a full frame; by then it must be gone, and Instance must
    // still be the first profile.
    Step();
    EXPECT_EQ(GameController::Instance.Get(), &first);
    EXPECT_FALSE(world().Find("Copy"));

    Prefs().SetInt("HighestUnlockedLevel", 7);
    // The highest level only rises: 3 leaves the stored 7 alone, and 9 replaces it.
    first.SetHighestUnlockedLevel(3);
    EXPECT_EQ(first.GetHighestUnlockedLevel(), 7);
    first.SetHighestUnlockedLevel(9);
    EXPECT_EQ(first.GetHighestUnlockedLevel(), 9);

    int changes = 0;
    auto sub = GameController::OnChangeCharacter.Subscribe([&] { ++changes; });
    first.SetCurrentCharacterName("granny");
    first.SetCurrentCharacterName("granny");
    first.SetCurrentWheelChairName("Rocket");
    // Three calls but two events: choosing granny again changes nothing, and the wheelchair
    // reports through the same event as the character.
    EXPECT_EQ(changes, 2);

    first.SetFakePlayerCharacters({"a", "b", "c", "d"});
    // The list always comes back with three entries. A shorter one is filled up with empty
    // strings, so nothing of the earlier names shows through.
    first.SetFakePlayerCharacters({"x"});
    EXPECT_EQ(first.GetFakePlayerCharacters(), (std::vector<std::string>{"x", "", ""}));
}

} // namespace
} // namespace coretest
