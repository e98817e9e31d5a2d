#pragma once
// Runs of the game on a data folder of the test's own, from the real content: each Launch is a new start
// of the game (a new world, the preference store read back from disk) at a build index, at a fixed step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/UiModule.h"
#include "game/core/AchievementManager.h"
#include "game/core/PauseMenu.h"
#include "support/GameTypesOnce.h"
#include "support/TempFolder.h"

namespace testsupport {

class LevelSession {
public:
    LevelSession() {
        RegisterGameTypesOnce();
        static const bool loaded = eng::Content::Load(WHEELHERO_CONTENT_DIR);
        EXPECT_TRUE(loaded) << "the content loads without problems";
        eng::Log::SetQuiet(true);   // a level logs a lot; captures still see every line
    }
    ~LevelSession() {
        worldPtr.reset();   // its services may still write into the folder
        eng::Log::SetQuiet(false);
    }
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // A new start of the game at that build index (or scene name); false when the scene does not load.
    bool Launch(int buildIndex, uint64_t seed = 1) {
        Start(seed);
        return worldPtr->LoadScene(buildIndex);
    }
    bool Launch(const std::string& sceneName, uint64_t seed = 1) {
        Start(seed);
        return worldPtr->LoadScene(sceneName);
    }

    [[nodiscard]] eng::World& world() { return *worldPtr; }

    // prefs.json as it is on disk now (not the store in memory); empty when there is none.
    [[nodiscard]] nlohmann::json PrefsOnDisk() const {
        std::ifstream in(folder / "prefs.json");
        if (!in) return nlohmann::json::object();
        return nlohmann::json::parse(in, nullptr, false);
    }
    [[nodiscard]] int IntOnDisk(const std::string& key, int otherwise = -1) const {
        const auto prefs = PrefsOnDisk();
        if (!prefs.is_object() || !prefs.contains(key) || !prefs[key].contains("int")) return otherwise;
        return prefs[key]["int"].get<int>();
    }
    [[nodiscard]] int CountEvents(const std::string& name) {
        int n = 0;
        for (const auto& e : worldPtr->GetModule<eng::AnalyticsService>().Events()) n += e.name == name;
        return n;
    }
    [[nodiscard]] bool Active(const std::string& path) {
        eng::GameObject* o = worldPtr->Find(path).Get();
        return o && o->ActiveInHierarchy();
    }
    [[nodiscard]] std::string Text(const std::string& path) { return worldPtr->GetModule<eng::UiModule>().ReadText(path); }
    // The achievement's progress in the store of this run; -1 when there is none.
    [[nodiscard]] static int Progress(const char* id) {
        AchievementManager* store = AchievementManager::Instance.Get();
        auto data = store ? store->GetData(id) : std::nullopt;
        return data ? data->currentProgress : -1;
    }

    eng::test::TempFolder data;
    const std::filesystem::path& folder = data.path;

private:
    void Start(uint64_t seed) {
        worldPtr.reset();
        eng::DataFolder::Set(folder);
        eng::Preferences::ReopenShared();
        eng::Random::Seed(seed);
        PauseMenu::gameIsPaused = false;
        worldPtr = std::make_unique<eng::World>();
        eng::App::PrepareWorld(*worldPtr);
        worldPtr->GetModule<eng::UiModule>().SetScreenSize({1280.f, 720.f});
    }

    std::unique_ptr<eng::World> worldPtr;
};

} // namespace testsupport
