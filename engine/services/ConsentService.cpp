/*
 * Answers consent requests from the script and keeps the result in a small JSON file. The
 * constructor restores the two states, Update settles whether a form is needed, and
 * LoadAndShowConsentFormIfRequired turns Required into Obtained. Both work through timers_, which
 * Run drives in the Input phase, and each successful answer is saved before the caller hears of
 * it.
 */
#include "engine/services/ConsentService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonFile.h"
#include "engine/services/ServicesConfig.h"

namespace eng {

namespace {
constexpr const char* kFile = "consent.json";

const char* PrivacyName(PrivacyOptionsRequirement p) {
    switch (p) {
        case PrivacyOptionsRequirement::Required: return "required";
        case PrivacyOptionsRequirement::NotRequired: return "not_required";
        case PrivacyOptionsRequirement::Unknown: break;
    }
    return "unknown";
}
const char* StatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::NotRequired: return "not_required";
        case ConsentStatus::Required: return "required";
        case ConsentStatus::Obtained: return "obtained";
        case ConsentStatus::Unknown: break;
    }
    return "unknown";
}
} // namespace

ConsentService::ConsentService(World& world) : Module(world) {
    auto path = DataFolder::File(kFile);
    // Without a data folder both states start Unknown, and Save writes nothing.
    if (path.empty()) return;
    auto result = JsonFile::Load(path);
    if (result.status == JsonFile::Status::Missing) return;
    const auto& v = result.value;
    if (!result.Ok() || !v.is_object()) {
        Log::Warning("Consent: ", kFile, " unreadable; the consent state starts unknown");
        AtomicFile::KeepAside(path);
        return;
    }
    std::string privacy = v.value("privacyOptions", "unknown");
    // The stored text is compared with the names Save writes, so reading and writing share one
    // spelling. Text that matches none leaves the state Unknown.
    for (auto p : {PrivacyOptionsRequirement::Required, PrivacyOptionsRequirement::NotRequired})
        if (privacy == PrivacyName(p)) privacy_ = p;
    std::string status = v.value("consent", "unknown");
    for (auto s : {ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained})
        if (status == StatusName(s)) status_ = s;
}

void ConsentService::Update(const ConsentRequestParameters& parameters,
                            std::function<void(std::optional<FormError>)> onAnswer) {
    // The request is recorded even when the script hangs and onAnswer is never called.
    lastRequest_ = parameters;
    ConsentScript script = ServicesConfig::Simulation().consent;
    if (script.answer == InitOutcome::Hang) return;
    timers_.After(script.answerDelay, [this, script, onAnswer] {
        // An error leaves both states as they were, in memory and on disk.
        if (script.updateError) {
            if (onAnswer) onAnswer(FormError{1, *script.updateError});
            return;
        }
        privacy_ = script.privacyOptions;
        // Without a form the status becomes NotRequired, even after Obtained. With one, Unknown or
        // NotRequired becomes Required, while consent already obtained stands and is not asked for
        // again.
        if (!script.formRequired) status_ = ConsentStatus::NotRequired;
        else if (status_ != ConsentStatus::Obtained) status_ = ConsentStatus::Required;
        Save();
        if (onAnswer) onAnswer(std::nullopt);
    });
}

void ConsentService::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> onDismissed) {
    // Unknown also ends here without an error, so a form appears only after an Update has answered
    // Required. The callback is posted, so it does not run inside the caller's own call.
    if (status_ != ConsentStatus::Required) {
        if (onDismissed) world_.Post([onDismissed] { onDismissed(std::nullopt); });
        return;
    }
    ConsentScript script = ServicesConfig::Simulation().consent;
    timers_.After(script.formSeconds, [this, script, onDismissed] {
        // A failed form leaves the status Required, so a later call can show it again.
        if (script.formError) {
            if (onDismissed) onDismissed(FormError{2, *script.formError});
            return;
        }
        status_ = ConsentStatus::Obtained;
        Save();
        if (onDismissed) onDismissed(std::nullopt);
    });
}

void ConsentService::Save() const {
    nlohmann::ordered_json out = {{"privacyOptions", PrivacyName(privacy_)}, {"consent", StatusName(status_)}};
    auto path = DataFolder::File(kFile);
    if (!path.empty()) JsonFile::Write(path, out, 2);
}

void ConsentService::Run(Phase phase) {
    if (phase == Phase::Input) timers_.Run(world_);
}

} // namespace eng
