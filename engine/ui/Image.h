#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (by resource name) or a plain rectangle of its colour. Sliced keeps the sprite's border
// unstretched; a fill amount below 1 shows that part of the image (sliced or filled).
class Image final : public Graphic {
public:
    // scene data
    std::string sprite;                       // resource name; empty or missing draws a plain rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;                       // 0 left/bottom, 1 right/top (radial: the starting edge)
    bool fillClockwise = true;
    bool preserveAspect = false;

    [[nodiscard]] float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);          // clamped to 0..1

    [[nodiscard]] std::shared_ptr<const Sprite> GetSprite() const { return Sprite::Find(sprite); }
    // Sizes the rectangle to the sprite's own size; nothing without a sprite.
    void SetNativeSize();

private:
    float fillAmount_ = 1.f;
};

} // namespace eng
