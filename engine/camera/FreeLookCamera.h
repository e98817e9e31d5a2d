#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

struct FreeLookOrbit {
    float height = 2.5f;   // m above the follow target
    float radius = 3.f;    // m from it, horizontally
};

struct FreeLookAxis {
    float value = 0.f;
    float maxSpeed = 300.f;          // value per second at full input (degrees/s for x, 0..1 per s for y)
    std::string inputAxisName;       // asked of the axis-input callback every frame; empty: no input
    bool invertInput = false;
    float inputAxisValue = 0.f;      // the input read this frame
};

// A third-person orbit rig on the camera's own object: three orbits (top, middle, bottom) around the
// follow target, the x axis the heading in degrees (wrapping into [-180, 180)), the y axis 0 (bottom)
// .. 0.5 (middle) .. 1 (top). Each camera-rig phase it reads its axes through the process-wide axis
// callback, places itself on the orbit and looks at the look-at target (the follow target when unset).
// Without a follow target it stays put (and only turns to a look-at target).
class FreeLookCamera final : public Component {
public:
    using AxisInput = std::function<float(const std::string& axisName)>;

    // scene data
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    FreeLookAxis xAxis{0.f, 300.f, "Mouse X", false, 0.f};
    FreeLookAxis yAxis{0.5f, 2.f, "Mouse Y", true, 0.f};
    std::array<FreeLookOrbit, 3> orbits{FreeLookOrbit{4.5f, 1.75f}, FreeLookOrbit{2.5f, 3.f}, FreeLookOrbit{0.4f, 1.3f}};

    // The axis source for every free-look camera; nullptr restores the default (the Input module's axes).
    static void SetAxisInput(AxisInput input);
    [[nodiscard]] static float ReadAxisInput(const std::string& axisName);

    // Runs one rig step with dt (the camera-rig phase calls it with the frame's game time).
    void UpdateRig(float dt);
    // Where the rig would put the camera for the current axis values; nullopt without a follow target.
    [[nodiscard]] std::optional<vec3> OrbitPosition() const;

    static float WrapDegrees(float degrees);   // into [-180, 180)

private:
    void OnCreate() override;
};

template <> struct FieldCodec<FreeLookOrbit> {   // {"height": 2.5, "radius": 3}
    static constexpr const char* kKind = "orbit";
    static bool Read(const Json& j, FreeLookOrbit& out, FieldReadContext& ctx);
    static Json Write(const FreeLookOrbit& v, const FieldWriteContext&);
};
template <> struct FieldCodec<std::array<FreeLookOrbit, 3>> {   // [top, middle, bottom]
    static constexpr const char* kKind = "orbits";
    static bool Read(const Json& j, std::array<FreeLookOrbit, 3>& out, FieldReadContext& ctx);
    static Json Write(const std::array<FreeLookOrbit, 3>& v, const FieldWriteContext&);
};
template <> struct FieldCodec<FreeLookAxis> {   // {"value": 0, "maxSpeed": 300, "inputAxisName": "Mouse X", "invertInput": false}
    static constexpr const char* kKind = "axis";
    static bool Read(const Json& j, FreeLookAxis& out, FieldReadContext& ctx);
    static Json Write(const FreeLookAxis& v, const FieldWriteContext&);
};

} // namespace eng
