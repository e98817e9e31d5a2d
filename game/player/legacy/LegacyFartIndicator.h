#pragma once
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/player/legacy/LegacyDisplay.h"

// The red mark over the fart button of an older chapter: shown while the fart recharges.
template <class Controller>
class LegacyFartIndicator : public eng::Component {
public:
    eng::ObjectRef obj;                 // the hero's object
    eng::Ref<eng::Image> rojo;

protected:
    void OnStart() override {
        if (auto* hero = obj.Get()) controller = hero->template GetComponent<Controller>();
        if (!controller) eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": obj carries no controller");
    }
    void OnUpdate() override {
        if (controller) LegacyDisplay::Show(rojo, !controller->pedoAct);
    }

    eng::Ref<Controller> controller;
};
