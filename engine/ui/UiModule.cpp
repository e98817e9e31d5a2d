/*
 * Turns pointer input into calls on UI components. Presses, moves and releases are queued, then
 * handled in order during the input phase. A press hits the topmost graphic, and walking up from
 * there finds the objects for press, click and drag, which pointers_ remembers per pointer id
 * until the release. Handlers may change the scene or the pointers, so the code keeps handles,
 * copies its data before a call and looks the pointer up again afterwards. Layout is rebuilt
 * before hit testing and again before rendering.
 */
#include "engine/ui/UiModule.h"

#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {
// Enabled components of the object that implement H.
template <class H> std::vector<Ref<Component>> HandlersOn(const GameObject& o) {
    std::vector<Ref<Component>> out;
    for (auto& c : o.Components())
        if (c->Is<H>() && c->IsActiveAndEnabled()) out.emplace_back(c.get());
    return out;
}

template <class H> bool HasHandler(const GameObject& o) {
    for (auto& c : o.Components())
        if (c->Is<H>() && c->IsActiveAndEnabled()) return true;
    return false;
}

// The first object from o upwards that has an H.
template <class H> ObjectRef FirstUp(GameObject* o) {
    // A press on a label inside a button thus reaches the button. A null start, from a press that
    // hit nothing, gives an empty reference.
    for (; o; o = detail::ParentObjectOf(o->transform()))
        if (HasHandler<H>(*o)) return o->Self();
    return {};
}

// Calls f on every H of the object; handlers may destroy or deactivate things as they go.
template <class H, class F> void Send(ObjectRef target, F&& f) {
    GameObject* o = target.Get();
    if (!o) return;
    // The list is complete before the first call, so a handler may change the components; each one
    // is resolved and checked again just before its turn.
    for (auto& ref : HandlersOn<H>(*o))
        if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) f(*dynamic_cast<H*>(c));
}

bool IsSelfOrAncestor(const GameObject* ancestor, const GameObject* o) {
    for (; o; o = detail::ParentObjectOf(o->transform()))
        if (o == ancestor) return true;
    return false;
}
} // namespace

void UiModule::SetScreenSize(vec2 pixels) {
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(pixels.x > 0.f && pixels.y > 0.f)) {
        Log::Error("UI: refused screen size ", pixels.x, "x", pixels.y);
        return;
    }
    screenSize_ = pixels;
}

// ---------------- hit testing ----------------

namespace {
void CollectDrawn(const GameObject& o, std::vector<Ref<Graphic>>& out) {
    // An inactive object cuts off its whole subtree.
    if (!o.ActiveInHierarchy()) return;
    o.ForEachComponent<Graphic>([&](Graphic& g) {
        if (g.IsDrawn()) out.emplace_back(&g);
    });
    // Children come after their parent and later siblings after earlier ones, so they are drawn on
    // top.
    for (Transform* child : o.transform().Children()) CollectDrawn(child->gameObject(), out);
}
} // namespace

std::vector<Ref<Graphic>> UiModule::DrawOrder(const World& world, bool screenSpace) {
    std::vector<Canvas*> roots;
    world.ForEachObjectOfType<Canvas>([&](Canvas& c) {
        RectTransform* r = RectTransform::Of(c.gameObject());
        // Only canvases without a parent rectangle start a walk. The walk reaches nested ones by
        // itself, and starting there too would list their graphics twice.
        if (c.Enabled() && c.IsScreenSpace() == screenSpace && r && !r->ParentRect()) roots.push_back(&c);
    });
    // Stable, so canvases with the same sortingOrder keep the order in which they were found.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Ref<Graphic>> out;
    for (Canvas* c : roots) CollectDrawn(c->gameObject(), out);
    return out;
}

bool UiModule::PassesFilters(const Graphic& graphic, vec2 screenPoint) const {
    if (!CanvasGroup::BlocksRaycasts(graphic.gameObject())) return false;
    // Starts at the graphic's own object and goes up to the root: a single mask or filter on the
    // way that excludes the point is enough to refuse it. An entry scrolled out of a masked list
    // is therefore not hit.
    for (const GameObject* o = &graphic.gameObject(); o; o = detail::ParentObjectOf(o->transform())) {
        for (auto& c : o->Components()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (c->Is<RaycastFilter>() && !dynamic_cast<const RaycastFilter&>(*c).IsRaycastLocationValid(screenPoint))
                return false;
            if (c->Is<RectMask>() && !static_cast<const RectMask&>(*c).Contains(screenPoint)) return false;
        }
    }
    return true;
}

std::vector<ObjectRef> UiModule::RaycastAll(vec2 screenPoint) const {
    std::vector<ObjectRef> hits;
    auto order = DrawOrder();
    // The draw order runs from back to front, so going backwards puts the topmost hit first, which
    // is the one Raycast takes.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = it->Get();
        if (!g || !g->raycastTarget) continue;
        RectTransform* r = g->Rect();
        if (!r->ContainsScreenPoint(screenPoint) || !PassesFilters(*g, screenPoint)) continue;
        hits.push_back(g->gameObject().Self());
    }
    return hits;
}

ObjectRef UiModule::Raycast(vec2 screenPoint) const {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? ObjectRef() : hits.front();
}

// ---------------- pointers ----------------

void UiModule::PointerDown(int pointerId, vec2 p, int button) { queue_.push_back({EventKind::Down, pointerId, p, button}); }
// The 0 for the button here and below is a filler: handlers see the button of the press, kept in
// the pointer's state.
void UiModule::PointerMove(int pointerId, vec2 p) { queue_.push_back({EventKind::Move, pointerId, p, 0}); }
void UiModule::PointerUp(int pointerId, vec2 p) { queue_.push_back({EventKind::Up, pointerId, p, 0}); }

void UiModule::ProcessPointerEvents() {
    std::vector<QueuedEvent> events;
    // Emptying the queue first lets handlers queue new events without disturbing this loop; those
    // wait for the next call.
    events.swap(queue_);
    for (auto& e : events) {
        switch (e.kind) {
        case EventKind::Down: HandleDown(e.pointerId, e.position, e.button); break;
        case EventKind::Move: HandleMove(e.pointerId, e.position); break;
        case EventKind::Up: HandleUp(e.pointerId, e.position); break;
        }
    }
}

void UiModule::HandleDown(int pointerId, vec2 position, int button) {
    // A second press of a pointer that never came up ends the first one where it is.
    if (auto it = pointers_.find(pointerId); it != pointers_.end()) HandleUp(pointerId, it->second.data.position);

    ObjectRef hit = Raycast(position);
    GameObject* hitObject = hit.Get();
    PointerState state;
    state.data.pointerId = pointerId;
    state.data.button = button;
    state.data.position = state.data.pressPosition = position;
    // The three targets are looked up separately and can be different objects: on a button in a
    // scrolling list, press and click go to the button and the drag goes to the list.
    ObjectRef downTarget = FirstUp<PointerDownHandler>(hitObject);
    state.clickTarget = FirstUp<PointerClickHandler>(hitObject);
    state.dragTarget = FirstUp<DragHandler>(hitObject);
    // Without a press handler the click target counts as pressed, so a drag taken by another
    // object can still cancel its click.
    state.data.pressed = downTarget ? downTarget : state.clickTarget;

    // Pressing anywhere but the focused field ends its edit.
    if (InputField* f = focused_.Get(); f && !IsSelfOrAncestor(&f->gameObject(), hitObject)) f->DeactivateInputField();

    PointerEventData data = state.data;
    // Stored before any handler runs, because a handler may itself press or release pointers. The
    // handlers get a copy for the same reason.
    pointers_[pointerId] = state;
    Send<PointerDownHandler>(downTarget, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void UiModule::HandleMove(int pointerId, vec2 position) {
    auto it = pointers_.find(pointerId);
    // Moves of a pointer that is not down are ignored.
    if (it == pointers_.end()) return;
    PointerState& s = it->second;
    // Must come before the position is overwritten, or the delta would be zero.
    s.data.delta = position - s.data.position;
    s.data.position = position;
    // Counts the straight distance from the press, not the path travelled: with a threshold of 10,
    // a point 6 across and 8 up starts the drag. Once started, it lasts until the release, even if
    // the pointer returns.
    if (s.dragTarget && !s.data.dragging && glm::length(position - s.data.pressPosition) >= settings.dragThreshold) {
        s.data.dragging = true;
        // A drag that another object takes cancels the press: no click at the release.
        if (s.data.pressed && !(s.data.pressed == s.dragTarget)) {
            PointerEventData up = s.data;
            ObjectRef pressed = s.data.pressed;
            // The state is changed before the handler is called, since s may no longer exist
            // afterwards.
            s.data.pressed = {};
            s.eligibleForClick = false;
            Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(up); });
        }
        // The handlers just called may have removed this pointer or added others, so neither s nor
        // the old iterator can be used from here on.
        it = pointers_.find(pointerId);
        if (it == pointers_.end()) return;
        PointerEventData begin = it->second.data;
        Send<DragHandler>(it->second.dragTarget, [&](DragHandler& h) { h.OnBeginDrag(begin); });
    }
    it = pointers_.find(pointerId);   // a handler may have pressed or released pointers
    // The move that starts a drag gets this far too, so OnBeginDrag is followed at once by a first
    // OnDrag.
    if (it == pointers_.end() || !it->second.data.dragging) return;
    PointerEventData drag = it->second.data;
    Send<DragHandler>(it->second.dragTarget, [&](DragHandler& h) { h.OnDrag(drag); });
}

ObjectRef UiModule::HandleUp(int pointerId, vec2 position) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return {};
    // A release somewhere new is handled as a move first, so the drag gets its last step and a
    // quick swipe can still start one.
    if (position != it->second.data.position) {
        HandleMove(pointerId, position);
        it = pointers_.find(pointerId);
        if (it == pointers_.end()) return {};
    }
    // Copied and removed before any handler runs: a handler that presses the same pointer again
    // starts a new state instead of having it erased.
    PointerState s = it->second;
    pointers_.erase(it);
    s.data.delta = vec2(0.f);

    // Empty if a drag cancelled the press; that object has had its OnPointerUp already, and
    // nothing is sent.
    Send<PointerUpHandler>(s.data.pressed, [&](PointerUpHandler& h) { h.OnPointerUp(s.data); });
    ObjectRef clicked;
    if (s.eligibleForClick && s.clickTarget) {
        // Looks again at what is under the pointer, after OnPointerUp has run. Pressing a button's
        // label and releasing on its icon is still a click, as both lead up to the same target.
        ObjectRef under = FirstUp<PointerClickHandler>(Raycast(position).Get());
        if (under == s.clickTarget) {
            clicked = s.clickTarget;
            Send<PointerClickHandler>(clicked, [&](PointerClickHandler& h) { h.OnPointerClick(s.data); });
        }
    }
    // Comes last, so a click handler runs before the drag is reported as over.
    if (s.data.dragging) Send<DragHandler>(s.dragTarget, [&](DragHandler& h) { h.OnEndDrag(s.data); });
    return clicked;
}

// ---------------- headless helpers ----------------

ObjectRef UiModule::ClickAt(vec2 screenPoint) {
    // Input that was queued earlier is handled first, which keeps the order. The click itself
    // bypasses the queue, so its result is known on return.
    ProcessPointerEvents();
    constexpr int kScriptPointer = -100;   // never a real finger or the mouse
    HandleDown(kScriptPointer, screenPoint, 0);
    return HandleUp(kScriptPointer, screenPoint);
}

bool UiModule::Click(std::string_view path) {
    GameObject* o = world_.Find(path).Get();
    RectTransform* r = o ? RectTransform::Of(*o) : nullptr;
    if (!r || !r->IsScreenSpace()) {
        Log::Error("UI click: no active screen-space UI object '", path, "'");
        return false;
    }
    // The centre is relative to the pivot in canvas units; the matrix turns it into the screen
    // pixels that hit testing expects.
    vec2 centre = vec2(r->LocalToWorld() * vec4(r->Rect().Center(), 0.f, 1.f));
    ObjectRef clicked = ClickAt(centre);
    GameObject* c = clicked.Get();
    // The path may name a part of a control: for a label inside a button, the click arriving at
    // the button counts as success. The warnings below name what got in the way.
    if (c && IsSelfOrAncestor(c, o)) return true;
    if (c) Log::Warning("UI click on '", path, "' reached '", c->Path(), "' instead");
    else if (GameObject* top = Raycast(centre).Get()) Log::Warning("UI click on '", path, "' was caught by '", top->Path(), "'");
    else Log::Warning("UI click on '", path, "' reached nothing");
    return false;
}

std::string UiModule::ReadText(std::string_view path) const {
    GameObject* o = world_.Find(path).Get();
    Text* t = o ? o->GetComponentInChildren<Text>().Get() : nullptr;
    if (!t) {
        Log::Error("UI: no text at '", path, "'");
        return {};
    }
    return t->PlainText();
}

// ---------------- text entry ----------------

void UiModule::SetFocus(Ref<InputField> field) {
    InputField* previous = focused_.Get();
    // The new field is in place before the old one is deactivated, so whatever runs while the old
    // edit ends already sees the new focus.
    focused_ = field;
    if (previous && previous != field.Get()) previous->DeactivateInputField();
}

void UiModule::TypeText(std::string_view typed) {
    // Without a focused field the typed text is dropped.
    if (InputField* f = focused_.Get()) f->Append(typed);
}
void UiModule::Backspace() {
    if (InputField* f = focused_.Get()) f->Backspace();
}
void UiModule::Submit() {
    if (InputField* f = focused_.Get()) f->DeactivateInputField();
}

// ---------------- frame ----------------

void UiModule::FollowInput(Input& input) {
    constexpr int kMousePointer = -1;
    // A press in the same frame takes the place of a move, as it carries the current position
    // anyway.
    if (input.GetMouseButtonDown(0)) PointerDown(kMousePointer, input.MousePosition(), 0);
    else if (input.GetMouseButton(0) && input.MouseDelta() != vec2(0.f)) PointerMove(kMousePointer, input.MousePosition());
    // Tested on its own, so a press and release within one frame queue both events, in that order.
    if (input.GetMouseButtonUp(0)) PointerUp(kMousePointer, input.MousePosition());
    for (const Touch& t : input.Touches()) {
        switch (t.phase) {
        case TouchPhase::Began: PointerDown(t.fingerId, t.position, 0); break;
        case TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
        case TouchPhase::Ended:
        // A cancelled touch is treated like a lifted finger.
        case TouchPhase::Canceled: PointerUp(t.fingerId, t.position); break;
        case TouchPhase::Stationary: break;
        }
    }
}

void UiModule::Run(Phase phase) {
    if (phase == Phase::Input) {
        // Hit tests read the rectangles, so the layout has to be up to date before any event is
        // handled.
        LayoutRebuilder::RebuildAll(world_);
        if (Input* input = world_.FindModule<Input>()) {
            if (settings.followInputPointers) FollowInput(*input);
            // Each named click handles the queue first, so the pointer events of this frame take
            // effect before it. The call below takes what is left, or everything if there are no
            // named clicks.
            for (const std::string& path : input->TakeNamedClicks()) Click(path);
        }
        ProcessPointerEvents();
    } else if (phase == Phase::Render) {
        // Handlers and game code may have changed the layout since the input phase.
        LayoutRebuilder::RebuildAll(world_);
    }
}

// A move or release that arrives later for a forgotten pointer finds no state and does nothing.
void UiModule::SceneUnloaded(Scene&) {
    // Presses on objects that are gone end without events; pointers still down start afresh.
    pointers_.clear();
}

} // namespace eng
