#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

namespace game {

// Shows the offline notice whenever the application is paused or resumed without a network.
class CheckNetwork final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<CheckNetwork> instance;

    eng::ObjectRef internetPanel;   // the offline notice (scene data)
    bool isConnected = false;

    bool IsConnected();
    void InternetCheck() { IsConnected(); }
    void ActiveInternet(bool active);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
};

} // namespace game
