#include "game/services/PromotionManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/services/AnalyticsService.h"

namespace game {

void PromotionManager::SetData(const std::string& crossPromotionUrl, const std::string& imageUrl) {
    CrossPromotionUrl = crossPromotionUrl;
    ImageUrl = imageUrl;
    if (!CrossPromotionUrl.empty() && !ImageUrl.empty())
        eng::Log::Info("Cross promotion: images are not downloaded in this build");
}

void PromotionManager::OnClickPromotion() {
    eng::Application::OpenURL(CrossPromotionUrl);
    world().GetModule<eng::AnalyticsService>().LogEvent("click_cross_promotion");
}

} // namespace game
