#pragma once
#include "engine/tween/Tween.h"

namespace eng {
class Image;
}

// Tweens the fill of a framed (sliced) hint box from where it is now; the caller picks ease and clock.
class SlicedFilledImageTween {
public:
    static eng::Tween DOFillAmount(eng::Image& image, float endValue, float duration);
};
