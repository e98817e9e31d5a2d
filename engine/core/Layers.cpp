/*
 * Layer names live in one table shared by the whole process, where a slot's position is the layer
 * number and an empty string marks an unnamed layer. Masks are built from name lookups in it.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

namespace eng {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
} // namespace

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("Layer index out of range: ", layer);
        return;
    }
    Names()[layer] = std::move(name);
}

void Layers::Reset() {
    for (auto& n : Names()) n.clear();
    Names()[0] = "Default";
}

int Layers::NameToLayer(std::string_view name) {
    // An empty name would otherwise match the first unnamed slot.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kCount ? Names()[layer] : empty;
}

// Unknown names add no bit. With layer 3 named "Water", {"Default", "Water"} gives 1 | 8 = 9.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

} // namespace eng
