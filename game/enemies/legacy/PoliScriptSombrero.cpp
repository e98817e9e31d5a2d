#include "game/enemies/legacy/PoliScriptSombrero.h"
