/*
 * Shows a single charge on a slider and refills the count behind it after every use.
 */
#include "game/player/legacy/BarraCarga.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Slider.h"

eng::Ref<BarraCarga> BarraCarga::instance;

void BarraCarga::OnCreate() { instance = Self<BarraCarga>(); }

void BarraCarga::OnStart() {
    currentBarra = maxBarra;
    if (barra) {
        // The maximum is set first so that the full value fits the slider's range.
        barra->maxValue = float(maxBarra);
        barra->SetValue(float(maxBarra));
    }
}

void BarraCarga::useBarra(int poder) {
    // A use of 30 shows 70 and one of 100 shows 0; one of 120 leaves the slider as it was.
    if (currentBarra - poder >= 0) {
        currentBarra -= poder;
        if (barra) barra->SetValue(float(currentBarra));
    }
    currentBarra = maxBarra;
}

void BarraCarga::Register(eng::TypeRegistry& registry) {
    registry.Add<BarraCarga>("BarraCarga")
        .Field("barra", &BarraCarga::barra)
        .Field("currentBarra", &BarraCarga::currentBarra)
        .Method("useBarra", &BarraCarga::useBarra);
}
