/*
 * Checks the two keys that clear a level screen for a video and bring it back. SetUp registers the
 * types, builds a small scene from JSON and runs one frame; the tests then hold a key through the
 * input module and read visibility and image colors by object path. The paths used in the tests
 * have to match the names in the scene text.
 */
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/services/ServiceTypes.h"
#include "game/services/VideoCode.h"
#include "support/WorldFixture.h"

namespace {

using Json = nlohmann::ordered_json;

// A level screen with the capture switch wired to its buttons, images and settings image.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Joystick", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "AttackButton", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Frame", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"color": "#336699"}}]},
    {"name": "Settings", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"color": "#FF0000"}}]}]},
  {"name": "VideoCapture", "components": [{"type": "VideoCode", "fields": {
    "uiObjects": [{"ref": "Canvas/Joystick"}, {"ref": "Canvas/AttackButton"}],
    "images": [{"ref": "Canvas/Frame"}],
    "settingImage": {"ref": "Canvas/Settings"}}}]}]})";

class VideoCapture : public testsupport::WorldTest {
protected:
    void SetUp() override {
        // The scene text names its components by type, so the types are registered before the
        // scene is built.
        eng::RegisterUiTypes();
        game::RegisterServiceTypes(eng::TypeRegistry::Global());
        world.SetBuildList({{"Level", [](eng::World& w, eng::Scene& s) {
                                 std::vector<std::string> problems;
                                 bool ok = eng::Content::BuildSceneJson(w, s, Json::parse(kScene), "capture.json", &problems);
                                 for (auto& p : problems) ADD_FAILURE() << p;
                                 return ok && problems.empty();
                             }}});
        ASSERT_TRUE(world.LoadScene(0));
        Step(1);
    }
    void Hold(const char* key, int frames) {
        world.GetModule<eng::Input>().QueueKey(key, true);
        Step(frames);
        // The release needs a frame of its own, so that the key is up before the caller checks or
        // holds the next one.
        world.GetModule<eng::Input>().QueueKey(key, false);
        Step(1);
    }
    // Find gives nothing for a hidden object just as for a destroyed one, so false alone does not
    // tell the two apart. Here the later return under P shows that the object was merely hidden.
    bool Shown(const char* path) { return world.Find(path).Get() != nullptr; }
    // Dereferences what Find gives, so the path has to name an object that is showing and has an
    // Image.
    eng::Color ColorOf(const char* path) { return world.Find(path)->GetComponent<eng::Image>()->color; }
};

TEST_F(VideoCapture, HoldingOClearsTheScreenAndHoldingPBringsItBackInBlackAndWhite) {
    ASSERT_TRUE(Shown("Canvas/Joystick"));
    Hold("O", 3);
    EXPECT_FALSE(Shown("Canvas/Joystick"));
    EXPECT_FALSE(Shown("Canvas/AttackButton"));
    // The frame is cleared through its alpha of 0 while the object stays active; otherwise ColorOf
    // could not find it.
    EXPECT_EQ(ColorOf("Canvas/Frame"), eng::Color(1.f, 1.f, 1.f, 0.f));
    EXPECT_EQ(ColorOf("Canvas/Settings"), eng::Color(1.f, 0.f, 0.f, 1.f));   // only P touches it
    Step(10);   // nothing held: the screen stays as it was left
    EXPECT_FALSE(Shown("Canvas/Joystick"));

    Hold("P", 3);
    EXPECT_TRUE(Shown("Canvas/Joystick"));
    EXPECT_TRUE(Shown("Canvas/AttackButton"));
    // The colors from the scene, #336699 and #FF0000, do not come back: P sets fixed ones, black
    // for the listed images and white for the settings image.
    EXPECT_EQ(ColorOf("Canvas/Frame"), eng::Color::Black());
    EXPECT_EQ(ColorOf("Canvas/Settings"), eng::Color::White());

    // Another key does nothing.
    Hold("Q", 3);
    EXPECT_TRUE(Shown("Canvas/Joystick"));
}

TEST_F(VideoCapture, ItemsThatAreGoneAreSkipped) {
    // Both targets are gone before a key is pressed, while the component still refers to them. The
    // frame after the calls lets the removal finish, and the keys must then still work on the
    // objects that remain.
    world.Destroy(world.Find("Canvas/Frame"));
    world.Destroy(world.Find("Canvas/Settings"));
    Step(1);
    eng::LogCapture log;
    Hold("O", 2);
    Hold("P", 2);
    EXPECT_TRUE(Shown("Canvas/Joystick"));
    EXPECT_FALSE(log.HasErrors());
}

} // namespace
