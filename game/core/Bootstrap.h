#pragma once
#include "engine/core/Component.h"

// A start scene that skips the services: loads the menu at once.
class Bootstrap final : public eng::Component {
private:
    void OnStart() override;
};
