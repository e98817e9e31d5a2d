// The level kit's screens on the shapes a window or a phone gives them: every button and text inside the
// screen, no two buttons on top of each other, no text under a button that is not its own.
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "support/LevelSession.h"
#include "support/NamedCase.h"

namespace missiontest {
namespace {

// Launches a level once per screen size and checks its interface as plain rectangles in pixels.
// BoxOf encloses an object in an upright box, Parts collects the boxes of the visible buttons and
// texts below a panel, and ExpectFits compares a list of boxes with the screen and with one
// another. The test measures the HUD first, then opens one panel at a time, lets its entrance
// finish, measures it and closes it, so that two of these panels are not mixed in one check.
struct ScreenCase : testsupport::NamedCase {
    float width, height;   // px
};

struct Box {
    std::string path;
    eng::vec2 min, max;
    bool button;
    const eng::GameObject* object;
};

// Both bounds start at the first corner and only widen, so the order of the corners does not
// matter and a rotated rectangle gets the box round it. The object must have a RectTransform,
// since the result of Of is used unchecked.
Box BoxOf(const eng::GameObject& o, bool button) {
    const auto corners = eng::RectTransform::Of(o)->WorldCorners();
    Box b{o.Path(), {corners[0].x, corners[0].y}, {corners[0].x, corners[0].y}, button, &o};
    for (const auto& c : corners) {
        b.min = glm::min(b.min, eng::vec2(c.x, c.y));
        b.max = glm::max(b.max, eng::vec2(c.x, c.y));
    }
    return b;
}

bool Overlap(const Box& a, const Box& b) {
    constexpr float kSlack = 1.f;   // px: touching edges are fine
    // Boxes overlap only when they share more than 1 px on both axes. If a ends at x = 100, a
    // neighbour starting at 99.5 is fine (99.5 < 99 fails), while one starting at 98 counts.
    return a.min.x < b.max.x - kSlack && b.min.x < a.max.x - kSlack && a.min.y < b.max.y - kSlack && b.min.y < a.max.y - kSlack;
}

// The walk begins at the object itself, so an object counts as inside itself.
bool Inside(const eng::GameObject& o, const eng::GameObject& ancestor) {
    for (const eng::Transform* t = &o.transform(); t; t = t->Parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

// The visible buttons and texts under `root` (the root included), at their full size.
std::vector<Box> Parts(const eng::GameObject& root) {
    std::vector<Box> out;
    std::vector<const eng::GameObject*> stack{&root};
    while (!stack.empty()) {
        const eng::GameObject* o = stack.back();
        stack.pop_back();
        // The skip comes before the children are pushed, so a hidden or still shrunken object
        // takes its whole subtree out of the result.
        if (!o->ActiveInHierarchy() || o->transform().LocalScale().x < 0.99f) continue;
        const bool button = static_cast<bool>(o->GetComponent<eng::Button>());
        const auto text = o->GetComponent<eng::Text>();
        if (eng::RectTransform::Of(*o) && (button || (text && !text->PlainText().empty()))) out.push_back(BoxOf(*o, button));
        for (const eng::Transform* child : o->transform().Children()) stack.push_back(&child->gameObject());
    }
    return out;
}

void ExpectFits(const std::vector<Box>& parts, eng::vec2 screen, const std::string& screenName) {
    for (const Box& p : parts) {
        EXPECT_TRUE(p.min.x >= -0.5f && p.min.y >= -0.5f && p.max.x <= screen.x + 0.5f && p.max.y <= screen.y + 0.5f)
            << p.path << " leaves the " << screenName << " screen: (" << p.min.x << ", " << p.min.y << ")-(" << p.max.x
            << ", " << p.max.y << ")";
        for (const Box& q : parts) {
            // Comparing addresses works because p and q are elements of the same vector: each pair
            // is met once and no box meets itself. This loop takes the pairs whose earlier box is
            // a button; the loop below takes an earlier text with a later button. Two texts are
            // not compared.
            if (&p >= &q || !p.button || !Overlap(p, q)) continue;
            if (q.button) ADD_FAILURE() << p.path << " and " << q.path << " overlap on " << screenName;
            else if (!Inside(*q.object, *p.object)) ADD_FAILURE() << "text " << q.path << " lies under " << p.path << " on " << screenName;
        }
        for (const Box& q : parts)
            if (&p < &q && q.button && !p.button && Overlap(p, q) && !Inside(*p.object, *q.object))
                ADD_FAILURE() << "text " << p.path << " lies under " << q.path << " on " << screenName;
    }
}

class PanelLayout : public testing::TestWithParam<ScreenCase> {};

TEST_P(PanelLayout, EveryScreenOfTheLevelFitsAndKeepsItsButtonsApart) {
    const ScreenCase& c = GetParam();
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(2));
    eng::World& world = session.world();
    const eng::vec2 screen{c.width, c.height};
    world.GetModule<eng::UiModule>().SetScreenSize(screen);
    auto step = [&](float seconds) {
        for (int i = 0; i < int(seconds * 60.f); ++i) world.Step(1.f / 60.f);
    };
    step(0.1f);

    // The HUD's own parts, the banner shown, must not cover one another.
    eng::GameObject* hud = world.Find("Rig/HUD").Get();
    ASSERT_TRUE(hud);
    std::vector<Box> hudParts;
    for (eng::Transform* child : hud->transform().Children()) {
        child->gameObject().SetActive(child->gameObject().Name() != "Notice");
        // Every child is passed as a button, so any overlap between two of them fails, whatever
        // they hold.
        if (eng::RectTransform::Of(child->gameObject())) hudParts.push_back(BoxOf(child->gameObject(), true));
    }
    ExpectFits(hudParts, screen, c.name);

    const char* panels[] = {"Rig/Briefing/Panel", "Rig/Pause/Panel", "Rig/Panels/Win", "Rig/Panels/Lose", "Rig/Panels/Unlock"};
    world.Find("Rig/Briefing/Panel")->SetActive(false);
    for (const char* path : panels) {
        eng::ObjectRef panel;
        world.ForEachObject([&](eng::GameObject& o) {
            if (!panel && o.Path() == path) panel = o.Self();
        });
        ASSERT_TRUE(panel) << path;
        panel->SetActive(true);
        step(2.f);   // the entrances run on real time
        SCOPED_TRACE(path);
        const auto parts = Parts(*panel);
        // An empty list would pass ExpectFits without checking anything, so a panel must show at
        // least three parts.
        EXPECT_GE(parts.size(), 3u);
        ExpectFits(parts, screen, c.name);
        std::vector<Box> blocks;   // heading, card, the buttons below: apart from each other too
        for (eng::Transform* child : panel->transform().Children())
            if (child->gameObject().ActiveSelf()) blocks.push_back(BoxOf(child->gameObject(), true));
        ExpectFits(blocks, screen, c.name);
        panel->SetActive(false);
    }
}
// Width over height runs from 1.33 (1024x768 and 800x600) to 2.22 (2400x1080), which tries layouts
// both short of width and short of height.
INSTANTIATE_TEST_SUITE_P(Screens, PanelLayout, testing::Values(
    ScreenCase{"Window1280x720", 1280.f, 720.f},
    ScreenCase{"FullHd", 1920.f, 1080.f},
    ScreenCase{"FourByThree", 1024.f, 768.f},
    ScreenCase{"SmallWindow800x600", 800.f, 600.f},
    ScreenCase{"PhoneTwentyByNine", 2400.f, 1080.f},
    ScreenCase{"Laptop1366x768", 1366.f, 768.f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace missiontest
