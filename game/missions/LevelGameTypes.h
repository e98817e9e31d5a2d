#pragma once

namespace game {

// Level props and the older scene scripts of the story levels.
void RegisterLevelGameTypes();

} // namespace game
