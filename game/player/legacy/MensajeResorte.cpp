/*
 * Watches the hero's jump force each frame; once it rises above 1, a routine shows the text, waits
 * and then destroys this object.
 */
#include "game/player/legacy/MensajeResorte.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/player/legacy/LegacyDisplay.h"
#include "game/player/legacy/Movement.h"

void MensajeResorte::OnStart() {
    if (auto* hero = obj.Get()) controller = hero->GetComponent<Movement>();
    if (!controller) eng::Log::Warning("MensajeResorte on ", gameObject().Path(), ": obj carries no Movement");
}

void MensajeResorte::OnUpdate() {
    if (shown || !controller || controller->jumpForce <= 1.f) return;
    // Set before the routine starts, so the frames that pass during its wait don't start a second
    // one.
    shown = true;
    StartRoutine(ShowMessage(this));
}

eng::Routine MensajeResorte::ShowMessage(MensajeResorte* self) {
    LegacyDisplay::Show(self->msg, true);
    co_await eng::Seconds{kShowTime};
    LegacyDisplay::Show(self->msg, false);
    // Comes last because the routine still reads `self` after the wait.
    self->world().Destroy(self->Object());
}

void MensajeResorte::Register(eng::TypeRegistry& registry) {
    registry.Add<MensajeResorte>("MensajeResorte")
        .Field("obj", &MensajeResorte::obj)
        .Field("msg", &MensajeResorte::msg);
}
