/*
 * Decides each frame whether a wheel turns, and rotates it in its own space. OnCreate subscribes
 * to the time-stop events that keep isTimeStop current, OnStart classifies the scene, and OnUpdate
 * combines both with the drive input. DriveInput is static, so other wheel visuals can share the
 * same test.
 */
#include "game/player/rueda1Controlador.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/arena/FakePlayer.h"
#include "game/player/PvpTimeStopController.h"

bool rueda1Controlador::DriveInput(eng::World& world) {
    auto& input = world.GetModule<eng::Input>();
    return input.GetKey("W") || input.GetKey("S") || input.JoystickHorizontal("JoyLeft") != 0.f ||
           input.JoystickVertical("JoyLeft") != 0.f;
}

bool rueda1Controlador::IsRacingScene(const eng::World& world) {
    const int index = world.ActiveSceneBuildIndex();
    return index == kRacingLevelA || index == kRacingLevelB;
}

void rueda1Controlador::OnCreate() {
    // Subscriptions drop with the component, so a destroyed wheel is never called.
    timeStopStart = PvpTimeStopController::OnTimeStopStart.Subscribe([this](eng::ObjectRef caster) {
        eng::Transform* parent = transform().Parent();
        eng::GameObject& rider = (parent ? parent->Root() : transform().Root()).gameObject();
        // The flag is assigned, not accumulated, so the newest cast decides: one by the wheel's
        // own rider sets it to false.
        isTimeStop = caster != rider.Self();
    });
    timeStopEnd = PvpTimeStopController::OnTimeStopEnd.Subscribe([this] { isTimeStop = false; });
}

void rueda1Controlador::OnStart() {
    // Both results overwrite whatever the registered fields held before the start.
    IsRacingLevel = IsRacingScene(world());
    IsInMainmenu = world().ActiveSceneBuildIndex() == kMainMenu;
}

// A bot presses no keys, so its wheels are recognised by a FakePlayer on the root object.
bool rueda1Controlador::RiddenByBot() const {
    return bool(transform().Root().gameObject().GetComponent<FakePlayer>());
}

void rueda1Controlador::OnUpdate() {
    bool turning;
    // The order matters: a boss's wheel is decided before the menu and time-stop tests, so neither
    // can halt it. On racing levels no input is needed.
    if (IsBoss) turning = true;
    else if (IsInMainmenu) turning = false;
    else turning = (IsRacingLevel || DriveInput(world()) || RiddenByBot()) && !isTimeStop;
    // Scaling by the frame time keeps the speed independent of frame rate: 360 degrees/s over a
    // 0.02 s frame turns 7.2 degrees.
    if (turning) transform().Rotate({rotateSpeed * world().time().deltaTime, 0.f, 0.f}, eng::Space::Self);
}

void rueda1Controlador::Register(eng::TypeRegistry& registry) {
    registry.Add<rueda1Controlador>("rueda1Controlador")
        .Field("rotateSpeed", &rueda1Controlador::rotateSpeed)
        .Field("IsRacingLevel", &rueda1Controlador::IsRacingLevel)
        .Field("IsInMainmenu", &rueda1Controlador::IsInMainmenu)
        .Field("IsBoss", &rueda1Controlador::IsBoss)
        .Field("isTimeStop", &rueda1Controlador::isTimeStop);
}
