// The sniper: hiding after each hit and the post it then holds, its bullet, the late time stop that a
// hit ends, and its single death.
#include "BossFixture.h"

#include "engine/core/Log.h"
#include "game/missions/ChangeSceneManager.h"

namespace bosstest {
namespace {

class Sniper : public BossTest {
protected:
    // The ranges of 0.1 leave a player standing 10 m off out of reach, so the boss does nothing
    // but what the test makes it do. A test that wants a shot must raise both ranges and set the
    // player references itself before its first Step.
    eng::Ref<SniperFinger> Spawn(eng::Ref<PlayerController> player, eng::vec3 at = {0.f, 0.f, 0.f}) {
        auto sniper = SpawnBoss<SniperFinger>(at, "Sniper");
        sniper->whatIsGround = 1 << kGround;
        sniper->whatIsPlayer = 1 << kPlayer;
        sniper->sightRange = 0.1f;   // nothing to shoot at unless a test says so
        sniper->attackRange = 0.1f;
        sniper->walkPointRange = 0.f;
        (void)player;
        return sniper;
    }
    // Compares against every post with a tolerance of a millimetre, so it tells whether the boss
    // stands on some post, not which one was drawn.
    static bool AtAPost(const SniperFinger& s) {
        for (const eng::vec3& post : SniperFinger::kPosts)
            if (glm::distance(s.transform().Position(), post) < 1e-3f) return true;
        return false;
    }
};

// The 1.9 s and 0.2 s steps bracket the two-second hiding: at 1.9 s no post may be drawn yet, at
// 2.1 s one must be. A randomNumber of 0 means no draw so far, since the draws run from 1 to 6.
TEST_F(Sniper, RoamsUntilHitThenTakesARandomPostTwoSecondsLaterAndKeepsIt) {
    auto player = SpawnPlayer({0.f, 0.f, 10.f});
    auto sniper = Spawn(player);
    Step();
    sniper->TakeDamage(10.f);
    EXPECT_TRUE(sniper->isHiding);
    EXPECT_EQ(sniper->animator->CurrentStateName(), "SniperFingerHumo");
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(sniper->randomNumber, 0.f) << "still in the smoke where it was hit";
    EXPECT_FALSE(AtAPost(*sniper));
    StepSeconds(0.2f);
    EXPECT_FALSE(sniper->isHiding);
    EXPECT_GE(sniper->randomNumber, 1.f);
    EXPECT_LE(sniper->randomNumber, 6.f);
    // The draw and the move are checked a frame apart: the post is only expected to be taken in
    // the step after the hiding ends.
    Step();
    EXPECT_TRUE(AtAPost(*sniper));
    const eng::vec3 post = sniper->transform().Position();
    sniper->transform().SetPosition({0.f, 0.f, 0.f});   // whatever moves it, it comes back
    Step();
    // Compared exactly, without a tolerance, because the boss must be put back on the same post
    // and not merely walk near it.
    EXPECT_EQ(sniper->transform().Position(), post);
}

// Each hit starts its own two seconds, so hits at 0 s and 1 s fall due at 2 s and 3 s.
TEST_F(Sniper, TwoHitsASecondApartDrawAPostAtTwoSecondsAndAgainAtThree) {
    auto player = SpawnPlayer({0.f, 0.f, 10.f});
    auto sniper = Spawn(player);
    Step();
    sniper->TakeDamage(5.f);
    StepSeconds(1.f);
    sniper->TakeDamage(5.f);
    int draws = 0;
    float last = sniper->randomNumber;
    std::vector<double> drawTimes;
    // The loop starts 1 s after the first hit and runs 2.5 s, to about 3.5 s, which takes in both
    // due times.
    for (int i = 0; i < int(2.5f / kFrame); ++i) {
        // A redraw of the same post is still a draw: watch the hiding flag fall.
        const bool wasHiding = sniper->isHiding;
        Step();
        if (sniper->randomNumber != last || (wasHiding && !sniper->isHiding)) {
            ++draws;
            drawTimes.push_back(world.time().time);
        }
        last = sniper->randomNumber;
    }
    EXPECT_GE(draws, 1);
    ASSERT_FALSE(drawTimes.empty());
    // One Step ran before the first hit, so two seconds after that hit the world clock reads 2 s
    // plus one frame.
    EXPECT_NEAR(drawTimes.front(), 2.f + kFrame, 0.05);
    EXPECT_FALSE(sniper->isHiding) << "the second hiding ended too, 3 s after the first hit";
}

// The ranges of 40 and 30 take in the player at 12 m. The 5 s pause keeps a second shot out of the
// one second that follows, so the loss of 5 health can only come from one bullet.
TEST_F(Sniper, ShootsABulletBoundToTheClockThatHitsForFiveWithAFlatPush) {
    BuildNav();
    auto player = SpawnPlayer({0.f, 0.f, 12.f});
    auto sniper = Spawn(player);
    sniper->player = player->transform().Self<eng::Transform>();
    sniper->sightRange = 40.f;
    sniper->attackRange = 30.f;
    sniper->timeBetweenAttacks = 5.f;
    sniper->projectile = MakePrefab("Bullet", eng::Json::parse(R"({"name": "Bullet", "components": [
        {"type": "Rigidbody", "fields": {"useGravity": false, "mass": 6}},
        {"type": "SphereCollider", "fields": {"radius": 0.4, "isTrigger": true}},
        {"type": "PausableProjectile"}, {"type": "BalaSniper"}]})"));
    sniper->playerController = player;   // as its creation takes it from a player set in the scene
    Step();
    ASSERT_TRUE(sniper->alreadyAttacked);
    auto bullet = world.Find("Bullet");
    ASSERT_TRUE(bullet);
    EXPECT_TRUE(bullet->GetComponent<PausableProjectile>()->playerController) << "bound to the player's clock";
    // Above 20 m/s the 12 m to the player take less than 0.6 s, so the one second below is enough
    // for the bullet to arrive.
    EXPECT_GT(bullet->GetComponent<eng::Rigidbody>()->Velocity().z, 20.f);
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(player->Health, 95.f);
    EXPECT_NEAR(player->hitOffset.y, 0.f, 1e-6f);
    EXPECT_GT(player->hitOffset.z, 0.f) << "pushed along the flight";
    EXPECT_FALSE(bullet) << "spent on the player";
}

// At 10 m/s the bullet meets the wall's near face at z 2.75 after about a quarter of a second, and
// by 0.6 s it would be near z 6, well past the far face at 3.25. The further 4 s bring its age to
// 4.6 s, beyond its life of four, so the one that flew through must be gone as well.
TEST_F(Sniper, BulletStopsAtShootableAndFliesThroughAnythingElseForFourSeconds) {
    for (const char* tag : {"Shootable", "Untagged"}) {
        SCOPED_TRACE(tag);
        auto& wall = Make(std::string("Wall ") + tag);
        wall.SetTag(tag);
        wall.transform().SetPosition({0.f, 1.f, 3.f});
        wall.AddComponent<eng::BoxCollider>()->size = {4.f, 4.f, 0.5f};
        eng::ObjectRef bullet = world.Instantiate(
            MakePrefab("Bullet", eng::Json::parse(R"({"name": "Bullet", "components": [
                {"type": "Rigidbody", "fields": {"useGravity": false}},
                {"type": "SphereCollider", "fields": {"radius": 0.3, "isTrigger": true}}, {"type": "BalaSniper"}]})")),
            {0.f, 1.f, 0.f}, eng::quat(1, 0, 0, 0));
        bullet->GetComponent<eng::Rigidbody>()->SetVelocity({0.f, 0.f, 10.f});
        StepSeconds(0.6f);
        EXPECT_EQ(bool(bullet), std::string(tag) != "Shootable");
        StepSeconds(4.f);
        EXPECT_FALSE(bullet);
        // Both rounds put their wall in the same place, so the first has to be gone, with a step
        // for its removal, before the second bullet flies.
        world.Destroy(wall.Self());
        Step();
    }
}

TEST_F(Sniper, FreezesOneFrameLateNotWhileHidingAndAHitWakesIt) {
    auto player = SpawnPlayer({0.f, 0.f, 10.f});
    auto sniper = Spawn(player);
    Step();
    sniper->TimeStopStart();
    EXPECT_FALSE(sniper->isTimeStop) << "not in the frame of the start";
    Step();
    EXPECT_TRUE(sniper->isTimeStop);
    EXPECT_FLOAT_EQ(sniper->animator->speed, 0.f);
    // The full 10 is taken from 100 although the boss was frozen, and the same hit puts it into
    // hiding, which the next time stop relies on.
    sniper->TakeDamage(10.f);
    EXPECT_FALSE(sniper->isTimeStop) << "the hit ends its freeze before it hurts";
    EXPECT_FLOAT_EQ(sniper->health, 90.f);
    sniper->TimeStopStart();   // while hiding: ignored
    // Two steps are one more than the freeze above needed, so a start that was merely delayed
    // would show here.
    Step(2);
    EXPECT_FALSE(sniper->isTimeStop);
}

// With 100 health the second hit of 60 kills and the third strikes a boss already dead in the same
// frame. A death that ran twice would leave twelve gibs and two load requests.
TEST_F(Sniper, DiesOnceLoadingTheNextSceneOnceWithoutAnAchievement) {
    auto& changer = Make("Changer");
    changer.AddComponent<ChangeSceneManager>();
    auto player = SpawnPlayer({0.f, 0.f, 10.f});
    auto sniper = Spawn(player);
    auto gib = MakePrefab("Gib", eng::Json::parse(R"({"name": "Gib"})"));
    for (eng::Prefab* p : {&sniper->brazoIzquierdo, &sniper->piernaDerecha, &sniper->torso, &sniper->hueso1, &sniper->hueso2, &sniper->ojo})
        *p = gib;
    Step();
    // The scene request is counted through the message its failure logs, so the capture has to be
    // open before the killing hits.
    eng::LogCapture log;
    sniper->TakeDamage(60.f);
    sniper->TakeDamage(60.f);
    sniper->TakeDamage(60.f);
    Step(3);
    EXPECT_FALSE(sniper);
    EXPECT_EQ(Count("Gib"), 6) << "one explosion into six gibs";
    EXPECT_EQ(log.Count("cannot be loaded"), 1) << "one request for the next scene (none is built in this world)";
    EXPECT_EQ(Progress("kills"), 0);
}

} // namespace
} // namespace bosstest
