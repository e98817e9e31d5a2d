#pragma once

namespace game {

// The mission flow of the story levels: briefing, banner, scene changer, mission controllers, the end
// camera and the win and lose panels.
void RegisterMissionGameTypes();

} // namespace game
