#include "game/player/legacy/MuerteMotocierraController.h"
