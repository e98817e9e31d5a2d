#include "game/enemies/legacy/PoliMedikitSombrero.h"
