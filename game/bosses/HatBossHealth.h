#pragma once
#include "game/bosses/BossCaption.h"

class HatBoss;

// The hat boss's caption, with its opening message shown for the first 15 s of the level.
class HatBossHealth final : public BossCaption {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef mensajeInicio;      // scene data: the opening message
    eng::Ref<HatBoss> boss;            // taken from obj on the first frame

private:
    void OnStart() override;
    void FetchBoss() override;
    [[nodiscard]] std::string_view Text() const override { return "Hat Aficionado: "; }
    eng::Routine Opening();
};
