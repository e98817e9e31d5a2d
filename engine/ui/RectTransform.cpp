/*
 * Turns anchors, pivot, offsets and the transform into a local rectangle and a world matrix, and
 * caches both. Current does the work: it brings the parent up to date, compares the remembered
 * inputs with the present ones and recomputes only on a difference. Each recompute takes a new
 * revision number, by which children notice that their parent changed. Size and placement queries
 * go through it, so fields can be written directly without marking anything dirty.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"

namespace eng {

RectTransform* RectTransform::Of(const GameObject& object) { return object.GetComponent<RectTransform>().Get(); }

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = detail::ParentObjectOf(transform());
    return parent ? Of(*parent) : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    const RectTransform* r = this;
    while (RectTransform* p = r->ParentRect()) r = p;
    return r->gameObject().GetComponent<Canvas>().Get();
}

bool RectTransform::IsScreenSpace() const {
    Canvas* c = RootCanvas();
    // A root without a canvas is laid out against the screen, so it counts as screen space.
    return !c || c->IsScreenSpace();
}

namespace {
// Starts at 1 because revision 0 is treated as never computed. One counter serves all rectangles,
// so revisions of different parents do not coincide.
uint64_t gNextRevision = 1;
} // namespace

bool RectTransform::InputsUnchanged() const {
    const Layout& l = layout_;
    return l.revision != 0 && l.anchorMin == anchorMin && l.anchorMax == anchorMax && l.pivot == pivot &&
           l.anchoredPosition == anchoredPosition && l.sizeDelta == sizeDelta &&
           l.transformVersion == transform().Version();
}

void RectTransform::RememberInputs() const {
    Layout& l = layout_;
    l.anchorMin = anchorMin;
    l.anchorMax = anchorMax;
    l.pivot = pivot;
    l.anchoredPosition = anchoredPosition;
    l.sizeDelta = sizeDelta;
    l.transformVersion = transform().Version();
    l.revision = gNextRevision++;
}

const RectTransform::Layout& RectTransform::Current() const {
    Layout& l = layout_;
    if (RectTransform* p = ParentRect()) {
        // Refreshes the whole chain of ancestors even when this layout turns out to be unchanged;
        // the revision compared next would otherwise be stale.
        const Layout& parent = p->Current();
        if (InputsUnchanged() && l.parent == p->Id() && l.parentRevision == parent.revision) return l;
        // A parent 800 wide with anchors 0.25 and 0.75 and sizeDelta -20 gives 400 - 20 = 380.
        // With equal anchors the size is sizeDelta alone.
        vec2 size = parent.rect.size * (anchorMax - anchorMin) + sizeDelta;
        // The pivot picks a point within the anchor span: those anchors with pivot 0.5 give 400
        // from the parent's left edge.
        vec2 anchorPoint = parent.rect.min + parent.rect.size * (anchorMin + (anchorMax - anchorMin) * pivot);
        vec2 local = anchorPoint + anchoredPosition;
        const Transform& t = transform();
        // Only rotation and scale come from the transform; its local position is not used, since
        // the anchors and anchoredPosition decide the place.
        mat4 m = glm::translate(mat4(1.f), vec3(local, 0.f)) * glm::mat4_cast(t.LocalRotation());
        // The local origin is the pivot: a width of 100 with pivot 0.25 spans -25 to 75.
        l.rect = UiRect{-pivot * size, size};
        l.toWorld = parent.toWorld * glm::scale(m, t.LocalScale());
        l.parent = p->Id();
        l.parentRevision = parent.revision;
        RememberInputs();
        return l;
    }
    Canvas* c = gameObject().GetComponent<Canvas>().Get();
    if (c && !c->IsScreenSpace()) {
        // A world-space canvas: its own size, placed by its transform.
        if (InputsUnchanged() && l.parent == c->Id() && l.renderMode == int(c->renderMode)) return l;
        // Anchors play no part here, so sizeDelta is the full size.
        l.rect = UiRect{-pivot * sizeDelta, sizeDelta};
        l.toWorld = transform().LocalToWorld();
    } else {
        vec2 screen = world().GetModule<UiModule>().ScreenSize();
        if (c) {
            // The canvas settings are compared one by one, so a new setting that affects the scale
            // must be checked here and stored below.
            if (InputsUnchanged() && l.parent == c->Id() && l.screen == screen && l.renderMode == int(c->renderMode) &&
                l.scaleMode == int(c->scaleMode) && l.referenceResolution == c->referenceResolution &&
                l.matchWidthOrHeight == c->matchWidthOrHeight && l.scaleFactor == c->scaleFactor)
                return l;
            float s = c->ScaleFactor();
            // Size in canvas units: a 1920 by 1080 screen at factor 1.5 gives 1280 by 720.
            vec2 size = screen / s;
            l.rect = UiRect{-pivot * size, size};
            // Moving the origin to the pivot's pixel cancels the pivot offset in the rectangle, so
            // the lower-left corner lands on pixel (0, 0) for any pivot.
            l.toWorld = glm::scale(glm::translate(mat4(1.f), vec3(screen * pivot, 0.f)), vec3(s, s, 1.f));
            l.scaleMode = int(c->scaleMode);
            l.referenceResolution = c->referenceResolution;
            l.matchWidthOrHeight = c->matchWidthOrHeight;
            l.scaleFactor = c->scaleFactor;
        } else {
            // A loose rectangle with no canvas lays out against the screen itself.
            if (InputsUnchanged() && !l.parent && l.screen == screen) return l;
            vec2 size = screen * (anchorMax - anchorMin) + sizeDelta;
            vec2 anchorPoint = vec2(0.f) + screen * (anchorMin + (anchorMax - anchorMin) * pivot);
            vec2 local = anchorPoint + anchoredPosition;
            const Transform& t = transform();
            mat4 m = glm::translate(mat4(1.f), vec3(local, 0.f)) * glm::mat4_cast(t.LocalRotation());
            l.rect = UiRect{-pivot * size, size};
            l.toWorld = mat4(1.f) * glm::scale(m, t.LocalScale());
        }
        l.screen = screen;
    }
    // For a root this holds the canvas's id, or an empty id without one, so leaving a parent or
    // gaining or losing a canvas fails the cache checks above.
    l.parent = c ? c->Id() : HandleId{};
    l.renderMode = c ? int(c->renderMode) : -1;
    RememberInputs();
    return l;
}

void RectTransform::ParentSpace(UiRect& parentRect, mat4& parentToWorld) const {
    if (RectTransform* p = ParentRect()) {
        const Layout& parent = p->Current();
        parentRect = parent.rect;
        parentToWorld = parent.toWorld;
        return;
    }
    // The same space in which Current lays out a loose rectangle.
    parentRect = UiRect{vec2(0.f), world().GetModule<UiModule>().ScreenSize()};
    parentToWorld = mat4(1.f);
}

UiRect RectTransform::Rect() const { return Current().rect; }

mat4 RectTransform::LocalToWorld() const { return Current().toWorld; }

std::array<vec3, 4> RectTransform::WorldCorners() const {
    UiRect r = Rect();
    mat4 m = LocalToWorld();
    vec2 lo = r.min, hi = r.Max();
    auto at = [&](float x, float y) { return vec3(m * vec4(x, y, 0.f, 1.f)); };
    // Callers get the corners in the order bottom-left, top-left, top-right, bottom-right, as seen
    // in the rectangle's own axes.
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

vec3 RectTransform::WorldPosition() const { return vec3(LocalToWorld() * vec4(0.f, 0.f, 0.f, 1.f)); }

bool RectTransform::ScreenPointToLocalPoint(vec2 screenPoint, vec2& localPoint) const {
    if (!IsScreenSpace()) return false;
    // The plane of the rectangle seen straight on: the 2D part of its matrix.
    mat4 m = LocalToWorld();
    // The matrix is indexed by column, then row, so a and b form the first row and c and d the
    // second.
    float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    float det = a * d - b * c;
    // A zero scale collapses the rectangle: nothing maps back into it.
    if (std::abs(det) < 1e-12f) return false;
    vec2 p = screenPoint - vec2(m[3][0], m[3][1]);
    localPoint = vec2(d * p.x - b * p.y, -c * p.x + a * p.y) / det;
    return true;
}

bool RectTransform::ContainsScreenPoint(vec2 screenPoint) const {
    vec2 local;
    // The conversion must come first: local has no value when it fails.
    return ScreenPointToLocalPoint(screenPoint, local) && Rect().Contains(local);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int i = axis == RectAxis::Horizontal ? 0 : 1;
    UiRect parent;
    mat4 unused;
    ParentSpace(parent, unused);
    // Solves the size formula in Current for sizeDelta: 300 wanted in a parent of 800 with anchors
    // 0 and 1 gives -500. The result holds until the parent's size or the anchors change.
    sizeDelta[i] = size - parent.size[i] * (anchorMax[i] - anchorMin[i]);
}

} // namespace eng
