#pragma once

namespace eng {

// Registers this module's component types and content kinds. Called once before content loads; safe again.
void RegisterInputTypes();

} // namespace eng
