#include "game/player/legacy/MedikitMotocierra.h"
