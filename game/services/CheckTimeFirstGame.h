#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

namespace game {

// The first-launch grace: on the very first run interstitials stay off for TimeStartGame seconds of
// game time; on later runs they are allowed from the first frame.
class CheckTimeFirstGame final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<CheckTimeFirstGame> instance;

    float timeTest = 180.f;     // s of grace left
    bool isFirstTimeGame = false;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
};

} // namespace game
