/*
 * Adds nothing to Renderer, so Skinned() stays false.
 */
#pragma once
#include "engine/fx/Renderer.h"

namespace eng {

class MeshRenderer final : public Renderer {};

} // namespace eng
