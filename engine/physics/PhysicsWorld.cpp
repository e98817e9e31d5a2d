#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace eng {

namespace {

btVector3 ToBt(vec3 v) { return {v.x, v.y, v.z}; }
vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(quat q) { return {q.x, q.y, q.z, q.w}; }
quat ToGlm(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }
btTransform ToBt(vec3 p, quat q) { return btTransform(ToBt(q), ToBt(p)); }

uint64_t Pack(HandleId id) { return (uint64_t(id.index) << 32) | id.generation; }

bool LayersCollide(int a, int b) { return !Content::Loaded() || Content::Project().LayersCollide(a, b); }

constexpr float kContactSlop = 0.01f;   // m: resting bodies keep touching across steps

enum class Kind { StaticSolid, Trigger, Controller, Body };

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, vec3 scale) {
    vec3 a = glm::abs(scale);
    switch (s.kind) {
    case ColliderShape::Kind::Box:
        return std::make_unique<btBoxShape>(ToBt(glm::max(s.size * a * 0.5f, vec3(0.005f))));
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(0.005f, s.radius * std::max({a.x, a.y, a.z})));
    case ColliderShape::Kind::Capsule: {
        int axis = std::clamp(s.axis, 0, 2);
        float along = a[axis];
        float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
        float r = std::max(0.005f, s.radius * across);
        float cyl = std::max(0.f, s.height * along - 2.f * r);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
        return std::make_unique<btCapsuleShape>(r, cyl);
    }
    case ColliderShape::Kind::Mesh: {
        vec3 sz = glm::max(s.size * a, vec3(0.005f));
        auto hull = std::make_unique<btConvexHullShape>();
        auto add = [&](float x, float y, float z) { hull->addPoint(btVector3(x, y, z), false); };
        float hx = sz.x * 0.5f, hz = sz.z * 0.5f;
        if (s.mesh == "ramp") {
            for (float x : {-hx, hx}) {
                add(x, 0, -hz);
                add(x, 0, hz);
                add(x, sz.y, hz);
            }
        } else if (s.mesh == "plane") {
            for (float x : {-hx, hx})
                for (float z : {-hz, hz}) {
                    add(x, 0, z);
                    add(x, -0.01f, z);
                }
        } else {
            float hy = sz.y * 0.5f;
            for (float x : {-hx, hx})
                for (float y : {-hy, hy})
                    for (float z : {-hz, hz}) add(x, y, z);
        }
        hull->recalcLocalAabb();
        hull->setMargin(0.001f);
        return hull;
    }
    }
    return nullptr;
}

} // namespace

struct PhysicsWorld::Impl {
    World& world;

    struct ColliderSlot {
        HandleId id;
        HandleId objectId;
        uint64_t seq = 0;
        bool alive = false;
        bool controller = false;
        Kind kind = Kind::StaticSolid;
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
    struct PairState {
        HandleId a, b;            // a registered before b
        uint64_t seqA = 0, seqB = 0;
        bool trigger = false;
        bool delivered = false;   // the enter went out
        std::vector<ContactPoint> contacts;   // normals from b toward a
        vec3 relativeVelocity{0};             // b minus a
    };
    struct PairKey {
        uint64_t a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const noexcept { return std::hash<uint64_t>{}(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
    };
    using PairMap = std::unordered_map<PairKey, PairState, PairHash>;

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
    std::set<std::pair<uint64_t, uint64_t>> ignored;
    PairMap previous, current;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;

    explicit Impl(World& w) : world(w) {
        filter.impl = this;
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        dynamics.setForceUpdateAllAabbs(false);
    }

    ~Impl() {
        for (auto& b : bodies)
            if (b.body) dynamics.removeRigidBody(b.body.get());
        for (auto& c : colliders)
            if (c.object) dynamics.removeCollisionObject(c.object.get());
    }

    // ---------- lookups ----------

    Collider* Resolve(const ColliderSlot& s) const {
        return s.alive ? static_cast<Collider*>(world.ResolveComponent(s.id)) : nullptr;
    }
    // The collider behind a Bullet object (and compound child index); -1 for a body's placeholder.
    int ColliderOf(const btCollisionObject* o, int childIndex) const {
        if (o->getUserIndex() >= 0) return o->getUserIndex();
        int b = o->getUserIndex2();
        if (b < 0) return -1;
        auto& kids = bodies[size_t(b)].children;
        if (kids.empty()) return -1;
        if (childIndex < 0 || childIndex >= int(kids.size())) return kids.front();
        return kids[size_t(childIndex)];
    }
    HandleId OwnerOf(const btCollisionObject* o) const {
        if (int c = o->getUserIndex(); c >= 0) {
            auto& s = colliders[size_t(c)];
            return s.body >= 0 ? bodies[size_t(s.body)].objectId : s.objectId;
        }
        return bodies[size_t(o->getUserIndex2())].objectId;
    }
    int LayerOf(const btCollisionObject* o) const {
        if (int c = o->getUserIndex(); c >= 0) return colliders[size_t(c)].layer;
        return bodies[size_t(o->getUserIndex2())].layer;
    }
    bool IsIgnored(int a, int b) const {
        uint64_t x = Pack(colliders[size_t(a)].id), y = Pack(colliders[size_t(b)].id);
        return ignored.count({std::min(x, y), std::max(x, y)}) > 0;
    }
    bool CollidersMayCollide(int a, int b) const {
        if (!LayersCollide(colliders[size_t(a)].layer, colliders[size_t(b)].layer)) return false;
        return ignored.empty() || !IsIgnored(a, b);
    }
    // Broadphase rule: static solids never meet static solids, an owner never meets itself, the layer
    // matrix and ignored pairs apply (a body counts as ignored when all of its colliders are).
    bool ObjectsMayPair(const btCollisionObject* a, const btCollisionObject* b) const {
        int ca = a->getUserIndex(), cb = b->getUserIndex();
        if (ca >= 0 && cb >= 0 && colliders[size_t(ca)].kind == Kind::StaticSolid &&
            colliders[size_t(cb)].kind == Kind::StaticSolid)
            return false;
        // A body without solid colliders only carries its trigger followers: it touches nothing itself.
        if (ca < 0 && bodies[size_t(a->getUserIndex2())].children.empty()) return false;
        if (cb < 0 && bodies[size_t(b->getUserIndex2())].children.empty()) return false;
        if (OwnerOf(a) == OwnerOf(b)) return false;
        if (!LayersCollide(LayerOf(a), LayerOf(b))) return false;
        if (ignored.empty()) return true;
        auto list = [this](const btCollisionObject* o, int c) {
            return c >= 0 ? std::vector<int>{c} : bodies[size_t(o->getUserIndex2())].children;
        };
        for (int x : list(a, ca))
            for (int y : list(b, cb))
                if (!IsIgnored(x, y)) return true;
        return false;
    }

    // ---------- registration ----------

    int AddCollider(Collider& c) {
        int i;
        if (!freeColliders.empty()) {
            i = freeColliders.back();
            freeColliders.pop_back();
        } else {
            i = int(colliders.size());
            colliders.emplace_back();
        }
        ColliderSlot& s = colliders[size_t(i)];
        s = ColliderSlot{};
        s.id = c.Id();
        s.objectId = c.gameObject().Id();
        s.seq = nextSeq++;
        s.alive = true;
        s.controller = dynamic_cast<CharacterController*>(&c) != nullptr;
        topologyDirty = true;
        return i;
    }

    void DetachCollider(int i) {
        ColliderSlot& s = colliders[size_t(i)];
        if (s.object) {
            dynamics.removeCollisionObject(s.object.get());
            s.object.reset();
        }
        if (s.child && s.body >= 0) {
            BodySlot& b = bodies[size_t(s.body)];
            b.children.erase(std::remove(b.children.begin(), b.children.end(), i), b.children.end());
            b.dirty = true;
        }
        s.child = false;
        s.body = -1;
        s.assigned = false;
    }

    void RemoveCollider(int i, Collider& c) {
        ColliderSlot& s = colliders[size_t(i)];
        SendExitsFor(s.id, c);
        DetachCollider(i);
        RebuildDirtyBodies();
        if (s.shape) retiredShapes.push_back(std::move(s.shape));
        s.alive = false;
        s.id = {};
        freeColliders.push_back(i);
    }

    int AddBody(Rigidbody& r) {
        int i;
        if (!freeBodies.empty()) {
            i = freeBodies.back();
            freeBodies.pop_back();
        } else {
            i = int(bodies.size());
            bodies.emplace_back();
        }
        BodySlot& b = bodies[size_t(i)];
        b = BodySlot{};
        b.id = r.Id();
        b.objectId = r.gameObject().Id();
        b.alive = true;
        b.placeholder = std::make_unique<btSphereShape>(0.01f);
        b.compound = std::make_unique<btCompoundShape>();
        b.compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
        b.mass = r.mass > 0.f ? r.mass : 1.f;
        b.kinematic = r.isKinematic;
        b.gravity = r.useGravity;
        btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0.f : b.mass, nullptr, b.compound.get());
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex(-1);
        b.body->setUserIndex2(i);
        Transform& t = r.transform();
        b.body->setWorldTransform(ToBt(t.Position(), t.Rotation()));
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        b.version = t.Version();
        b.layer = r.gameObject().Layer();
        ApplyBodySettings(b, r);
        dynamics.addRigidBody(b.body.get(), 1, -1);
        b.body->setLinearVelocity(ToBt(r.velocity_));
        b.body->setAngularVelocity(ToBt(r.angularVelocity_));
        topologyDirty = true;
        return i;
    }

    void RemoveBody(int i, Rigidbody& r) {
        BodySlot& b = bodies[size_t(i)];
        r.velocity_ = ToGlm(b.body->getLinearVelocity());
        r.angularVelocity_ = ToGlm(b.body->getAngularVelocity());
        // Its colliders become static (or join a body further up) at the next sync.
        for (auto& c : colliders)
            if (c.alive && c.body == i) {
                if (c.object) {
                    dynamics.removeCollisionObject(c.object.get());
                    c.object.reset();
                }
                c.child = false;
                c.body = -1;
                c.assigned = false;
            }
        dynamics.removeRigidBody(b.body.get());
        b = BodySlot{};
        freeBodies.push_back(i);
        topologyDirty = true;
    }

    void ApplyBodySettings(BodySlot& b, const Rigidbody& r) {
        btRigidBody& body = *b.body;
        int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);
        if (b.kinematic) {
            body.setMassProps(0.f, btVector3(0, 0, 0));
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            btVector3 inertia(0, 0, 0);
            b.compound->calculateLocalInertia(b.mass, inertia);
            body.setMassProps(b.mass, inertia);
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
        }
        body.updateInertiaTensor();
        body.setDamping(std::clamp(b.drag * 0.02f, 0.f, 1.f), std::clamp(b.angularDrag * 0.02f, 0.f, 1.f));
        int c = int(r.constraints);
        auto factor = [c](int bx, int by, int bz) {
            return btVector3((c & bx) ? 0.f : 1.f, (c & by) ? 0.f : 1.f, (c & bz) ? 0.f : 1.f);
        };
        body.setLinearFactor(factor(1 << 1, 1 << 2, 1 << 3));
        body.setAngularFactor(factor(1 << 4, 1 << 5, 1 << 6));
        b.constraints = r.constraints;
        if (b.gravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(dynamics.getGravity());
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }

    void ReAdd(btCollisionObject* o) {
        if (auto* rb = btRigidBody::upcast(o); rb && o->getUserIndex() < 0) {
            dynamics.removeRigidBody(rb);
            dynamics.addRigidBody(rb, 1, -1);
        } else {
            dynamics.removeCollisionObject(o);
            dynamics.addCollisionObject(o, 1, -1);
        }
    }

    // ---------- sync ----------

    static btTransform ColliderPose(const Collider& c, bool controller) {
        Transform& t = c.transform();
        if (controller) return ToBt(t.Position() + c.center, quat(1, 0, 0, 0));
        return ToBt(t.TransformPoint(c.center), t.Rotation());
    }

    void CreateOwnObject(int i, Collider& c) {
        ColliderSlot& s = colliders[size_t(i)];
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shape.get());
        s.object->setUserIndex(i);
        s.object->setUserIndex2(-1);
        s.object->setWorldTransform(ColliderPose(c, s.controller));
        int flags = 0;
        if (s.controller) {
            s.kind = Kind::Controller;
            flags = btCollisionObject::CF_KINEMATIC_OBJECT;
            s.object->forceActivationState(DISABLE_DEACTIVATION);
        } else if (s.trigger) {
            s.kind = Kind::Trigger;
            flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
            s.object->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            s.kind = Kind::StaticSolid;
            flags = btCollisionObject::CF_STATIC_OBJECT;
            s.object->forceActivationState(ISLAND_SLEEPING);
        }
        s.object->setCollisionFlags(flags);
        dynamics.addCollisionObject(s.object.get(), 1, -1);
        dynamics.updateSingleAabb(s.object.get());
    }

    int BodyFor(Collider& c) const {
        for (Transform* t = &c.transform(); t; t = t->Parent())
            if (auto r = t->gameObject().GetComponent<Rigidbody>(); r && r->slot_ >= 0) return r->slot_;
        return -1;
    }

    void Reassign() {
        topologyDirty = false;
        for (size_t i = 0; i < colliders.size(); ++i) {
            ColliderSlot& s = colliders[i];
            Collider* c = Resolve(s);
            if (!c) continue;
            int body = s.controller ? -1 : BodyFor(*c);
            bool child = body >= 0 && !c->isTrigger;
            if (s.assigned && body == s.body && child == s.child && s.trigger == c->isTrigger) continue;
            DetachCollider(int(i));
            s.trigger = c->isTrigger && !s.controller;
            s.layer = c->gameObject().Layer();
            if (!s.shape) {
                s.desc = c->Shape();
                s.center = c->center;
                s.scale = s.controller ? vec3(1) : c->transform().LossyScale();
                s.shape = MakeShape(s.desc, s.scale);
            }
            s.body = body;
            s.child = child;
            s.assigned = true;
            if (child) {
                s.kind = Kind::Body;
                bodies[size_t(body)].children.push_back(int(i));
                bodies[size_t(body)].dirty = true;
            } else {
                CreateOwnObject(int(i), *c);
            }
            s.version = c->transform().Version();
        }
        RebuildDirtyBodies();
    }

    btTransform ChildLocal(const BodySlot& b, const ColliderSlot& s, const Collider& c) const {
        Transform& bt = world.Resolve(b.objectId)->transform();
        Transform& ct = c.transform();
        if (&bt == &ct) return btTransform(btQuaternion::getIdentity(), ToBt(c.center * ct.LossyScale()));
        vec3 p = glm::inverse(bt.Rotation()) * (ct.TransformPoint(c.center) - bt.Position());
        quat q = glm::inverse(bt.Rotation()) * ct.Rotation();
        (void)s;
        return ToBt(p, q);
    }

    void RebuildDirtyBodies() {
        for (size_t bi = 0; bi < bodies.size(); ++bi) {
            BodySlot& b = bodies[bi];
            if (!b.alive || !b.dirty) continue;
            b.dirty = false;
            auto* r = static_cast<Rigidbody*>(world.ResolveComponent(b.id));
            if (!r) continue;
            std::sort(b.children.begin(), b.children.end(),
                      [this](int x, int y) { return colliders[size_t(x)].seq < colliders[size_t(y)].seq; });
            auto compound = std::make_unique<btCompoundShape>();
            for (int ci : b.children) {
                ColliderSlot& s = colliders[size_t(ci)];
                Collider* c = Resolve(s);
                compound->addChildShape(c ? ChildLocal(b, s, *c) : btTransform::getIdentity(), s.shape.get());
            }
            if (b.children.empty()) compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
            dynamics.removeRigidBody(b.body.get());
            b.body->setCollisionShape(compound.get());
            b.compound = std::move(compound);
            ApplyBodySettings(b, *r);
            dynamics.addRigidBody(b.body.get(), 1, -1);
        }
    }

    // Before a step everything is compared; before a query only what moves often (transforms, the
    // trigger flag, layers), so that many queries a frame stay cheap. Shape edits wait for the step.
    void Sync(bool full = true) {
        if (topologyDirty) Reassign();
        bool rebuild = false;
        for (size_t i = 0; i < colliders.size(); ++i) {
            ColliderSlot& s = colliders[i];
            if (!s.alive) continue;
            Collider* c = Resolve(s);
            if (!c) continue;
            if ((c->isTrigger && !s.controller) != s.trigger) {   // switched at run time
                s.assigned = false;
                topologyDirty = true;
                continue;
            }
            Transform& t = c->transform();
            bool moved = t.Version() != s.version;
            bool centerChanged = c->center != s.center;
            if (!full && !moved && !centerChanged && c->gameObject().Layer() == s.layer) continue;
            ColliderShape desc = full ? c->Shape() : s.desc;
            vec3 scale = s.scale;
            if (moved && !s.controller) scale = t.LossyScale();
            bool shapeChanged = !(desc == s.desc) || scale != s.scale;
            int layer = c->gameObject().Layer();
            if (shapeChanged) {
                s.desc = desc;
                s.scale = scale;
                retiredShapes.push_back(std::move(s.shape));
                s.shape = MakeShape(desc, scale);
                if (s.object) {
                    s.object->setCollisionShape(s.shape.get());
                    ReAdd(s.object.get());
                } else if (s.child) {
                    bodies[size_t(s.body)].dirty = true;
                    rebuild = true;
                }
            }
            s.center = c->center;
            if (layer != s.layer) {
                s.layer = layer;
                if (s.object) ReAdd(s.object.get());
            }
            if (moved || centerChanged || shapeChanged) {
                s.version = t.Version();
                if (s.object) {
                    s.object->setWorldTransform(ColliderPose(*c, s.controller));
                    dynamics.updateSingleAabb(s.object.get());
                } else if (s.child && !shapeChanged) {
                    BodySlot& b = bodies[size_t(s.body)];
                    if (&c->transform() != &world.Resolve(b.objectId)->transform() || centerChanged) {
                        auto it = std::find(b.children.begin(), b.children.end(), int(i));
                        if (it != b.children.end())
                            b.compound->updateChildTransform(int(it - b.children.begin()), ChildLocal(b, s, *c));
                    }
                }
            }
        }
        if (topologyDirty) Reassign();
        for (auto& b : bodies) {
            if (!b.alive) continue;
            auto* r = static_cast<Rigidbody*>(world.ResolveComponent(b.id));
            if (!r) continue;
            if (full && (r->isKinematic != b.kinematic || r->useGravity != b.gravity || r->constraints != b.constraints ||
                r->drag != b.drag || r->angularDrag != b.angularDrag || r->mass != b.mass)) {
                if (!(r->mass > 0.f)) {
                    Log::Warning("Rigidbody on ", r->gameObject().Name(), ": mass must be above 0; keeping ", b.mass);
                    r->mass = b.mass;
                }
                b.kinematic = r->isKinematic;
                b.gravity = r->useGravity;
                b.drag = r->drag;
                b.angularDrag = r->angularDrag;
                if (r->mass > 0.f) b.mass = r->mass;
                dynamics.removeRigidBody(b.body.get());
                ApplyBodySettings(b, *r);
                dynamics.addRigidBody(b.body.get(), 1, -1);
            }
            int layer = r->gameObject().Layer();
            if (layer != b.layer) {
                b.layer = layer;
                ReAdd(b.body.get());
            }
            Transform& t = r->transform();
            if (t.Version() != b.version) {
                b.version = t.Version();
                btTransform pose = ToBt(t.Position(), t.Rotation());
                b.body->setWorldTransform(pose);
                if (!b.kinematic) {
                    b.body->setInterpolationWorldTransform(pose);
                    b.body->activate(true);
                }
                dynamics.updateSingleAabb(b.body.get());
            }
        }
        if (rebuild) RebuildDirtyBodies();
        retiredShapes.clear();
    }

    void WriteBack() {
        for (auto& b : bodies) {
            if (!b.alive || b.kinematic || !b.body->isActive()) continue;
            GameObject* o = world.Resolve(b.objectId);
            if (!o) continue;
            const btTransform& pose = b.body->getWorldTransform();
            o->transform().SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
            b.version = o->transform().Version();
        }
    }

    // ---------- contacts ----------

    vec3 VelocityOfCollider(int c) const {
        int b = colliders[size_t(c)].body;
        return b >= 0 ? ToGlm(bodies[size_t(b)].body->getLinearVelocity()) : vec3(0);
    }

    void Gather() {
        current.clear();
        int n = dispatcher.getNumManifolds();
        for (int m = 0; m < n; ++m) {
            btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
            int points = man->getNumContacts();
            if (points == 0) continue;
            const btCollisionObject* oa = man->getBody0();
            const btCollisionObject* ob = man->getBody1();
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& pt = man->getContactPoint(p);
                int ca = ColliderOf(oa, pt.m_index0), cb = ColliderOf(ob, pt.m_index1);
                if (ca < 0 || cb < 0 || ca == cb) continue;
                const ColliderSlot& sa = colliders[size_t(ca)];
                const ColliderSlot& sb = colliders[size_t(cb)];
                bool trigger = sa.trigger || sb.trigger;
                if (pt.getDistance() > (trigger ? 0.f : kContactSlop)) continue;
                if (!trigger && ((sa.body < 0 && sb.body < 0) || sa.controller || sb.controller)) continue;
                if (!CollidersMayCollide(ca, cb)) continue;
                bool swap = sb.seq < sa.seq;
                const ColliderSlot& first = swap ? sb : sa;
                const ColliderSlot& second = swap ? sa : sb;
                PairState& ps = current[PairKey{Pack(first.id), Pack(second.id)}];
                if (ps.contacts.empty()) {
                    ps.a = first.id;
                    ps.b = second.id;
                    ps.seqA = first.seq;
                    ps.seqB = second.seq;
                    ps.trigger = trigger;
                    ps.relativeVelocity = VelocityOfCollider(swap ? ca : cb) - VelocityOfCollider(swap ? cb : ca);
                }
                if (trigger) {
                    if (ps.contacts.empty()) ps.contacts.push_back({});
                    continue;
                }
                // Normal on B points from B to A; we store it from `second` toward `first`.
                vec3 normal = ToGlm(pt.m_normalWorldOnB);
                if (swap) normal = -normal;
                ps.contacts.push_back({ToGlm(pt.getPositionWorldOnB()), normal, pt.getDistance()});
            }
        }
    }

    enum class EventKind { Enter, Stay, Exit };
    struct PendingEvent {
        EventKind kind;
        PairKey key;
        PairState pair;
    };

    void Dispatch() {
        std::vector<PendingEvent> events;
        events.reserve(current.size() + 4);
        for (auto& [key, ps] : current) {
            auto it = previous.find(key);
            if (it != previous.end()) ps.delivered = it->second.delivered;
            events.push_back({it != previous.end() && ps.delivered ? EventKind::Stay : EventKind::Enter, key, ps});
        }
        for (auto& [key, ps] : previous)
            if (!current.count(key) && ps.delivered) events.push_back({EventKind::Exit, key, ps});
        std::sort(events.begin(), events.end(), [](const PendingEvent& x, const PendingEvent& y) {
            if (x.pair.seqA != y.pair.seqA) return x.pair.seqA < y.pair.seqA;
            if (x.pair.seqB != y.pair.seqB) return x.pair.seqB < y.pair.seqB;
            return int(x.kind) < int(y.kind);
        });
        previous.swap(current);
        current.clear();
        for (auto& e : events) {
            auto* a = static_cast<Collider*>(world.ResolveComponent(e.pair.a));
            auto* b = static_cast<Collider*>(world.ResolveComponent(e.pair.b));
            if (!a || !b || a->slot_ < 0 || b->slot_ < 0) continue;   // gone or disabled by an earlier callback
            if (e.kind == EventKind::Enter) {
                auto it = previous.find(e.key);
                if (it == previous.end()) continue;   // exited meanwhile
                it->second.delivered = true;
            }
            Deliver(e.kind, e.pair, *a, *b);
        }
    }

    // The components that hear a collider's contacts: its object's, then its body's object's.
    void Receivers(const Collider& c, std::vector<HandleId>& out) const {
        out.clear();
        for (auto& comp : c.gameObject().Components()) out.push_back(comp->Id());
        int slot = c.slot_;
        if (slot >= 0 && colliders[size_t(slot)].body >= 0) {
            HandleId bodyObject = bodies[size_t(colliders[size_t(slot)].body)].objectId;
            if (bodyObject != c.gameObject().Id())
                if (GameObject* o = world.Resolve(bodyObject))
                    for (auto& comp : o->Components()) out.push_back(comp->Id());
        }
    }

    Collision MakeCollision(const PairState& ps, const Collider& other, bool receiverIsFirst) const {
        Collision col;
        col.collider = Ref<Collider>(&other);
        col.rigidbody = other.AttachedRigidbody();
        col.gameObject = other.gameObject().Self();
        col.contacts = ps.contacts;
        col.relativeVelocity = ps.relativeVelocity;
        if (!receiverIsFirst) {
            for (auto& cp : col.contacts) cp.normal = -cp.normal;
            col.relativeVelocity = -col.relativeVelocity;
        }
        return col;
    }

    bool Alive(HandleId collider) const {
        auto* c = static_cast<Collider*>(world.ResolveComponent(collider));
        return c && c->slot_ >= 0;
    }

    void Deliver(EventKind kind, const PairState& ps, Collider& a, Collider& b) {
        std::vector<HandleId> targets;
        HandleId ida = a.Id(), idb = b.Id();
        for (int side = 0; side < 2; ++side) {
            Collider& receiver = side == 0 ? a : b;
            Collider& other = side == 0 ? b : a;
            Receivers(receiver, targets);
            std::optional<Collision> col;
            if (!ps.trigger) col = MakeCollision(ps, other, side == 0);
            for (HandleId id : targets) {
                // An earlier callback may have disabled or removed either side: then nothing more.
                if (kind != EventKind::Exit && (!Alive(ida) || !Alive(idb))) return;
                if (kind == EventKind::Exit && (!world.ResolveComponent(ida) || !world.ResolveComponent(idb))) return;
                Component* comp = world.ResolveComponent(id);
                if (!comp) continue;
                if (ps.trigger) {
                    if (kind == EventKind::Enter) comp->OnTriggerEnter(other);
                    else if (kind == EventKind::Stay) comp->OnTriggerStay(other);
                    else comp->OnTriggerExit(other);
                } else {
                    if (kind == EventKind::Enter) comp->OnCollisionEnter(*col);
                    else if (kind == EventKind::Stay) comp->OnCollisionStay(*col);
                    else comp->OnCollisionExit(*col);
                }
            }
        }
    }

    // A collider leaving: whoever touched it hears the exit now, while it can still be named.
    void SendExitsFor(HandleId id, Collider& leaving) {
        uint64_t key = Pack(id);
        std::vector<PairState> gone;
        for (auto it = previous.begin(); it != previous.end();) {
            if (it->first.a == key || it->first.b == key) {
                if (it->second.delivered) gone.push_back(it->second);
                it = previous.erase(it);
            } else {
                ++it;
            }
        }
        std::sort(gone.begin(), gone.end(), [](const PairState& x, const PairState& y) {
            return x.seqA != y.seqA ? x.seqA < y.seqA : x.seqB < y.seqB;
        });
        std::vector<HandleId> targets;
        for (auto& ps : gone) {
            bool leavingIsFirst = ps.a == id;
            auto* survivor = static_cast<Collider*>(world.ResolveComponent(leavingIsFirst ? ps.b : ps.a));
            if (!survivor || survivor->gameObject().IsBeingDestroyed()) continue;
            Receivers(*survivor, targets);
            std::optional<Collision> col;
            if (!ps.trigger) col = MakeCollision(ps, leaving, !leavingIsFirst);
            for (HandleId t : targets) {
                Component* comp = world.ResolveComponent(t);
                if (!comp) continue;
                if (ps.trigger) comp->OnTriggerExit(leaving);
                else comp->OnCollisionExit(*col);
            }
        }
    }

    // ---------- queries ----------

    bool PassesQuery(int c, uint32_t mask, QueryTriggers triggers, int ignore) const {
        if (c < 0 || c == ignore) return false;
        const ColliderSlot& s = colliders[size_t(c)];
        if (triggers == QueryTriggers::Ignore && s.trigger) return false;
        return (mask >> uint32_t(s.layer & 31)) & 1u;
    }

    struct RayCallback final : btCollisionWorld::RayResultCallback {
        const Impl* impl;
        uint32_t mask;
        QueryTriggers triggers;
        int ignore;
        bool all;
        btVector3 from, to;
        struct Hit {
            float fraction;
            int collider;
            btVector3 normal;
        };
        std::vector<Hit> hits;
        RayCallback(const Impl* i, uint32_t m, QueryTriggers t, int ig, bool a, btVector3 f, btVector3 e)
            : impl(i), mask(m), triggers(t), ignore(ig), all(a), from(f), to(e) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            int c = o->getUserIndex();
            if (c >= 0) return impl->PassesQuery(c, mask, triggers, ignore);
            return !impl->bodies[size_t(o->getUserIndex2())].children.empty();
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            int c = impl->ColliderOf(r.m_collisionObject, child);
            if (!impl->PassesQuery(c, mask, triggers, ignore)) return m_closestHitFraction;
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            hits.push_back({float(r.m_hitFraction), c, n});
            m_collisionObject = r.m_collisionObject;
            if (all) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            return r.m_hitFraction;
        }
    };

    RaycastHit MakeHit(const RayCallback::Hit& h, vec3 origin, vec3 dir, float maxDistance) const {
        RaycastHit out;
        out.distance = h.fraction * maxDistance;
        out.point = origin + dir * out.distance;
        out.normal = glm::normalize(ToGlm(h.normal));
        out.collider = Ref<Collider>(colliders[size_t(h.collider)].id);
        return out;
    }

    struct ContactCollector final : btCollisionWorld::ContactResultCallback {
        const Impl* impl;
        const btCollisionObject* self;
        uint32_t mask;
        QueryTriggers triggers;
        std::vector<int> found;
        ContactCollector(const Impl* i, const btCollisionObject* s, uint32_t m, QueryTriggers t)
            : impl(i), self(s), mask(m), triggers(t) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o == self) return false;
            int c = o->getUserIndex();
            if (c >= 0) return impl->PassesQuery(c, mask, triggers, -1);
            return !impl->bodies[size_t(o->getUserIndex2())].children.empty();
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 1e-4f) return 0;
            bool selfFirst = w0->getCollisionObject() == self;
            const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            int c = impl->ColliderOf(other, selfFirst ? index1 : index0);
            if (impl->PassesQuery(c, mask, triggers, -1)) found.push_back(c);
            return 0;
        }
    };

    std::vector<Ref<Collider>> Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t mask,
                                       QueryTriggers triggers, bool firstOnly) {
        Sync(false);
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(pose);
        ContactCollector cb(this, &probe, mask, triggers);
        dynamics.contactTest(&probe, cb);
        std::sort(cb.found.begin(), cb.found.end(),
                  [this](int x, int y) { return colliders[size_t(x)].seq < colliders[size_t(y)].seq; });
        cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
        std::vector<Ref<Collider>> out;
        for (int c : cb.found) {
            out.emplace_back(colliders[size_t(c)].id);
            if (firstOnly) break;
        }
        return out;
    }

    // ---------- character controller ----------

    struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
        const Impl* impl;
        const btCollisionObject* self;
        btVector3 dir;
        int collider = -1;
        SweepCallback(const Impl* i, const btCollisionObject* s, const btVector3& from, const btVector3& to)
            : ClosestConvexResultCallback(from, to), impl(i), self(s), dir((to - from).normalized()) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o == self || !o->hasContactResponse()) return false;
            return impl->ObjectsMayPair(self, o);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                             : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            if (n.dot(dir) > -0.02f) return m_closestHitFraction;   // grazing, or moving away
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            int c = impl->ColliderOf(r.m_hitCollisionObject, child);
            if (c < 0) return m_closestHitFraction;
            collider = c;
            return ClosestConvexResultCallback::addSingleResult(r, true);
        }
    };

    struct SweepHit {
        bool hit = false;
        float travel = 0.f;   // m moved before stopping skin away
        vec3 point{0}, normal{0};
        int collider = -1;
    };

    // Sweeps `skin` further than asked, so that whatever lies within the skin counts as touched.
    SweepHit Sweep(ColliderSlot& s, vec3 from, vec3 delta, float skin) {
        SweepHit out;
        float length = glm::length(delta);
        if (length < 1e-6f) return out;
        vec3 dir = delta / length;
        btVector3 a = ToBt(from), b = ToBt(from + dir * (length + skin));
        SweepCallback cb(this, s.object.get(), a, b);
        btTransform ta(btQuaternion::getIdentity(), a), tb(btQuaternion::getIdentity(), b);
        dynamics.convexSweepTest(static_cast<btConvexShape*>(s.shape.get()), ta, tb, cb, 0.f);
        float free = cb.hasHit() ? float(cb.m_closestHitFraction) * (length + skin) - skin : length;
        if (!cb.hasHit() || free >= length) {
            out.travel = length;
            return out;
        }
        out.hit = true;
        out.travel = std::max(0.f, free);
        out.point = ToGlm(cb.m_hitPointWorld);
        out.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
        out.collider = cb.collider;
        return out;
    }

    struct Penetration final : btCollisionWorld::ContactResultCallback {
        const Impl* impl;
        const btCollisionObject* self;
        btVector3 push{0, 0, 0};
        float deepest = 0.f;
        Penetration(const Impl* i, const btCollisionObject* s) : impl(i), self(s) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (o == self || !o->hasContactResponse()) return false;
            return impl->ObjectsMayPair(self, o);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            float d = cp.getDistance();
            if (d < deepest) {
                deepest = d;
                btVector3 n = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
                push = n * -d;
            }
            return 0;
        }
    };

    // The round bottom meets ledge rims at a slant; what counts is the surface just past the rim.
    bool WalkableUnder(const ColliderSlot& s, vec3 capsuleCenter, vec3 point, float minNormalY) {
        vec3 out(point.x - capsuleCenter.x, 0.f, point.z - capsuleCenter.z);
        out = glm::length(out) > 1e-5f ? glm::normalize(out) : vec3(0);
        btVector3 a = ToBt(point + out * 0.01f + vec3(0, 0.05f, 0)), b = a - btVector3(0, 0.1f, 0);
        struct Probe final : btCollisionWorld::ClosestRayResultCallback {
            const Impl* impl;
            const btCollisionObject* self;
            Probe(const Impl* i, const btCollisionObject* o, btVector3 f, btVector3 t)
                : ClosestRayResultCallback(f, t), impl(i), self(o) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                return o != self && o->hasContactResponse() && impl->ObjectsMayPair(self, o);
            }
        } probe(this, s.object.get(), a, b);
        dynamics.rayTest(a, b, probe);
        return probe.hasHit() && probe.m_hitNormalWorld.y() >= minNormalY;
    }

    void PlaceController(ColliderSlot& s, vec3 center) {
        s.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
        dynamics.updateSingleAabb(s.object.get());
    }

    CollisionFlags MoveController(CharacterController& cc, vec3 displacement) {
        Sync(false);
        if (cc.slot_ < 0) return CollisionFlags::None;
        ColliderSlot& s = colliders[size_t(cc.slot_)];
        if (!s.object) return CollisionFlags::None;
        Transform& t = cc.transform();
        vec3 start = t.Position() + cc.center;
        vec3 pos = start;
        PlaceController(s, pos);
        const float skin = std::max(0.f, cc.skinWidth);
        const float minNormalY = std::cos(std::clamp(cc.slopeLimit, 0.f, 90.f) * math::kDeg2Rad);

        // Out of anything we were put into (teleports, moved statics).
        for (int i = 0; i < 4; ++i) {
            Penetration pen(this, s.object.get());
            dynamics.contactTest(s.object.get(), pen);
            if (pen.deepest > -1e-4f) break;
            pos += ToGlm(pen.push) * 1.01f;
            PlaceController(s, pos);
        }

        struct Pending {
            SweepHit hit;
            float moved;
        };
        struct Attempt {
            vec3 pos;
            CollisionFlags flags = CollisionFlags::None;
            bool grounded = false;
            bool steepLanding = false;
            float groundY = -1e9f;   // height of the ground contact
            std::vector<Pending> hits;
        };
        const vec3 from = pos;
        const float vertical = displacement.y;
        const vec3 horizontal(displacement.x, 0.f, displacement.z);

        auto attempt = [&](bool stepping) {
            Attempt r;
            r.pos = from;
            float movedSoFar = 0.f;
            auto record = [&](const SweepHit& h) { r.hits.push_back({h, movedSoFar}); };

            // up: the rising part of the move, plus the step height when walking
            float climbed = 0.f;
            float up = std::max(vertical, 0.f) + (stepping ? cc.stepOffset : 0.f);
            if (up > 0.f) {
                SweepHit h = Sweep(s, r.pos, vec3(0, up, 0), skin);
                r.pos.y += h.travel;
                if (h.hit && !stepping) {
                    r.flags = r.flags | CollisionFlags::Above;
                    record(h);
                }
                movedSoFar += h.travel;
                climbed = stepping ? h.travel : 0.f;
            }

            // sideways: everything met here is a wall (ramps are climbed by the step up and down),
            // so the round bottom never rides up an edge
            vec3 remaining = horizontal;
            for (int i = 0; i < 4 && glm::length(remaining) > 1e-5f; ++i) {
                float length = glm::length(remaining);
                vec3 dir = remaining / length;
                SweepHit h = Sweep(s, r.pos, remaining, skin);
                r.pos += dir * h.travel;
                movedSoFar += h.travel;
                if (!h.hit) break;
                record(h);
                r.flags = r.flags | (h.normal.y < -0.1f ? CollisionFlags::Above : CollisionFlags::Sides);
                vec3 n(h.normal.x, 0.f, h.normal.z);
                if (glm::length(n) < 1e-4f) break;
                n = glm::normalize(n);
                remaining = dir * (length - h.travel);
                remaining -= n * glm::dot(remaining, n);
            }

            // down: back by the step height, plus the falling part; steep surfaces slide us off
            vec3 remainingDown(0, -(climbed + std::max(-vertical, 0.f)), 0);
            for (int i = 0; i < 3 && glm::length(remainingDown) > 1e-6f; ++i) {
                float length = glm::length(remainingDown);
                vec3 dir = remainingDown / length;
                SweepHit h = Sweep(s, r.pos, remainingDown, skin);
                r.pos += dir * h.travel;
                movedSoFar += h.travel;
                if (!h.hit) break;
                record(h);
                if (h.normal.y >= minNormalY || (h.normal.y > 0.01f && WalkableUnder(s, r.pos, h.point, minNormalY))) {
                    r.grounded = true;
                    r.groundY = h.point.y;
                    r.flags = r.flags | CollisionFlags::Below;
                    break;
                }
                r.flags = r.flags | CollisionFlags::Sides;
                r.steepLanding = true;
                remainingDown = dir * (length - h.travel);
                remainingDown -= h.normal * glm::dot(remainingDown, h.normal);
            }
            return r;
        };

        bool stepping = cc.isGrounded_ && vertical <= 0.f && glm::length(horizontal) > 1e-6f && cc.stepOffset > 0.f;
        Attempt result = attempt(stepping);
        // A step that ends off the ground, or on ground higher than the step offset, is no step.
        const float bottom = from.y - std::max(cc.height * 0.5f, cc.radius);
        if (stepping && (!result.grounded || result.groundY > bottom + cc.stepOffset + 1e-3f))
            result = attempt(false);
        pos = result.pos;
        CollisionFlags flags = result.flags;
        bool grounded = result.grounded;
        auto& hits = result.hits;

        PlaceController(s, pos);
        t.SetPosition(pos - cc.center);
        s.version = t.Version();
        float dt = world.time().deltaTime;
        cc.velocity_ = dt > 0.f ? (pos - start) / dt : vec3(0);
        cc.isGrounded_ = grounded;
        cc.flags_ = flags;

        // Hits go out after the move, to every component of the moving object.
        if (!hits.empty()) {
            Ref<CharacterController> self(&cc);
            vec3 moveDir = glm::length(displacement) > 1e-6f ? glm::normalize(displacement) : vec3(0);
            std::vector<HandleId> targets;
            for (auto& comp : cc.gameObject().Components()) targets.push_back(comp->Id());
            for (auto& p : hits) {
                if (!self || p.hit.collider < 0) break;
                ColliderSlot& other = colliders[size_t(p.hit.collider)];
                auto* oc = Resolve(other);
                if (!oc) continue;
                ControllerHit hit;
                hit.controller = self;
                hit.collider = Ref<Collider>(oc);
                hit.gameObject = oc->gameObject().Self();
                hit.point = p.hit.point;
                hit.normal = p.hit.normal;
                hit.moveDirection = moveDir;
                hit.moveLength = p.moved;
                for (HandleId id : targets)
                    if (Component* comp = world.ResolveComponent(id)) comp->OnControllerHit(hit);
            }
        }
        return flags;
    }
};

// ---------------- PhysicsWorld ----------------

PhysicsWorld::PhysicsWorld(World& world) : Module(world), impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(vec3 gravity) {
    impl_->dynamics.setGravity(ToBt(gravity));
    for (auto& b : impl_->bodies)
        if (b.alive && b.gravity) {
            b.body->setGravity(ToBt(gravity));
            b.body->activate(true);
        }
}
vec3 PhysicsWorld::Gravity() const { return ToGlm(impl_->dynamics.getGravity()); }

void PhysicsWorld::Run(Phase phase) {
    if (phase == Phase::FixedStep) Step(world_.time().fixedDeltaTime);
}

void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0.f)) return;
    impl_->Sync();
    impl_->dynamics.stepSimulation(seconds, 0, seconds);
    impl_->WriteBack();
    impl_->Gather();
    impl_->Dispatch();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                                                QueryTriggers triggers, const Collider* ignore) {
    if (glm::length(direction) < 1e-8f || !(maxDistance > 0.f)) return std::nullopt;
    impl_->Sync(false);
    vec3 dir = glm::normalize(direction);
    maxDistance = std::min(maxDistance, 1e6f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    Impl::RayCallback cb(impl_.get(), layerMask, triggers, ignore ? ignore->slot_ : -1, false, from, to);
    impl_->dynamics.rayTest(from, to, cb);
    if (cb.hits.empty()) return std::nullopt;
    auto best = std::min_element(cb.hits.begin(), cb.hits.end(),
                                 [](auto& a, auto& b) { return a.fraction < b.fraction; });
    return impl_->MakeHit(*best, origin, dir, maxDistance);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    if (glm::length(direction) < 1e-8f || !(maxDistance > 0.f)) return out;
    impl_->Sync(false);
    vec3 dir = glm::normalize(direction);
    maxDistance = std::min(maxDistance, 1e6f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    Impl::RayCallback cb(impl_.get(), layerMask, triggers, -1, true, from, to);
    impl_->dynamics.rayTest(from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    std::vector<int> seen;
    for (auto& h : cb.hits) {
        if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;
        seen.push_back(h.collider);
        out.push_back(impl_->MakeHit(h, origin, dir, maxDistance));
    }
    return out;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(vec3 origin, float radius, vec3 direction, float maxDistance,
                                                   uint32_t layerMask, QueryTriggers triggers, const Collider* ignore) {
    if (glm::length(direction) < 1e-8f || !(maxDistance > 0.f) || !(radius > 0.f)) return std::nullopt;
    impl_->Sync(false);
    vec3 dir = glm::normalize(direction);
    struct Cast final : btCollisionWorld::ClosestConvexResultCallback {
        const Impl* impl;
        uint32_t mask;
        QueryTriggers triggers;
        int ignore;
        int collider = -1;
        Cast(const Impl* i, uint32_t m, QueryTriggers t, int ig, btVector3 a, btVector3 b)
            : ClosestConvexResultCallback(a, b), impl(i), mask(m), triggers(t), ignore(ig) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            int c = o->getUserIndex();
            if (c >= 0) return impl->PassesQuery(c, mask, triggers, ignore);
            return !impl->bodies[size_t(o->getUserIndex2())].children.empty();
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            int c = impl->ColliderOf(r.m_hitCollisionObject, child);
            if (!impl->PassesQuery(c, mask, triggers, ignore)) return m_closestHitFraction;
            collider = c;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };
    btVector3 a = ToBt(origin), b = ToBt(origin + dir * maxDistance);
    Cast cb(impl_.get(), layerMask, triggers, ignore ? ignore->slot_ : -1, a, b);
    btSphereShape sphere(radius);
    impl_->dynamics.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), a),
                                    btTransform(btQuaternion::getIdentity(), b), cb, 0.f);
    if (!cb.hasHit() || cb.collider < 0) return std::nullopt;
    RaycastHit hit;
    hit.distance = float(cb.m_closestHitFraction) * maxDistance;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    hit.collider = Ref<Collider>(impl_->colliders[size_t(cb.collider)].id);
    return hit;
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(vec3 center, float radius, uint32_t layerMask,
                                                       QueryTriggers triggers) {
    if (!(radius > 0.f)) return {};
    btSphereShape sphere(radius);
    return impl_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers, false);
}

bool PhysicsWorld::CheckSphere(vec3 center, float radius, uint32_t layerMask, QueryTriggers triggers) {
    if (!(radius > 0.f)) return false;
    btSphereShape sphere(radius);
    return !impl_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers, true)
                .empty();
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapBox(vec3 center, vec3 halfExtents, quat rotation, uint32_t layerMask,
                                                    QueryTriggers triggers) {
    if (glm::any(glm::lessThanEqual(halfExtents, vec3(0)))) return {};
    btBoxShape box(ToBt(halfExtents));
    return impl_->Overlap(box, ToBt(center, rotation), layerMask, triggers, false);
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    uint64_t x = Pack(a.Id()), y = Pack(b.Id());
    auto key = std::make_pair(std::min(x, y), std::max(x, y));
    if (ignore ? !impl_->ignored.insert(key).second : impl_->ignored.erase(key) == 0) return;
    // Bullet keeps pairs it already found: put both back so the filter is asked again.
    for (const Collider* c : {&a, &b}) {
        if (c->slot_ < 0) continue;
        auto& s = impl_->colliders[size_t(c->slot_)];
        if (s.object) impl_->ReAdd(s.object.get());
        else if (s.body >= 0) impl_->ReAdd(impl_->bodies[size_t(s.body)].body.get());
    }
}

bool PhysicsWorld::IsIgnoringCollision(const Collider& a, const Collider& b) const {
    uint64_t x = Pack(a.Id()), y = Pack(b.Id());
    return impl_->ignored.count({std::min(x, y), std::max(x, y)}) > 0;
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.slot_ >= 0) return;
    c.slot_ = impl_->AddCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.slot_ < 0) return;
    int slot = c.slot_;
    c.slot_ = -1;
    impl_->RemoveCollider(slot, c);
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.slot_ >= 0) return;
    b.slot_ = impl_->AddBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b.slot_ < 0) return;
    int slot = b.slot_;
    b.slot_ = -1;
    impl_->RemoveBody(slot, b);
}

CollisionFlags PhysicsWorld::MoveController(CharacterController& c, vec3 displacement) {
    return impl_->MoveController(c, displacement);
}

vec3 PhysicsWorld::BodyVelocity(const Rigidbody& b, bool angular) const {
    if (b.slot_ < 0) return angular ? b.angularVelocity_ : b.velocity_;
    auto& body = *impl_->bodies[size_t(b.slot_)].body;
    return ToGlm(angular ? body.getAngularVelocity() : body.getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& b, vec3 v, bool angular) {
    (angular ? b.angularVelocity_ : b.velocity_) = v;
    if (b.slot_ < 0) return;
    auto& body = *impl_->bodies[size_t(b.slot_)].body;
    if (angular) body.setAngularVelocity(ToBt(v));
    else body.setLinearVelocity(ToBt(v));
    if (glm::length(v) > 0.f) body.activate(true);
}

void PhysicsWorld::AddBodyForce(Rigidbody& b, vec3 f, ForceMode mode, bool torque) {
    if (b.slot_ < 0) {
        Log::Warning("AddForce on ", b.gameObject().Name(), ": the body is not simulated (inactive or disabled)");
        return;
    }
    auto& slot = impl_->bodies[size_t(b.slot_)];
    if (slot.kinematic) return;
    auto& body = *slot.body;
    btVector3 v = ToBt(f);
    body.activate(true);
    if (torque) {
        switch (mode) {
        case ForceMode::Force: body.applyTorque(v); break;
        case ForceMode::Acceleration: body.applyTorque(body.getInvInertiaTensorWorld().inverse() * v); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(v); break;
        case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor()); break;
        }
        return;
    }
    switch (mode) {
    case ForceMode::Force: body.applyCentralForce(v); break;
    case ForceMode::Acceleration: body.applyCentralForce(v * slot.mass); break;
    case ForceMode::Impulse: body.applyCentralImpulse(v); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + v * body.getLinearFactor()); break;
    }
}

bool PhysicsWorld::BodySleeping(const Rigidbody& b) const {
    return b.slot_ >= 0 && !impl_->bodies[size_t(b.slot_)].body->isActive();
}

void PhysicsWorld::WakeBody(Rigidbody& b) {
    if (b.slot_ >= 0) impl_->bodies[size_t(b.slot_)].body->activate(true);
}

} // namespace eng
