#include "game/enemies/legacy/MisilesEnemigosSombrero.h"
