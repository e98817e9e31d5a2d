#pragma once

namespace eng {

class World;
class Scene;

// The points of a frame at which engine modules run, in frame order.
enum class Phase {
    Input,        // before anything else: the input snapshot of this frame
    FixedStep,    // once per physics step, after the physics-step hooks
    Navigation,   // after routines and delayed calls
    Animation,    // then animation (and its events)
    Tween,        // after the late-frame hooks
    CameraRig,
    Render,       // after the end-of-frame destroys and the pending scene load
};

// An engine module (physics, navigation, animation...). The world creates it on first use and calls it
// at every phase; a module ignores the phases it does not need.
class Module {
public:
    explicit Module(World& world) : world_(world) {}
    virtual ~Module() = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    virtual void Run(Phase) {}
    virtual void SceneUnloaded(Scene&) {}     // every object of the scene is gone
    virtual void SceneObjectsCreated(Scene&) {} // a scene's objects exist, before any created hook

protected:
    World& world_;
};

} // namespace eng
