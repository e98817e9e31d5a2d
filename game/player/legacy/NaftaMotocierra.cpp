#include "game/player/legacy/NaftaMotocierra.h"
