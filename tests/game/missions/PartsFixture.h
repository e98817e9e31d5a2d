#pragma once
// A world of hand-made objects on a 1280x720 screen, with the panel tweens and a fresh data folder,
// for the mission parts one at a time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/core/TweenController.h"
#include "support/GameFixture.h"

namespace missiontest {

class PartsTest : public testsupport::GameTest {
protected:
    PartsTest() {
        world.GetModule<eng::UiModule>().SetScreenSize({1280.f, 720.f});
        Make("Tweens").AddComponent<TweenController>();
        canvas = &Make("Canvas");
        canvas->AddComponent<eng::RectTransform>();
        canvas->AddComponent<eng::Canvas>();
    }

    // A centred rectangle under `parent` (the canvas when none).
    eng::GameObject& Ui(const std::string& name, eng::GameObject* parent = nullptr, eng::vec2 position = {0.f, 0.f},
                        eng::vec2 size = {100.f, 60.f}) {
        auto& o = Make(name, &(parent ? parent : canvas)->transform());
        auto rect = o.AddComponent<eng::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return o;
    }
    eng::Ref<eng::Text> TextOn(eng::GameObject& o, const std::string& text) {
        auto t = o.AddComponent<eng::Text>();
        t->text = text;
        return t;
    }
    // Unscaled seconds: the panels and the banner run on real time.
    void HoldTime() { world.time().timeScale = 0.f; }

    eng::GameObject* canvas = nullptr;
};

} // namespace missiontest
