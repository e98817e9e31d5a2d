/*
 * Adds real, unscaled time to one counter each frame, and that counter drives both the eased bar
 * and the cycling dots.
 */
#include "game/menus/LoadingIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LoadingIndicator::Register(eng::TypeRegistry& registry) {
    registry.Add<LoadingIndicator>("LoadingIndicator")
        .Field("Fill", &LoadingIndicator::Fill)
        .Field("Label", &LoadingIndicator::Label)
        .Field("LabelText", &LoadingIndicator::LabelText)
        .Field("duration", &LoadingIndicator::duration)
        .Field("dotSeconds", &LoadingIndicator::dotSeconds);
}

void LoadingIndicator::OnUpdate() {
    elapsed += world().time().unscaledDeltaTime;
    // Eased so the bar moves quickly at first and settles near the end, as loading bars do.
    const float t = duration > 0.f ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
    // With the default duration of 4, 2 s gives t = 0.5 and a fill of 0.75. A duration of zero or
    // less shows a full bar at once.
    if (eng::Image* fill = Fill.Get()) fill->SetFillAmount(1.f - (1.f - t) * (1.f - t));
    if (eng::Text* label = Label.Get()) {
        // Cycles through 1, 2 and 3: with 0.35 s per dot, 0.8 s gives 3 dots and 1.1 s is back to
        // 1.
        const int dots = dotSeconds > 0.f ? 1 + int(std::fmod(elapsed / dotSeconds, 3.f)) : 3;
        label->text = LabelText + std::string(size_t(dots), '.');
    }
}
