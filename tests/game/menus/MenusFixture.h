/*
 * Gives menu tests a clock they can set, the game-state objects they ask for, and short ways to
 * build UI objects. The constructor switches the process to UTC and quiets the log; the destructor
 * lets the real clock run again and turns the log back on. Wallet, Tweens and Canvas create their
 * object on first use and return the same one later, so tests need no fixed order of set-up.
 */
#pragma once
// The persistent game-state objects plus a UI canvas, on a fresh data folder, with the wall clock held.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/JsonFile.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/core/CoreFixture.h"

namespace menustest {

// Local wall-clock instants; the fixture runs in UTC so that local equals universal time.
inline eng::WallClock::TimePoint At(int year, int month, int day, int hour, int minute = 0, int second = 0) {
    // std::tm counts years from 1900 and months from 0, so At(2024, 3, 1) stores 124, 2 and 1.
    // timegm reads the fields as UTC.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return std::chrono::system_clock::from_time_t(timegm(&tm));
}

class MenuTest : public coretest::CoreTest {
protected:
    MenuTest() {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        eng::Log::SetQuiet(true);
    }
    ~MenuTest() override {
        eng::WallClock::SetOverride(std::nullopt);
        eng::Log::SetQuiet(false);
    }

    void SetClock(eng::WallClock::TimePoint t) { eng::WallClock::SetOverride(t); }
    // Counts from the current reading, and the clock stands still at the result. Call SetClock
    // first for a time that does not depend on the real one.
    void Advance(std::chrono::seconds s) { eng::WallClock::SetOverride(eng::WallClock::Now() + s); }

    CoinController& Wallet() {
        if (!CoinController::Instance) Spawn<CoinController>("Wallet");
        return *CoinController::Instance;
    }
    TweenController& Tweens() {
        if (!TweenController::Instance) Spawn<TweenController>("Tweens");
        return *TweenController::Instance;
    }
    // Spawns a new manager on every call, unlike Wallet and Tweens, and hands it the configs
    // through the set-up callback.
    AchievementManager& Store(std::vector<AchievementConfig> configs) {
        return Spawn<AchievementManager>("Achievements", [&](AchievementManager& m) { m.configs = std::move(configs); });
    }

    eng::GameObject& Canvas() {
        if (!canvas) {
            canvas = world().CreateObject("Canvas");
            canvas->AddComponent<eng::RectTransform>();
            canvas->AddComponent<eng::Canvas>();
        }
        return *canvas.Get();
    }
    // A UI object under parent (the canvas by default).
    eng::GameObject& Ui(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject& o = *world().CreateObject(name, &(parent ? *parent : Canvas()).transform());
        o.AddComponent<eng::RectTransform>();
        return o;
    }
    eng::Ref<eng::Button> UiButton(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject& o = Ui(name, parent);
        o.AddComponent<eng::Image>();
        return o.AddComponent<eng::Button>();
    }
    eng::Ref<eng::Text> UiText(const std::string& name, eng::GameObject* parent = nullptr) {
        return Ui(name, parent).AddComponent<eng::Text>();
    }

    eng::ObjectRef canvas;
};

} // namespace menustest
