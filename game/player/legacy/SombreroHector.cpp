#include "game/player/legacy/SombreroHector.h"
