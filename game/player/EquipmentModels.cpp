/*
 * Maps equipment names to attachment points on the character or the wheelchair, and moves the
 * equipment models on and off them. Names are compared exactly, and a model is found by the same
 * kind of name on its object. Before avatar parts are destroyed the models have to be hidden and
 * parked under the owner, since one left under a mount would go with it; showing a model attaches
 * it to a mount again.
 */
#include "game/player/EquipmentModels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/Character.h"
#include "game/player/WheelChair.h"

namespace game {

namespace {
bool OnCharacter(std::string_view name) { return name == "Bladed Hat" || name == "Clock"; }
} // namespace

bool HasEquipmentMount(std::string_view name) {
    // These names and those in EquipmentMount must stay in step: a name only in this list would
    // count as mountable yet get an empty mount.
    static constexpr std::string_view kOnWheelChair[] = {"Baseball bat", "Pistol", "Jetpack", "Bomb", "Minigun",
                                                         "Chainsaw", "Bomb remote control"};
    if (OnCharacter(name)) return true;
    for (auto piece : kOnWheelChair)
        if (piece == name) return true;
    return false;
}

eng::Ref<eng::Transform> EquipmentMount(const ::Character* character, const ::WheelChair* wheelChair, std::string_view name) {
    if (name == "Bladed Hat") return character ? character->GetHatPos() : eng::Ref<eng::Transform>();
    if (name == "Clock") return character ? character->GetClockPos() : eng::Ref<eng::Transform>();
    if (!wheelChair) return {};
    if (name == "Baseball bat") return wheelChair->GetBaseBallBatPos();
    if (name == "Pistol") return wheelChair->GetPistolPos();
    if (name == "Jetpack") return wheelChair->GetJetpackPos();
    if (name == "Bomb") return wheelChair->GetBombPos();
    if (name == "Minigun") return wheelChair->GetMiniGunPos();
    if (name == "Chainsaw") return wheelChair->GetChainsawPos();
    if (name == "Bomb remote control") return wheelChair->GetBombRemoteControlPos();
    return {};
}

void HideEquipmentModels(const std::vector<eng::ObjectRef>& models, eng::Transform& owner) {
    for (auto& model : models) {
        if (!model) continue;
        model->SetActive(false);
        // The owner may itself be in the list and cannot become its own parent; a model already
        // directly under it needs no move.
        if (&model->transform() != &owner && model->transform().Parent() != &owner) model->transform().SetParent(&owner, true);
    }
}

void ShowEquipmentModel(eng::GameObject& model, const eng::Ref<eng::Transform>& mount) {
    if (mount) {
        // Parented to the mount so it rides along; a rebuild moves it before the old parts go.
        model.transform().SetParent(mount.Get(), false);
        // Zero offset and identity rotation put the model exactly on the mount, whatever place it
        // had while parked.
        model.transform().SetLocalPosition(eng::vec3(0.f));
        model.transform().SetLocalRotation(eng::quat(1.f, 0.f, 0.f, 0.f));
    }
    model.SetActive(true);
}

eng::GameObject* FindEquipmentModel(const std::vector<eng::ObjectRef>& models, std::string_view name) {
    for (auto& m : models)
        if (m && m->Name() == name) return m.Get();
    return nullptr;
}

} // namespace game
