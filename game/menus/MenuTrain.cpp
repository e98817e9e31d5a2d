/*
 * Plays the train's sound through a method registered by name, and does nothing when no source is
 * set.
 */
#include "game/menus/MenuTrain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void MenuTrain::Register(eng::TypeRegistry& registry) {
    registry.Add<MenuTrain>("MenuTrain").Field("TrainSFX", &MenuTrain::TrainSFX).Method("PlayTrainSFX", &MenuTrain::PlayTrainSFX);
}

void MenuTrain::PlayTrainSFX() {
    if (eng::AudioSource* sound = TrainSFX.Get()) sound->Play();
}
