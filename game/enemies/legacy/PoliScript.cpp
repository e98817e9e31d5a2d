#include "game/enemies/legacy/PoliScript.h"
