#pragma once
// What the benchmarks share: a world set up the way the game sets one up, and a reporter that keeps the
// medians for the closing lines.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/camera/CameraRig.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/fx/Effects.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AdvertScreen.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/MediationService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiModule.h"
#include "game/GameTypes.h"

namespace bench {

constexpr float kFrame = 1.f / 60.f;

// Engine and game types, the content, and a data folder of our own (never the player's saves).
inline void PrepareGame() {
    static const bool done = [] {
        eng::App::RegisterEngineTypes();
        game::RegisterGameTypes();
        auto folder = std::filesystem::temp_directory_path() / "wheelhero-bench";
        std::filesystem::remove_all(folder);
        eng::DataFolder::Set(folder);
        eng::Content::Load(WHEELHERO_CONTENT_DIR);
        eng::Preferences::Shared();
        return true;
    }();
    (void)done;
}

// Every module a game world carries once its services and a level are up, input first as the app has it.
inline void AddEveryModule(eng::World& world) {
    world.GetModule<eng::Input>();
    world.GetModule<eng::AnalyticsService>();
    world.GetModule<eng::ConsentService>();
    world.GetModule<eng::AdNetwork>();
    world.GetModule<eng::MediationService>();
    world.GetModule<eng::AdvertScreen>();
    world.GetModule<eng::Tweens>();
    world.GetModule<eng::UiModule>();
    world.GetModule<eng::Audio>();
    world.GetModule<eng::PhysicsWorld>();
    world.GetModule<eng::NavMeshWorld>();
    world.GetModule<eng::Animation>();
    world.GetModule<eng::Effects>();
    world.GetModule<eng::CameraRig>();
}

// A world as a headless run has it before its first scene.
inline void PrepareWorld(eng::World& world) {
    eng::Random::Seed(0);
    eng::App::PrepareWorld(world);
    world.GetModule<eng::UiModule>().settings.followInputPointers = true;
}

// The same, in a scene of the content.
inline void LoadScene(eng::World& world, const char* scene) {
    PrepareWorld(world);
    if (!world.LoadScene(scene)) std::fprintf(stderr, "bench: cannot load the scene %s\n", scene);
}

// Keeps the median of every benchmark (by its full name, "BM_Soldiers/100") for the closing lines.
class MedianReporter final : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;   // us
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] =
                    r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    [[nodiscard]] double Median(const std::string& name) const {
        auto it = medians.find(name);
        return it == medians.end() ? 0.0 : it->second;
    }
};

// Runs the benchmarks given on the command line (all by default) and hands back the medians.
// Repetitions of the benchmarks run interleaved at random, so that a change in the machine's load falls on
// all of them alike.
inline void Run(int& argc, char** argv, MedianReporter& reporter) {
    eng::Log::SetQuiet(true);
    std::vector<char*> args(argv, argv + argc);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks(&reporter);
}

} // namespace bench
