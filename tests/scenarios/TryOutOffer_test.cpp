// The try-out offer at a level's start, in level 5's content: every third start offers a locked skin or
// wheelchair with a bonus; a watched advert puts it on the avatar for this level only, a skipped one
// changes nothing.
#include <string>

#include "engine/core/World.h"
#include "engine/services/AdvertScreen.h"
#include "engine/services/ServicesConfig.h"
#include "engine/ui/Text.h"
#include "game/missions/TryOutOffer.h"
#include "game/missions/WatchAdPopUp.h"
#include "game/player/LoadWheelChairNCharacter.h"
#include "game/player/PlayerController.h"
#include "game/services/ServicesContent.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace tryouttest {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// A build index, not a level number: story levels sit one above their number in the build, so
// level 5 is scene 6.
constexpr int kLevel5 = 6;
const std::string kOffer = "TryOut/PopUp";

// Every advert unit answers with this outcome while it lives; the content's script comes back after.
class AdvertOutcome {
public:
    // The comma expression forces the order: the content's services are loaded first, and only
    // then is the simulation copied. Read the other way round, the copy could miss the content's
    // script, and the destructor would put back the wrong one.
    explicit AdvertOutcome(eng::AdShowOutcome show) : saved((game::ServicesContent::EnsureLoaded(), eng::ServicesConfig::Simulation())) {
        eng::ServicesSimulation scripted = saved;
        scripted.defaultUnit.show = show;
        // The default and each listed unit are both set, so no unit keeps an outcome of its own.
        // The other fields of each script stay as the content has them.
        for (auto& [unit, script] : scripted.units) script.show = show;
        eng::ServicesConfig::SetSimulation(scripted);
    }
    // Being a destructor, this also runs when a failed ASSERT_ leaves the test early, so the
    // forced outcome cannot leak into the next test.
    ~AdvertOutcome() { eng::ServicesConfig::SetSimulation(saved); }

private:
    // A full copy, taken before anything is overridden.
    eng::ServicesSimulation saved;
};

struct Avatar {
    std::string character, wheelChair;
    int maxHp;
    float damageBonus;
};
// Reads the live components of the player rather than the preferences, so it tells what this level
// really uses. The result holds its own copies, so a snapshot taken before the advert stays
// comparable afterwards.
Avatar Read(eng::World& world) {
    eng::GameObject* player = world.FindWithTag("Player").Get();
    auto assembly = player->GetComponent<LoadWheelChairNCharacter>();
    auto controller = player->GetComponent<PlayerController>();
    return {assembly->currentCharacterName, assembly->currentWheelChairName, controller->MaxHp, controller->DameBonus};
}

// Two starts without the offer; the third brings it.
void LaunchToTheOffer(LevelSession& session) {
    // The countdown lives in the preferences and carries over from launch to launch, so the caller
    // needs a session that has had no start yet: the count goes from 3 to 2 to 1.
    for (uint64_t seed : {1u, 2u}) {
        ASSERT_TRUE(session.Launch(kLevel5, seed));
        // One frame has to run before the popup is looked for.
        session.world().Step(1.f / 60.f);
        EXPECT_FALSE(session.Active(kOffer)) << "start " << seed << " brings no offer";
    }
    EXPECT_FLOAT_EQ(eng::Preferences::Shared().GetFloat(TryOutOffer::kCountdownKey), 1.f);
    ASSERT_TRUE(session.Launch(kLevel5, 3));
    session.world().Step(1.f / 60.f);
    ASSERT_TRUE(session.Active(kOffer)) << "the third start offers";
}

// Needs the offer on screen already. The steps must keep this order: let the adverts load, press
// Watch, see the advert open, see it close, then give the panel time to act on the result.
void WatchTheAdvert(LevelSession& session, testsupport::Autopilot& pilot) {
    auto& adverts = session.world().GetModule<eng::AdvertScreen>();
    // The predicate never holds, so this is a plain wait, and its result is deliberately not
    // asserted.
    pilot.RunUntil([] { return false; }, 3.f, "the adverts to load");   // real time: it runs under the briefing
    pilot.SetGoals({Goal::Click(kOffer + "/Card/Watch")});
    ASSERT_TRUE(pilot.RunGoals(5.f));
    // Seeing the advert open comes first, because "not showing" is also true before it appears;
    // without this step the next wait would end at once.
    ASSERT_TRUE(pilot.RunUntil([&] { return adverts.Showing(); }, 3.f, "the advert"));
    ASSERT_TRUE(pilot.RunUntil([&] { return !adverts.Showing(); }, 10.f, "the advert to close"));
    pilot.RunUntil([] { return false; }, 0.5f, "the panel to react");
}

// No AdvertOutcome here: the advert ends as the content's own script says, and the test relies on
// that counting as watched.
TEST(TryOutOffer, AWatchedAdvertPutsTheItemOnTheAvatarWithItsBonusForThisLevelOnly) {
    LevelSession session;
    LaunchToTheOffer(session);
    eng::World& world = session.world();
    const std::string item = session.Text(kOffer + "/Card/Name");
    const std::string stat = session.Text(kOffer + "/Card/Stat");
    ASSERT_TRUE(item == "granny" || item == "Racer") << "a locked one: " << item;
    // The offer is either a skin or a wheelchair; this decides which of the two names must change
    // below while the other must stay.
    const bool character = item == "granny";
    EXPECT_FLOAT_EQ(eng::Preferences::Shared().GetFloat(TryOutOffer::kCountdownKey), 3.f) << "counting again";
    const Avatar before = Read(world);

    testsupport::Autopilot pilot(world);
    WatchTheAdvert(session, pilot);
    const Avatar after = Read(world);
    EXPECT_EQ(after.character, character ? item : before.character);
    EXPECT_EQ(after.wheelChair, character ? before.wheelChair : item);
    // The expected health builds on the plain 100: 100 + 50 = 150 and 100 + 100 = 200. The label
    // on the card picks the check, and an unlisted label fails the test, so a new bonus in the
    // content needs its own branch here.
    if (stat == "HP + 50") EXPECT_EQ(after.maxHp, 150);
    else if (stat == "HP + 100") EXPECT_EQ(after.maxHp, 200);
    else if (stat == "DMG + 50%") EXPECT_FLOAT_EQ(after.damageBonus, 1.5f);
    else if (stat == "DMG + 100%") EXPECT_FLOAT_EQ(after.damageBonus, 3.f);
    else ADD_FAILURE() << "no such bonus: " << stat;
    EXPECT_FALSE(session.Active(kOffer)) << "closed once tried";
    EXPECT_EQ(LevelSession::Progress("WatchAdTimes"), 1);
    // Both possible names are free of blanks, so the plain name matches the event; a name with
    // blanks would be logged without them.
    EXPECT_EQ(session.CountEvents("Watch_ad_to_try_" + item), 1);
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Unlocked_" + item)) << "tried, not owned";

    // The level plays on with the briefing behind the offer.
    pilot.SetGoals({Goal::Click("Rig/Briefing/Panel/Card/Start")});
    ASSERT_TRUE(pilot.RunGoals(5.f));

    // This start only lowers the countdown from 3 to 2, so no new offer can disturb the
    // comparison. The avatar is then read from a newly fetched world, as the earlier reference
    // belongs to the previous launch.
    ASSERT_TRUE(session.Launch(kLevel5, 4));
    session.world().Step(1.f / 60.f);
    EXPECT_FALSE(session.Active(kOffer));
    const Avatar next = Read(session.world());
    EXPECT_EQ(next.character, before.character) << "the next level has the stored choice again";
    EXPECT_EQ(next.wheelChair, before.wheelChair);
    EXPECT_EQ(next.maxHp, 100);
    EXPECT_FLOAT_EQ(next.damageBonus, 0.f);
}

TEST(TryOutOffer, ASkippedAdvertChangesNothingAndTheCloseButtonLeavesTheLevelAsItWas) {
    LevelSession session;
    // Set up before the first launch and alive until the test ends, so the advert below runs with
    // the forced outcome.
    AdvertOutcome skipped(eng::AdShowOutcome::Skipped);
    LaunchToTheOffer(session);
    eng::World& world = session.world();
    const std::string item = session.Text(kOffer + "/Card/Name");
    const Avatar before = Read(world);

    testsupport::Autopilot pilot(world);
    WatchTheAdvert(session, pilot);
    const Avatar after = Read(world);
    EXPECT_EQ(after.character, before.character);
    EXPECT_EQ(after.wheelChair, before.wheelChair);
    EXPECT_EQ(after.maxHp, 100);
    EXPECT_FLOAT_EQ(after.damageBonus, 0.f);
    EXPECT_TRUE(session.Active(kOffer)) << "still on offer";
    EXPECT_EQ(LevelSession::Progress("WatchAdTimes"), 0);
    // The event counts presses and WatchAdTimes counts watched adverts, so a skipped one leaves 1
    // against 0.
    EXPECT_EQ(session.CountEvents("Watch_ad_to_try_" + item), 1) << "logged at the press all the same";

    pilot.SetGoals({Goal::Click(kOffer + "/Card/Close")});
    ASSERT_TRUE(pilot.RunGoals(5.f));
    // The click goal is met before the popup has gone, hence the extra second.
    ASSERT_TRUE(pilot.RunUntil([&] { return !session.Active(kOffer); }, 1.f, "the offer to close"));
    EXPECT_EQ(Read(world).character, before.character);
}

TEST(TryOutOffer, WithEverySkinAndWheelchairOwnedNothingIsOfferedAndTheCountdownCycles) {
    LevelSession session;
    // This is the first of five starts; the seeds in the loop below make the other four.
    ASSERT_TRUE(session.Launch(kLevel5));
    session.world().Step(1.f / 60.f);
    for (const TryOutOffer::Item& item : TryOutOffer::AllItems()) eng::Preferences::Shared().SetInt("Unlocked_" + item.name, 1);
    // Written out before the relaunch, so that the coming starts find the items owned.
    eng::Preferences::Shared().Save();
    for (uint64_t seed : {2u, 3u, 4u, 5u}) {
        ASSERT_TRUE(session.Launch(kLevel5, seed));
        session.world().Step(1.f / 60.f);
        // Start 3 is the one that matters: the countdown runs out there, and an offer would appear
        // if anything were still locked.
        EXPECT_FALSE(session.Active(kOffer)) << "start " << seed;
    }
    // The count can only end at 1 after five starts if the third one reset it although it had
    // nothing to offer.
    EXPECT_FLOAT_EQ(eng::Preferences::Shared().GetFloat(TryOutOffer::kCountdownKey), 1.f) << "2, 1, then the reset to 3, 2, 1";
}

struct EventNameCase {
    const char* name;
    const char* item;
    const char* event;
    // GoogleTest prints a failing parameter through this operator; without it the message would
    // show raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const EventNameCase& c) { return out << c.name; }
};
class TryOutEventName : public testing::TestWithParam<EventNameCase> {};
TEST_P(TryOutEventName, IsTheNameWrittenTogether) {
    // Blanks are dropped both inside and around the name, while its capitals are kept.
    EXPECT_EQ(TryOutOffer::AdvertEventName(GetParam().item), GetParam().event);
}
// The last argument turns each case's name into a test name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Names, TryOutEventName,
                         testing::Values(EventNameCase{"Plain", "granny", "Watch_ad_to_try_granny"},
                                         EventNameCase{"InnerBlanks", "Hot Rod Chair", "Watch_ad_to_try_HotRodChair"},
                                         EventNameCase{"SurroundingBlanks", "  Racer ", "Watch_ad_to_try_Racer"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tryouttest
