/*
 * Keeps one selected entry in a row of levels and shows that entry's details. The Prev and Next
 * buttons, the keys and the start-up choice go through SelectLevelByIndex, which also scrolls the
 * entry into the mask; a click on an entry goes straight to OnLevelSelected and leaves the list
 * where it is. OnLevelSelected sets currentSelected and currentIndex together, and
 * PlaySelectedLevel later starts whatever currentSelected holds. Scrolling measures world corners
 * and converts the result to canvas units, so layout must be rebuilt and old motion stopped before
 * measuring.
 */
#include "game/menus/LevelSelectUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/AnalyticsService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/TweenController.h"
#include "game/menus/LevelToggleButton.h"
#include "game/services/TolvoBridge.h"

namespace {

constexpr float kRewardHeight = 76.f;
constexpr float kWideRewardWidth = 550.f;
// Label offsets for the two reward forms: the label sits 23.8 further right while the token icon
// is shown.
const eng::vec2 kEquipmentLabelAt{0.f, 0.6f};
const eng::vec2 kTokenLabelAt{23.8f, 0.6f};

void SetInteractable(const eng::Ref<eng::Button>& button, bool interactable) {
    if (eng::Button* b = button.Get()) b->interactable = interactable;
}

void Show(const eng::ObjectRef& object, bool shown) {
    if (eng::GameObject* o = object.Get()) o->SetActive(shown);
}

// World units per canvas unit along x at this rectangle's parent (screen px per unit on a screen canvas).
float WorldPerLocalX(const eng::RectTransform& rect) {
    // An anchored position is measured in the parent's space, so the scale comes from the parent's
    // matrix: the length of its first column is the world length of one local x unit.
    const eng::RectTransform* parent = rect.ParentRect();
    const float k = parent ? glm::length(eng::vec3(parent->LocalToWorld()[0])) : 1.f;
    // The caller divides by this value, so a parent scaled to almost zero yields 1 instead.
    return k > 1e-6f ? k : 1.f;
}

} // namespace

void LevelSelectUI::Register(eng::TypeRegistry& registry) {
    registry.Add<LevelSelectUI>("LevelSelectUI")
        .Field("LevelButtons", &LevelSelectUI::LevelButtons)
        .Field("CloseButton", &LevelSelectUI::CloseButton)
        .Field("PlayButton", &LevelSelectUI::PlayButton)
        .Field("PrevButton", &LevelSelectUI::PrevButton)
        .Field("NextButton", &LevelSelectUI::NextButton)
        .Field("MissionText", &LevelSelectUI::MissionText)
        .Field("RewardText", &LevelSelectUI::RewardText)
        .Field("LockText", &LevelSelectUI::LockText)
        .Field("TokenIcon", &LevelSelectUI::TokenIcon)
        .Field("BgRewardImage", &LevelSelectUI::BgRewardImage)
        .Field("DemoLevelImage", &LevelSelectUI::DemoLevelImage)
        .Field("DemoLevelImageLock", &LevelSelectUI::DemoLevelImageLock)
        .Field("ScrollRect", &LevelSelectUI::ScrollRect)
        .Field("MaskRect", &LevelSelectUI::MaskRect)
        .Field("currentIndex", &LevelSelectUI::currentIndex)
        .Field("isDragging", &LevelSelectUI::isDragging)
        .Method("SelectLevelByIndex", &LevelSelectUI::SelectLevelByIndex)
        .Method("ScrollPrev", &LevelSelectUI::ScrollPrev)
        .Method("ScrollNext", &LevelSelectUI::ScrollNext)
        .Method("PlaySelectedLevel", &LevelSelectUI::PlaySelectedLevel)
        .Method("OnBeginDrag", &LevelSelectUI::OnBeginDrag)
        .Method("OnEndDrag", &LevelSelectUI::OnEndDrag)
        .Method("HardStopScrollRect", &LevelSelectUI::HardStopScrollRect);
}

// Keeps the starting width of the reward background, because ShowReward overwrites it and needs
// this value to go back from the wide form. It has to run before the first selection in OnStart.
void LevelSelectUI::OnCreate() {
    if (eng::RectTransform* bg = BgRewardImage.Get()) defaultRewardWidth = bg->Size().x;
}

void LevelSelectUI::OnStart() {
    eng::Ref<LevelSelectUI> self = Self<LevelSelectUI>();
    if (eng::Button* close = CloseButton.Get()) close->onClick.AddListener([self] {
        if (!self) return;
        if (TweenController* t = TweenController::Instance.Get()) t->FadeToggle(self->Object(), false, 0.2f);
    });
    if (eng::Button* play = PlayButton.Get()) play->onClick.AddListener([self] {
        if (LevelSelectUI* list = self.Get()) list->PlaySelectedLevel();
    });
    // The subscriptions are stored so that OnDestroy can drop them by clearing the vector; null
    // entries in the list are skipped.
    for (auto& e : LevelButtons)
        if (LevelToggleButton* entry = e.Get())
            entrySelections.push_back(entry->OnSelected.Subscribe([self](eng::Ref<LevelToggleButton> clicked) {
                if (LevelSelectUI* list = self.Get()) list->OnLevelSelected(clicked);
            }));

    // Play stays off until a selection proves playable, so an empty list or a null entry at the
    // starting position leaves it off.
    SetInteractable(PlayButton, false);
    // A stored value from an older or damaged save still lands on a real entry.
    int highest = 0;
    // The unlocked level is used directly as a list position. With 22 entries a stored 40 becomes
    // 21 and a stored -3 becomes 0; without a GameController the tutorial at 0 is chosen.
    if (GameController* profile = GameController::Instance.Get()) highest = profile->GetHighestUnlockedLevel();
    const int last = int(LevelButtons.size()) - 1;
    // The check for an empty list must come first, since std::clamp is undefined when its upper
    // bound is below its lower one.
    if (last >= 0) SelectLevelByIndex(std::clamp(highest, 0, last));

    if (eng::Button* prev = PrevButton.Get()) prev->onClick.AddListener([self] {
        if (LevelSelectUI* list = self.Get()) list->ScrollPrev();
    });
    if (eng::Button* next = NextButton.Get()) next->onClick.AddListener([self] {
        if (LevelSelectUI* list = self.Get()) list->ScrollNext();
    });
}

void LevelSelectUI::OnUpdate() {
    auto& input = world().GetModule<eng::Input>();
    // Stepping past either end is harmless: from position 0, N asks for -1, which
    // SelectLevelByIndex ignores.
    if (input.GetKeyDown("N")) SelectLevelByIndex(currentIndex - 1);
    if (input.GetKeyDown("M")) SelectLevelByIndex(currentIndex + 1);
}

void LevelSelectUI::OnDestroy() {
    entrySelections.clear();
    // This removes every listener on the four buttons, including any that other code added.
    for (const auto& b : {CloseButton, PlayButton, PrevButton, NextButton})
        if (eng::Button* button = b.Get()) button->onClick.RemoveAllListeners();
    scrollTween.Kill();
}

// Compares addresses and returns the place in the list, or -1 if absent. Place and LevelIndex
// differ for the tutorial, which sits at 0 but carries kTutorialIndex.
int LevelSelectUI::PositionOf(const LevelToggleButton& entry) const {
    for (size_t i = 0; i < LevelButtons.size(); ++i)
        if (LevelButtons[i].Get() == &entry) return int(i);
    return -1;
}

void LevelSelectUI::SelectLevelByIndex(int index) {
    if (index < 0 || index >= int(LevelButtons.size())) return;
    LevelToggleButton* entry = LevelButtons[size_t(index)].Get();
    if (!entry) return;
    OnLevelSelected(LevelButtons[size_t(index)]);
    // During a drag the selection still changes, but the list is not moved under the player's
    // finger or pointer.
    if (isDragging) return;
    eng::RectTransform* rect = eng::RectTransform::Of(entry->gameObject());
    if (!rect) return;
    // A list that was just shown has not been laid out yet: its entries would all read as in view.
    if (eng::RectTransform* content = ScrollRect ? ScrollRect->content.Get() : nullptr)
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    if (!IsFullyVisible(*rect)) ScrollUntilFullyVisible(*rect);
}

void LevelSelectUI::OnLevelSelected(eng::Ref<LevelToggleButton> entryRef) {
    LevelToggleButton* entry = entryRef.Get();
    if (!entry) return;
    // The position is checked before anything changes, so an unlisted entry leaves the current
    // selection and its highlight intact.
    const int position = PositionOf(*entry);
    if (position < 0) {
        eng::Log::Warning("Level list: an entry that is not in the list was selected");
        return;
    }
    // Hiding the old highlight must precede showing the new one: when the same entry is selected
    // again, the reverse order would leave it without a highlight.
    if (LevelToggleButton* previous = currentSelected.Get()) Show(previous->SelectedImage, false);
    Show(entry->SelectedImage, true);
    currentSelected = entryRef;
    currentIndex = position;

    if (eng::Text* mission = MissionText.Get()) mission->text = entry->LevelMission;
    // Asks the entry afresh instead of reading its isUnlocked field, which is filled only in the
    // entry's own OnStart.
    const bool playable = entry->IsPlayable();
    SetInteractable(PlayButton, playable);
    if (eng::Image* lock = DemoLevelImageLock.Get()) lock->gameObject().SetActive(!playable);
    if (eng::Text* why = LockText.Get()) {
        // A missing scene takes precedence over a lock. Position 1 names the tutorial as the
        // condition, while position 5 gives "WIN LEVEL 4 TO UNLOCK".
        why->text = !entry->HasScene()   ? "COMING SOON"
                    : !playable          ? (position <= 1 ? "WIN THE TUTORIAL TO UNLOCK"
                                                          : "WIN LEVEL " + std::to_string(position - 1) + " TO UNLOCK")
                                         : "";
    }
    if (eng::Image* preview = DemoLevelImage.Get()) preview->sprite = "DemoLevelImages/lv" + std::to_string(position);
    ShowReward(*entry);

    SetInteractable(PrevButton, position > 0);
    SetInteractable(NextButton, position < int(LevelButtons.size()) - 1);
}

// Both branches set the text, icon, label position and background size, so nothing of the previous
// entry's reward form remains. A new property must be set in both.
void LevelSelectUI::ShowReward(const LevelToggleButton& entry) {
    eng::Text* label = RewardText.Get();
    eng::RectTransform* labelRect = label ? eng::RectTransform::Of(label->gameObject()) : nullptr;
    eng::RectTransform* bg = BgRewardImage.Get();
    if (entry.RewardType == RewardType::Equipment) {
        if (label) label->text = entry.EquipmentName;
        Show(TokenIcon, false);
        if (labelRect) labelRect->anchoredPosition = kEquipmentLabelAt;
        // The match is on the exact label text, so renaming either reward in the scene data puts
        // it back on the default width.
        const bool wide = entry.EquipmentName == "Bomb remote control" || entry.EquipmentName == "Completed game";
        if (bg) bg->sizeDelta = {wide ? kWideRewardWidth : defaultRewardWidth, kRewardHeight};
    } else {
        if (label) label->text = entry.TokenNumber;
        Show(TokenIcon, true);
        if (labelRect) labelRect->anchoredPosition = kTokenLabelAt;
        if (bg) bg->sizeDelta = {defaultRewardWidth, kRewardHeight};
    }
}

// Corners 0 and 2 serve as the mask's minimum and maximum, which holds for an unrotated mask. The
// upper bounds are exclusive: with a mask from 0 to 500, an entry ending at exactly 500 counts as
// not visible. Without a mask everything counts as visible, so no scroll starts.
bool LevelSelectUI::IsFullyVisible(const eng::RectTransform& entry) const {
    const eng::RectTransform* mask = MaskRect.Get();
    if (!mask) return true;
    const auto m = mask->WorldCorners();
    const eng::vec3 lo = m[0], hi = m[2];
    for (const eng::vec3& c : entry.WorldCorners())
        if (c.x < lo.x || c.x >= hi.x || c.y < lo.y || c.y >= hi.y) return false;
    return true;
}

void LevelSelectUI::ScrollUntilFullyVisible(eng::RectTransform& entry) {
    eng::RectTransform* content = ScrollRect ? ScrollRect->content.Get() : nullptr;
    const eng::RectTransform* mask = MaskRect.Get();
    if (!content || !mask) return;
    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // Leftover inertia or an earlier tween would keep moving the content after the corners are
    // read and spoil the target.
    HardStopScrollRect();
    const auto e = entry.WorldCorners();
    const auto m = mask->WorldCorners();
    // The padding and the content's position are canvas units; the corners are world units.
    const float k = WorldPerLocalX(*content);
    const float pad = VISIBILITY_PADDING * k;
    float shift = 0.f;
    // Example with k = 2: the mask spans 0 to 1000, pad is 48 and the entry spans 900 to 1100. Its
    // right edge passes 952, so shift is 952 - 1100 = -148 world units, or -74 canvas units. If
    // both edges stick out, the left one wins.
    if (e[0].x < m[0].x + pad) shift = (m[0].x + pad) - e[0].x;
    else if (e[2].x > m[2].x - pad) shift = (m[2].x - pad) - e[2].x;
    // Only x is corrected, so an entry that is cut off just vertically ends here.
    if (shift == 0.f) return;
    const float target = content->anchoredPosition.x + shift / k;
    // Unscaled time lets the scroll run even while the game's time scale is zero.
    scrollTween = world().GetModule<eng::Tweens>().AnchorPosX(*content, target, kScrollSeconds)
                      .SetEase(eng::Ease::OutCubic)
                      .SetUnscaled();
}

// Stops the scroll rect's own movement and the tweens targeting its content, then the stored
// scroll tween, which is killed even if the scroll rect is gone.
void LevelSelectUI::HardStopScrollRect() {
    if (eng::ScrollRect* scroll = ScrollRect.Get()) {
        scroll->StopMovement();
        if (eng::RectTransform* content = scroll->content.Get())
            world().GetModule<eng::Tweens>().Kill(eng::TweenTarget(*content));
    }
    scrollTween.Kill();
}

void LevelSelectUI::PlaySelectedLevel() {
    LevelToggleButton* entry = currentSelected.Get();
    if (!entry) return;
    // Checked again here because this method is also registered by name and can be called without
    // the Play button.
    if (!entry->IsPlayable()) {
        eng::Log::Info("Level list: ", entry->levelName.empty() ? "that level" : entry->levelName, " cannot be played yet");
        return;
    }
    // The tutorial is stored as 0, its list position, and not as its LevelIndex. This must happen
    // before the scene load below.
    if (GameController* profile = GameController::Instance.Get())
        profile->SetCurrentLevelIndex(entry->IsTutorial() ? 0 : entry->LevelIndex);
    const std::string event = "Play_level_" + (entry->IsTutorial() ? std::string("tutorial") : std::to_string(entry->LevelIndex));
    if (game::TolvoBridge* services = game::TolvoBridge::instance.Get()) services->LogEvent(event);
    else world().GetModule<eng::AnalyticsService>().LogEvent(event);   // a menu started on its own
    // Level 7 loads scene 8, since BuildIndex adds one.
    world().LoadScene(entry->BuildIndex());
}
