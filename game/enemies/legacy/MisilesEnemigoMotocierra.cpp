#include "game/enemies/legacy/MisilesEnemigoMotocierra.h"
