/*
 * Switches a black panel on and off and answers from memory whether a web page could be read.
 * IsConnected starts a request when none is running and returns the last result at once; the
 * request's callbacks update that result for later calls.
 */
#include "game/services/ShowBanner.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/services/PelWebRequests.h"

namespace game {

eng::Ref<ShowBanner> ShowBanner::instance;

void ShowBanner::OnStart() { instance = Self<ShowBanner>(); }

void ShowBanner::CheckMask(bool active) {
    if (eng::GameObject* panel = panelBlack.Get()) panel->SetActive(active);
}

bool ShowBanner::IsConnected() {
    if (connectionPage.empty()) return false;
    if (!asking) {
        auto self = Self<ShowBanner>();
        // Get returns false when it could not start, so asking stays false and the next call tries
        // again. The callbacks run in a later frame, so this assignment cannot overwrite the false
        // they store.
        asking = PelWebRequests::Get(
            connectionPage,
            [self](const std::string&) {
                if (ShowBanner* b = self.Get()) {
                    b->pageAnswered = false;
                    b->asking = false;
                }
            },
            [self](const std::string& text) {
                if (ShowBanner* b = self.Get()) {
                    // An answer without text counts as no connection, just like an error.
                    b->pageAnswered = !text.empty();
                    b->asking = false;
                }
            });
    }
    return pageAnswered;
}

// Switches the panel off so that it does not stay up without its owner. The handle is cleared only
// if it still points here, since a banner started later may have replaced it.
void ShowBanner::OnDestroy() {
    CheckMask(false);
    if (instance.Get() == this) instance.Reset();
}

void ShowBanner::Register(eng::TypeRegistry& registry) {
    registry.Add<ShowBanner>("ShowBanner")
        .Field("panelBlack", &ShowBanner::panelBlack)
        .Field("connectionPage", &ShowBanner::connectionPage)
        .Method("CheckMask", &ShowBanner::CheckMask);
}

} // namespace game
