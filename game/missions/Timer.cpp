/*
 * Adds each frame's delta time to a running total and, when a label is bound, writes it there as
 * minutes and seconds.
 */
#include "game/missions/Timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

void Timer::OnUpdate() {
    timer += world().time().deltaTime;
    if (!TimeText) return;
    char buffer[32];
    // Flooring both parts keeps the format from rounding up: 119.7 s shows 01:59, not 02:60.
    std::snprintf(buffer, sizeof buffer, "%02.0f:%02.0f", std::floor(timer / 60.f), std::floor(std::fmod(timer, 60.f)));
    TimeText->text = buffer;
}

void Timer::Register(eng::TypeRegistry& registry) {
    registry.Add<Timer>("Timer").Field("TimeText", &Timer::TimeText).Field("timer", &Timer::timer);
}
