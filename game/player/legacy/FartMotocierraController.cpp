#include "game/player/legacy/FartMotocierraController.h"
