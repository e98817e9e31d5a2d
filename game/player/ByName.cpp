/*
 * Reaches components, methods and fields by their registered names through the global type
 * registry, so a caller needs no header of the class it talks to. A caller first gets a component
 * from one of the searches, then passes it to a call or a field access. Fields go through the
 * registry's own Json writers and readers, and an unknown field comes back as empty or false.
 * Nothing is cached here between calls.
 */
#include "game/player/ByName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

eng::Component* ByName::Find(const eng::GameObject& object, std::string_view type) {
    for (auto& c : object.Components())
        if (c->TypeName() == type) return c.get();
    return nullptr;
}

eng::Component* ByName::FindInChildren(const eng::GameObject& object, std::string_view type) {
    if (auto* c = Find(object, type)) return c;
    // Depth first: a child's whole subtree is searched before its next sibling, so a deep match
    // under the first child wins over a shallow one under the second.
    for (auto* child : object.transform().Children())
        if (auto* c = FindInChildren(child->gameObject(), type)) return c;
    return nullptr;
}

bool ByName::Call(eng::Component& c, std::string_view method) {
    return eng::TypeRegistry::Global().Invoke(c, method);
}

bool ByName::CallWithAmount(eng::Component& c, std::string_view method, float amount) {
    const eng::TypeInfo* type = eng::TypeRegistry::Global().FindFor(c);
    const eng::MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) {
        eng::Log::Error(c.TypeName(), " has no registered method ", method);
        return false;
    }
    // The cast drops the fraction: 2.9 arrives as 2 and -2.9 as -2.
    if (m->arg == eng::MethodArgKind::Int) m->call(c, eng::MethodArg(int(amount)));
    else m->call(c, eng::MethodArg(amount));
    return true;
}

eng::ObjectRef ByName::ObjectField(const eng::Component& c, std::string_view field) {
    const eng::TypeInfo* type = eng::TypeRegistry::Global().FindFor(c);
    const eng::FieldInfo* f = type ? type->FindField(field) : nullptr;
    if (!f) return {};
    // The field writer hands references to writeRef; catching it there gives the handle itself.
    eng::ObjectRef found;
    eng::FieldWriteContext ctx;
    // A field that holds no reference does not reach this callback, and found stays empty.
    ctx.writeRef = [&found](eng::ObjectRef ref) {
        found = ref;
        return eng::Json();
    };
    (void)f->write(c, ctx);
    return found;
}

std::optional<bool> ByName::BoolField(const eng::Component& c, std::string_view field) {
    const eng::TypeInfo* type = eng::TypeRegistry::Global().FindFor(c);
    const eng::FieldInfo* f = type ? type->FindField(field) : nullptr;
    if (!f) return std::nullopt;
    eng::Json value = f->write(c, eng::FieldWriteContext{});
    // The kind is checked before get, so a field written as anything but a bool counts as absent.
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

bool ByName::SetBoolField(eng::Component& c, std::string_view field, bool value) {
    const eng::TypeInfo* type = eng::TypeRegistry::Global().FindFor(c);
    const eng::FieldInfo* f = type ? type->FindField(field) : nullptr;
    if (!f) return false;
    eng::FieldReadContext ctx;
    ctx.where = c.TypeName();
    return f->read(c, eng::Json(value), ctx);
}

std::optional<float> ByName::FloatField(const eng::Component& c, std::string_view field) {
    const eng::TypeInfo* type = eng::TypeRegistry::Global().FindFor(c);
    const eng::FieldInfo* f = type ? type->FindField(field) : nullptr;
    if (!f) return std::nullopt;
    eng::Json value = f->write(c, eng::FieldWriteContext{});
    if (!value.is_number()) return std::nullopt;
    return value.get<float>();
}
