/*
 * Reads sprite descriptions from JSON and looks finished sprites up by name. FromJson fills a
 * local sprite key by key and hands it over only after the last check; a key that is absent keeps
 * the default of the struct, and an unknown key is ignored. Find leaves the lookup to Assets and
 * adds a warning for names that have no sprite.
 */
#include "engine/ui/Sprite.h"

#include <mutex>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// Demands exactly n numbers. It writes while it checks, so a failure can leave the first few
// already replaced; the callers pass fields of a local sprite that is then dropped. They hand over
// the address of x and rely on the vector's components lying next to each other.
bool ReadNumbers(const Json& j, float* out, size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
} // namespace

bool Sprite::FromJson(const std::string& name, const Json& value, Sprite& out, std::string& error) {
    if (!value.is_object()) {
        error = std::string("a sprite is an object, got ") + JsonValue::Kind(value);
        return false;
    }
    Sprite s;
    s.name = name;
    if (auto it = value.find("color"); it != value.end()) {
        if (!it->is_string() || !Color::FromHex(it->get<std::string>(), s.color)) {
            error = "\"color\" must be \"#RRGGBB[AA]\"";
            return false;
        }
    }
    if (auto it = value.find("shape"); it != value.end()) {
        // A value that is not a string ends in the same error as an unknown shape name.
        std::string shape = it->is_string() ? it->get<std::string>() : std::string();
        if (shape == "rect") s.shape = SpriteShape::Rect;
        else if (shape == "circle") s.shape = SpriteShape::Circle;
        else if (shape == "roundrect") s.shape = SpriteShape::RoundRect;
        else {
            error = "\"shape\" must be rect, circle or roundrect";
            return false;
        }
    }
    if (auto it = value.find("label"); it != value.end()) {
        if (!it->is_string()) {
            error = "\"label\" must be a string";
            return false;
        }
        s.label = it->get<std::string>();
    }
    if (auto it = value.find("size"); it != value.end()) {
        if (!ReadNumbers(*it, &s.size.x, 2) || s.size.x < 0.f || s.size.y < 0.f) {
            error = "\"size\" must be [width, height] >= 0";
            return false;
        }
    }
    if (auto it = value.find("border"); it != value.end()) {
        if (!ReadNumbers(*it, &s.border.x, 4)) {
            error = "\"border\" must be [left, bottom, right, top]";
            return false;
        }
    }
    // The only write to out, reached when every key has passed.
    out = std::move(s);
    return true;
}

std::shared_ptr<const Sprite> Sprite::Find(std::string_view name) {
    // No name means no sprite was asked for, so this is no missing art and logs nothing.
    if (name.empty()) return nullptr;
    auto sprite = Assets::Find<Sprite>(name);
    if (!sprite) {
        // Missing art must not flood the log every frame: each name is reported once.
        static std::mutex mutex;
        static std::set<std::string, std::less<>> reported;
        // The set is shared by all callers on any thread. The lock is taken only after a failed
        // lookup, so sprites that exist do not wait for it.
        std::lock_guard lock(mutex);
        if (reported.insert(std::string(name)).second) Log::Warning("No sprite \"", name, "\"; drawn as a plain rectangle");
    }
    return sprite;
}

} // namespace eng
