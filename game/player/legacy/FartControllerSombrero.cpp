#include "game/player/legacy/FartControllerSombrero.h"
