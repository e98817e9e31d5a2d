// The menu's layout on the screens a player may have: nothing of a view falls off the screen, every text
// stays inside its box (laid out with the real font, as the renderer does), and the main menu's buttons
// never cover one another.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>
#include <algorithm>

#include "engine/render/FontAtlas.h"
#include "engine/render/UiBatch.h"
#include "engine/render/WorldRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/menus/LevelSelectUI.h"
#include "game/menus/MenuUIController.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace menustest {
namespace {

// An axis-aligned rectangle in screen px. Overlaps compares strictly, so boxes that only share an
// edge do not overlap: 0..10 and 10..20 fail on 10 < 10.
struct Box {
    eng::vec2 lo, hi;
    [[nodiscard]] bool Overlaps(const Box& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y;
    }
};

// The bounds start inverted, so the first corner sets both ends. A rotated rectangle gives the
// upright box that encloses it.
Box BoxOf(const eng::RectTransform& r) {
    Box b{eng::vec2(1e9f), eng::vec2(-1e9f)};
    for (const eng::vec3& c : r.WorldCorners()) {
        b.lo = glm::min(b.lo, eng::vec2(c));
        b.hi = glm::max(b.hi, eng::vec2(c));
    }
    return b;
}

// The walk starts at the parent: a mask on the object itself does not count, only one above it.
bool UnderMask(const eng::GameObject& o) {
    for (const eng::Transform* t = o.transform().Parent(); t; t = t->Parent())
        if (t->gameObject().GetComponent<eng::RectMask>()) return true;
    return false;
}

// The stream operator lets gtest print the case by its name instead of its raw bytes.
struct ScreenCase {
    const char* name;
    eng::vec2 size;
    friend std::ostream& operator<<(std::ostream& out, const ScreenCase& c) { return out << c.name; }
};

// A menu view and the objects to click, in order, to reach it from the freshly opened main menu.
// No clicks means the main menu itself.
struct View {
    const char* name;
    std::vector<const char*> clicks;
    friend std::ostream& operator<<(std::ostream& out, const View& v) { return out << v.name; }
};

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores. Views behind another panel list that panel's button first, as the level list does
// with PlayButton.
const std::vector<View> kViews = {
    {"Main", {}},
    {"ModeChoice", {"Canvas/Main/PlayButton"}},
    {"LevelList", {"Canvas/Main/PlayButton", "Canvas/ModeSelectPanel/Card/StoryModeButton"}},
    {"Equipment", {"Canvas/Main/EquipmentButton"}},
    {"ShopCoins", {"Canvas/Main/ShopButton"}},
    {"ShopChairs", {"Canvas/Main/ShopButton", "CoinController/CoinCanvas/ShopPanel/WheelChairTab"}},
    {"ShopSkins", {"Canvas/Main/ShopButton", "CoinController/CoinCanvas/ShopPanel/SkinTab"}},
    {"Settings", {"Canvas/Main/SettingButton"}},
    {"DailyReward", {"Canvas/Main/DailyRewardButton"}},
    {"Achievements", {"Canvas/Main/AchievementButton"}},
    {"Profile", {"Canvas/Main/ProfileButton"}},
    {"Arena", {"Canvas/Main/PlayButton", "Canvas/ModeSelectPanel/Card/MultiplayerModeButton"}},
};

// The checks shared by both parameterised fixtures below: Prepare sets the player's saved state
// and the screen, and CheckView then measures whatever the menu is drawing.
class LayoutChecks : public MenuScene {
protected:
    // Called from SetUp, so the saved values are in place before a test opens the menu. The skip
    // returns from this function only, but gtest does not run the body of a test that was skipped
    // during SetUp.
    void Prepare(eng::vec2 screenSize) {
        screen = screenSize;
        if (!font.Load(eng::RenderSettings{}.font)) GTEST_SKIP() << "no font to lay texts out with";
        // A player who has seen everything: unlocked pieces, levels won, a name and some coins.
        for (const char* piece : {"Baseball bat", "Pistol", "Bomb remote control", "Clock"})
            Prefs().SetInt(std::string("Unlocked ") + piece, 1);
        Prefs().SetString("EQUIP_SLOT_0", "Bomb remote control");
        Prefs().SetInt("Done Level 1", 1);
        Prefs().SetInt(CoinController::CoinKey, 123456);
        Prefs().SetString("CurrentName", "Wwwwwwwwww");   // the widest name allowed
        Ui().SetScreenSize(screen);
    }

    // Everything drawn on screen that is not clipped by a scroll view or spread across the screen on purpose.
    void CheckView(const View& view) {
        SCOPED_TRACE(view.name);
        // One pixel of tolerance on each side: a 1280 px wide screen accepts x from -1 to 1281.
        const Box all{eng::vec2(-1.f), screen + eng::vec2(1.f)};
        for (const eng::Ref<eng::Graphic>& ref : Ui().DrawOrder()) {
            const eng::Graphic* g = ref.Get();
            // Passes over graphics that are gone, practically transparent, or inside a mask, where
            // content may legitimately reach beyond the visible part.
            if (!g || g->DrawColor().a <= 0.01f || UnderMask(g->gameObject())) continue;
            const Box b = BoxOf(*g->Rect());
            // Each axis is judged by itself, and a graphic that covers the screen's whole extent
            // on an axis may stick out there. On 1280 x 720 a band with x -50..1330 and y 100..200
            // passes through spansX and inY; x 700..1330 would fail, as it spans nothing and ends
            // past 1281.
            const bool spansX = b.lo.x <= 0.f && b.hi.x >= screen.x;
            const bool spansY = b.lo.y <= 0.f && b.hi.y >= screen.y;
            const bool inX = b.lo.x >= all.lo.x && b.hi.x <= all.hi.x;
            const bool inY = b.lo.y >= all.lo.y && b.hi.y <= all.hi.y;
            EXPECT_TRUE((inX || spansX) && (inY || spansY))
                << g->gameObject().Path() << " reaches past the screen: " << b.lo.x << "," << b.lo.y << " .. " << b.hi.x << "," << b.hi.y;
            if (const auto* text = dynamic_cast<const eng::Text*>(g)) CheckText(*text, b);
        }
    }
    // Lays the text out alone in a fresh batch and compares the bounds of its vertices, the ink,
    // with the box the caller measured.
    void CheckText(const eng::Text& text, const Box& box) {
        eng::UiBatch batch(font);
        batch.Add(text);
        // Glyphs such as J reach a little left of the pen: a tenth of the font size, in screen px.
        const float scale = (box.hi.y - box.lo.y) / std::max(text.Rect()->Size().y, 1.f);
        // With font size 30 and a rectangle 100 units high shown 150 px high, the scale is 1.5 and
        // the slack 4.5 px. Font size 10 would give 1.5 px, so the 2 px minimum applies. A
        // rectangle of no height divides by 1 instead of 0.
        const float slack = std::max(2.f, 0.1f * float(text.fontSize) * scale);
        Box ink{eng::vec2(1e9f), eng::vec2(-1e9f)};
        for (const eng::UiVertex& v : batch.Vertices()) {
            ink.lo = glm::min(ink.lo, eng::vec2(v.position));
            ink.hi = glm::max(ink.hi, eng::vec2(v.position));
        }
        // Without vertices there is no ink to measure, and the bounds still hold their inverted
        // start values.
        if (batch.Vertices().empty()) return;
        EXPECT_TRUE(ink.lo.x >= box.lo.x - slack && ink.hi.x <= box.hi.x + slack && ink.lo.y >= box.lo.y - slack &&
                    ink.hi.y <= box.hi.y + slack)
            << text.gameObject().Path() << " \"" << text.PlainText() << "\" spills out of its box: ink " << ink.lo.x << ","
            << ink.lo.y << " .. " << ink.hi.x << "," << ink.hi.y << ", box " << box.lo.x << "," << box.lo.y << " .. " << box.hi.x
            << "," << box.hi.y;
    }

    eng::FontAtlas font;
    eng::vec2 screen{1280.f, 720.f};
};

// Runs each test once per screen.
class MenuLayout : public LayoutChecks, public testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        LayoutChecks::SetUp();
        // Kept last: a skip inside Prepare does not leave SetUp, so statements after it would
        // still run.
        Prepare(GetParam().size);
    }
};

// Runs once for each pair of screen and view.
class MenuViews : public LayoutChecks, public testing::WithParamInterface<std::tuple<ScreenCase, View>> {
protected:
    void SetUp() override {
        LayoutChecks::SetUp();
        Prepare(std::get<0>(GetParam()).size);
    }
};

TEST_P(MenuViews, StayOnScreenWithTextsInTheirBoxes) {
    const View& view = std::get<1>(GetParam());
    OpenMenuSettled();
    // A click that fails ends the test, since the checks would otherwise measure a different view
    // from the one named.
    for (const char* path : view.clicks) ASSERT_TRUE(Click(path, 0.6f)) << path;
    CheckView(view);
}

TEST_P(MenuLayout, TheEquipmentPanelAndLevelListHoldTheirLongestTexts) {
    OpenMenuSettled();
    ASSERT_TRUE(Click("Canvas/Main/EquipmentButton", 0.6f));
    for (const char* piece : {"Bomb remote control", "Jetpack", "Clock"}) {
        ASSERT_TRUE(Click(std::string(kEquipment) + "Grid/" + piece, 0.4f));
        // The View made here only supplies a name for the failure trace; CheckView does not
        // perform clicks.
        CheckView({piece, {}});
    }
    // Goes back to the main menu first, because the path to the level list starts at its
    // PlayButton.
    ASSERT_TRUE(Click(std::string(kEquipment) + "Header/Back", 0.6f));
    ASSERT_TRUE(Click("Canvas/Main/PlayButton"));
    ASSERT_TRUE(Click("Canvas/ModeSelectPanel/Card/StoryModeButton", 0.6f));
    for (int position : {6, 7, 21}) {
        Get<LevelSelectUI>("Canvas/LevelSelectPanel")->SelectLevelByIndex(position);
        StepSeconds(0.4f);
        CheckView({"Level entry", {}});
    }
}

// Collects all the boxes first, so that a missing object stops the test before any pair is
// compared.
TEST_P(MenuLayout, TheMainMenuButtonsNeverCoverOneAnother) {
    OpenMenuSettled();
    const std::vector<std::string> paths = {
        "Canvas/Main/ProfileButton", "Canvas/Main/Title/WheelChairImage", "Canvas/Main/Title/QuibbletopImage",
        "Canvas/Main/Title/VontrelaquistImage", "Canvas/Main/AchievementButton", "Canvas/Main/ShopButton",
        "Canvas/Main/EquipmentButton", "Canvas/Main/SettingButton", "Canvas/Main/DailyRewardButton",
        "Canvas/Main/PlayButton", "CoinController/CoinCanvas/CoinSection"};
    std::vector<Box> boxes;
    for (const std::string& p : paths) {
        auto* r = Get<eng::RectTransform>(p);
        ASSERT_TRUE(r) << p;
        boxes.push_back(BoxOf(*r));
    }
    // Starting j after i compares each pair once: 11 paths give 55 pairs.
    for (size_t i = 0; i < paths.size(); ++i)
        for (size_t j = i + 1; j < paths.size(); ++j) {
            // The three title images may overlap one another, which leaves 52 pairs to check. A
            // title image against a button is still checked.
            const bool bothTitle = paths[i].find("Title/") != std::string::npos && paths[j].find("Title/") != std::string::npos;
            if (!bothTitle) {
                EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << paths[i] << " covers " << paths[j];
            }
        }
}

// Shared by both suites: with 5 screens and 12 views, MenuViews runs 60 cases.
const auto kScreens = testing::Values(ScreenCase{"Hd720", {1280.f, 720.f}}, ScreenCase{"FullHd", {1920.f, 1080.f}},
                                      ScreenCase{"Tablet4by3", {1024.f, 768.f}}, ScreenCase{"Phone20by9", {2400.f, 1080.f}},
                                      ScreenCase{"SmallWindow", {960.f, 540.f}});

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout, kScreens, [](const auto& info) { return std::string(info.param.name); });
// Joins both names, as in Hd720_Main, to keep each combination's test name unique.
INSTANTIATE_TEST_SUITE_P(Screens, MenuViews, testing::Combine(kScreens, testing::ValuesIn(kViews)), [](const auto& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
});

} // namespace
} // namespace menustest
