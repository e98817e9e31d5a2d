/*
 * Holds one progress record per achievement id and moves it through its stages. On creation the
 * file is loaded, a copy staged in the preferences replaces what the file gave, and configs still
 * lacking a record get a zero one. AddProgress and Claim then change records, raise
 * OnAchievementUpdated and call Save, which writes the whole list or, during a hold, only notes
 * the request. The records sit in dataDict and indexById maps each id to its position, so the two
 * must change together.
 */
#include "game/core/AchievementManager.h"

#include "engine/core/Log.h"
#include "engine/core/SafeNumber.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonFile.h"
#include "engine/io/Preferences.h"
#include "game/core/AchievementSaveData.h"
#include "game/core/CoinController.h"
#include "game/core/LinkedSave.h"

eng::Ref<AchievementManager> AchievementManager::Instance;
eng::Event<> AchievementManager::OnAchievementUpdated;

void AchievementManager::OnCreate() {
    if (!Instance) {
        Instance = Self<AchievementManager>();
        world().DontDestroyOnLoad(Object());
    } else {
        world().Destroy(Object());
    }
    // Load comes first because it clears the records when it reads a file; Init then fills only
    // the gaps.
    Load();
    Init();
}

// The pointer leads into dataDict, so an Insert that appends can invalidate it; don't keep it
// across one.
AchievementData* AchievementManager::Find(std::string_view id) {
    auto it = indexById.find(std::string(id));
    return it == indexById.end() ? nullptr : &dataDict[it->second];
}

const AchievementConfig* AchievementManager::FindConfig(std::string_view id) const {
    for (const auto& c : configs)
        if (c.id == id) return &c;
    return nullptr;
}

void AchievementManager::Insert(AchievementData record) {
    if (AchievementData* existing = Find(record.id)) {
        *existing = std::move(record);
        return;
    }
    // The size before push_back is the new record's position: with three records stored, the
    // fourth gets index 3. The id must also be read here, before the record is moved from.
    indexById.emplace(record.id, dataDict.size());
    dataDict.push_back(std::move(record));
}

const AchievementData* AchievementManager::Find(std::string_view id) const {
    return const_cast<AchievementManager*>(this)->Find(id);
}

// One report advances every config of this type that still has a stage to claim. Progress is not
// capped at the current threshold, so with stages at 10 and 50 a total of 60 covers both.
void AchievementManager::AddProgress(AchievementType type, int amount) {
    for (const auto& c : configs) {
        if (c.type != type) continue;
        AchievementData* d = Find(c.id);
        if (d && d->currentStage < int(c.stages.size())) d->currentProgress = eng::safe::Add(d->currentProgress, amount);
    }
    OnAchievementUpdated.Raise();
    Save();
}

// Pays one stage per call. With stages at 10 and 50 and progress 60, the first call moves
// currentStage from 0 to 1, the second to 2, which equals the stage count and sets isClaimed; a
// third returns early.
void AchievementManager::Claim(std::string id) {
    const AchievementConfig* config = FindConfig(id);
    AchievementData* d = config ? Find(id) : nullptr;
    if (!d || d->currentStage < 0 || d->currentStage >= int(config->stages.size())) return;
    const AchievementStage& stage = config->stages[size_t(d->currentStage)];
    if (d->currentProgress < stage.requiredValue) return;
    // Checked before anything changes, so without a wallet the stage stays claimable.
    if (!CoinController::Instance) {
        eng::Log::Warning("Achievement ", id, " cannot be claimed: no coin wallet");
        return;
    }
    const int reward = stage.rewardGold;
    LinkedSave::Run([&] {
        d->currentStage += 1;
        d->isClaimed = d->currentStage >= int(config->stages.size());
        CoinController::Instance->AddCoin(reward);
        // Raised after both the stage and the balance have changed, so listeners see the finished
        // claim.
        OnAchievementUpdated.Raise();
        Save();
    });
}

std::optional<AchievementData> AchievementManager::GetData(std::string_view id) const {
    if (const AchievementData* d = Find(id)) return *d;
    return std::nullopt;
}

// Uses the same stage and threshold tests as Claim, but does not look for the wallet.
bool AchievementManager::HasClaimableAchievement() const {
    for (const auto& c : configs) {
        const AchievementData* d = Find(c.id);
        if (d && d->currentStage >= 0 && d->currentStage < int(c.stages.size()) &&
            d->currentProgress >= c.stages[size_t(d->currentStage)].requiredValue)
            return true;
    }
    return false;
}

std::string AchievementManager::SavePath() const { return eng::DataFolder::File("achievement.json").string(); }

void AchievementManager::Save() {
    if (holdSaves) {
        saveHeld = true;
        return;
    }
    if (badFileInPlace) {
        eng::Log::Error("Achievement progress not saved: ", SavePath(), " is unreadable and could not be kept aside");
        return;
    }
    const std::string path = SavePath();
    if (path.empty() || !eng::JsonFile::Write(path, AchievementSaveData{dataDict}.ToJson(), 4)) return;
    auto& prefs = eng::Preferences::Shared();
    // The staged copy is dropped only after the file was written; a failed write returns above and
    // leaves it for the next Load.
    if (prefs.HasKey(kPendingKey)) {
        prefs.DeleteKey(kPendingKey);
        prefs.Save();
    }
}

// A missing file is no error and leaves the records as they are. An unreadable one is moved aside,
// and Save is blocked only if that move fails.
void AchievementManager::Load() {
    const std::string path = SavePath();
    if (path.empty()) return;
    auto result = eng::JsonFile::Load(path);
    if (result.status != eng::JsonFile::Status::Missing) {
        std::string error = result.error;
        std::optional<AchievementSaveData> data;
        if (result.Ok()) data = AchievementSaveData::FromJson(result.value, path, error);
        if (data) {
            dataDict.clear();
            indexById.clear();
            for (auto& r : data->achievements) Insert(std::move(r));   // a later record replaces
            badFileInPlace = false;
            loadedFromFile = true;
        } else {
            eng::Log::Error("Achievement file ", path, " cannot be read (", error,
                            "); it is kept aside and progress starts from zero");
            badFileInPlace = !eng::AtomicFile::KeepAside(path);
        }
    }
    // Runs last so that the staged records win over the file's, and also when the file is missing
    // or unreadable.
    AdoptStagedRecords();
}

bool AchievementManager::AdoptStagedRecords() {
    auto& prefs = eng::Preferences::Shared();
    if (!prefs.HasKey(kPendingKey)) return false;
    auto parsed = eng::JsonFile::Parse(prefs.GetString(kPendingKey), kPendingKey);
    std::string error = parsed.error;
    std::optional<AchievementSaveData> data;
    if (parsed.Ok()) data = AchievementSaveData::FromJson(parsed.value, kPendingKey, error);
    // A copy that cannot be parsed is deleted, and the records already loaded from the file stand.
    if (!data) {
        eng::Log::Warning("Dropping staged achievement progress (", error, ")");
        prefs.DeleteKey(kPendingKey);
        prefs.Save();
        return false;
    }
    eng::Log::Info("Achievement progress staged before an interrupted save is restored");
    dataDict.clear();
    indexById.clear();
    for (auto& r : data->achievements) Insert(std::move(r));
    loadedFromFile = true;
    Save();
    return true;
}

// Records whose id has no config any more are left in place and saved again.
void AchievementManager::Init() {
    for (const auto& c : configs)
        if (!Find(c.id)) Insert({c.id, 0, 0, false});
}

void AchievementManager::StageInPreferences() const {
    eng::Preferences::Shared().SetString(kPendingKey, AchievementSaveData{dataDict}.ToJson().dump());
}

void AchievementManager::HoldSaves() {
    holdSaves = true;
    saveHeld = false;
}

// The hold ends even when no save was asked for, so the caller's next Save gets past the hold
// check.
bool AchievementManager::StageHeldSave() {
    holdSaves = false;
    if (!saveHeld) return false;
    saveHeld = false;
    StageInPreferences();
    return true;
}

void AchievementManager::Register(eng::TypeRegistry& registry) {
    registry.Add<AchievementManager>("AchievementManager")
        .Field("configs", &AchievementManager::configs)
        .Method("Claim", &AchievementManager::Claim);
}
