#pragma once
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/PauseMenu.h"

// The hat-throw button of the hat and chainsaw chapters; the chapters differ only in their controller.
// The button's object vanishes while the hat flies, whatever the cooldown.
template <class Controller>
class LegacyHatButton : public eng::Component {
public:
    // The fields and the button both chapters' buttons register.
    template <class T> static eng::TypeBuilder<T> Shared(eng::TypeBuilder<T> b) {
        b.Field("obj", &T::obj)
            .Field("hector", &T::hector)
            .Field("ThrowHatCD", &T::ThrowHatCD)
            .Field("throwHatTimer", &T::throwHatTimer)
            .Field("disparado", &T::disparado)
            .Method("ThrowHat", &T::ThrowHat);
        return b;
    }

    eng::ObjectRef obj;                 // the hero's object
    eng::Ref<Controller> hector;        // fetched on start
    float ThrowHatCD = 10.f;            // s
    float throwHatTimer = -1.f;         // the first throw is ready at once
    bool disparado = false;             // the hat is in flight

    void ThrowHat() {
        if (disparado || PauseMenu::gameIsPaused || throwHatTimer >= 0.f) return;
        if (!hector) {
            eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": no hat controller, throw skipped");
            return;
        }
        hector->LanzarSombrero();
        StartRoutine(Hide(this));
        throwHatTimer = ThrowHatCD;
    }
    [[nodiscard]] float GetThrowHatTimer() const { return throwHatTimer; }

protected:
    static constexpr float kFlightTime = 10.f;   // s

    void OnStart() override {
        if (auto* hero = obj.Get()) hector = hero->template GetComponent<Controller>();
        if (!hector) eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": obj carries no hat controller");
    }
    void OnUpdate() override {
        if (throwHatTimer >= 0.f) throwHatTimer -= world().time().deltaTime;
    }
    static eng::Routine Hide(LegacyHatButton* self) {
        self->transform().SetLocalScale(eng::vec3(0.f));
        self->disparado = true;
        co_await eng::Seconds{kFlightTime};
        self->disparado = false;
        self->transform().SetLocalScale({0.6999995f, 0.699824f, 0.5120777f});
    }
};
