// The achievement file: any bytes load into the store (or are kept aside), progress reported on top of
// whatever was stored never overflows, and the records the store would write read back the same.
#include <climits>
#include <fstream>
#include <unistd.h>

#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonFile.h"
#include "engine/io/Preferences.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/AchievementManager.h"
#include "game/core/AchievementSaveData.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CoreTypes.h"

namespace {
std::filesystem::path folder;

std::vector<AchievementConfig> Configs() {
    std::vector<AchievementConfig> configs;
    for (int t = 0; t < kAchievementTypeCount; ++t)
        configs.push_back({"type" + std::to_string(t), "", AchievementType(t), {{1, 10}, {1000, 20}, {INT_MAX, INT_MAX}}});
    configs.push_back({"Killer", "", AchievementType::DefeatEnemies, {{10, 5}}});
    return configs;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    // A folder in memory: the store reads its file from the data folder.
    std::error_code ignored;
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    folder = base / ("wheelhero-fuzz-achievements-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder, ignored);
    eng::DataFolder::Set(folder);
    eng::Preferences::ReopenShared();
    game::RegisterCoreTypes(eng::TypeRegistry::Global());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    static eng::World world;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove(entry.path());
    std::ofstream(folder / "achievement.json", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    eng::GameObject& object = *world.CreateObject("Achievements");
    object.SetActive(false);
    AchievementManager& store = *object.AddComponent<AchievementManager>();
    store.configs = Configs();
    object.SetActive(true);   // loads the file
    store.HoldSaves();        // reports below stay in memory: no file is written per input
    for (int round = 0; round < 3; ++round)
        for (int t = 0; t < kAchievementTypeCount; ++t) store.AddProgress(AchievementType(t), INT_MAX / 2);
    for (const auto& config : store.configs) {
        std::optional<AchievementData> record = store.GetData(config.id);
        fuzz::Require(record.has_value(), "every configured achievement has a record");
        fuzz::Require(record->currentStage >= 0, "stages read from a file are never negative");
    }
    (void)store.HasClaimableAchievement();
    world.Destroy(object.Self());
    world.Step(1.f / 60.f);

    // What a save writes reads back to the same records.
    eng::JsonFile::Result parsed = eng::JsonFile::Parse(fuzz::Text(data, size), "achievement.json");
    std::string error;
    std::optional<AchievementSaveData> loaded;
    if (parsed.Ok()) loaded = AchievementSaveData::FromJson(parsed.value, "achievement.json", error);
    if (!loaded) return 0;
    eng::JsonFile::Result again = eng::JsonFile::Parse(loaded->ToJson().dump(4), "saved achievement.json");
    fuzz::Require(again.Ok(), "a saved file parses");
    std::optional<AchievementSaveData> back = AchievementSaveData::FromJson(again.value, "saved", error);
    fuzz::Require(back && back->achievements == loaded->achievements, "save and load keep every record");
    return 0;
}
