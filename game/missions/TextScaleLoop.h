#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace eng {
class Text;
class TypeRegistry;
} // namespace eng

// A hint text that pulses (a little larger and yellow, and back) until it is dismissed.
class TextScaleLoop final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr float kHalfBeat = 0.5f;        // s each way
    static constexpr float kShrink = 0.25f;         // s

    eng::Ref<eng::Text> TutorText;                  // scene data
    eng::Tween scaleTween, colorTween;

    void PlayLoop();
    void ResetText();

private:
    void OnStart() override;
};
