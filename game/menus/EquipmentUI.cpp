/*
 * Runs the equipment panel: picking, equipping and upgrading pieces, and the three tutorial steps.
 * SelectingElement stores the piece under the cursor in currentSelecting, and the texts, level,
 * price, stat bars and buttons are then derived from it. selectedList holds the equipped pieces in
 * slot order; changes to it go through UpdateSelectedOrder and then SaveEquippedToPrefs. OnStart
 * must load that list before it picks the first piece, because the equip buttons depend on it.
 */
#include "game/menus/EquipmentUI.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementManager.h"
#include "game/core/CoinController.h"
#include "game/core/GameController.h"
#include "game/core/LinkedSave.h"
#include "game/core/TweenController.h"
#include "game/menus/EquipmentToggleElement.h"
#include "game/menus/RotateModel.h"

namespace {

constexpr const char* kIconFolder = "EquipmentIcons/";
constexpr const char* kTutorialPiece = "Baseball bat";

void Show(const eng::ObjectRef& object, bool shown) {
    if (eng::GameObject* o = object.Get()) o->SetActive(shown);
}
// This overload hides the whole object a component sits on, not just the component.
template <class T> void Show(const eng::Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject().SetActive(shown);
}
void SetText(const eng::Ref<eng::Text>& text, std::string value) {
    if (eng::Text* t = text.Get()) t->text = std::move(value);
}
void SetSprite(const eng::Ref<eng::Image>& image, const std::string& sprite) {
    if (eng::Image* i = image.Get()) i->sprite = sprite;
}
std::string Upper(std::string s) {
    // The cast matters because toupper is undefined for negative char values. Letters are changed
    // byte by byte, so characters of several bytes are not converted as a whole.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
// The multiplier of a level: the level itself, except that the top level counts as 11.
int Multiplier(int level) { return level >= EquipmentUI::MAX_LEVEL ? EquipmentUI::MAX_LEVEL + 1 : level; }

} // namespace

void EquipmentUI::Register(eng::TypeRegistry& registry) {
    registry.Add<EquipmentUI>("EquipmentUI")
        .Field("EquipmentToggleElementList", &EquipmentUI::EquipmentToggleElementList)
        .Field("CloseButton", &EquipmentUI::CloseButton)
        .Field("EquipButton", &EquipmentUI::EquipButton)
        .Field("UnEquipButton", &EquipmentUI::UnEquipButton)
        .Field("UpgradeButton", &EquipmentUI::UpgradeButton)
        .Field("CurrentWeaponText", &EquipmentUI::CurrentWeaponText)
        .Field("CurrentWeaponDescriptionText", &EquipmentUI::CurrentWeaponDescriptionText)
        .Field("CurrentWeaponHowToUnlockText", &EquipmentUI::CurrentWeaponHowToUnlockText)
        .Field("LevelText", &EquipmentUI::LevelText)
        .Field("UpgradePriceText", &EquipmentUI::UpgradePriceText)
        .Field("DmgText", &EquipmentUI::DmgText)
        .Field("TimeText", &EquipmentUI::TimeText)
        .Field("DmgSlider", &EquipmentUI::DmgSlider)
        .Field("TimeSlider", &EquipmentUI::TimeSlider)
        .Field("UpgradeDMGSprite", &EquipmentUI::UpgradeDMGSprite)
        .Field("UpgradeTimeSprite", &EquipmentUI::UpgradeTimeSprite)
        .Field("SelectedEquipmentIcon", &EquipmentUI::SelectedEquipmentIcon)
        .Field("SelectedEquipmentBGItem", &EquipmentUI::SelectedEquipmentBGItem)
        .Field("RotateModel", &EquipmentUI::RotateModel)
        .Field("EquipEquipmentTutorial", &EquipmentUI::EquipEquipmentTutorial)
        .Field("EquipEquipmentTutorial2", &EquipmentUI::EquipEquipmentTutorial2)
        .Field("EquipEquipmentTutorial3", &EquipmentUI::EquipEquipmentTutorial3)
        .Field("BaseballBatBGImage", &EquipmentUI::BaseballBatBGImage)
        .Field("NormalBG", &EquipmentUI::NormalBG)
        .Field("TutorialBG", &EquipmentUI::TutorialBG)
        .Field("SelectBGImage", &EquipmentUI::SelectBGImage)
        .Field("NormalSelectBG", &EquipmentUI::NormalSelectBG)
        .Field("TutorialSelectBG", &EquipmentUI::TutorialSelectBG)
        .Field("UpgradeBGImage", &EquipmentUI::UpgradeBGImage)
        .Field("NormalUpgradeBG", &EquipmentUI::NormalUpgradeBG)
        .Field("TutorialUpgradeBG", &EquipmentUI::TutorialUpgradeBG)
        .Field("level", &EquipmentUI::level)
        .Field("upgradePrice", &EquipmentUI::upgradePrice)
        .Method("EquipCurrent", &EquipmentUI::EquipCurrent)
        .Method("UnEquipCurrent", &EquipmentUI::UnEquipCurrent)
        .Method("UpgradeCurrent", &EquipmentUI::UpgradeCurrent)
        .Method("LoadEquippedFromPrefs", &EquipmentUI::LoadEquippedFromPrefs)
        .Method("SaveEquippedToPrefs", &EquipmentUI::SaveEquippedToPrefs)
        .Method("RefreshButtons", &EquipmentUI::RefreshButtons)
        .Method("CloseEquipEquipmentTutorial", &EquipmentUI::CloseEquipEquipmentTutorial)
        .Method("CloseEquipEquipmentTutorial2", &EquipmentUI::CloseEquipEquipmentTutorial2)
        .Method("CloseEquipEquipmentTutorial3", &EquipmentUI::CloseEquipEquipmentTutorial3);
}

bool EquipmentUI::TutorialOn() {
    // Without a GameController the tutorial counts as off.
    GameController* profile = GameController::Instance.Get();
    return profile && profile->IsEquipmentTutorial;
}

void EquipmentUI::OnEnable() {
    if (!TutorialOn()) return;
    Show(EquipEquipmentTutorial, true);
    SetSprite(BaseballBatBGImage, TutorialBG);
}

void EquipmentUI::OnStart() {
    eng::Ref<EquipmentUI> self = Self<EquipmentUI>();
    if (eng::Button* close = CloseButton.Get()) close->onClick.AddListener([self] {
        EquipmentUI* panel = self.Get();
        if (!panel) return;
        if (TweenController* t = TweenController::Instance.Get()) t->FadeToggle(panel->Object(), false, 0.2f);
        if (::RotateModel* turner = panel->RotateModel.Get()) turner->ResetModelRotation();
    });
    if (eng::Button* b = EquipButton.Get()) b->onClick.AddListener([self] {
        if (EquipmentUI* panel = self.Get()) panel->EquipCurrent();
    });
    if (eng::Button* b = UnEquipButton.Get()) b->onClick.AddListener([self] {
        if (EquipmentUI* panel = self.Get()) panel->UnEquipCurrent();
    });
    if (eng::Button* b = UpgradeButton.Get()) b->onClick.AddListener([self] {
        if (EquipmentUI* panel = self.Get()) panel->UpgradeCurrent();
    });
    LoadEquippedFromPrefs();
    RefreshButtons();
    // The first piece is picked with fromClick false, so opening the panel cannot pass for the
    // player's click and close the first tutorial step.
    if (!EquipmentToggleElementList.empty()) SelectingElement(EquipmentToggleElementList.front(), false);
}

void EquipmentUI::OnDestroy() {
    for (const auto& b : {CloseButton, EquipButton, UnEquipButton, UpgradeButton})
        if (eng::Button* button = b.Get()) button->onClick.RemoveAllListeners();
    // The running slider tweens are stopped along with the panel so that they do not go on driving
    // its bars.
    dmgTween.Kill();
    timeTween.Kill();
}

bool EquipmentUI::IsEquipped(const EquipmentToggleElement& element) const {
    // Pieces are compared by object, not by name, and an empty reference never matches.
    return std::any_of(selectedList.begin(), selectedList.end(), [&](const auto& e) { return e.Get() == &element; });
}

void EquipmentUI::SelectingElement(eng::Ref<EquipmentToggleElement> elementRef, bool fromClick) {
    // The cursor is cleared everywhere before it is set, so no more than one piece in the list
    // carries it.
    for (auto& e : EquipmentToggleElementList)
        if (EquipmentToggleElement* other = e.Get()) other->SetSelecting(false);
    EquipmentToggleElement* element = elementRef.Get();
    // Stored before the updates below, since they read currentSelecting instead of taking the
    // piece as an argument. An empty reference is allowed and blanks the texts.
    currentSelecting = elementRef;
    if (element) element->SetSelecting(true);
    UpdateSelectedEquipmentText();
    LoadUpgrade();
    RefreshButtons();
    if (fromClick && element && element->EquipmentName == kTutorialPiece && TutorialOn()) CloseEquipEquipmentTutorial();
}

void EquipmentUI::UpdateSelectedEquipmentText() {
    const EquipmentToggleElement* element = currentSelecting.Get();
    SetText(CurrentWeaponText, element ? Upper(element->EquipmentName) : std::string());
    SetText(CurrentWeaponDescriptionText, element ? element->EquipmentDescription : std::string());
    SetText(CurrentWeaponHowToUnlockText, element ? element->HowToUnlock : std::string());
}

void EquipmentUI::RefreshButtons() {
    const EquipmentToggleElement* element = currentSelecting.Get();
    // With nothing picked, or a locked piece, neither button is offered.
    if (!element || element->IsLocked) {
        Show(EquipButton, false);
        Show(UnEquipButton, false);
        return;
    }
    const bool equipped = IsEquipped(*element);
    // When the slots are full, an unequipped piece shows neither button, and another one has to be
    // taken off first.
    Show(EquipButton, !equipped && int(selectedList.size()) < MAX_EQUIP);
    Show(UnEquipButton, equipped);
}

void EquipmentUI::LoadUpgrade() {
    const EquipmentToggleElement* element = currentSelecting.Get();
    // The level is stored per piece under its name, and a piece that was never upgraded reads 0.
    // The member is only a copy for the current pick, so it is loaded again at each change.
    level = element ? eng::Preferences::Shared().GetInt(LEVEL_KEY + element->EquipmentName, 0) : 0;
    // A damaged save cannot push the level out of the table.
    level = std::clamp(level, 0, MAX_LEVEL);
    UpdateUpgradeUI();
    UpdateStatUI();
}

int EquipmentUI::GetUpgradePrice(int nextLevel) {
    // The table starts with the price of reaching level 1, so nextLevel 3 reads entry 2. Levels
    // outside the table cost 0.
    if (nextLevel < 1 || nextLevel > MAX_LEVEL) return 0;
    return kUpgradePrices[size_t(nextLevel - 1)];
}

void EquipmentUI::UpdateUpgradeUI() {
    SetText(LevelText, "Level " + std::to_string(level));
    eng::Button* upgrade = UpgradeButton.Get();
    // At the top level upgradePrice keeps its former value; UpgradeCurrent refuses on the level
    // before it looks at the price.
    if (level > MAX_LEVEL - 1) {
        if (upgrade) upgrade->interactable = false;
        SetText(UpgradePriceText, "MAX");
        return;
    }
    upgradePrice = GetUpgradePrice(level + 1);
    SetText(UpgradePriceText, std::to_string(upgradePrice));
    const EquipmentToggleElement* element = currentSelecting.Get();
    // Only the lock decides here. Whether the coins suffice is tested when the button is pressed.
    if (upgrade) upgrade->interactable = element && !element->IsLocked;
}

void EquipmentUI::AnimateSlider(eng::Slider* slider, eng::Tween& running, float target) {
    // The old tween is stopped first, or two of them would pull the same bar towards different
    // values after a quick change of piece.
    running.Kill();
    if (!slider) return;
    running = world().GetModule<eng::Tweens>().SliderValue(*slider, target, kSliderSeconds)
                  .SetEase(eng::Ease::OutCubic)
                  .SetUnscaled();
}

void EquipmentUI::UpdateStatUI() {
    // Both bars are hidden up front, so with no piece picked neither is left showing.
    Show(DmgSlider, false);
    Show(TimeSlider, false);
    const EquipmentToggleElement* element = currentSelecting.Get();
    if (!element) return;
    // With UpgradeValue 2 and a default of 5, level 3 gives 2 * 3 + 5 = 11. The top level counts
    // as 11, giving 27, which is also the bar's maximum, so the bar is full there.
    const int l = Multiplier(level);
    eng::Image* face = UpgradeButton ? UpgradeButton->GetComponent<eng::Image>().Get() : nullptr;
    if (element->EquipmentType == EquipmentType::Time) {
        if (face) face->sprite = UpgradeTimeSprite;
        const float value = element->UpgradeValue * float(l) + float(element->DefaultTime);
        // The bar of the piece's own stat is the one shown; the other reads zero behind it.
        Show(TimeSlider, true);
        // The maximum differs from piece to piece and is set before the bar starts moving towards
        // its new value.
        if (eng::Slider* s = TimeSlider.Get()) s->maxValue = element->UpgradeValue * float(MAX_LEVEL + 1) + float(element->DefaultTime);
        AnimateSlider(TimeSlider.Get(), timeTween, value);
        char text[32];
        std::snprintf(text, sizeof text, "%.1fs", double(value));
        SetText(TimeText, text);
        // The hidden bar is also sent to 0, which stops any tween left from the piece picked
        // before.
        AnimateSlider(DmgSlider.Get(), dmgTween, 0.f);
        SetText(DmgText, "0 DMG");
    } else {
        if (face) face->sprite = UpgradeDMGSprite;
        // Damage is counted in whole numbers: the step is cut to an integer before it is
        // multiplied, so 2.5 adds 2 per level and level 3 adds 6.
        const int perLevel = int(element->UpgradeValue);
        const int value = element->DefaultDamage + perLevel * l;
        Show(DmgSlider, true);
        if (eng::Slider* s = DmgSlider.Get()) s->maxValue = float(element->DefaultDamage + perLevel * (MAX_LEVEL + 1));
        AnimateSlider(DmgSlider.Get(), dmgTween, float(value));
        SetText(DmgText, std::to_string(value) + " DMG");
        AnimateSlider(TimeSlider.Get(), timeTween, 0.f);
        SetText(TimeText, "0s");
    }
}

void EquipmentUI::UpgradeCurrent() {
    const EquipmentToggleElement* element = currentSelecting.Get();
    CoinController* wallet = CoinController::Instance.Get();
    // The press is checked in full here, whatever state the button is in. upgradePrice belongs to
    // the next level because UpdateUpgradeUI set it when the level was last loaded or raised.
    if (!element || element->IsLocked || level >= MAX_LEVEL || !wallet || wallet->currentCoin < upgradePrice) return;
    auto& prefs = eng::Preferences::Shared();
    const std::string& name = element->EquipmentName;
    const int price = upgradePrice;
    // The level before the upgrade is kept, both to work out the new one and to put it back if the
    // payment fails.
    const int previous = level;
    // Going from level 9 to 10 counts once per piece: the stored mark keeps the achievements from
    // advancing again for the same name.
    const bool firstTimeAtMax = previous + 1 == MAX_LEVEL && !prefs.HasKey("Max level equipment " + name);
    bool paid = false;
    // Level, coins, the max-level mark and its achievements reach disk together, or none of them do.
    LinkedSave::Run([&] {
        prefs.SetInt(LEVEL_KEY + name, previous + 1);
        if (firstTimeAtMax) prefs.SetInt("Max level equipment " + name, 1);
        // The level and the mark are already written at this point, so a refused payment has to
        // undo both before the linked save ends. The mark is deleted only if this call set it.
        if (!wallet->SpendCoin(price)) {
            prefs.SetInt(LEVEL_KEY + name, previous);
            if (firstTimeAtMax) prefs.DeleteKey("Max level equipment " + name);
            return;
        }
        paid = true;
        if (firstTimeAtMax)
            if (AchievementManager* store = AchievementManager::Instance.Get()) {
                store->AddProgress(AchievementType::UpgradeMaxLevelAllWeapons, 1);
                store->AddProgress(AchievementType::UpgradeMaxLevelAWeapon, 1);
            }
    });
    // The level member and the display change only after the coins were taken; until then they
    // still show the old level.
    if (!paid) return;
    level = previous + 1;
    UpdateUpgradeUI();
    UpdateStatUI();
    // This follows each paid upgrade, so the tutorial is marked done even if its earlier steps
    // were skipped.
    CloseEquipEquipmentTutorial3();
}

void EquipmentUI::EquipCurrent() {
    EquipmentToggleElement* element = currentSelecting.Get();
    // The limits are tested again here because this method can also be called by name, without the
    // button that RefreshButtons hides.
    if (!element || element->IsLocked || IsEquipped(*element) || int(selectedList.size()) >= MAX_EQUIP) return;
    // New pieces go to the end, so the order of equipping decides the slot number.
    selectedList.push_back(currentSelecting);
    UpdateSelectedOrder();
    SaveEquippedToPrefs();
    RefreshButtons();
    // Listeners are told last, when the list and the saved keys already agree.
    if (OnChangeEquipment.HasListeners()) OnChangeEquipment.Raise();
    if (TutorialOn()) CloseEquipEquipmentTutorial2();
}

void EquipmentUI::UnEquipCurrent() {
    EquipmentToggleElement* element = currentSelecting.Get();
    if (!element || !IsEquipped(*element)) return;
    std::erase_if(selectedList, [&](const auto& e) { return e.Get() == element; });
    // The piece has just left the list, so UpdateSelectedOrder will no longer reach it and its
    // mark must be cleared here.
    element->SetSelected(false, 0);
    // Renumbering closes the gap: after the first of two pieces is taken off, the second moves
    // from order 2 to order 1.
    UpdateSelectedOrder();
    SaveEquippedToPrefs();
    RefreshButtons();
    if (OnChangeEquipment.HasListeners()) OnChangeEquipment.Raise();
}

void EquipmentUI::LoadEquippedFromPrefs() {
    selectedList.clear();
    // The marks are cleared on the whole list first, as UpdateSelectedOrder only sets them on
    // pieces that are equipped.
    for (auto& e : EquipmentToggleElementList)
        if (EquipmentToggleElement* element = e.Get()) element->SetSelected(false, 0);
    const auto& prefs = eng::Preferences::Shared();
    // Slots are read in ascending order, which restores the order of equipping. A missing key is
    // passed over, and the pieces after it move up.
    for (int i = 0; i < MAX_EQUIP; ++i) {
        const std::string key = EQUIP_KEY + std::to_string(i);
        if (!prefs.HasKey(key)) continue;
        const std::string name = prefs.GetString(key);
        auto match = std::find_if(EquipmentToggleElementList.begin(), EquipmentToggleElementList.end(), [&](const auto& e) {
            return e && e->EquipmentName == name;
        });
        // A name that is no piece of ours, or one already in an earlier slot, takes no slot.
        if (match == EquipmentToggleElementList.end() || IsEquipped(**match)) continue;
        selectedList.push_back(*match);
    }
    UpdateSelectedOrder();
}

void EquipmentUI::SaveEquippedToPrefs() {
    auto& prefs = eng::Preferences::Shared();
    // All slot keys are dropped before writing. Otherwise going from two pieces to one would leave
    // the second key behind, and the next load would equip that piece again.
    for (int i = 0; i < MAX_EQUIP; ++i) prefs.DeleteKey(EQUIP_KEY + std::to_string(i));
    int slot = 0;
    // The slot number advances only when a name is written, so an empty reference leaves no gap in
    // the keys.
    for (auto& e : selectedList)
        if (const EquipmentToggleElement* element = e.Get()) prefs.SetString(EQUIP_KEY + std::to_string(slot++), element->EquipmentName);
    // The choice is saved right away instead of waiting for a later flush.
    prefs.Save();
}

void EquipmentUI::UpdateSelectedOrder() {
    // Empty references go first, because the loops below use the entries without testing them.
    std::erase_if(selectedList, [](const auto& e) { return !e; });
    // Orders start at 1 while the list starts at 0, so the first entry gets the badge for order 1.
    for (size_t k = 0; k < selectedList.size(); ++k) selectedList[k]->SetSelected(true, int(k) + 1);
    for (size_t k = 0; k < size_t(MAX_EQUIP); ++k) {
        // The scene's icon and background lists may be shorter than the number of slots; a missing
        // entry counts as empty and is skipped.
        eng::Image* icon = k < SelectedEquipmentIcon.size() ? SelectedEquipmentIcon[k].Get() : nullptr;
        const eng::ObjectRef bg = k < SelectedEquipmentBGItem.size() ? SelectedEquipmentBGItem[k] : eng::ObjectRef();
        // Slots beyond the equipped pieces are blanked, which also clears a picture left from a
        // piece taken off.
        if (k >= selectedList.size()) {
            if (icon) icon->gameObject().SetActive(false);
            Show(bg, false);
            continue;
        }
        Show(bg, true);
        if (!icon) continue;
        const std::string sprite = kIconFolder + selectedList[k]->EquipmentName;
        // Without its icon the slot keeps its background and shows no picture rather than a blank box.
        const bool hasIcon = eng::Sprite::Find(sprite) != nullptr;
        icon->gameObject().SetActive(hasIcon);
        if (hasIcon) icon->sprite = sprite;
    }
}

void EquipmentUI::CloseEquipEquipmentTutorial() {
    // Ends the first step, picking the bat, and moves the highlight on to the second one,
    // equipping.
    SetSprite(BaseballBatBGImage, NormalBG);
    Show(EquipEquipmentTutorial, false);
    Show(EquipEquipmentTutorial2, true);
    SetSprite(SelectBGImage, TutorialSelectBG);
}

void EquipmentUI::CloseEquipEquipmentTutorial2() {
    // A player who equips the bat without clicking it first skips step 1: its pointer goes too.
    SetSprite(BaseballBatBGImage, NormalBG);
    Show(EquipEquipmentTutorial, false);
    Show(EquipEquipmentTutorial2, false);
    // Equipping leads to the last step, the upgrade, so the highlight moves from the select
    // background to the upgrade background.
    Show(EquipEquipmentTutorial3, true);
    SetSprite(SelectBGImage, NormalSelectBG);
    SetSprite(UpgradeBGImage, TutorialUpgradeBG);
}

void EquipmentUI::CloseEquipEquipmentTutorial3() {
    const bool wasOn = TutorialOn();
    SetSprite(UpgradeBGImage, NormalUpgradeBG);
    Show(EquipEquipmentTutorial3, false);
    if (wasOn) {
        // An upgrade during the tutorial may come before its earlier steps closed.
        SetSprite(BaseballBatBGImage, NormalBG);
        SetSprite(SelectBGImage, NormalSelectBG);
        Show(EquipEquipmentTutorial, false);
        Show(EquipEquipmentTutorial2, false);
    }
    auto& prefs = eng::Preferences::Shared();
    // Both keys and the flag in GameController are set together: the keys record the end of the
    // tutorial, and the flag makes TutorialOn false from now on. Repeating this after later
    // upgrades writes the same values.
    prefs.SetInt("Done Equipment Tutorial", 1);
    prefs.SetInt("Is On Equipment Tutorial", 0);
    if (GameController* profile = GameController::Instance.Get()) profile->IsEquipmentTutorial = false;
}
