#include "game/core/SceneController.h"

eng::Ref<SceneController> SceneController::Instance;
eng::Event<> SceneController::OnMainPlayerReady;

void SceneController::OnCreate() { Instance = Self<SceneController>(); }

void SceneController::OnUpdate() {
    if (announced || !mainPlayer) return;
    announced = true;
    OnMainPlayerReady.Raise();
}
