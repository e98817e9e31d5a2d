#pragma once
// Vectors, quaternions and colours for the whole engine. +Y is up, +Z forward, +X right;
// Euler angles are degrees applied Z, then X, then Y (roll, pitch, yaw).
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace eng {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;
using glm::mat4;

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static Color Lerp(Color a, Color b, float t);
    // "#RRGGBB" or "#RRGGBBAA"; nullopt-free: returns false on a malformed text.
    static bool FromHex(const std::string_view text, Color& out);
    std::string ToHex() const;
};

namespace math {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;
constexpr vec3 kUp{0, 1, 0};
constexpr vec3 kForward{0, 0, 1};
constexpr vec3 kRight{1, 0, 0};

quat FromEuler(vec3 degrees);
vec3 ToEuler(quat q);                         // each angle in [0, 360)
quat AngleAxis(float degrees, vec3 axis);
quat LookRotation(vec3 forward, vec3 up = kUp); // identity for a zero forward
float Angle(quat a, quat b);                  // degrees between two rotations
float Angle(vec3 from, vec3 to);              // degrees, 0..180
float SignedAngle(vec3 from, vec3 to, vec3 axis);
quat RotateTowards(quat from, quat to, float maxDegrees);
quat Slerp(quat a, quat b, float t);
vec3 MoveTowards(vec3 current, vec3 target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
float Lerp(float a, float b, float t);         // t clamped to 0..1
float InverseLerp(float a, float b, float v);
float Clamp01(float v);
float DeltaAngle(float current, float target); // shortest signed difference in degrees
float Repeat(float t, float length);
float PingPong(float t, float length);
// Critically damped spring toward target; velocity is carried between calls. dt 0 leaves things unchanged.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed = 1e30f);
vec3 SmoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float dt, float maxSpeed = 1e30f);
vec3 ProjectOnPlane(vec3 v, vec3 normal);
float Magnitude(vec3 v);
vec3 Normalized(vec3 v);                        // zero stays zero
vec3 ClampMagnitude(vec3 v, float maxLength);
} // namespace math

} // namespace eng
