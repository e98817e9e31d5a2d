/*
 * Copies the interactable state of the Selectable on its object into the opacity of a CanvasGroup,
 * on creation and at each late update. Code that enables or disables the control therefore need
 * not tell it.
 */
#include "game/menus/DisabledButtonLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

void DisabledButtonLook::Register(eng::TypeRegistry& registry) {
    registry.Add<DisabledButtonLook>("DisabledButtonLook").Field("disabledAlpha", &DisabledButtonLook::disabledAlpha);
}

void DisabledButtonLook::OnCreate() {
    control = GetComponent<eng::Selectable>();
    group = GetComponent<eng::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<eng::CanvasGroup>();
    OnLateUpdate();
}

void DisabledButtonLook::OnLateUpdate() {
    const eng::Selectable* s = control.Get();
    // An object without a Selectable stays fully opaque.
    if (eng::CanvasGroup* g = group.Get()) g->alpha = !s || s->interactable ? 1.f : disabledAlpha;
}
