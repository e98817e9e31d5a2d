#include "game/player/legacy/LegacyFartIndicator.h"
