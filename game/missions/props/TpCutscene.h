#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider;
class TypeRegistry;
} // namespace eng
class Level10Controller;

// The treasure chest of level 10: the player who reaches it wins, once. It stays in the level's scene,
// so the level's index and its keys keep naming level 10.
class TpCutscene final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<::Level10Controller> level10Controller;   // scene data
    bool hadWon = false;

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
