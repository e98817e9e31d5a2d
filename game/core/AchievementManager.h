#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/AchievementConfig.h"
#include "game/core/AchievementData.h"
#include "game/core/AchievementType.h"

namespace eng {
class TypeRegistry;
}

// The persistent achievement store: progress by type, claimed stage by stage for coins, kept in
// achievement.json in the data folder.
//
// Crash safety: a step that also changes the preference store (a claim pays coins there, the migration
// marks itself done there) runs in a LinkedSave, which stages a copy of the new records under kPendingKey
// in the preferences, flushes them with the rest of the step, then writes the file and drops the copy.
// A kill in between leaves the copy, and the next Load() adopts it: nothing is paid or counted twice,
// nothing is lost. Sums of progress saturate at the int limit.
class AchievementManager final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<AchievementManager> Instance;
    static eng::Event<> OnAchievementUpdated;
    static constexpr const char* kPendingKey = "Achievement Pending Save";

    // scene data: every achievement of the game
    std::vector<AchievementConfig> configs;

    // progress and claims
    void AddProgress(AchievementType type, int amount);
    void Claim(std::string id);
    [[nodiscard]] std::optional<AchievementData> GetData(std::string_view id) const;   // nullopt for an unknown id
    [[nodiscard]] bool HasClaimableAchievement() const;

    // file
    [[nodiscard]] std::string SavePath() const;
    void Save();
    void Load();
    void Init();

    // LinkedSave's side: while held, Save only notes that it is wanted. StageHeldSave ends the hold and,
    // when a save was wanted, stages the records in the preferences (not flushed) and returns true; the
    // caller flushes the preferences and then calls Save.
    void HoldSaves();
    bool StageHeldSave();

    // The file existed and was read at Load (progress of an earlier run is in memory).
    [[nodiscard]] bool LoadedFromFile() const { return loadedFromFile; }

private:
    void OnCreate() override;
    AchievementData* Find(std::string_view id);
    [[nodiscard]] const AchievementData* Find(std::string_view id) const;
    const AchievementConfig* FindConfig(std::string_view id) const;
    void Insert(AchievementData record);   // replaces a record of the same id in place
    void StageInPreferences() const;
    bool AdoptStagedRecords();

    std::vector<AchievementData> dataDict;                   // insertion order is file order
    std::unordered_map<std::string, size_t> indexById;       // into dataDict: a file of many records loads in linear time
    bool holdSaves = false;
    bool saveHeld = false;
    bool loadedFromFile = false;
    bool badFileInPlace = false;   // an unreadable file that could not be moved aside: never overwrite it
};
