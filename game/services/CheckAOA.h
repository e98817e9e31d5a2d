#pragma once
#include "engine/core/Component.h"

namespace game {

// Asks the facade for an app-open advert when its scene starts (the facade shows none).
class CheckAOA final : public eng::Component {
private:
    void OnStart() override;
};

} // namespace game
