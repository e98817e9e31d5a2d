/*
 * Schedules the object's destruction once, at creation, so no timer has to run each frame.
 */
#include "game/missions/legacy/dESTRUIRtORRE.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void dESTRUIRtORRE::Register(eng::TypeRegistry& registry) { registry.Add<dESTRUIRtORRE>("dESTRUIRtORRE"); }

void dESTRUIRtORRE::OnCreate() { world().Destroy(Object(), kLifetime); }
