#pragma once
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/player/legacy/LegacyDisplay.h"

// The death screen of an older chapter: once the hero's health is 0 or below it shows the screen,
// removes the hero and reloads the scene 5 s later, whatever happens to health meanwhile.
template <class Controller>
class LegacyDeathScreen : public eng::Component {
public:
    // The fields every chapter's death screen registers.
    template <class T> static eng::TypeBuilder<T> Shared(eng::TypeBuilder<T> b) {
        b.Field("jugador", &T::jugador).Field("customImage", &T::customImage).Field("customText", &T::customText);
        return b;
    }

    eng::ObjectRef jugador;             // the hero's object
    eng::Ref<eng::Image> customImage;
    eng::Ref<eng::Text> customText;

protected:
    static constexpr float kReloadDelay = 5.f;   // s

    void OnStart() override {
        if (auto* hero = jugador.Get()) controller = hero->template GetComponent<Controller>();
        if (!controller) eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": jugador carries no controller");
    }
    void OnUpdate() override {
        auto* hero = controller.Get();
        if (!hero || hero->health > 0.f) return;
        LegacyDisplay::Show(customImage, true);
        LegacyDisplay::Show(customText, true);
        world().Destroy(jugador);
        if (reloading) return;
        reloading = true;
        StartRoutine(ReloadLater(this));
    }
    static eng::Routine ReloadLater(LegacyDeathScreen* self) {
        co_await eng::Seconds{kReloadDelay};
        if (ChangeSceneManager* changer = ChangeSceneManager::Instance.Get()) changer->ReloadScene();
        else {
            eng::Log::Warning(self->TypeName(), ": no ChangeSceneManager in the scene, reloading it directly");
            self->world().ReloadScene();
        }
    }

    eng::Ref<Controller> controller;
    bool reloading = false;
};
