/*
 * Turns a LegacyHero value into the matching controller component or into its type name. Both
 * switches must cover the same enumerators, so a new chapter needs a case in each.
 */
#include "game/player/legacy/LegacyHero.h"

#include "engine/core/GameObject.h"
#include "game/player/legacy/Movement.h"
#include "game/player/legacy/MovementMotocierra.h"
#include "game/player/legacy/MovementSombrero.h"

eng::Ref<LegacyMovement> FindLegacyHero(const eng::GameObject& object, LegacyHero hero) {
    switch (hero) {
    case LegacyHero::Movement: return object.GetComponent<Movement>();
    case LegacyHero::MovementSombrero: return object.GetComponent<MovementSombrero>();
    case LegacyHero::MovementMotocierra: return object.GetComponent<MovementMotocierra>();
    }
    // Reached only when the value matches no case; the caller gets an empty reference, the same as
    // for an object without that controller.
    return {};
}

const char* LegacyHeroName(LegacyHero hero) {
    switch (hero) {
    case LegacyHero::Movement: return "Movement";
    case LegacyHero::MovementSombrero: return "MovementSombrero";
    case LegacyHero::MovementMotocierra: return "MovementMotocierra";
    }
    return "";
}
