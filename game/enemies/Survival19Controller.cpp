/*
 * Checks seven object references in each update and, once none of them holds an object, waits and
 * asks the scene changer for the next scene.
 */
#include "game/enemies/Survival19Controller.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/ChangeSceneManager.h"

void Survival19Controller::Register(eng::TypeRegistry& registry) {
    using S = Survival19Controller;
    registry.Add<S>("Survival19Controller")
        .Field("obj1", &S::obj1)
        .Field("obj2", &S::obj2)
        .Field("obj3", &S::obj3)
        .Field("obj4", &S::obj4)
        .Field("obj5", &S::obj5)
        .Field("obj6", &S::obj6)
        .Field("objBaz", &S::objBaz);
}

void Survival19Controller::OnUpdate() {
    if (leaving) return;
    // One remaining object is enough to stay; a reference left unset in the scene counts as gone.
    for (const eng::ObjectRef* watched : {&obj1, &obj2, &obj3, &obj4, &obj5, &obj6, &objBaz})
        if (*watched) return;
    leaving = true;
    StartRoutine(Exit());
}

eng::Routine Survival19Controller::Exit() {
    co_await eng::Seconds{kExitDelay};
    if (auto changer = ChangeSceneManager::Instance) changer->LoadNextScene();
}
