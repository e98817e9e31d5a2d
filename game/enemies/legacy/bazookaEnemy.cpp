#include "game/enemies/legacy/bazookaEnemy.h"
