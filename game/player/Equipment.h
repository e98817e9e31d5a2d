#pragma once

// The nine pieces of equipment, as the menu entries name them.
enum class Equipment { Bonk = 0, Pistol = 1, KungLaoHat = 2, BombRemoteControl = 3, Clock = 4, Chainsaw = 5, Bomb = 6, Minigun = 7, Jetpack = 8 };
