#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

namespace game {

// The black-panel switch, and a page check through the web-request utility.
class ShowBanner final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<ShowBanner> instance;

    // scene data
    eng::ObjectRef panelBlack;
    std::string connectionPage;   // the page IsConnected asks for; empty: it asks nothing and answers false

    void CheckMask(bool active);
    // Whether the page brought text back the last time it was asked for; every call starts a new ask
    // when none is on its way. So the first answer is false, and no frame waits for the network.
    bool IsConnected();

private:
    void OnStart() override;
    void OnDestroy() override;

    bool pageAnswered = false;
    bool asking = false;
};

} // namespace game
