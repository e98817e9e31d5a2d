#pragma once

// What the first win of a story level pays: coins, or a piece of equipment.
enum class RewardType { Token = 0, Equipment = 1 };
