#pragma once
// The real menu scene (build index 1) on the game's content, with the start scene's services scripted to
// answer fast. Clicks go through the interface's hit test, as a player's would.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/App.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/core/CoinController.h"
#include "game/core/GameController.h"
#include "tests/game/services/ServicesFixture.h"

namespace menustest {

inline constexpr const char* kMain = "Canvas/Main/";
inline constexpr const char* kLevels = "Canvas/LevelSelectPanel/";
inline constexpr const char* kEquipment = "Canvas/EquipmentPanel/";

class MenuScene : public servicestest::ServicesGame {
protected:
    void SetUp() override {
        ServicesGame::SetUp();
        ASSERT_TRUE(eng::Content::Load(WHEELHERO_CONTENT_DIR)) << "the game's content has problems: run --check-content";
        eng::App::PrepareWorld(world);
        LaterRun();
    }

    eng::UiModule& Ui() { return world.GetModule<eng::UiModule>(); }
    // The menu on its own, as `--scene 1` starts it; a frame runs so that every first-frame hook has run.
    void OpenMenu() {
        ASSERT_TRUE(world.LoadScene("Menu"));
        Step(1);
    }
    // Past the title's entrance (the last slide ends 1.4 s in).
    void OpenMenuSettled() {
        OpenMenu();
        StepSeconds(1.5f);
    }

    // The object at a path from a root of the active or the persistent scene, shown or not.
    eng::GameObject* Object(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        for (eng::Scene* scene : {&world.ActiveScene(), &world.PersistentScene()})
            for (eng::Transform* t : scene->Roots())
                if (t->gameObject().Name() == root)
                    if (eng::Transform* found = t->Find(rest)) return &found->gameObject();
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }
    // The component of that type on the object at path; nullptr (and a failure) when there is none.
    template <class T> T* Get(const std::string& path) {
        eng::GameObject* o = Object(path);
        T* c = o ? o->GetComponent<T>().Get() : nullptr;
        if (o && !c) ADD_FAILURE() << path << " has no component of the asked type";
        return c;
    }
    bool Shown(const std::string& path) {
        eng::GameObject* o = world.Find(path).Get();
        return o && o->ActiveInHierarchy();
    }
    // A click on the object's centre, handled inside the next frame as a script's click is; true when
    // the hit test lands on the object or something drawn on it. Some time follows for tweens to end.
    bool Click(const std::string& path, float thenSeconds = 0.4f) {
        eng::GameObject* o = world.Find(path).Get();
        eng::RectTransform* r = o ? eng::RectTransform::Of(*o) : nullptr;
        bool reached = false;
        if (r) {
            const auto c = r->WorldCorners();
            eng::GameObject* top = Ui().Raycast((eng::vec2(c[0]) + eng::vec2(c[2])) * 0.5f).Get();
            for (eng::GameObject* g = top; g && !reached; g = g->transform().Parent() ? &g->transform().Parent()->gameObject() : nullptr)
                reached = g == o;
        }
        world.GetModule<eng::Input>().QueueNamedClick(path);
        Step();
        StepSeconds(thenSeconds);
        return reached;
    }
    std::string TextOf(const std::string& path) { return Ui().ReadText(path); }
    int Coins() const { return CoinController::Instance ? CoinController::Instance->currentCoin : -1; }
};

} // namespace menustest
