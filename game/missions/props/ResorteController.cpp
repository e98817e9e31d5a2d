/*
 * Hands over the jetpack in a single trigger call: it advances the mission, records the unlock,
 * shows the interface parts and equips the player. The steps do not depend on one another's
 * references, so an unset panel, button or hint skips its own step and the rest still run.
 */
#include "game/missions/props/ResorteController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/missions/Level6Controller.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/SkillButtonUI.h"
#include "game/missions/UnlockEquipmentPanel.h"
#include "engine/audio/AudioSource.h"
#include "game/core/DetachedSound.h"
#include "game/player/PlayerController.h"

void ResorteController::Register(eng::TypeRegistry& registry) {
    using R = ResorteController;
    registry.Add<R>("ResorteController")
        .Field("UnlockEquipmentPanel", &R::UnlockEquipmentPanel)
        .Field("JetpackButton", &R::JetpackButton)
        .Field("PlayerController", &R::PlayerController)
        .Field("SkillButtonUI", &R::SkillButtonUI)
        .Field("Level6Controller", &R::Level6Controller)
        .Field("ClaimSFX", &R::ClaimSFX)
        .Field("JetpackTutorText", &R::JetpackTutorText)
        .Field("Guild", &R::Guild);
}

void ResorteController::OnTriggerEnter(eng::Collider& other) {
    if (found || !other.CompareTag("Player")) return;
    found = true;
    // Played detached because this object is destroyed further down, and a source living on it
    // would be cut off.
    if (auto* sound = ClaimSFX.Get()) game::PlayDetached(*sound);
    // The leading :: is needed: the member Level6Controller hides the class of the same name
    // inside this one. The same holds for the other qualified types below.
    if (::Level6Controller* mission = Level6Controller.Get()) mission->EnterBlueHouse();
    MissionFlow::UnlockEquipment(kEquipment, {AchievementType::UnlockAllWeapon, AchievementType::UnlockJetpack});
    // A replay hands the jetpack over again for this level, unlocked or not.
    if (::UnlockEquipmentPanel* panel = UnlockEquipmentPanel.Get()) MissionFlow::ScalePanelIn(panel->Object());
    if (eng::GameObject* button = JetpackButton.Get()) {
        button->SetActive(true);
        button->transform().SetAsFirstSibling();
    }
    if (eng::GameObject* hint = JetpackTutorText.Get()) hint->SetActive(true);
    // The player and the skill buttons are told separately, with the same equipment name, so that
    // both agree on what is in use.
    if (::PlayerController* player = PlayerController.Get()) player->UnlockNewEquipmentIngame(kEquipment);
    if (::SkillButtonUI* buttons = SkillButtonUI.Get()) buttons->UnlockNewEquipmentInGame(kEquipment);
    world().Destroy(Object());
    if (eng::GameObject* guide = Guild.Get()) guide->SetActive(true);
}
