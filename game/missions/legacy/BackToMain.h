#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// The older quit button. The preferences are saved first: a platform may end the process at the quit.
class BackToMain final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    void BackToMainMenu();   // button
};
