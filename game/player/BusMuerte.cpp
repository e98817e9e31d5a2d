#include "game/player/BusMuerte.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/player/BusMovement.h"

void BusMuerte::OnStart() {
    if (jugador) hector = jugador->GetComponent<BusMovement>();
}

void BusMuerte::OnUpdate() {
    if (!hector || hector->health > 0.f) return;
    for (eng::Component* shown : {static_cast<eng::Component*>(customImage.Get()), static_cast<eng::Component*>(customText.Get())}) {
        if (!shown) continue;
        shown->gameObject().SetActive(true);
        shown->SetEnabled(true);
    }
    world().Destroy(hector->Object());
    // The scene goes with the first reload; later frames of a dying bus must not queue more.
    if (!reloading) {
        reloading = true;
        StartRoutine(ReloadLater());
    }
}

eng::Routine BusMuerte::ReloadLater() {
    co_await eng::Seconds{kReloadDelay};
    // The level's scene changer does the reload when the scene has one.
    if (ChangeSceneManager* changer = ChangeSceneManager::Instance.Get()) changer->ReloadScene();
    else world().ReloadScene();
}

void BusMuerte::Register(eng::TypeRegistry& registry) {
    registry.Add<BusMuerte>("BusMuerte")
        .Field("customImage", &BusMuerte::customImage)
        .Field("customText", &BusMuerte::customText)
        .Field("jugador", &BusMuerte::jugador)
        .Field("hector", &BusMuerte::hector);
}
