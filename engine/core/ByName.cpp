/*
 * Finds components by type name, and checks methods and fields against TypeRegistry before they
 * are used. A mismatch there is logged and gives an empty or false result, so the templates in
 * ByName can return early. Object references go through the context callbacks, which pass the
 * handle itself and not a JSON path. Missing makes the same checks without a component and returns
 * text instead of logging.
 */
#include "engine/core/ByName.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

namespace {
bool IsReferenceKind(const std::string& kind) { return kind == "object" || kind == "component"; }
} // namespace

bool ByName::Is(const Component& c, TypeName type) { return c.TypeName() == type.name; }

Component* ByName::Find(const GameObject& object, TypeName type) {
    for (auto& c : object.Components())
        if (Is(*c, type)) return c.get();
    return nullptr;
}

// Depth first: a match anywhere under the first child is returned before the second child is
// looked at.
Component* ByName::FindInChildren(const GameObject& object, TypeName type) {
    if (Component* c = Find(object, type)) return c;
    for (Transform* child : object.transform().Children())
        if (Component* c = FindInChildren(child->gameObject(), type)) return c;
    return nullptr;
}

Component* ByName::FindInWorld(World& world, TypeName type) {
    for (auto& c : world.FindObjectsOfType<Component>())
        if (Is(*c, type)) return c.Get();
    return nullptr;
}

// The parameter types must match exactly because Call passes its arguments as a pointer to a
// packed tuple, whose type the compiler cannot check against the registered method.
const MethodInfo* ByName::FindMethod(const Component& c, std::string_view name, const std::type_info& parameters,
                                     std::string (*parametersText)()) {
    const TypeInfo* type = TypeRegistry::Global().FindFor(c);
    const MethodInfo* m = type ? type->FindMethod(name) : nullptr;
    if (!m || *m->parameters != parameters || !m->callPacked) {
        Log::Error(c.TypeName(), " has no registered method ", name, parametersText());
        return nullptr;
    }
    return m;
}

const FieldInfo* ByName::FindField(const Component& c, std::string_view name, const char* kind) {
    const TypeInfo* type = TypeRegistry::Global().FindFor(c);
    const FieldInfo* f = type ? type->FindField(name) : nullptr;
    if (!f || f->kind != kind) {
        Log::Error(c.TypeName(), " has no registered ", kind, " field ", name);
        return nullptr;
    }
    return f;
}

// An empty reference still comes back as a value; nullopt means that the field is missing or is
// not a reference.
std::optional<ObjectRef> ByName::GetObject(const Component& c, std::string_view name) {
    const TypeInfo* type = TypeRegistry::Global().FindFor(c);
    const FieldInfo* f = type ? type->FindField(name) : nullptr;
    if (!f || !IsReferenceKind(f->kind)) {
        Log::Error(c.TypeName(), " has no registered reference field ", name);
        return std::nullopt;
    }
    // The field writer hands references to writeRef; catching it there gives the handle itself.
    ObjectRef found;
    FieldWriteContext ctx;
    ctx.writeRef = [&found](ObjectRef ref) {
        found = ref;
        return Json();
    };
    (void)f->write(c, ctx);
    return found;
}

bool ByName::Set(Component& c, FieldName<ObjectRef> field, ObjectRef object) {
    const TypeInfo* type = TypeRegistry::Global().FindFor(c);
    const FieldInfo* f = type ? type->FindField(field.name) : nullptr;
    if (!f || !IsReferenceKind(f->kind)) {
        Log::Error(c.TypeName(), " has no registered reference field ", field.name);
        return false;
    }
    // The field reader resolves its path through deferRef; answering there hands over the object itself.
    FieldReadContext ctx;
    ctx.where = c.TypeName() + "." + std::string(field.name);
    // This callback ignores the "." path and calls apply at once, so the object is handed over
    // before read returns.
    ctx.deferRef = [object](const std::string&, std::function<void(ObjectRef)> apply) { apply(object); };
    return f->read(c, Json{{"ref", "."}}, ctx);
}

std::string ByName::Missing(const NamedUse& use) {
    const TypeInfo* type = TypeRegistry::Global().Find(use.type);
    if (!type) return {};
    const std::string who = std::string(use.type) + " has no ";
    if (use.fieldKind) {
        const FieldInfo* f = type->FindField(use.member);
        // An "object" use also accepts a component field, as Get and Set do for ObjectRef. strcmp
        // is needed because == on two C strings would compare pointers.
        const bool reference = std::strcmp(use.fieldKind, "object") == 0;
        if (!f) return who + use.fieldKind + " field " + std::string(use.member);
        if (reference ? !IsReferenceKind(f->kind) : f->kind != use.fieldKind)
            return who + use.fieldKind + " field " + std::string(use.member) + " (it is " + f->kind + ")";
        return {};
    }
    const MethodInfo* m = type->FindMethod(use.member);
    const std::string wanted = std::string(use.member) + (use.parametersText ? use.parametersText() : "()");
    if (!m) return who + "method " + wanted;
    // A name registered with other parameters gets its own message, such as "Door has no method
    // Open(float) (its parameters differ)".
    if (*m->parameters != *use.parameters || !m->callPacked) return who + "method " + wanted + " (its parameters differ)";
    return {};
}

} // namespace eng
