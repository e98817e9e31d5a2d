#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// The settings' full-screen switch. The engine has no window mode to set yet, so the flag is kept here
// for the window runner to read (and for the resolution choice, which keeps it).
class FullScreen final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static bool isFullScreen;

    void SetFullScreen(bool fullScreen);
};
