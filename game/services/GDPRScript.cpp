/*
 * Requests consent information and, if the update succeeds, has the service show its form when one
 * is required. CallGDPR sets up the ad network, sends the request and tells the facade about the
 * privacy-options status. OnConsentInfoUpdated continues from the answer. Both the failed and the
 * successful path end in FinishNextFrame, which raises ShowGDPRPopupDone.
 */
#include "game/services/GDPRScript.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/ConsentService.h"
#include "engine/services/ServicesConfig.h"
#include "game/services/TolvoBridge.h"

namespace game {

void GDPRScript::CallGDPR() {
    auto& network = world().GetModule<eng::AdNetwork>();
    network.SetRaiseAdEventsOnMainThread(true);
    network.SetAppPauseOnBackground(true);

    eng::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    // Debug settings, with EEA geography and test device ids, are attached just for test runs;
    // otherwise parameters.debug keeps its default.
    if (test) {
        eng::ConsentDebugSettings debug;
        debug.geography = eng::DebugGeography::EEA;
        debug.testDeviceHashedIds = eng::ServicesConfig::AccountStrings("/consent/testDeviceIds");
        parameters.debug = debug;
    }

    auto& consent = world().GetModule<eng::ConsentService>();
    auto self = Self<GDPRScript>();
    consent.Update(parameters, [self](std::optional<eng::FormError> error) {
        // The handle guards against an answer that arrives after this component was destroyed.
        if (GDPRScript* g = self.Get()) g->OnConsentInfoUpdated(error);
    });

    // Read before the update has answered: on a first launch it is still unknown.
    bool required = consent.PrivacyOptionsRequirementStatus() == eng::PrivacyOptionsRequirement::Required;
    if (TolvoBridge* facade = TolvoBridge::instance.Get()) facade->isHaveGDPR = required;
    eng::Log::Info(required ? "GDPR require" : "Not GDPR require");
}

void GDPRScript::OnConsentInfoUpdated(const std::optional<eng::FormError>& error) {
    if (error) {
        eng::Log::Warning(error->message);
        // A failed update also counts as finished, so code waiting on the flag is not held up by
        // an error.
        StartRoutine(FinishNextFrame());
        return;
    }
    auto self = Self<GDPRScript>();
    world().GetModule<eng::ConsentService>().LoadAndShowConsentFormIfRequired([self](std::optional<eng::FormError> formError) {
        GDPRScript* g = self.Get();
        if (!g) return;
        // Runs with or without a form error, so ShowGDPRPopupDone means that the flow ended, not
        // that consent was given.
        g->StartRoutine(g->FinishNextFrame());
        if (formError) eng::Log::Warning(formError->message);
    });
}

eng::Routine GDPRScript::FinishNextFrame() {
    co_await eng::NextFrame{};
    ShowGDPRPopupDone = true;
}

void GDPRScript::Register(eng::TypeRegistry& registry) {
    registry.Add<GDPRScript>("GDPRScript").Field("test", &GDPRScript::test).Method("CallGDPR", &GDPRScript::CallGDPR);
}

} // namespace game
