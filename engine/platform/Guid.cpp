/*
 * Builds identifiers digit by digit from Random and checks text for the same layout. The check
 * refuses upper-case digits and looks at neither the version nor the variant.
 */
#include "engine/platform/Guid.h"

#include "engine/core/Random.h"

namespace eng {

std::string Guid::NewGuid() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 32; ++i) {
        // These count digits, not characters; with the dashes included they become text positions
        // 8, 13, 18 and 23, as in IsGuidText.
        if (i == 8 || i == 12 || i == 16 || i == 20) out.push_back('-');
        int nibble = Random::Range(0, 16);
        if (i == 12) nibble = 4;                    // version 4: random
        // Gives 8, 9, a or b: a draw of 7 keeps its low bits, 3, and 8 | 3 is 11, written b.
        if (i == 16) nibble = 8 | (nibble & 0x3);   // RFC 4122 variant
        out.push_back(kHex[nibble]);
    }
    return out;
}

bool Guid::IsGuidText(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (c == '-')) return false;
        if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

} // namespace eng
