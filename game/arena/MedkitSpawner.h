#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace eng {
class TypeRegistry;
}
class MedikitController;

// The arena's medkit source: knows every medkit that may still lie about (the variant's own and the
// spawned ones) and drops a new one near itself every interval, on the navigation mesh where the bots
// can reach it, never on top of another.
class MedkitSpawner final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static eng::Ref<MedkitSpawner> Instance;

    std::vector<eng::Ref<MedikitController>> MedikitList;
    eng::Prefab MedkitPrefab;
    float MedkitSpawnInterval = 30.f;   // s
    float MedkitSpawnRadius = 5.f;      // m
    int MaxMedkits = 4;                 // on the ground at once; no new one while that many lie about
    float MinMedkitSpacing = 1.5f;      // m between two medkits

    // Drops the entries whose medkit is gone, then gives the rest.
    const std::vector<eng::Ref<MedikitController>>& GetMedikitList();
    void AddMedikit(const std::vector<eng::Ref<MedikitController>>& medkits);
    // One try at a new medkit; the place it went, or nothing when no good place was found or enough lie about.
    std::optional<eng::vec3> SpawnMedkit();

private:
    void OnCreate() override;
    void OnStart() override;
    eng::Routine SpawnRoutine();
    [[nodiscard]] std::optional<eng::vec3> PickPlace();
};
