#include "game/enemies/legacy/MisilesEnemigos.h"
