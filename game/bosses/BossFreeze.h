#pragma once
// The clock's hold on the bosses. The player's time stop takes them one frame after it begins (the frame
// it starts in still plays out), stops the animation where it is and stands the agent, its path and
// velocity gone; while frozen the body keeps the tilt it had when the hold came. A stop that ends before
// that frame is up freezes nothing.
#include <functional>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {
class Animator;
class Component;
class NavMeshAgent;
} // namespace eng

class BossFreeze {
public:
    // A member of its owner, next to the owner's own frozen flag (the one its frame and the scene read).
    BossFreeze(eng::Component& owner, bool& frozen) : owner(owner), frozen(frozen) {}
    BossFreeze(const BossFreeze&) = delete;
    BossFreeze& operator=(const BossFreeze&) = delete;

    // The clock started. A hold still waiting starts its frame over. `unless` is asked when the frame is
    // up: true leaves the boss free (the sniper hit into its smoke meanwhile).
    void Begin(eng::Ref<eng::NavMeshAgent> agent, eng::Ref<eng::Animator> animator, std::function<bool()> unless = {});
    // The clock ended: a hold still waiting is dropped and the flag reads false; the body stays as it is.
    void Cancel();
    // Cancel, and the body back (see Release).
    void End(const eng::Ref<eng::NavMeshAgent>& agent, const eng::Ref<eng::Animator>& animator, bool keepStopped = false);
    // From the late frame: whatever the animation did, only the turn about y moves while frozen.
    void KeepTilt() const;
    [[nodiscard]] bool Waiting() const { return pending.has_value(); }

    static void Hold(const eng::Ref<eng::NavMeshAgent>& agent, const eng::Ref<eng::Animator>& animator);
    // keepStopped: the agent gets its body back but stays where it is.
    static void Release(const eng::Ref<eng::NavMeshAgent>& agent, const eng::Ref<eng::Animator>& animator, bool keepStopped = false);

private:
    eng::Routine TakeHold(eng::Ref<eng::NavMeshAgent> agent, eng::Ref<eng::Animator> animator, std::function<bool()> unless);

    eng::Component& owner;
    bool& frozen;
    std::optional<eng::RoutineId> pending;
    float savedX = 0.f, savedZ = 0.f;   // degrees
};
