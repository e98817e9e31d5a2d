/*
 * Staggers the parts of an end panel onto the screen and runs its reward box. The number is read
 * back from the text that displays it; when it parses, the text counts up to it and the advert
 * button stays. The press handler gets the reward through a callback that runs only once an advert
 * has completed, so it sees the value the panel holds by then, not the one at wiring time.
 */
#include "game/missions/EndPanel.h"

#include <charconv>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementManager.h"
#include "game/core/CoinController.h"
#include "game/core/CoinTextTween.h"
#include "game/core/TweenController.h"
#include "game/core/LinkedSave.h"
#include "game/missions/MissionFlow.h"
#include "game/services/TolvoBridge.h"

float EndPanel::PlayEntrance(const Parts& parts) {
    TweenController* tweens = TweenController::Instance.Get();
    if (!tweens) return 0.f;
    if (eng::GameObject* heading = parts.heading.Get())
        if (eng::RectTransform* rect = eng::RectTransform::Of(*heading))
            tweens->MoveInFromTop(eng::Ref<eng::RectTransform>(rect), kHeadingDrop, MissionFlow::kPanelSeconds, 0.f);
    // With two lines, two ticks and a reward, the pops start at 0.5, 0.65, 0.8, 0.95 and 1.1 s,
    // and the last buttons start together at 1.25 s, which is also returned. An active advert
    // button takes 1.25 s and moves them to 1.4 s.
    float delay = kFirstDelay;
    auto pop = [&](eng::ObjectRef part) {
        tweens->ScaleToggle(part, true, MissionFlow::kPanelSeconds, delay);
        delay += kStep;
    };
    for (const auto* list : {parts.lines, parts.ticks})
        if (list)
            for (const eng::ObjectRef& part : *list) pop(part);
    pop(parts.reward);
    // ShowReward sets this active state, so the reward has to be prepared before the entrance for
    // the button to get the right turn.
    if (parts.watchAd && parts.watchAd->gameObject().ActiveSelf()) pop(parts.watchAd->Object());
    for (eng::Button* b : parts.last)
        if (b) tweens->ScaleToggle(b->Object(), true, MissionFlow::kPanelSeconds, delay);
    return delay;
}

std::optional<int> EndPanel::ParseReward(const eng::Text* text) {
    if (!text) return std::nullopt;
    const std::string plain = text->PlainText();
    int value = 0;
    const char* end = plain.data() + plain.size();
    auto [at, error] = std::from_chars(plain.data(), end, value);
    // The whole text must be the number: "250" gives 250, while "+250", "1,000", "250 " and a
    // value too large for int give nothing.
    if (error != std::errc() || at != end || plain.empty()) return std::nullopt;
    return value;
}

void EndPanel::CountTo(eng::Text* text, int value) {
    if (!text) return;
    if (auto counter = text->gameObject().GetComponent<CoinTextTween>()) counter->UpdateCoin(value);
    else text->text = std::to_string(value);
}

int EndPanel::ShowReward(eng::Text* text, eng::Button* watchAd) {
    const std::optional<int> reward = ParseReward(text);
    if (reward) CountTo(text, *reward);
    if (watchAd) watchAd->gameObject().SetActive(reward.has_value());
    return reward.value_or(0);
}

void EndPanel::WireDoubling(const eng::Component& owner, eng::Button* watchAd, eng::Ref<eng::Text> text,
                            std::function<int()> reward) {
    if (!watchAd) return;
    // The listener keeps handles and looks them up when it runs, because the panel or its button
    // may be gone by the time an advert ends.
    eng::Ref<eng::Button> button(watchAd);
    eng::Ref<eng::Component> asker = owner.Self<eng::Component>();
    watchAd->onClick.AddListener([asker, button, text, reward] {
        const eng::Component* panel = asker.Get();
        game::TolvoBridge* services = game::TolvoBridge::instance.Get();
        if (!panel || !services) return;
        auto completed = game::AdAction::Bound(*panel, [button, text, reward] {
            const int amount = reward();
            // 0 comes from a reward that did not parse or from a panel that no longer exists;
            // either way nothing is paid and the advert is not counted.
            if (amount == 0) return;
            LinkedSave::Run([amount] {   // the coins and the counted advert reach disk together
                if (CoinController* wallet = CoinController::Instance.Get()) wallet->AddCoin(amount);
                if (AchievementManager* store = AchievementManager::Instance.Get())
                    store->AddProgress(AchievementType::WatchAdTimes, 1);
            });
            if (eng::Button* b = button.Get()) b->gameObject().SetActive(false);
            // A reward of 250 pays another 250 and counts the text up to 500. The panel's own
            // reward field stays at 250.
            CountTo(text.Get(), 2 * amount);
        });
        services->ShowRewardedWaterfall(std::move(completed), game::AdAction());
        services->LogEvent("Watch_ad_to_x2_token_reward");
    });
}
