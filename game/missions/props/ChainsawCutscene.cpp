#include "game/missions/props/ChainsawCutscene.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/missions/Level16Controller.h"

void ChainsawCutscene::Register(eng::TypeRegistry& registry) {
    registry.Add<ChainsawCutscene>("ChainsawCutscene").Field("Level16Controller", &ChainsawCutscene::Level16Controller);
}

void ChainsawCutscene::OnCreate() {
    // A template cannot name a scene's objects: a trigger made in play takes the level it is made in,
    // before its first contact.
    if (!Level16Controller) Level16Controller = world().FindObjectOfType<::Level16Controller>();
    if (!Level16Controller) eng::Log::Warning("ChainsawCutscene on ", gameObject().Path(), ": no Level16Controller to win");
}

void ChainsawCutscene::OnTriggerEnter(eng::Collider&) {
    if (::Level16Controller* mission = Level16Controller.Get()) mission->Win();
}
