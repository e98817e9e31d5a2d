/*
 * Turns a chainsaw cut into a mission count, a tossed sheaf and the removal of the tree. The spawn
 * point is taken once at the first frame, so DestroyTree relies on OnStart having run. The count
 * comes first and does not depend on the sheaf being created.
 */
#include "game/missions/props/Tree.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/missions/Level17Controller.h"

void Tree::Register(eng::TypeRegistry& registry) {
    registry.Add<Tree>("Tree")
        .Field("Level17Controller", &Tree::Level17Controller)
        .Field("WheatPrefab", &Tree::WheatPrefab)
        .Field("randomForce", &Tree::randomForce)
        .Field("upwardForce", &Tree::upwardForce)
        .Field("center", &Tree::center)
        .Method("DestroyTree", &Tree::DestroyTree);
}

void Tree::OnStart() {
    col = GetComponent<eng::Collider>();
    center = col ? col->WorldCenter() : transform().Position();
}

void Tree::DestroyTree() {
    if (::Level17Controller* mission = Level17Controller.Get()) mission->UpdateCutTreeNumber();
    if (WheatPrefab) {
        eng::ObjectRef wheat = world().Instantiate(WheatPrefab, center, eng::quat(1, 0, 0, 0));
        if (auto body = wheat ? wheat->GetComponent<eng::Rigidbody>() : eng::Ref<eng::Rigidbody>()) {
            const float x = eng::Random::Range(-1.f, 1.f);
            const float z = eng::Random::Range(-1.f, 1.f);
            // The fixed 1 keeps the vector from having zero length and always points it upward.
            // With x = 1 and z = 0 it becomes about (0.71, 0.71, 0), and the default forces give
            // an impulse of about (3.5, 5.5, 0).
            const eng::vec3 toss = glm::normalize(eng::vec3(x, 1.f, z));
            body->AddForce(toss * randomForce + eng::vec3(0.f, upwardForce, 0.f), eng::ForceMode::Impulse);
        }
        if (wheat) world().Destroy(wheat, kWheatLifetime);
    }
    world().Destroy(Object());
}
