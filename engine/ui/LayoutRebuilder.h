#pragma once

namespace eng {

class RectTransform;
class World;

// Runs the layout groups and size fitters now, innermost first, so positions can be read at once.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    static void RebuildAll(World& world);   // every root canvas (the UI module does this each frame)
};

} // namespace eng
