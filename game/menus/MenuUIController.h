#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

class AchievementPanel;
class DailyRewardPanel;
namespace eng {
class Button;
class Image;
class Text;
class TypeRegistry;
}

// The main menu: slides its buttons and title in, shows the player's name and portrait, opens every
// panel from its buttons, steers the equipment tutorial's highlight and reopens matchmaking after an
// arena replay request.
class MenuUIController final : public eng::Component {
public:
    static constexpr const char* kPlayAgainKey = "PlayAgainPVP";
    static constexpr float kReplayDelay = 0.5f;   // s before matchmaking reopens by itself
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr const char* kNoNameText = "Tap to set a name";

    static void Register(eng::TypeRegistry& registry);

    // scene data: buttons and the panels they open
    eng::Ref<eng::Button> PlayButton, CloseModeSelectPanelButton;
    eng::ObjectRef ModeSelectPanel;
    eng::Ref<eng::Button> StoryModeButton;
    eng::ObjectRef LevelSelectPanel;
    eng::Ref<eng::Button> MultiplayerModeButton;
    eng::ObjectRef FindMatchPanel, ProfilePanel;
    eng::Ref<eng::Button> ProfileButton;
    eng::Ref<eng::Button> EquipmentButton;
    eng::ObjectRef EquipmentPanel;
    eng::Ref<eng::Button> ShopButton;
    eng::Ref<eng::Button> SettingButton;
    eng::ObjectRef SettingPanel;
    eng::Ref<eng::Button> DailyRewardButton;
    eng::ObjectRef DailyRewardPanel;
    eng::Ref<eng::Button> AchievementButton;
    eng::ObjectRef AchievementPanel;
    eng::Ref<::AchievementPanel> AchievementPanelComponent;
    eng::Ref<::DailyRewardPanel> DailyRewardPanelComponent;

    // scene data: title, name, portraits
    eng::Ref<eng::Image> WheelChairImage, QuibbletopImage, VontrelaquistImage;
    eng::Ref<eng::Text> CurrentNameText;
    eng::Ref<eng::Image> PlayerAvatar, PlayerAvatar2;

    // scene data: the equipment tutorial's highlight on the equipment button
    eng::ObjectRef EquipEquipmentTutorial;
    eng::Ref<eng::Image> EquipmentButtonImage;
    std::string EquipmentHighlight;   // sprite
    std::string NormalSprite;         // the button's own sprite, kept while highlighted
    eng::ObjectRef EquipmentText;

    void UpdatePlayerAvatar();
    // The one way into matchmaking from the menu: the arena button with a name, and a replay request.
    void OpenFindMatchPanel();
    void CloseFindMatchPanel();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void ShowEquipmentHighlight();
    void EndEquipmentHighlight();
    void SlideIn();
    void BindButtons();
    void OpenArena();
    void OpenEquipment();
    eng::Routine ReopenMatchmakingAfterReplay();

    bool highlightShown = false;
    eng::Subscription characterChanged;
};
