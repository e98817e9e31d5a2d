#pragma once
// An animation state machine as a resource: content/animators/<Name>.json.
//
//   {"parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Stun", "type": "bool", "default": false},
//                   {"name": "Speed", "type": "float", "default": 0}, {"name": "Combo", "type": "int"}],
//    "clips": [{"name": "Walk", "length": 1.0, "loop": true,
//               "events": [{"time": 0.5, "function": "Footstep", "int": 1}]}],      // time in s of the clip
//    "states": [{"name": "Idle", "clip": "Idle", "speed": 1},                       // clip defaults to the name
//               {"name": "Attack", "length": 0.8, "loop": false, "events": [...]}], // or the clip given inline
//    "defaultState": "Idle",                                                          // else the first state
//    "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
//                    {"from": "any", "to": "Stun", "conditions": [{"parameter": "Stun", "mode": "if"}]},
//                    {"from": "Attack", "to": "Idle", "exitTime": 1.0},
//                    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]}]}
//
// Condition modes: "if" / "ifNot" (bool, trigger), "greater" / "less" (float, int), "equals" / "notEqual"
// (int); the default is "if". An event argument is one of "int", "float", "string", "bool". Transitions
// are instant; from-any transitions are tried first, then the current state's, in file order; a
// transition needs a condition or an exit time (normalized time of the state since it was entered).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimationEvent {
    float time = 0.f;          // s into the clip
    std::string function;      // the registered method to call
    MethodArg argument;
};

struct AnimationClip {
    std::string name;
    float length = 1.f;        // s, > 0
    bool loop = false;
    std::vector<AnimationEvent> events;   // sorted by time
};

struct AnimatorState {
    std::string name;
    int clip = -1;             // index into clips
    float speed = 1.f;         // playback rate, >= 0
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;
};

struct AnimatorTransition {
    int from = -1;             // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;   // normalized time of the source state
    bool canTransitionToSelf = false; // only for from-any transitions
};

class AnimatorController {
public:
    // nullptr with the reason (and where) for a malformed description
    [[nodiscard]] static std::shared_ptr<AnimatorController> FromJson(const Json& j, std::string& error);

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    [[nodiscard]] int FindState(std::string_view state) const;        // -1 when unknown
    [[nodiscard]] int FindParameter(std::string_view parameter) const; // -1 when unknown
    [[nodiscard]] const AnimationClip* FindClip(std::string_view clip) const;
};

// Scene data names a controller resource: "controller": "Enemy" (null for none).
template <> struct FieldCodec<std::shared_ptr<const AnimatorController>> {
    static constexpr const char* kKind = "animator controller";
    static bool Read(const Json& j, std::shared_ptr<const AnimatorController>& out, FieldReadContext& ctx);
    static Json Write(const std::shared_ptr<const AnimatorController>& v, const FieldWriteContext&);
};

} // namespace eng
