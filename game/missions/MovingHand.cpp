/*
 * Starts one endless tween in OnStart that carries the rectangle out along its angle and back; an
 * object without a RectTransform stays still.
 */
#include "game/missions/MovingHand.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void MovingHand::Register(eng::TypeRegistry& registry) {
    registry.Add<MovingHand>("MovingHand")
        .Field("distance", &MovingHand::distance)
        .Field("duration", &MovingHand::duration)
        .Field("angle", &MovingHand::angle);
}

void MovingHand::OnStart() {
    eng::RectTransform* rect = eng::RectTransform::Of(gameObject());
    if (!rect) return;
    const float radians = glm::radians(angle);
    // With the default 100 units at 45 degrees, the far end lies about (70.7, 70.7) from the
    // starting place.
    const eng::vec2 end = rect->anchoredPosition + distance * eng::vec2(std::cos(radians), std::sin(radians));
    world().GetModule<eng::Tweens>().AnchorPos(*rect, end, duration)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetTarget(*this);
}
