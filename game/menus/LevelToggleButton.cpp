/*
 * Represents one level in the list, deriving its done mark, lock and reward from saved preference
 * keys and the scenes available. A click only raises OnSelected with the entry itself; the
 * subscriber does the selecting and highlighting. OnCreate settles the reward early, OnStart fills
 * the visuals once, and GetUnlocked and HasScene compute their answers anew on each call.
 */
#include "game/menus/LevelToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"

namespace {

// The result is both the visible label and the tail of the "Done " save key, so changing these
// words would lose track of levels already won.
std::string NameOf(int levelIndex) {
    return levelIndex == LevelToggleButton::kTutorialIndex ? "Tutorial" : "Level " + std::to_string(levelIndex);
}

void Show(const eng::ObjectRef& object, bool shown) {
    if (eng::GameObject* o = object.Get()) o->SetActive(shown);
}

} // namespace

void LevelToggleButton::Register(eng::TypeRegistry& registry) {
    registry.AddEnum<::RewardType>({{"Token", 0}, {"Equipment", 1}});
    registry.Add<LevelToggleButton>("LevelToggleButton")
        .Field("LevelIndex", &LevelToggleButton::LevelIndex)
        .Field("LevelMission", &LevelToggleButton::LevelMission)
        .Field("RewardType", &LevelToggleButton::RewardType)
        .Field("EquipmentName", &LevelToggleButton::EquipmentName)
        .Field("TokenNumber", &LevelToggleButton::TokenNumber)
        .Field("SelectedImage", &LevelToggleButton::SelectedImage)
        .Field("LockImage", &LevelToggleButton::LockImage)
        .Field("DoneIcon", &LevelToggleButton::DoneIcon)
        .Field("UndoneIcon", &LevelToggleButton::UndoneIcon)
        .Field("ComingSoonImage", &LevelToggleButton::ComingSoonImage)
        .Field("LevelText", &LevelToggleButton::LevelText)
        .Field("levelName", &LevelToggleButton::levelName)
        .Field("isDone", &LevelToggleButton::isDone)
        .Field("isUnlocked", &LevelToggleButton::isUnlocked);
}

void LevelToggleButton::OnCreate() {
    if (auto button = GetComponent<eng::Button>()) {
        eng::Ref<LevelToggleButton> self = Self<LevelToggleButton>();
        button->onClick.AddListener([self] {
            if (LevelToggleButton* entry = self.Get()) entry->OnSelected.Raise(self);
        });
    }
    // A level won before pays the replay reward, whatever its first win gave.
    if (eng::Preferences::Shared().HasKey("Done " + NameOf(LevelIndex))) {
        // Changes only this component's fields: a won equipment level then shows the coin form
        // with "500".
        RewardType = ::RewardType::Token;
        TokenNumber = std::to_string(kReplayReward);
    }
}

void LevelToggleButton::OnStart() {
    levelName = NameOf(LevelIndex);
    if (eng::Text* label = LevelText.Get()) label->text = levelName;
    isDone = eng::Preferences::Shared().HasKey("Done " + levelName);
    Show(DoneIcon, isDone);
    Show(UndoneIcon, !isDone);
    // This is a snapshot for the entry's lifetime; IsPlayable does not read it.
    isUnlocked = GetUnlocked();
    // The lock follows IsPlayable, so an unlocked level without a scene shows both the lock and
    // the coming-soon image.
    Show(LockImage, !IsPlayable());
    Show(ComingSoonImage, !HasScene());
}

void LevelToggleButton::OnDestroy() {
    if (auto button = GetComponent<eng::Button>()) button->onClick.RemoveAllListeners();
}

bool LevelToggleButton::GetUnlocked() const {
    GameController* profile = GameController::Instance.Get();
    // Without a GameController, UnlockAll counts as off and the saved keys decide.
    if ((profile && profile->UnlockAll) || IsTutorial()) return true;
    // The key's presence alone unlocks the level; its value is not read.
    if (eng::Preferences::Shared().HasKey("Unlocked Level " + std::to_string(LevelIndex))) return true;
    // The tutorial's win opens level 1; a build without the tutorial's scene opens level 1 from the start.
    return LevelIndex == 1 && !world().HasScene(kTutorialIndex + 1);
}

// Level 3 asks for scene 4, the same number PlaySelectedLevel loads.
bool LevelToggleButton::HasScene() const { return world().HasScene(BuildIndex()); }
