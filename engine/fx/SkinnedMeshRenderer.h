/*
 * Differs from Renderer only in reporting itself as skinned.
 */
#pragma once
#include "engine/fx/Renderer.h"

namespace eng {

class SkinnedMeshRenderer final : public Renderer {
public:
    [[nodiscard]] bool Skinned() const override { return true; }
};

} // namespace eng
