/*
 * Exposes DestruirTorre by name; its body is empty, so calling it changes nothing.
 */
#include "game/missions/legacy/ControladorBarril.h"

#include "engine/core/TypeRegistry.h"

void ControladorBarril::Register(eng::TypeRegistry& registry) {
    registry.Add<ControladorBarril>("ControladorBarril").Method("DestruirTorre", &ControladorBarril::DestruirTorre);
}
