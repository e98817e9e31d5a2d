#pragma once
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

class World;
class Scene;
class GameObject;
class Transform;

// Builds object trees from their JSON descriptions (scene files, templates, copies of live objects).
//
//   {"name": "Player", "tag": "Player", "layer": "Player", "active": true,
//    "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "BoxCollider", "enabled": true, "fields": {"size": [1, 2, 1]}}],
//    "children": [ ... ]}
//   {"template": "Characters/uncle", "name": "Hero", "position": [...],
//    "overrides": {"Model/Hand": {"Weapon": {"damage": 5}}}, "components": [...], "children": [...]}
//
// References are {"ref": "Path/To/Object"}: inside a template relative to the template's root ("." is
// the root), elsewhere from the scene's root objects. They are resolved by Resolve(), after every object
// of the batch exists and before any hook runs. No hook runs here: the world awakens the result.
//
// Limits, since descriptions come from files: a template is never expanded inside itself, objects and
// templates nest at most kMaxNesting deep, and one build makes at most kMaxObjects objects.
class ObjectBuilder {
public:
    static constexpr int kMaxNesting = 64;
    static constexpr int kMaxObjects = 100000;

    ObjectBuilder(World& world, Scene* scene, std::string file);

    GameObject* BuildObject(const Json& description, Transform* parent);  // nullptr on a fatal error
    GameObject* BuildTemplate(const PrefabData& prefab, Transform* parent);
    void Resolve();
    [[nodiscard]] const std::vector<std::string>& Errors() const { return errors_; }

    // The description of a live object tree; references inside it become relative, others stay direct.
    static Json Describe(const GameObject& root);

private:
    GameObject* Build(const Json& d, Transform* parent, ObjectRef context, const std::string& where, int depth);
    void ApplyObjectFields(GameObject& o, const Json& d, const std::string& where);
    void AddComponents(GameObject& o, const Json& list, ObjectRef context, const std::string& where);
    bool ReadFields(Component& c, const TypeInfo& type, const Json& fields, ObjectRef context, const std::string& where);
    void Error(const std::string& message) { errors_.push_back(message); }

    struct Fixup {
        ObjectRef context;     // template root, or empty for scene paths
        std::string path;
        std::function<void(ObjectRef)> apply;
        std::string where;
        std::pair<const Component*, const FieldInfo*> field;   // the field the reference lands in
        unsigned reading = 0;                                  // which reading of that field made it
    };
    struct FieldKeyHash {
        size_t operator()(const std::pair<const Component*, const FieldInfo*>& k) const {
            return std::hash<const void*>()(k.first) * 31u ^ std::hash<const void*>()(k.second);
        }
    };
    ObjectRef Lookup(const Fixup& f) const;

    World& world_;
    Scene* scene_;
    std::string file_;
    std::vector<Fixup> fixups_;
    // An override reads a field again; the references of its earlier readings point into a value that
    // is gone (a list that was replaced), so only the last reading's references are applied.
    std::unordered_map<std::pair<const Component*, const FieldInfo*>, unsigned, FieldKeyHash> readings_;
    std::vector<std::string> errors_;
    std::vector<std::string> expanding_;   // templates being built, outermost first
    int nesting_ = 0;
    int built_ = 0;
};

} // namespace eng
