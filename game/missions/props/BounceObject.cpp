/*
 * Starts one endless tween on the first frame and then does nothing more: the tween reads and
 * writes the height through two lambdas bound to this object.
 */
#include "game/missions/props/BounceObject.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void BounceObject::Register(eng::TypeRegistry& registry) {
    registry.Add<BounceObject>("BounceObject")
        .Field("jumpHeight", &BounceObject::jumpHeight)
        .Field("duration", &BounceObject::duration)
        .Field("startPos", &BounceObject::startPos);
}

void BounceObject::OnStart() {
    startPos = transform().Position();
    world()
        .GetModule<eng::Tweens>()
        .To([this] { return transform().Position().y; },
            [this](float y) {
                // The position is read afresh so that only y is replaced; x and z stay free for
                // other movers.
                eng::vec3 p = transform().Position();
                p.y = y;
                transform().SetPosition(p);
            },
            startPos.y + jumpHeight, duration)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetTarget(*this);
}
