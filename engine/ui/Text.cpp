/*
 * Splits text with colour tags into runs of one colour. ParseRichText walks the string once,
 * gathers characters in a buffer and closes a run whenever a tag changes the colour; Runs and
 * PlainText both build on it. Nothing is cached, so each call parses the text again.
 */
#include "engine/ui/Text.h"

namespace eng {

namespace {
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

struct NamedColor {
    const char* name;
    Color color;
};
constexpr NamedColor kNamedColors[] = {
    {"white", Color::White()}, {"black", Color::Black()}, {"red", Color::Red()},   {"green", Color::Green()},
    {"blue", {0, 0, 1, 1}},    {"yellow", Color::Yellow()}, {"orange", {1, 0.647f, 0, 1}},
};

bool ParseColor(std::string_view value, Color& out) {
    // Quotes are optional but must match: red, "red" and 'red' are the same. The length test keeps
    // a lone quote from being taken for a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return Color::FromHex(value, out);
    for (auto& n : kNamedColors)
        if (value == n.name) {
            out = n.color;
            return true;
        }
    return false;
}
} // namespace

std::vector<TextRun> Text::ParseRichText(std::string_view s, Color base) {
    std::vector<TextRun> runs;
    // The top is the colour of the text being read; the base at the bottom is never popped.
    std::vector<Color> stack{base};
    std::string current;
    // Takes the colour from the top of the stack, so it has to run before a push or a pop. A run
    // of the same colour as the last one is joined to it.
    auto flush = [&] {
        if (current.empty()) return;
        if (!runs.empty() && runs.back().color == stack.back()) runs.back().text += current;
        else runs.push_back({current, stack.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = s.substr(i + 1, close - i - 1);
                Color c;
                bool known = true;
                // A colour that cannot be read falls through to the unknown tags, so the tag stays
                // visible in the text.
                if (StartsWith(tag, "color=") && ParseColor(tag.substr(6), c)) {
                    flush();
                    // Fading the whole element fades its coloured parts as well: 0.8 in the tag
                    // over a base of 0.5 gives 0.4.
                    c.a *= base.a;
                    stack.push_back(c);
                } else if (tag == "/color") {
                    flush();
                    // A closing tag too many is dropped without effect.
                    if (stack.size() > 1) stack.pop_back();
                } else if (!(tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || StartsWith(tag, "size=") ||
                             tag == "/size")) {
                    known = false;   // not a tag we know: shown as written
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only the bracket itself is taken, and reading goes on right behind it. In "1 < 2 <b>x"
        // the first bracket is plain text and the real tag is still found.
        current += s[i++];
    }
    flush();
    return runs;
}

std::vector<TextRun> Text::Runs() const {
    if (!richText) return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, color}};
    return ParseRichText(text, color);
}

std::string Text::PlainText() const {
    if (!richText) return text;
    std::string out;
    for (auto& r : ParseRichText(text, color)) out += r.text;
    return out;
}

} // namespace eng
