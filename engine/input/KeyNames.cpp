/*
 * Tells whether a string is an accepted key name. A single character must be A-Z or 0-9; longer
 * names are tried as a numbered F or Keypad key, then looked up in a fixed table. Matching is
 * exact and case-sensitive, so "a" and "space" are refused, and an empty name fails every test.
 */
#include "engine/input/KeyNames.h"

#include <array>
#include <charconv>

namespace eng {
namespace {
// name is prefix followed by a number in [low, high] written without leading zeros.
bool NumberedKey(std::string_view name, std::string_view prefix, int low, int high) {
    if (!name.starts_with(prefix) || name.size() == prefix.size()) return false;
    const std::string_view digits = name.substr(prefix.size());
    // from_chars would read "F01" as 1, so the zero is refused here; a lone "0" passes and keeps
    // Keypad0 valid.
    if (digits.size() > 1 && digits[0] == '0') return false;
    int n = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars stops at the first non-digit: "F1x" parses as 1 with end before the x, and the
    // end comparison refuses it.
    return error == std::errc() && end == digits.data() + digits.size() && n >= low && n <= high;
}
} // namespace

bool KeyNames::IsKnown(std::string_view name) {
    if (name.size() == 1) return (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9');
    if (NumberedKey(name, "F", 1, 12) || NumberedKey(name, "Keypad", 0, 9)) return true;
    static constexpr std::array<std::string_view, 33> kNamed = {
        "Escape", "Space", "Return", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
        "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
        "LeftAlt", "RightAlt", "Minus", "Equals", "Comma", "Period", "Slash", "Backslash", "Semicolon", "Quote",
        "BackQuote", "LeftBracket", "RightBracket", "KeypadEnter"};
    for (std::string_view known : kNamed)
        if (known == name) return true;
    return false;
}

} // namespace eng
