/*
 * Turns a level number into a finished playthrough. PlayToTheWinPanel chooses goals and settings
 * for the level, gives them to an Autopilot and runs it against a time limit until the win panel
 * is active; levels with several phases return the first failure. The settings builders all start
 * from Seeded and then change how the player attacks. Yard and ThreeYards build goals around the
 * live mission, while Dodge keeps re-aiming the pilot with SafestX. Some goals and conditions hold
 * references to the world, mission or session, which must outlive the run.
 */
#include "support/StoryLevels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "game/core/BuildIndex.h"
#include "game/enemies/ArcProjectile.h"
#include "game/enemies/misilEnemigoAuto.h"
#include "game/missions/Level13Controller.h"
#include "game/missions/Mouse.h"
#include "game/missions/props/WaveController.h"
#include "game/player/BusMovement.h"

namespace testsupport::story {
namespace {

AutopilotSettings Seeded(uint64_t seed) {
    AutopilotSettings settings;
    settings.seed = seed;
    return settings;
}

// Where along the road the bus is farthest from every shell in the air and every blast still burning,
// without driving through a burning one; the nearer of equals.
float SafestX(eng::World& world, const eng::vec3& bus) {
    constexpr float kRoadHalfWidth = 10.5f;        // m the bus may go either side of the middle
    // Adds up to 4.1 m, the distance between centres below which the bus and a blast are taken to
    // overlap.
    constexpr float kClear = 2.5f + 1.3f + 0.3f;   // m: the blast's reach and half the bus
    std::vector<float> falling, burning;
    // A shell counts by where it will land, not where it is now, and only if that is within 4 m of
    // the bus along z.
    for (auto& shell : world.FindObjectsOfType<ArcProjectile>())
        if (std::abs(shell->Target().z - bus.z) < 4.f) falling.push_back(shell->Target().x);
    for (auto& blast : world.FindObjectsOfType<misilEnemigoAuto>())
        if (std::abs(blast->transform().Position().z - bus.z) < 4.f) burning.push_back(blast->transform().Position().x);
    if (falling.empty() && burning.empty()) return bus.x;
    // Distances are never negative, so a margin of -1 lets the first open spot win. If every spot
    // is barred, the bus keeps its place.
    float best = bus.x, bestMargin = -1.f;
    for (float x = -kRoadHalfWidth; x <= kRoadHalfWidth; x += 0.5f) {
        const float lo = std::min(x, bus.x), hi = std::max(x, bus.x);
        bool through = false;
        // A blast bars x if the way there crosses its reach. With the bus at 0 and a blast at 6,
        // the fire covers 1.9 to 10.1, so x = 3 is barred and x = 1.5 is open. A blast the bus
        // already stands in is left out, because it would bar every x and leave no way to drive
        // out.
        for (float b : burning)
            through = through || (std::abs(bus.x - b) >= kClear && b + kClear > lo && b - kClear < hi);
        if (through) continue;
        float margin = std::numeric_limits<float>::max();
        for (float f : falling) margin = std::min(margin, std::abs(x - f));
        for (float b : burning) margin = std::min(margin, std::abs(x - b));
        // Margins within 0.25 m count as equal and the spot nearer the bus wins. Against a best of
        // 5.0, a margin of 5.3 wins outright, but 5.2 wins only if it is closer.
        const bool better = margin > bestMargin + 0.25f ||
                            (std::abs(margin - bestMargin) <= 0.25f && std::abs(x - bus.x) < std::abs(best - bus.x));
        if (better) {
            best = x;
            bestMargin = margin;
        }
    }
    return best;
}

} // namespace

// Batter uses this as its test for a living target. The 5 cm above the hiding height keep a mole
// resting at that height from counting, and an object without a Mouse never counts.
bool MoleOut(const eng::GameObject& o) {
    auto mouse = o.GetComponent<Mouse>();
    return mouse && o.transform().Position().y > Mouse::kHideHeight + 0.05f;
}

// wave must be 1 to 3, as it indexes kYardX. The yards lie 60 m apart and the kill radius is 16 m,
// so yard 1 ends at x = 16 and yard 2 starts at 44, and the fights stay separate.
std::vector<Goal> Yard(Level13Controller& mission, int wave) {
    constexpr float kYardX[] = {0.f, 60.f, 120.f};
    eng::World& world = mission.world();
    const std::string area = "Waves/Wave" + std::to_string(wave);
    std::vector<Goal> goals{Goal::KillAllNear({kYardX[wave - 1], 0.f, 0.f}, 16.f),
                            Goal::WaitUntil("the soldiers of " + area + " to be gone", [&world, area] {
                                // Looked up anew on each check, so no pointer is kept between
                                // steps. If the controller is missing, the condition stays false
                                // and the goal goes on waiting. area is captured by copy because
                                // the goal outlives this function.
                                eng::GameObject* gate = world.Find(area + "/Controller").Get();
                                auto yard = gate ? gate->GetComponent<WaveController>() : eng::Ref<WaveController>();
                                return yard && yard->WaveCleared;
                            })};
    // The last piece ends the level at once; a medkit left lying there stays.
    if (wave == 3) goals.push_back(Goal::GoUntil(area + "/Piece", "the last piece", [&mission] { return mission.endGame; }));
    else goals.push_back(Goal::Collect("Pickup"));
    if (wave < 3) {
        const int next = wave + 1;
        // Passing the gate is judged by the mission's own wave number, not by how close the player
        // gets.
        goals.push_back(Goal::GoUntil(area + "/Gate", "wave " + std::to_string(next),
                                      [&mission, next] { return mission.CurrentWave == next; }));
    }
    return goals;
}

// Level 1 gives 2 and level 21 gives 22; the tutorial takes its own constant instead of the
// formula.
int BuildIndexOf(int level) { return level == kTutorial ? build_index::kTutorial : level + 1; }

// Only level 4 goes without the prefix. Level 18 is a bus level too, yet it gets "Rig/", which
// agrees with the button path in Gunner.
std::string Ui(int level) { return level == 4 ? "" : "Rig/"; }

// Assigning skills replaces whatever the defaults hold, while Shooter and HatFighter append to
// them. Keep that difference when adding a player: here no other attack may remain.
AutopilotSettings Batter(uint64_t seed) {
    AutopilotSettings settings = Seeded(seed);
    settings.attackKey.clear();                  // the bat only
    settings.skills = {{"1", 2.f, 1, 0.3f}};     // the bat in the first slot
    settings.alive = MoleOut;
    return settings;
}

// With neither key nor skill left, the pilot only moves, and Dodge decides where to.
AutopilotSettings Driver(uint64_t seed) {
    AutopilotSettings settings = Seeded(seed);
    settings.attackKey.clear();
    settings.skills.clear();
    return settings;
}

AutopilotSettings Shooter(uint64_t seed) {
    AutopilotSettings settings = Seeded(seed);
    settings.skills.push_back({"1", 9.f, 1, 1.1f});   // the pistol in the first slot
    return settings;
}

AutopilotSettings RemoteBomber(uint64_t seed) {
    AutopilotSettings settings = Seeded(seed);
    settings.attackKey.clear();                    // melee kills would not count
    settings.attackRange = 6.f;                    // close enough to set the remote bomb off
    settings.skills = {{"1", 9.f, 1, 0.5f}};       // the remote bomb in the first slot
    return settings;
}

AutopilotSettings HatFighter(uint64_t seed) {
    AutopilotSettings settings = Seeded(seed);
    settings.skills.push_back({"1", 2.4f, 1, 1.f});
    return settings;
}

// Follows HatFighter in level 12. Clearing the key and replacing the skills leaves the first slot
// as the only attack.
AutopilotSettings HatThrower(uint64_t seed) {
    AutopilotSettings settings = Seeded(seed);
    settings.attackKey.clear();
    settings.attackRange = 9.f;
    settings.skills = {{"1", 9.f, 1, 0.4f}};
    return settings;
}

AutopilotSettings WallBomber(uint64_t seed) {
    AutopilotSettings settings = Seeded(seed);
    settings.attackKey.clear();
    settings.attackRange = 12.f;                   // close enough that the bomb strikes the wall in flight
    settings.skills = {{"1", 12.f, 1, 0.5f}};
    return settings;
}

AutopilotSettings Lumberjack(uint64_t seed) {
    AutopilotSettings settings = Seeded(seed);
    settings.attackKey.clear();
    settings.attackRange = 3.f;
    settings.skills = {{"1", 6.f, 1, 4.2f}};       // the saw's cord in the first slot
    return settings;
}

// Attacks through the on-screen button, so both the key and the skills are emptied.
AutopilotSettings Gunner(uint64_t seed) {
    AutopilotSettings settings = Seeded(seed);
    settings.strafeOnly = true;
    settings.attackKey.clear();
    settings.attackButton = "Rig/HUD/Attack";
    settings.attackRange = 100.f;
    settings.attackEvery = 0.3f;
    settings.skills.clear();
    return settings;
}

// Keeps the default attack key, so melee goes on beside the one skill.
AutopilotSettings Farter(uint64_t seed) {
    AutopilotSettings settings = Seeded(seed);
    settings.skills = {{"LeftShift", 5.f, 1, 1.f}};
    return settings;
}

testing::AssertionResult Dodge(eng::World& world, Autopilot& pilot, const std::function<bool()>& done, float seconds,
                               const char* what) {
    // Comparing with NaN is false, and the negated test below turns that into true, so the first
    // pass always sets a goal.
    float last = std::numeric_limits<float>::quiet_NaN();
    return pilot.RunUntil([&] {
        if (auto bus = world.FindObjectOfType<BusMovement>()) {
            const eng::vec3 at = bus->transform().Position();
            const float x = SafestX(world, at);
            // The goal is replaced only when the safe spot has moved by at least 0.1 m, not on
            // every step. It keeps the bus's own y and z, so the pilot is only ever sent sideways.
            if (!(std::abs(x - last) < 0.1f)) {
                pilot.SetGoals({Goal::ReachPoint({x, at.y, at.z}, 0.3f)});
                last = x;
            }
        }
        return done();
    }, seconds, what);
}

// Yards 1 and 2 give four goals each and yard 3 gives three; with the start and the claim that
// makes 13, played strictly in this order.
std::vector<Goal> ThreeYards(Level13Controller& mission) {
    std::vector<Goal> goals{Goal::Click(StartButton(13))};
    for (int wave = 1; wave <= 3; ++wave)
        for (Goal& g : Yard(mission, wave)) goals.push_back(std::move(g));
    goals.push_back(Goal::Click(Claim(13)));
    return goals;
}

testing::AssertionResult PlayToTheWinPanel(LevelSession& session, int level, uint64_t seed) {
    eng::World& world = session.world();
    const std::string start = StartButton(level), claim = Claim(level), win = WinPanel(level);
    // win is copied into the lambda, while the session is held by reference and has to stay alive
    // for the whole run.
    auto won = [&session, win] { return session.Active(win); };
    auto plain = [&](std::vector<Goal> goals, AutopilotSettings settings, float seconds) {
        Autopilot pilot(world, std::move(goals), std::move(settings));
        return pilot.RunUntil(won, seconds, "the win panel");
    };
    const AutopilotSettings fighter = Seeded(seed);
    switch (level) {
    case kTutorial:
        return plain({Goal::Click(start), Goal::Collect("Pickup"), Goal::Click(claim), Goal::Reach("Destination", 2.5f)}, fighter, 120.f);
    case 1:
    case 19:
    case 21: return plain({Goal::Click(start), Goal::KillAll()}, fighter, 240.f);
    case 2: return plain({Goal::Click(start), Goal::KillAll(), Goal::Click(claim)}, fighter, 180.f);
    // The survive condition never comes true on purpose: the run ends when the win panel opens or
    // the 150 seconds are up.
    case 3: return plain({Goal::Click(start), Goal::Survive("three points", [] { return false; })}, Batter(seed), 150.f);
    case 4: {
        Autopilot pilot(world, {Goal::Click(start)}, Driver(seed));
        if (auto r = pilot.RunGoals(5.f); !r) return r;
        // The same pilot plays all three phases. Dodge overwrites its goals, so the start click
        // must be finished first and the claim is set only after the unlock panel has shown. The
        // limit of 75 leaves some slack over the sixty seconds.
        if (auto r = Dodge(world, pilot, [&] { return session.Active(UnlockPanel(4)); }, 75.f, "sixty seconds on the road"); !r) return r;
        pilot.SetGoals({Goal::Click(claim)});
        return pilot.RunUntil(won, 5.f, "the win panel");
    }
    case 5: return plain({Goal::Click(start), Goal::KillAll()}, Shooter(seed), 180.f);
    case 6: {
        // The key, then the blue house, whose find is gone once it is found.
        Autopilot pilot(world, {Goal::Click(start), Goal::Collect("Pickup"), Goal::Reach("Jetpack Find", 0.8f)}, fighter);
        // Waits for the panel instead of for the goals, as the last goal aims at an object that
        // disappears when found.
        if (auto r = pilot.RunUntil([&] { return session.Active(UnlockPanel(6)); }, 120.f, "the jetpack find"); !r) return r;
        pilot.SetGoals({Goal::Click(claim)});
        if (auto r = pilot.RunGoals(5.f); !r) return r;
        // The next goals are set only once the panel has closed, so the claim has taken effect
        // before the fighting starts.
        if (auto r = pilot.RunUntil([&] { return !session.Active(UnlockPanel(6)); }, 2.f, "the claim"); !r) return r;
        pilot.SetGoals({Goal::KillAll(), Goal::Reach("Break In", 1.f)});
        return pilot.RunUntil(won, 150.f, "the win panel");
    }
    case 7: return plain({Goal::Click(start), Goal::Reach("Final Destination", 4.f), Goal::Click(claim)}, fighter, 150.f);
    case 8: return plain({Goal::Click(start), Goal::KillAll()}, RemoteBomber(seed), 180.f);
    case 9:
        return plain({Goal::Click(start), Goal::Survive("the unlock panel", [&] { return session.Active(UnlockPanel(9)); }), Goal::Click(claim)},
                     fighter, 120.f);
    case 10: return plain({Goal::Click(start), Goal::KillAll(), Goal::Reach("Treasure Chest", 1.f)}, fighter, 180.f);
    case 11:
        // The soldiers only stand in the way: the boss is the objective.
        return plain({Goal::Click(start), Goal::KillAll("enemy2"), Goal::Click(claim)}, Farter(seed), 190.f);
    case 12: {
        Autopilot guards(world, {Goal::Click(start), Goal::KillAll()}, HatFighter(seed));
        // The guards must be gone before the second pilot takes over with other settings. Its list
        // has no start click because this one has already made it.
        if (auto r = guards.RunGoals(120.f); !r) return r;
        return plain({Goal::KillAll("Shootable"), Goal::Reach("Pass/Relay", 1.f)}, HatThrower(seed), 220.f);
    }
    case 13: {
        auto mission = world.FindObjectOfType<Level13Controller>();
        // Checked first because ThreeYards takes the mission by reference and its goals keep using
        // it.
        if (!mission) return testing::AssertionFailure() << "level 13 has no mission";
        return plain(ThreeYards(*mission), fighter, 240.f);
    }
    case 14: return plain({Goal::Click(start), Goal::KillAll("Shootable")}, WallBomber(seed), 180.f);
    case 15: return plain({Goal::Click(start), Goal::Reach("Door", 1.f)}, fighter, 120.f);
    case 16: {
        // The saw he leaves is won by touching its wide trigger, before the autopilot calls it reached.
        auto unlocked = [&session] { return session.Active(UnlockPanel(16)); };
        return plain({Goal::Click(start), Goal::KillAll(), Goal::GoUntil("MiguelChainsaw", "the chainsaw", unlocked), Goal::Click(claim)},
                     Farter(seed), 190.f);
    }
    case 17: return plain({Goal::Click(start), Goal::KillAll("Shootable")}, Lumberjack(seed), 180.f);
    case 18: return plain({Goal::Click(start), Goal::KillAll(), Goal::Click(claim)}, Gunner(seed), 180.f);
    case 20: return plain({Goal::Click(start), Goal::Reach("Exit", 0.8f)}, fighter, 180.f);
    default: return testing::AssertionFailure() << "no story level " << level;
    }
}

} // namespace testsupport::story
