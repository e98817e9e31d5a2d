/*
 * Switches a text on at the start and off again after a fixed wait.
 */
#include "game/enemies/SurviveCartel.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

void SurviveCartel::Register(eng::TypeRegistry& registry) {
    registry.Add<SurviveCartel>("SurviveCartel").Field("cartelSurvive", &SurviveCartel::cartelSurvive);
}

void SurviveCartel::OnStart() { StartRoutine(ShowSign()); }

eng::Routine SurviveCartel::ShowSign() {
    if (cartelSurvive) cartelSurvive->SetEnabled(true);
    co_await eng::Seconds{kShowTime};
    // Checked again, because the text can disappear during the wait.
    if (cartelSurvive) cartelSurvive->SetEnabled(false);
}
