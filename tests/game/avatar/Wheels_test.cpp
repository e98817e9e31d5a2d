/*
 * Checks what a chair does while it rolls: the turning wheels, the volume of the loop, the depth
 * of the trail and a simpler key-driven sound. The parameter tables choose a scene, a boss flag
 * and an input, and the input is queued before a Step so that the frame can see it. In scenes 5
 * and 19 the chair counts as driving with no input, while in scene 1 the keys have no effect. Time
 * stops arrive through static events that carry the casting object, and a wheel compares that
 * object with its own player.
 */
#include "AvatarFixture.h"
#include "engine/audio/AudioSource.h"
#include "game/player/PvpTimeStopController.h"
#include "game/player/RuedasSonido.h"
#include "game/player/WheelChairSFX.h"
#include "game/player/WheelChairTrail.h"
#include "game/player/rueda1Controlador.h"
#include "support/NamedCase.h"

namespace avatartest {
namespace {

// Who casts the time stop: nobody, the player the wheel belongs to, or a separate bot.
enum class Cast { None, Own, Other };
struct SpinCase : testsupport::NamedCase {
    int scene;
    bool boss;
    bool keyW;
    float stick;
    Cast cast;
    bool turns;
};
class WheelSpin : public AvatarTest, public testing::WithParamInterface<SpinCase> {};

TEST_P(WheelSpin, TurnsOnlyWhenDrivingOrRacingAndFreezesInAForeignTimeStop) {
    const auto& c = GetParam();
    world.LoadScene(c.scene);
    auto& player = Make("Player");
    // The extra level means the wheel's direct parent is not the player, so the owner has to be
    // found further up.
    auto& holder = Make("Holder", &player.transform());
    auto& wheelObject = Make("Wheel", &holder.transform());
    auto wheel = wheelObject.AddComponent<rueda1Controlador>();
    wheel->IsBoss = c.boss;
    auto& bot = Make("Bot");
    if (c.keyW) input().QueueKey("W", true);
    if (c.stick != 0.f) input().AddJoystick("JoyLeft").SetAxes({c.stick, 0.f});
    // One frame runs before any event is raised, so the wheel has started by then.
    Step();
    if (c.cast == Cast::Own) PvpTimeStopController::OnTimeStopStart.Raise(player.Self());
    if (c.cast == Cast::Other) PvpTimeStopController::OnTimeStopStart.Raise(bot.Self());
    // Taken after that first frame and the event, so the measured turn covers exactly the ten
    // frames below.
    const eng::quat before = wheelObject.transform().LocalRotation();
    Step(10);
    // Undoing the earlier rotation leaves only the turn made since then. Its size is read from the
    // angle, which carries no direction.
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * wheelObject.transform().LocalRotation()));
    // 360 degrees a second is 6 degrees a frame, so ten frames give 60. That is well under half a
    // turn, so the angle cannot be mistaken for a shorter way round.
    if (c.turns) EXPECT_NEAR(turned, 60.f, 0.5f);   // 360 deg/s for 10 frames
    else EXPECT_NEAR(turned, 0.f, 1e-3f);
    // Sideways axis: the wheel's forward tips, its right stays.
    EXPECT_NEAR(glm::dot(wheelObject.transform().Right(), eng::vec3(1.f, 0.f, 0.f)), 1.f, 1e-4f);

    // The end event names no caster, so it releases a wheel whoever stopped it.
    PvpTimeStopController::OnTimeStopEnd.Raise();
    EXPECT_FALSE(wheel->isTimeStop);
}
// The negative stick shows that rolling the other way counts as driving too. The boss row combines
// scene 1, no input and a foreign time stop, each of which would keep an ordinary wheel still.
INSTANTIATE_TEST_SUITE_P(Cases, WheelSpin,
                         testing::Values(SpinCase{"IdleStill", 3, false, false, 0.f, Cast::None, false},
                                         SpinCase{"KeyW", 3, false, true, 0.f, Cast::None, true},
                                         SpinCase{"Stick", 3, false, false, -0.3f, Cast::None, true},
                                         SpinCase{"RacingLevel", 5, false, false, 0.f, Cast::None, true},
                                         SpinCase{"RacingLevel19", 19, false, false, 0.f, Cast::None, true},
                                         SpinCase{"MainMenuStill", 1, false, true, 0.f, Cast::None, false},
                                         SpinCase{"OwnTimeStopTurns", 3, false, true, 0.f, Cast::Own, true},
                                         SpinCase{"BotTimeStopFreezes", 3, false, true, 0.f, Cast::Other, false},
                                         SpinCase{"BossAlwaysTurns", 1, true, false, 0.f, Cast::Other, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One rolling situation with the volume and the trail depth expected after six frames.
struct SoundCase : testsupport::NamedCase {
    int scene;
    bool boss;
    bool keyS;
    float trailZ;        // expected local depth of the trail
    float volume;        // after 6 frames of 1/60 s
};
class RollingSound : public AvatarTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(RollingSound, FadesTowardTheDrivingTargetAndTheTrailMovesInRacingLevels) {
    const auto& c = GetParam();
    world.LoadScene(c.scene);
    auto& chair = Make("Chair");
    auto source = chair.AddComponent<eng::AudioSource>();
    auto sfx = chair.AddComponent<WheelChairSFX>();
    sfx->WheelChairLoopSFX = source;
    sfx->IsBoss = c.boss;
    auto& trailObject = Make("Trail", &chair.transform());
    // Starts at -0.3, which is also the depth expected outside the racing levels, so a trail that
    // moves there by mistake is noticed.
    trailObject.transform().SetLocalPosition({0.f, 0.1f, -0.3f});
    trailObject.AddComponent<WheelChairTrail>()->RacingPosZ = -0.9f;
    if (c.keyS) input().QueueKey("S", true);
    // The volume depends on the number of frames, so a change here also needs a new exponent in
    // kSixFrames.
    Step(6);
    EXPECT_TRUE(source->loop);
    EXPECT_NEAR(source->volume, c.volume, 1e-4f);
    EXPECT_NEAR(trailObject.transform().LocalPosition().z, c.trailZ, 1e-5f);
}
// Each frame closes 4/60 of the gap: after six frames 1 - (1 - 1/15)^6.
const float kSixFrames = 1.f - std::pow(1.f - 4.f / 60.f, 6.f);
// kSixFrames is about 0.34 on the way to a full volume of 1. The racing row reaches it with no
// key, while the boss stays silent even with one held.
INSTANTIATE_TEST_SUITE_P(Cases, RollingSound,
                         testing::Values(SoundCase{"Silent", 3, false, false, -0.3f, 0.f},
                                         SoundCase{"KeyS", 3, false, true, -0.3f, kSixFrames},
                                         SoundCase{"Racing", 19, false, false, -0.9f, kSixFrames},
                                         SoundCase{"MainMenu", 1, false, true, -0.3f, 0.f},
                                         SoundCase{"Boss", 3, true, true, -0.3f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AvatarTest, OldWheelSoundFollowsTheKeysAndThePause) {
    auto& o = Make("Wheels");
    auto source = o.AddComponent<eng::AudioSource>();
    o.AddComponent<RuedasSonido>()->rueda = source;
    Step();
    EXPECT_FALSE(source->Enabled());
    input().QueueKey("W", true);
    Step();
    EXPECT_TRUE(source->Enabled());
    // The key is still down, so the pause alone has to switch the source off.
    PauseMenu::gameIsPaused = true;
    Step();
    EXPECT_FALSE(source->Enabled());
}

} // namespace
} // namespace avatartest
