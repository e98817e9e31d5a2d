// The menu's panels as the game loads them, played through clicks by path.
#include "engine/app/App.h"
#include "engine/content/Content.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/menus/AchievementElement.h"
#include "game/menus/AchievementPanel.h"
#include "tests/game/menus/MenusFixture.h"

namespace menustest {
namespace {

class MenuPanelsScene : public MenuTest {
protected:
    MenuPanelsScene() {
        eng::Content::Load(WHEELHERO_CONTENT_DIR);
        eng::App::PrepareWorld(world());
        world().GetModule<eng::UiModule>();
    }
    void Click(const std::string& path) {
        world().GetModule<eng::Input>().QueueNamedClick(path);
        Step();
    }
    // Bottom and top of a rect in canvas units.
    static std::pair<float, float> Span(const eng::RectTransform& r) {
        auto corners = r.WorldCorners();
        float low = corners[0].y, high = corners[0].y;
        for (const auto& c : corners) low = std::min(low, c.y), high = std::max(high, c.y);
        return {low, high};
    }
};

// The list scrolls to the top after it took its new order and size, so the claimable row is in view.
TEST_F(MenuPanelsScene, TheClaimableAchievementStartsInViewAtTheTop) {
    eng::Preferences::Shared().SetString("unused", "");   // a fresh store of this folder
    coretest::WriteText(folder / "achievement.json", R"({"achievements": [{"id": "WatchAdTimes", "currentStage": 0,
        "currentProgress": 99, "isClaimed": false}]})");
    ASSERT_TRUE(world().LoadScene("Menu"));
    Step(3);
    Click("Canvas/Main/AchievementButton");
    Step(30);
    auto panel = world().Find("Canvas/AchievementPanel")->GetComponent<AchievementPanel>();
    ASSERT_TRUE(panel);
    ASSERT_GT(panel->elements.size(), 3u);
    eng::RectTransform* viewport = eng::RectTransform::Of(*world().Find("Canvas/AchievementPanel/Card/Scroll/Viewport"));
    ASSERT_TRUE(viewport);
    auto topRow = [&] {
        eng::Transform* first = panel->content->transform().Children().front();
        return first->gameObject().GetComponent<AchievementElement>();
    };
    ASSERT_EQ(topRow()->GetId(), "WatchAdTimes") << "the claimable row sorts first";
    const auto [viewLow, viewHigh] = Span(*viewport);
    const auto [rowLow, rowHigh] = Span(*eng::RectTransform::Of(topRow()->gameObject()));
    EXPECT_LE(rowHigh, viewHigh + 0.5f) << "the top row is not cut off above the viewport";
    EXPECT_GE(rowLow, viewLow - 0.5f);
    EXPECT_NEAR(rowHigh, viewHigh, 20.f) << "the list starts at the top of the viewport";
}

} // namespace
} // namespace menustest
