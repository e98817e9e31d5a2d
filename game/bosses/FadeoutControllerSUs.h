#pragma once
#include "game/bosses/SusFade.h"

class SuSController;

// The first phase's fade-out.
class FadeoutControllerSUs final : public SusFade {
public:
    static void Register(eng::TypeRegistry& registry);
    eng::Ref<SuSController> sus;   // taken from obj on the first frame

private:
    void FetchBoss() override;
    [[nodiscard]] std::optional<float> BossHealthNow() const override;
};
