#pragma once
#include <functional>
#include <optional>

#include "engine/core/Module.h"
#include "engine/services/ServiceRecords.h"
#include "engine/services/ServiceTimers.h"

namespace eng {

// The simulated consent service. The requirement status and the consent given are kept in the data
// folder (consent.json), so a launch knows what the previous one learnt; until the first update has
// answered in a fresh folder the requirement is Unknown. Answers come on the main thread.
class ConsentService final : public Module {
public:
    explicit ConsentService(World& world);

    void Update(const ConsentRequestParameters& parameters, std::function<void(std::optional<FormError>)> onAnswer);
    void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> onDismissed);

    [[nodiscard]] PrivacyOptionsRequirement PrivacyOptionsRequirementStatus() const { return privacy_; }
    [[nodiscard]] ConsentStatus Status() const { return status_; }
    [[nodiscard]] bool CanRequestAds() const { return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired; }
    [[nodiscard]] const std::optional<ConsentRequestParameters>& LastRequest() const { return lastRequest_; }

    void Run(Phase phase) override;

private:
    void Save() const;

    ServiceTimers timers_;
    PrivacyOptionsRequirement privacy_ = PrivacyOptionsRequirement::Unknown;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::optional<ConsentRequestParameters> lastRequest_;
};

} // namespace eng
