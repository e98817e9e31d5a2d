#pragma once

// What a daily slot pays.
enum class DailyRewardType { Coin = 0, Character = 1 };
