#include "game/player/legacy/HealthController.h"
