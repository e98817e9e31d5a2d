/*
 * On contact with a collider tagged Player it reports to the tutorial's mission, then hands the
 * latch and the sound to Pickup::Consume.
 */
#include "game/missions/props/Hamburger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/missions/LevelTutorController.h"
#include "game/missions/props/Pickup.h"

void Hamburger::Register(eng::TypeRegistry& registry) {
    registry.Add<Hamburger>("Hamburger")
        .Field("levelTutorController", &Hamburger::levelTutorController)
        .Field("HamBugerAS", &Hamburger::HamBugerAS);
}

void Hamburger::OnTriggerEnter(eng::Collider& other) {
    if (eaten || !other.CompareTag("Player")) return;
    // Without a mission set the hamburger is still consumed.
    if (LevelTutorController* mission = levelTutorController.Get()) mission->DoneEatHamburgerMision();
    Pickup::Consume(*this, eaten, HamBugerAS);
}
