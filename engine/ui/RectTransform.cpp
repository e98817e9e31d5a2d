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

Canvas* RectTransform::RootCanvasHere() const {
    if (ParentRect()) return nullptr;
    return gameObject().GetComponent<Canvas>().Get();
}

Canvas* RectTransform::RootCanvas() const {
    const RectTransform* r = this;
    while (RectTransform* p = r->ParentRect()) r = p;
    return r->gameObject().GetComponent<Canvas>().Get();
}

bool RectTransform::IsScreenSpace() const {
    Canvas* c = RootCanvas();
    return !c || c->IsScreenSpace();
}

void RectTransform::ParentSpace(UiRect& parentRect, mat4& parentToWorld) const {
    if (RectTransform* p = ParentRect()) {
        parentRect = p->Rect();
        parentToWorld = p->LocalToWorld();
        return;
    }
    // A loose rectangle with no canvas lays out against the screen itself.
    parentRect = UiRect{vec2(0.f), world().GetModule<UiModule>().ScreenSize()};
    parentToWorld = mat4(1.f);
}

UiRect RectTransform::Rect() const {
    vec2 size;
    if (Canvas* c = RootCanvasHere(); c && c->IsScreenSpace()) {
        size = world().GetModule<UiModule>().ScreenSize() / c->ScaleFactor();
    } else if (RootCanvasHere()) {
        size = sizeDelta;
    } else {
        UiRect parent;
        mat4 unused;
        ParentSpace(parent, unused);
        size = parent.size * (anchorMax - anchorMin) + sizeDelta;
    }
    return UiRect{-pivot * size, size};
}

mat4 RectTransform::LocalToWorld() const {
    if (Canvas* c = RootCanvasHere()) {
        if (!c->IsScreenSpace()) return transform().LocalToWorld();
        vec2 screen = world().GetModule<UiModule>().ScreenSize();
        float s = c->ScaleFactor();
        return glm::scale(glm::translate(mat4(1.f), vec3(screen * pivot, 0.f)), vec3(s, s, 1.f));
    }
    UiRect parent;
    mat4 parentToWorld;
    ParentSpace(parent, parentToWorld);
    vec2 anchorPoint = parent.min + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    vec2 local = anchorPoint + anchoredPosition;
    const Transform& t = transform();
    mat4 m = glm::translate(mat4(1.f), vec3(local, 0.f)) * glm::mat4_cast(t.LocalRotation());
    return parentToWorld * glm::scale(m, t.LocalScale());
}

std::array<vec3, 4> RectTransform::WorldCorners() const {
    UiRect r = Rect();
    mat4 m = LocalToWorld();
    vec2 lo = r.min, hi = r.Max();
    auto at = [&](float x, float y) { return vec3(m * vec4(x, y, 0.f, 1.f)); };
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

vec3 RectTransform::WorldPosition() const { return vec3(LocalToWorld() * vec4(0.f, 0.f, 0.f, 1.f)); }

bool RectTransform::ScreenPointToLocalPoint(vec2 screenPoint, vec2& localPoint) const {
    if (!IsScreenSpace()) return false;
    // The plane of the rectangle seen straight on: the 2D part of its matrix.
    mat4 m = LocalToWorld();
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
    return ScreenPointToLocalPoint(screenPoint, local) && Rect().Contains(local);
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int i = axis == RectAxis::Horizontal ? 0 : 1;
    UiRect parent;
    mat4 unused;
    ParentSpace(parent, unused);
    sizeDelta[i] = size - parent.size[i] * (anchorMax[i] - anchorMin[i]);
}

} // namespace eng
