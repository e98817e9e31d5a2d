#include "engine/audio/AudioTypes.h"

namespace eng {

void RegisterAudioTypes() {}

} // namespace eng
