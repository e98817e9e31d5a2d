#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Button;
class Component;
class Text;
} // namespace eng

// What the win panel and the lose panel share: the staggered entrance of their parts, and the reward
// box whose number an advert doubles.
class EndPanel {
public:
    static constexpr float kHeadingDrop = 600.f;   // canvas units above its place
    static constexpr float kFirstDelay = 0.5f;     // s, unscaled
    static constexpr float kStep = 0.15f;          // s between two parts

    struct Parts {
        eng::ObjectRef heading;
        const std::vector<eng::ObjectRef>* lines = nullptr;
        const std::vector<eng::ObjectRef>* ticks = nullptr;
        eng::ObjectRef reward;
        eng::Button* watchAd = nullptr;            // takes its turn only while its object is active
        std::vector<eng::Button*> last;            // together, one step after the last part shown
    };
    // The heading slides down at once, the rest pops in one after the other. Returns when the last
    // buttons start, in s after now.
    static float PlayEntrance(const Parts& parts);

    // The reward the text shows as a whole decimal number, or nothing.
    [[nodiscard]] static std::optional<int> ParseReward(const eng::Text* text);
    // A panel's first frame: a reward that parses is counted up on the text and offers the doubling
    // advert; otherwise the advert button goes. Returns the reward, 0 when it did not parse. Every press
    // of the advert logs its event; a watched advert pays the panel's reward once more (nothing for 0),
    // hides the button and counts the text up to twice the reward.
    template <class T>
    static int PrepareReward(const T& panel, eng::Ref<eng::Text> text, eng::Button* watchAd, int T::*reward) {
        eng::Ref<T> self = panel.template Self<T>();
        WireDoubling(panel, watchAd, text, [self, reward] { return self ? (*self).*reward : 0; });
        return ShowReward(text.Get(), watchAd);
    }
    static void CountTo(eng::Text* text, int value);
    static void WireDoubling(const eng::Component& owner, eng::Button* watchAd, eng::Ref<eng::Text> text,
                             std::function<int()> reward);

private:
    static int ShowReward(eng::Text* text, eng::Button* watchAd);
};
