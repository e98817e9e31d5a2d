#pragma once
#include "game/bosses/BossCaption.h"

class SusControllerFaseDos;

// The name caption of SusControllerFaseDos.
class BossVidaController final : public BossCaption {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<SusControllerFaseDos> boss;   // taken from obj on the first frame

private:
    void FetchBoss() override;
    [[nodiscard]] std::string_view Text() const override { return "Bob: "; }
};
