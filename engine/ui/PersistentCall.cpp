/*
 * Calls a registered method by name on a target object, and converts such calls from and to scene
 * JSON. Reading stores the method and a literal argument at once, but object references arrive
 * through deferred callbacks that write into the same call, so it must stay at its address until
 * they have run. Invoking looks the name up in the type registry for each component of the target.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

bool PersistentCall::Invoke(const MethodArg& eventValue) const {
    GameObject* o = target.Get();
    if (!o) {
        Log::Error("UI call '", method, "': its target is gone");
        return false;
    }
    // An argument stored in the scene wins over the event's own value.
    const MethodArg& value = std::holds_alternative<std::monostate>(arg) ? eventValue : arg;
    if (method == "SetActive") {
        // A value that is not a bool falls through to the component lookup, which may still find a
        // method of this name.
        if (auto* b = std::get_if<bool>(&value)) {
            o->SetActive(*b);
            return true;
        }
    }
    bool called = false;
    // Copied: a called method may add components to the target.
    std::vector<Component*> components;
    for (auto& c : o->Components()) components.push_back(c.get());
    for (Component* c : components) {
        const TypeInfo* type = TypeRegistry::Global().FindFor(*c);
        const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
        if (!m) continue;
        m->call(*c, value);
        called = true;
    }
    if (!called) Log::Error("UI call: nothing on '", o->Path(), "' has a method '", method, "'");
    return called;
}

bool FieldCodec<PersistentCall>::Read(const Json& j, PersistentCall& out, FieldReadContext& ctx) {
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
        ExpectedError(ctx, "{\"target\": {\"ref\": path}, \"method\": name, \"arg\": value}", j);
        return false;
    }
    out.method = j["method"].get<std::string>();
    out.arg = std::monostate{};
    if (auto it = j.find("arg"); it != j.end()) {
        const Json& a = *it;
        // The integer test comes before the general number test, which integers also pass: 3 stays
        // an int, 3.0 becomes a float.
        if (a.is_boolean()) out.arg = a.get<bool>();
        else if (a.is_number_integer()) out.arg = a.get<int>();
        else if (a.is_number()) out.arg = a.get<float>();
        else if (a.is_string()) out.arg = a.get<std::string>();
        else if (a.is_object() && a.contains("ref") && a["ref"].is_string()) {
            // Set at once, so a reference that never resolves stays an empty reference; left as
            // monostate, Invoke would pass the event's value instead.
            out.arg = ObjectRef();
            ctx.deferRef(a["ref"].get<std::string>(), [&out](ObjectRef o) { out.arg = o; });
        } else if (!a.is_null()) {
            ctx.Error(std::string("\"arg\" must be an int, float, bool, string or {\"ref\": path}, got ") + JsonValue::Kind(a));
            return false;
        }
    }
    out.target = {};
    // A missing target becomes a null value and so shares the error path of a malformed one.
    const Json target = j.contains("target") ? j["target"] : Json();
    if (!target.is_object() || !target.contains("ref") || !target["ref"].is_string()) {
        ctx.Error(std::string("a call needs \"target\": {\"ref\": path}, got ") + JsonValue::Kind(target));
        return false;
    }
    // Checked once the target exists, so the content checker names a misspelt method.
    auto* errors = ctx.errors;
    // The callback holds its own copy and the errors pointer rather than ctx, which need not
    // outlive this call; the error list itself must.
    std::string where = ctx.where;
    ctx.deferRef(target["ref"].get<std::string>(), [&out, errors, where](ObjectRef o) {
        out.target = o;
        GameObject* object = o.Get();
        // Invoke handles SetActive itself, so no component needs to register it.
        if (!object || !errors || out.method == "SetActive") return;
        for (auto& c : object->Components())
            if (const TypeInfo* type = TypeRegistry::Global().FindFor(*c); type && type->FindMethod(out.method)) return;
        errors->push_back(where + ": nothing on \"" + object->Path() + "\" has a method \"" + out.method + "\"");
    });
    return true;
}

Json FieldCodec<PersistentCall>::Write(const PersistentCall& v, const FieldWriteContext& ctx) {
    Json j{{"target", WriteObjectRef(v.target, ctx)}, {"method", v.method}};
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            // No argument writes no key, which reads back as no argument.
            if constexpr (std::is_same_v<A, ObjectRef>) j["arg"] = WriteObjectRef(a, ctx);
            else if constexpr (!std::is_same_v<A, std::monostate>) j["arg"] = a;
        },
        v.arg);
    return j;
}

} // namespace eng
