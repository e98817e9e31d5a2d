#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

// The older layer's boss slider: copies its boss's health into the slider every frame and removes its own
// object once that health is at or below 0. It holds the boss by handle: a boss that is gone reads as dead.
class BossHealthSlider : public eng::Component {
public:
    // scene data
    eng::ObjectRef obj;                  // the boss's object
    float MaxVida = 100.f;               // the health that fills the slider
    eng::Ref<eng::Image> fillImage;      // the slider's look; the code leaves it alone

    eng::Ref<eng::Slider> slider;        // on the same object, taken when created

protected:
    template <class T> static void AddCommon(eng::TypeBuilder<T>& b) {
        b.Field("obj", &T::obj).Field("MaxVida", &T::MaxVida).Field("fillImage", &T::fillImage);
    }
    virtual void FetchBoss() = 0;
    // Empty when there is no boss (never found, or destroyed).
    [[nodiscard]] virtual std::optional<float> BossHealthNow() const = 0;

private:
    void OnCreate() override;
    void OnUpdate() override;

    std::optional<float> lastHealth;
};
