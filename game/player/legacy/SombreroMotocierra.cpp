#include "game/player/legacy/SombreroMotocierra.h"
