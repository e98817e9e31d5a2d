#pragma once
// Timed input from a file (--script) or a test, fed into the Input module frame-exactly: the same script
// gives the same sequence of snapshots on every run.
//
//   {"events": [ ... ]}   or just the list. Each entry names when, with exactly one of
//     "frame": N    the frame whose World::time().frameCount is N (the first Step is frame 1; 0 means the first)
//     "time": S     the first frame whose unscaled time (s since the world started) reaches S
//   and one action:
//     {"key": "Space", "down": true}          press or release; without "down" a tap (down now, up next frame)
//     {"mouseButton": 0, "down": false}       same rule; 0 left, 1 right, 2 middle
//     {"mouse": [x, y]}                       pointer position in pixels, origin bottom-left
//     {"scroll": 1}                           wheel notches
//     {"touch": 0, "phase": "began", "x": 100, "y": 200}   began, moved, stationary, ended, canceled
//     {"joystick": "JoyLeft", "x": 0, "y": 1} held until the next entry for it
//     {"axis": "Horizontal", "value": 1}      fixed axis value; "value": null gives the axis back
//     {"click": "Canvas/Panel/Play"}          a click on that interface object (the UI module takes it)
// Entries due in the same frame are fed in file order. A malformed script is refused whole: an unknown
// entry key, an unknown key name, two actions in one entry or a number out of range is an error naming
// the entry's index (and, for a file, its line and column). Feeding walks the entries sorted by when they
// are due, so a long script costs nothing per frame for the entries still ahead.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace eng {

class Input;

class InputScript {
public:
    InputScript();
    ~InputScript();
    InputScript(InputScript&&) noexcept;
    InputScript& operator=(InputScript&&) noexcept;

    // nullopt, logged, when the file is missing or malformed
    [[nodiscard]] static std::optional<InputScript> Load(const std::filesystem::path& file);
    [[nodiscard]] static std::optional<InputScript> Parse(const nlohmann::ordered_json& script, const std::string& source,
                                                          std::string& error);
    // The text of a script file: errors carry "source:line:column: ".
    [[nodiscard]] static std::optional<InputScript> ParseText(std::string_view text, const std::string& source,
                                                              std::string& error);

    // Feeds the module from its next input phase on; a second Attach moves the feed.
    void Attach(Input& input);
    void Detach();
    [[nodiscard]] size_t Size() const;
    [[nodiscard]] size_t Pending() const;   // entries not fed yet
    [[nodiscard]] bool Finished() const { return Pending() == 0; }

private:
    struct Entry;
    struct State;
    // One entry, or the reason it is refused.
    static std::optional<std::string> ReadEntry(const nlohmann::ordered_json& j, Entry& e);
    // where (when given) turns an entry index into "line:column:".
    static std::optional<InputScript> ParseList(const nlohmann::ordered_json& script, const std::string& source,
                                                std::string& error, const std::function<std::string(size_t)>& where);
    std::shared_ptr<State> state_;
    Subscription feed_;
};

} // namespace eng
