#pragma once
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

// A trigger pickup of an older chapter: the first collider tagged "Player" that enters changes the
// hero's controller and the pickup removes itself.
template <class Controller>
class LegacyPickup : public eng::Component {
public:
    eng::ObjectRef obj;   // the hero's object

protected:
    virtual void Apply(Controller& hero) = 0;

    void OnStart() override {
        if (auto* hero = obj.Get()) controller = hero->template GetComponent<Controller>();
        if (obj && !controller) eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": obj carries no controller");
    }
    void OnTriggerEnter(eng::Collider& other) override {
        if (!other.CompareTag("Player") || gameObject().IsBeingDestroyed()) return;
        // A pickup an enemy drops is made from a template, which cannot name the hero: it serves whoever
        // of that chapter rolls over it.
        if (!controller) controller = other.gameObject().template GetComponent<Controller>();
        auto* hero = controller.Get();
        if (!hero) {
            eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": touched without a controller, nothing picked up");
            return;
        }
        Apply(*hero);
        world().Destroy(Object());
    }

    eng::Ref<Controller> controller;
};
