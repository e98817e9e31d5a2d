#include "game/enemies/PanchoCarroController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void PanchoCarroController::DestruirCarro() {
    // Two blasts in one frame would leave two wrecks where one cart stood.
    if (destroyed) return;
    destroyed = true;
    world().Destroy(Object());
    if (carrito) world().Instantiate(carrito, transform().Position(), transform().Rotation());
}

void PanchoCarroController::Register(eng::TypeRegistry& registry) {
    registry.Add<PanchoCarroController>("PanchoCarroController")
        .Field("carrito", &PanchoCarroController::carrito)
        .Method("DestruirCarro", &PanchoCarroController::DestruirCarro);
}
