#include "game/enemies/legacy/PoliScriptMedikit.h"
