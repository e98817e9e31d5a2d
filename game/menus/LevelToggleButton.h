#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/BuildIndex.h"
#include "game/menus/RewardType.h"

namespace eng {
class Text;
class TypeRegistry;
}

// One entry of the story level list: the tutorial (22) or level 1 to 21, with its lock, done mark,
// mission and first-win reward.
class LevelToggleButton final : public eng::Component {
public:
    static constexpr int kTutorialIndex = build_index::kTutorial - 1;   // its place in the list
    static constexpr int kReplayReward = 500;

    static void Register(eng::TypeRegistry& registry);

    eng::Event<eng::Ref<LevelToggleButton>> OnSelected;

    // scene data
    int LevelIndex = 1;
    std::string LevelMission;
    ::RewardType RewardType = ::RewardType::Token;
    std::string EquipmentName;            // equipment reward label
    std::string TokenNumber;              // coin reward label
    eng::ObjectRef SelectedImage, LockImage, DoneIcon, UndoneIcon;
    eng::ObjectRef ComingSoonImage;       // shown on a level whose scene is not in the game
    eng::Ref<eng::Text> LevelText;

    // read on the first frame
    std::string levelName;
    bool isDone = false;
    bool isUnlocked = false;

    [[nodiscard]] bool IsTutorial() const { return LevelIndex == kTutorialIndex; }
    [[nodiscard]] int BuildIndex() const { return LevelIndex + 1; }   // level N is scene N + 1
    // UnlockAll, the tutorial, or its "Unlocked Level N" key.
    [[nodiscard]] bool GetUnlocked() const;
    // Its scene exists in the build list; a missing one is shown locked and never loaded.
    [[nodiscard]] bool HasScene() const;
    [[nodiscard]] bool IsPlayable() const { return GetUnlocked() && HasScene(); }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};
