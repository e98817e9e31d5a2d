#include "game/player/legacy/FartController.h"
