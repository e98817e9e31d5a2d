#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

class LevelToggleButton;
namespace eng {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class TypeRegistry;
}

// The story level list: a horizontal row of entries (tutorial first, then 1 to 21) that opens on the
// highest unlocked level, shows the selection's mission, reward and preview, and starts it.
class LevelSelectUI final : public eng::Component {
public:
    static constexpr float VISIBILITY_PADDING = 24.f;   // canvas units kept from the visible edge
    static constexpr float kScrollSeconds = 0.25f;

    static void Register(eng::TypeRegistry& registry);

    // scene data
    std::vector<eng::Ref<LevelToggleButton>> LevelButtons;   // position 0 the tutorial, N level N
    eng::Ref<eng::Button> CloseButton, PlayButton, PrevButton, NextButton;
    eng::Ref<eng::Text> MissionText, RewardText;
    eng::Ref<eng::Text> LockText;                            // why the selection cannot be played
    eng::ObjectRef TokenIcon;
    eng::Ref<eng::RectTransform> BgRewardImage;
    eng::Ref<eng::Image> DemoLevelImage, DemoLevelImageLock;
    eng::Ref<eng::ScrollRect> ScrollRect;
    eng::Ref<eng::RectTransform> MaskRect;

    // selection
    eng::Ref<LevelToggleButton> currentSelected;
    int currentIndex = -1;
    bool isDragging = false;

    void SelectLevelByIndex(int index);
    void ScrollPrev() { SelectLevelByIndex(currentIndex - 1); }
    void ScrollNext() { SelectLevelByIndex(currentIndex + 1); }
    void PlaySelectedLevel();
    void OnLevelSelected(eng::Ref<LevelToggleButton> entry);

    // the list's drag (from ScrollRectDragListener and ScrollRectDragCatcher)
    void OnBeginDrag() { isDragging = true; }
    void OnEndDrag() { isDragging = false; }
    void HardStopScrollRect();

    [[nodiscard]] bool IsFullyVisible(const eng::RectTransform& entry) const;
    void ScrollUntilFullyVisible(eng::RectTransform& entry);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void ShowReward(const LevelToggleButton& entry);
    [[nodiscard]] int PositionOf(const LevelToggleButton& entry) const;

    float defaultRewardWidth = 0.f;
    eng::Tween scrollTween;
    std::vector<eng::Subscription> entrySelections;
};
