// A kill at any moment of a step that changes both save files leaves what the next start reads as the
// state before the step or the state after it. The child is killed at every save point of the step
// (just before and just after each file's rename), and the files are read after each kill the way the
// next start reads them: the preference store, and the achievement records (the staged copy in the
// store when there is one, else achievement.json).
#include <csignal>
#include <map>
#include <ostream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/AtomicFile.h"
#include "engine/io/JsonFile.h"
#include "engine/platform/WallClock.h"
#include "game/core/AchievementSaveData.h"
#include "game/menus/DailyRewardData.h"
#include "game/menus/DailyRewardElement.h"
#include "game/menus/DailyRewardPanel.h"
#include "game/menus/EquipmentToggleElement.h"
#include "game/menus/EquipmentUI.h"
#include "game/missions/WinPanelUI.h"
#include "tests/game/shop/ShopFixture.h"

namespace shoptest {
namespace {

namespace fs = std::filesystem;
using Facts = std::map<std::string, std::string>;

// The map is sorted by key, so the before and after lines of a failure list the facts in the same
// order and are easy to compare.
std::string Describe(const Facts& facts) {
    std::string out;
    for (const auto& [key, value] : facts) out += key + "=" + value + " ";
    return out;
}

// Stage and progress in one string, so stage 1 with progress 3 is "1/3" and a single comparison
// covers both.
std::string Record(const AchievementData& r) { return std::to_string(r.currentStage) + "/" + std::to_string(r.currentProgress); }

class SaveKill : public ShopTest {
protected:
    // Reads a key both as text and as a number and joins the two with a bar, so the caller need
    // not know how it was stored. A missing key becomes "absent", which keeps it apart from a
    // stored 0.
    static void ReadKeys(const eng::Preferences& prefs, const std::vector<std::string>& keys, Facts& facts) {
        for (const auto& key : keys)
            facts[key] = prefs.HasKey(key) ? prefs.GetString(key, "") + "|" + std::to_string(prefs.GetInt(key, 0)) : "absent";
    }

    // The keys and achievement ids a case watches, read from disk as the next start would.
    Facts ReadFacts(const std::vector<std::string>& keys, const std::vector<std::string>& achievements) {
        Facts facts;
        // A new store opened on the file, not Prefs(), so that changes the running game has not
        // saved do not count.
        eng::Preferences disk(data.path / "prefs.json");
        ReadKeys(disk, keys, facts);
        eng::JsonFile::Result records = disk.HasKey(AchievementManager::kPendingKey)
                                            ? eng::JsonFile::Parse(disk.GetString(AchievementManager::kPendingKey), "staged")
                                            : eng::JsonFile::Load(data.path / "achievement.json");
        std::string error;
        std::optional<AchievementSaveData> saved;
        // Records that cannot be read leave every watched id at "none", so a broken file shows up
        // as a difference whenever the records held something before.
        if (records.Ok()) saved = AchievementSaveData::FromJson(records.value, "achievements", error);
        for (const auto& id : achievements) {
            facts["achievement " + id] = "none";
            if (saved)
                for (const auto& r : saved->achievements)
                    if (r.id == id) facts["achievement " + id] = Record(r);
        }
        return facts;
    }

    // The same facts as the running game holds them.
    static Facts MemoryFacts(const std::vector<std::string>& keys, const std::vector<std::string>& achievements) {
        // Uses the same keys and the same formats as ReadFacts, because the two maps are compared
        // as a whole.
        Facts facts;
        ReadKeys(Prefs(), keys, facts);
        for (const auto& id : achievements) {
            std::optional<AchievementData> r = AchievementManager::Instance->GetData(id);
            facts["achievement " + id] = r ? Record(*r) : "none";
        }
        return facts;
    }

    // Copies the files that lie directly in the data folder, after removing the previous snapshot
    // so that no old file is restored later.
    void Snapshot() {
        fs::remove_all(snapshot);
        fs::create_directories(snapshot);
        for (const auto& entry : fs::directory_iterator(data.path))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), snapshot / entry.path().filename());
    }
    void Restore() {
        // Empties the folder before copying back. A killed save can leave an extra file behind,
        // and the next run must not find it.
        for (const auto& entry : fs::directory_iterator(data.path)) fs::remove_all(entry.path());
        for (const auto& entry : fs::directory_iterator(snapshot)) fs::copy_file(entry.path(), data.path / entry.path().filename());
    }

    // Runs step in a child killed at save point killAt (-1: never). Returns the number of save points the
    // child passed when it finished, or -1 when it was killed by SIGKILL. A child that finishes sends the
    // facts it holds in memory at the end (what must be on disk then) into memory.
    int RunChild(const std::function<void()>& step, int killAt, Facts* memory = nullptr,
                 const std::vector<std::string>& keys = {}, const std::vector<std::string>& achievements = {}) {
        // Besides the results named above, -2 means that the pipe failed or the child ended in
        // some other way, -3 that waiting for it failed, and -4 that its message held no count.
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return -2;
        // The child gets a copy of the whole running game, so what the step changes in memory is
        // gone with the child, and each run starts from the same state. The files are shared,
        // which is why the caller restores them after a run.
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            ::alarm(60);   // a hung child fails the case instead of the whole run
            eng::Log::SetQuiet(true);
            int points = 0;
            eng::AtomicFile::SetWriteObserver([&points, killAt](const fs::path&, bool) {
                // The count is compared before it goes up, so killAt 0 dies at the first save
                // point and -1 matches none. SIGKILL cannot be caught, so no destructor or exit
                // handler gets to finish the save.
                if (points++ == killAt) ::raise(SIGKILL);
            });
            step();
            // The message is the count on one line, then a line for each key and one for its
            // value. Watched keys and values must therefore hold no line break.
            std::string message = std::to_string(points) + "\n";
            for (const auto& [key, value] : MemoryFacts(keys, achievements)) message += key + "\n" + value + "\n";
            // Written before _exit, which skips destructors and exit handlers, so the child saves
            // nothing more on its way out. A short write ends in exit code 3 and so in -2 for the
            // caller.
            const ssize_t written = ::write(pipeFds[1], message.data(), message.size());
            ::_exit(written == ssize_t(message.size()) ? 0 : 3);
        }
        ::close(pipeFds[1]);
        std::string message;
        char buffer[4096];
        // read gives 0 once no write end is open, which is why the parent closes its own first;
        // the loop then ends for a finished child and a killed one alike. Reading before waitpid
        // keeps the child from blocking on a full pipe.
        for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, size_t(got));
        ::close(pipeFds[0]);
        int status = 0;
        if (::waitpid(child, &status, 0) != child) return -3;
        // Just SIGKILL counts as the planned kill. The alarm of a hung child ends it with another
        // signal and falls through to -2.
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -2;
        std::istringstream lines(message);
        std::string line, key;
        int points = -4;
        if (std::getline(lines, line)) points = std::stoi(line);
        while (memory && std::getline(lines, key) && std::getline(lines, line)) (*memory)[key] = line;
        return points;
    }

    // The step changes the watched facts; every kill leaves exactly the facts before or after it.
    void ExpectEveryKillLeavesBeforeOrAfter(const std::function<void()>& step, const std::vector<std::string>& keys,
                                            const std::vector<std::string>& achievements) {
        // Both files are saved first, so that the disk matches memory and the facts read next are
        // the true state before the step.
        Prefs().Save();
        AchievementManager::Instance->Save();
        const Facts before = ReadFacts(keys, achievements);
        Snapshot();
        Facts inMemory;
        // A run without a kill counts the save points and leaves the finished state on disk. The
        // loop below needs both numbers: how many kills to try and what "after" looks like.
        const int points = RunChild(step, -1, &inMemory, keys, achievements);
        const Facts after = ReadFacts(keys, achievements);
        Restore();
        // One file save passes two points, before and after its rename, so fewer than two means
        // that nothing was saved.
        ASSERT_GE(points, 2) << "the step saved nothing";
        ASSERT_NE(before, after) << "the step changed nothing: " << Describe(before);
        // The finished child's memory has to match the disk. A change still waiting for some later
        // save would be lost by a kill after the step.
        ASSERT_EQ(after, inMemory) << "the step left changes in memory only:\non disk: " << Describe(after)
                                   << "\nin memory: " << Describe(inMemory);
        // A step with a single save has two points: the kill at 0 leaves the old file and counts
        // as before, the kill at 1 leaves the new one and counts as after. The two states were
        // shown to differ, so one kill cannot raise both counts.
        int sawBefore = 0, sawAfter = 0;
        for (int k = 0; k < points; ++k) {
            SCOPED_TRACE("killed at save point " + std::to_string(k) + " of " + std::to_string(points));
            ASSERT_EQ(RunChild(step, k), -1) << "the child was not killed there";
            const Facts now = ReadFacts(keys, achievements);
            EXPECT_TRUE(now == before || now == after) << "a mix: " << Describe(now) << "\nbefore: " << Describe(before)
                                                       << "\nafter: " << Describe(after);
            sawBefore += now == before;
            sawAfter += now == after;
            Restore();
        }
        // Both sides must turn up, or the kills did not fall around the save that decides the
        // step.
        EXPECT_GT(sawBefore, 0);
        EXPECT_GT(sawAfter, 0) << "no kill came after the step's one save";
    }

    // The daily reward's slots; slot 0 offers the character "Badboy".
    DailyRewardPanel& DailyPanel() {
        return Spawn<DailyRewardPanel>("DailyPanel", [&](DailyRewardPanel& p) {
            eng::GameObject& self = p.gameObject();
            self.AddComponent<eng::RectTransform>();
            for (int i = 0; i < 3; ++i) {
                eng::GameObject& slot = Ui("Slot" + std::to_string(i), &self);
                auto e = slot.AddComponent<DailyRewardElement>();
                e->ClaimButton = UiButton("Button", &slot);
                e->RewardIcon = Ui("Icon", &slot).AddComponent<eng::Image>();
                e->RewardTxt = Ui("Text", &slot).AddComponent<eng::Text>();
                e->ClaimedCheckMark = Ui("Check", &slot).Self();
                e->SelectingImage = Ui("Select", &slot).Self();
                p.dailyRewardElements.push_back(e);
            }
            p.rewardConfigs = {{DailyRewardType::Character, 0, "Badboy", "face", "faceDone"},
                               {DailyRewardType::Coin, 200, "", "coin", "coinDone"},
                               {DailyRewardType::Coin, 300, "", "coin", "coinDone"},
                               {DailyRewardType::Coin, 400, "", "coin", "coinDone"},
                               {DailyRewardType::Coin, 500, "", "coin", "coinDone"}};
        });
    }

    // Lies beside the data folder and not inside it, because Restore empties that folder.
    fs::path snapshot = data.path.parent_path() / (data.path.filename().string() + "-snapshot");

    ~SaveKill() override {
        std::error_code ignored;
        // The error_code form does not throw when the folder cannot be removed, which matters
        // inside a destructor.
        fs::remove_all(snapshot, ignored);
        // Ends the fixed clock that the daily claim sets, so later tests see the real time again.
        eng::WallClock::SetOverride(std::nullopt);
    }
};

TEST_F(SaveKill, AShopPurchase) {
    Boot(500);
    BuildShop({{"Wheelchair"}}, {{"uncle"}, {"granny", 200}});
    // Opening the shop and its tab happens before the step, so no kill is spent on them and each
    // child starts with the item ready to click.
    ShowShop();
    ASSERT_TRUE(ClickTab(shop->skinToggle));
    WheelChairShopItem& granny = Item(skinList, "granny");
    // The purchase touches coins, the unlock and the chosen character in the store, and the Skins
    // record among the achievements. Coins gone while the character is still locked would show up
    // as a mix.
    ExpectEveryKillLeavesBeforeOrAfter([&] { ASSERT_TRUE(Click(granny)); },
                                       {CoinController::CoinKey, "Unlocked_granny", "CurrentCharacter"}, {"Skins"});
}

TEST_F(SaveKill, ACoinAdvert) {
    Boot(100);
    BuildShop({{"Wheelchair"}}, {{"uncle"}});
    ShowShop();
    // The frames after the press belong to the step: the advert has to end and pay its reward
    // inside the child, or there would be no change to check.
    ExpectEveryKillLeavesBeforeOrAfter(
        [&] {
            ASSERT_TRUE(shop->watchAdButton->Press());
            StepSeconds(2.f);
        },
        {CoinController::CoinKey}, {"Ads"});
}

TEST_F(SaveKill, TheAdvertThatUnlocksAChair) {
    // The item is built with a count of 3 and the store already holds 2, so the one advert in the
    // step is the one that unlocks the chair.
    Prefs().SetInt("Ads_Racer", 2);
    Boot(100);
    BuildShop({{"Wheelchair"}, {"Racer", 5, true, 3}}, {{"uncle"}});
    ShowShop();
    ASSERT_TRUE(ClickTab(shop->wheelChairToggle));
    WheelChairShopItem& racer = Item(chairList, "Racer");
    ExpectEveryKillLeavesBeforeOrAfter(
        [&] {
            ASSERT_TRUE(Click(racer));
            StepSeconds(2.f);
        },
        {"Ads_Racer", "Unlocked_Racer", "CurrentWheelChair"}, {"Ads", "Chairs"});
}

TEST_F(SaveKill, ADailyCharacterClaim) {
    // The claim time is among the watched keys. With a running clock each child would save a
    // different time, and no kill after the save could equal the state of the finished run.
    eng::WallClock::SetOverride(std::chrono::system_clock::from_time_t(1714557600));
    Boot(100);
    DailyRewardPanel& panel = DailyPanel();
    Step();
    DailyRewardElement& today = *panel.dailyRewardElements[0];
    // Makes sure that the first slot can be claimed, since the step relies on its press being
    // accepted.
    ASSERT_TRUE(today.ClaimButton->interactable);
    ExpectEveryKillLeavesBeforeOrAfter([&] { ASSERT_TRUE(today.ClaimButton->Press()); },
                                       {DailyRewardData::CURRENT_DAY, DailyRewardData::LAST_CLAIM_TIME, "Unlocked_Badboy"},
                                       {"Skins"});
}

TEST_F(SaveKill, AnAdvertThatDoublesALevelReward) {
    Boot(100);
    eng::GameObject& panel = Ui("Win");
    // Kept inactive until the text and the button are wired, so that the component does not go to
    // work without them.
    panel.SetActive(false);
    auto win = panel.AddComponent<WinPanelUI>();
    eng::GameObject& amount = Ui("Amount", &panel);
    win->RewardText = amount.AddComponent<eng::Text>();
    win->RewardText->text = "250";
    win->WatchAdButton = UiButton("WatchAd", &panel);
    panel.SetActive(true);
    Step();
    ExpectEveryKillLeavesBeforeOrAfter(
        [&] {
            ASSERT_TRUE(win->WatchAdButton->Press());
            StepSeconds(2.f);
        },
        {CoinController::CoinKey}, {"Ads"});
}

TEST_F(SaveKill, TheUpgradeToTheTopLevel) {
    // One level below the top, so the single upgrade in the step also sets the top-level key and
    // moves both the TopOne and TopAll records.
    Prefs().SetInt("LEVEL_Pistol", EquipmentUI::MAX_LEVEL - 1);
    Boot(2000);
    auto element = Ui("Pistol").AddComponent<EquipmentToggleElement>();
    element->EquipmentName = "Pistol";
    element->IsLocked = false;
    auto& panel = Spawn<EquipmentUI>("Equipment", [&](EquipmentUI& ui) {
        // Nothing is clicked to select the item, so the selection, level and price are set by
        // hand. The level has to agree with the one stored above, and the last price in the table
        // belongs to the last upgrade.
        ui.currentSelecting = element;
        ui.level = EquipmentUI::MAX_LEVEL - 1;
        ui.upgradePrice = EquipmentUI::kUpgradePrices.back();
    });
    ExpectEveryKillLeavesBeforeOrAfter([&] { panel.UpgradeCurrent(); },
                                       {CoinController::CoinKey, "LEVEL_Pistol", "Max level equipment Pistol"},
                                       {"TopOne", "TopAll"});
}

TEST_F(SaveKill, AnAchievementClaim) {
    Boot(100);
    // The progress is made before the step and saved with the starting state, so the kills fall on
    // the claim alone: its coins go to the store and its new stage to the records.
    for (int i = 0; i < 3; ++i) AchievementManager::Instance->AddProgress(AchievementType::WatchAdTimes, 1);
    ExpectEveryKillLeavesBeforeOrAfter([] { AchievementManager::Instance->Claim("Ads"); }, {CoinController::CoinKey},
                                       {"Ads"});
}

} // namespace
} // namespace shoptest
