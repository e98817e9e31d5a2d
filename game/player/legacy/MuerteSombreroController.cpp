#include "game/player/legacy/MuerteSombreroController.h"
