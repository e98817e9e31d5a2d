#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/ServiceRecords.h"

namespace eng {
class TypeRegistry;
}

namespace game {

// The consent request of the ad network at start; tells the facade whether a privacy-options entry is
// required. Consent gates nothing: adverts load whatever the answer.
class GDPRScript final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    bool test = false;                // send the request with debug settings (test devices from the account settings)
    bool ShowGDPRPopupDone = false;

    void CallGDPR();

private:
    void OnConsentInfoUpdated(const std::optional<eng::FormError>& error);
    eng::Routine FinishNextFrame();
};

} // namespace game
