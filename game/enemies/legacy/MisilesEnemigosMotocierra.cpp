#include "game/enemies/legacy/MisilesEnemigosMotocierra.h"
