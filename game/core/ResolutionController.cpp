/*
 * Turns an index into a screen size taken from the registered list.
 */
#include "game/core/ResolutionController.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Screen.h"

void ResolutionController::SetResolution(int resolutionIndex) {
    // Refuses negative and too large indices before the cast to size_t; with an empty list every
    // index ends here and the screen keeps its size.
    if (resolutionIndex < 0 || resolutionIndex >= int(filteredResolutions.size())) {
        eng::Log::Warning("ResolutionController: no resolution ", resolutionIndex, " in a list of ",
                          filteredResolutions.size());
        return;
    }
    const eng::vec2 r = filteredResolutions[size_t(resolutionIndex)];
    // The sizes are stored as floats, and the casts drop any fraction.
    eng::Screen::SetSize(int(r.x), int(r.y));   // the full-screen flag is left as it is
}

void ResolutionController::Register(eng::TypeRegistry& registry) {
    registry.Add<ResolutionController>("ResolutionController")
        .Field("filteredResolutions", &ResolutionController::filteredResolutions)
        .Method("SetResolution", &ResolutionController::SetResolution);
}
