#pragma once
// Inside the physics module only (Bullet is named here): the Bullet world, the slots that map colliders
// and bodies onto it, and the sync that carries transform and field changes over before a step or query.
#include <array>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace physics {
inline btVector3 ToBt(vec3 v) { return {v.x, v.y, v.z}; }
inline vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(quat q) { return {q.x, q.y, q.z, q.w}; }
inline quat ToGlm(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(vec3 p, quat q) { return btTransform(ToBt(q), ToBt(p)); }
inline uint64_t Pack(HandleId id) { return (uint64_t(id.index) << 32) | id.generation; }

enum class Kind { StaticSolid, Trigger, Controller, Body };
} // namespace physics

struct PhysicsWorld::Impl {
    World& world;

    struct ColliderSlot {
        HandleId id;
        HandleId objectId;
        uint64_t seq = 0;
        bool alive = false;
        bool controller = false;
        physics::Kind kind = physics::Kind::StaticSolid;
        int body = -1;          // the body this collider moves with
        bool child = false;     // part of that body's compound (solid colliders of a body)
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;   // own object: static, trigger, controller
        ColliderShape desc;
        vec3 center{0}, scale{1};
        bool trigger = false;
        int layer = 0;
        uint64_t version = ~0ull;
        bool assigned = false;
    };
    struct BodySlot {
        HandleId id;
        HandleId objectId;
        bool alive = false;
        bool dirty = true;      // compound needs a rebuild
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btCollisionShape> placeholder;
        std::unique_ptr<btRigidBody> body;
        std::vector<int> children;
        float mass = 1.f, drag = 0.f, angularDrag = 0.f;
        bool kinematic = false, gravity = true;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        int layer = 0;
        uint64_t version = ~0ull;
    };

    struct RayHit {
        float fraction = 0.f;
        int collider = -1;
        btVector3 normal{0, 0, 0};
    };

    struct Filter final : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return impl->ObjectsMayPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                        static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    Filter filter;

    std::vector<ColliderSlot> colliders;
    std::vector<int> freeColliders;
    std::vector<BodySlot> bodies;
    std::vector<int> freeBodies;
    uint64_t nextSeq = 1;
    bool topologyDirty = false;
    uint64_t syncedChanges = ~0ull;   // the world's change stamp at the last sync that looked at everything
    std::set<std::pair<uint64_t, uint64_t>> ignored;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::vector<int> found;           // an overlap query's colliders, kept between queries
    // The Bullet objects a query can report, by the layers of their colliders (rebuilt after a change).
    std::array<std::vector<btCollisionObject*>, 32> byLayer;
    bool layerIndexDirty = true;
    std::vector<btCollisionObject*> candidates;
    std::vector<RayHit> rayHits;      // the same for a ray through everything
    ContactEvents contacts{*this};
    CharacterMover mover{*this};

    explicit Impl(World& w);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // lookups
    [[nodiscard]] Collider* Resolve(const ColliderSlot& s) const;
    // The collider behind a Bullet object (and compound child index); -1 for a body's placeholder.
    [[nodiscard]] int ColliderOf(const btCollisionObject* o, int childIndex) const;
    [[nodiscard]] HandleId OwnerOf(const btCollisionObject* o) const;
    [[nodiscard]] int LayerOf(const btCollisionObject* o) const;
    [[nodiscard]] bool IsIgnored(int a, int b) const;
    [[nodiscard]] bool CollidersMayCollide(int a, int b) const;
    [[nodiscard]] bool ObjectsMayPair(const btCollisionObject* a, const btCollisionObject* b) const;

    // registration
    int AddCollider(Collider& c);
    void DetachCollider(int i);
    void RemoveCollider(int i, Collider& c);
    int AddBody(Rigidbody& r);
    void RemoveBody(int i, Rigidbody& r);
    void ApplyBodySettings(BodySlot& b, const Rigidbody& r);
    void ReAdd(btCollisionObject* o);

    // sync
    [[nodiscard]] static btTransform ColliderPose(const Collider& c, bool controller);
    void CreateOwnObject(int i, Collider& c);
    [[nodiscard]] int BodyFor(Collider& c) const;
    void Reassign();
    [[nodiscard]] btTransform ChildLocal(const BodySlot& b, const Collider& c) const;
    void RebuildDirtyBodies();
    // Before a step everything is compared; before a query only what moves often (transforms, the
    // trigger flag, layers), so that many queries a frame stay cheap. Shape edits wait for the step.
    void Sync(bool full = true);
    void WriteBack();

    // queries
    struct RayCallback;
    [[nodiscard]] RaycastHit MakeHit(const RayHit& h, vec3 origin, vec3 dir, float maxDistance) const;
    [[nodiscard]] bool PassesQuery(int c, uint32_t mask, QueryTriggers triggers, int ignore) const;
    // Whether a query may report anything of this Bullet object: a lone collider that passes, or a body
    // with a collider that does. Asked before Bullet tests the shapes.
    [[nodiscard]] bool ObjectPassesQuery(const btCollisionObject* o, uint32_t mask, QueryTriggers triggers,
                                         int ignore) const;
    [[nodiscard]] vec3 VelocityOfCollider(int c) const;
    void Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t mask, QueryTriggers triggers,
                 bool firstOnly, ColliderList& out);

private:
    [[nodiscard]] bool QuickSyncSuffices() const;
    void RebuildLayerIndex();
    // The objects a query with this mask may report, when they are few (into out, each once).
    bool FewCandidates(uint32_t mask, std::vector<btCollisionObject*>& out);
};

} // namespace eng
