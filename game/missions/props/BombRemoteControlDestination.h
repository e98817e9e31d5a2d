#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider;
class TypeRegistry;
} // namespace eng
class Level7Controller;

// The end of the minefield of level 7: the player who gets there wins, once.
class BombRemoteControlDestination final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<::Level7Controller> level7Controller;   // scene data
    bool hasWon = false;

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
