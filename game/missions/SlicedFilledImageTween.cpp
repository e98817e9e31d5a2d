/*
 * Passes the fill tween on to the Tweens module of the image's own world and returns its handle.
 */
#include "game/missions/SlicedFilledImageTween.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

eng::Tween SlicedFilledImageTween::DOFillAmount(eng::Image& image, float endValue, float duration) {
    return image.world().GetModule<eng::Tweens>().FillAmount(image, endValue, duration);
}
