#include "game/player/legacy/HealthSombreroController.h"
