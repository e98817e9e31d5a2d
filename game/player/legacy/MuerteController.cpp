#include "game/player/legacy/MuerteController.h"
