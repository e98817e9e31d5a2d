#pragma once
#include "game/bosses/SusFade.h"

class SusControllerFaseDos;

// The second phase's fade-out.
class SUsfasedosFADE final : public SusFade {
public:
    static void Register(eng::TypeRegistry& registry);
    eng::Ref<SusControllerFaseDos> sus;   // taken from obj on the first frame

private:
    void FetchBoss() override;
    [[nodiscard]] std::optional<float> BossHealthNow() const override;
};
