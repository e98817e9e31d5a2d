/*
 * Plays a world through a list of goals, one frame at a time: each step first decides on input and
 * then lets the world run. Deciding releases the keys tapped the frame before, then works the
 * current goal, and a finished goal hands over to the next within the same frame. A goal picks a
 * target or place, which becomes a flat world direction, then stick axes, while taps and clicks
 * are queued on the input module. The progress and detour fields carry over between frames and are
 * reset when the goal changes. The run methods bound all this by a number of frames and report the
 * status when it runs out.
 */
#include "Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/services/AdvertScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/player/PlayerController.h"

namespace testsupport {

namespace {
constexpr float kCornerReached = 0.6f;     // m: a path corner this close is passed
constexpr float kProgressStep = 0.3f;      // m closer that counts as progress
constexpr float kDetourSeconds = 0.7f;
// A target 5 m away without a complete path counts as 65 m, so one that can be reached by a 40 m
// walk is preferred.
constexpr float kNoPathPenalty = 60.f;     // m added to a target that has no complete path

// Drops the height, so lengths taken from the result ignore slopes and steps; its y is the world's
// z.
eng::vec2 Flat(eng::vec3 v) { return {v.x, v.z}; }

std::string Format(eng::vec3 p) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", double(p.x), double(p.y), double(p.z));
    return buffer;
}
} // namespace

// ------------------------------------------------------------------------------------------- goals

Goal Goal::KillAll(std::string tag) {
    Goal g;
    g.kind = Kind::KillAll;
    // Built before the move below, which leaves tag with unspecified contents.
    g.description = "kill every '" + tag + "'";
    g.what = std::move(tag);
    return g;
}
Goal Goal::Reach(std::string objectPath, float radius) {
    Goal g;
    g.kind = Kind::Reach;
    g.description = "reach '" + objectPath + "'";
    g.what = std::move(objectPath);
    g.radius = radius;
    return g;
}
Goal Goal::ReachPoint(eng::vec3 point, float radius) {
    Goal g;
    g.kind = Kind::Reach;
    // The path in what stays empty here, which is how Work knows to use the point instead of
    // looking up an object.
    g.point = point;
    g.radius = radius;
    g.description = "reach " + Format(point);
    return g;
}
Goal Goal::KillAllNear(eng::vec3 point, float area, std::string tag) {
    Goal g = KillAll(std::move(tag));
    g.point = point;
    g.area = area;
    // The text cuts the area to whole metres, so 12.5 reads as 12; the filter in Work uses the
    // full value.
    g.description += " within " + std::to_string(int(area)) + " m of " + Format(point);
    return g;
}
Goal Goal::GoUntil(std::string objectPath, std::string description, std::function<bool()> done) {
    // Radius 0 also gives GoTowards a slowing distance of 0, so it drives at the place with full
    // stick.
    Goal g = Reach(std::move(objectPath), 0.f);
    g.description = "drive at '" + g.what + "' until " + description;
    g.done = std::move(done);
    return g;
}
Goal Goal::Collect(std::string tag, float radius) {
    Goal g;
    g.kind = Kind::Collect;
    g.description = "collect every '" + tag + "'";
    g.what = std::move(tag);
    g.radius = radius;
    return g;
}
Goal Goal::Click(std::string path) {
    Goal g;
    g.kind = Kind::Click;
    g.description = "click '" + path + "'";
    g.what = std::move(path);
    return g;
}
Goal Goal::WaitUntil(std::string description, std::function<bool()> done) {
    Goal g;
    g.kind = Kind::WaitUntil;
    g.description = "wait until " + description;
    g.done = std::move(done);
    return g;
}
Goal Goal::StandStill(std::string description, std::function<bool()> done) {
    Goal g;
    g.kind = Kind::StandStill;
    g.description = std::move(description);
    g.done = std::move(done);
    return g;
}

Goal Goal::Survive(std::string description, std::function<bool()> done, std::string tag) {
    Goal g;
    g.kind = Kind::Survive;
    g.description = "survive until " + description;
    g.what = std::move(tag);
    g.done = std::move(done);
    return g;
}

// ------------------------------------------------------------------------------------------- running

Autopilot::Autopilot(eng::World& world_, std::vector<Goal> goals_, AutopilotSettings settings_)
    : world(world_), goals(std::move(goals_)), settings(std::move(settings_)), random(settings.seed) {
    // Targets calls this without checking it, and calling an empty std::function throws, so a
    // default must be in place.
    if (!settings.alive) settings.alive = [](const eng::GameObject& o) { return !o.IsBeingDestroyed(); };
    // One entry per skill, under the same index as in the settings. The far past makes every skill
    // ready on the first frame.
    lastSkill.assign(settings.skills.size(), -1e9);
}

// The attack and skill times and the keys waiting for release are kept, so intervals hold and held
// keys still come up under the new goals.
void Autopilot::SetGoals(std::vector<Goal> goals_) {
    goals = std::move(goals_);
    next = 0;
    bestDistance = 1e9f;
    detourUntil = -1.0;
}

void Autopilot::Step() {
    Decide();
    world.Step(settings.frame);
}

testing::AssertionResult Autopilot::RunUntil(const std::function<bool()>& done, float seconds, std::string_view what) {
    // The limit is counted in steps, not in real time, and rounded up: 1 s at 0.4 s per frame is
    // 2.5, so 3 steps.
    const long frames = long(std::ceil(seconds / settings.frame));
    for (long i = 0; i < frames; ++i) {
        if (done()) return testing::AssertionSuccess();
        Step();
    }
    // The loop asks before each step, so what the last step brought about is seen only here.
    if (done()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the autopilot ran out of " << seconds << " s waiting for " << what
                                       << "; it was on " << Status();
}

testing::AssertionResult Autopilot::RunGoals(float seconds) {
    return RunUntil([this] { return Done(); }, seconds, "the end of its goals");
}

// Looked up anew on each call instead of being kept, so a destroyed or replaced player leaves no
// stale pointer behind. Callers must handle null.
eng::GameObject* Autopilot::Player() const { return world.FindWithTag(settings.playerTag).Get(); }

std::string Autopilot::Status() const {
    std::string s = next < goals.size()
        ? "goal " + std::to_string(next + 1) + "/" + std::to_string(goals.size()) + " (" + goals[next].description + ")"
        : "no goal left";
    s += ": " + (doing.empty() ? std::string("nothing yet") : doing);
    if (eng::GameObject* player = Player()) {
        s += "; player at " + Format(player->transform().Position());
        // Health is rounded up, so 0.4 left reads as 1 and not as 0.
        if (auto controller = player->GetComponent<PlayerController>())
            s += ", health " + std::to_string(int(std::ceil(controller->Health)));
    } else {
        s += "; no player";
    }
    s += ", game time " + std::to_string(world.time().time) + " s";
    return s;
}

// ------------------------------------------------------------------------------------------- deciding

void Autopilot::Decide() {
    auto& input = world.GetModule<eng::Input>();
    // A tap is down in one frame and up in the next. The release comes before the advert check, so
    // a key is not held for as long as an advert shows.
    for (const std::string& key : released) input.QueueKey(key, false);
    released.clear();
    if (const auto* adverts = world.FindModule<eng::AdvertScreen>(); adverts && adverts->Showing()) {
        Steer({0.f, 0.f});
        doing = "waiting for the advert to close";
        return;
    }
    // A loop rather than a single check, so goals that are already met cost no frame. The first
    // unfinished goal is the one that sets this frame's input.
    while (next < goals.size() && Work(goals[next])) {
        ++next;
        // Without the reset, a best of 1 m from the old goal would make a new place 30 m away look
        // like no progress until it was nearer than 0.7 m.
        bestDistance = 1e9f;
        detourUntil = -1.0;
    }
    if (Done()) Steer({0.f, 0.f});
}

bool Autopilot::Work(Goal& goal) {
    switch (goal.kind) {
    case Goal::Kind::KillAll: {
        auto targets = Targets(goal.what);
        // This distance includes height, unlike the flat attack range: a target 10 m above the
        // point is outside an area of 8 m.
        if (goal.area > 0.f)
            std::erase_if(targets, [&goal](const eng::GameObject* o) {
                return glm::length(o->transform().Position() - goal.point) > goal.area;
            });
        // No target at the first look also counts as done, so the enemies must exist when this
        // goal starts; Survive is the kind that waits for later ones.
        if (targets.empty()) return true;
        Fight(targets, Nearest(targets));
        return false;
    }
    case Goal::Kind::Collect: {
        const auto pickups = Targets(goal.what);
        // Getting there is not what ends the goal: it ends when no object with the tag passes the
        // alive filter any more.
        if (pickups.empty()) return true;
        eng::GameObject* pickup = Nearest(pickups);
        doing = "going for '" + pickup->Path() + "'";
        GoTowards(pickup->transform().Position(), 0.f);
        return false;
    }
    case Goal::Kind::Reach: {
        if (goal.done && goal.done()) return true;
        eng::vec3 at = goal.point;
        // The object is found again each frame, so a moving place is followed and one that is not
        // there yet is waited for.
        if (!goal.what.empty()) {
            eng::GameObject* place = world.Find(goal.what).Get();
            if (!place) {
                Steer({0.f, 0.f});
                doing = "looking for '" + goal.what + "', which is not there";
                return false;
            }
            at = place->transform().Position();
        }
        eng::GameObject* player = Player();
        // Arrival is measured flat, and is not looked at when the goal has its own condition.
        if (!goal.done && player && glm::length(Flat(at - player->transform().Position())) <= goal.radius) return true;
        doing = "on the way to " + Format(at);
        // Slowing starts at twice the radius: with 1.5 m it begins 3 m out and is down to half
        // stick on arrival.
        GoTowards(at, goal.radius * 2.f);
        return false;
    }
    case Goal::Kind::Click: {
        Steer({0.f, 0.f});
        // Like a person, it clicks what has been on the screen for a moment, not what appears this frame.
        const double now = world.time().unscaledTime;
        if (!Clickable(goal.what)) {
            // Any gap starts the wait over, so the button must take clicks without a break for the
            // whole delay.
            clickableSince = -1.0;
            doing = "waiting for '" + goal.what + "' to take a click";
            return false;
        }
        // Unscaled time keeps running while the game time is stopped, so buttons of a paused game
        // can be clicked too. Seen first at 10.0 s with a delay of 0.25 s, the click comes on the
        // first frame at or after 10.25 s.
        if (clickableSince < 0.0) clickableSince = now;
        if (now - clickableSince < settings.clickAfter) {
            doing = "about to click '" + goal.what + "'";
            return false;
        }
        clickableSince = -1.0;
        world.GetModule<eng::Input>().QueueNamedClick(goal.what);
        doing = "clicked '" + goal.what + "'";
        // Done as soon as the click is queued, before the world has handled it. A goal that
        // depends on its effect needs a WaitUntil in between.
        return true;
    }
    case Goal::Kind::Survive: {
        if (goal.done && goal.done()) return true;
        const auto targets = Targets(goal.what);
        if (!targets.empty()) {
            Fight(targets, Nearest(targets));
        } else {
            Steer({0.f, 0.f});
            doing = "waiting for the next of '" + goal.what + "'";
        }
        return false;
    }
    case Goal::Kind::WaitUntil:
    case Goal::Kind::StandStill:
        Steer({0.f, 0.f});
        doing = goal.description;
        return goal.done && goal.done();
    }
    return true;
}

// The pointers are plain ones, good for the current decision; the list is built again each frame
// because a step may destroy objects.
std::vector<eng::GameObject*> Autopilot::Targets(const std::string& tag) const {
    std::vector<eng::GameObject*> out;
    for (const eng::ObjectRef& ref : world.FindAllWithTag(tag))
        if (eng::GameObject* o = ref.Get(); o && settings.alive(*o)) out.push_back(o);
    return out;
}

// Nearest along the navigation mesh: a target across a wall is as far as the way round it.
eng::GameObject* Autopilot::Nearest(const std::vector<eng::GameObject*>& among) const {
    eng::GameObject* player = Player();
    // A list with entries gives a non-null result even without a player, which Collect relies on
    // when it reads the pickup's path.
    if (!player || among.empty()) return among.empty() ? nullptr : among.front();
    const eng::vec3 from = player->transform().Position();
    const auto* nav = world.FindModule<eng::NavMeshWorld>();
    eng::GameObject* best = nullptr;
    float bestLength = std::numeric_limits<float>::max();
    for (eng::GameObject* o : among) {
        const eng::vec3 to = o->transform().Position();
        float length = glm::length(to - from);
        if (nav && nav->HasNavMesh()) {
            const eng::NavPath path = nav->CalculatePath(from, to);
            if (path.status == eng::NavPathStatus::Complete) {
                length = 0.f;
                // Adds up the legs between corners: (0,0,0), (3,0,0), (3,0,4) gives 3 + 4 = 7 m,
                // where the straight line is 5 m.
                for (size_t i = 1; i < path.corners.size(); ++i) length += glm::length(path.corners[i] - path.corners[i - 1]);
            } else {
                length += kNoPathPenalty;
            }
        }
        // On a tie the earlier target stays, so the choice follows the order of the list.
        if (length < bestLength) {
            bestLength = length;
            best = o;
        }
    }
    return best;
}

void Autopilot::Fight(const std::vector<eng::GameObject*>& targets, eng::GameObject* target) {
    eng::GameObject* player = Player();
    if (!player || !target) {
        Steer({0.f, 0.f});
        doing = "no player to fight with";
        return;
    }
    const eng::vec3 self = player->transform().Position();
    const double now = world.time().time;
    // Counts all targets, not just the chosen one, so it also attacks when another is in range on
    // the way to the nearest.
    int inRange = 0;
    for (eng::GameObject* t : targets)
        if (glm::length(Flat(t->transform().Position() - self)) <= settings.attackRange) ++inRange;
    const eng::vec2 toTarget = Flat(target->transform().Position() - self);
    const float distance = glm::length(toTarget);
    doing = "fighting '" + target->Path() + "' " + std::to_string(distance) + " m away, " +
            std::to_string(targets.size()) + " left";
    // Stays true outside strafeOnly, so there only range and interval hold back the attack.
    bool linedUp = true;
    if (settings.strafeOnly) {
        // The world's x axis stands in when there is no main camera or its right axis points
        // straight up or down.
        eng::vec2 across{1.f, 0.f};
        if (eng::Camera* camera = eng::Camera::Main().Get(); camera && glm::length(Flat(camera->transform().Right())) > 1e-4f)
            across = glm::normalize(Flat(camera->transform().Right()));
        // With across (1,0) and a target at (1,4), off is 1: lined up within 1.2 m, and steering
        // at half stick. At (3,4) it is 3, clamped to full stick and not lined up.
        const float off = glm::dot(toTarget, across);   // m, + to the right of the view
        linedUp = std::abs(off) <= settings.linedUpWithin;
        Steer(across * std::clamp(off / 2.f, -1.f, 1.f));   // full stick from 2 m off
    } else if (distance > settings.attackRange) {
        GoTowards(target->transform().Position(), 0.f);
    } else {
        // The length check also avoids dividing by zero when the player stands on the target.
        Steer(distance > 1e-3f ? toTarget / distance * 0.3f : eng::vec2(0.f));   // keep facing it
    }
    // The button wins when both are set, so the key need not be cleared to use a button.
    const std::string& attack = settings.attackButton.empty() ? settings.attackKey : settings.attackButton;
    if (!attack.empty() && inRange > 0 && linedUp && now - lastAttack >= settings.attackEvery) {
        Press(attack, !settings.attackButton.empty());
        lastAttack = now;
    }
    // Skills are checked apart from the attack and from each other: several can go in one frame,
    // and strafeOnly does not make them wait for lining up.
    for (size_t i = 0; i < settings.skills.size(); ++i) {
        const auto& skill = settings.skills[i];
        int near = 0;
        for (eng::GameObject* t : targets)
            if (glm::length(Flat(t->transform().Position() - self)) <= skill.range) ++near;
        if (near >= skill.minTargets && now - lastSkill[i] >= skill.every) {
            Press(skill.key, skill.button);
            lastSkill[i] = now;
        }
    }
}

// ------------------------------------------------------------------------------------------- moving

void Autopilot::GoTowards(eng::vec3 destination, float slowWithin) {
    eng::GameObject* player = Player();
    if (!player) return;
    const eng::vec3 from = player->transform().Position();
    eng::vec3 waypoint = destination;
    float remaining = glm::length(Flat(destination - from));
    if (const auto* nav = world.FindModule<eng::NavMeshWorld>(); nav && nav->HasNavMesh()) {
        const eng::NavPath path = nav->CalculatePath(from, destination);
        // A partial path is still followed as far as it goes; only an invalid or empty one leaves
        // the straight line to the destination.
        if (path.status != eng::NavPathStatus::Invalid && !path.corners.empty()) {
            remaining = 0.f;
            bool picked = false;
            eng::vec3 last = from;
            // The first corner farther than 0.6 m becomes the waypoint, and the legs after it are
            // added. With corners 0, 0.5 and 4 m away and a last one 3 m beyond, it heads for the
            // 4 m corner with 7 m remaining.
            for (const eng::vec3& corner : path.corners) {
                if (picked) remaining += glm::length(Flat(corner - last));
                else if (glm::length(Flat(corner - from)) > kCornerReached) {
                    waypoint = corner;
                    picked = true;
                    remaining += glm::length(Flat(corner - from));
                }
                last = corner;
            }
            // Every corner is within reach, so it heads for the destination itself.
            if (!picked) remaining = glm::length(Flat(destination - from));
        }
    }
    eng::vec2 direction = Flat(waypoint - from);
    const float length = glm::length(direction);
    direction = length > 1e-4f ? direction / length : eng::vec2(0.f);
    // The floor keeps the player moving: with slowing from 3 m, 1.5 m left gives half stick, but
    // 0.6 m left gives 0.35 instead of 0.2.
    if (slowWithin > 0.f && remaining < slowWithin) direction *= std::max(0.35f, remaining / slowWithin);

    // Not getting closer for a while (a crate, a soldier in the way): a short detour to one side and a jump.
    const double now = world.time().time;
    // The margin keeps jitter from counting as progress: after a best of 10 m, 9.8 m changes
    // nothing, while 9.6 m is a new best and restarts the clock.
    if (remaining < bestDistance - kProgressStep) {
        bestDistance = remaining;
        bestSince = now;
    } else if (now - bestSince > settings.unstickAfter && now >= detourUntil) {
        // Side and angle come from the seeded generator, so a repeated run takes the same detours,
        // and a second try may go round the other way.
        std::uniform_real_distribution<float> turn(70.f, 110.f);
        const float degrees = (random() & 1 ? 1.f : -1.f) * turn(random);
        const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
        // A plain rotation, so the detour keeps the stick's strength: (1,0) turned by 90 degrees
        // is (0,1). It is fixed once and held for the whole detour.
        detour = {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
        detourUntil = now + kDetourSeconds;
        bestSince = now;
        // Progress is measured from here on, since the old best may be out of reach from where the
        // player now stands.
        bestDistance = remaining;
        Tap("Space");
    }
    if (now < detourUntil) direction = detour;
    Steer(direction);
}

void Autopilot::Steer(eng::vec2 world2) {
    eng::vec2 stick = world2;
    // Null without tankSteering, which selects the camera branch below; tank steering with no
    // player ends up there too.
    eng::GameObject* player = settings.tankSteering ? Player() : nullptr;
    if (player) {
        // Turn toward the way (full stick beyond 35 degrees off), and drive on only while roughly facing it.
        const float wanted = glm::length(world2);
        eng::vec2 forward = Flat(player->transform().Forward()), right = Flat(player->transform().Right());
        if (wanted > 1e-4f && glm::length(forward) > 1e-4f) {
            forward = glm::normalize(forward);
            right = glm::normalize(right);
            const float off = std::atan2(glm::dot(world2, right), glm::dot(world2, forward));   // rad, + to the right
            // A way 20 degrees to the right gives turn 0.57 and drive 0.94 of the wanted strength;
            // 60 degrees gives full turn and no drive, so it turns on the spot first.
            const float turn = std::clamp(off / glm::radians(35.f), -1.f, 1.f);
            const float drive = std::abs(off) < glm::radians(50.f) ? wanted * std::cos(off) : 0.f;
            stick = {turn, drive};
        } else {
            stick = {0.f, 0.f};
        }
    } else if (eng::Camera* camera = eng::Camera::Main().Get()) {
        // Flattened and normalized, so a camera that looks down at an angle does not weaken the
        // forward push. Without a usable camera the world direction goes to the stick unchanged.
        eng::vec2 forward = Flat(camera->transform().Forward()), right = Flat(camera->transform().Right());
        if (glm::length(forward) > 1e-4f && glm::length(right) > 1e-4f) {
            forward = glm::normalize(forward);
            right = glm::normalize(right);
            stick = {glm::dot(world2, right), glm::dot(world2, forward)};
        }
    }
    auto& input = world.GetModule<eng::Input>();
    if (!settings.joystick.empty()) {
        // A joystick that is not found falls through to the axis overrides below, so the steering
        // still reaches the input module.
        if (eng::OnScreenJoystick* joystick = input.FindJoystick(settings.joystick)) {
            joystick->SetAxes(stick);
            return;
        }
    }
    input.SetAxisOverride("Horizontal", stick.x);
    input.SetAxisOverride("Vertical", stick.y);
}

void Autopilot::Press(const std::string& keyOrPath, bool isButton) {
    if (isButton) world.GetModule<eng::Input>().QueueNamedClick(keyOrPath);
    else Tap(keyOrPath);
}

void Autopilot::Tap(const std::string& key) {
    // The set holds what is down this frame, so a second tap of the same key, say by a detour and
    // a skill, is dropped until Decide has released it.
    if (released.count(key)) return;
    world.GetModule<eng::Input>().QueueKey(key, true);
    released.insert(key);
}

bool Autopilot::Clickable(const std::string& path) const {
    eng::GameObject* o = world.Find(path).Get();
    eng::RectTransform* rect = o ? eng::RectTransform::Of(*o) : nullptr;
    const auto* ui = world.FindModule<eng::UiModule>();
    if (!rect || !ui || !o->ActiveInHierarchy()) return false;
    // The w of 1 makes the matrix apply its translation as well, which a w of 0 would leave out.
    const eng::vec2 centre = eng::vec2(rect->LocalToWorld() * eng::vec4(rect->Rect().Center(), 0.f, 1.f));
    // Climbs from what the ray hits to its parents, so a label inside the button counts as the
    // button, while a panel lying over it does not.
    for (eng::GameObject* hit = ui->Raycast(centre).Get(); hit; hit = hit->transform().Parent() ? &hit->transform().Parent()->gameObject() : nullptr)
        if (hit == o) return true;
    return false;
}

} // namespace testsupport
