#pragma once
#include "game/bosses/SusBrawler.h"

namespace eng {
class TypeRegistry;
}

// Bob's first phase: a brawler that only punches. Beaten, it stays where it stands and fades out, and 3 s
// later the game moves on to the next scene, the second phase.
class SuSController final : public SusBrawler {
public:
    static constexpr float kNextSceneDelay = 3.f;   // s of game time after the defeat
    static void Register(eng::TypeRegistry& registry);

    void TakeDamageByHit(int damage);

private:
    void OnUpdate() override;
    void DeathSequence() override;
    eng::Routine LoadNextSceneLater();
};
