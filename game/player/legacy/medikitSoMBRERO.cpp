#include "game/player/legacy/medikitSoMBRERO.h"
