/*
 * Steps the world's time scale with the mouse wheel on each update and shows it in the linked
 * text, if there is one. Quitting restores a scale of 1 and a step of 0.02.
 */
#include "game/core/AdjustTimeScale.h"

#include <cstdio>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

void AdjustTimeScale::OnUpdate() {
    auto& time = world().time();
    const float scroll = world().GetModule<eng::Input>().MouseScroll();
    if (scroll > 0.f && time.timeScale < 1.f) time.timeScale += 0.1f;
    else if (scroll < 0.f && time.timeScale >= 0.2f) time.timeScale -= 0.1f;
    // The step shrinks with the scale: 0.5 gives 0.01.
    if (scroll != 0.f) time.SetTimeScale(time.timeScale, 0.02f * time.timeScale);
    if (eng::Text* t = timeScaleText.Get()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", double(time.timeScale));
        t->text = buffer;
    }
}

void AdjustTimeScale::OnApplicationQuit() { world().time().SetTimeScale(1.f, 0.02f); }

void AdjustTimeScale::Register(eng::TypeRegistry& registry) {
    registry.Add<AdjustTimeScale>("AdjustTimeScale").Field("timeScaleText", &AdjustTimeScale::timeScaleText);
}
