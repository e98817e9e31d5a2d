// The shop's test scene as the game loads it: the wallet opens it, the tabs and lists are wired by name.
#include <string>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiModule.h"
#include "game/player/LoadWheelChairNCharacter.h"
#include "tests/game/shop/ShopFixture.h"

namespace shoptest {
namespace {

class ShopScene : public ShopTest {
protected:
    template <class T> T& At(const std::string& path) {
        eng::GameObject* o = world.Find("CoinController/CoinCanvas/ShopPanel/" + path).Get();
        EXPECT_TRUE(o) << path;
        auto c = o ? o->GetComponent<T>() : eng::Ref<T>();
        EXPECT_TRUE(c) << path;
        return *c;
    }
};

TEST_F(ShopScene, BuyingASkinInTheTestSceneRebuildsTheMenuAvatar) {
    eng::Content::Load(WHEELHERO_CONTENT_DIR);   // other folders' problems are not this test's business
    eng::App::PrepareWorld(world);
    Prefs().SetInt(CoinController::CoinKey, 500);
    ASSERT_TRUE(world.LoadScene("ShopTest"));
    Step(2);
    CoinController::Instance->ShowCoinText();    // the counter and the shop start closed, as in the menu
    CoinController::Instance->ShowShopPanel();
    Step(2);
    auto avatar = world.FindObjectOfType<LoadWheelChairNCharacter>();
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->currentCharacterName, "uncle");

    ASSERT_TRUE(At<eng::Button>("WheelChairTab").Press());
    EXPECT_TRUE(At<WheelChairSelectPanel>("WheelChairs").gameObject().ActiveSelf());
    EXPECT_EQ(At<eng::Text>("WheelChairs/Racer/SelectButton/WatchAds").text, "Watch AD\n0/3");
    EXPECT_EQ(At<eng::Text>("WheelChairs/Wheelchair/SelectButton/Status").text, "SELECTED");

    ASSERT_TRUE(At<eng::Button>("SkinTab").Press());
    const eng::ObjectRef skins = At<WheelChairSelectPanel>("Skins").Object();
    ASSERT_TRUE(At<eng::Button>("Skins/granny/SelectButton").Press());
    EXPECT_EQ(CoinController::Instance->currentCoin, 200);
    EXPECT_EQ(avatar->currentCharacterName, "granny");
    EXPECT_EQ(At<eng::Text>("Skins/granny/SelectButton/Status").text, "SELECTED");

    // The plus button while the popup is open takes it back to the coin tab.
    ASSERT_TRUE(CoinController::Instance->MoreCoinButton->Press());
    EXPECT_TRUE(world.Find("CoinController/CoinCanvas/ShopPanel/TokenPacks")->ActiveSelf());
    EXPECT_FALSE(skins->ActiveSelf());
}

// "+" right after Close, while the shop still fades out, opens it again (it used to pick the coin tab of
// the closing shop, which then closed).
TEST_F(ShopScene, PlusWhileTheShopFadesOutOpensItAgain) {
    eng::Content::Load(WHEELHERO_CONTENT_DIR);
    eng::App::PrepareWorld(world);
    world.GetModule<eng::UiModule>();
    ASSERT_TRUE(world.LoadScene("ShopTest"));
    Step(2);
    auto& input = world.GetModule<eng::Input>();
    const eng::ObjectRef shopPanel = world.Find("CoinController/CoinCanvas/ShopPanel");
    ASSERT_TRUE(shopPanel && shopPanel->ActiveSelf());
    input.QueueNamedClick("CoinController/CoinCanvas/ShopPanel/Close");
    StepSeconds(0.1f);
    ASSERT_TRUE(shopPanel->ActiveSelf()) << "still fading out";
    input.QueueNamedClick("CoinController/CoinCanvas/CoinSection/MoreCoinButton");
    StepSeconds(0.5f);
    EXPECT_TRUE(shopPanel->ActiveSelf()) << "the shop is open again";
    EXPECT_NEAR(shopPanel->GetComponent<eng::CanvasGroup>()->alpha, 1.f, 1e-4f);
    EXPECT_TRUE(world.Find("CoinController/CoinCanvas/ShopPanel/TokenPacks")->ActiveSelf());

    // Closed for good when nothing reopens it.
    input.QueueNamedClick("CoinController/CoinCanvas/ShopPanel/Close");
    StepSeconds(0.5f);
    EXPECT_FALSE(shopPanel->ActiveSelf());
}

} // namespace
} // namespace shoptest
