/*
 * Enters the HUD components and the touch camera into the global type registry, each under a
 * string name with pointers to its fields and methods. The strings are written apart from the C++
 * names, so renaming a member leaves its registered name as it was. This is a free function, so it
 * can list only members it has access to; private state such as a routine handle stays out.
 */
#include "game/missions/HudGameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/missions/EquipmentHoldButton.h"
#include "game/missions/HealthUI.h"
#include "game/missions/MobileCameraDrag.h"
#include "game/missions/MoneyUI.h"
#include "game/missions/SkillButtonUI.h"
#include "game/missions/Timer.h"
#include "game/player/BusMovement.h"
#include "game/player/PlayerController.h"

namespace game {

void RegisterHudGameTypes() {
    auto& r = eng::TypeRegistry::Global();

    // HealthUI::Register spells out this same list, so a field added or renamed in one place has
    // to be changed in the other as well. The trail's two fill values are registered beside the
    // scene data, but its routine and subscriptions are not.
    r.Add<HealthUI>("HealthUI")
        .Field("PlayerController", &HealthUI::PlayerController)
        .Field("PlayerControllerBuss", &HealthUI::PlayerControllerBuss)
        .Field("FakePlayer", &HealthUI::FakePlayer)
        .Field("healthText", &HealthUI::healthText)
        .Field("Slider", &HealthUI::Slider)
        .Field("WhiteSlider", &HealthUI::WhiteSlider)
        .Field("Has3DHealthBar", &HealthUI::Has3DHealthBar)
        .Field("Slider3D", &HealthUI::Slider3D)
        .Field("WhiteSlider3D", &HealthUI::WhiteSlider3D)
        .Field("whiteDelay", &HealthUI::whiteDelay)
        .Field("whiteLerpDuration", &HealthUI::whiteLerpDuration)
        .Field("currentWhiteFill", &HealthUI::currentWhiteFill)
        .Field("targetWhiteFill", &HealthUI::targetWhiteFill)
        .Method("StartWhiteHpDelay", &HealthUI::StartWhiteHpDelay);

    r.Add<SkillButtonUI>("SkillButtonUI")
        .Field("Tutorial", &SkillButtonUI::Tutorial)
        .Field("SkillButtonList", &SkillButtonUI::SkillButtonList)
        .Field("unlockedEquipmentList", &SkillButtonUI::unlockedEquipmentList)
        .Field("LockedEquipment", &SkillButtonUI::LockedEquipment)
        .Field("LockedEquipmentName", &SkillButtonUI::LockedEquipmentName)
        .Field("samelockedEquipment", &SkillButtonUI::samelockedEquipment)
        .Method("LoadEquipped", &SkillButtonUI::LoadEquipped)
        .Method("UpdateSkillButtons", &SkillButtonUI::UpdateSkillButtons)
        .Method("UnlockNewEquipmentInGame", &SkillButtonUI::UnlockNewEquipmentInGame);

    // The same entries stand in EquipmentHoldButton::Register. The pointer that holds the button
    // is private and not registered.
    r.Add<EquipmentHoldButton>("EquipmentHoldButton")
        .Field("PlayerController", &EquipmentHoldButton::PlayerController)
        .Field("EquipmentName", &EquipmentHoldButton::EquipmentName);

    r.Add<Timer>("Timer").Field("TimeText", &Timer::TimeText).Field("timer", &Timer::timer);

    r.Add<MoneyUI>("MoneyUI").Field("playerController", &MoneyUI::playerController).Field("moneyText", &MoneyUI::moneyText);

    using M = MobileCameraDrag;
    // The field "disableCameraDrag" and the method "DisableCameraDrag" differ only in the case of
    // their first letter, so the spelling of these strings matters.
    r.Add<M>("MobileCameraDrag")
        .Field("sensitivityX", &M::sensitivityX)
        .Field("sensitivityY", &M::sensitivityY)
        .Field("joystickArea", &M::joystickArea)
        .Field("cameraFingerId", &M::cameraFingerId)
        .Field("lastPos", &M::lastPos)
        .Field("cachedDelta", &M::cachedDelta)
        .Field("deadZone", &M::deadZone)
        .Field("disableCameraDrag", &M::disableCameraDrag)
        .Method("SetSensitivityX", &M::SetSensitivityX)
        .Method("SetSensitivityY", &M::SetSensitivityY)
        .Method("DisableCameraDrag", &M::DisableCameraDrag);
}

} // namespace game
