/*
 * Runs AtomicFile against real temporary folders and checks both the bytes and the complete folder
 * listing, so a forgotten temp file fails a test as surely as wrong content. A write goes to a
 * temp file beside the target and is then renamed over it; the tests break that path at different
 * steps, by killing the writer, limiting file size or removing permissions. Reading, clearing up
 * after dead writers and moving a bad file aside are covered in the same way. LogCapture shows
 * that failures are also reported.
 */
#include "engine/io/AtomicFile.h"

#include "engine/core/Log.h"
#include "support/TempFolder.h"
#include "support/NamedCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace eng {
namespace {
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

TEST(AtomicFile, WriteReplacesWholeFileAndLeavesNoTemp) {
    TempFolder temp;
    const auto file = temp / "save.json";
    ASSERT_TRUE(AtomicFile::Write(file, std::string(10000, 'a')));
    // The length is given explicitly (5 + 1 + 8 = 14) because the text holds a NUL that would
    // otherwise end it. Being shorter than the first write, it would also expose old bytes left at
    // the end.
    const std::string shorter("short\0with nul", 14);
    ASSERT_TRUE(AtomicFile::Write(file, shorter));
    EXPECT_EQ(ReadBytes(file), shorter);
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"save.json"});

    // Starts at a value that would be wrong here, so the check below proves that Read sets it.
    AtomicFile::ReadStatus status = AtomicFile::ReadStatus::Missing;
    EXPECT_EQ(AtomicFile::Read(file, &status), shorter);
    EXPECT_EQ(status, AtomicFile::ReadStatus::Ok);
}

TEST(AtomicFile, ReadTellsMissingFromUnreadable) {
    TempFolder temp;
    std::filesystem::create_directory(temp / "folder");
    const struct {
        const char* name;
        AtomicFile::ReadStatus expected;
    } cases[] = {{"absent.json", AtomicFile::ReadStatus::Missing}, {"folder", AtomicFile::ReadStatus::Unreadable}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AtomicFile::ReadStatus status = AtomicFile::ReadStatus::Ok;
        EXPECT_FALSE(AtomicFile::Read(temp / c.name, &status));
        EXPECT_EQ(status, c.expected);
    }
}

// A kill between creating the temp and renaming it leaves ".NAME.tmp.PID.N"; the next start removes those of
// dead writers and nothing else.
TEST(AtomicFile, RemovesTempsOfWritersThatNoLongerRun) {
    TempFolder temp;
    // A real second process is needed, as the temp name carries the writer's process id and that
    // writer must be dead by the time of the clean-up.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The observer is called with renamed == false while the temp exists but has not yet
        // replaced the target. SIGKILL can't be caught, so the child gets no chance to tidy up. If
        // the kill never happened, the child would leave through _exit and the WIFSIGNALED check
        // would fail.
        AtomicFile::SetWriteObserver([](const std::filesystem::path&, bool renamed) {
            if (!renamed) ::raise(SIGKILL);
        });
        AtomicFile::Write(temp / "prefs.json", "{}");
        ::_exit(0);
    }
    int status = 0;
    // Waiting also reaps the child. Until then its process id would still exist as a zombie and
    // could pass for a live writer.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> left = temp.Entries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".prefs.json.tmp." + std::to_string(child) + ".", 0), 0u) << left[0];

    const std::string mine = ".achievement.json.tmp." + std::to_string(::getpid()) + ".3";   // a live writer
    const std::string parent = ".x.tmp." + std::to_string(::getppid()) + ".0";               // alive too
    // Four files that must stay: two temps whose writers are alive, one name that resembles a temp
    // but has no process id, and an ordinary file.
    for (const std::string& name : {mine, parent, std::string(".notes.tmp.txt"), std::string("prefs.json")})
        WriteBytes(temp / name, "keep");
    EXPECT_EQ(AtomicFile::RemoveStaleTemps(temp.path), 1);
    std::vector<std::string> kept{mine, ".notes.tmp.txt", parent, "prefs.json"};
    // Process ids differ from run to run, so the order of the names has to be computed before
    // comparing with the listing.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(temp.Entries(), kept);
}

// Concurrent writers of one file each get their own temp; the result is one whole write, not a blend.
TEST(AtomicFile, ConcurrentWritesNeverBlend) {
    TempFolder temp;
    const auto file = temp / "shared.txt";
    // Letter and length together identify a write: writer 2 in round 5 produces 100 + 74 + 5 = 179
    // times 'c'. The checks below work back from the result to the one write it must equal.
    auto contents = [](int writer, int round) { return std::string(100 + writer * 37 + round, char('a' + writer)); };
    std::vector<std::thread> writers;
    std::atomic<int> failures{0};
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([&, w] {
            for (int r = 0; r < 40; ++r)
                if (!AtomicFile::Write(file, contents(w, r))) ++failures;
        });
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures, 0);
    const std::string result = ReadBytes(file);
    ASSERT_FALSE(result.empty());
    const int writer = result[0] - 'a';
    const int round = int(result.size()) - 100 - writer * 37;
    EXPECT_EQ(result, contents(writer, round));
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"shared.txt"});
}

// Each case makes the write fail in a different step; the old file must survive and no temp remain.
struct FailureCase : testsupport::NamedCase {
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    std::filesystem::path (*arrange)(TempFolder&);   // returns the target
    bool rootIgnoresIt;                              // permission bits do not stop root
    bool limitFileSize;                              // write() itself fails
};

class AtomicFileFailure : public testing::TestWithParam<FailureCase> {};

// Makes write() fail with EFBIG instead of killing the process with SIGXFSZ.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, and the destructor goes the other way round,
    // so the low limit is never in force while SIGXFSZ could still kill the process.
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        // Only the soft limit is lowered. The hard limit stays, which lets an unprivileged process
        // raise the soft one again afterwards.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int);
};

TEST_P(AtomicFileFailure, ReturnsFalseAndKeepsTheOldFile) {
    const auto& c = GetParam();
    if (c.rootIgnoresIt && ::geteuid() == 0) GTEST_SKIP() << "root writes anyway";
    TempFolder temp;
    const auto target = c.arrange(temp);
    // Two of the cases have no regular file at the target, so there are no old bytes to compare
    // for them.
    const bool hadFile = std::filesystem::is_regular_file(target);
    const auto before = temp.Entries();

    LogCapture log;
    bool written;
    if (c.limitFileSize) {
        // The limit covers this block alone, so later output of the test run isn't cut off. 65536
        // bytes against 4096 makes the write fail partway.
        FileSizeLimit limit(4096);
        written = AtomicFile::Write(target, std::string(65536, 'n'));
    } else {
        written = AtomicFile::Write(target, "new bytes");
    }
    // Gives the owner access back after the read-only case; without it the temporary folder could
    // not be emptied.
    std::filesystem::permissions(temp.path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);

    EXPECT_FALSE(written);
    EXPECT_TRUE(log.HasErrors());
    if (hadFile) {
        EXPECT_EQ(ReadBytes(target), "old bytes");
    }
    // The same listing as before means that no temp was left and nothing else was removed.
    EXPECT_EQ(temp.Entries(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileFailure, testing::Values(
    FailureCase{"MissingFolder", [](TempFolder& t) { return t / "missing/save.json"; }, false, false},
    FailureCase{"TargetIsAFolder", [](TempFolder& t) {
        std::filesystem::create_directories(t / "save.json/inside");
        return t / "save.json";
    }, false, false},
    FailureCase{"DiskRefusesTheBytes", [](TempFolder& t) {
        WriteBytes(t / "save.json", "old bytes");
        return t / "save.json";
    }, false, true},
    FailureCase{"ReadOnlyFolder", [](TempFolder& t) {
        WriteBytes(t / "save.json", "old bytes");
        std::filesystem::permissions(t.path, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
        return t / "save.json";
    }, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtomicFile, KeepAsideNeverReplacesAnEarlierKeptFile) {
    TempFolder temp;
    const auto file = temp / "prefs.json";
    const char* generations[] = {"first", "second", "third"};
    const char* keptAs[] = {"prefs.json.corrupt", "prefs.json.corrupt.1", "prefs.json.corrupt.2"};
    for (int i = 0; i < 3; ++i) {
        WriteBytes(file, generations[i]);
        LogCapture log;
        ASSERT_TRUE(AtomicFile::KeepAside(file));
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(log.Count((temp / keptAs[i]).string()), 1) << "the warning names the kept file";
        // The trailing space singles out the bad file's own path. The kept file's path begins with
        // the same text but continues with ".corrupt".
        EXPECT_EQ(log.Count(file.string() + " "), 1) << "and the bad one";
    }
    // Read back only after all three rounds, so a later round that overwrote an earlier kept file
    // would be noticed.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadBytes(temp / keptAs[i]), generations[i]);
}

TEST(AtomicFile, KeepAsideFailsWithoutTouchingAnything) {
    TempFolder temp;
    const auto file = temp / "prefs.json";
    {
        LogCapture log;
        EXPECT_FALSE(AtomicFile::KeepAside(file));   // nothing to keep
        EXPECT_TRUE(log.HasErrors());
    }
    WriteBytes(file, "bad");
    WriteBytes(temp / "prefs.json.corrupt", "kept 0");
    // Starts at 1 because the name without a number is the first slot. Together they fill all
    // kMaxKeptAside slots, and the bad file itself makes the total kMaxKeptAside + 1.
    for (int i = 1; i < AtomicFile::kMaxKeptAside; ++i)
        WriteBytes(temp / ("prefs.json.corrupt." + std::to_string(i)), "kept " + std::to_string(i));
    LogCapture log;
    EXPECT_FALSE(AtomicFile::KeepAside(file));
    EXPECT_TRUE(log.HasErrors());
    EXPECT_EQ(ReadBytes(file), "bad");
    EXPECT_EQ(ReadBytes(temp / "prefs.json.corrupt.7"), "kept 7");
    EXPECT_EQ(temp.Entries().size(), size_t(AtomicFile::kMaxKeptAside + 1));
}

} // namespace
} // namespace eng
