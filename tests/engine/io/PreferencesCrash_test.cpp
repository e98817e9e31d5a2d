#include "engine/io/Preferences.h"

#include "engine/core/Log.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace eng {
namespace {

constexpr int kMaxKeys = 50;   // then the writer deletes all and starts over, so deletes get killed too
constexpr int kRounds = 20;

std::string KeyName(int i) { return "k" + std::to_string(i); }
std::string KeyValue(int i) { return "value of key " + std::to_string(i) + " \xF0\x9F\x8E\xA1"; }

// The child: grows the store one key per save, as fast as it can, until killed. "total" counts every save
// and never starts over. After its first save it writes that total to saved, so the parent kills only a
// writer that has finished a save of this round, however loaded the machine.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int saved) {
    Log::SetQuiet(true);
    Preferences prefs(file);
    if (prefs.LastLoad() == Preferences::LoadOutcome::Corrupt) ::_exit(3);
    int n = prefs.GetInt("n");
    int total = prefs.GetInt("total");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);   // if the parent is gone
    while (std::chrono::steady_clock::now() < deadline) {
        if (n == kMaxKeys) {
            prefs.DeleteAll();
            n = 0;
        }
        prefs.SetString(KeyName(n), KeyValue(n));
        ++n;
        ++total;
        prefs.SetInt("n", n);
        prefs.SetInt("total", total);
        prefs.SetFloat("half", float(n) * 0.5f);
        if (!prefs.Save()) ::_exit(2);
        if (saved >= 0) {
            if (::write(saved, &total, sizeof total) != ssize_t(sizeof total)) ::_exit(4);
            ::close(saved);
            saved = -1;
        }
    }
    ::_exit(0);
}

// A complete snapshot of save number total: n keys k0..k{n-1}, none beyond (deleted ones stay deleted),
// and the numbers saved with them.
testing::AssertionResult IsSnapshot(const Preferences& prefs, int total) {
    const int n = prefs.GetInt("n");
    if (total < 1 || n != (total - 1) % kMaxKeys + 1) return testing::AssertionFailure() << "n = " << n << " in save " << total;
    for (int i = 0; i < n; ++i)
        if (prefs.GetString(KeyName(i)) != KeyValue(i)) return testing::AssertionFailure() << KeyName(i) << " of n = " << n;
    for (int i = n; i < kMaxKeys; ++i)
        if (prefs.HasKey(KeyName(i))) return testing::AssertionFailure() << KeyName(i) << " from another save, n = " << n;
    if (prefs.GetFloat("half") != float(n) * 0.5f) return testing::AssertionFailure() << "half of n = " << n;
    return testing::AssertionSuccess();
}

TEST(PreferencesCrash, KillDuringSavesAlwaysLeavesAWholeSnapshot) {
    test::TempFolder temp;
    const auto file = temp / "prefs.json";
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int previousTotal = 0;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int savedPipe[2];
        ASSERT_EQ(::pipe(savedPipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(savedPipe[0]);
            RunWriter(file, savedPipe[1]);
        }
        ::close(savedPipe[1]);
        int firstSaved = 0;
        ASSERT_EQ(::read(savedPipe[0], &firstSaved, sizeof firstSaved), ssize_t(sizeof firstSaved)) << "the writer never saved";
        ::close(savedPipe[0]);
        ASSERT_EQ(firstSaved, previousTotal + 1) << "the writer did not start from the last whole save";
        // Then a kill at a random moment of the saves that follow.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        LogCapture log;
        Preferences prefs(file);
        for (const auto& name : temp.Entries()) ASSERT_EQ(name.find(".corrupt"), std::string::npos) << name;
        ASSERT_EQ(prefs.LastLoad(), Preferences::LoadOutcome::Loaded);
        // A finished save is never lost: the file holds the first save of this round or a later one.
        const int total = prefs.GetInt("total");
        ASSERT_GE(total, firstSaved);
        ASSERT_TRUE(IsSnapshot(prefs, total));
        EXPECT_FALSE(log.HasErrors());
        previousTotal = total;
    }
}

} // namespace
} // namespace eng
