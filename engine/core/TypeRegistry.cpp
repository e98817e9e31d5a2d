/*
 * Converts scene data into component fields and back, and keeps the table of component types that
 * can be found by name or by C++ type. A codec's Read reports a bad value through the context and
 * returns false. Object references finish later: Read queues them with deferRef, and the field is
 * filled when the callback runs. A type has to be registered before Find or Invoke can see it.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng {

void FieldReadContext::Error(const std::string& message) const {
    if (errors) errors->push_back(where + ": " + message);
    else Log::Error(where, ": ", message);
}

void ExpectedError(FieldReadContext& ctx, const char* expected, const Json& got) {
    // Naming only the kind would not help here: 3000000000 for an int already is a number, and the
    // limit is what it broke.
    const bool numberOutOfRange = got.is_number() && (std::string_view(expected) == "int" ||
                                                     std::string_view(expected) == "float" ||
                                                     std::string_view(expected) == "enum");
    if (numberOutOfRange) ctx.Error(std::string("expected ") + expected + ", got a number outside its range");
    else ctx.Error(std::string("expected ") + expected + ", got " + JsonValue::Kind(got));
}

Json WriteObjectRef(ObjectRef ref, const FieldWriteContext& ctx) {
    if (ctx.writeRef) return ctx.writeRef(ref);
    GameObject* o = ref.Get();
    if (!o) return nullptr;
    return Json{{"ref", o->Path()}};
}


bool FieldCodec<vec2>::Read(const Json& j, vec2& out, FieldReadContext& ctx) {
    if (JsonValue::Floats(j, &out.x, 2)) return true;
    ExpectedError(ctx, "[x, y]", j);
    return false;
}
bool FieldCodec<vec3>::Read(const Json& j, vec3& out, FieldReadContext& ctx) {
    if (JsonValue::Floats(j, &out.x, 3)) return true;
    ExpectedError(ctx, "[x, y, z]", j);
    return false;
}
bool FieldCodec<vec4>::Read(const Json& j, vec4& out, FieldReadContext& ctx) {
    if (JsonValue::Floats(j, &out.x, 4)) return true;
    ExpectedError(ctx, "[x, y, z, w]", j);
    return false;
}
bool FieldCodec<quat>::Read(const Json& j, quat& out, FieldReadContext& ctx) {
    float v[4];
    if (JsonValue::Floats(j, v, 3)) {
        out = math::FromEuler({v[0], v[1], v[2]});
        return true;
    }
    if (JsonValue::Floats(j, v, 4)) {
        // The data holds x, y, z, w, while the constructor takes w first. Normalizing makes it a
        // pure rotation: [0, 0, 0, 2] becomes quat(2, 0, 0, 0) and then the identity.
        out = glm::normalize(quat(v[3], v[0], v[1], v[2]));
        return true;
    }
    ExpectedError(ctx, "Euler degrees [x, y, z]", j);
    return false;
}
Json FieldCodec<quat>::Write(const quat& v, const FieldWriteContext&) {
    vec3 e = math::ToEuler(v);
    return Json::array({e.x, e.y, e.z});
}
bool FieldCodec<Color>::Read(const Json& j, Color& out, FieldReadContext& ctx) {
    if (j.is_string() && Color::FromHex(j.get<std::string>(), out)) return true;
    // The last 1 is the alpha of a three-number colour: [0.5, 0, 0] becomes (0.5, 0, 0, 1).
    float v[4] = {1, 1, 1, 1};
    if (JsonValue::Floats(j, v, 3) || JsonValue::Floats(j, v, 4)) {
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    ExpectedError(ctx, "a colour \"#RRGGBB[AA]\" or [r, g, b, a]", j);
    return false;
}
bool FieldCodec<ObjectRef>::Read(const Json& j, ObjectRef& out, FieldReadContext& ctx) {
    // Cleared first, so null, a malformed value or an unknown path leaves no old target behind.
    out = {};
    if (j.is_null()) return true;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
        ExpectedError(ctx, "{\"ref\": path}", j);
        return false;
    }
    // The callback writes through a reference to the field, so the field must stay at the same
    // address until it runs. Returning true means the value was well formed, not that the object
    // was found.
    ctx.deferRef(j["ref"].get<std::string>(), [&out](ObjectRef o) { out = o; });
    return true;
}
bool FieldCodec<Prefab>::Read(const Json& j, Prefab& out, FieldReadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return true;
    std::string name;
    if (j.is_string()) name = j.get<std::string>();
    else if (j.is_object() && j.contains("template") && j["template"].is_string()) name = j["template"].get<std::string>();
    else {
        ExpectedError(ctx, "{\"template\": name}", j);
        return false;
    }
    // Looked up at once, unlike object references, so the template must be findable by now.
    out = Assets::Find<PrefabData>(name);
    if (!out) {
        ctx.Error("no template \"" + name + "\"");
        return false;
    }
    return true;
}
Json FieldCodec<Prefab>::Write(const Prefab& v, const FieldWriteContext&) {
    if (!v) return nullptr;
    return Json{{"template", v->name}};
}

namespace {
std::map<std::type_index, std::vector<std::pair<std::string, int>>>& EnumTable() {
    static std::map<std::type_index, std::vector<std::pair<std::string, int>>> table;
    return table;
}
} // namespace

void EnumNames::Register(std::type_index type, std::vector<std::pair<std::string, int>> names) {
    EnumTable()[type] = std::move(names);
}
const std::vector<std::pair<std::string, int>>* EnumNames::Find(std::type_index type) {
    auto it = EnumTable().find(type);
    return it == EnumTable().end() ? nullptr : &it->second;
}

void detail::RefuseSceneCall(const std::string& method) {
    Log::Error(method, " takes several arguments: code calls it, scene data cannot");
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    // The first match wins, so a field added before Inherit hides a base field of the same name.
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry* registry = [] {
        // Never deleted, so it still exists while other statics are destroyed at exit. The lambda
        // works on r, because calling Global() here would re-enter the initialization it is part
        // of.
        auto* r = new TypeRegistry();
        // Emplace instead of Add leaves create empty, so this entry can't make a Transform.
        TypeInfo& t = r->Emplace("Transform", typeid(Transform));
        t.order = -1000000;   // never runs hooks, first anyway
        return r;
    }();
    return *registry;
}

TypeInfo& TypeRegistry::Emplace(std::string name, std::type_index type) {
    if (auto it = byName_.find(name); it != byName_.end()) {
        // Registering twice (tests call registration functions more than once) starts the entry afresh.
        // A name taken over by another C++ type (a test's stand-in, then the real class) must not leave
        // the old type resolving to the new entry.
        if (it->second->type != type) byType_.erase(it->second->type);
        // The TypeInfo object is reused, so pointers from earlier Find calls still hold, but
        // FieldInfo and MethodInfo pointers into it do not.
        it->second->fields.clear();
        it->second->methods.clear();
        it->second->create = nullptr;
        it->second->order = 0;
        it->second->type = type;
        byType_[type] = it->second.get();
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo& ref = *info;
    byType_[type] = &ref;
    byName_.emplace(std::move(name), std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    // Matches the exact type: a derived class that isn't registered does not fall back to its
    // base.
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [_, info] : byName_) out.push_back(info.get());
    return out;
}

bool TypeRegistry::Invoke(Component& c, std::string_view method, const MethodArg& arg) const {
    const TypeInfo* type = FindFor(c);
    const MethodInfo* m = type ? type->FindMethod(method) : nullptr;
    if (!m) {
        Log::Error("No method '", method, "' on ", type ? type->name : std::string("an unregistered component"));
        return false;
    }
    // True says the method was found and its call ran. For a one-parameter method a mismatched
    // argument is no error: ArgAs converts between int and float and otherwise passes a default
    // value.
    m->call(c, arg);
    return true;
}

} // namespace eng
