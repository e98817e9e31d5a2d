/*
 * Steers an orbit camera from two input axes. Each step reads the input, adds it to the axis
 * values, brings them back into range, moves the camera to the orbit point and then turns it to
 * its target. Input comes from one callback shared by all these cameras, or from the current
 * world's Input module when none is set. The codecs at the end read and write the orbits and axes
 * as JSON.
 */
#include "engine/camera/FreeLookCamera.h"

#include <cmath>

#include "engine/camera/CameraRig.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eng {

namespace {
FreeLookCamera::AxisInput& AxisSource() {
    // Built on first use, so it is ready whenever SetAxisInput is called; an empty function means
    // the default source.
    static FreeLookCamera::AxisInput source;
    return source;
}
} // namespace

void FreeLookCamera::SetAxisInput(AxisInput input) { AxisSource() = std::move(input); }

float FreeLookCamera::ReadAxisInput(const std::string& axisName) {
    if (axisName.empty()) return 0.f;
    if (auto& source = AxisSource()) return source(axisName);
    World* w = World::Current();
    Input* input = w ? w->FindModule<Input>() : nullptr;
    // An axis the module does not know reads as 0.
    return input && input->HasAxis(axisName) ? input->GetAxis(axisName) : 0.f;
}

// Asks for the rig module, whose phase is what calls UpdateRig.
void FreeLookCamera::OnCreate() { world().GetModule<CameraRig>(); }

float FreeLookCamera::WrapDegrees(float degrees) {
    float w = std::fmod(degrees + 180.f, 360.f);
    // fmod keeps the sign of its input, so negatives need one more turn: -190 gives -10, then 350,
    // and returns 170. An input of 180 returns -180.
    if (w < 0.f) w += 360.f;
    return w - 180.f;
}

std::optional<vec3> FreeLookCamera::OrbitPosition() const {
    Transform* target = follow.Get();
    if (!target) return std::nullopt;
    float y = math::Clamp01(yAxis.value);
    // 0 bottom, 0.5 middle, 1 top
    const FreeLookOrbit& a = y < 0.5f ? orbits[2] : orbits[1];
    const FreeLookOrbit& b = y < 0.5f ? orbits[1] : orbits[0];
    float t = y < 0.5f ? y * 2.f : (y - 0.5f) * 2.f;
    float height = math::Lerp(a.height, b.height, t);
    float radius = math::Lerp(a.radius, b.radius, t);
    // Heading 0 puts the camera on the target's -Z side in world axes; the target's own rotation
    // plays no part.
    vec3 offset = math::AngleAxis(xAxis.value, math::kUp) * vec3(0.f, height, -radius);
    return target->Position() + offset;
}

void FreeLookCamera::UpdateRig(float dt) {
    for (FreeLookAxis* axis : {&xAxis, &yAxis}) {
        float input = ReadAxisInput(axis->inputAxisName);
        // The values accumulate, so a single NaN would otherwise stay in them for good.
        if (!std::isfinite(input)) input = 0.f;
        axis->inputAxisValue = input;
        // With maxSpeed 2, inverted input 1 and a 0.1 s step, 0.5 becomes 0.3.
        axis->value += (axis->invertInput ? -input : input) * axis->maxSpeed * dt;
    }
    xAxis.value = WrapDegrees(xAxis.value);
    yAxis.value = math::Clamp01(yAxis.value);

    Transform* aim = lookAt.Get() ? lookAt.Get() : follow.Get();
    // Moved before the aim is worked out, so the camera turns from its new place.
    if (auto p = OrbitPosition()) transform().SetPosition(*p);
    // A target at the camera's own position gives no direction to look in, so the rotation is
    // kept.
    if (aim && glm::length(aim->Position() - transform().Position()) > 1e-5f) transform().LookAt(aim->Position());
}

// ---------------- codecs ----------------

bool FieldCodec<FreeLookOrbit>::Read(const Json& j, FreeLookOrbit& out, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ExpectedError(ctx, "{\"height\": h, \"radius\": r}", j);
        return false;
    }
    // Starts from the current value, so missing keys keep what they had, and a failed read leaves
    // the output untouched.
    FreeLookOrbit o = out;
    bool ok = true;
    // The read stands before the && so that a later field is still checked after an earlier one
    // failed.
    if (j.contains("height")) ok = FieldCodec<float>::Read(j["height"], o.height, ctx) && ok;
    if (j.contains("radius")) ok = FieldCodec<float>::Read(j["radius"], o.radius, ctx) && ok;
    if (ok) out = o;
    return ok;
}

Json FieldCodec<FreeLookOrbit>::Write(const FreeLookOrbit& v, const FieldWriteContext&) {
    return Json{{"height", v.height}, {"radius", v.radius}};
}

bool FieldCodec<std::array<FreeLookOrbit, 3>>::Read(const Json& j, std::array<FreeLookOrbit, 3>& out, FieldReadContext& ctx) {
    if (!j.is_array() || j.size() != 3) {
        ExpectedError(ctx, "three orbits [top, middle, bottom]", j);
        return false;
    }
    auto next = out;
    bool ok = true;
    // Each entry is read over the orbit at the same index; one bad entry leaves all three as they
    // were.
    for (size_t i = 0; i < 3; ++i) ok = FieldCodec<FreeLookOrbit>::Read(j[i], next[i], ctx) && ok;
    if (ok) out = next;
    return ok;
}

Json FieldCodec<std::array<FreeLookOrbit, 3>>::Write(const std::array<FreeLookOrbit, 3>& v, const FieldWriteContext& ctx) {
    Json a = Json::array();
    for (auto& o : v) a.push_back(FieldCodec<FreeLookOrbit>::Write(o, ctx));
    return a;
}

bool FieldCodec<FreeLookAxis>::Read(const Json& j, FreeLookAxis& out, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ExpectedError(ctx, "an axis object", j);
        return false;
    }
    // The copy also carries inputAxisValue over, which has no key of its own.
    FreeLookAxis a = out;
    bool ok = true;
    if (j.contains("value")) ok = FieldCodec<float>::Read(j["value"], a.value, ctx) && ok;
    if (j.contains("maxSpeed")) ok = FieldCodec<float>::Read(j["maxSpeed"], a.maxSpeed, ctx) && ok;
    if (j.contains("inputAxisName")) ok = FieldCodec<std::string>::Read(j["inputAxisName"], a.inputAxisName, ctx) && ok;
    if (j.contains("invertInput")) ok = FieldCodec<bool>::Read(j["invertInput"], a.invertInput, ctx) && ok;
    if (ok) out = a;
    return ok;
}

Json FieldCodec<FreeLookAxis>::Write(const FreeLookAxis& v, const FieldWriteContext&) {
    // inputAxisValue is left out because UpdateRig overwrites it at every step.
    return Json{{"value", v.value}, {"maxSpeed", v.maxSpeed}, {"inputAxisName", v.inputAxisName}, {"invertInput", v.invertInput}};
}

} // namespace eng
