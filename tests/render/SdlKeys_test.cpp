#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/SdlKeys.h"

namespace {

// Every name the keyboard can produce.
std::set<std::string> ProducibleNames() {
    std::set<std::string> names;
    for (int key = 0; key < 128; ++key) names.insert(eng::SdlKeys::Name(key));
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
        names.insert(eng::SdlKeys::Name(int(SDL_SCANCODE_TO_KEYCODE(scancode))));
    names.erase("");
    return names;
}

// The project's axes and the keys the game asks for by name must all be reachable from a real keyboard.
TEST(SdlKeys, EveryBoundKeyCanBePressed) {
    std::ifstream in(std::string(WHEELHERO_CONTENT_DIR) + "/project.json");
    ASSERT_TRUE(in.good());
    auto project = nlohmann::json::parse(in);
    std::set<std::string> bound{"Escape", "LeftShift", "Space", "Q", "H", "J", "F", "F11", "Return", "Backspace"};
    for (auto& axis : project.at("axes"))
        for (const char* field : {"positive", "negative", "altPositive", "altNegative"})
            if (axis.contains(field) && axis[field].is_string()) bound.insert(axis[field].get<std::string>());
    auto names = ProducibleNames();
    for (auto& name : bound) {
        if (name.empty() || name.rfind("Mouse", 0) == 0) continue;   // mouse buttons come from the mouse
        EXPECT_TRUE(names.count(name)) << "no key gives \"" << name << "\"";
    }
}

TEST(SdlKeys, UnnamedKeysGiveNothing) {
    EXPECT_EQ(eng::SdlKeys::Name(SDLK_UNKNOWN), "");
    EXPECT_EQ(eng::SdlKeys::Name(SDLK_AUDIOPLAY), "");
    EXPECT_EQ(eng::SdlKeys::Name(-5), "");
}

} // namespace
