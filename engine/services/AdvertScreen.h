#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Module.h"

namespace eng {

// One full-screen advert at a time, shared by the simulated ad services. Headless, a shown advert
// closes by itself; the window build switches that off, draws the advert with its countdown and calls
// Close() from its close button.
struct AdvertSession {
    std::string format;                        // "Interstitial", "Rewarded", ...
    float earnAfter = 3.f;                     // s of real time until it has been seen to the end
    float autoCloseAfter = 3.f;                // s of real time; used while auto-close is on
    std::function<void(bool completed)> onClosed;
};

class AdvertScreen final : public Module {
public:
    explicit AdvertScreen(World& world);

    bool Begin(AdvertSession session);           // false when another advert is showing
    [[nodiscard]] bool Showing() const { return session_.has_value(); }
    [[nodiscard]] std::string ShowingFormat() const { return session_ ? session_->format : std::string(); }
    [[nodiscard]] float SecondsLeft() const;     // until the advert counts as seen to the end
    void Close();                                // the close button; completed once the countdown ran out

    [[nodiscard]] bool AutoClose() const { return autoClose_; }
    void SetAutoClose(bool autoClose) { autoClose_ = autoClose; }

    void Run(Phase phase) override;

private:
    std::optional<AdvertSession> session_;
    float elapsed_ = 0.f;   // s of real time since Begin
    bool autoClose_ = true;
};

} // namespace eng
