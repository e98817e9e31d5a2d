// The story level list of the real menu: where it opens, which entries play, what Play starts, the keys,
// the reward shown and the scrolling that keeps the selection in view.
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/GameController.h"
#include "game/menus/LevelSelectUI.h"
#include "game/menus/LevelToggleButton.h"
#include "tests/game/menus/MenuSceneFixture.h"

namespace menustest {
namespace {

// Prefix of an entry's path in the row. Tests append EntryName(position) and then a child, so
// position 2 with "/Lock" gives ".../Content/Level2/Lock".
const std::string kContent = std::string(kLevels) + "Strip/Scroll/Viewport/Content/";

// The tutorial holds position 0, so from position 1 on the position equals the level number. Build
// indices run differently: level n is build entry n + 1, and the tutorial is entry 23.
std::string EntryName(int position) { return position == 0 ? "Tutorial" : "Level" + std::to_string(position); }

// Shared steps for the tests below. The order matters: preferences, screen size and build list are
// set first, then the menu is opened, then OpenList clicks through to the level panel and fills
// `list`. Entry and PlayEnabled look their objects up by path on each call, so they need the panel
// to exist.
class LevelList : public MenuScene {
protected:
    // Every build entry without a scene gets a stand-in, so that Play can be followed from any entry.
    void WithEveryLevelScene() {
        // Works on a copy of the build list. Entries that already have a build function keep it,
        // and the finished copy replaces the world's list in one call.
        auto list = eng::Content::BuildList();
        for (auto& entry : list)
            if (!entry.build)
                entry.build = [name = entry.name](eng::World& w, eng::Scene& s) {
                    // Runs later, when the scene is loaded, so it uses its own copy of the name
                    // rather than the loop's reference, which is gone by then.
                    return eng::Content::BuildSceneJson(w, s, {{"objects", {{{"name", "StandIn " + name}}}}}, name + ".json");
                };
        world.SetBuildList(std::move(list), eng::Content::ExtraScenes());
    }
    // The real road: the start scene, the menu 4 s later, then Play and Story.
    void OpenListFromStart() {
        ASSERT_TRUE(world.LoadScene(0));
        // Steps 0.2 s beyond the 4 s, so the check for the menu does not fall on the very frame of
        // the change.
        StepSeconds(4.2f);
        ASSERT_EQ(world.ActiveScene().Name(), "Menu");
        StepSeconds(1.5f);
        OpenList();
    }
    void OpenList() {
        ASSERT_TRUE(Click(std::string(kMain) + "PlayButton"));
        ASSERT_TRUE(Click("Canvas/ModeSelectPanel/Card/StoryModeButton"));
        list = Get<LevelSelectUI>("Canvas/LevelSelectPanel");
        ASSERT_TRUE(list);
    }
    LevelToggleButton* Entry(int position) { return Get<LevelToggleButton>(kContent + EntryName(position)); }
    // The Play button belongs to the details of the selected entry, so select an entry before
    // asking; it says nothing about the other entries.
    bool PlayEnabled() { return Get<eng::Button>(std::string(kLevels) + "Details/Info/PlayButton")->interactable; }
    // The next entry by the list's own arrow, as a player would go along the row.
    void Next() { ASSERT_TRUE(Click(std::string(kLevels) + "Strip/NextButton", 0.3f)); }
    // Adds one for each event with exactly this name, which lets a test tell "sent once" from
    // "sent twice".
    int EventCount(const std::string& name) {
        int n = 0;
        for (auto& e : Analytics().Events()) n += e.name == name;
        return n;
    }

    // Null until OpenList has run. It points into the menu's panel, and the Play test no longer
    // reads it after the level has loaded.
    LevelSelectUI* list = nullptr;
};

// ---------------------------------------------------------------- where it opens

struct OpenCase {
    const char* name;
    int stored;          // "HighestUnlockedLevel"
    int opensAt;         // position selected
    // GoogleTest prints a parameter through this operator, so a failure shows the case's name
    // instead of its raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const OpenCase& c) { return out << c.name; }
};

class OpensOn : public LevelList, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpensOn, TheHighestUnlockedLevelAndAlwaysOnARealEntry) {
    const OpenCase& c = GetParam();
    // Stored before the menu opens, because the list takes its first selection from this value.
    Prefs().SetInt("HighestUnlockedLevel", c.stored);
    WithEveryLevelScene();
    OpenMenuSettled();
    OpenList();
    EXPECT_EQ(list->currentIndex, c.opensAt);
    // Goes through all 22 positions, so it also fails if a second entry shows its selection frame.
    for (int p = 0; p < 22; ++p)
        EXPECT_EQ(Shown(kContent + EntryName(p) + "/Selected"), p == c.opensAt) << "selection frame of " << EntryName(p);
    EXPECT_TRUE(list->IsFullyVisible(*eng::RectTransform::Of(Entry(c.opensAt)->gameObject()))) << "scrolled into view";
}

// Valid positions are 0 to 21. A stored value inside that range opens as it is, while one outside
// goes to the nearer end: -3 gives 0 and 40 gives 21.
INSTANTIATE_TEST_SUITE_P(Levels, OpensOn, testing::Values(
    OpenCase{"FreshGame", 0, 0},
    OpenCase{"Level5", 5, 5},
    OpenCase{"LastLevel", 21, 21},
    // damaged or older saves
    OpenCase{"Negative", -3, 0},
    OpenCase{"BeyondTheList", 40, 21}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- locks

TEST_F(LevelList, OnlyUnlockedEntriesPlayAndUnlockAllOpensThemAll) {
    // Unlocks level 2 by its own key and leaves "HighestUnlockedLevel" unset. The list therefore
    // still opens on position 0, which the first pass of the loop relies on.
    Prefs().SetInt("Unlocked Level 2", 1);
    WithEveryLevelScene();
    OpenMenuSettled();
    OpenList();
    for (int p = 0; p < 22; ++p) {
        // No step before position 0, where the list already stands. The arrow has to pass over
        // locked entries too, or the index check after it fails.
        if (p > 0) Next();
        ASSERT_EQ(list->currentIndex, p);
        // The tutorial is open without any stored key; level 2 is open through the key set above.
        const bool playable = p == 0 || p == 2;
        EXPECT_EQ(PlayEnabled(), playable) << EntryName(p);
        EXPECT_EQ(Shown(kContent + EntryName(p) + "/Lock"), !playable) << EntryName(p);
        EXPECT_EQ(Shown(std::string(kLevels) + "Details/PreviewFrame/Lock"), !playable) << EntryName(p);
        if (!playable) {
            // A press on the locked Play (and the method behind it) starts nothing.
            Click(std::string(kLevels) + "Details/Info/PlayButton", 0.1f);
            // The click goes through the button, which is disabled here. The direct call checks
            // that the method refuses a locked level by itself.
            list->PlaySelectedLevel();
            Step();
            ASSERT_EQ(world.ActiveScene().Name(), "Menu") << EntryName(p);
        }
    }
    // The loop ended on level 21, so the text names the level before it, 20.
    EXPECT_EQ(TextOf(std::string(kLevels) + "Details/PreviewFrame/Lock/Why"), "WIN LEVEL 20 TO UNLOCK");

    ASSERT_TRUE(GameController::Instance);
    // Switched on while the list is already open. Entries report the new state at once, and the
    // Play button is read after a fresh selection.
    GameController::Instance->UnlockAll = true;
    for (int p = 0; p < 22; ++p) {
        EXPECT_TRUE(Entry(p)->GetUnlocked()) << EntryName(p);
        list->SelectLevelByIndex(p);
        EXPECT_TRUE(PlayEnabled()) << EntryName(p);
    }
}

TEST_F(LevelList, LevelsWithoutASceneAreShownLockedAndNeverLoad) {
    // A build that lacks two of the levels' scenes (levels 3 and 20).
    auto lacking = eng::Content::BuildList();
    // The highest index written below is 21, so the list needs at least 22 entries.
    ASSERT_GT(lacking.size(), 21u);
    // Build entries are one ahead of level numbers: entry 4 is level 3 and entry 21 is level 20.
    lacking[4].build = nullptr;
    lacking[21].build = nullptr;
    world.SetBuildList(std::move(lacking), eng::Content::ExtraScenes());
    OpenMenuSettled();
    ASSERT_TRUE(GameController::Instance);
    GameController::Instance->UnlockAll = true;   // even then
    OpenList();
    int missing = 0;
    for (int p = 0; p < 22; ++p) {
        LevelToggleButton* entry = Entry(p);
        ASSERT_TRUE(entry);
        const bool exists = world.HasScene(entry->BuildIndex());
        missing += !exists;
        EXPECT_EQ(Shown(kContent + EntryName(p) + "/Soon"), !exists) << EntryName(p);
        EXPECT_EQ(Shown(kContent + EntryName(p) + "/Lock"), !exists) << EntryName(p);
        list->SelectLevelByIndex(p);
        EXPECT_EQ(PlayEnabled(), exists) << EntryName(p);
        if (!exists) {
            // A missing scene takes precedence over the unlock rule, so the text does not ask for
            // a win that would not help.
            EXPECT_EQ(TextOf(std::string(kLevels) + "Details/PreviewFrame/Lock/Why"), "COMING SOON");
            list->PlaySelectedLevel();
            Step();
            ASSERT_EQ(world.ActiveScene().Name(), "Menu") << EntryName(p) << " has no scene and must not load";
        }
    }
    EXPECT_EQ(missing, 2);
}

TEST_F(LevelList, WithoutATutorialToWinLevel1IsOpenFromTheStart) {
    auto list = eng::Content::BuildList();
    ASSERT_GT(list.size(), 23u);
    // Level 1 gets a scene with no objects. Only its presence matters here, as the test does not
    // load it.
    list[2].build = [](eng::World& w, eng::Scene& s) { return eng::Content::BuildSceneJson(w, s, {{"objects", eng::Json::array()}}, "l1"); };
    // Entry 23 is the tutorial. Without it nobody could win the level that opens level 1.
    list[23].build = nullptr;
    // Passed without a move because the same local list is changed and handed over again below.
    world.SetBuildList(list, eng::Content::ExtraScenes());
    OpenMenuSettled();
    OpenList();
    EXPECT_TRUE(Entry(1)->GetUnlocked());
    EXPECT_FALSE(Entry(2)->GetUnlocked());

    // Once the tutorial exists, level 1 waits for its win like every other level.
    list[23].build = list[2].build;
    world.SetBuildList(list, eng::Content::ExtraScenes());
    // Checked on the open menu, without reopening it: the lock follows the current build list, not
    // the one the menu was opened with.
    EXPECT_FALSE(Entry(1)->GetUnlocked());
}

// ---------------------------------------------------------------- play

struct PlayCase {
    const char* name;
    int position;
    int levelIndex;       // GameController.CurrentLevelIndex afterwards
    const char* event;
    int buildIndex;
    friend std::ostream& operator<<(std::ostream& out, const PlayCase& c) { return out << c.name; }
};

class Play : public LevelList, public testing::WithParamInterface<PlayCase> {};

TEST_P(Play, StartsTheSelectedLevelWithItsIndexAndEvent) {
    const PlayCase& c = GetParam();
    // Makes the list open on position 0, so the number of Next presses equals the wanted position.
    // The keys below unlock the levels without moving that start.
    Prefs().SetInt("HighestUnlockedLevel", 0);
    for (int n = 1; n <= 21; ++n) Prefs().SetInt("Unlocked Level " + std::to_string(n), 1);
    WithEveryLevelScene();
    OpenListFromStart();
    for (int p = 0; p < c.position; ++p) Next();
    ASSERT_EQ(list->currentIndex, c.position);
    ASSERT_TRUE(PlayEnabled());
    // The click waits no time, and the single step after it is enough for the level to be the
    // active scene.
    ASSERT_TRUE(Click(std::string(kLevels) + "Details/Info/PlayButton", 0.f));
    Step();
    EXPECT_EQ(world.ActiveSceneBuildIndex(), c.buildIndex);
    ASSERT_TRUE(GameController::Instance);
    EXPECT_EQ(GameController::Instance->CurrentLevelIndex, c.levelIndex);
    EXPECT_EQ(EventCount(c.event), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, Play, testing::Values(
    PlayCase{"Tutorial", 0, 0, "Play_level_tutorial", 23},
    PlayCase{"Level1", 1, 1, "Play_level_1", 2},
    PlayCase{"Level21", 21, 21, "Play_level_21", 22}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- keys

TEST_F(LevelList, KeysNAndMStepAlongTheListAndStopAtItsEnds) {
    WithEveryLevelScene();
    OpenMenuSettled();
    OpenList();
    auto& input = world.GetModule<eng::Input>();
    // Press and release are queued on either side of a step, so a frame sees the key held. The 0.3
    // s afterwards let the list settle before the next tap.
    auto tap = [&](const char* key) {
        input.QueueKey(key, true);
        Step();
        input.QueueKey(key, false);
        StepSeconds(0.3f);
    };
    ASSERT_EQ(list->currentIndex, 0);
    // N goes back and M goes forward, so N on position 0 must leave the selection alone.
    tap("N");
    EXPECT_EQ(list->currentIndex, 0) << "nothing before the tutorial";
    tap("M");
    EXPECT_EQ(list->currentIndex, 1);
    list->SelectLevelByIndex(21);
    tap("M");
    EXPECT_EQ(list->currentIndex, 21) << "nothing after the last level";
    tap("N");
    EXPECT_EQ(list->currentIndex, 20);
}

TEST_F(LevelList, TheArrowsStepAlongTheRowAndAFingerDragsIt) {
    WithEveryLevelScene();
    OpenMenuSettled();
    OpenList();
    const std::string prev = std::string(kLevels) + "Strip/PrevButton", next = std::string(kLevels) + "Strip/NextButton";
    ASSERT_EQ(list->currentIndex, 0);
    EXPECT_FALSE(Get<eng::Button>(prev)->interactable);
    // The result is not asserted, since the button is disabled; what counts is that the index
    // stays at 0.
    Click(prev, 0.3f);
    EXPECT_EQ(list->currentIndex, 0);
    Next();
    Next();
    ASSERT_TRUE(Click(prev, 0.3f));
    EXPECT_EQ(list->currentIndex, 1);
    EXPECT_TRUE(Get<eng::Button>(prev)->interactable);
    EXPECT_TRUE(Shown(kContent + "Level1/Selected"));
    EXPECT_FALSE(Shown(kContent + "Level2/Selected"));

    // A finger drag along the row moves it without changing the selection.
    auto* scroll = Get<eng::ScrollRect>(std::string(kLevels) + "Strip/Scroll");
    auto* view = Get<eng::RectTransform>(std::string(kLevels) + "Strip/Scroll/Viewport");
    ASSERT_TRUE(scroll && view);
    const float before = scroll->content->anchoredPosition.x;
    const auto c = view->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre of the viewport.
    const eng::vec2 at = (eng::vec2(c[0]) + eng::vec2(c[2])) * 0.5f;
    Ui().PointerDown(0, at);
    Step();
    for (int i = 1; i <= 6; ++i) {
        // Six moves of 60 to the left, one per frame, end 360 from the start, where the pointer is
        // then released. The check below asks for a shift of more than 100 only, so it does not
        // depend on the exact distance covered.
        Ui().PointerMove(0, at - eng::vec2(60.f * float(i), 0.f));
        Step();
    }
    Ui().PointerUp(0, at - eng::vec2(360.f, 0.f));
    StepSeconds(1.f);
    EXPECT_LT(scroll->content->anchoredPosition.x, before - 100.f) << "the row followed the finger";
    EXPECT_EQ(list->currentIndex, 1);
    EXPECT_FALSE(list->isDragging);

    list->SelectLevelByIndex(21);
    EXPECT_FALSE(Get<eng::Button>(next)->interactable);
    Click(next, 0.3f);
    EXPECT_EQ(list->currentIndex, 21);
}

// ---------------------------------------------------------------- reward

TEST_F(LevelList, ShowsTheFirstWinRewardUntilTheLevelIsWonThenTheReplayCoins) {
    Prefs().SetInt("Done Level 2", 1);
    WithEveryLevelScene();
    OpenMenuSettled();
    OpenList();
    const std::string reward = std::string(kLevels) + "Details/Info/RewardBG";
    auto* bg = Get<eng::RectTransform>(reward);
    auto* label = Get<eng::RectTransform>(reward + "/Reward");
    ASSERT_TRUE(bg && label);
    // Read while the tutorial is selected, as the reference for the width checks further down.
    const float defaultWidth = bg->sizeDelta.x;

    list->SelectLevelByIndex(2);   // won before: its equipment reward becomes the replay coins
    EXPECT_EQ(TextOf(reward + "/Reward"), "500");
    EXPECT_TRUE(Shown(reward + "/Coin"));
    // With the coin shown, the label sits 23.8 to the right; without it, as for level 4, it goes
    // back to x = 0.
    EXPECT_EQ(label->anchoredPosition, eng::vec2(23.8f, 0.6f));

    list->SelectLevelByIndex(4);
    EXPECT_EQ(TextOf(reward + "/Reward"), "Pistol");
    EXPECT_FALSE(Shown(reward + "/Coin"));
    EXPECT_EQ(label->anchoredPosition, eng::vec2(0.f, 0.6f));
    EXPECT_EQ(bg->sizeDelta, eng::vec2(defaultWidth, 76.f));

    list->SelectLevelByIndex(7);
    EXPECT_EQ(TextOf(reward + "/Reward"), "Bomb remote control");
    // The long name gets a background of 550. Level 1 is selected next to show that the width
    // returns to its default instead of staying wide.
    EXPECT_EQ(bg->sizeDelta, eng::vec2(550.f, 76.f));

    list->SelectLevelByIndex(1);
    EXPECT_EQ(TextOf(reward + "/Reward"), "250") << "what level 1 pays on a first win";
    EXPECT_EQ(bg->sizeDelta, eng::vec2(defaultWidth, 76.f));
    EXPECT_EQ(TextOf(std::string(kLevels) + "Details/Info/Mission"), "Defeat all enemies that you can see");
    EXPECT_EQ(Get<eng::Image>(std::string(kLevels) + "Details/PreviewFrame/Preview")->sprite, "DemoLevelImages/lv1");
    EXPECT_EQ(TextOf(kContent + "Level2/Done"), "CLEAR");
    EXPECT_TRUE(Shown(kContent + "Level2/Done"));
    EXPECT_FALSE(Shown(kContent + "Level2/Undone"));
    EXPECT_EQ(TextOf(kContent + "Level2/Label"), "Level 2");
    EXPECT_EQ(TextOf(kContent + "Tutorial/Label"), "Tutorial");
}

// ---------------------------------------------------------------- scrolling

struct ScrollCase {
    const char* name;
    eng::vec2 screen;   // px
    friend std::ostream& operator<<(std::ostream& out, const ScrollCase& c) { return out << c.name; }
};

class ScrollIntoView : public LevelList, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollIntoView, AnEntryPastTheRightEdgeMovesInWithItsPadding) {
    Ui().SetScreenSize(GetParam().screen);
    WithEveryLevelScene();
    OpenMenuSettled();
    OpenList();
    // Lets any scroll from opening the list finish, so that it cannot move the content after the
    // test has placed it by hand.
    StepSeconds(0.5f);
    auto* scroll = Get<eng::ScrollRect>(std::string(kLevels) + "Strip/Scroll");
    auto* mask = Get<eng::RectTransform>(std::string(kLevels) + "Strip/Scroll/Viewport");
    ASSERT_TRUE(scroll && mask);
    eng::RectTransform& content = *scroll->content;
    eng::RectTransform& entry = *eng::RectTransform::Of(Entry(8)->gameObject());
    // Entry 8's right edge 10 canvas units past the visible area's right edge.
    const float pxPerUnit = (mask->WorldCorners()[2].x - mask->WorldCorners()[0].x) / mask->Size().x;
    // Divides the pixel gap between the two right edges by the scale to get canvas units, then
    // adds 10. With a gap of 300 px at 0.5 px per unit, the content moves 600 + 10 = 610 units.
    content.anchoredPosition.x += ((mask->WorldCorners()[2].x - entry.WorldCorners()[2].x) / pxPerUnit) + 10.f;
    Step();
    const float before = content.anchoredPosition.x;
    ASSERT_FALSE(list->IsFullyVisible(entry));

    list->SelectLevelByIndex(8);
    Step();
    // The target is 34 units to the left. After one frame the content must still be to the right
    // of it, which a jump would fail.
    EXPECT_GT(content.anchoredPosition.x, before - 34.f) << "it glides rather than jumps";
    StepSeconds(0.3f);
    // 10 past the edge plus the 24 of padding, in canvas units whatever the window's size.
    EXPECT_NEAR(content.anchoredPosition.x, before - 34.f, 0.01f);
    EXPECT_TRUE(list->IsFullyVisible(entry));
    // Measures the padding from the edges themselves, so it holds independently of the content
    // position checked above.
    EXPECT_NEAR((mask->WorldCorners()[2].x - entry.WorldCorners()[2].x) / pxPerUnit, 24.f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Levels, ScrollIntoView, testing::Values(
    ScrollCase{"Hd720", {1280.f, 720.f}},
    ScrollCase{"FullHd", {1920.f, 1080.f}},
    ScrollCase{"SmallWindow", {960.f, 540.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelList, AFingerDragStopsTheAutomaticScrollWhereItIs) {
    WithEveryLevelScene();
    OpenMenuSettled();
    OpenList();
    StepSeconds(0.5f);
    auto* scroll = Get<eng::ScrollRect>(std::string(kLevels) + "Strip/Scroll");
    ASSERT_TRUE(scroll);
    eng::RectTransform& content = *scroll->content;
    const float start = content.anchoredPosition.x;
    list->SelectLevelByIndex(21);   // a long scroll to the end
    // Short enough to catch the scroll on its way: the glide is under way but has not reached the
    // end of the row.
    StepSeconds(0.08f);
    auto* view = Get<eng::RectTransform>(std::string(kLevels) + "Strip/Scroll/Viewport");
    const auto c = view->WorldCorners();
    const eng::vec2 at = (eng::vec2(c[0]) + eng::vec2(c[2])) * 0.5f;
    Ui().PointerDown(0, at);
    Step();
    // Taken after the press has been handled, so it marks where the scroll was stopped.
    const float midway = content.anchoredPosition.x;
    ASSERT_LT(midway, start) << "the scroll had begun";
    // Moving only in y gives the row no reason to shift sideways, so a later change in x could
    // only come from the automatic scroll.
    Ui().PointerMove(0, at + eng::vec2(0.f, 20.f));   // a drag across the row, not along it
    Step();
    EXPECT_TRUE(list->isDragging);
    // Longer than the 0.3 s in which the padding test expects a glide to finish, so a scroll still
    // running would show clearly.
    StepSeconds(0.4f);
    EXPECT_NEAR(content.anchoredPosition.x, midway, 1.f) << "the drag won over the scroll";
    Ui().PointerUp(0, at + eng::vec2(0.f, 20.f));
    Step();
    EXPECT_FALSE(list->isDragging);
    // While dragging, a selection does not scroll either.
    EXPECT_EQ(list->currentIndex, 21);
}

} // namespace
} // namespace menustest
