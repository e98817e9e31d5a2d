#include "game/services/ShowBanner.h"

#include "engine/core/World.h"

namespace game {

eng::Ref<ShowBanner> ShowBanner::instance;

void ShowBanner::OnStart() { instance = Self<ShowBanner>(); }

void ShowBanner::CheckMask(bool active) {
    if (eng::GameObject* panel = panelBlack.Get()) panel->SetActive(active);
}

void ShowBanner::OnDestroy() {
    CheckMask(false);
    if (instance.Get() == this) instance.Reset();
}

} // namespace game
