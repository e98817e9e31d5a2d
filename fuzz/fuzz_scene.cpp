// Scene and template files: any bytes build into a scene (or are refused with messages), which then runs
// a few frames. The input is {"templates": {"Name": object, ...}, "objects": [...]}: the templates are
// registered as "Fuzz/Name" for the objects (and each other) to use.
#include "engine/app/App.h"
#include "engine/content/Content.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonFile.h"
#include "engine/io/Preferences.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameTypes.h"

#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    std::error_code ignored;
    // On Linux /dev/shm is kept in memory, which spares the disk; elsewhere the temporary folder
    // serves.
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    // The process id keeps parallel fuzzer processes out of each other's folder.
    const std::filesystem::path folder = base / ("wheelhero-fuzz-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder, ignored);
    // Set before the preferences are reopened, so that they open against this folder.
    eng::DataFolder::Set(folder);
    eng::Preferences::ReopenShared();
    eng::App::RegisterEngineTypes();
    game::RegisterGameTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    eng::JsonFile::Result parsed = eng::JsonFile::Parse(fuzz::Text(data, size), "fuzz.json");
    if (!parsed.Ok() || !parsed.value.is_object()) return 0;
    // Assets outlive a single run, so templates from an earlier input would otherwise make this
    // one's result depend on it.
    eng::Assets::ClearKind<eng::PrefabData>();
    // Entries with an unsafe name are skipped. "Coin" is stored as "Fuzz/Coin" with the source
    // name "Coin.json".
    if (auto templates = parsed.value.find("templates"); templates != parsed.value.end() && templates->is_object())
        for (const auto& [name, object] : templates->items())
            if (eng::Resources::IsSafeName(name))
                eng::Assets::Add<eng::PrefabData>("Fuzz/" + name, std::make_shared<const eng::PrefabData>(
                                                                     eng::PrefabData{"Fuzz/" + name, name + ".json", object}));
    {
        // The inner block destroys the world before the templates are cleared below.
        eng::World world;
        const eng::Json& scene = parsed.value;
        // Capturing the scene by reference works because the parsed JSON outlives the world that
        // holds this builder.
        world.SetBuildList({{"Fuzz", [&scene](eng::World& w, eng::Scene& s) {
                                std::vector<std::string> problems;
                                eng::Content::BuildSceneJson(w, s, scene, "fuzz.json", &problems);
                                // Reports success even when problems were listed, so that a partly
                                // built scene still gets its frames.
                                return true;
                            }}});
        // Index 0 is the single entry of the build list above.
        if (world.LoadScene(0))
            for (int frame = 0; frame < 3; ++frame) world.Step(1.f / 60.f);
    }
    eng::Assets::ClearKind<eng::PrefabData>();
    return 0;
}
