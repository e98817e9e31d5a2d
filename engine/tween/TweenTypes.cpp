#include "engine/tween/TweenTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng {

// No components of its own; the ease and loop names let game components take them as scene data.
void RegisterTweenTypes() {
    auto& r = TypeRegistry::Global();
    r.AddEnum<Ease>({{"Linear", 0}, {"InQuad", 1}, {"OutQuad", 2}, {"InOutQuad", 3}, {"InCubic", 4},
                     {"OutCubic", 5}, {"InOutCubic", 6}, {"InSine", 7}, {"OutSine", 8}, {"InOutSine", 9},
                     {"InBack", 10}, {"OutBack", 11}, {"InOutBack", 12}});
    r.AddEnum<LoopType>({{"Restart", 0}, {"Yoyo", 1}});
}

} // namespace eng
