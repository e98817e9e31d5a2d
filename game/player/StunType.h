#pragma once

// How a bot was stunned: it shows its stun effect only for a fart.
enum class StunType { Normal = 0, Fart = 1 };
