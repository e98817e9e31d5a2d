#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

// One scene-data listener of a UI event: a registered method called on the target object.
//   {"target": {"ref": "Canvas/Panel"}, "method": "Open", "arg": 3}
// Without "arg", a method that takes a value gets the event's own value (a slider's float, a toggle's bool).
// "SetActive" with a bool works on any object, like a component method.
struct PersistentCall {
    ObjectRef target;
    std::string method;
    MethodArg arg;

    // Calls the method on every component of the target whose type registered it; false (logged) when
    // the target is gone or nothing on it has the method.
    bool Invoke(const MethodArg& eventValue) const;
};

template <> struct FieldCodec<PersistentCall> {
    static constexpr const char* kKind = "call";
    static bool Read(const Json& j, PersistentCall& out, FieldReadContext& ctx);
    static Json Write(const PersistentCall& v, const FieldWriteContext& ctx);
};

} // namespace eng
