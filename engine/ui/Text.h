#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A run of text in one colour, as the renderer draws it.
struct TextRun {
    std::string text;
    Color color;
};

// A text element. With richText on, <color=#RRGGBB[AA]>...</color> colours a part (nesting allowed);
// <b>, <i> and <size=N> tags are accepted and dropped.
class Text final : public Graphic {
public:
    // scene data
    std::string text;
    int fontSize = 14;                        // canvas units
    Alignment alignment = Alignment::UpperLeft;
    bool richText = true;

    [[nodiscard]] std::vector<TextRun> Runs() const;   // the text split by colour
    [[nodiscard]] std::string PlainText() const;       // without tags
    [[nodiscard]] static std::vector<TextRun> ParseRichText(std::string_view text, Color base);
};

} // namespace eng
