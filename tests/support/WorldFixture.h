#pragma once
// A World with a manual clock for tests: step it frame by frame.
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace testsupport {

class WorldTest : public ::testing::Test {
protected:
    eng::World world;
    static constexpr float kFrame = 1.f / 60.f;

    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    void StepSeconds(float seconds, float dt = kFrame) {
        int frames = int(seconds / dt + 0.5f);
        Step(frames, dt);
    }
    eng::GameObject& Make(const std::string& name, eng::Transform* parent = nullptr) {
        return *world.CreateObject(name, parent);
    }
};

} // namespace testsupport
