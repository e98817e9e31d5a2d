#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class Collider;
class TypeRegistry;
} // namespace eng
class Level6Controller;
class PlayerController;
class SkillButtonUI;
class UnlockEquipmentPanel;

// The jetpack hidden in level 6's blue house: finding it moves the mission on, unlocks the jetpack on a
// first find and puts it in the player's hands for this level on every find.
class ResorteController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr const char* kEquipment = "Jetpack";

    // scene data
    eng::Ref<::UnlockEquipmentPanel> UnlockEquipmentPanel;
    eng::ObjectRef JetpackButton;
    eng::Ref<::PlayerController> PlayerController;
    eng::Ref<::SkillButtonUI> SkillButtonUI;
    eng::Ref<::Level6Controller> Level6Controller;
    eng::Ref<eng::AudioSource> ClaimSFX;
    eng::ObjectRef JetpackTutorText;
    eng::ObjectRef Guild;                           // a guide shown after the find

private:
    void OnTriggerEnter(eng::Collider& other) override;

    bool found = false;                             // two colliders of the player in one step find it once
};
