#pragma once
#include "engine/core/Component.h"

namespace eng {
class Text;
class TypeRegistry;
} // namespace eng
class PlayerController;

// The money picked up in a level; a hundred dollars flags the player for the older money check.
class MoneyUI final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<PlayerController> playerController;
    eng::Ref<eng::Text> moneyText;

private:
    void OnUpdate() override;
};
