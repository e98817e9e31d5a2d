/*
 * Runs the whole program and turns its outcome into an exit code. Main parses the options,
 * registers types, settles the data folder and loads content, and only then builds a World, since
 * each of these steps relies on the earlier ones. PrepareWorld copies project settings into that
 * World, and either the headless or the windowed loop steps it until a limit, a quit request or a
 * stop signal. Refused options, scenes and input scripts give code 2, while failures of the data
 * folder, content check, scene load or dump give 1.
 */
#include "engine/app/App.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "engine/anim/AnimTypes.h"
#include "engine/app/CommandLine.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/fx/FxTypes.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputTypes.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonFile.h"
#include "engine/io/Preferences.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/platform/Application.h"
#include "engine/platform/Connectivity.h"
#include "engine/platform/PlatformTypes.h"
#include "engine/render/WindowRunner.h"
#include "engine/services/ServicesTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTypes.h"

namespace eng {

namespace {
// Shared by the signal handler and both loops. Once set it stays set, so no loop in this process
// starts another frame after it.
std::atomic<bool> gStopRequested{false};
// Only stores the flag, because little else is allowed inside a signal handler. The frame in
// progress finishes, and the normal shutdown in Main still runs.
extern "C" void OnStopSignal(int) { gStopRequested = true; }

// The window's loop: it ends like the headless one, and also when the window closes.
int RunWindowed(World& world, const CommandLine& options) {
    WindowRunSettings settings;
    settings.stopRequested = [] { return gStopRequested.load(); };
    settings.frames = options.frames;
    settings.seconds = options.seconds;
    settings.screenshot = options.screenshot;
    settings.targetFrameRate = Content::Project().targetFrameRate;
    // Passed as a function, unlike the project's rate above, so a rate changed during play can be
    // read again.
    settings.applicationFrameRate = [] { return Application::TargetFrameRate(); };
    settings.maxFps = options.maxFps;
    if (options.maxFps == 0) settings.window.vsync = false;   // no cap means no wait for the display either
    // Losing focus also pauses the world and regaining it resumes: focused = false leads to
    // SetPaused(w, true).
    settings.focusChanged = [](World& w, bool focused) {
        Application::SetFocused(focused);
        Application::SetPaused(w, !focused);
    };
    return WindowRunner::Run(world, settings);
}
} // namespace

// Must run before content is checked or loaded; Main lets the game add its own types right after
// these.
void App::RegisterEngineTypes() {
    RegisterPlatformTypes();
    RegisterInputTypes();
    RegisterPhysicsTypes();
    RegisterNavTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterFxTypes();
    RegisterCameraTypes();
    RegisterUiTypes();
    RegisterTweenTypes();
    RegisterServicesTypes();
}

// Expects content to be loaded already and must run before a scene is loaded, as scene numbers
// refer to the build list set here.
void App::PrepareWorld(World& world) {
    if (Content::Loaded()) Content::ApplyLayerNames();
    world.SetBuildList(Content::BuildList(), Content::ExtraScenes());
    std::vector<InputAxis> axes;
    for (const AxisSettings& a : Content::Project().axes)
        axes.push_back({a.name, a.positive, a.negative, a.altPositive, a.altNegative, a.gravity, a.sensitivity,
                        a.dead, a.snap, false, a.source});
    // Input comes first among the modules: its phase builds the frame's snapshot everyone reads.
    Input& input = world.GetModule<Input>();
    // A project without axes leaves the Input module's own set in place instead of replacing it
    // with an empty one.
    if (!axes.empty()) input.SetAxes(std::move(axes));
}

int App::RunHeadless(World& world, const CommandLine& options) {
    while (!gStopRequested && !world.QuitRequested()) {
        // Limits are tested before the step, so --frames 0 runs no frame at all. A negative limit
        // means none.
        if (options.frames >= 0 && world.time().frameCount >= options.frames) break;
        // The small tolerance absorbs rounding in the summed steps: with --seconds 1, a clock at
        // 0.9999999995 counts as done instead of costing one more step.
        if (options.seconds >= 0 && world.time().unscaledTime + 1e-9 >= options.seconds) break;
        world.Step(options.fixedDt);
    }
    return 0;
}

int App::Main(int argc, char** argv, const GameHooks& hooks) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = CommandLine::Parse(args, error);
    if (!parsed) {
        std::cerr << "wheelhero: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    const CommandLine& options = *parsed;
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    // Opened this early so that messages from registration and content loading reach the file too.
    if (!options.log.empty() && !Log::OpenFile(options.log)) {
        std::cerr << "wheelhero: cannot write the log file " << options.log << "\n";
        return 2;
    }

    RegisterEngineTypes();
    if (hooks.registerTypes) hooks.registerTypes();
    std::string contentDir = options.contentDir.empty() ? hooks.defaultContentDir : options.contentDir;

    // Ends before the data folder is chosen, so a check neither needs nor touches one. Problems go
    // to stderr and the verdict to stdout.
    if (options.checkContent) {
        std::vector<std::string> problems;
        bool ok = Content::Check(contentDir, problems);
        for (auto& p : problems) std::cerr << p << "\n";
        std::cout << (ok ? "content check passed" : "content check failed: " + std::to_string(problems.size()) + " problem(s)")
                  << "\n";
        return ok ? 0 : 1;
    }
    if (options.headless && !options.screenshot.empty()) {
        std::cerr << "wheelhero: screenshots need the window; drop --headless to take one\n";
        return 2;
    }

    // Must come before the stale file cleanup and the preferences below.
    if (!DataFolder::Set(DataFolder::Resolve(options.dataDir))) {
        std::cerr << "wheelhero: no usable data folder (use --data-dir)\n";
        return 1;
    }
    Log::Info("Data folder: ", DataFolder::Path().string());
    AtomicFile::RemoveStaleTemps(DataFolder::Path());   // saves a killed run never finished
    // Problems in the content do not stop a normal run; only --check-content turns them into a
    // failing exit code.
    if (!Content::Load(contentDir)) Log::Warning("Content loaded with problems (see above); run --check-content");
    // Without --seed the seed is 0, so such runs start from the same random state.
    Random::Seed(options.seed.value_or(0));
    if (options.offline) Connectivity::SetOverride(false);
    Preferences::Shared();

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    int code = 0;
    {
        // The inner scope destroys the world before preferences are saved below, so changes made
        // during its teardown are still written.
        World world;
        PrepareWorld(world);
        std::optional<InputScript> script;
        if (!options.script.empty()) {
            script = InputScript::Load(options.script);
            if (!script) {
                std::cerr << "wheelhero: cannot use the input script " << options.script << " (see the log)\n";
                return 2;
            }
            script->Attach(world.GetModule<Input>());
        }
        // Headless, every pointer comes from the script: let it reach the interface too.
        if (options.headless) world.GetModule<UiModule>().settings.followInputPointers = true;
        int start = 0;
        if (!options.scene.empty()) {
            bool isNumber = false;
            std::optional<int> index = CommandLine::SceneIndex(options.scene, isNumber);
            // Digits are always an index, never a name: "3" gives 3 if that slot has a scene, and
            // "99999999999" gives -1 because it does not fit an int. Other text is looked up by
            // name.
            start = isNumber ? (index && !world.SceneNameAt(*index).empty() ? *index : -1) : world.BuildIndexOf(options.scene);
            if (start < 0) {
                std::cerr << "wheelhero: no scene \"" << options.scene << "\" in the build list (indices 0 to "
                          << world.BuildListSize() - 1 << ")\n";
                return 2;
            }
        }
        if (!world.LoadScene(start)) {
            std::cerr << "wheelhero: cannot load scene " << start << "\n";
            return 1;
        }
        code = options.headless ? RunHeadless(world, options) : RunWindowed(world, options);
        // Sent however the loop ended, and before the dump, so the dump shows what the quit
        // handlers changed.
        world.SendApplicationQuit();
        if (!options.dump.empty()) {
            if (JsonFile::Write(options.dump, world.Dump(), 2)) Log::Info("Wrote ", options.dump);
            else code = 1;
        }
    }
    // A failed save is logged but leaves the exit code alone.
    if (!Preferences::Shared().Save()) Log::Error("Could not save preferences");
    return code;
}

} // namespace eng
