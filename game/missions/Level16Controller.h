#pragma once
#include "game/missions/BossLevelEnd.h"

namespace eng {
class TypeRegistry;
}

// Level 16: Miguel's sawmill. Beaten, he leaves his chainsaw behind, and whoever (or whatever) then
// reaches the cutscene's trigger wins the chainsaw.
class Level16Controller final : public BossLevelEnd {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr int kLevel = 16;
    static constexpr const char* kObjective = "Butcher! The hunter or the prey";

private:
    [[nodiscard]] Level ThisLevel() const override;
    void UnlockReward() override;
};
