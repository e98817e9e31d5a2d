/*
 * Draws one achievement row from its config and the stored progress, and passes a claim on to the
 * store. Setup copies the config, wires the button and draws the row; after that Refresh rereads
 * the record each time, so the row keeps no progress of its own. The current stage in the record
 * indexes the config's stages, and IsFinished guards that index before it is used. A click claims
 * by id and then redraws.
 */
#include "game/menus/AchievementElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementManager.h"

namespace {
// Returns a copy, so later changes in the store show up only on the next call. With no store or no
// entry for the id, a fresh record carrying just that id stands in, and callers need no null
// check.
AchievementData RecordOf(const std::string& id) {
    if (AchievementManager* store = AchievementManager::Instance.Get())
        if (auto data = store->GetData(id)) return *data;
    return AchievementData{id};
}

void SetActive(eng::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}
} // namespace

// The counting kinds build their text from the number, so a requirement of 50 gives "Defeat 50
// Enemies"; the other kinds ignore it and show the configured description.
std::string AchievementElement::MissionText(const AchievementConfig& achievement, int required) {
    const std::string r = std::to_string(required);
    switch (achievement.type) {
    case AchievementType::DeathTime: return "Death " + r + " times";
    case AchievementType::UsingFartStunEnemies: return "Using fart stun " + r + " Enemies";
    case AchievementType::DefeatEnemies: return "Defeat " + r + " Enemies";
    case AchievementType::WatchAdTimes: return "Watch ad " + r + " times";
    default: return achievement.description;
    }
}

void AchievementElement::Setup(const AchievementConfig& achievement) {
    config = achievement;
    if (eng::Button* button = claimButton.Get()) {
        // Cleared first so that a second Setup does not leave two listeners and claim twice on one
        // click. This also drops listeners added by others.
        button->onClick.RemoveAllListeners();
        eng::Ref<AchievementElement> self = Self<AchievementElement>();
        // The reference is tested at click time, so a click that comes after the row is gone does
        // nothing.
        button->onClick.AddListener([self] {
            if (self) self->OnClaim();
        });
    }
    Refresh();
}

// With three stages, 0 to 2 are open and 3 is finished. A negative stage counts as finished too,
// and so does a config without stages, since 0 >= 0. A false result therefore means the stage is a
// valid index.
bool AchievementElement::IsFinished() const {
    const AchievementData data = RecordOf(config.id);
    return data.currentStage < 0 || data.currentStage >= int(config.stages.size());
}

// Each widget is optional and is skipped when unset. The open and finished branches both set every
// widget they share, so a row can move from one state to the other without leftovers.
void AchievementElement::Refresh() {
    const AchievementData data = RecordOf(config.id);
    eng::Button* button = claimButton.Get();
    eng::Image* buttonImage = button ? button->GetComponent<eng::Image>().Get() : nullptr;
    eng::Image* bar = progressBarImage.Get();
    eng::GameObject* progressObject = progressText ? &progressText->gameObject() : nullptr;
    eng::GameObject* rewardObject = rewardText ? &rewardText->gameObject() : nullptr;

    if (!IsFinished()) {
        const AchievementStage& stage = config.stages[size_t(data.currentStage)];
        const int required = stage.requiredValue;
        // With 7 of 10 the row shows "7/10", fills the bar to 0.7 and keeps the button off; at 10
        // of 10 the button turns on and the sprites switch.
        canClaim = data.currentProgress >= required;
        if (missionText) missionText->text = MissionText(config, required);
        SetActive(progressObject, true);
        if (progressText) progressText->text = std::to_string(data.currentProgress) + "/" + std::to_string(required);
        // A zero requirement is reached by nothing at all: show it full rather than divide by zero.
        if (bar) bar->SetFillAmount(required > 0 ? float(data.currentProgress) / float(required) : 1.f);
        SetActive(rewardObject, true);
        if (rewardText) rewardText->text = "+" + std::to_string(stage.rewardGold);
        if (button) button->interactable = canClaim;
        if (buttonImage) buttonImage->sprite = canClaim ? canClaimButtonSprite : cantClaimButtonSprite;
        if (bar) bar->sprite = canClaim ? canClaimProgressBarSprite : cantClaimProgressBarSprite;
        SetActive(doneText.Get(), false);
        return;
    }

    // From here on the row is finished: the progress and reward objects are hidden, the done mark
    // is shown and the button stays off.
    canClaim = false;
    // The counting kinds name their last (third) stage once done; the rest keep their description.
    const int required = config.stages.empty() ? 0 : config.stages.back().requiredValue;
    if (missionText) missionText->text = MissionText(config, required);
    if (progressText) progressText->text = "Completed";
    SetActive(progressObject, false);
    if (bar) bar->SetFillAmount(1.f);
    SetActive(rewardObject, false);
    SetActive(doneText.Get(), true);
    if (button) button->interactable = false;
    if (buttonImage) buttonImage->sprite = cantClaimButtonSprite;
    if (bar) bar->sprite = cantClaimProgressBarSprite;
}

// The redraw follows the claim so that the row shows the stage the store holds now; it runs even
// when there is no store.
void AchievementElement::OnClaim() {
    if (AchievementManager* store = AchievementManager::Instance.Get()) store->Claim(config.id);
    Refresh();
}

// Reads the record instead of canClaim, so the order does not depend on an earlier Refresh. The
// finished check must come first, as it keeps the stage index in range. For a requirement of 10,
// progress 10 gives 0 and progress 9 gives 1.
int AchievementElement::GetPriority() const {
    if (IsFinished()) return 2;
    const AchievementData data = RecordOf(config.id);
    return data.currentProgress >= config.stages[size_t(data.currentStage)].requiredValue ? 0 : 1;
}

void AchievementElement::OnDestroy() {
    if (eng::Button* button = claimButton.Get()) button->onClick.RemoveAllListeners();
}

void AchievementElement::Register(eng::TypeRegistry& registry) {
    registry.Add<AchievementElement>("AchievementElement")
        .Field("claimButton", &AchievementElement::claimButton)
        .Field("missionText", &AchievementElement::missionText)
        .Field("progressText", &AchievementElement::progressText)
        .Field("rewardText", &AchievementElement::rewardText)
        .Field("doneText", &AchievementElement::doneText)
        .Field("progressBarImage", &AchievementElement::progressBarImage)
        .Field("canClaimProgressBarSprite", &AchievementElement::canClaimProgressBarSprite)
        .Field("cantClaimProgressBarSprite", &AchievementElement::cantClaimProgressBarSprite)
        .Field("canClaimButtonSprite", &AchievementElement::canClaimButtonSprite)
        .Field("cantClaimButtonSprite", &AchievementElement::cantClaimButtonSprite)
        .Field("config", &AchievementElement::config)
        .Method("Refresh", &AchievementElement::Refresh)
        .Method("OnClaim", &AchievementElement::OnClaim);
}
