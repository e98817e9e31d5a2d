#pragma once
#include "game/missions/legacy/LegacyTimedLoad.h"

namespace eng {
class TypeRegistry;
}

// A short card that leads into the older chapters.
class CutscenAgregada final : public LegacyTimedLoad {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    [[nodiscard]] float Delay() const override { return 0.5f; }
    [[nodiscard]] int BuildIndex() const override { return 27; }
};
