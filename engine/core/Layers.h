#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

// Layer names by index (0..31), set from the project settings; masks are bit sets of layers.
class Layers {
public:
    static constexpr int kCount = 32;
    static void SetName(int layer, std::string name);
    static void Reset();                                  // only "Default" at 0
    [[nodiscard]] static int NameToLayer(std::string_view name);   // -1 when unknown
    [[nodiscard]] static const std::string& LayerToName(int layer); // "" when unnamed
    [[nodiscard]] static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t kAll = 0xffffffffu;
};

} // namespace eng
