/*
 * Turns JSON descriptions into live objects with components and children, expanding named
 * templates on the way, and can write a live object back in the same form. Building and linking
 * are two steps: Build creates objects and queues each object reference as a fixup, and Resolve
 * looks the paths up once the targets exist. Errors are collected with the place they occurred,
 * and building goes on where it can. The fixups, the reading counters, the stack of templates
 * being expanded and the size limits are shared across the recursive calls.
 */
#include "engine/core/ObjectBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace {
constexpr int kMaxTemplateDepth = 16;
constexpr const char* kIdPrefix = "#id:";

// A single number fills all three axes, so a scale of 2 becomes (2, 2, 2). Position, rotation and
// scale all read through here, so each accepts that short form.
bool ReadVec3(const Json& j, vec3& out) {
    if (std::optional<float> uniform = JsonValue::Float(j)) {
        out = vec3(*uniform);
        return true;
    }
    return JsonValue::Floats(j, &out.x, 3);
}
bool ReadRotation(const Json& j, quat& out) {
    // The list length picks the meaning: exactly four numbers are a quaternion, anything else is
    // tried as Euler degrees. The data stores x, y, z, w while the glm constructor takes w first,
    // hence the reordering. Normalizing lets hand-written values be slightly off unit length.
    if (float v[4]; JsonValue::Floats(j, v, 4)) {
        out = glm::normalize(quat(v[3], v[0], v[1], v[2]));
        return true;
    }
    vec3 e;
    if (!ReadVec3(j, e)) return false;
    out = math::FromEuler(e);
    return true;
}
} // namespace

ObjectBuilder::ObjectBuilder(World& world, Scene* scene, std::string file)
    : world_(world), scene_(scene), file_(std::move(file)) {}

// Starts with an empty context, so references written in this description itself are looked up
// from the scene's roots, while those inside a template are tied to that template's instance.
GameObject* ObjectBuilder::BuildObject(const Json& d, Transform* parent) {
    return Build(d, parent, ObjectRef(), file_, 0);
}

GameObject* ObjectBuilder::BuildTemplate(const PrefabData& prefab, Transform* parent) {
    // The name goes on the stack before building, so a child that uses the same template is caught
    // as a cycle.
    expanding_.push_back(prefab.name);
    GameObject* root = Build(prefab.object, parent, ObjectRef(), prefab.file.empty() ? prefab.name : prefab.file, 0);
    expanding_.pop_back();
    if (!root) return nullptr;
    // A bare template build resolves its own references relative to itself.
    for (auto& f : fixups_)
        if (f.context.IsNull()) f.context = root->Self();
    return root;
}

// Touches only what the description names, and an invalid value is reported and leaves the old one
// standing. This lets the same function fill a new object and adjust a template instance: an
// instance with just "position" keeps the template's tag, layer and scale.
void ObjectBuilder::ApplyObjectFields(GameObject& o, const Json& d, const std::string& where) {
    if (auto it = d.find("tag"); it != d.end()) {
        if (it->is_string()) o.tag_ = it->get<std::string>();
        else Error(where + ": \"tag\" must be a string");
    }
    if (auto it = d.find("layer"); it != d.end()) {
        const std::optional<int> index = JsonValue::Int(*it);
        if (index && *index >= 0 && *index < Layers::kCount) o.layer_ = *index;
        else if (it->is_string() && Layers::NameToLayer(it->get<std::string>()) >= 0)
            o.layer_ = Layers::NameToLayer(it->get<std::string>());
        else if (it->is_string()) Error(where + ": unknown layer \"" + it->get<std::string>() + "\"");
        else Error(where + ": \"layer\" must be a layer name or index, not " + JsonValue::Kind(*it));
    }
    Transform& t = o.transform();
    if (auto it = d.find("position"); it != d.end()) {
        vec3 p;
        if (ReadVec3(*it, p)) t.SetLocalPosition(p);
        else Error(where + ": \"position\" must be [x, y, z]");
    }
    if (auto it = d.find("rotation"); it != d.end()) {
        quat q;
        if (ReadRotation(*it, q)) t.SetLocalRotation(q);
        else Error(where + ": \"rotation\" must be Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    }
    if (auto it = d.find("scale"); it != d.end()) {
        vec3 s;
        if (ReadVec3(*it, s)) t.SetLocalScale(s);
        else Error(where + ": \"scale\" must be [x, y, z] or a number");
    }
    // The cached active state is refreshed only when the flag really changes.
    if (auto it = d.find("active"); it != d.end()) {
        if (!it->is_boolean()) Error(where + ": \"active\" must be true or false");
        else if (o.activeSelf_ != it->get<bool>()) {
            o.activeSelf_ = it->get<bool>();
            world_.RefreshActiveCache(o);   // nothing is awake yet: no hooks
        }
    }
}

// A bad field is reported and the rest are still read; the result is false if any of them failed.
// The component and its type must stay alive until Resolve, because queued fixups identify the
// field by their addresses.
bool ObjectBuilder::ReadFields(Component& c, const TypeInfo& type, const Json& fields, ObjectRef context,
                               const std::string& where) {
    if (!fields.is_object()) {
        Error(where + ": \"fields\" must be an object");
        return false;
    }
    bool ok = true;
    for (auto& [name, value] : fields.items()) {
        const FieldInfo* f = type.FindField(name);
        std::string fieldWhere = where + " " + type.name + "." + name;
        if (!f) {
            Error(fieldWhere + ": no such field");
            ok = false;
            continue;
        }
        FieldReadContext ctx;
        ctx.where = fieldWhere;
        ctx.errors = &errors_;
        const std::pair<const Component*, const FieldInfo*> key{&c, f};
        // Counts how often this field of this component has been read. If a template sets a
        // reference to "A" (reading 1) and an override sets it to "B" (reading 2), Resolve drops
        // the first. The count rises even when the new value queues no reference, so an old one
        // cannot overwrite it later.
        const unsigned reading = ++readings_[key];
        // The values are captured by copy because the fixup outlives this loop and is used only in
        // Resolve.
        ctx.deferRef = [this, context, fieldWhere, key, reading](const std::string& path,
                                                                 std::function<void(ObjectRef)> apply) {
            fixups_.push_back({context, path, std::move(apply), fieldWhere, key, reading});
        };
        // The read stands before the && so that it still runs after an earlier field has failed.
        ok = f->read(c, value, ctx) && ok;
    }
    return ok;
}

// Entries are independent: one with a missing or unknown type is reported and skipped, and the
// following ones are still attached. A type without a create function counts as unknown here.
void ObjectBuilder::AddComponents(GameObject& o, const Json& list, ObjectRef context, const std::string& where) {
    if (!list.is_array()) {
        Error(where + ": \"components\" must be a list");
        return;
    }
    for (auto& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Error(where + ": a component needs a \"type\"");
            continue;
        }
        std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
        if (!type || !type->create) {
            Error(where + ": unknown component type \"" + typeName + "\"");
            continue;
        }
        Component* c = world_.AttachComponent(o, type->create(), type);
        if (auto it = entry.find("enabled"); it != entry.end()) {
            if (it->is_boolean()) c->enabled_ = it->get<bool>();
            else Error(where + " " + typeName + ": \"enabled\" must be true or false");
        }
        if (auto it = entry.find("fields"); it != entry.end()) ReadFields(*c, *type, *it, context, where);
        // Catches fields written beside "type" instead of under "fields", which would otherwise be
        // dropped silently.
        for (auto& [key, _] : entry.items())
            if (key != "type" && key != "enabled" && key != "fields")
                Error(where + " " + typeName + ": unknown key \"" + key + "\" (fields go under \"fields\")");
    }
}

// Builds one object and, through recursion, everything below it. A description with "template"
// first builds the template's object and then layers its own fields, overrides, components and
// children on top; a plain one starts from a new object. The context is the object that reference
// paths start from, and a null one is left for the enclosing template to fill in. Null is returned
// when no object could be made.
GameObject* ObjectBuilder::Build(const Json& d, Transform* parent, ObjectRef context, const std::string& file, int depth) {
    if (!d.is_object()) {
        Error(file + ": an object description must be a JSON object");
        return nullptr;
    }
    // Children and template expansions both count as levels here. A child that is a template
    // instance uses two, one for its own description and one for the template's root.
    if (nesting_ >= kMaxNesting) {
        Error(file + ": objects and templates nest deeper than " + std::to_string(kMaxNesting) + " levels");
        return nullptr;
    }
    if (built_ >= kMaxObjects) {
        // Raising the counter one past the limit makes later calls stop without repeating the
        // message.
        if (built_ == kMaxObjects) Error(file + ": more than " + std::to_string(kMaxObjects) + " objects in one build");
        built_ = kMaxObjects + 1;
        return nullptr;
    }
    ++built_;
    // The destructor lowers the level on each way out, including the early returns below.
    struct Nesting {
        int& level;
        explicit Nesting(int& l) : level(l) { ++level; }
        ~Nesting() { --level; }
    } nesting(nesting_);
    std::string name = d.contains("name") && d["name"].is_string() ? d["name"].get<std::string>() : "";
    std::string where = file + ": " + (parent ? parent->gameObject().Path() + "/" : "") + (name.empty() ? "(unnamed)" : name);

    GameObject* o = nullptr;
    if (auto tIt = d.find("template"); tIt != d.end()) {
        if (!tIt->is_string()) {
            Error(where + ": \"template\" must be a name");
            return nullptr;
        }
        std::string templateName = tIt->get<std::string>();
        // A template inside itself would fan out without end (two such children double each level).
        if (std::find(expanding_.begin(), expanding_.end(), templateName) != expanding_.end()) {
            Error(where + ": template \"" + templateName + "\" contains itself");
            return nullptr;
        }
        if (depth >= kMaxTemplateDepth) {
            Error(where + ": templates nest deeper than " + std::to_string(kMaxTemplateDepth) + " levels");
            return nullptr;
        }
        auto prefab = Assets::Find<PrefabData>(templateName);
        if (!prefab) {
            Error(where + ": no template \"" + templateName + "\"");
            return nullptr;
        }
        // The template's own references resolve relative to this instance.
        size_t firstFixup = fixups_.size();
        expanding_.push_back(templateName);
        o = Build(prefab->object, parent, ObjectRef(), prefab->file.empty() ? prefab->name : prefab->file, depth + 1);
        expanding_.pop_back();
        if (!o) return nullptr;
        // Must run before the overrides, added components and children are read: their references
        // belong to the outer description and keep its context. Instances nested deeper have
        // already claimed their own fixups, so only those still null are filled.
        for (size_t i = firstFixup; i < fixups_.size(); ++i)
            if (fixups_[i].context.IsNull()) fixups_[i].context = o->Self();
        if (!name.empty()) o->name_ = name;
        where = file + ": " + o->Path();
        ApplyObjectFields(*o, d, where);
        if (auto it = d.find("overrides"); it != d.end()) {
            if (!it->is_object()) Error(where + ": \"overrides\" must be an object of paths");
            else
                for (auto& [path, perType] : it->items()) {
                    // Override paths start at the instance's root and are matched after its new
                    // name and fields have been applied.
                    Transform* target = o->transform().Find(path);
                    if (!target) {
                        Error(where + ": override path \"" + path + "\" is not in the template");
                        continue;
                    }
                    if (!perType.is_object()) {
                        Error(where + ": override of \"" + path + "\" must map component types to fields");
                        continue;
                    }
                    for (auto& [typeName, fields] : perType.items()) {
                        const TypeInfo* type = TypeRegistry::Global().Find(typeName);
                        Component* c = nullptr;
                        // Takes the first component of exactly this type, so with two of the same
                        // type on one object the second cannot be overridden.
                        if (type)
                            for (auto& comp : target->gameObject().components_)
                                if (comp->type_ == type) {
                                    c = comp.get();
                                    break;
                                }
                        if (!c) {
                            Error(where + ": \"" + path + "\" has no component \"" + typeName + "\" to override");
                            continue;
                        }
                        // The enabled flag belongs to the component itself and is not looked up as
                        // a field, so it is applied here and removed from a copy before the rest
                        // is read. A value that is not a boolean stays in and is treated as a
                        // field name.
                        if (fields.is_object() && fields.contains("enabled") && fields["enabled"].is_boolean()) {
                            c->enabled_ = fields["enabled"].get<bool>();
                            Json rest = fields;
                            rest.erase("enabled");
                            ReadFields(*c, *type, rest, context, where + "/" + path);
                        } else {
                            ReadFields(*c, *type, fields, context, where + "/" + path);
                        }
                    }
                }
        }
    } else {
        o = world_.NewObject(name, scene_, parent);
        if (d.contains("name") && !d["name"].is_string()) Error(where + ": \"name\" must be a string");
        ApplyObjectFields(*o, d, where);
        where = file + ": " + o->Path();
    }

    // For a template instance these add to what the template already made; nothing is replaced.
    if (auto it = d.find("components"); it != d.end()) AddComponents(*o, *it, context, where);
    if (auto it = d.find("children"); it != d.end()) {
        if (!it->is_array()) Error(where + ": \"children\" must be a list");
        else
            for (auto& child : *it) Build(child, &o->transform(), context, file, depth);
    }
    static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                  "components", "children", "template", "overrides"};
    // Unknown keys are reported but do not stop the object from being built.
    for (auto& [key, _] : d.items()) {
        bool ok = false;
        for (auto* k : known) ok = ok || key == k;
        if (!ok) Error(where + ": unknown key \"" + key + "\"");
    }
    return o;
}

// Tries three ways in a fixed order: a direct handle, then a path from the context object, then a
// path from the scene's roots. A live context is final: if the path is not found under it, the
// roots are not searched.
ObjectRef ObjectBuilder::Lookup(const Fixup& f) const {
    const std::string& path = f.path;
    if (path.rfind(kIdPrefix, 0) == 0) {
        // A direct handle, written when a live object is copied: "#id:index:generation".
        const char* s = path.c_str() + 4;
        char* end = nullptr;
        unsigned long index = std::strtoul(s, &end, 10);
        if (!end || *end != ':') return {};
        unsigned long gen = std::strtoul(end + 1, nullptr, 10);
        return ObjectRef(HandleId{uint32_t(index), uint32_t(gen)});
    }
    if (GameObject* ctx = f.context.Get()) {
        Transform* t = ctx->transform().Find(path);
        return t ? t->gameObject().Self() : ObjectRef();
    }
    std::string_view p = path;
    if (!p.empty() && p.front() == '/') p.remove_prefix(1);
    // "/House/Door/Lock" splits into the root name "House" and the remaining path "Door/Lock". If
    // several roots share the name, the search moves on to the next when the rest is not found
    // under one.
    size_t slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
    if (scene_)
        for (Transform* r : scene_->Roots())
            if (r->gameObject().Name() == first)
                if (Transform* t = r->Find(rest)) return t->gameObject().Self();
    return {};
}

// Call this after building, since a reference may point to an object that comes later in the
// description. Both lists are moved out first, leaving the builder empty, so a second call applies
// nothing twice.
void ObjectBuilder::Resolve() {
    auto fixups = std::move(fixups_);
    fixups_.clear();
    auto readings = std::move(readings_);
    readings_.clear();
    for (auto& f : fixups) {
        // A newer reading of the same field has replaced this one, so it is skipped without
        // looking up its path or reporting it.
        if (auto it = readings.find(f.field); it != readings.end() && it->second != f.reading) continue;
        ObjectRef target = Lookup(f);
        // A failed lookup is reported, yet the empty reference is still applied, so the field does
        // not keep an older target.
        if (!target) Error(f.where + ": no object at \"" + f.path + "\"");
        f.apply(target);
    }
}

Json ObjectBuilder::Describe(const GameObject& root) {
    std::function<Json(const GameObject&)> describe;
    FieldWriteContext ctx;
    // References inside the copied tree become relative paths, so a copy points to its own parts:
    // a hand two levels down is written as "Arm/Hand", the root as ".". Targets outside keep their
    // handle, so the copy shares them with the original. A reference whose object is gone becomes
    // null.
    ctx.writeRef = [&root](ObjectRef ref) -> Json {
        GameObject* target = ref.Get();
        if (!target) return nullptr;
        if (target->transform().IsChildOf(root.transform())) {
            std::string rel;
            for (const Transform* t = &target->transform(); t != &root.transform(); t = t->Parent())
                rel = rel.empty() ? t->gameObject().Name() : t->gameObject().Name() + "/" + rel;
            return Json{{"ref", rel.empty() ? "." : rel}};
        }
        HandleId id = target->Id();
        return Json{{"ref", std::string(kIdPrefix) + std::to_string(id.index) + ":" + std::to_string(id.generation)}};
    };
    // The lambda calls itself through the std::function declared above, which is why that exists
    // before it is assigned.
    describe = [&](const GameObject& o) {
        Json d;
        d["name"] = o.Name();
        d["tag"] = o.Tag();
        d["layer"] = o.Layer();
        d["active"] = o.ActiveSelf();
        const Transform& t = o.transform();
        vec3 p = t.LocalPosition();
        quat q = t.LocalRotation();
        vec3 s = t.LocalScale();
        d["position"] = Json::array({p.x, p.y, p.z});
        // Four numbers make ReadRotation take the quaternion branch, which avoids a detour through
        // Euler angles.
        d["rotation"] = Json::array({q.x, q.y, q.z, q.w});
        d["scale"] = Json::array({s.x, s.y, s.z});
        Json comps = Json::array();
        for (auto& c : o.Components()) {
            // The transform is already covered by position, rotation and scale, so it is not
            // listed as a component.
            if (dynamic_cast<const Transform*>(c.get())) continue;
            const TypeInfo* type = TypeRegistry::Global().FindFor(*c);
            if (!type || !type->create) {
                Log::Warning("Copy of ", o.Path(), " leaves out its unregistered component");
                continue;
            }
            Json fields = Json::object();
            for (auto& f : type->fields) fields[f.name] = f.write(*c, ctx);
            comps.push_back(Json{{"type", type->name}, {"enabled", c->Enabled()}, {"fields", std::move(fields)}});
        }
        d["components"] = std::move(comps);
        Json children = Json::array();
        for (Transform* c : t.Children()) children.push_back(describe(c->gameObject()));
        d["children"] = std::move(children);
        return d;
    };
    return describe(root);
}

} // namespace eng
