// The arena scene (build index 24) played whole: bots fighting one another to the end for several seeds,
// the autopilot in the human's seat, and surrender by a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <set>

#include "engine/nav/NavMeshWorld.h"
#include "engine/input/Input.h"
#include "engine/services/AdvertScreen.h"
#include "engine/ui/UiModule.h"
#include "game/arena/EndPVPPanel.h"
#include "game/arena/FakePlayer.h"
#include "game/arena/PVPLevel.h"
#include "game/arena/PlayerInfo.h"
#include "game/arena/PVPManager.h"
#include "game/arena/PortalManager.h"
#include "game/arena/teleporter.h"
#include "game/core/CoinController.h"
#include "game/services/TolvoBridge.h"
#include "game/player/LoadWheelChairNCharacter.h"
#include "game/player/PlayerController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace {

constexpr int kArena = 24;
// One step stands for a sixtieth of a second of game time, so a loop of 30 steps is half a second
// and one of 120 is two seconds.
constexpr float kFrame = 1.f / 60.f;

// The simulated networks load their adverts on their own threads: wait, in real time, for one.
bool WaitForARewardedAdvert(eng::World& world) {
    // Each round sleeps at least 2 ms, so the wait lasts at least two seconds of real time before
    // it gives up. Stepping without the sleep could use up all the rounds before a loading thread
    // has delivered. The world moves on meanwhile by up to 1000 steps, so callers must expect
    // later game state on return.
    for (int i = 0; i < 1000; ++i) {
        if (game::TolvoBridge* bridge = game::TolvoBridge::instance.Get())
            if (bridge->canShowRewardAdmobHigh() || bridge->canShowRewardAdmobMedium() || bridge->canShowRewardAdmobLow()) return true;
        world.Step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Without a wallet the result is -1, which can't be mistaken for an empty wallet holding 0.
int Coins() {
    CoinController* wallet = CoinController::Instance.Get();
    return wallet ? wallet->GetCoin() : -1;
}

// The board's four rows after the end: every combatant once, the places 1 to 4, and the names shown.
void ExpectBoardOfFour(testsupport::LevelSession& session) {
    // A fatal assertion leaves just this helper, not the test that called it, so the caller's next
    // checks still run after a failure here.
    PVPManager* manager = PVPManager::Instance.Get();
    ASSERT_TRUE(manager);
    const auto& rows = manager->GetSortedRanking();
    ASSERT_EQ(rows.size(), 4u);
    std::set<std::string> ids;
    for (size_t k = 0; k < rows.size(); ++k) {
        // Index, place and row name go together: index 0 must hold place 1 and be shown in Row1,
        // index 3 place 4 in Row4.
        EXPECT_EQ(rows[k].rank, int(k) + 1) << "the places are 1 to 4";
        ids.insert(rows[k].playerInfo.UniqueID);
        EXPECT_EQ(session.Text("Board/Rows/Row" + std::to_string(k + 1) + "/Name"), rows[k].playerInfo.PlayerName);
        EXPECT_FALSE(rows[k].playerInfo.CharacterName.empty());
    }
    // The set drops repeated ids, so a combatant listed twice would leave fewer than four.
    EXPECT_EQ(ids.size(), 4u) << "each combatant ranked once";
}

class ArenaSeeds : public testing::TestWithParam<uint64_t> {};

// The human leaves at once; the three bots hunt, shoot, jump and fetch medkits until one is left.
TEST_P(ArenaSeeds, BotsFightToTheEndInBoundedTime) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kArena, GetParam()));
    auto& world = session.world();
    world.Step(kFrame);
    PVPManager* manager = PVPManager::Instance.Get();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(manager->currentPVPLevel) << "a variant is in play";
    ASSERT_TRUE(world.GetModule<eng::NavMeshWorld>().HasNavMesh());
    for (auto& bot : world.FindObjectsOfType<FakePlayer>()) {
        auto body = bot->GetComponent<LoadWheelChairNCharacter>();
        ASSERT_TRUE(body && body->currentCharacter) << "every bot has a body, even without matchmaking's list";
        EXPECT_EQ(bot->unlockedEquipmentList.size(), 3u);
    }
    // Read before the knock-out, because the payment checked further down is measured against this
    // balance.
    const int coinsBefore = Coins();
    // Going out while all three bots are still in play is what makes the human's place 4 below.
    manager->playerController->KillPlayer();
    for (int i = 0; i < 3; ++i) world.Step(kFrame);
    // Knocked out, the human flies the spectator camera with the keys: W ahead.
    eng::GameObject* spectator = world.Find("SpectatorTarget").Get();
    ASSERT_TRUE(spectator);
    const eng::vec3 seat = spectator->transform().Position();
    auto& input = world.GetModule<eng::Input>();
    // The key counts as held from here until the matching release, so the camera gets a full
    // second of flight.
    input.QueueKey("W", true);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    input.QueueKey("W", false);
    EXPECT_GT(glm::length(spectator->transform().Position() - seat), 2.f) << "the spectator flies";

    // The cap turns a match that doesn't end into a failed assertion instead of a test that hangs.
    const int limit = int(240.f / kFrame);
    int frame = 0;
    for (; frame < limit && !session.Active("Board"); ++frame) world.Step(kFrame);
    ASSERT_TRUE(session.Active("Board")) << "the match ends within 240 s; bots left: " << manager->fakePlayers.size();
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    ExpectBoardOfFour(session);
    EXPECT_EQ(manager->GetMainPlayerRank(), 4);
    auto board = world.Find("Board")->GetComponent<EndPVPPanel>();
    // 50 to 100 is the range for fourth place, the same as the last entries of the tables in the
    // autopilot test.
    EXPECT_GE(board->coinReward, 50);
    EXPECT_LE(board->coinReward, 100);
    EXPECT_EQ(Coins(), coinsBefore + board->coinReward) << "paid once";
    EXPECT_EQ(session.IntOnDisk(CoinController::CoinKey), Coins()) << "and saved at once";
    // Two more seconds with the board open give a repeated payment time to show up in the balance.
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    EXPECT_EQ(Coins(), coinsBefore + board->coinReward) << "and only once";
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ArenaSeeds, testing::Values(1u, 2u, 3u, 4u));

TEST(Arena, AutopilotPlaysTheHumanAndTheBoardPaysItsPlace) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kArena, 5));
    auto& world = session.world();
    world.Step(kFrame);
    const int coinsBefore = Coins();
    // A negative reading is taken as 0, so the difference worked out after the match counts from
    // zero.
    const int defeatsBefore = std::max(testsupport::LevelSession::Progress("DefeatEnemies"), 0);
    testsupport::AutopilotSettings settings;
    settings.seed = 5;
    settings.attackRange = 2.4f;
    // What the pilot may regard as a living opponent: an object with the bot component that isn't
    // already on its way out.
    settings.alive = [](const eng::GameObject& o) { return o.GetComponent<FakePlayer>() && !o.IsBeingDestroyed(); };
    // The goal's condition refers to the session by reference, so the session has to outlive the
    // pilot. Declaring it first ensures that.
    testsupport::Autopilot pilot(world, {testsupport::Goal::Survive("fight until the board", [&] { return session.Active("Board"); }, "Player")},
                                 settings);
    ASSERT_TRUE(pilot.RunGoals(300.f));
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    ExpectBoardOfFour(session);
    const int rank = PVPManager::Instance->GetMainPlayerRank();
    const int reward = world.Find("Board")->GetComponent<EndPVPPanel>()->coinReward;
    // Lowest and highest reward by place, indexed by place minus one: second place reads index 1
    // and must pay 300 to 500.
    static constexpr int kLow[] = {500, 300, 100, 50}, kHigh[] = {1000, 500, 200, 100};
    // These two checks must come before the lookups, since a place outside 1 to 4 would index past
    // the tables.
    ASSERT_GE(rank, 1);
    ASSERT_LE(rank, 4);
    EXPECT_GE(reward, kLow[rank - 1]) << "place " << rank;
    EXPECT_LE(reward, kHigh[rank - 1]) << "place " << rank;
    EXPECT_EQ(session.Text("Board/Reward/Amount").empty(), false);
    // The human's own kills pay 100 each on top, and each counts one defeat.
    const int kills = std::max(testsupport::LevelSession::Progress("DefeatEnemies"), 0) - defeatsBefore;
    // For example, a reward of 400 with two kills must raise the balance by 400 + 200 = 600.
    EXPECT_EQ(Coins(), coinsBefore + reward + 100 * kills);
}

// A bot worn down to its last hit, finished by the autopilot's bat: 100 coins and one defeat, at once.
TEST(Arena, TheHumansFinishingBlowPaysAHundredAndCountsADefeat) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kArena, 6));
    auto& world = session.world();
    world.Step(kFrame);
    PVPManager* manager = PVPManager::Instance.Get();
    // The size check also guards the call to front() below, which needs a list that isn't empty.
    ASSERT_TRUE(manager && manager->fakePlayers.size() == 3u);
    const int coinsBefore = Coins();
    const int defeatsBefore = std::max(testsupport::LevelSession::Progress("DefeatEnemies"), 0);
    eng::Ref<FakePlayer> prey = manager->fakePlayers.front();
    // With one point of health left a single hit is enough, and clearing the invincibility flag
    // next lets that hit count.
    prey->Health = 1.f;
    prey->IsInvincible = false;
    for (auto& bot : manager->fakePlayers)
        if (bot != prey) bot->IsInvincible = true;   // only the human's blow may finish the prey
    testsupport::AutopilotSettings settings;
    settings.seed = 6;
    // The reference is tested before it is followed, because the prey may be gone by the time the
    // pilot asks. The addresses are then compared, so the other two bots don't count as targets.
    settings.alive = [&](const eng::GameObject& o) { return prey && &o == &prey->gameObject() && !o.IsBeingDestroyed(); };
    testsupport::Autopilot pilot(world, {testsupport::Goal::KillAll("Player")}, settings);
    // Either sign ends the run: the health has reached zero, or the bot object has already
    // disappeared and its health can no longer be read.
    ASSERT_TRUE(pilot.RunUntil([&] { return !prey || prey->Health <= 0.f; }, 60.f, "the finishing blow"));
    EXPECT_EQ(Coins(), coinsBefore + 100);
    EXPECT_EQ(testsupport::LevelSession::Progress("DefeatEnemies"), defeatsBefore + 1);
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    EXPECT_EQ(Coins(), coinsBefore + 100) << "one reward per bot";
}

TEST(Arena, SurrenderByClickEndsTheMatchWithTheHumanLast) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kArena, 9));
    auto& world = session.world();
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    ASSERT_TRUE(world.GetModule<eng::UiModule>().Click("HUD/Surrender"));
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    ASSERT_TRUE(session.Active("Board"));
    ExpectBoardOfFour(session);
    EXPECT_EQ(PVPManager::Instance->GetMainPlayerRank(), 4);
    EXPECT_TRUE(world.FindObjectsOfType<FakePlayer>().empty()) << "the bots are gone";
    EXPECT_TRUE(world.Find("Player")) << "the human stays";

    // Doubling the reward pays it once more and counts the box up to twice as much.
    const int reward = world.Find("Board")->GetComponent<EndPVPPanel>()->coinReward;
    // Balance after the first payment. The advert must add the reward once more, so a reward of 80
    // gives 80 more coins here and 160 in the box.
    const int coins = Coins();
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    ASSERT_TRUE(WaitForARewardedAdvert(world));
    ASSERT_TRUE(world.GetModule<eng::UiModule>().Click("Board/Reward/WatchAd"));
    auto& adverts = world.GetModule<eng::AdvertScreen>();
    // The wait has two parts, up to 10 seconds for the advert to open and up to 20 for it to
    // close. Without the assertion between them, an advert that didn't open would pass the second
    // loop at once.
    for (int i = 0; i < 600 && !adverts.Showing(); ++i) world.Step(kFrame);
    ASSERT_TRUE(adverts.Showing()) << "the advert";
    for (int i = 0; i < 1200 && adverts.Showing(); ++i) world.Step(kFrame);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_EQ(Coins(), coins + reward);
    EXPECT_EQ(session.CountEvents("Watch_ad_to_x2_token_reward"), 1);
    // The amount is counted up over time, so its text is compared after two more seconds, while
    // the coins were already checked above.
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
    EXPECT_EQ(session.Text("Board/Reward/Amount"), std::to_string(2 * reward));

    // Play again: the menu comes up with the request to reopen matchmaking stored.
    world.GetModule<eng::Input>().QueueNamedClick("Board/Replay");
    // The click is only queued, so the world has to be stepped before the scene change can be
    // seen.
    for (int i = 0; i < 5; ++i) world.Step(kFrame);
    EXPECT_EQ(world.ActiveSceneBuildIndex(), 1);
    EXPECT_EQ(eng::Preferences::Shared().GetInt("PlayAgainPVP", 0), 1);
}

// The try-out offer comes on every third start (the stored countdown, 3 by default): the match stands
// still while it is open, and a watched advert rebuilds the human with the locked item and its bonus.
TEST(Arena, TryOutOfferOnTheThirdStartRebuildsTheHumanWithTheLockedItem) {
    // One session serves all three launches, so the stored countdown carries over from one start
    // to the next.
    testsupport::LevelSession session;
    for (int start = 1; start <= 2; ++start) {
        ASSERT_TRUE(session.Launch(kArena, uint64_t(start)));
        session.world().Step(kFrame);
        EXPECT_FALSE(session.Active("TryOut")) << "start " << start;
        EXPECT_EQ(session.world().time().timeScale, 1.f);
    }
    ASSERT_TRUE(session.Launch(kArena, 3));
    auto& world = session.world();
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    ASSERT_TRUE(session.Active("TryOut")) << "the third start offers";
    EXPECT_EQ(world.time().timeScale, 0.f) << "and holds the match";
    // Name and bonus are read while the card is open. Which item is offered can differ, so the
    // checks after the advert branch on these two texts.
    const std::string item = session.Text("TryOut/Card/Name");
    const std::string stat = session.Text("TryOut/Card/Stat");
    ASSERT_TRUE(item == "granny" || item == "Racer") << item;   // the two not unlocked at first

    ASSERT_TRUE(WaitForARewardedAdvert(world));
    ASSERT_TRUE(world.GetModule<eng::UiModule>().Click("TryOut/Card/Watch"));
    EXPECT_EQ(session.CountEvents("Watch_ad_to_try_" + item), 1);
    auto& adverts = world.GetModule<eng::AdvertScreen>();
    for (int i = 0; i < 600 && !adverts.Showing(); ++i) world.Step(kFrame);
    for (int i = 0; i < 1200 && adverts.Showing(); ++i) world.Step(kFrame);
    for (int i = 0; i < 60; ++i) world.Step(kFrame);
    EXPECT_FALSE(session.Active("TryOut"));
    EXPECT_EQ(world.time().timeScale, 1.f);
    auto human = PVPManager::Instance->playerController;
    ASSERT_TRUE(human);
    auto avatar = human->GetComponent<LoadWheelChairNCharacter>();
    // The two items change different things: granny replaces the character, while Racer replaces
    // the wheelchair.
    if (item == "granny") {
        EXPECT_EQ(avatar->currentCharacterName, "granny");
        EXPECT_EQ(human->GetComponent<PlayerInfo>()->CharacterName, "granny") << "the board shows the tried character";
    } else {
        EXPECT_EQ(avatar->currentWheelChairName, "Racer");
    }
    // The expected totals are the bonus on top of 100 health, so 50 gives 150. Damage is a
    // fraction, so 50% is 0.5, and a text matching none of the first three must mean a bonus of 1.
    if (stat == "HP + 50") EXPECT_EQ(human->MaxHp, 150);
    else if (stat == "HP + 100") EXPECT_EQ(human->MaxHp, 200);
    else if (stat == "DMG + 50%") EXPECT_FLOAT_EQ(human->DameBonus, 0.5f);
    else EXPECT_FLOAT_EQ(human->DameBonus, 1.f) << stat;
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Unlocked_" + item)) << "tried, not bought";
}

// ------------------------------------------------------------------------------------------- portals

// The portal on the ground of each variant and the spot it leads to.
struct GroundPortal {
    const char* variant;
    const char* portal;
    const char* exit;
};
constexpr GroundPortal kGroundPortals[] = {{"Yard", "PortalEast", "ExitEast"}, {"Plaza", "PortalNorth", "ExitNorth"}};

// Gives null when no variant is in play or its name isn't in the table, so callers check the
// result before using it.
const GroundPortal* GroundPortalOf(const PVPManager& manager) {
    const PVPLevel* level = manager.currentPVPLevel.Get();
    for (const GroundPortal& p : kGroundPortals)
        if (level && level->gameObject().Name() == p.variant) return &p;
    return nullptr;
}

// Watches one body for the frame it jumps farther than it can drive: where it left from and where it came out.
struct JumpWatch {
    eng::vec3 last{0.f}, from{0.f}, to{0.f};
    bool started = false, jumped = false;
    bool operator()(eng::vec3 now) {
        // The first call has no earlier position to compare with. Without the started flag, a body
        // first seen 10 units from the origin would count as having jumped.
        if (started && !jumped && glm::length(now - last) > 4.f) {
            from = last;
            to = now;
            jumped = true;
        }
        last = now;
        started = true;
        return jumped;
    }
};

class ArenaPortals : public testing::TestWithParam<uint64_t> {};

TEST_P(ArenaPortals, TheHumanDrivenIntoThePortalComesOutAtItsExit) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kArena, GetParam()));
    auto& world = session.world();
    world.Step(kFrame);
    PVPManager* manager = PVPManager::Instance.Get();
    ASSERT_TRUE(manager && manager->playerController);
    const GroundPortal* portal = GroundPortalOf(*manager);
    ASSERT_TRUE(portal) << "a variant with a ground portal is in play";
    const std::string base = std::string("Arena/") + portal->variant + "/";
    const eng::vec3 entry = world.Find(base + portal->portal)->transform().Position();
    const eng::vec3 exit = world.Find(base + portal->exit)->transform().Position();
    for (auto& bot : manager->fakePlayers) bot->IsInvincible = true;   // the drive, not the fight, is under test
    manager->playerController->IsInvincible = true;

    JumpWatch watch;
    eng::Transform& human = manager->playerController->transform();
    // The watch is held by reference, so the two ends it records can be read here after the run.
    testsupport::Autopilot pilot(world, {testsupport::Goal::GoUntil(base + portal->portal, "the portal", [&] { return watch(human.Position()); })});
    ASSERT_TRUE(pilot.RunGoals(60.f));
    EXPECT_LT(glm::length(watch.from - entry), 2.f) << "left from the portal";
    EXPECT_LT(glm::length(watch.to - exit), 0.5f) << "came out at its exit";
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    // The wider limit leaves room for rolling on after the exit, yet still catches a body sent
    // back to the entry.
    EXPECT_LT(glm::length(human.Position() - exit), 2.5f) << "and stays there";
}

// With nobody to reach but a human on top of the outer wall, the last bot gives up on its path and takes the
// portal nearest to it among those of the variant in play, and comes out at that portal's exit.
TEST_P(ArenaPortals, ABotWithoutAPathTakesTheNearestPortalOfTheVariantInPlay) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kArena, GetParam()));
    auto& world = session.world();
    world.Step(kFrame);
    PVPManager* manager = PVPManager::Instance.Get();
    ASSERT_TRUE(manager && manager->playerController && manager->currentPVPLevel);
    ASSERT_EQ(manager->fakePlayers.size(), 3u);
    eng::Ref<FakePlayer> bot = manager->fakePlayers.front();
    // The loop walks a copy because knocking out a bot shortens the manager's own list, which
    // would upset an iteration over it.
    for (auto& other : std::vector<eng::Ref<FakePlayer>>(manager->fakePlayers))
        if (other != bot) other->TakeDamage(1000.f, false);
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
    ASSERT_TRUE(bot);
    ASSERT_EQ(manager->fakePlayers.size(), 1u);
    // On top of the 6 m wall: no path leads there.
    const eng::vec3 top = world.Find("Arena/" + manager->currentPVPLevel->gameObject().Name() + "/WallEast")->transform().Position() +
                          eng::vec3(0.f, 3.1f, 0.f);
    // The human must survive up there, or the match would end before the bot has made its choice.
    manager->playerController->IsInvincible = true;
    manager->playerController->transform().SetPosition(top);

    eng::vec3 decidedAt{0.f};
    for (int i = 0; i < int(10.f / kFrame) && bot->currentState != FakePlayer::State::GoToPortal; ++i) {
        // Saved before each step, so after the loop it holds the place the bot stood at just
        // before the step in which it chose. The small tolerance below allows for movement within
        // that step.
        decidedAt = bot->transform().Position();
        world.Step(kFrame);
    }
    ASSERT_EQ(bot->currentState, FakePlayer::State::GoToPortal) << "the bot gave up on its path";
    ASSERT_TRUE(bot->currentPortal);
    // A copy of its own, because the bot's field may change once it has gone through, and the exit
    // is still needed at the end.
    const eng::Ref<teleporter> chosen = bot->currentPortal;
    const eng::GameObject& level = manager->currentPVPLevel->gameObject();
    float nearest = 1e9f;
    // Portals under another parent are skipped. If none belonged to this variant, the distance
    // would stay at 1e9 and the comparison below would fail.
    for (auto& p : PortalManager::Instance->portals)
        if (p && p->gameObject().transform().Parent() == &level.transform())
            nearest = std::min(nearest, glm::length(p->transform().Position() - decidedAt));
    EXPECT_EQ(chosen->gameObject().transform().Parent(), &level.transform()) << "a portal of the variant in play";
    EXPECT_NEAR(glm::length(chosen->transform().Position() - decidedAt), nearest, 0.05f) << "the nearest of them";

    JumpWatch watch;
    // The watch runs in the loop condition, before each step, so it first records the starting
    // place and then ends the loop as soon as a jump is seen.
    for (int i = 0; i < int(30.f / kFrame) && !watch(bot->transform().Position()); ++i) world.Step(kFrame);
    ASSERT_TRUE(watch.jumped) << "the bot reached its portal";
    EXPECT_LT(glm::length(watch.from - chosen->transform().Position()), 2.f);
    EXPECT_LT(glm::length(watch.to - chosen->Target->Position()), 0.5f) << "and came out at its exit";
}

INSTANTIATE_TEST_SUITE_P(Seeds, ArenaPortals, testing::Values(1u, 2u, 3u));

} // namespace
