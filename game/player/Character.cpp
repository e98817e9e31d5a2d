#include "game/player/Character.h"

// Plain template data; the mounts are read by the loadout and the menu preview.
