/*
 * Times the one advert that may be on screen and reports its end. Begin starts a session, Run adds
 * unscaled frame time to it, and Close, called by Run or from outside, decides whether it was seen
 * to the end.
 */
#include "engine/services/AdvertScreen.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/ServicesConfig.h"

namespace eng {

namespace {
constexpr float kTolerance = 1e-4f;   // s: frame times summed in floats fall just short
}

AdvertScreen::AdvertScreen(World& world) : Module(world), autoClose_(ServicesConfig::Simulation().autoCloseAdverts) {}

bool AdvertScreen::Begin(AdvertSession session) {
    if (session_) {
        Log::Warning("Advert screen: another advert is still showing");
        return false;
    }
    session_ = std::move(session);
    elapsed_ = 0.f;
    return true;
}

float AdvertScreen::SecondsLeft() const { return session_ ? std::max(0.f, session_->earnAfter - elapsed_) : 0.f; }

void AdvertScreen::Close() {
    if (!session_) return;
    // With earnAfter 3, an elapsed time of 2.99995 s still counts as completed.
    bool completed = elapsed_ >= session_->earnAfter - kTolerance;
    // Taken out before the reset destroys the session; the screen is already free when the
    // callback runs, so it may begin another advert.
    auto onClosed = std::move(session_->onClosed);
    session_.reset();
    // The close reaches the services through the queue, like every notification.
    if (onClosed) world_.Post([onClosed, completed] { onClosed(completed); });
}

void AdvertScreen::Run(Phase phase) {
    if (phase != Phase::Input || !session_) return;
    elapsed_ += world_.time().unscaledDeltaTime;
    if (autoClose_ && elapsed_ >= session_->autoCloseAfter - kTolerance) Close();
}

} // namespace eng
