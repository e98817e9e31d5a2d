#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class Image;
class Text;
class TypeRegistry;
} // namespace eng
class BusMovement;
class PlayerController;
class PlayerShoot;

// The in-level overlay that darkens each skill button by its remaining cooldown, shows the minigun
// belt and the time-stop screen effect. Any of its parts may be absent.
class ButtonCoolDownController : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<BusMovement> busMovment;         // on the bus: its shot's cooldown only
    eng::Ref<eng::Image> ShootCDFilterImage;
    eng::Ref<::PlayerController> PlayerController;
    eng::Ref<eng::Image> UIACDImage, FartCDImage, BombControlRemoteCDImage, BombControlRemoteCDImage2,
        BombControlRemoteCDImage3, JumpCDImage, BonkCDImage, PistolCDImage, ClockCDImage, ChainSawCDImage, BombCDImage,
        MinigunCDImage, JetpackFuelImage, JetpackCDImage, ThrowHatCDImage;
    eng::Ref<PlayerShoot> hat;
    eng::ObjectRef MiniBulletNumberSection;
    eng::Ref<eng::Text> MiniBulletNumberText;
    eng::Ref<eng::Text> ChainsawText;
    eng::ObjectRef TimeStopFX;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ShowTimeStop(bool shown);
    eng::Subscription clockStart, clockEnd, stopStart, stopEnd;
};
