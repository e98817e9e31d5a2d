#pragma once
// The plain data records that the simulated services hand to their callers, and the outcomes a
// configuration or a test can script for them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// ---- scripted outcomes ----
enum class AdLoadOutcome { Fill, Fail, Hang };               // hang: the load never answers
enum class AdShowOutcome { Watched, Skipped, FailToOpen };
enum class InitOutcome { Complete, Hang };

// What one advert unit does when it is loaded and shown.
struct UnitScript {
    AdLoadOutcome load = AdLoadOutcome::Fill;
    float loadDelay = 0.5f;                 // s of real time until the load answers
    int errorCode = 3;                      // a failed load or a failed show
    std::string errorMessage = "No fill.";
    AdShowOutcome show = AdShowOutcome::Watched;
    float watchSeconds = 3.f;               // s until a watched advert has been seen to the end and closes
    float skipSeconds = 1.f;                // s until a skipped advert is closed
    int64_t revenueMicros = 1500;           // paid revenue of one impression, millionths of the currency
    std::string currency = "USD";
    std::string network = "SimulatedNetwork";   // the ad source that served it
};

// ---- ad network ----
enum class AdPrecision { Unknown, Estimated, PublisherProvided, Precise };
[[nodiscard]] const char* AdPrecisionName(AdPrecision p);

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
    AdPrecision precision = AdPrecision::Unknown;
};

struct AdError {
    int code = 0;
    std::string message;
    [[nodiscard]] std::string ToString() const;   // "Code: 3, Message: No fill."
};

struct AdReward {
    std::string type = "reward";
    double amount = 1.0;
};

struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdResponseInfo {
    std::string responseId;
    std::string adapterClassName;       // the mediation adapter that served the advert
    [[nodiscard]] std::string ToString() const;   // never names the unit
};

enum class AdFormat { Interstitial, Rewarded };

// ---- mediation ----
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;        // "INTER", "REWARDED", "BANNER", "APPOPEN", "MREC"
    std::string networkName;
    double revenue = 0.0;        // in the currency of the account (USD)
    std::string revenuePrecision = "publisher_defined";
};

struct MediationErrorInfo {
    int code = 0;
    std::string message;
    [[nodiscard]] std::string ToString() const;
};

struct MediationReward {
    std::string label = "reward";
    int amount = 1;
};

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

struct BannerSettings {
    BannerPosition position = BannerPosition::BottomCenter;
    std::map<std::string, std::string> extraParameters;
    float width = 320.f;                 // dp
    uint32_t backgroundRgba = 0x000000FF;
};

// ---- analytics and remote configuration ----
enum class DependencyStatus {
    Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailablePermission,
    UnavailableUpdating, UnavailableUpdaterequired, UnavailableOther
};
[[nodiscard]] const char* DependencyStatusName(DependencyStatus s);

enum class FetchOutcome { Success, Failure, Throttled, Pending, Canceled, Hang };

using AnalyticsValue = std::variant<int64_t, double, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;   // in the order given

struct AnalyticsEvent {
    std::string name;
    AnalyticsParams params;
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Error, Throttled };

struct FetchTask {
    bool isCanceled = false;
    bool isFaulted = false;
    bool isCompleted = true;
};

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
    int64_t throttledEndTime = 0;   // unix seconds; meaningful after a throttled fetch
};

// A remote value as text; typed reads convert it. An absent key reads as 0 or empty text.
struct RemoteValue {
    std::string text;
    bool present = false;
    [[nodiscard]] const std::string& StringValue() const { return text; }
    [[nodiscard]] int64_t LongValue() const;      // 0 when the text is not a number
    [[nodiscard]] double DoubleValue() const;
    [[nodiscard]] bool BooleanValue() const;
};

// ---- audio adverts ----
enum class AudioAdLogLevel { None, Error, Info, Debug };
enum class AudioIconPosition { TopLeft, TopCenter, TopRight, CenterLeft, Centered, CenterRight, BottomLeft, BottomCenter, BottomRight };

// Where an audio advert's icon sits on the screen: a corner or edge, moved by the offset, in dp.
struct AudioIconLayout {
    AudioIconPosition position = AudioIconPosition::BottomLeft;
    int offsetX = 0, offsetY = 0;   // dp toward the screen's centre
    int size = 60;                  // dp
};

enum class AudioAdCloseReason { Finished, Removed };

// ---- consent ----
enum class PrivacyOptionsRequirement { Unknown, Required, NotRequired };
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debug;
};

struct FormError {
    int code = 0;
    std::string message;
};

} // namespace eng
