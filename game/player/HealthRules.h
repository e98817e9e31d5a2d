#pragma once
#include <string_view>

#include "engine/core/Event.h"

// The health rules the player and the bus share: health stays between 0 and the maximum (a negative
// damage heals), and every change is told to OnHealthChanged(old, new) when it has listeners.
class HealthRules {
public:
    using Changed = eng::Event<float, float>;

    // health + delta, kept between 0 and maxHp.
    static void Change(float& health, int maxHp, float delta, Changed& changed);
    // A new maximum that also fills health; a maximum of 0 or less is refused with a log line naming who.
    static void SetMaximum(float& health, int& maxHp, int newMax, Changed& changed, std::string_view who);
    // Health to 0; the old value is told without its fraction.
    static void Kill(float& health, Changed& changed);
};
