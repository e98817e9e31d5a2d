#include "game/player/legacy/LegacyDeathScreen.h"
