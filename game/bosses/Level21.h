#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class TypeRegistry;
}
class SusControllerFaseDos;
class SusLanzaAutos;

// The final arena's form switch: when the walking Bob asks to teleport, it shrinks him to nothing and
// switches him off, brings the car thrower to its spot, and 25 s later puts both back; the walker fights
// again 2.5 s after he shows. Each request gives one switch; a form that is gone is skipped.
class Level21 final : public eng::Component {
public:
    static constexpr float kAwayTime = 25.f;        // s of game time
    static constexpr float kShownStillTime = 2.5f;  // s between showing the walker and switching him on
    static constexpr float kShownScale = 3.5f;
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::ObjectRef obj, obj2;                       // the walker's object and the car thrower's object
    // world positions in the arena
    eng::vec3 activePosition{-41.36f, 402.32f, -48.52f};
    eng::vec3 parkedPosition{96.9f, 396.71f, -360.45f};

    // taken on the first frame
    eng::Ref<SusControllerFaseDos> susCaminante;
    eng::Ref<SusLanzaAutos> susLanzador;

    [[nodiscard]] bool Switching() const { return switching; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void PlaceThrower(eng::vec3 at);
    eng::Routine SwitchBack();

    bool switching = false;
};
