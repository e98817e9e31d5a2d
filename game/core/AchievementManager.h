#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/AchievementConfig.h"
#include "game/core/AchievementData.h"
#include "game/core/AchievementType.h"

// The persistent achievement store: progress by type, claimed stage by stage for coins, kept in
// achievement.json in the data folder.
//
// Crash safety: a claim pays coins into the preference store and the migration marks itself done there,
// while the progress lives in its own file. So those two paths first stage a copy of the new records
// under kPendingKey in the preferences, flush them together with the coins or the marker, and only then
// write the file and drop the copy. A crash in between leaves the copy, and the next Load() adopts it:
// nothing is paid or counted twice, nothing is lost.
class AchievementManager final : public eng::Component {
public:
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

    // Batches reports (the migration): saves wait until CommitWithPreferences, which flushes the
    // preferences (with whatever the caller wrote there) together with the staged records, then writes
    // the file.
    void HoldSaves();
    void CommitWithPreferences();

private:
    void OnCreate() override;
    AchievementData* Find(std::string_view id);
    [[nodiscard]] const AchievementData* Find(std::string_view id) const;
    void StageInPreferences() const;
    bool AdoptStagedRecords();

    std::vector<AchievementData> dataDict;   // insertion order is file order
    bool holdSaves = false;
    bool saveHeld = false;
    bool badFileInPlace = false;   // an unreadable file that could not be moved aside: never overwrite it
};
