#pragma once
#include "game/arena/PlayerInfo.h"

// One row of the arena ranking: who (a copy of the identity, so the board can read it after the
// combatant's avatar is gone) and the place (1 the winner).
struct PlayerResult {
    PlayerInfo::Identity playerInfo;
    int rank = 0;
};
