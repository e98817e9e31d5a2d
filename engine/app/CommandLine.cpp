/*
 * Turns the argument list into a CommandLine in one pass from left to right, accepting both
 * "--flag value" and "--flag=value". Fields whose flag is absent keep their defaults, and a
 * repeated flag overwrites the earlier value. The first bad argument ends the pass with nullopt
 * and a message in error. Checks that involve several options, or the loaded content, are left to
 * App::Main, which also calls SceneIndex once the build list is known.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace eng {

namespace {
// Whole text, finite, inside T's range (a float from "1e300" or "nan" never passes).
template <class T> bool ParseNumber(const std::string& text, T& out) {
    // Floating types are read as double first, so the range test sees the value before it is
    // narrowed to T.
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        // The empty test is needed because strtod stops at the terminator of "" and would look
        // like a successful 0. Trailing text such as "1.5s" leaves end on the "s" and fails.
        if (text.empty() || *end != '\0' || !std::isfinite(v)) return false;
        if (std::fabs(v) > double(std::numeric_limits<T>::max())) return false;
        out = T(v);
        return true;
    } else {
        // from_chars takes no leading space or plus sign, and no minus for unsigned types, so a
        // seed of "-1" is refused. Comparing ptr with the end rejects "12x", and overflow shows up
        // in ec.
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && ptr == text.data() + text.size();
    }
}
} // namespace

std::optional<int> CommandLine::SceneIndex(const std::string& scene, bool& isNumber) {
    // all_of is true for an empty range, hence the separate empty test. "-1" contains a non-digit
    // and therefore counts as a name.
    isNumber = !scene.empty() && std::all_of(scene.begin(), scene.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!isNumber) return std::nullopt;
    int index = 0;
    // Leading zeros are accepted: "007" is index 7.
    auto [end, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
    if (ec != std::errc() || end != scene.data() + scene.size()) return std::nullopt;   // beyond int: no such scene
    return index;
}

// Limits and defaults are written out by hand here: 0.0001 repeats kMinFixedDt and 0.016667 is the
// 1/60 of fixedDt rounded. Change them together.
std::string CommandLine::Usage() {
    return "usage: wheelhero [options]\n"
           "  --headless          run without a window, at a fixed step per frame\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of real (or, headless, simulated) time\n"
           "  --fixed-dt S        seconds per headless frame, 0.0001 to 1 (default 0.016667)\n"
           "  --scene N|NAME      start in this scene instead of build index 0\n"
           "  --data-dir DIR      where preferences, saves and analytics go\n"
           "  --content DIR       the content folder (default: the one built with the game)\n"
           "  --seed N            fix the random sequence\n"
           "  --script FILE       feed timed input events from FILE\n"
           "  --dump FILE         write every live object and its fields as JSON at the end\n"
           "  --log FILE          also write the log to FILE\n"
           "  --screenshot FILE   write the last frame as PNG (window only)\n"
           "  --offline           the network check reports no connection\n"
           "  --max-fps N         cap the window at N frames per second (0: no cap, no vsync);\n"
           "                      without it the game's own rate (60 unless it sets another)\n"
           "  --check-content     check every scene and template, then exit\n"
           "  --help              this text\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool hasInline = false;
        // Only the first "=" splits, and only in arguments starting with "--": "--dump=a=b.json"
        // gives the flag "--dump" and the value "a=b.json".
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
            hasInline = true;
        }
        // Without an inline value this consumes the next argument by advancing the loop's i, so
        // the loop does not see it as a flag. The argument is taken even when it starts with a
        // dash: "--frames -5" reads -5 and then fails the range test.
        auto takeValue = [&](std::string& out) {
            if (hasInline) out = value;
            else if (i + 1 < args.size()) out = args[++i];
            else {
                error = flag + " needs a value";
                return false;
            }
            if (out.empty()) {   // "--scene=" would quietly mean the default
                error = flag + " needs a value, not an empty one";
                return false;
            }
            return true;
        };
        // For switches: "--headless=1" is refused, since ignoring the value would make
        // "--headless=0" turn the option on.
        auto flagOnly = [&] {
            if (hasInline) error = flag + " takes no value";
            return !hasInline;
        };
        std::string v;
        if (flag == "--headless") { if (!flagOnly()) return std::nullopt; c.headless = true; }
        else if (flag == "--check-content") { if (!flagOnly()) return std::nullopt; c.checkContent = true; }
        else if (flag == "--offline") { if (!flagOnly()) return std::nullopt; c.offline = true; }
        else if (flag == "--help" || flag == "-h") { c.help = true; }
        else if (flag == "--frames") {
            if (!takeValue(v)) return std::nullopt;
            // Negative counts are refused, so the -1 that means no limit comes only from leaving
            // the flag out.
            if (!ParseNumber(v, c.frames) || c.frames < 0) { error = "--frames needs a whole number >= 0"; return std::nullopt; }
        } else if (flag == "--seconds") {
            if (!takeValue(v)) return std::nullopt;
            if (!ParseNumber(v, c.seconds) || c.seconds < 0) { error = "--seconds needs a finite number >= 0"; return std::nullopt; }
        } else if (flag == "--fixed-dt") {
            if (!takeValue(v)) return std::nullopt;
            // Below the minimum a step would barely advance the clock: a run bounded by --seconds never ends.
            if (!ParseNumber(v, c.fixedDt) || !(c.fixedDt >= kMinFixedDt) || c.fixedDt > 1.f) {
                error = "--fixed-dt needs seconds between 0.0001 and 1";
                return std::nullopt;
            }
        } else if (flag == "--max-fps") {
            if (!takeValue(v)) return std::nullopt;
            // 0 and an absent flag differ: 0 removes the cap, while the default -1 keeps the
            // game's own rate.
            if (!ParseNumber(v, c.maxFps) || c.maxFps < 0) { error = "--max-fps needs a whole number >= 0"; return std::nullopt; }
        } else if (flag == "--seed") {
            if (!takeValue(v)) return std::nullopt;
            uint64_t s = 0;
            if (!ParseNumber(v, s)) { error = "--seed needs a whole number"; return std::nullopt; }
            // The optional is filled only after a successful parse, so an explicit --seed 0 stays
            // distinct from no seed.
            c.seed = s;
        } else if (flag == "--scene") { if (!takeValue(c.scene)) return std::nullopt; }
        else if (flag == "--data-dir") { if (!takeValue(c.dataDir)) return std::nullopt; }
        else if (flag == "--content") { if (!takeValue(c.contentDir)) return std::nullopt; }
        else if (flag == "--script") { if (!takeValue(c.script)) return std::nullopt; }
        else if (flag == "--dump") { if (!takeValue(c.dump)) return std::nullopt; }
        else if (flag == "--log") { if (!takeValue(c.log)) return std::nullopt; }
        else if (flag == "--screenshot") { if (!takeValue(c.screenshot)) return std::nullopt; }
        else {
            // Reports the argument as typed, including any "=value" part. Words that are not flags
            // end up here too.
            error = "unknown option " + args[i];
            return std::nullopt;
        }
    }
    return c;
}

} // namespace eng
