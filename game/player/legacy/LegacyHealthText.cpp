#include "game/player/legacy/LegacyHealthText.h"
