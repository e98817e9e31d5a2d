/*
 * Keeps one persistent instance that tests reachability and switches the offline panel. A pause or
 * resume calls IsConnected and passes the opposite of its answer to ActiveInternet. InternetCheck
 * refreshes the flag without touching the panel.
 */
#include "game/services/CheckNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Connectivity.h"

namespace game {

eng::Ref<CheckNetwork> CheckNetwork::instance;

void CheckNetwork::OnCreate() {
    if (instance && instance.Get() != this) {
        world().Destroy(Object());
        return;
    }
    instance = Self<CheckNetwork>();
    world().DontDestroyOnLoad(Object());
}

void CheckNetwork::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

// Queries afresh at each call and also updates the isConnected field, which otherwise keeps the
// last answer.
bool CheckNetwork::IsConnected() {
    isConnected = eng::Connectivity::IsReachable();
    eng::Log::Info(isConnected ? "connected!!" : "Error connection!");
    return isConnected;
}

void CheckNetwork::ActiveInternet(bool active) {
    if (eng::GameObject* panel = internetPanel.Get()) panel->SetActive(active);
}

void CheckNetwork::OnApplicationPause(bool) {
    // A duplicate that has not claimed the instance must not drive its own panel.
    if (instance.Get() != this) return;
    ActiveInternet(!IsConnected());
}

void CheckNetwork::Register(eng::TypeRegistry& registry) {
    registry.Add<CheckNetwork>("CheckNetwork")
        .Field("internetPanel", &CheckNetwork::internetPanel)
        .Method("InternetCheck", &CheckNetwork::InternetCheck)
        .Method("ActiveInternet", &CheckNetwork::ActiveInternet);
}

} // namespace game
