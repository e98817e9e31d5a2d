#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace eng {
class Rigidbody;
class TypeRegistry;
} // namespace eng

// The thrown bomb's flight: a straight line from start to target raised by a sine arch. A time stop
// holds the bomb where it is, body and all.
class BombArc : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::vec3 startPos{0.f}, targetPos{0.f};
    float t = 0.f;                  // flight progress 0..1
    bool flying = false;
    float speed = 3.f;              // progress per second
    float arcHeight = 2.f;          // m at the top of the arch
    bool isTimeStopped = false;
    eng::Ref<eng::Rigidbody> rb;
    eng::vec3 cachedVelocity{0.f}, cachedAngularVelocity{0.f};
    bool cachedUseGravity = true;

    void Launch(eng::vec3 start, eng::vec3 target, float moveSpeed, float arc);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void TimeStopStart();
    void TimeStopEnd();
    eng::Subscription stopStart, stopEnd;
};
