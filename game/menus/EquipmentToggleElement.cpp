/*
 * Shows one piece of equipment in the list and reports presses on it to the EquipmentUI panel. The
 * lock and the notice icon come from saved keys and are read again on each enable, whereas the
 * cursor and equipped marks are set by the panel. A press on an unlocked piece stores its
 * "Selected " key, which ends its notice here and in CheckEquipment.
 */
#include "game/menus/EquipmentToggleElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menus/CheckEquipment.h"
#include "game/menus/EquipmentUI.h"

namespace {
void Show(const eng::ObjectRef& object, bool shown) {
    if (eng::GameObject* o = object.Get()) o->SetActive(shown);
}
} // namespace

void EquipmentToggleElement::Register(eng::TypeRegistry& registry) {
    registry.Add<EquipmentToggleElement>("EquipmentToggleElement")
        .Field("EquipmentName", &EquipmentToggleElement::EquipmentName)
        .Field("EquipmentDescription", &EquipmentToggleElement::EquipmentDescription)
        .Field("HowToUnlock", &EquipmentToggleElement::HowToUnlock)
        .Field("Equipment", &EquipmentToggleElement::Equipment)
        .Field("EquipmentType", &EquipmentToggleElement::EquipmentType)
        .Field("DefaultDamage", &EquipmentToggleElement::DefaultDamage)
        .Field("DefaultTime", &EquipmentToggleElement::DefaultTime)
        .Field("UpgradeValue", &EquipmentToggleElement::UpgradeValue)
        .Field("LockImage", &EquipmentToggleElement::LockImage)
        .Field("SelectedImage", &EquipmentToggleElement::SelectedImage)
        .Field("SelectingImage", &EquipmentToggleElement::SelectingImage)
        .Field("NoticeIcon", &EquipmentToggleElement::NoticeIcon)
        .Field("OrderImage", &EquipmentToggleElement::OrderImage)
        .Field("Sprite1", &EquipmentToggleElement::Sprite1)
        .Field("Sprite2", &EquipmentToggleElement::Sprite2)
        .Field("Sprite3", &EquipmentToggleElement::Sprite3)
        .Field("EquipmentUI", &EquipmentToggleElement::EquipmentUI)
        .Field("IsLocked", &EquipmentToggleElement::IsLocked)
        .Field("IsSelected", &EquipmentToggleElement::IsSelected)
        .Field("IsSelecting", &EquipmentToggleElement::IsSelecting)
        .Method("OnClick", &EquipmentToggleElement::OnClick);
}

void EquipmentToggleElement::OnCreate() {
    if (auto button = GetComponent<eng::Button>()) {
        eng::Ref<EquipmentToggleElement> self = Self<EquipmentToggleElement>();
        button->onClick.AddListener([self] {
            if (EquipmentToggleElement* e = self.Get()) e->OnClick();
        });
    }
}

void EquipmentToggleElement::OnEnable() {
    const auto& prefs = eng::Preferences::Shared();
    // Reading the key on each enable lets a piece unlocked while the list was hidden appear open
    // the next time.
    const bool unlocked = prefs.HasKey("Unlocked " + EquipmentName);
    CheckUnlockedElement(unlocked);
    // This is the same test CheckEquipment makes over its names, so the two notices agree as long
    // as both look after a key changes.
    Show(NoticeIcon, unlocked && !prefs.HasKey("Selected " + EquipmentName));
}

void EquipmentToggleElement::OnDestroy() {
    if (auto button = GetComponent<eng::Button>()) button->onClick.RemoveAllListeners();
}

void EquipmentToggleElement::OnClick() {
    // A locked piece can be picked as well, which lets the panel show how to unlock it.
    if (::EquipmentUI* panel = EquipmentUI.Get()) panel->SelectingElement(Self<EquipmentToggleElement>(), true);
    Show(NoticeIcon, false);
    auto& prefs = eng::Preferences::Shared();
    // The key records that the piece was looked at, not that it is equipped. It is held back while
    // the piece is locked, so the notice can still appear after the unlock.
    if (!IsLocked && !prefs.HasKey("Selected " + EquipmentName)) prefs.SetInt("Selected " + EquipmentName, 1);
    // This has to follow the write above, because CheckNewEquipment reads that very key.
    if (CheckEquipment* badge = CheckEquipment::Instance.Get()) badge->CheckNewEquipment();
}

void EquipmentToggleElement::SetSelecting(bool value) {
    // Only this piece's mark changes; the panel clears the others before it sets one.
    IsSelecting = value;
    Show(SelectingImage, value);
}

void EquipmentToggleElement::SetSelected(bool value, int order) {
    IsSelected = value;
    Show(SelectedImage, value);
    eng::Image* badge = OrderImage.Get();
    if (!badge) return;
    // Order 2 picks Sprite2, while an order outside 1 to 3 gives null, which hides the badge below
    // even if the piece is selected.
    const std::string* sprite = order == 1 ? &Sprite1 : order == 2 ? &Sprite2 : order == 3 ? &Sprite3 : nullptr;
    badge->gameObject().SetActive(value && sprite);
    if (value && sprite) badge->sprite = *sprite;
}

void EquipmentToggleElement::CheckUnlockedElement(bool unlocked) {
    // IsLocked starts out true, so the piece counts as locked until the first enable has read its
    // key.
    IsLocked = !unlocked;
    Show(LockImage, IsLocked);
}
