#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

enum class CrossPromotionPosition { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

// The cross-promotion image button. Nothing feeds it data, and this build downloads nothing, so it
// never has an image to draw.
class PromotionManager final : public eng::Component {
public:
    std::string CrossPromotionUrl;
    std::string ImageUrl;
    std::string TextureLoaded;       // name of the loaded image; empty while none
    bool canShow = false;
    eng::vec2 size{200.f, 200.f};    // px
    CrossPromotionPosition position = CrossPromotionPosition::TopLeft;

    void SetData(const std::string& crossPromotionUrl, const std::string& imageUrl);
    void OnClickPromotion();
};

} // namespace game
