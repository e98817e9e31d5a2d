#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Module.h"
#include "engine/services/ServiceRecords.h"
#include "engine/services/ServiceTimers.h"

namespace eng {

// The notifications of one audio-advert placement.
struct AudioAdPlacementEvents {
    Event<bool> onAvailabilityChanged;        // an advert is there to play, or no longer
    Event<> onShow;
    Event<> onClick;
    Event<bool> onMute;                       // the listener muted (true) or unmuted the advert
    Event<float> onReward;                    // amount
    Event<> onRewardedPopupAppear;
    Event<AudioAdCloseReason> onClose;
};

// The simulated audio-advert service: an app key and initialisation, then icon placements that play
// short audio adverts over the game, scripted by ServicesConfig's "audioAds". Playback runs on real time
// and stands still while the application is paused. Notifications are raised on the main thread through
// the world's queue. Nothing reaches the network.
class AudioAdService final : public Module {
public:
    explicit AudioAdService(World& world);

    Event<> onInitializationSuccess;
    Event<const std::string&> onInitializationFailed;   // the error

    void SetLogLevel(AudioAdLogLevel level) { logLevel_ = level; }
    [[nodiscard]] AudioAdLogLevel LogLevel() const { return logLevel_; }
    // Once per run; the key must have the 8-4-4-4-12 hexadecimal form or initialisation fails.
    void Initialize(const std::string& appKey);
    [[nodiscard]] bool IsInitialized() const { return initialized_; }

    // icon placements (after initialisation); a second creation of an id returns the same events
    AudioAdPlacementEvents* CreateIconAd(const std::string& placementId);
    [[nodiscard]] AudioAdPlacementEvents* Events(std::string_view placementId) const;
    void SetIconPosition(std::string_view placementId, AudioIconPosition position, int offsetX, int offsetY);
    void SetIconSize(std::string_view placementId, int size);
    [[nodiscard]] std::optional<AudioIconLayout> IconLayout(std::string_view placementId) const;

    [[nodiscard]] bool IsAdAvailable(std::string_view placementId) const;
    [[nodiscard]] bool IsAdPlaying(std::string_view placementId) const;
    void ShowAd(std::string_view placementId);     // plays the advert that is there; nothing without one
    void RemoveAd(std::string_view placementId);   // stops a playing advert; it closes as removed

    // what the listener does with the icon (the window's icon, or a test)
    void ClickIcon(std::string_view placementId);
    void SetMuted(std::string_view placementId, bool muted);

    void OnApplicationPause(bool paused) { paused_ = paused; }
    [[nodiscard]] bool Paused() const { return paused_; }

    void Run(Phase phase) override;

private:
    struct Placement {
        AudioAdPlacementEvents events;
        AudioIconLayout layout;
        bool available = false;
        bool playing = false;
        bool muted = false;
        float played = 0.f;    // s of playback so far
        int fillTicket = 0;    // a refill scheduled before a later one is void
    };
    Placement* Find(std::string_view placementId) const;
    void Refill(const std::string& placementId);
    void Close(Placement& placement, const std::string& placementId, AudioAdCloseReason reason);
    void Debug(std::string_view line) const;

    ServiceTimers timers_;
    AudioAdLogLevel logLevel_ = AudioAdLogLevel::Error;
    bool initStarted_ = false;
    bool initialized_ = false;
    bool paused_ = false;
    std::map<std::string, std::unique_ptr<Placement>, std::less<>> placements_;
};

} // namespace eng
