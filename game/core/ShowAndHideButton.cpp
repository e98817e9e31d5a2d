/*
 * Makes each click of one button flip isShowing and pass the new state to the shared
 * GameController.
 */
#include "game/core/ShowAndHideButton.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/GameController.h"

void ShowAndHideButton::OnCreate() {
    eng::Button* b = ShowAndHideBtn.Get();
    if (!b) return;
    eng::Ref<ShowAndHideButton> self = Self<ShowAndHideButton>();
    b->onClick.AddListener([self] {
        ShowAndHideButton* s = self.Get();
        GameController* profile = GameController::Instance.Get();
        // Leaves before the flip when there is no profile, so isShowing changes only along with a
        // call to it.
        if (!s || !profile) return;
        // Flipped first, then acted on: from the default true, the first click turns the interface
        // off and the second turns it on.
        s->isShowing = !s->isShowing;
        if (s->isShowing) profile->TurnOnUI();
        else profile->TurnOffUI();
    });
}

void ShowAndHideButton::OnDestroy() {
    if (eng::Button* b = ShowAndHideBtn.Get()) b->onClick.RemoveAllListeners();
}

void ShowAndHideButton::Register(eng::TypeRegistry& registry) {
    registry.Add<ShowAndHideButton>("ShowAndHideButton")
        .Field("ShowAndHideBtn", &ShowAndHideButton::ShowAndHideBtn)
        .Field("isShowing", &ShowAndHideButton::isShowing);
}
