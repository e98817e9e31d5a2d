/*
 * Holds the player's profile: the chosen character and wheelchair, unlocks and level progress,
 * backed by the shared preferences. OnCreate makes the first instance the persistent one, fills in
 * defaults, loads the choices and then runs a one-time migration that turns old unlock keys into
 * achievement progress. That migration needs AchievementManager::Instance to exist and is put off
 * when it does not. After that the getters and setters keep the cached fields and the preferences
 * in step, and OnUpdate turns two keys into the UI events other components listen to.
 */
#include "game/core/GameController.h"

#include <algorithm>
#include <array>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/core/Log.h"
#include "game/core/AchievementManager.h"
#include "game/core/LinkedSave.h"

eng::Ref<GameController> GameController::Instance;
eng::Event<> GameController::OnChangeCharacter;

namespace {
// The presence of this key, not its value, marks the migration as done.
constexpr const char* kMigratedKey = "Sync Old Data To Achievement";
// The order in which UnlockAll grants the pieces and the migration checks their levels.
constexpr std::array<const char*, 9> kEquipmentOrder = {"Baseball bat", "Bladed Hat", "Pistol", "Jetpack", "Bomb",
                                                        "Minigun", "Chainsaw", "Bomb remote control", "Clock"};
} // namespace

void GameController::OnCreate() {
    if (!Instance) {
        // The first instance to be created is kept across scene loads, so its cached fields and
        // event subscribers last beyond the scene it came from.
        Instance = Self<GameController>();
        world().DontDestroyOnLoad(Object());
    } else {
        world().Destroy(Object());   // the copy still runs the rest: it re-reads the same keys
    }
    auto& prefs = eng::Preferences::Shared();
    IsEquipmentTutorial = prefs.GetInt("Is On Equipment Tutorial", 0) != 0;
    // Written only when the key is missing, so a stored value is left as it is, even a 0.
    if (!prefs.HasKey("Unlocked_" + DefaultCharacterName)) prefs.SetInt("Unlocked_" + DefaultCharacterName, 1);
    if (!prefs.HasKey("Unlocked_" + DefaultWheelChairName)) prefs.SetInt("Unlocked_" + DefaultWheelChairName, 1);
    CurrentCharacter = prefs.GetString("CurrentCharacter", DefaultCharacterName);
    CurrentWheelChair = prefs.GetString("CurrentWheelChair", DefaultWheelChairName);
    CurrentName = prefs.GetString("CurrentName", "");
    // These keys are written before the migration below, so if it has not run yet it counts them
    // like earned ones. Done Level 0 is written too, but the migration does not look at it.
    if (UnlockAll) {
        for (const char* e : kEquipmentOrder) prefs.SetInt(std::string("Unlocked ") + e, 1);
        for (int n = 0; n <= 21; ++n) prefs.SetInt("Done Level " + std::to_string(n), 1);
        prefs.SetInt("Done Tutorial", 1);
    }
    // Comes last so that the default unlocks written above already exist when the migration looks
    // for unlock keys.
    SyncOldDataToAchievement();
}

void GameController::SyncOldDataToAchievement() {
    auto& prefs = eng::Preferences::Shared();
    if (prefs.HasKey(kMigratedKey)) return;
    AchievementManager* store = AchievementManager::Instance.Get();
    if (!store) return;   // runs again at the next creation
    // The migration writes the achievement file; a file that exists means it ran before, even when the
    // marker went with a preference file that had to be set aside. Counting again would count twice.
    if (store->LoadedFromFile()) {
        eng::Log::Warning("Profile: the migration marker was missing but achievement progress exists; "
                          "old progress is not counted again");
        // Sets the marker again and saves at once, so the next creation returns at the first
        // check.
        prefs.SetInt(kMigratedKey, 1);
        prefs.Save();
        return;
    }

    using T = AchievementType;
    // One old preference key and the achievements that each gain 1 when that key exists.
    struct Unlock {
        const char* key;
        std::vector<T> reports;
    };
    // All nine rows report UnlockAllWeapon, so a full set adds 9 to it. Three rows, the bat, the
    // hat and the chainsaw, also count toward DefeatAllBoss; Done Level 21 below adds the fourth.
    const Unlock unlocks[] = {
        {"Unlocked Baseball bat", {T::UnlockAllWeapon, T::DefeatBaseballGirl, T::UnlockBaseballBat, T::DefeatAllBoss}},
        {"Unlocked Bladed Hat", {T::UnlockAllWeapon, T::UnlockBladedHat, T::DefeatMafiaHat, T::DefeatAllBoss}},
        {"Unlocked Pistol", {T::UnlockAllWeapon, T::UnlockPistol}},
        {"Unlocked Jetpack", {T::UnlockAllWeapon, T::UnlockJetpack}},
        {"Unlocked Bomb", {T::UnlockAllWeapon, T::UnlockBomb}},
        {"Unlocked Minigun", {T::UnlockAllWeapon, T::UnlockMinigun}},
        {"Unlocked Chainsaw", {T::UnlockAllWeapon, T::UnlockChainsaw, T::DefeatChainsawButcher, T::DefeatAllBoss}},
        {"Unlocked Bomb remote control", {T::UnlockAllWeapon, T::UnlockBombRemoteControl}},
        {"Unlocked Clock", {T::UnlockAllWeapon, T::UnlockClock}},
    };

    // Counted in memory and committed once with the marker, so a crash midway cannot count twice.
    LinkedSave::Run([&] {
        // Only the presence of a key is tested, here and for the wheelchairs, skins and levels;
        // its value is not read.
        for (const auto& u : unlocks)
            if (prefs.HasKey(u.key))
                for (T t : u.reports) store->AddProgress(t, 1);
        for (const char* e : kEquipmentOrder) {
            const std::string key = std::string("LEVEL_") + e;
            // Here the value matters: a piece counts only at exactly level 10. Two such pieces add
            // 2 to both achievements, since each one reports to both.
            if (prefs.HasKey(key) && prefs.GetInt(key) == 10) {
                store->AddProgress(T::UpgradeMaxLevelAWeapon, 1);
                store->AddProgress(T::UpgradeMaxLevelAllWeapons, 1);
            }
        }
        for (const auto& w : AllWheelChairNames)
            if (prefs.HasKey("Unlocked_" + w)) store->AddProgress(T::UnlockAllWheelchair, 1);
        for (const auto& s : AllSkinNames)
            if (prefs.HasKey("Unlocked_" + s)) store->AddProgress(T::UnlockAllSkin, 1);
        if (prefs.HasKey("Done Tutorial")) store->AddProgress(T::CompletedAllLevel, 1);
        // Levels 1 to 20 add one each. With the tutorial before and level 21 after,
        // CompletedAllLevel can gain at most 22. Level 21 stands apart because it also reports a
        // boss.
        for (int n = 1; n <= 20; ++n)
            if (prefs.HasKey("Done Level " + std::to_string(n))) store->AddProgress(T::CompletedAllLevel, 1);
        if (prefs.HasKey("Done Level 21")) {
            store->AddProgress(T::CompletedAllLevel, 1);
            store->AddProgress(T::DefeatMadnessWheelchair, 1);
            store->AddProgress(T::DefeatAllBoss, 1);
        }
        // Set inside the same linked save as the progress, so the marker and the counts belong to
        // one commit.
        prefs.SetInt(kMigratedKey, 1);
    });
}

void GameController::OnUpdate() {
    auto& input = world().GetModule<eng::Input>();
    if (input.GetKeyDown("H") && OnTurnOffUI.HasListeners()) OnTurnOffUI.Raise();
    if (input.GetKeyDown("J") && OnTurnOnUI.HasListeners()) OnTurnOnUI.Raise();
}

// Reads the preference again instead of trusting the cached field, so a change made directly in
// the preferences is picked up, and the field is refreshed on the way.
std::string GameController::GetCurrentCharacterName() {
    CurrentCharacter = eng::Preferences::Shared().GetString("CurrentCharacter", DefaultCharacterName);
    return CurrentCharacter;
}

// The field and the preference are both set before the event is raised, so a listener that asks
// for the current name gets the new one.
void GameController::SetCurrentCharacterName(std::string name) {
    CurrentCharacter = name;
    eng::Preferences::Shared().SetString("CurrentCharacter", name);
    if (OnChangeCharacter.HasListeners()) OnChangeCharacter.Raise();
}

std::string GameController::GetCurrentWheelChairName() {
    CurrentWheelChair = eng::Preferences::Shared().GetString("CurrentWheelChair", DefaultWheelChairName);
    return CurrentWheelChair;
}

// Unlike the character setter this raises no event, so code that shows the wheelchair has to be
// told or ask for itself.
void GameController::SetCurrentWheelChairName(std::string name) {
    CurrentWheelChair = name;
    eng::Preferences::Shared().SetString("CurrentWheelChair", name);
}

int GameController::GetHighestUnlockedLevel() const {
    return eng::Preferences::Shared().GetInt("HighestUnlockedLevel", 0);
}

// The stored level can only rise: with 7 stored, passing 5 leaves 7 and passing 9 stores 9.
void GameController::SetHighestUnlockedLevel(int levelIndex) {
    auto& prefs = eng::Preferences::Shared();
    prefs.SetInt("HighestUnlockedLevel", std::max(prefs.GetInt("HighestUnlockedLevel", 0), levelIndex));
}

void GameController::SetFakePlayerCharacters(const std::vector<std::string>& fakeCharacters) {
    // Matchmaking always passes three; fewer fill the rest with empty names rather than reading past the end.
    FakePlayerCharacters.resize(3);
    // Given two names, slots 0 and 1 take them and slot 2 becomes empty; names after the third are
    // ignored. Each slot is overwritten, so nothing stays from an earlier call.
    for (size_t i = 0; i < 3; ++i) FakePlayerCharacters[i] = i < fakeCharacters.size() ? fakeCharacters[i] : "";
}

// Raises the same event as the H key, so buttons and other callers hide the UI by the same path;
// TurnOnUI does this for J.
void GameController::TurnOffUI() {
    if (OnTurnOffUI.HasListeners()) OnTurnOffUI.Raise();
}

void GameController::TurnOnUI() {
    if (OnTurnOnUI.HasListeners()) OnTurnOnUI.Raise();
}

// OnChangeCharacter and the name getters and setters are not bound here, so they are used from C++
// only as far as this list goes.
void GameController::Register(eng::TypeRegistry& registry) {
    registry.Add<GameController>("GameController")
        .Field("UnlockAll", &GameController::UnlockAll)
        .Field("DefaultCharacterName", &GameController::DefaultCharacterName)
        .Field("DefaultWheelChairName", &GameController::DefaultWheelChairName)
        .Field("AllWheelChairNames", &GameController::AllWheelChairNames)
        .Field("AllSkinNames", &GameController::AllSkinNames)
        .Field("CurrentCharacter", &GameController::CurrentCharacter)
        .Field("CurrentWheelChair", &GameController::CurrentWheelChair)
        .Field("CurrentName", &GameController::CurrentName)
        .Field("CurrentLevelIndex", &GameController::CurrentLevelIndex)
        .Field("IsEquipmentTutorial", &GameController::IsEquipmentTutorial)
        .Field("FakePlayerCharacters", &GameController::FakePlayerCharacters)
        .Method("TurnOffUI", &GameController::TurnOffUI)
        .Method("TurnOnUI", &GameController::TurnOnUI)
        .Method("SetCurrentLevelIndex", &GameController::SetCurrentLevelIndex)
        .Method("SetHighestUnlockedLevel", &GameController::SetHighestUnlockedLevel);
}
