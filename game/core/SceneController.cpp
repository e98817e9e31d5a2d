/*
 * Publishes the scene's controller in a static, then checks each frame until a main player is set
 * and announces it once per instance.
 */
#include "game/core/SceneController.h"

#include "engine/core/TypeRegistry.h"

eng::Ref<SceneController> SceneController::Instance;
eng::Event<> SceneController::OnMainPlayerReady;

void SceneController::OnCreate() { Instance = Self<SceneController>(); }

void SceneController::OnUpdate() {
    if (announced || !mainPlayer) return;
    // Set before raising, so a later change of mainPlayer is not announced again.
    announced = true;
    OnMainPlayerReady.Raise();
}

void SceneController::Register(eng::TypeRegistry& registry) {
    registry.Add<SceneController>("SceneController").Field("mainPlayer", &SceneController::mainPlayer);
}
