#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class Image;
class Text;
class TypeRegistry;
} // namespace eng
class BusMovement;

// The bus's death screen: shows the image and text, removes the bus and reloads the level 5 s later.
class BusMuerte final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr float kReloadDelay = 5.f;   // s of scaled time

    eng::Ref<eng::Image> customImage;
    eng::Ref<eng::Text> customText;
    eng::ObjectRef jugador;                      // the bus
    eng::Ref<BusMovement> hector;                // taken at the first frame

private:
    void OnStart() override;
    void OnUpdate() override;
    eng::Routine ReloadLater();

    bool reloading = false;
};
