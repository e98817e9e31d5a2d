// The match manager: elimination order, places, the end with and without a survivor, surrender, the
// start places, and a time stop whose caster goes out.
#include <algorithm>
#include <map>
#include <set>

#include "engine/ui/Button.h"
#include "game/arena/PVPLevel.h"
#include "ArenaFixture.h"

using namespace arenatest;

namespace {

// A human and three bots stand ready before each test. A test hands All() to MakeManager, puts
// combatants out by changing their state, and steps frames so that the manager notices. The
// results are then read from its ranking by UniqueID, because the references go empty once an
// avatar is removed.
class ArenaMatch : public ArenaTest {
protected:
    void SetUp() override {
        human = SpawnHuman({0.f, 0.f, -8.f});
        for (int i = 0; i < 3; ++i) bots.push_back(SpawnBot({-8.f + 8.f * float(i), 0.f, 8.f}, i, "Bot" + std::to_string(i + 1)));
    }
    // The order counts: the manager settles eliminations of the same frame by position in this
    // list, so the expected places below hold only with the human first and the bots in slot
    // order.
    std::vector<eng::ObjectRef> All() const {
        return {human->Object(), bots[0]->Object(), bots[1]->Object(), bots[2]->Object()};
    }
    // The place of the row with this identity; 0 when unranked.
    int PlaceOf(const std::string& id) const {
        for (auto& row : PVPManager::Instance->ranking)
            if (row.playerInfo.UniqueID == id) return row.rank;
        return 0;
    }
    // Must be called while the component still exists, which is why tests collect the ids before
    // anyone goes out.
    static std::string Id(const eng::Component& c) { return c.GetComponent<PlayerInfo>()->UniqueID; }
    void Kill(FakePlayer& bot) { bot.Health = 0.f; }

    eng::Ref<PlayerController> human;
    std::vector<eng::Ref<FakePlayer>> bots;
};

struct OutCase {
    const char* name;
    std::vector<std::vector<int>> frames;   // per frame, who goes out: 0 the human, 1..3 the bots
    std::vector<int> places;                // the final place of the human and of bots 1..3
    bool fireworks;                         // a survivor, so the winner sequence runs
    friend std::ostream& operator<<(std::ostream& out, const OutCase& c) { return out << c.name; }
};
class EliminationOrder : public ArenaMatch, public testing::WithParamInterface<OutCase> {};

// Each inner list is applied in full before a single step, so the manager meets those eliminations
// in the same check. The ranking must end with four rows in every case, the survivor included.
TEST_P(EliminationOrder, RanksEachCombatantOnceInCheckOrder) {
    const OutCase& c = GetParam();
    std::vector<std::string> ids{Id(*human), Id(*bots[0]), Id(*bots[1]), Id(*bots[2])};
    auto& fx = Make("Fireworks");
    fx.SetActive(false);
    auto manager = MakeManager(All());
    manager->FireWorkFX = fx.Self();
    // The counter starts at the number of combatants and is the place the next one out receives,
    // so places are handed out from the worst upwards.
    ASSERT_EQ(manager->currentRank, 4);
    Step();
    for (const auto& frame : c.frames) {
        for (int who : frame) {
            if (who == 0) human->KillPlayer();
            else Kill(*bots[size_t(who - 1)]);
        }
        Step();
    }
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(PlaceOf(ids[i]), c.places[i]) << "combatant " << i;
    EXPECT_EQ(manager->ranking.size(), 4u);
    EXPECT_EQ(manager->mainPlayerRank, c.places[0]);
    // Without a survivor there is no sequence to wait for. The 3 s that follow are longer than the
    // 2.6 s allowed to the winner sequence below, so fireworks that started by mistake would be
    // seen.
    if (!c.fireworks) {
        EXPECT_TRUE(BoardOpen()) << "the last two out together open the board at once";
        EXPECT_FALSE(manager->Enabled());
        StepSeconds(3.f);
        EXPECT_FALSE(fx.ActiveInHierarchy()) << "no fireworks without a survivor";
        return;
    }
    EXPECT_FALSE(BoardOpen()) << "the winner sequence runs first";
    // The sequence has two stages: the fireworks are on by 1.1 s, and the board is open by 2.6 s
    // after the last elimination.
    StepSeconds(1.1f);
    EXPECT_TRUE(fx.ActiveInHierarchy());
    StepSeconds(1.5f);
    EXPECT_TRUE(BoardOpen());
    EXPECT_FALSE(manager->Enabled());
}

// Within one frame the human is ranked before the bots, and the bots from the end of the list
// backwards. In HumanAndBotTogether bot 2 takes 4, then the human 3 and bot 3 takes 2, which
// leaves bot 1 with 1. In the last case the human has 4, and bots 3, 2 and 1 then receive 3, 2 and
// 1.
INSTANTIATE_TEST_SUITE_P(Cases, EliminationOrder, testing::Values(
    OutCase{"HumanFirstThenBots", {{0}, {1}, {2}}, {4, 3, 2, 1}, true},
    OutCase{"HumanWins", {{3}, {1}, {2}}, {1, 3, 2, 4}, true},
    OutCase{"HumanAndBotTogether", {{2}, {0, 3}}, {3, 1, 4, 2}, true},
    OutCase{"LastTwoTogether", {{2}, {3}, {0, 1}}, {2, 1, 4, 3}, false},
    OutCase{"BotsTogetherLastListedFirst", {{0}, {1, 2, 3}}, {4, 1, 2, 3}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArenaMatch, HumanOutBecomesSpectatorAndCountsOneDeath) {
    auto manager = MakeManager(All());
    Step();
    human->KillPlayer();
    Step();
    Step();
    EXPECT_FALSE(human) << "the avatar is removed";
    EXPECT_FALSE(manager->playerController);
    EXPECT_EQ(manager->mainPlayerRank, 4);
    EXPECT_EQ(Progress("deaths"), 1);
    // The spectator object must exist before its controller is read, so this check stops the test
    // where the next line would dereference nothing.
    ASSERT_TRUE(manager->NewTarget);
    EXPECT_TRUE(manager->NewTarget->GetComponent<SpectatorController>()->Enabled());
    // A second check of the same place changes nothing.
    StepSeconds(0.5f);
    EXPECT_EQ(Progress("deaths"), 1);
    EXPECT_EQ(manager->ranking.size(), 1u);
}

// Three combatants and an empty entry: the places run 1 to 3 and the match ends with a winner.
TEST_F(ArenaMatch, EmptyEntryStillRanksOneToN) {
    const std::string first = Id(*bots[0]), second = Id(*bots[1]), survivor = Id(*bots[2]);
    world.Destroy(human->Object());
    Step();
    auto manager = MakeManager({eng::ObjectRef(), bots[0]->Object(), bots[1]->Object(), bots[2]->Object()});
    // The empty entry is not counted, so the first bot out gets place 3. Counting list entries
    // instead would start at 4 and leave no place 1 for the survivor.
    EXPECT_EQ(manager->totalPlayers, 3);
    Step();
    Kill(*bots[0]);
    Step();
    Kill(*bots[1]);
    Step();
    EXPECT_EQ(PlaceOf(first), 3);
    EXPECT_EQ(PlaceOf(second), 2);
    EXPECT_EQ(PlaceOf(survivor), 1);
    EXPECT_TRUE(manager->isEnding) << "the survivor's sequence starts";
    StepSeconds(3.f);
    EXPECT_TRUE(BoardOpen());
}

// Surrender ranks everybody in one go, without a step between the click and the checks. The human
// takes 4, and the bots are ranked from the back of the list: 3, 2, 1.
TEST_F(ArenaMatch, SurrenderPutsHumanLastAndFirstListedBotFirst) {
    const std::vector<std::string> ids{Id(*bots[0]), Id(*bots[1]), Id(*bots[2])};
    auto& button = Make("Surrender");
    auto manager = MakeManager(All());
    manager->SurrenderButton = button.AddComponent<eng::Button>();
    Step();
    manager->SurrenderButton->onClick.Invoke();
    EXPECT_EQ(manager->mainPlayerRank, 4);
    EXPECT_EQ(PlaceOf(ids[0]), 1);
    EXPECT_EQ(PlaceOf(ids[1]), 2);
    EXPECT_EQ(PlaceOf(ids[2]), 3);
    EXPECT_TRUE(BoardOpen());
    Step();
    EXPECT_TRUE(human) << "the human's avatar stays";
    for (auto& bot : bots) EXPECT_FALSE(bot);
    // A second press after the end changes nothing.
    manager->OnSurrender();
    EXPECT_EQ(manager->ranking.size(), 4u);
}

// Four places and four combatants: each stands on its own place, and every order happens.
TEST_F(ArenaMatch, SpawnShuffleGivesEveryPermutation) {
    auto& levelObject = Make("Level");
    levelObject.SetActive(false);
    auto level = levelObject.AddComponent<PVPLevel>();
    std::vector<eng::vec3> places{{-10.f, 0.f, -10.f}, {10.f, 0.f, -10.f}, {10.f, 0.f, 10.f}, {-10.f, 0.f, 10.f}};
    for (auto p : places) {
        auto& point = Make("Spawn", &levelObject.transform());
        point.transform().SetPosition(p);
        level->SpawnPoints.push_back(point.transform().Self<eng::Transform>());
    }
    // Four combatants on four places give 4! = 24 orders. The loop ends as soon as all have been
    // seen, and 400 seeds is the upper limit.
    std::set<std::vector<int>> seen;
    for (uint64_t seed = 1; seed <= 400 && seen.size() < 24; ++seed) {
        eng::Random::Seed(seed);
        // Each seed builds a new manager, so the static reference to the previous one is cleared
        // first.
        PVPManager::Instance = {};
        auto& o = Make("Match");
        // The object stays inactive until the player list and the levels are set, since activating
        // it is what places the combatants: their positions are checked with no step in between.
        o.SetActive(false);
        auto manager = o.AddComponent<PVPManager>();
        manager->PlayerList = All();
        manager->Levels = {level};
        o.SetActive(true);
        std::vector<int> order;
        for (auto& c : All()) {
            const eng::vec3 at = c->transform().Position();
            // The places are 20 m apart along each side, so a tolerance of 0.6 m can match only
            // one of them.
            auto it = std::find_if(places.begin(), places.end(), [&](eng::vec3 p) { return glm::length(p - at) < 0.6f; });
            ASSERT_NE(it, places.end()) << "every combatant stands on a start place";
            order.push_back(int(it - places.begin()));
        }
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 4u) << "no two on one place";
        seen.insert(order);
        world.Destroy(o.Self());
        Step();
    }
    EXPECT_EQ(seen.size(), 24u);
}

// The human stops time and is knocked out during it: the bots must not stay frozen.
TEST_F(ArenaMatch, TimeStopEndsWhenItsCasterIsEliminated) {
    // The bots need a mesh to walk on, or the movement check at the end could not succeed.
    BuildNav();
    auto manager = MakeManager(All());
    Step();
    human->ClockSkill();
    Step();
    for (auto& bot : bots) ASSERT_TRUE(bot->IsTimeStopped);
    human->KillPlayer();
    Step(3);
    ASSERT_FALSE(human);
    for (auto& bot : bots) EXPECT_FALSE(bot->IsTimeStopped) << "released when the caster left";
    // And they move again.
    const eng::vec3 before = bots[0]->transform().Position();
    StepSeconds(1.f);
    EXPECT_GT(glm::length(bots[0]->transform().Position() - before), 0.5f);
}

} // namespace
