/*
 * Schedules the destruction of its own object the moment it is created, so no update or outside
 * call is needed.
 */
#include "game/enemies/legacy/ParteArribaNPC.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace {
constexpr float kLifetime = 5.f;   // s
} // namespace

void ParteArribaNPC::OnCreate() { world().Destroy(Object(), kLifetime); }

void ParteArribaNPC::Register(eng::TypeRegistry& registry) {
    registry.Add<ParteArribaNPC>("ParteArribaNPC");
}
