#pragma once
#include <span>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
class World;
class AudioSource;
class Graphic;
} // namespace eng

// What one row of an area attack hands its receiver.
enum class LegacyRowArg { Value, None, OneSecond };

// One row of an area attack: the receiver's registered type name and the method called on it.
struct LegacyTargetRow {
    const char* receiver;
    const char* method;
    LegacyRowArg arg = LegacyRowArg::Value;
};

// The older layer reaches enemies, bosses and scene helpers that live in other folders by their
// registered type names, so a receiver starts answering the day it lands without this code changing.
class LegacyCalls {
public:
    // Calls method on every component of object whose type is registered as type; false when none.
    static bool CallByName(eng::GameObject* object, std::string_view type, std::string_view method,
                           const eng::MethodArg& arg = {});

    // Every collider within radius of center (no layer filter), in the order found; for each, every row
    // whose receiver is on the collider's object is called. afterEach runs after every call made.
    static void HitAround(eng::World& world, eng::vec3 center, float radius, std::span<const LegacyTargetRow> rows,
                          const eng::MethodArg& value, const eng::Ref<eng::AudioSource>& afterEach = {});

    // Shows (enables, and activates its object) or hides (disables) a HUD graphic; nothing when empty.
    static void Show(const eng::Ref<eng::Graphic>& graphic, bool shown);

    // A number as the older texts print it: 100, 99.5, 0.25.
    static std::string Number(float value);
};
