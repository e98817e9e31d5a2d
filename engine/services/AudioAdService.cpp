/*
 * Plays simulated audio adverts, with one small state machine per placement id. Once Initialize
 * has succeeded, CreateIconAd makes a placement and Refill marks an advert available after the
 * scripted delay; ShowAd turns available into playing, Run adds up the playback time, and Close
 * ends it and starts the next Refill. The state flags change inside the call itself, while the
 * notifications follow later through the world's queue or a timer. Deferred placement work carries
 * the id and looks it up again when it runs.
 */
#include "engine/services/AudioAdService.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Guid.h"
#include "engine/services/ServicesConfig.h"

namespace eng {

namespace {
constexpr float kTolerance = 1e-4f;   // s: frame times summed in floats fall just short

// The key is taken by value, so lower-casing it leaves the caller's string alone, and both
// spellings of a key get the same answer. The unsigned char matters because tolower is undefined
// for negative values.
bool IsAppKey(std::string key) {
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return Guid::IsGuidText(key);
}
} // namespace

AudioAdService::AudioAdService(World& world) : Module(world) {}

void AudioAdService::Debug(std::string_view line) const {
    if (logLevel_ == AudioAdLogLevel::Debug) Log::Debug("Audio adverts: ", line);
}

// The started flag is set before the outcome is known, so a second call during the delay is turned
// away. A wrong key is also reported only after the delay, through onInitializationFailed.
void AudioAdService::Initialize(const std::string& appKey) {
    if (initStarted_) {
        Debug("already initialising");
        return;
    }
    initStarted_ = true;
    AudioAdScript script = ServicesConfig::Simulation().audioAds;
    // A scripted hang raises neither event and leaves initStarted_ set, so later calls return
    // early as well.
    if (script.initialize == InitOutcome::Hang) return;
    std::optional<std::string> error = script.initError;
    // A scripted error takes precedence over the key check.
    if (!error && !IsAppKey(appKey)) error = "Invalid app key";   // the key itself is never logged
    timers_.After(script.initDelay, [this, error] {
        if (error) {
            initStarted_ = false;   // a later call may try again
            onInitializationFailed.Raise(*error);
            return;
        }
        // Set before the event is raised, so that a success handler can create placements at once.
        initialized_ = true;
        Debug("initialised");
        onInitializationSuccess.Raise();
    });
}

// Gives null for an unknown id. Nothing in this class erases a placement, so a pointer found here
// stays good as long as the service lives.
AudioAdService::Placement* AudioAdService::Find(std::string_view placementId) const {
    auto it = placements_.find(placementId);
    return it == placements_.end() ? nullptr : it->second.get();
}

AudioAdPlacementEvents* AudioAdService::Events(std::string_view placementId) const {
    Placement* p = Find(placementId);
    return p ? &p->events : nullptr;
}

AudioAdPlacementEvents* AudioAdService::CreateIconAd(const std::string& placementId) {
    if (!initialized_) {
        Log::Error("Audio adverts: a placement needs the service initialised first");
        return nullptr;
    }
    if (placementId.empty()) {
        Log::Error("Audio adverts: a placement needs an id");
        return nullptr;
    }
    // A repeated id keeps its layout and state and starts no further refill.
    if (Placement* existing = Find(placementId)) return &existing->events;
    auto& placement = placements_[placementId];
    // The map slot starts out as a null pointer; it must be filled before Refill, which would
    // otherwise find no placement and schedule nothing.
    placement = std::make_unique<Placement>();
    Refill(placementId);
    return &placement->events;
}

void AudioAdService::Refill(const std::string& placementId) {
    AudioAdScript script = ServicesConfig::Simulation().audioAds;
    Placement* p = Find(placementId);
    if (!p || !script.fill) return;
    // If two refills are scheduled with tickets 1 and 2, the first timer finds 2 in the placement
    // and does nothing.
    int ticket = ++p->fillTicket;
    timers_.After(script.fillDelay, [this, placementId, ticket] {
        Placement* p = Find(placementId);
        // The state is checked when the delay is over, so an advert is not made available over one
        // already waiting or playing.
        if (!p || p->fillTicket != ticket || p->available || p->playing) return;
        p->available = true;
        p->events.onAvailabilityChanged.Raise(true);
    });
}

void AudioAdService::SetIconPosition(std::string_view placementId, AudioIconPosition position, int offsetX, int offsetY) {
    if (Placement* p = Find(placementId)) {
        p->layout.position = position;
        p->layout.offsetX = offsetX;
        p->layout.offsetY = offsetY;
    }
}

void AudioAdService::SetIconSize(std::string_view placementId, int size) {
    // A negative size is stored as 0.
    if (Placement* p = Find(placementId)) p->layout.size = std::max(0, size);
}

std::optional<AudioIconLayout> AudioAdService::IconLayout(std::string_view placementId) const {
    Placement* p = Find(placementId);
    if (!p) return std::nullopt;
    return p->layout;
}

bool AudioAdService::IsAdAvailable(std::string_view placementId) const {
    Placement* p = Find(placementId);
    return p && p->available;
}

bool AudioAdService::IsAdPlaying(std::string_view placementId) const {
    Placement* p = Find(placementId);
    return p && p->playing;
}

void AudioAdService::ShowAd(std::string_view placementId) {
    Placement* p = Find(placementId);
    if (!p || !p->available || p->playing) {
        Debug("no advert to play");
        return;
    }
    // Both flags change before anything is posted, so a second ShowAd in the same frame is
    // refused.
    p->available = false;
    p->playing = true;
    p->played = 0.f;
    Debug("playing");
    // The view may not outlive this call, so the posted work owns a copy of the id.
    std::string id(placementId);
    world_.Post([this, id] {
        if (Placement* p = Find(id)) {
            p->events.onAvailabilityChanged.Raise(false);
            // An advert removed before the queue runs gets no onShow, though its loss of
            // availability is still announced.
            if (p->playing) p->events.onShow.Raise();
        }
    });
}

// Ends playback at once and posts the notifications, with the reward before onClose. Only a
// finished advert can earn one; with an amount of 0 just onClose is raised.
void AudioAdService::Close(Placement& placement, const std::string& placementId, AudioAdCloseReason reason) {
    placement.playing = false;
    placement.muted = false;
    float reward = reason == AudioAdCloseReason::Finished ? ServicesConfig::Simulation().audioAds.rewardAmount : 0.f;
    world_.Post([this, placementId, reason, reward] {
        Placement* p = Find(placementId);
        if (!p) return;
        if (reward > 0.f) {
            p->events.onRewardedPopupAppear.Raise();
            p->events.onReward.Raise(reward);
        }
        p->events.onClose.Raise(reason);
    });
    Refill(placementId);
}

void AudioAdService::RemoveAd(std::string_view placementId) {
    Placement* p = Find(placementId);
    if (!p || !p->playing) return;
    Close(*p, std::string(placementId), AudioAdCloseReason::Removed);
}

void AudioAdService::ClickIcon(std::string_view placementId) {
    Placement* p = Find(placementId);
    if (!p || !p->playing) return;
    std::string id(placementId);
    world_.Post([this, id] {
        if (Placement* p = Find(id)) p->events.onClick.Raise();
    });
}

void AudioAdService::SetMuted(std::string_view placementId, bool muted) {
    Placement* p = Find(placementId);
    // Setting the same state again raises nothing. Close resets the flag without an onMute.
    if (!p || !p->playing || p->muted == muted) return;
    p->muted = muted;
    std::string id(placementId);
    world_.Post([this, id, muted] {
        if (Placement* p = Find(id)) p->events.onMute.Raise(muted);
    });
}

void AudioAdService::Run(Phase phase) {
    if (phase != Phase::Input) return;
    // The timers run ahead of the pause check, so a pause holds back only the playback count.
    timers_.Run(world_);
    if (paused_) return;
    float dt = world_.time().unscaledDeltaTime;
    std::optional<float> length;   // read only while something plays
    for (auto& [id, p] : placements_) {
        if (!p->playing) continue;
        if (!length) length = ServicesConfig::Simulation().audioAds.adSeconds;
        p->played += dt;
        // For a 5 s advert, a sum of 4.99995 s already counts as finished. Close leaves the map's
        // entries in place, so the loop can go on.
        if (p->played >= *length - kTolerance) Close(*p, id, AudioAdCloseReason::Finished);
    }
}

} // namespace eng
