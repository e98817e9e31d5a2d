/*
 * Supplies a delay of 4 and build index 58 through two overrides; the timed load itself belongs to
 * LegacyTimedLoad.
 */
#pragma once
#include "game/missions/legacy/LegacyTimedLoad.h"

namespace eng {
class TypeRegistry;
}

// The end of an older cutscene.
class ControllerCutscene35 final : public LegacyTimedLoad {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    [[nodiscard]] float Delay() const override { return 4.f; }
    [[nodiscard]] int BuildIndex() const override { return 58; }
};
