#include "game/player/legacy/LegacyPickup.h"
