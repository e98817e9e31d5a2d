#include "engine/input/InputScript.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace eng {

struct InputScript::Entry {
    enum class When { Frame, Time } when = When::Frame;
    long frame = 0;
    double time = 0.0;
    enum class Action { Key, Button, Mouse, Scroll, Touch, Joystick, Axis, Click } action = Action::Key;
    std::string name;               // key, joystick or axis
    int code = 0;                   // button or finger
    std::optional<bool> down;       // none: a tap
    TouchPhase phase = TouchPhase::Began;
    vec2 value{0.f, 0.f};
    std::optional<float> axisValue; // none: clear the override
    bool fed = false;
};

struct InputScript::State {
    std::vector<Entry> entries;
    size_t pending = 0;

    void Feed(Input& input, long frame, double time) {
        for (auto& e : entries) {
            if (e.fed) continue;
            bool due = e.when == Entry::When::Frame ? e.frame <= frame : e.time <= time + 1e-9;
            if (!due) continue;
            e.fed = true;
            --pending;
            switch (e.action) {
            case Entry::Action::Key:
                if (e.down) input.QueueKey(e.name, *e.down);
                else {
                    input.QueueKey(e.name, true);
                    input.QueueKey(e.name, false);
                }
                break;
            case Entry::Action::Button:
                if (e.down) input.QueueMouseButton(e.code, *e.down);
                else {
                    input.QueueMouseButton(e.code, true);
                    input.QueueMouseButton(e.code, false);
                }
                break;
            case Entry::Action::Mouse: input.QueueMousePosition(e.value); break;
            case Entry::Action::Scroll: input.QueueScroll(e.value.y); break;
            case Entry::Action::Touch: input.QueueTouch(e.code, e.phase, e.value); break;
            case Entry::Action::Joystick: input.AddJoystick(e.name).SetAxes(e.value); break;
            case Entry::Action::Axis:
                if (e.axisValue) input.SetAxisOverride(e.name, *e.axisValue);
                else input.ClearAxisOverride(e.name);
                break;
            case Entry::Action::Click: input.QueueNamedClick(e.name); break;
            }
        }
    }
};

InputScript::InputScript() : state_(std::make_shared<State>()) {}
InputScript::~InputScript() = default;
InputScript::InputScript(InputScript&&) noexcept = default;
InputScript& InputScript::operator=(InputScript&&) noexcept = default;

namespace {

bool ReadVec(const nlohmann::ordered_json& j, const char* x, const char* y, vec2& out) {
    if (!j.contains(x) || !j.contains(y) || !j[x].is_number() || !j[y].is_number()) return false;
    out = {j[x].get<float>(), j[y].get<float>()};
    return true;
}

std::optional<TouchPhase> PhaseNamed(const std::string& s) {
    if (s == "began") return TouchPhase::Began;
    if (s == "moved") return TouchPhase::Moved;
    if (s == "stationary") return TouchPhase::Stationary;
    if (s == "ended") return TouchPhase::Ended;
    if (s == "canceled") return TouchPhase::Canceled;
    return std::nullopt;
}

} // namespace

std::optional<InputScript> InputScript::Parse(const nlohmann::ordered_json& script, const std::string& source,
                                              std::string& error) {
    const nlohmann::ordered_json* list = &script;
    if (script.is_object() && script.contains("events")) list = &script["events"];
    if (!list->is_array()) {
        error = source + ": expected a list of events or {\"events\": [...]}";
        return std::nullopt;
    }
    InputScript out;
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& j = (*list)[i];
        auto fail = [&](const std::string& what) {
            error = source + ": event " + std::to_string(i) + ": " + what;
            return std::nullopt;
        };
        if (!j.is_object()) return fail("expected an object");
        Entry e;
        bool hasFrame = j.contains("frame"), hasTime = j.contains("time");
        if (hasFrame == hasTime) return fail("needs exactly one of \"frame\" and \"time\"");
        if (hasFrame) {
            if (!j["frame"].is_number_integer() || j["frame"].get<long>() < 0) return fail("\"frame\" must be a whole number >= 0");
            e.frame = j["frame"].get<long>();
        } else {
            if (!j["time"].is_number() || j["time"].get<double>() < 0.0) return fail("\"time\" must be a number >= 0");
            e.when = Entry::When::Time;
            e.time = j["time"].get<double>();
        }
        auto readDown = [&]() -> bool {
            if (!j.contains("down")) return true;
            if (!j["down"].is_boolean()) return false;
            e.down = j["down"].get<bool>();
            return true;
        };
        if (j.contains("key")) {
            if (!j["key"].is_string() || j["key"].get<std::string>().empty()) return fail("\"key\" must be a key name");
            e.action = Entry::Action::Key;
            e.name = j["key"].get<std::string>();
            if (!readDown()) return fail("\"down\" must be true or false");
        } else if (j.contains("mouseButton")) {
            if (!j["mouseButton"].is_number_integer() || j["mouseButton"].get<int>() < 0 || j["mouseButton"].get<int>() > 6)
                return fail("\"mouseButton\" must be 0..6");
            e.action = Entry::Action::Button;
            e.code = j["mouseButton"].get<int>();
            if (!readDown()) return fail("\"down\" must be true or false");
        } else if (j.contains("mouse")) {
            const auto& m = j["mouse"];
            if (!m.is_array() || m.size() != 2 || !m[0].is_number() || !m[1].is_number()) return fail("\"mouse\" must be [x, y]");
            e.action = Entry::Action::Mouse;
            e.value = {m[0].get<float>(), m[1].get<float>()};
        } else if (j.contains("scroll")) {
            if (!j["scroll"].is_number()) return fail("\"scroll\" must be a number");
            e.action = Entry::Action::Scroll;
            e.value = {0.f, j["scroll"].get<float>()};
        } else if (j.contains("touch")) {
            if (!j["touch"].is_number_integer()) return fail("\"touch\" must be a finger id");
            e.action = Entry::Action::Touch;
            e.code = j["touch"].get<int>();
            std::optional<TouchPhase> phase;
            if (j.contains("phase") && j["phase"].is_string()) phase = PhaseNamed(j["phase"].get<std::string>());
            if (!phase) return fail("\"phase\" must be began, moved, stationary, ended or canceled");
            e.phase = *phase;
            if (!ReadVec(j, "x", "y", e.value)) return fail("a touch needs numbers \"x\" and \"y\"");
        } else if (j.contains("joystick")) {
            if (!j["joystick"].is_string() || j["joystick"].get<std::string>().empty()) return fail("\"joystick\" must be a name");
            e.action = Entry::Action::Joystick;
            e.name = j["joystick"].get<std::string>();
            if (!ReadVec(j, "x", "y", e.value)) return fail("a joystick needs numbers \"x\" and \"y\"");
        } else if (j.contains("axis")) {
            if (!j["axis"].is_string() || j["axis"].get<std::string>().empty()) return fail("\"axis\" must be a name");
            e.action = Entry::Action::Axis;
            e.name = j["axis"].get<std::string>();
            if (!j.contains("value") || !(j["value"].is_number() || j["value"].is_null()))
                return fail("an axis needs a number \"value\" (or null to clear)");
            if (j["value"].is_number()) e.axisValue = j["value"].get<float>();
        } else if (j.contains("click")) {
            if (!j["click"].is_string() || j["click"].get<std::string>().empty()) return fail("\"click\" must be an object path");
            e.action = Entry::Action::Click;
            e.name = j["click"].get<std::string>();
        } else {
            return fail("no action (key, mouseButton, mouse, scroll, touch, joystick, axis or click)");
        }
        out.state_->entries.push_back(std::move(e));
    }
    out.state_->pending = out.state_->entries.size();
    return out;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("InputScript: cannot read ", file.string());
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        Log::Error("InputScript: ", file.string(), " is not valid JSON");
        return std::nullopt;
    }
    std::string error;
    auto script = Parse(json, file.string(), error);
    if (!script) Log::Error("InputScript: ", error);
    return script;
}

void InputScript::Attach(Input& input) {
    std::weak_ptr<State> weak = state_;
    Input* target = &input;
    feed_ = input.BeforeSnapshot.Subscribe([weak, target](long frame, double time) {
        if (auto s = weak.lock()) s->Feed(*target, frame, time);
    });
}

void InputScript::Detach() { feed_.Reset(); }
size_t InputScript::Size() const { return state_->entries.size(); }
size_t InputScript::Pending() const { return state_->pending; }

} // namespace eng
