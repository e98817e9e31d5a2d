#pragma once
#include "game/bosses/BossCaption.h"

class MotocierraBoss;

// The name caption of MotocierraBoss.
class VidaMotocierra final : public BossCaption {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<MotocierraBoss> health;   // taken from obj on the first frame

private:
    void FetchBoss() override;
    [[nodiscard]] std::string_view Text() const override { return "Miguel: "; }
};
