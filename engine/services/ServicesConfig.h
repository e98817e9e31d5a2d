#pragma once
// The settings of the simulated publisher services, from content/config:
//
//   services.json
//   {"account":    {... free-form account values the game looks up: keys, unit ids, links ...},
//    "simulation": {"autoCloseAdverts": true,
//                   "adNetwork": {"initialize": "complete" | "hang", "initDelay": 0.2},
//                   "mediation": {"initialize": "complete" | "hang", "initDelay": 0.2},
//                   "defaultUnit": {unit script},
//                   "units": {"<unit id>": {unit script}, ...},
//                   "analytics": {"dependencies": "Available" | "UnavailableMissing" | ...,
//                                 "dependencyCheck": "complete" | "hang", "dependencyDelay": 0,
//                                 "fetch": "success" | "failure" | "throttled" | "pending" | "canceled" | "hang",
//                                 "fetchDelay": 0.3},
//                   "consent": {"answer": "complete" | "hang",
//                               "privacyOptions": "required" | "not_required", "formRequired": false,
//                               "updateError": null | "text", "formError": null | "text",
//                               "answerDelay": 0.3, "formSeconds": 1.0},
//                   "audioAds": {"initialize": "complete" | "hang", "initError": null | "text", "initDelay": 0.2,
//                                "fill": true, "fillDelay": 1.0, "adSeconds": 15, "rewardAmount": 0}}}
//   unit script: {"load": "fill" | "fail" | "hang", "loadDelay": 0.5, "errorCode": 3, "errorMessage": "No fill.",
//                 "show": "watched" | "skipped" | "failToOpen", "watchSeconds": 3, "skipSeconds": 1,
//                 "revenueMicros": 1500, "currency": "USD", "network": "SimulatedNetwork"}
//
//   remote_config.json: {"key": value, ...} the values the remote-configuration server holds (as text).
//
// Every part is optional. A missing or broken file gives a log line and the defaults; a bad entry gives a
// log line and keeps that entry's default. Account values are secrets of a kind: nothing here logs them.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/ServiceRecords.h"

namespace eng {

struct AnalyticsScript {
    DependencyStatus dependencies = DependencyStatus::Available;
    InitOutcome dependencyCheck = InitOutcome::Complete;   // hang: the check never completes
    float dependencyDelay = 0.f;     // s of real time on the worker thread
    FetchOutcome fetch = FetchOutcome::Success;
    float fetchDelay = 0.3f;         // s of real time
};

struct ConsentScript {
    InitOutcome answer = InitOutcome::Complete;   // hang: the update never answers
    PrivacyOptionsRequirement privacyOptions = PrivacyOptionsRequirement::NotRequired;
    bool formRequired = false;
    std::optional<std::string> updateError;   // the update answers with this error
    std::optional<std::string> formError;     // the form reports this error when dismissed
    float answerDelay = 0.3f;                 // s of real time
    float formSeconds = 1.f;                  // s the form stays up before it is dismissed
};

struct AudioAdScript {
    InitOutcome initialize = InitOutcome::Complete;   // hang: initialisation never answers
    std::optional<std::string> initError;             // initialisation fails with this text
    float initDelay = 0.2f;          // s of real time
    bool fill = true;                // a placement gets adverts at all
    float fillDelay = 1.f;           // s of real time from the icon's creation (or the last close) to an advert
    float adSeconds = 15.f;          // s of playback, not counting time paused
    float rewardAmount = 0.f;        // > 0: a reward popup appears at the end and pays this much
};

struct ServicesSimulation {
    bool autoCloseAdverts = true;             // headless: a shown advert closes by itself
    InitOutcome adNetworkInit = InitOutcome::Complete;
    float adNetworkInitDelay = 0.2f;          // s of real time
    InitOutcome mediationInit = InitOutcome::Complete;
    float mediationInitDelay = 0.2f;          // s of real time
    UnitScript defaultUnit;
    std::map<std::string, UnitScript, std::less<>> units;
    AnalyticsScript analytics;
    ConsentScript consent;
    AudioAdScript audioAds;
};

class ServicesConfig {
public:
    // Reads services.json and remote_config.json of the folder; false when a file was missing or bad
    // (already logged; defaults stand in).
    static bool Load(const std::filesystem::path& configFolder);
    [[nodiscard]] static bool Loaded();
    static void Reset();   // defaults, not loaded

    // parsing without files (both count as loaded); false (and logged) when anything was refused
    static bool ApplyServicesJson(const nlohmann::ordered_json& value, const std::string& source);
    static bool ApplyRemoteJson(const nlohmann::ordered_json& value, const std::string& source);

    // Every setter below also counts as loaded, so tests that script the services skip the files.

    // account values, by JSON pointer ("/adNetwork/High/interstitial"); empty when absent
    [[nodiscard]] static std::string AccountString(std::string_view pointer);
    [[nodiscard]] static std::vector<std::string> AccountStrings(std::string_view pointer);
    static void SetAccount(nlohmann::ordered_json account);

    // scripts
    [[nodiscard]] static ServicesSimulation Simulation();
    static void SetSimulation(ServicesSimulation simulation);
    [[nodiscard]] static UnitScript Unit(std::string_view unitId);
    static void ScriptUnit(const std::string& unitId, UnitScript script);

    // the remote-configuration server
    [[nodiscard]] static std::map<std::string, std::string> ServerValues();
    static void SetServerValues(std::map<std::string, std::string> values);
};

} // namespace eng
