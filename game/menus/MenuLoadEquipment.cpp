/*
 * Shows the stored loadout as models on the menu avatar. The equipment panel's change event and
 * the first start both run the refresh, which rereads the loadout, hides the models and turns on
 * the ones named. Placing the models is a separate step that must follow each new avatar: it
 * copies mount positions, records pieces with no mount in a set and then refreshes, and the
 * refresh reads that set to keep those pieces hidden.
 */
#include "game/menus/MenuLoadEquipment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/menus/EquipmentUI.h"
#include "game/player/Character.h"
#include "game/player/EquipmentSlots.h"
#include "game/player/WheelChair.h"

void MenuLoadEquipment::Register(eng::TypeRegistry& registry) {
    registry.Add<MenuLoadEquipment>("MenuLoadEquipment")
        .Field("EquipmentModelList", &MenuLoadEquipment::EquipmentModelList)
        .Field("EquipmentUI", &MenuLoadEquipment::EquipmentUI)
        .Field("unlockedEquipmentList", &MenuLoadEquipment::unlockedEquipmentList)
        .Method("UpdateEquipmentModel", &MenuLoadEquipment::UpdateEquipmentModel);
}

void MenuLoadEquipment::OnCreate() {
    if (::EquipmentUI* panel = EquipmentUI.Get()) {
        eng::Ref<MenuLoadEquipment> self = Self<MenuLoadEquipment>();
        // The callback checks its reference before use, so a change fired after this component is
        // gone does nothing. The subscription is held in the field until OnDestroy.
        loadoutChanged = panel->OnChangeEquipment.Subscribe([self] {
            if (MenuLoadEquipment* preview = self.Get()) preview->UpdateEquipmentModel();
        });
    }
}

void MenuLoadEquipment::OnStart() { UpdateEquipmentModel(); }

void MenuLoadEquipment::OnDestroy() { loadoutChanged.Reset(); }

// The first match wins on duplicate names; empty references are skipped and an unknown name gives
// null.
eng::GameObject* MenuLoadEquipment::Model(const std::string& name) const {
    for (const eng::ObjectRef& m : EquipmentModelList)
        if (eng::GameObject* model = m.Get(); model && model->Name() == name) return model;
    return nullptr;
}

void MenuLoadEquipment::UpdateEquipmentModel() {
    unlockedEquipmentList.clear();
    unlockedEquipmentList = game::StoredLoadout({});
    // Everything goes off first; otherwise a piece taken out of the loadout would stay visible.
    for (const eng::ObjectRef& m : EquipmentModelList)
        if (eng::GameObject* model = m.Get()) model->SetActive(false);
    // A stored Jetpack on a chair with no jetpack mount is found in the model list but stays
    // hidden, because its name is in unmounted.
    for (const std::string& name : unlockedEquipmentList)
        if (eng::GameObject* model = Model(name); model && !unmounted.count(name)) model->SetActive(true);
}

void MenuLoadEquipment::SetEquipmentModelPosition(eng::Ref<::Character> characterRef, eng::Ref<::WheelChair> wheelChairRef) {
    const ::Character* character = characterRef.Get();
    const ::WheelChair* wheelChair = wheelChairRef.Get();
    struct Mount {
        const char* name;
        eng::Ref<eng::Transform> at;
        bool rotate;
    };
    // The names must equal the model object names exactly, as Model compares whole strings. A null
    // character or chair gives its pieces empty mounts, so they are hidden like any piece without
    // a mount.
    const Mount mounts[] = {
        {"Bladed Hat", character ? character->GetHatPos() : eng::Ref<eng::Transform>(), false},
        {"Clock", character ? character->GetClockPos() : eng::Ref<eng::Transform>(), true},
        {"Baseball bat", wheelChair ? wheelChair->GetBaseBallBatPos() : eng::Ref<eng::Transform>(), false},
        {"Pistol", wheelChair ? wheelChair->GetPistolPos() : eng::Ref<eng::Transform>(), false},
        {"Jetpack", wheelChair ? wheelChair->GetJetpackPos() : eng::Ref<eng::Transform>(), false},
        {"Bomb", wheelChair ? wheelChair->GetBombPos() : eng::Ref<eng::Transform>(), false},
        {"Minigun", wheelChair ? wheelChair->GetMiniGunPos() : eng::Ref<eng::Transform>(), false},
        {"Chainsaw", wheelChair ? wheelChair->GetChainsawPos() : eng::Ref<eng::Transform>(), false},
        {"Bomb remote control", wheelChair ? wheelChair->GetBombRemoteControlPos() : eng::Ref<eng::Transform>(), false},
    };
    unmounted.clear();
    for (const Mount& m : mounts) {
        eng::GameObject* model = Model(m.name);
        if (!model) continue;
        // A chair without this mount (the racer has no jetpack mount) leaves out only this piece.
        const eng::Transform* at = m.at.Get();
        if (!at) {
            unmounted.insert(m.name);
            model->SetActive(false);
            continue;
        }
        model->transform().SetPosition(at->Position());
        // Only the clock takes its mount's rotation; the others keep the rotation they had.
        if (m.rotate) model->transform().SetRotation(at->Rotation());
    }
    UpdateEquipmentModel();
}
