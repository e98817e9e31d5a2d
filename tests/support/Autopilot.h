#pragma once
// A test player for whole levels. It plays through the input module only, as a person would: it reads
// the world to pick its next goal (the nearest living enemy, a place, a pickup, a panel button), steers
// with the on-screen joystick along a navigation path (or the keyboard axes), taps the attack and skill
// keys when targets are in range and clicks buttons by path. The same seed and content give the same run.
//
//   testsupport::Autopilot pilot(world, {Goal::Click("Rig/Briefing/Panel/Card/Start"), Goal::KillAll()});
//   EXPECT_TRUE(pilot.RunGoals(180.f));
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace testsupport {

struct Goal {
    enum class Kind { KillAll, Reach, Collect, Click, WaitUntil, StandStill, Survive };
    Kind kind = Kind::KillAll;
    std::string what;                 // a tag (KillAll, Collect, Survive) or an object path (Reach, Click)
    eng::vec3 point{0.f};             // Reach without a path
    float radius = 1.5f;              // m: near enough to a place or a pickup
    std::function<bool()> done;       // WaitUntil, StandStill, Survive: over when it holds (never, without one);
                                      // Reach: over when it holds instead of on arrival
    float area = 0.f;                 // m round point: KillAll counts only targets this close (0: all)
    std::string description;

    static Goal KillAll(std::string tag = "Enemy");
    // Only the targets within `area` of `point`: one island, one room.
    static Goal KillAllNear(eng::vec3 point, float area, std::string tag = "Enemy");
    static Goal Reach(std::string objectPath, float radius = 1.5f);
    static Goal ReachPoint(eng::vec3 point, float radius = 1.5f);
    // Drives at the place until `done` holds: a pad that moves the player away before he gets there.
    static Goal GoUntil(std::string objectPath, std::string description, std::function<bool()> done);
    static Goal Collect(std::string tag, float radius = 1.f);
    static Goal Click(std::string path);
    static Goal WaitUntil(std::string description, std::function<bool()> done);
    static Goal StandStill(std::string description = "stand still", std::function<bool()> done = {});
    // Fights whatever of the tag is there, waits where it is while nothing is, until `done` holds: the
    // waves of a survival level, where the next enemy may come a frame after the last one fell.
    static Goal Survive(std::string description, std::function<bool()> done, std::string tag = "Enemy");
};

struct AutopilotSettings {
    uint64_t seed = 1;
    float frame = 1.f / 60.f;                 // s per step
    std::string joystick = "JoyLeft";         // empty: steer with the "Horizontal" and "Vertical" axes
    std::string playerTag = "Player";
    std::string attackKey = "Q";              // both empty: no melee (a level where only a skill's kills count)
    std::string attackButton;                 // an interface path: the attack is a click there instead of a key
    // The stick turns the player (x) and drives him along his own facing (y), as a vehicle is steered.
    bool tankSteering = false;
    // The stick only moves the player sideways across the view (the bus): it lines up with the target
    // instead of driving at it, and attacks only when lined up.
    bool strafeOnly = false;
    float linedUpWithin = 1.2f;               // m across the view, strafeOnly
    float attackRange = 2.4f;                 // m, flat, from the player to a target
    float attackEvery = 0.2f;                 // s between two taps
    struct Skill {
        std::string key;                      // a key, or an interface path clicked (see button)
        float range;                          // m
        int minTargets;                       // taps only with at least this many targets in range
        float every;                          // s between two taps
        bool button = false;                  // key is an interface path to click
    };
    std::vector<Skill> skills{{"LeftShift", 5.f, 2, 1.f}};
    float unstickAfter = 1.2f;                // s of steering without getting closer before it tries round
    float clickAfter = 0.25f;                 // s, unscaled, a button must have been there before it is clicked
    // Which tagged objects still count as targets; by default every active one not being destroyed.
    std::function<bool(const eng::GameObject&)> alive;
};

class Autopilot {
public:
    explicit Autopilot(eng::World& world, std::vector<Goal> goals = {Goal::KillAll()}, AutopilotSettings settings = {});

    // One frame: look, decide, feed the input module, step the world.
    void Step();
    // Steps until `done` holds; on running out of time, the failure says what it was doing.
    testing::AssertionResult RunUntil(const std::function<bool()>& done, float seconds, std::string_view what);
    // Steps until every goal is done.
    testing::AssertionResult RunGoals(float seconds);

    void SetGoals(std::vector<Goal> goals);
    [[nodiscard]] bool Done() const { return next >= goals.size(); }
    [[nodiscard]] std::string Status() const;
    [[nodiscard]] eng::GameObject* Player() const;

private:
    void Decide();
    bool Work(Goal& goal);                                // true when the goal is done
    [[nodiscard]] std::vector<eng::GameObject*> Targets(const std::string& tag) const;
    [[nodiscard]] eng::GameObject* Nearest(const std::vector<eng::GameObject*>& among) const;
    void GoTowards(eng::vec3 destination, float slowWithin);
    void Steer(eng::vec2 worldDirection);                 // flat world direction, length 0..1
    void Tap(const std::string& key);
    void Press(const std::string& keyOrPath, bool isButton);
    [[nodiscard]] bool Clickable(const std::string& path) const;
    void Fight(const std::vector<eng::GameObject*>& targets, eng::GameObject* target);

    eng::World& world;
    std::vector<Goal> goals;
    size_t next = 0;
    AutopilotSettings settings;
    std::mt19937_64 random;

    std::set<std::string> released;                      // tapped last frame: up this frame
    double lastAttack = -1e9;
    std::vector<double> lastSkill;
    std::string doing;                                   // the last decision, for the failure message
    double clickableSince = -1.0;             // unscaled time the awaited button first took clicks
    // getting unstuck
    float bestDistance = 1e9f;
    double bestSince = 0.0;
    double detourUntil = -1.0;
    eng::vec2 detour{0.f};
};

} // namespace testsupport
