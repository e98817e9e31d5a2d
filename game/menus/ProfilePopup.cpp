/*
 * Takes a typed name through validation, storage and display. OnEnable picks the button to show,
 * prefills the field and binds the listeners; OnDisable drops them again, so repeated openings do
 * not stack handlers. Each edit runs OnNameChanged, which measures the text with NameLength and
 * sets the warning and the buttons. The confirm and advert paths both store through ApplyName and
 * then Hide. The ChangedName preference links one opening to the next: once the key exists, the
 * confirm button gives way to the advert button.
 */
#include "game/menus/ProfilePopup.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementManager.h"
#include "game/core/GameController.h"
#include "game/core/LinkedSave.h"
#include "game/core/TweenController.h"
#include "game/services/AdAction.h"
#include "game/services/TolvoBridge.h"

namespace {
constexpr const char* kEmptyWarning = "Your name can not be empty";
constexpr const char* kLongWarning = "Name must be <= 10 characters";
} // namespace

// Counts without decoding code points, judging each byte by its leading bits. "é" is the bytes C3
// A9: C3 adds 1 and A9 is skipped, giving 1. An emoji such as F0 9F 98 80 adds 2 for its lead byte
// and nothing for the rest, so five of them fill a limit of 10. An empty text gives 0.
int ProfilePopup::NameLength(const std::string& utf8) {
    int units = 0;
    // Unsigned matters: where plain char is signed, lead bytes from F0 up would be negative and
    // fail the comparison that adds 2.
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;   // continuation byte
        units += c >= 0xF0 ? 2 : 1;         // beyond the basic plane: a surrogate pair
    }
    return units;
}

void ProfilePopup::OnEnable() {
    auto& prefs = eng::Preferences::Shared();
    // Only the key's presence is tested; the value stored under it plays no part.
    if (prefs.HasKey("ChangedName")) {
        if (confirmButton) confirmButton->gameObject().SetActive(false);
        if (watchAdToChangeNameButton) watchAdToChangeNameButton->gameObject().SetActive(true);
    } else {
        if (warningText) warningText->text = kEmptyWarning;
        SetButtonsInteractable(false);
    }
    // Filled without notifying, so OnNameChanged does not run and the warning and button state set
    // above stand until the player edits the text.
    if (inputField && GameController::Instance) inputField->SetTextWithoutNotify(GameController::Instance->CurrentName);

    // The listeners hold a Ref and resolve it on every call, so a click that arrives after the
    // popup is gone does nothing.
    eng::Ref<ProfilePopup> self = Self<ProfilePopup>();
    auto bind = [&](eng::Button* button, void (ProfilePopup::*handler)()) {
        if (button) button->onClick.AddListener([self, handler] {
            if (ProfilePopup* p = self.Get()) (p->*handler)();
        });
    };
    bind(confirmButton.Get(), &ProfilePopup::OnClickConfirm);
    bind(watchAdToChangeNameButton.Get(), &ProfilePopup::OnClickWatchAd);
    bind(closeButton.Get(), &ProfilePopup::OnClickClose);
    if (inputField) inputField->onValueChanged.AddListener([self](std::string value) {
        if (ProfilePopup* p = self.Get()) p->OnNameChanged(std::move(value));
    });
}

// Clears every listener on these controls, including any added elsewhere. Without it, each
// reopening would add another set and one click would run its handler several times.
void ProfilePopup::OnDisable() {
    for (eng::Button* b : {confirmButton.Get(), watchAdToChangeNameButton.Get(), closeButton.Get()})
        if (b) b->onClick.RemoveAllListeners();
    if (inputField) inputField->onValueChanged.RemoveAllListeners();
}

void ProfilePopup::SetButtonsInteractable(bool interactable) {
    for (eng::Button* b : {confirmButton.Get(), watchAdToChangeNameButton.Get()})
        if (b) b->interactable = interactable;
}

// Runs on each edit: length 0 shows the empty warning, 1 to 10 clears the text, 11 or more shows
// the long warning. Both buttons follow the same verdict, whichever of them is visible.
void ProfilePopup::OnNameChanged(std::string value) {
    const int length = NameLength(value);
    const bool valid = length > 0 && length <= kMaxNameLength;
    if (warningText) warningText->text = length == 0 ? kEmptyWarning : valid ? "" : kLongWarning;
    SetButtonsInteractable(valid);
}

// Keeps three copies of the name in step: the live profile, the stored preference and the menu
// label. The preference is written even when the profile or the label is absent.
void ProfilePopup::ApplyName(const std::string& name) {
    if (GameController* profile = GameController::Instance.Get()) profile->CurrentName = name;
    eng::Preferences::Shared().SetString("CurrentName", name);
    if (currentNameText) currentNameText->text = name;
}

void ProfilePopup::Hide() {
    if (TweenController* t = TweenController::Instance.Get()) t->ScaleToggle(Object(), false, 0.3f, 0.f);
}

void ProfilePopup::OnClickConfirm() {
    const std::string name = inputField ? inputField->GetText() : std::string();
    const int length = NameLength(name);
    if (length == 0 || length > kMaxNameLength) return;   // the button is off then; a scene call is refused too
    ApplyName(name);
    Hide();
    // Written after the name is accepted, so a refused name does not use up the free change. The
    // next OnEnable finds the key and offers the advert button instead.
    eng::Preferences::Shared().SetInt("ChangedName", 1);
    if (IsGoingToPVP) {
        if (TweenController* t = TweenController::Instance.Get()) t->ScaleToggle(FindMatchPanel, true, 0.3f, 0.f);
        // Cleared once used, so a later rename from the menu does not open matchmaking.
        IsGoingToPVP = false;
    }
}

void ProfilePopup::OnClickWatchAd() {
    game::TolvoBridge* services = game::TolvoBridge::instance.Get();
    if (!services) {
        eng::Log::Warning("Profile: no services facade for the rename advert");
        return;
    }
    // Logged when the advert is requested, so the event counts attempts and not finished adverts.
    services->LogEvent("Watch_ad_to_change_name");
    services->ShowRewardedWaterfall(game::AdAction::Bound(*this, [this] {
                                        const std::string name = inputField ? inputField->GetText() : std::string();
                                        // A name paid for with an advert is saved at once, with its count.
                                        LinkedSave::Run([&] {
                                            ApplyName(name);
                                            // With no AchievementManager the new name is still
                                            // stored; only the advert count is skipped.
                                            if (AchievementManager* store = AchievementManager::Instance.Get())
                                                store->AddProgress(AchievementType::WatchAdTimes, 1);
                                        });
                                        Hide();
                                    }),
                                    game::AdAction{});
}

void ProfilePopup::OnClickClose() { Hide(); }

// The strings are the names under which scene data and calls by name reach these members, so
// renaming a member must leave its string as it is.
void ProfilePopup::Register(eng::TypeRegistry& registry) {
    registry.Add<ProfilePopup>("ProfilePopup")
        .Field("inputField", &ProfilePopup::inputField)
        .Field("confirmButton", &ProfilePopup::confirmButton)
        .Field("watchAdToChangeNameButton", &ProfilePopup::watchAdToChangeNameButton)
        .Field("closeButton", &ProfilePopup::closeButton)
        .Field("currentNameText", &ProfilePopup::currentNameText)
        .Field("warningText", &ProfilePopup::warningText)
        .Field("FindMatchPanel", &ProfilePopup::FindMatchPanel)
        .Field("IsGoingToPVP", &ProfilePopup::IsGoingToPVP)
        .Method("OnNameChanged", &ProfilePopup::OnNameChanged)
        .Method("OnClickConfirm", &ProfilePopup::OnClickConfirm)
        .Method("OnClickWatchAd", &ProfilePopup::OnClickWatchAd)
        .Method("OnClickClose", &ProfilePopup::OnClickClose);
}
