#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/player/legacy/LegacyDisplay.h"

// The health text of an older chapter; it also owns the hero's regeneration: one point every 2 s of
// game time while health is below 100, never past it, and never lowering a value above it.
template <class Controller>
class LegacyHealthText : public eng::Component {
public:
    eng::ObjectRef obj;                 // the hero's object
    eng::Ref<eng::Text> vidaCartel;

protected:
    static constexpr float kRegenInterval = 2.f;   // s

    void OnStart() override {
        if (auto* hero = obj.Get()) controller = hero->template GetComponent<Controller>();
        if (!controller) eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": obj carries no controller, nothing shown");
        StartRoutine(Regenerate(this));
    }
    void OnUpdate() override {
        if (controller && vidaCartel) vidaCartel->text = "Health: " + LegacyDisplay::Number(controller->health);
    }
    static eng::Routine Regenerate(LegacyHealthText* self) {
        for (;;) {
            auto* hero = self->controller.Get();
            if (hero && hero->health < 100.f) {
                hero->health += 1.f;
                co_await eng::Seconds{kRegenInterval};
            } else {
                co_await eng::NextFrame{};
            }
        }
    }

    eng::Ref<Controller> controller;
};
