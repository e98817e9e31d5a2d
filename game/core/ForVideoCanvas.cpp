/*
 * Shows or hides its own object when the profile raises its UI events.
 */
#include "game/core/ForVideoCanvas.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/GameController.h"

void ForVideoCanvas::OnCreate() {
    GameController* profile = GameController::Instance.Get();
    if (!profile) {
        eng::Log::Warning("ForVideoCanvas on ", gameObject().Path(), ": no profile yet, the capture switch is not heard");
        return;
    }
    // The handlers hold a reference to the object and test it before use, so an event raised once
    // the object is gone does nothing.
    eng::ObjectRef self = Object();
    subscriptions += profile->OnTurnOnUI.Subscribe([self] {
        if (self) self->SetActive(true);
    });
    subscriptions += profile->OnTurnOffUI.Subscribe([self] {
        if (self) self->SetActive(false);
    });
}

// Ends both subscriptions with the component.
void ForVideoCanvas::OnDestroy() { subscriptions.Clear(); }

void ForVideoCanvas::Register(eng::TypeRegistry& registry) {
    registry.Add<ForVideoCanvas>("ForVideoCanvas");
}
