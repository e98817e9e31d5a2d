#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
class ImpulseSource;
class TypeRegistry;
} // namespace eng
class PlayerController;

// A mortar shell: lobbed on a parabola to a ground point that shows a danger marker until impact. The
// harm at impact belongs to the explosion template.
class ArcProjectile final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    float travelTime = 1.2f;   // s from launch to impact
    float arcHeight = 3.f;     // m above the straight line at mid-flight
    eng::Prefab DangerRangePrefab;
    eng::Prefab explosionEffect;
    eng::Ref<eng::AudioSource> explosion;   // a child of the shell

    eng::vec3 startPos{0};
    eng::ObjectRef dangerRange;
    bool isTimeStop = false;
    eng::Ref<PlayerController> playerController;
    eng::Ref<eng::ImpulseSource> impulseSource;

    void Init(eng::ObjectRef player);   // the object carrying the player controller
    void Launch(eng::vec3 targetPos);
    void OnHit();
    void TimeStopStart() { isTimeStop = true; }
    void TimeStopEnd() { isTimeStop = false; }

    [[nodiscard]] eng::vec3 Target() const { return target; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    eng::vec3 target{0};
    float elapsed = 0.f;   // s of unfrozen flight
    bool flying = false;
    bool hit = false;
    eng::Subscription onStart, onEnd;
};
