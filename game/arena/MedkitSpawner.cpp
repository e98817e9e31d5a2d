/*
 * Keeps the arena supplied with medkits. A routine waits one interval, tries one spawn and starts
 * over, so a failed try is not repeated until the next interval. SpawnMedkit first checks the cap
 * against the cleaned list, then lets PickPlace look for a reachable, uncrowded place, and adds
 * what it creates to the same MedikitList that holds the variant's own medkits.
 */
#include "game/arena/MedkitSpawner.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"
#include "game/missions/props/MedikitController.h"

eng::Ref<MedkitSpawner> MedkitSpawner::Instance;

namespace {
constexpr int kPlaceTries = 8;
}

void MedkitSpawner::Register(eng::TypeRegistry& registry) {
    using M = MedkitSpawner;
    registry.Add<M>("MedkitSpawner")
        .Field("MedikitList", &M::MedikitList)
        .Field("MedkitPrefab", &M::MedkitPrefab)
        .Field("MedkitSpawnInterval", &M::MedkitSpawnInterval)
        .Field("MedkitSpawnRadius", &M::MedkitSpawnRadius)
        .Field("MaxMedkits", &M::MaxMedkits)
        .Field("MinMedkitSpacing", &M::MinMedkitSpacing);
}

void MedkitSpawner::OnCreate() { Instance = Self<MedkitSpawner>(); }

void MedkitSpawner::OnStart() { StartRoutine(SpawnRoutine()); }

const std::vector<eng::Ref<MedikitController>>& MedkitSpawner::GetMedikitList() {
    // A reference can still resolve while its object is already being destroyed, so both cases are
    // dropped; otherwise a used medkit would count against the cap.
    std::erase_if(MedikitList, [](const eng::Ref<MedikitController>& m) { return !m || m->gameObject().IsBeingDestroyed(); });
    return MedikitList;
}

void MedkitSpawner::AddMedikit(const std::vector<eng::Ref<MedikitController>>& medkits) {
    MedikitList.insert(MedikitList.end(), medkits.begin(), medkits.end());
}

eng::Routine MedkitSpawner::SpawnRoutine() {
    for (;;) {
        co_await eng::Seconds{MedkitSpawnInterval};
        SpawnMedkit();
    }
}

std::optional<eng::vec3> MedkitSpawner::PickPlace() {
    auto& nav = world().GetModule<eng::NavMeshWorld>();
    const eng::vec3 home = transform().Position();
    // When no mesh is found near the spawner there is no start for a path, and the reachability
    // test below is skipped.
    const auto from = nav.SamplePosition(home, MedkitSpawnRadius);
    for (int i = 0; i < kPlaceTries; ++i) {
        const eng::vec2 disc = eng::Random::InsideUnitCircle() * MedkitSpawnRadius;
        const auto onMesh = nav.SamplePosition(home + eng::vec3(disc.x, 0.f, disc.y), MedkitSpawnRadius);
        if (!onMesh) continue;
        // A place cut off from the spawner's floor (a ledge top, a box) is one no bot walks to.
        if (from && nav.CalculatePath(*from, *onMesh).status != eng::NavPathStatus::Complete) continue;
        // The entries are dereferenced unchecked, so the list must have been cleaned before;
        // SpawnMedkit does that through GetMedikitList.
        const bool crowded = std::any_of(MedikitList.begin(), MedikitList.end(), [&](const eng::Ref<MedikitController>& m) {
            return glm::length(m->transform().Position() - *onMesh) < MinMedkitSpacing;
        });
        if (!crowded) return onMesh;
    }
    return std::nullopt;
}

std::optional<eng::vec3> MedkitSpawner::SpawnMedkit() {
    if (!MedkitPrefab) return std::nullopt;
    if (int(GetMedikitList().size()) >= MaxMedkits) return std::nullopt;
    const auto place = PickPlace();
    if (!place) return std::nullopt;
    eng::ObjectRef medkit = world().Instantiate(MedkitPrefab, *place, eng::quat(1.f, 0.f, 0.f, 0.f));
    if (!medkit) return std::nullopt;
    // Listed at once, so the next try counts it and keeps its distance.
    if (auto controller = medkit->GetComponent<MedikitController>()) MedikitList.push_back(controller);
    return place;
}
