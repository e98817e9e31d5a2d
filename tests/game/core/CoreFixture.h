#pragma once
// A world on a fresh data folder with the persistent objects of the game state made on demand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/World.h"
#include "game/core/AchievementManager.h"
#include "game/core/CoinController.h"
#include "game/core/GameController.h"
#include "game/core/TweenController.h"
#include "support/GameFixture.h"

namespace coretest {

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A world of its own per test; the fixture's world is dropped and rebuilt by Restart (a new launch).
class CoreTest : public ::testing::Test, protected testsupport::GameGround {
protected:
    const std::filesystem::path& folder = data.path;
    static constexpr float kFrame = 1.f / 60.f;
    std::unique_ptr<eng::World> worldPtr = std::make_unique<eng::World>();
    eng::World& world() { return *worldPtr; }

    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) world().Step(dt);
    }
    void StepSeconds(float seconds, float dt = kFrame) { Step(int(seconds / dt + 0.5f), dt); }

    // Adds T to a new object while it is inactive, lets setup fill the scene data, then wakes it.
    template <class T> T& Spawn(const std::string& name, const std::function<void(T&)>& setup = {}) {
        eng::GameObject& o = *world().CreateObject(name);
        o.SetActive(false);
        T& c = *o.AddComponent<T>();
        if (setup) setup(c);
        o.SetActive(true);
        return c;
    }

    // A new launch: memory is dropped, the preferences come back from disk.
    void Restart() {
        worldPtr.reset();
        eng::Preferences::ReopenShared();
        worldPtr = std::make_unique<eng::World>();
    }
};

} // namespace coretest
