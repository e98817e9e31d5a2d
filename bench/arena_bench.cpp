// The headless frame of an arena match between the three bots (the human out from the first frame):
// navigation, physics, the bots' decisions, their projectiles, bombs and effects, the manager's checks.
// Several seeds (each picks its own variant, start places and loadouts); for each, the frames of the
// first 20 s of fighting after a 2 s warm-up are timed one by one.
//
//   build/<dir>/bench/arena_bench [seeds]      (configure with -DCMAKE_BUILD_TYPE=Release)
//
// Prints each seed's median frame, the median over the seeds and its share of a 16.7 ms frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/ui/UiModule.h"
#include "game/GameTypes.h"
#include "game/arena/FakePlayer.h"
#include "game/arena/PVPManager.h"
#include "game/core/PauseMenu.h"
#include "game/player/PlayerController.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kArena = 24;
constexpr int kWarmUpFrames = 120, kTimedFrames = 1200;
constexpr double kBudgetMs = 1000.0 / 60.0;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

struct SeedResult {
    double medianMs = 0.0;
    int framesTimed = 0;
    size_t botsLeft = 0;
};

SeedResult RunSeed(uint64_t seed, const std::filesystem::path& data) {
    eng::DataFolder::Set(data);
    eng::Preferences::ReopenShared();
    eng::Random::Seed(seed);
    PauseMenu::gameIsPaused = false;
    eng::World world;
    eng::App::PrepareWorld(world);
    world.GetModule<eng::UiModule>().SetScreenSize({1280.f, 720.f});
    SeedResult result;
    if (!world.LoadScene(kArena)) {
        std::fprintf(stderr, "the arena scene does not load\n");
        return result;
    }
    world.Step(kFrame);
    if (PVPManager* manager = PVPManager::Instance.Get())
        if (PlayerController* human = manager->playerController.Get()) human->KillPlayer();
    for (int i = 0; i < kWarmUpFrames; ++i) world.Step(kFrame);
    std::vector<double> frames;
    frames.reserve(kTimedFrames);
    for (int i = 0; i < kTimedFrames; ++i) {
        const PVPManager* manager = PVPManager::Instance.Get();
        if (!manager || !manager->Enabled()) break;   // the match is over: what follows is the board
        const auto start = std::chrono::steady_clock::now();
        world.Step(kFrame);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    result.medianMs = Median(frames);
    result.framesTimed = int(frames.size());
    result.botsLeft = world.FindObjectsOfType<FakePlayer>().size();
    return result;
}

} // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    eng::Log::SetQuiet(true);
    eng::App::RegisterEngineTypes();
    game::RegisterGameTypes();
    const std::filesystem::path content = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
    if (!eng::Content::Load(content.string())) {
        std::fprintf(stderr, "content at %s does not load\n", content.c_str());
        return 1;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "wheelhero-arena-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 1;
    const std::filesystem::path data = pattern;

    std::vector<double> medians;
    for (int s = 1; s <= seeds; ++s) {
        const SeedResult r = RunSeed(uint64_t(s), data);
        std::printf("seed %d: median frame %.3f ms over %d frames (%zu bots still in)\n", s, r.medianMs, r.framesTimed, r.botsLeft);
        if (r.framesTimed > 0) medians.push_back(r.medianMs);
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    const double median = Median(medians);
    std::printf("arena frame, median over %zu seeds: %.3f ms = %.1f%% of a %.1f ms frame\n", medians.size(), median,
                100.0 * median / kBudgetMs, kBudgetMs);
    return medians.empty() ? 1 : 0;
}
