// A start of the game after another in the same process: what the earlier run (or a tool) left in the
// process-wide layer table must not reach the next world started from the content.
#include <gtest/gtest.h>

#include <functional>

#include "engine/content/Content.h"
#include "engine/core/Layers.h"
#include "support/LevelSession.h"
#include "support/NamedCase.h"

namespace {

struct LeftoverCase : testsupport::NamedCase {
    std::function<void()> leave;   // what is in the table when the next run starts
};

class FreshStart : public testing::TestWithParam<LeftoverCase> {};

TEST_P(FreshStart, ALaunchPlaysOnTheProjectLayers) {
    testsupport::LevelSession session;
    GetParam().leave();
    ASSERT_TRUE(session.Launch(2)) << "the level's objects name their layers";
    for (const auto& [index, name] : eng::Content::Project().layers) {
        EXPECT_EQ(eng::Layers::NameToLayer(name), index) << name;
        EXPECT_EQ(eng::Layers::LayerToName(index), name);
    }
    EXPECT_EQ(eng::Layers::NameToLayer("Stray"), -1);
    eng::GameObject* player = session.world().FindWithTag("Player").Get();
    ASSERT_TRUE(player);
    EXPECT_EQ(eng::Layers::LayerToName(player->Layer()), "Player");
}

INSTANTIATE_TEST_SUITE_P(Leftovers, FreshStart, testing::Values(
    LeftoverCase{{"Wiped"}, [] { eng::Layers::Reset(); }},
    // A name on a lower slot shadows the project's: lookups scan from 0.
    LeftoverCase{{"ShadowedByALowerSlot"}, [] {
        eng::Layers::SetName(3, "Team1");
        eng::Layers::SetName(7, "Stray");
    }}), [](const auto& info) { return std::string(info.param.name); });

} // namespace
