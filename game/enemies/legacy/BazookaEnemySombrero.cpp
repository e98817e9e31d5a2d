#include "game/enemies/legacy/BazookaEnemySombrero.h"
