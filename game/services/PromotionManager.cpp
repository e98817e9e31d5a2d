/*
 * Downloads one picture and shows a button tinted with its average colour. SetData stores the two
 * links and starts the download; the success callback keeps the picture and has the button made if
 * there is none yet. From then on OnUpdate copies canShow, position and size onto the button, so
 * other code only changes those fields. The download and click callbacks hold a handle to the
 * component, so one that runs after its destruction does nothing.
 */
#include "game/services/PromotionManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/PelWebRequests.h"

namespace game {

namespace {
constexpr int kPromotionSortingOrder = 100;   // above the game's own panels

// Gives the corner as a fraction of the screen with y pointing up, so the top left is {0, 1}. The
// return after the switch catches a value outside the four names, which a cast from an integer can
// produce.
eng::vec2 CornerOf(CrossPromotionPosition p) {
    switch (p) {
        case CrossPromotionPosition::TopLeft: return {0.f, 1.f};
        case CrossPromotionPosition::BottomLeft: return {0.f, 0.f};
        case CrossPromotionPosition::TopRight: return {1.f, 1.f};
        case CrossPromotionPosition::BottomRight: return {1.f, 0.f};
    }
    return {0.f, 1.f};
}

// Our interface draws sprites as coloured shapes, so a picture shows as its average colour.
eng::Color AverageColor(const eng::WebImage& image) {
    // The bytes run R, G, B, A, so i % 4 picks the channel. Two pixels with red 255 and 0 sum to
    // 255, and 255 / 2 / 255 gives 0.5. The loop bound leaves out the bytes of an incomplete last
    // pixel.
    double sum[4] = {0, 0, 0, 0};
    size_t pixels = image.rgba.size() / 4;
    for (size_t i = 0; i < pixels * 4; ++i) sum[i % 4] += image.rgba[i];
    // Must come before the division by the pixel count below.
    if (pixels == 0) return eng::Color::White();
    auto channel = [&](int c) { return float(sum[c] / double(pixels) / 255.0); };
    return {channel(0), channel(1), channel(2), channel(3)};
}
} // namespace

void PromotionManager::SetData(const std::string& crossPromotionUrl, const std::string& imageUrl) {
    CrossPromotionUrl = crossPromotionUrl;
    ImageUrl = imageUrl;
    // The links are stored even when one is missing, but then no download starts, and a picture
    // from an earlier call stays.
    if (CrossPromotionUrl.empty() || ImageUrl.empty()) return;
    auto self = Self<PromotionManager>();
    PelWebRequests::GetTexture(
        ImageUrl, [](const std::string& error) { eng::Log::Warning("Cross promotion: no picture: ", error); },
        [self](std::shared_ptr<const eng::WebImage> texture) {
            if (PromotionManager* p = self.Get()) {
                p->TextureLoaded = std::move(texture);
                p->ShowPicture();
            }
        });
}

void PromotionManager::OnClickPromotion() {
    eng::Application::OpenURL(CrossPromotionUrl);
    world().GetModule<eng::AnalyticsService>().LogEvent("click_cross_promotion");
}

// Sets neither corner nor size; OnUpdate does that on each frame the button shows.
void PromotionManager::MakeButton() {
    eng::ObjectRef canvasObject = world().CreateObject("PromotionCanvas", &transform());
    canvasObject->AddComponent<eng::RectTransform>();
    auto canvas = canvasObject->AddComponent<eng::Canvas>();
    canvas->scaleMode = eng::CanvasScaleMode::ConstantPixelSize;   // `size` is in screen pixels
    canvas->sortingOrder = kPromotionSortingOrder;
    button = world().CreateObject("PromotionButton", &canvasObject->transform());
    button->AddComponent<eng::RectTransform>();
    button->AddComponent<eng::Image>();
    auto self = Self<PromotionManager>();
    button->AddComponent<eng::Button>()->onClick.AddListener([self] {
        if (PromotionManager* p = self.Get()) p->OnClickPromotion();
    });
}

void PromotionManager::ShowPicture() {
    if (!TextureLoaded) return;
    // A later picture recolours the same button instead of adding a second one.
    if (!button) MakeButton();
    if (auto image = button->GetComponent<eng::Image>()) image->color = AverageColor(*TextureLoaded);
}

void PromotionManager::OnUpdate() {
    // The facade moves it and switches it at any time; the button follows in the same frame.
    eng::GameObject* b = button.Get();
    if (!b) return;
    bool show = canShow && TextureLoaded;
    // Switches the object only on a change, not on every frame.
    if (b->ActiveSelf() != show) b->SetActive(show);
    if (!show) return;
    if (auto rect = b->GetComponent<eng::RectTransform>()) {
        eng::vec2 corner = CornerOf(position);
        // Anchors and pivot share one point, so the button's own corner lies on the same corner of
        // the screen. For TopRight all three are {1, 1}. As the anchors coincide, sizeDelta is the
        // full size.
        rect->anchorMin = rect->anchorMax = rect->pivot = corner;
        rect->anchoredPosition = {0.f, 0.f};
        rect->sizeDelta = size;
    }
}

// TextureLoaded and the button are left out, because they come into being at run time.
void PromotionManager::Register(eng::TypeRegistry& registry) {
    registry.Add<PromotionManager>("PromotionManager")
        .Field("CrossPromotionUrl", &PromotionManager::CrossPromotionUrl)
        .Field("ImageUrl", &PromotionManager::ImageUrl)
        .Field("canShow", &PromotionManager::canShow)
        .Field("size", &PromotionManager::size)
        .Field("position", &PromotionManager::position)
        .Method("OnClickPromotion", &PromotionManager::OnClickPromotion);
}

} // namespace game
