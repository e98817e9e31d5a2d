#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"

namespace eng {
class GameObject;
class Transform;
} // namespace eng
class Character;
class WheelChair;

namespace game {

// Whether the piece has a mount on the avatar at all: the hat and the clock on the character, every
// other piece on the wheelchair.
[[nodiscard]] bool HasEquipmentMount(std::string_view name);
// Its mount on these parts; empty when the part or that mount is missing.
[[nodiscard]] eng::Ref<eng::Transform> EquipmentMount(const ::Character* character, const ::WheelChair* wheelChair,
                                                      std::string_view name);

// Hides every model and parks it under the owner, so that none hangs on avatar parts a rebuild is
// about to destroy. The player and the bus share it.
void HideEquipmentModels(const std::vector<eng::ObjectRef>& models, eng::Transform& owner);
// The model on its mount (left where it is without one), shown.
void ShowEquipmentModel(eng::GameObject& model, const eng::Ref<eng::Transform>& mount);
// The first model of the list named after the piece.
[[nodiscard]] eng::GameObject* FindEquipmentModel(const std::vector<eng::ObjectRef>& models, std::string_view name);

} // namespace game
