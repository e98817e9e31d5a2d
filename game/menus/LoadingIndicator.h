#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Image;
class Text;
class TypeRegistry;
}

// The splash screen's loading bar and its "Loading..." dots. It only shows time passing: the start-up
// loader moves on by itself and never waits for it.
class LoadingIndicator final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<eng::Image> Fill;     // a filled image that grows to full over duration
    eng::Ref<eng::Text> Label;     // its text gets one to three trailing dots
    std::string LabelText = "Loading";
    float duration = 4.f;          // s of real time
    float dotSeconds = 0.35f;      // s per dot

private:
    void OnUpdate() override;

    float elapsed = 0.f;
};
