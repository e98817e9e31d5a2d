#include "game/player/legacy/Medikit.h"
