/*
 * Checks that achievements count progress, pay each stage once and keep their records in
 * achievement.json through restarts, damaged files and a killed process. Progress is added by type
 * and reaches each unfinished achievement of that type; a claim compares the total with the
 * current stage's threshold, pays the wallet and moves the record on a stage. The coins live in
 * the preferences and the stages in the file, so a claim has to keep two stores in step. The file
 * is read while the manager is created, so a test writes it first and makes the store afterwards.
 */
#include <chrono>
#include <csignal>
#include <ostream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "tests/game/core/CoreFixture.h"

namespace coretest {
namespace {

// Each stage is a pair of threshold and reward: {10, 5} pays 5 coins once the total reaches 10.
AchievementConfig Config(std::string id, AchievementType type, std::vector<AchievementStage> stages) {
    return AchievementConfig{std::move(id), "", type, std::move(stages)};
}

// currentStage of the first record in the file on disk.
int AchievementSaveStage(const std::filesystem::path& file) {
    // Parsing without exceptions turns broken JSON into a discarded value, reported as -1, a stage
    // no record can hold.
    auto j = nlohmann::json::parse(ReadText(file), nullptr, false);
    return j.is_discarded() ? -1 : j["achievements"][0]["currentStage"].get<int>();
}

class AchievementStore : public CoreTest {
protected:
    // Loading happens inside this call, so records can be read as soon as it returns.
    AchievementManager& MakeStore(std::vector<AchievementConfig> configs) {
        return Spawn<AchievementManager>("Achievements", [&](AchievementManager& m) { m.configs = std::move(configs); });
    }
    // A new wallet holds 100 coins, which is where the totals of 102 and 130 further down begin.
    CoinController& MakeWallet() { return Spawn<CoinController>("Wallet"); }
    std::filesystem::path File() const { return folder / "achievement.json"; }
};

TEST_F(AchievementStore, ClaimsOneStagePerCallAndPaysEach) {
    auto& wallet = MakeWallet();
    auto& store = MakeStore({Config("Killer", AchievementType::DefeatEnemies, {{10, 5}, {50, 20}, {100, 100}})});
    // 120 passes all three thresholds before anything is claimed. Every stage is then open at
    // once, and a claim that took more than one would show in the balance.
    for (int i = 0; i < 120; ++i) store.AddProgress(AchievementType::DefeatEnemies, 1);
    ASSERT_TRUE(store.HasClaimableAchievement());

    const int paid[] = {5, 20, 100};
    int balance = wallet.GetCoin();
    for (int stage = 0; stage < 3; ++stage) {
        store.Claim("Killer");
        balance += paid[stage];
        EXPECT_EQ(wallet.GetCoin(), balance) << "stage " << stage;
        EXPECT_EQ(store.GetData("Killer")->currentStage, stage + 1);
        // The flag marks the whole achievement as finished, so it turns true only with the last
        // stage.
        EXPECT_EQ(store.GetData("Killer")->isClaimed, stage == 2);
    }
    store.Claim("Killer");
    EXPECT_EQ(wallet.GetCoin(), balance) << "a finished achievement pays nothing more";
    EXPECT_FALSE(store.HasClaimableAchievement());

    store.AddProgress(AchievementType::DefeatEnemies, 1);
    EXPECT_EQ(store.GetData("Killer")->currentProgress, 120) << "finished achievements stop counting";
    EXPECT_EQ(Prefs().GetInt("PLAYER_COIN"), balance);
    // The claim's staged copy is removed once the claim is complete; left behind, it would be
    // adopted at the next start.
    EXPECT_FALSE(Prefs().HasKey(AchievementManager::kPendingKey));
}

TEST_F(AchievementStore, CountsPerConfigAndKeepsTotalsAcrossClaims) {
    auto& wallet = MakeWallet();
    auto& store = MakeStore({Config("A", AchievementType::DeathTime, {{2, 1}, {4, 1}}),
                             Config("B", AchievementType::DeathTime, {{1, 1}}),
                             Config("Other", AchievementType::WatchAdTimes, {{1, 1}})});
    // After this step A and B both stand at 1: A's claim is refused below 2, while B's pays and
    // finishes it. The next step brings A to 2 and its claim pays; the last brings it to 3, while
    // B stays at 1. Two coins on top of 100 make 102.
    store.AddProgress(AchievementType::DeathTime, 1);
    store.Claim("A");   // below the first threshold
    EXPECT_EQ(store.GetData("A")->currentStage, 0);
    store.Claim("B");
    store.AddProgress(AchievementType::DeathTime, 1);
    store.Claim("A");
    store.AddProgress(AchievementType::DeathTime, 1);
    EXPECT_EQ(store.GetData("A")->currentProgress, 3) << "a claim does not reset the total";
    EXPECT_EQ(store.GetData("B")->currentProgress, 1) << "B finished after one";
    EXPECT_EQ(store.GetData("Other")->currentProgress, 0);
    EXPECT_EQ(wallet.GetCoin(), 102);
    EXPECT_FALSE(store.GetData("Nobody").has_value());
    // Claiming an unknown id is harmless: nothing is paid and nothing is thrown.
    store.Claim("Nobody");
    EXPECT_EQ(wallet.GetCoin(), 102);
}

TEST_F(AchievementStore, FileKeepsItsFormatAndRecordsOfRetiredIds) {
    WriteText(File(), R"({"achievements": [
        {"id": "Retired", "currentStage": 1, "currentProgress": 7, "isClaimed": true},
        {"id": "Killer", "currentStage": 0, "currentProgress": 3, "isClaimed": false},
        {"id": "Killer", "currentStage": 0, "currentProgress": 4, "isClaimed": false}]})");
    auto& store = MakeStore({Config("Fresh", AchievementType::DeathTime, {{1, 1}}),
                             Config("Killer", AchievementType::DefeatEnemies, {{10, 5}})});
    EXPECT_EQ(store.GetData("Killer")->currentProgress, 4) << "a later record with the same id wins";
    store.AddProgress(AchievementType::DefeatEnemies, 1);

    // Compared as text, so order, indentation and the final newline count too. Old records keep
    // their places, even one that no longer has a config, the two Killer records become one with 4
    // + 1 = 5, and the new id goes last.
    EXPECT_EQ(ReadText(File()), R"({
    "achievements": [
        {
            "id": "Retired",
            "currentStage": 1,
            "currentProgress": 7,
            "isClaimed": true
        },
        {
            "id": "Killer",
            "currentStage": 0,
            "currentProgress": 5,
            "isClaimed": false
        },
        {
            "id": "Fresh",
            "currentStage": 0,
            "currentProgress": 0,
            "isClaimed": false
        }
    ]
}
)");
}

TEST_F(AchievementStore, UnreadableFileIsKeptAsideNotOverwritten) {
    // The last: 100k lists inside each other, which once overflowed the stack at every start.
    const std::string broken[] = {"{\"achievements\": [", "[1, 2]", R"({"achievements": [{"id": 5}]})",
                                  "{\"achievements\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}"};
    for (const auto& bytes : broken) {
        SCOPED_TRACE(bytes.substr(0, 40));
        // The copy from the previous round is removed, so the one found below belongs to this
        // input.
        std::filesystem::remove(File().string() + ".corrupt");
        WriteText(File(), bytes);
        eng::LogCapture log;
        // A fresh start each round, so the store has to read the new file and cannot go on with
        // the records it held.
        Restart();
        auto& store = MakeStore({Config("Killer", AchievementType::DefeatEnemies, {{10, 5}})});
        EXPECT_TRUE(log.Contains("kept aside"));
        EXPECT_EQ(ReadText(File().string() + ".corrupt"), bytes);
        EXPECT_FALSE(std::filesystem::exists(File())) << "nothing is written at creation";
        store.AddProgress(AchievementType::DefeatEnemies, 1);
        EXPECT_EQ(store.GetData("Killer")->currentProgress, 1);
        EXPECT_TRUE(std::filesystem::exists(File()));
    }
}

struct StoredNumberCase {
    const char* name;
    // Kept as text and pasted into the JSON as it is, so a case can hold a number too large for an
    // int.
    std::string stage, progress;   // as written in the file
    int readStage, readProgress;
    bool logged;
    friend std::ostream& operator<<(std::ostream& out, const StoredNumberCase& c) { return out << c.name; }
};

class StoredNumbers : public AchievementStore, public testing::WithParamInterface<StoredNumberCase> {};

// A stored number the game cannot hold reads as its default, logged; the record and the rest stay.
TEST_P(StoredNumbers, OutOfRangeReadsAsTheDefault) {
    const auto& c = GetParam();
    // The second record is sound and has no config. It must come through unchanged, which shows
    // that one bad number does not spoil its neighbours.
    WriteText(File(), R"({"achievements": [{"id": "Killer", "currentStage": )" + c.stage + R"(, "currentProgress": )" + c.progress +
                          R"(, "isClaimed": false}, {"id": "Other", "currentStage": 1, "currentProgress": 9, "isClaimed": true}]})");
    eng::LogCapture log;
    auto& store = MakeStore({Config("Killer", AchievementType::DefeatEnemies, {{10, 5}, {20, 5}})});
    EXPECT_EQ(store.GetData("Killer")->currentStage, c.readStage);
    EXPECT_EQ(store.GetData("Killer")->currentProgress, c.readProgress);
    EXPECT_EQ(store.GetData("Other")->currentProgress, 9);
    EXPECT_EQ(log.Contains("outside its range"), c.logged);
    EXPECT_FALSE(std::filesystem::exists(File().string() + ".corrupt")) << "the file itself is fine";
}

// 4294967296 is 2 to the 32nd, which cut down to 32 bits is 0 as well, so in that case the log
// line is what tells a default from a wrapped number. 2147483647 is the largest int: it is kept
// and not logged.
INSTANTIATE_TEST_SUITE_P(Cases, StoredNumbers, testing::Values(
    StoredNumberCase{"InRange", "1", "15", 1, 15, false},
    StoredNumberCase{"StageBeyondInt", "99999999999", "3", 0, 3, true},
    StoredNumberCase{"NegativeStage", "-4", "3", 0, 3, true},
    StoredNumberCase{"ProgressBeyondInt", "0", "4294967296", 0, 0, true},
    StoredNumberCase{"ProgressAtTheLimit", "0", "2147483647", 0, 2147483647, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Progress at the int limit stays there: once it wrapped to -2147483648 and was saved so.
TEST_F(AchievementStore, ProgressSaturatesAtTheLimit) {
    WriteText(File(), R"({"achievements": [{"id": "Killer", "currentStage": 0, "currentProgress": 2147483646, "isClaimed": false}]})");
    auto& store = MakeStore({Config("Killer", AchievementType::DefeatEnemies, {{10, 5}})});
    // The first step reaches the limit of 2147483647 and the other two must leave it there, in
    // memory and in the file.
    for (int i = 0; i < 3; ++i) store.AddProgress(AchievementType::DefeatEnemies, 1);
    EXPECT_EQ(store.GetData("Killer")->currentProgress, 2147483647);
    EXPECT_EQ(nlohmann::json::parse(ReadText(File()))["achievements"][0]["currentProgress"], 2147483647);
}

// Each record is found through an index: 150k records once took 35 s to load. Timed in the optimised
// build; the sanitizer build (unoptimised) checks fewer records.
#ifdef NDEBUG
constexpr int kManyRecords = 150000;
constexpr double kManyRecordsSeconds = 10.0;
#else
constexpr int kManyRecords = 10000;
// A billion seconds is no limit in practice, so this build checks only that the records are found.
constexpr double kManyRecordsSeconds = 1e9;
#endif

TEST_F(AchievementStore, ManyRecordsLoadQuickly) {
    std::string text = R"({"achievements": [)";
    for (int i = 0; i < kManyRecords; ++i)
        text += (i ? "," : "") + std::string(R"({"id": "retired )") + std::to_string(i) + R"(", "currentStage": 0, "currentProgress": 1, "isClaimed": false})";
    text += "]}";
    WriteText(File(), text);
    // The clock starts after the text has been built and written, so only the loading is measured.
    const auto start = std::chrono::steady_clock::now();
    auto& store = MakeStore({Config("Killer", AchievementType::DefeatEnemies, {{10, 5}})});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The last record in the file: finding it shows that loading ran to the end.
    EXPECT_TRUE(store.GetData("retired " + std::to_string(kManyRecords - 1)));
    EXPECT_TRUE(store.GetData("Killer"));
    EXPECT_LT(seconds, kManyRecordsSeconds);
}

// The child claims a stage and dies after the coins are flushed, just before the file is rewritten: the
// next start adopts the staged copy.
TEST_F(AchievementStore, KillBetweenCoinFlushAndSavePaysOnce) {
    const std::vector<AchievementConfig> configs = {Config("Killer", AchievementType::DefeatEnemies, {{1, 30}, {5, 70}})};
    {
        MakeWallet();
        // Leaves a file with progress 1 at stage 0, enough to claim the first stage and nothing
        // beyond it.
        MakeStore(configs).AddProgress(AchievementType::DefeatEnemies, 1);
    }
    Restart();
    // The child gets its own copy of the memory but shares the folder on disk, so what it wrote
    // before dying is what the parent finds.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::Log::SetQuiet(true);
        MakeWallet();
        auto& store = MakeStore(configs);
        // The observer is told of a write before the new file takes the old one's place (renamed
        // is false) and kills the process there. SIGKILL cannot be caught, so no destructor or
        // later save gets to tidy up.
        eng::AtomicFile::SetWriteObserver([](const std::filesystem::path& target, bool renamed) {
            if (!renamed && target.filename() == "achievement.json") ::raise(SIGKILL);
        });
        // Should the claim return, the child exits normally and the parent's check for a signal
        // fails.
        store.Claim("Killer");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child should have died inside the claim";
    EXPECT_EQ(AchievementSaveStage(File()), 0) << "the file was not rewritten before the kill";

    Restart();
    auto& wallet = MakeWallet();
    auto& store = MakeStore(configs);
    // 100 to start with and 30 for the stage. Paying again during recovery would give 160.
    EXPECT_EQ(wallet.GetCoin(), 130);
    EXPECT_EQ(store.GetData("Killer")->currentStage, 1);
    EXPECT_EQ(AchievementSaveStage(File()), 1) << "the recovered claim reaches the file";
    // The record is now at stage 1, which needs 5, and the total is 1, so nothing is paid.
    store.Claim("Killer");
    EXPECT_EQ(wallet.GetCoin(), 130) << "the same stage cannot be claimed again";
    EXPECT_FALSE(Prefs().HasKey(AchievementManager::kPendingKey));
}

} // namespace
} // namespace coretest
