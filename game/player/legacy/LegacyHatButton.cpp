#include "game/player/legacy/LegacyHatButton.h"
