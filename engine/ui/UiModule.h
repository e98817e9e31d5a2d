#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class Graphic;
class Input;
class InputField;
class GameObject;

struct UiSettings {
    float dragThreshold = 5.f;   // px a pointer moves before a drag begins
    // Read the mouse's left button and the touches from the Input module each frame. Headless runs turn
    // it on so that scripted pointers reach the interface; the window feeds pointers itself.
    bool followInputPointers = false;
};

// The UI of a world: the screen size, the pointers, hit testing and text entry. Pointer events are
// queued by whoever reads the mouse and touches (screen px, bottom-left origin, +Y up) and handled at
// the start of the next frame, after the layout pass. Hit tests look at screen-space canvases only,
// top-most first: higher sorting order, then later in the tree.
class UiModule final : public Module {
public:
    explicit UiModule(World& world) : Module(world) {}

    UiSettings settings;

    // screen
    void SetScreenSize(vec2 pixels);          // refuses a non-positive size
    [[nodiscard]] vec2 ScreenSize() const { return screenSize_; }

    // pointers (pointerId: finger id, -1 for the mouse)
    void PointerDown(int pointerId, vec2 screenPoint, int button = 0);
    void PointerMove(int pointerId, vec2 screenPoint);
    void PointerUp(int pointerId, vec2 screenPoint);
    void ProcessPointerEvents();              // the queue, now (the frame does it at its start)
    [[nodiscard]] bool IsPointerDown(int pointerId) const { return pointers_.count(pointerId) != 0; }

    // hit testing
    [[nodiscard]] ObjectRef Raycast(vec2 screenPoint) const;                 // top-most target, or empty
    [[nodiscard]] std::vector<ObjectRef> RaycastAll(vec2 screenPoint) const; // top-most first
    [[nodiscard]] bool IsOverUi(vec2 screenPoint) const { return static_cast<bool>(Raycast(screenPoint)); }
    // Every drawn graphic of the screen-space canvases, back to front (what the renderer walks).
    [[nodiscard]] std::vector<Ref<Graphic>> DrawOrder() const { return DrawOrder(world_, true); }
    // Graphics of the screen-space (or the world-space) canvases, back to front.
    [[nodiscard]] static std::vector<Ref<Graphic>> DrawOrder(const World& world, bool screenSpace);

    // headless helpers: they run at once, through the same hit test and handlers as real pointers
    ObjectRef ClickAt(vec2 screenPoint);      // the object whose click handlers heard it, or empty
    // Clicks the centre of the object's rectangle; true when the click reached that object (or the
    // control it belongs to), false with a log line when something else took it or nothing did.
    bool Click(std::string_view path);
    // The plain text of the Text on that object (or the first one below it); "" with a log line when none.
    [[nodiscard]] std::string ReadText(std::string_view path) const;

    // text entry into the focused field
    void TypeText(std::string_view typed);
    void Backspace();
    void Submit();
    [[nodiscard]] Ref<InputField> Focused() const { return focused_; }
    void SetFocus(Ref<InputField> field);     // the field's own activation calls this

    void Run(Phase phase) override;
    void SceneUnloaded(Scene& scene) override;

private:
    void FollowInput(Input& input);
    enum class EventKind { Down, Move, Up };
    struct QueuedEvent {
        EventKind kind;
        int pointerId;
        vec2 position;
        int button;
    };
    struct PointerState {
        PointerEventData data;
        ObjectRef clickTarget;    // the object whose click handlers may get the click
        ObjectRef dragTarget;
        bool eligibleForClick = true;
    };
    void HandleDown(int pointerId, vec2 position, int button);
    void HandleMove(int pointerId, vec2 position);
    ObjectRef HandleUp(int pointerId, vec2 position);
    [[nodiscard]] bool PassesFilters(const Graphic& graphic, vec2 screenPoint) const;

    vec2 screenSize_{1280.f, 720.f};
    std::vector<QueuedEvent> queue_;
    std::map<int, PointerState> pointers_;
    Ref<InputField> focused_;
};

} // namespace eng
