#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

namespace game {

// Asks the facade for an app-open advert when its scene starts (the facade shows none).
class CheckAOA final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    void OnStart() override;
};

} // namespace game
