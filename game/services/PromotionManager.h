#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/platform/WebTypes.h"

namespace eng {
class TypeRegistry;
}

namespace game {

enum class CrossPromotionPosition { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

// The cross-promotion image button: once it has its picture, and while it may show, a button of `size`
// screen pixels sits in the chosen corner; a click opens the promoted link. Nothing in the game gives
// it links, so in play it never downloads and never shows.
class PromotionManager final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    std::string CrossPromotionUrl;
    std::string ImageUrl;
    bool canShow = false;
    eng::vec2 size{200.f, 200.f};    // px
    CrossPromotionPosition position = CrossPromotionPosition::TopLeft;

    std::shared_ptr<const eng::WebImage> TextureLoaded;   // the downloaded picture; none until it came

    void SetData(const std::string& crossPromotionUrl, const std::string& imageUrl);
    void OnClickPromotion();

    [[nodiscard]] eng::ObjectRef Button() const { return button; }   // made with the first picture

private:
    void OnUpdate() override;
    void MakeButton();
    void ShowPicture();

    eng::ObjectRef button;
};

} // namespace game
