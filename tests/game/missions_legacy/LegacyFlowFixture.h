#pragma once
// A world whose build list holds small marker scenes at the indices the older scripts load (and none at
// 58), started in build index 40 with a floor and its scene changer; helpers for trigger volumes, tagged bodies, the older and
// the newer hero, and interface buttons bound to a script and clicked through the input module.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/camera/FreeLookCamera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/core/PauseMenu.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/missions/legacy/CarroPanchoQuemado.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInvincible.h"
#include "support/GameFixture.h"

namespace legacyflowtest {

constexpr int kStart = 40;                 // where every test starts
constexpr int kNoScene = 58;               // in the build list, but no scene there
inline const std::set<int> kScenes{0, 1, 9, 10, 19, 27, 28, 29, kStart, kStart + 1};

// Members are public: the table of cases reaches them from its own functions.
class LegacyFlowTest : public testsupport::GameTest {
public:
    static constexpr float kFrame = 1.f / 50.f;   // one physics step per frame
    using testsupport::WorldTest::world;
    const std::filesystem::path& folder = data.path;

    LegacyFlowTest() {
        eng::Application::Reset();
        CarroPanchoQuemado::explotado = false;

        std::vector<eng::SceneEntry> list(60);
        for (int i = 0; i < int(list.size()); ++i) {
            list[size_t(i)].name = "Scene" + std::to_string(i);
            if (kScenes.count(i))
                list[size_t(i)].build = [i](eng::World& w, eng::Scene&) {
                    w.CreateObject("Marker " + std::to_string(i));
                    return true;
                };
        }
        world.SetBuildList(std::move(list));
        world.GetModule<eng::UiModule>().SetScreenSize({1280.f, 720.f});
        EXPECT_TRUE(world.LoadScene(kStart));
        Box("Floor", {0.f, -0.5f, 0.f}, {200.f, 1.f, 200.f});
        Make("Scene changer").AddComponent<ChangeSceneManager>();
    }
    ~LegacyFlowTest() override {
        CarroPanchoQuemado::explotado = false;
        eng::Application::Reset();
    }

    eng::GameObject& Make(const std::string& name, eng::GameObject* parent = nullptr) {
        return *world.CreateObject(name, parent ? &parent->transform() : nullptr);
    }
    eng::GameObject& Box(const std::string& name, eng::vec3 center, eng::vec3 size) {
        auto& o = Make(name);
        o.transform().SetPosition(center);
        o.AddComponent<eng::BoxCollider>()->size = size;
        return o;
    }
    // A trigger volume 2 m on a side standing on the floor at (x, z).
    eng::GameObject& Trigger(const std::string& name, eng::vec3 at) {
        auto& o = Box(name, at, {2.f, 2.f, 2.f});
        o.GetComponent<eng::BoxCollider>()->isTrigger = true;
        return o;
    }
    // A ball on a rigid body that ignores gravity, so it stays where it is put.
    eng::GameObject& Body(const std::string& name, eng::vec3 at, const std::string& tag = "Player") {
        auto& o = Make(name);
        o.SetTag(tag);
        o.transform().SetPosition(at);
        o.AddComponent<eng::SphereCollider>()->radius = 0.5f;
        auto body = o.AddComponent<eng::Rigidbody>();
        body->useGravity = false;
        body->constraints = eng::RigidbodyConstraints::FreezeRotation;
        return o;
    }
    // An older chapter hero on such a body.
    template <class T> eng::Ref<T> OlderHero(eng::vec3 at) { return Body("Hero", at).AddComponent<T>(); }
    // The newer player: a character controller whose feet are at `feet`.
    eng::Ref<PlayerController> NewerPlayer(eng::vec3 feet, int layer = 0) {
        if (!world.Find("Main Camera")) {
            auto& camera = Make("Main Camera");
            camera.SetTag("MainCamera");
            camera.transform().SetPosition(feet + eng::vec3(0.f, 2.f, -6.f));
            camera.AddComponent<eng::Camera>();
            freelook = camera.AddComponent<eng::FreeLookCamera>();
        }
        auto& o = Make("Player");
        o.SetTag("Player");
        o.SetLayer(layer);
        o.transform().SetPosition(feet);
        o.AddComponent<eng::CharacterController>()->center = {0.f, 1.f, 0.f};
        auto player = o.AddComponent<PlayerController>();
        player->Freelook = freelook;
        o.AddComponent<PlayerInvincible>();
        return player;
    }
    // Puts a body inside (or takes it out of) a volume and lets a physics step report it.
    void MoveTo(eng::GameObject& body, eng::vec3 at) {
        body.transform().SetPosition(at);
        Step(2);
    }

    // A text or image on one screen canvas; hidden until something shows it.
    eng::GameObject& Canvas() {
        if (auto* c = world.Find("Canvas").Get()) return *c;
        auto& c = Make("Canvas");
        c.AddComponent<eng::RectTransform>();
        c.AddComponent<eng::Canvas>();
        return c;
    }
    template <class G> eng::Ref<G> Hidden(const std::string& name) {
        auto& o = Make(name, &Canvas());
        o.AddComponent<eng::RectTransform>();
        auto g = o.AddComponent<G>();
        g->SetEnabled(false);
        return g;
    }
    [[nodiscard]] static bool Shown(const eng::Component* g) { return g && g->IsActiveAndEnabled(); }

    // A full-screen button whose click calls `method` on `target`; returns its path for a click.
    std::string ButtonFor(eng::GameObject& target, const std::string& method) {
        auto& o = Make("Button", &Canvas());
        auto rect = o.AddComponent<eng::RectTransform>();
        rect->anchorMin = {0.f, 0.f};
        rect->anchorMax = {1.f, 1.f};
        rect->sizeDelta = {0.f, 0.f};
        o.AddComponent<eng::Image>();
        auto button = o.AddComponent<eng::Button>();
        button->onClick.persistentCalls.push_back({target.Self(), method, {}});
        return o.Path();
    }
    void Click(const std::string& path) {
        world.GetModule<eng::Input>().QueueNamedClick(path);
        Step(2);
    }

    // An animator whose states are the given names, each a one-second loop.
    static std::shared_ptr<const eng::AnimatorController> States(const std::vector<std::string>& names) {
        eng::Json states = eng::Json::array();
        for (const auto& n : names) states.push_back({{"name", n}, {"length", 1.0}, {"loop", true}});
        std::string error;
        auto c = eng::AnimatorController::FromJson(eng::Json{{"states", states}}, error);
        EXPECT_TRUE(c) << error;
        return c;
    }

    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
    void StepSeconds(float seconds, float dt = kFrame) { Step(int(seconds / dt + 0.5f), dt); }
    [[nodiscard]] int Scene() const { return world.ActiveSceneBuildIndex(); }

    eng::LogCapture log;
    eng::Ref<eng::FreeLookCamera> freelook;
};

} // namespace legacyflowtest
