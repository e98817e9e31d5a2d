/*
 * Reads a JSON list of timed input events and replays them into an Input. ReadEntry checks each
 * object and fills an Entry, ParseList stops at the first bad one with a message, and Index sorts
 * the entries into one order by frame and one by time. Attach hooks Feed to BeforeSnapshot, and
 * Feed hands over whatever has come due, so it counts in the snapshot that follows. The
 * subscription holds only a weak reference to the shared state: a script can be moved while
 * attached, and its feed does nothing once the script is gone.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/JsonFile.h"

namespace eng {

// Which fields count depends on the action: a scroll uses only value.y, a click only name.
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
};

struct InputScript::State {
    std::vector<Entry> entries;     // file order
    std::vector<size_t> byFrame;    // entries due by frame, in frame order (file order within a frame)
    std::vector<size_t> byTime;     // entries due by time, in time order (file order within a time)
    // These cursors only move forward, so an entry is fed once even if the frame number or time
    // should jump back.
    size_t nextFrame = 0, nextTime = 0;
    size_t pending = 0;
    std::vector<size_t> due;        // scratch

    // Runs once, when entries is complete: it appends to both lists, and reordering entries
    // afterwards would make the stored indices wrong.
    void Index() {
        for (size_t i = 0; i < entries.size(); ++i)
            (entries[i].when == Entry::When::Frame ? byFrame : byTime).push_back(i);
        // The sort must be stable to keep file order among equals. Entries for frames 5, 2, 5 give
        // the indices 1, 0, 2.
        std::stable_sort(byFrame.begin(), byFrame.end(), [&](size_t a, size_t b) { return entries[a].frame < entries[b].frame; });
        std::stable_sort(byTime.begin(), byTime.end(), [&](size_t a, size_t b) { return entries[a].time < entries[b].time; });
        pending = entries.size();
    }

    // Hands over everything due up to now, not just what matches exactly, so skipped frames or a
    // late Attach lose nothing. The 1e-9 absorbs rounding: ten steps of 0.1 add up to slightly
    // less than 1.0 and still reach an entry set for 1.0.
    void Feed(Input& input, long frame, double time) {
        due.clear();
        while (nextFrame < byFrame.size() && entries[byFrame[nextFrame]].frame <= frame) due.push_back(byFrame[nextFrame++]);
        while (nextTime < byTime.size() && entries[byTime[nextTime]].time <= time + 1e-9) due.push_back(byTime[nextTime++]);
        if (due.empty()) return;
        // If entry 0 is due by time and entry 1 by frame, the loops above collect 1, 0 and the
        // sort restores 0, 1. This works because an index is also the position in the file.
        std::sort(due.begin(), due.end());   // entries due together go in file order
        pending -= due.size();
        for (size_t index : due) Apply(input, entries[index]);
    }

    // Key, button, mouse, scroll and touch entries pass through Input's queue and its one change
    // per frame rule. Joystick and axis entries act on their target directly, and clicks go to a
    // list of their own.
    static void Apply(Input& input, const Entry& e) {
        switch (e.action) {
        case Entry::Action::Key:
            if (e.down) input.QueueKey(e.name, *e.down);
            else {
                // Input applies one change of a key per snapshot, so a tap is down in this frame
                // and up in the next. If the key is already held, the press is a repeat and the
                // release counts at once.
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
        // AddJoystick returns the existing stick or creates it, so a script may name one that the
        // app has not added yet.
        case Entry::Action::Joystick: input.AddJoystick(e.name).SetAxes(e.value); break;
        case Entry::Action::Axis:
            if (e.axisValue) input.SetAxisOverride(e.name, *e.axisValue);
            else input.ClearAxisOverride(e.name);
            break;
        case Entry::Action::Click: input.QueueNamedClick(e.name); break;
        }
    }
};

// The state exists from the start, so ParseList can fill it and a default script can be attached,
// feeding nothing.
InputScript::InputScript() : state_(std::make_shared<State>()) {}
InputScript::~InputScript() = default;
// A move hands over the pointer while the State itself stays in place, so the weak reference of a
// running feed still finds it.
InputScript::InputScript(InputScript&&) noexcept = default;
InputScript& InputScript::operator=(InputScript&&) noexcept = default;

namespace {

std::optional<TouchPhase> PhaseNamed(const std::string& s) {
    if (s == "began") return TouchPhase::Began;
    if (s == "moved") return TouchPhase::Moved;
    if (s == "stationary") return TouchPhase::Stationary;
    if (s == "ended") return TouchPhase::Ended;
    if (s == "canceled") return TouchPhase::Canceled;
    return std::nullopt;
}

// Each action and the keys it may carry besides "frame" or "time".
struct ActionKeys {
    const char* action;
    std::array<const char*, 3> extra;
};
// Unused places in extra are null, which ReadEntry tests before comparing. No extra key may equal
// an action name, or ReadEntry would see two actions in one entry.
constexpr ActionKeys kActions[] = {
    {"key", {"down"}}, {"mouseButton", {"down"}}, {"mouse", {}}, {"scroll", {}},
    {"touch", {"phase", "x", "y"}}, {"joystick", {"x", "y"}}, {"axis", {"value"}}, {"click", {}},
};

// Writes out only when both fields are present and numeric.
bool ReadVec(const Json& j, const char* x, const char* y, vec2& out) {
    auto xi = j.find(x), yi = j.find(y);
    if (xi == j.end() || yi == j.end()) return false;
    std::optional<float> vx = JsonValue::Float(*xi), vy = JsonValue::Float(*yi);
    if (!vx || !vy) return false;
    out = {*vx, *vy};
    return true;
}

// The name of a string field that must not be empty, or nullopt.
std::optional<std::string> Name(const Json& value) {
    // The type test must come first, because get_ref throws on a value that is not a string.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) return std::nullopt;
    return value.get<std::string>();
}

// ---- positions of the entries in the text, for messages ----

size_t SkipSpace(std::string_view t, size_t i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    return i;
}
size_t SkipString(std::string_view t, size_t i) {   // i at the opening quote; returns one past the closing one
    for (++i; i < t.size(); ++i) {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string.
        if (t[i] == '\\') ++i;
        else if (t[i] == '"') return i + 1;
    }
    return t.size();
}
// Returns the offset just past the value at i. Numbers and words run to the next delimiter, while
// lists and objects are tracked by depth: for [1,[2]] it goes 1, 2, 1, 0. Bracket kinds are not
// matched against each other, as the text has already been parsed by then.
size_t SkipValue(std::string_view t, size_t i) {
    if (i >= t.size()) return i;
    if (t[i] == '"') return SkipString(t, i);
    if (t[i] != '[' && t[i] != '{') {
        while (i < t.size() && t[i] != ',' && t[i] != ']' && t[i] != '}' && t[i] != ' ' && t[i] != '\n' && t[i] != '\t' &&
               t[i] != '\r')
            ++i;
        return i;
    }
    int depth = 0;
    while (i < t.size()) {
        const char c = t[i];
        // Strings are skipped whole, since a bracket inside one must not change the depth.
        if (c == '"') {
            i = SkipString(t, i);
            continue;
        }
        if (c == '[' || c == '{') ++depth;
        else if ((c == ']' || c == '}') && --depth == 0) return i + 1;
        ++i;
    }
    return i;
}
// Byte offsets of the elements of the list starting at i (a '[').
std::vector<size_t> ElementsOf(std::string_view t, size_t i) {
    // For [1, {"a":2}] starting at 0 the result is 1 and 4. Offset n belongs to entry n of the
    // parsed list.
    std::vector<size_t> out;
    i = SkipSpace(t, i + 1);
    while (i < t.size() && t[i] != ']') {
        out.push_back(i);
        i = SkipSpace(t, SkipValue(t, i));
        if (i >= t.size() || t[i] != ',') break;
        i = SkipSpace(t, i + 1);
    }
    return out;
}
// Where each entry of a valid script text starts: the root list, or the root's (last) "events" list.
std::vector<size_t> EntryOffsets(std::string_view t) {
    // A UTF-8 byte order mark takes three bytes ahead of the first value.
    size_t i = t.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    i = SkipSpace(t, i);
    if (i < t.size() && t[i] == '[') return ElementsOf(t, i);
    if (i >= t.size() || t[i] != '{') return {};
    std::optional<size_t> list;
    i = SkipSpace(t, i + 1);
    while (i < t.size() && t[i] == '"') {
        const size_t end = SkipString(t, i);
        const bool isEvents = t.substr(i, end - i) == "\"events\"";
        i = SkipSpace(t, end);
        if (i >= t.size() || t[i] != ':') break;
        i = SkipSpace(t, i + 1);
        // A later "events" key replaces the earlier result, and one that is not a list clears it.
        if (isEvents) list = i < t.size() && t[i] == '[' ? std::optional<size_t>(i) : std::nullopt;
        i = SkipSpace(t, SkipValue(t, i));
        if (i >= t.size() || t[i] != ',') break;
        i = SkipSpace(t, i + 1);
    }
    return list ? ElementsOf(t, *list) : std::vector<size_t>{};
}

// Gives a position counted from 1. In a text of "[", a newline, two spaces and "{", the brace at
// offset 4 is at 2:3. UTF-8 continuation bytes are left out, so the column counts characters and
// not bytes.
std::string LineColumn(std::string_view t, size_t at) {
    at = std::min(at, t.size());
    // Without an earlier newline rfind returns npos, and adding 1 wraps it to 0, the start of the
    // text. Offset 0 is handled apart because at - 1 would wrap and search the whole text.
    const size_t lineStart = at == 0 ? 0 : t.rfind('\n', at - 1) + 1;
    const auto line = 1 + std::count(t.begin(), t.begin() + std::ptrdiff_t(at), '\n');
    const auto column = 1 + std::count_if(t.begin() + std::ptrdiff_t(lineStart), t.begin() + std::ptrdiff_t(at),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return std::to_string(line) + ":" + std::to_string(column);
}

// The script's list, or the reason there is none.
const Json* ListOf(const Json& script) {
    // EntryOffsets walks the same two shapes; if they differed, messages would point at the wrong
    // place.
    if (script.is_array()) return &script;
    if (script.is_object()) {
        auto it = script.find("events");
        if (it != script.end() && it->is_array()) return &*it;
    }
    return nullptr;
}

} // namespace

// Returns nothing on success and the reason on failure, when e may be half filled. Timing and
// action are settled before the other keys, because the action decides which of those are allowed.
std::optional<std::string> InputScript::ReadEntry(const Json& j, Entry& e) {
    if (!j.is_object()) return std::string("expected an object, got ") + JsonValue::Kind(j);
    const bool hasFrame = j.contains("frame"), hasTime = j.contains("time");
    // Equal flags mean that both are present or neither is.
    if (hasFrame == hasTime) return "needs exactly one of \"frame\" and \"time\"";
    if (hasFrame) {
        const std::optional<int64_t> frame = JsonValue::Int64(j["frame"]);
        // The upper bound matters where long has 32 bits and the cast below would change the
        // number.
        if (!frame || *frame < 0 || *frame > std::numeric_limits<long>::max()) return "\"frame\" must be a whole number >= 0";
        e.frame = long(*frame);
    } else {
        const std::optional<double> time = JsonValue::Double(j["time"]);
        if (!time || *time < 0.0) return "\"time\" must be a number >= 0";
        e.when = Entry::When::Time;
        e.time = *time;
    }
    const ActionKeys* action = nullptr;
    // The loop goes on after a match in order to find a second action.
    for (const ActionKeys& a : kActions)
        if (j.contains(a.action)) {
            if (action) return std::string("two actions (\"") + action->action + "\" and \"" + a.action + "\") in one entry";
            action = &a;
        }
    if (!action) return "no action (key, mouseButton, mouse, scroll, touch, joystick, axis or click)";
    // Without this a misspelled "down" would be ignored and the entry would silently become a tap.
    for (const auto& [key, _] : j.items()) {
        bool known = key == "frame" || key == "time" || key == action->action;
        for (const char* extra : action->extra) known = known || (extra && key == extra);
        if (!known) return "unknown key \"" + key + "\" for a \"" + action->action + "\" entry";
    }
    auto readDown = [&]() -> std::optional<std::string> {
        auto it = j.find("down");
        if (it == j.end()) return std::nullopt;
        if (!it->is_boolean()) return "\"down\" must be true or false";
        e.down = it->get<bool>();
        return std::nullopt;
    };
    const std::string_view name = action->action;
    // On a const object operator[] needs an existing key, which the action search has established.
    const Json& value = j[action->action];
    if (name == "key") {
        std::optional<std::string> key = Name(value);
        if (!key) return "\"key\" must be a key name";
        // Input::QueueKey takes any name that is not empty, so a misspelled key would otherwise go
        // unnoticed.
        if (!KeyNames::IsKnown(*key)) return "unknown key name \"" + *key + "\"";
        e.action = Entry::Action::Key;
        e.name = std::move(*key);
        return readDown();
    }
    if (name == "mouseButton") {
        const std::optional<int> button = JsonValue::Int(value);
        if (!button || *button < 0 || *button > 6) return "\"mouseButton\" must be 0..6";
        e.action = Entry::Action::Button;
        e.code = *button;
        return readDown();
    }
    if (name == "mouse") {
        std::optional<float> x, y;
        if (value.is_array() && value.size() == 2) x = JsonValue::Float(value[0]), y = JsonValue::Float(value[1]);
        if (!x || !y) return "\"mouse\" must be [x, y]";
        e.action = Entry::Action::Mouse;
        e.value = {*x, *y};
        return std::nullopt;
    }
    if (name == "scroll") {
        const std::optional<float> notches = JsonValue::Float(value);
        if (!notches) return "\"scroll\" must be a number";
        e.action = Entry::Action::Scroll;
        e.value = {0.f, *notches};
        return std::nullopt;
    }
    if (name == "touch") {
        const std::optional<int> finger = JsonValue::Int(value);
        if (!finger) return "\"touch\" must be a finger id";
        e.action = Entry::Action::Touch;
        e.code = *finger;
        std::optional<TouchPhase> phase;
        // A missing phase, one that is not a string and an unknown word all leave phase empty and
        // share one message.
        if (auto it = j.find("phase"); it != j.end() && it->is_string()) phase = PhaseNamed(it->get<std::string>());
        if (!phase) return "\"phase\" must be began, moved, stationary, ended or canceled";
        e.phase = *phase;
        if (!ReadVec(j, "x", "y", e.value)) return "a touch needs numbers \"x\" and \"y\"";
        return std::nullopt;
    }
    if (name == "joystick") {
        std::optional<std::string> stick = Name(value);
        if (!stick) return "\"joystick\" must be a name";
        e.action = Entry::Action::Joystick;
        e.name = std::move(*stick);
        if (!ReadVec(j, "x", "y", e.value)) return "a joystick needs numbers \"x\" and \"y\"";
        return std::nullopt;
    }
    if (name == "axis") {
        std::optional<std::string> axis = Name(value);
        if (!axis) return "\"axis\" must be a name";
        e.action = Entry::Action::Axis;
        e.name = std::move(*axis);
        auto it = j.find("value");
        // Clearing takes an explicit null; leaving "value" out is an error, so a forgotten field
        // cannot clear an override.
        if (it == j.end() || !(it->is_null() || JsonValue::Float(*it)))
            return "an axis needs a number \"value\" (or null to clear)";
        if (!it->is_null()) e.axisValue = JsonValue::Float(*it);
        return std::nullopt;
    }
    // Whatever was not handled above is read as a click, so a new action in kActions needs its own
    // branch before this point.
    std::optional<std::string> path = Name(value);
    if (!path) return "\"click\" must be an object path";
    e.action = Entry::Action::Click;
    e.name = std::move(*path);
    return std::nullopt;
}

// One bad entry rejects the whole script. With a position from where, the message starts like
// "source:2:3: event 0:", without one like "source: event 0:"; events are counted from 0.
std::optional<InputScript> InputScript::ParseList(const Json& script, const std::string& source, std::string& error,
                                                  const std::function<std::string(size_t)>& where) {
    const Json* list = ListOf(script);
    if (!list) {
        error = source + ": expected a list of events or {\"events\": [...]}";
        return std::nullopt;
    }
    InputScript out;
    std::vector<Entry>& entries = out.state_->entries;
    entries.resize(list->size());
    for (size_t i = 0; i < list->size(); ++i)
        if (std::optional<std::string> problem = ReadEntry((*list)[i], entries[i])) {
            error = source + ":" + (where ? where(i) : std::string()) + " event " + std::to_string(i) + ": " + *problem;
            return std::nullopt;
        }
    out.state_->Index();
    return out;
}

std::optional<InputScript> InputScript::Parse(const nlohmann::ordered_json& script, const std::string& source,
                                              std::string& error) {
    // Parsed JSON carries no text positions, so messages name only the event number.
    return ParseList(script, source, error, {});
}

std::optional<InputScript> InputScript::ParseText(std::string_view text, const std::string& source, std::string& error) {
    JsonFile::Result parsed = JsonFile::Parse(text, source);
    if (!parsed.Ok()) {
        error = parsed.error;
        return std::nullopt;
    }
    // Filled when an error first asks for a position, so a valid script is not scanned a second
    // time.
    std::vector<size_t> offsets;
    return ParseList(parsed.value, source, error, [&](size_t index) {
        if (offsets.empty()) offsets = EntryOffsets(text);
        return index < offsets.size() ? LineColumn(text, offsets[index]) + ":" : std::string();
    });
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file) {
    AtomicFile::ReadStatus status;
    // Passing the limit to the read lets an oversized file be refused with its own message before
    // any parsing.
    const size_t limit = JsonLimits{}.maxBytes;
    std::optional<std::string> text = AtomicFile::Read(file, &status, limit);
    std::string error;
    std::optional<InputScript> script;
    if (text) script = ParseText(*text, file.string(), error);
    else if (status == AtomicFile::ReadStatus::TooLarge) error = file.string() + ": larger than " + std::to_string(limit) + " bytes";
    else error = "cannot read " + file.string();
    // Load logs its failure, whereas Parse and ParseText hand the message to their caller.
    if (!script) Log::Error("InputScript: ", error);
    return script;
}

// The handler keeps a plain pointer to input, but it is called by that input's own event. Locking
// the weak reference keeps the state alive for the length of one Feed.
void InputScript::Attach(Input& input) {
    std::weak_ptr<State> weak = state_;
    Input* target = &input;
    feed_ = input.BeforeSnapshot.Subscribe([weak, target](long frame, double time) {
        if (auto s = weak.lock()) s->Feed(*target, frame, time);
    });
}

// Progress is kept in State and not in the subscription, so after another Attach the script
// resumes, and entries that came due in between are fed together.
void InputScript::Detach() { feed_.Reset(); }
size_t InputScript::Size() const { return state_->entries.size(); }
// Counts entries not yet handed to Input; Size counts all of them, fed or not.
size_t InputScript::Pending() const { return state_->pending; }

} // namespace eng
