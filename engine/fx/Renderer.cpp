/*
 * Replaces the first material, or adds it when there is none.
 */
#include "engine/fx/Renderer.h"

namespace eng {

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    if (materials.empty()) materials.push_back(std::move(m));
    else materials.front() = std::move(m);
}

} // namespace eng
