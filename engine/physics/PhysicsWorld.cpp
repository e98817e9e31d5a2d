/*
 * Runs a Bullet simulation behind the engine's colliders and rigid bodies. A step copies changes
 * from the components into Bullet, simulates, writes moved bodies back to their transforms and
 * then lets ContactEvents report the contacts. Colliders and bodies live in slot arrays with free
 * lists, and the slot number is stored in the Bullet object so that a hit can be traced back. A
 * static, trigger or controller collider has a Bullet object of its own, while solid colliders
 * under a body become children of its compound shape. Most changes wait behind dirty flags for the
 * next Sync, which the queries also run before they test.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {

using physics::Pack;
using physics::ToBt;
using physics::ToGlm;
using physics::Kind;

namespace {

// Until content is loaded there is no layer matrix to ask, and all layers collide.
bool LayersCollide(int a, int b) { return !Content::Loaded() || Content::Project().LayersCollide(a, b); }

// Bakes the scale into the dimensions. Its absolute value is used, so a mirrored object collides
// like an unmirrored one, and the 0.005 limits keep a zero size or scale from giving a degenerate
// shape. Bullet keeps a bare pointer to the result, so it must outlive its use there.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, vec3 scale) {
    vec3 a = glm::abs(scale);
    switch (s.kind) {
    case ColliderShape::Kind::Box:
        // Bullet takes half extents: a size of 2 at scale 3 gives 3.
        return std::make_unique<btBoxShape>(ToBt(glm::max(s.size * a * 0.5f, vec3(0.005f))));
    case ColliderShape::Kind::Sphere:
        // A sphere can't be stretched, so the largest scale wins: radius 0.5 at scale (1, 2, 1)
        // becomes 1.
        return std::make_unique<btSphereShape>(std::max(0.005f, s.radius * std::max({a.x, a.y, a.z})));
    case ColliderShape::Kind::Capsule: {
        int axis = std::clamp(s.axis, 0, 2);
        float along = a[axis];
        // The other two axes, counted round: for axis 1 they are 2 and 0. The larger scale of the
        // two sets the radius.
        float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
        float r = std::max(0.005f, s.radius * across);
        // Bullet's capsule height leaves out the caps: height 2 with radius 0.5 leaves a cylinder
        // of 1. A capsule shorter than its two caps gets 0 and is in effect a sphere.
        float cyl = std::max(0.f, s.height * along - 2.f * r);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
        return std::make_unique<btCapsuleShape>(r, cyl);
    }
    case ColliderShape::Kind::Mesh: {
        vec3 sz = glm::max(s.size * a, vec3(0.005f));
        auto hull = std::make_unique<btConvexHullShape>();
        // The false puts off the bounding box update, which recalcLocalAabb then does once for all
        // points.
        auto add = [&](float x, float y, float z) { hull->addPoint(btVector3(x, y, z), false); };
        float hx = sz.x * 0.5f, hz = sz.z * 0.5f;
        if (s.mesh == "ramp") {
            // Three points on either side make a triangle; with none above the -z edge, the hull
            // closes along the slope.
            for (float x : {-hx, hx}) {
                add(x, 0, -hz);
                add(x, 0, hz);
                add(x, sz.y, hz);
            }
        } else if (s.mesh == "plane") {
            // The second layer of points 0.01 m down gives the hull some thickness and leaves the
            // top at 0. size.y plays no part.
            for (float x : {-hx, hx})
                for (float z : {-hz, hz}) {
                    add(x, 0, z);
                    add(x, -0.01f, z);
                }
        } else {
            // A name other than "ramp" or "plane" ends up here as well and becomes a box.
            float hy = sz.y * 0.5f;
            for (float x : {-hx, hx})
                for (float y : {-hy, hy})
                    for (float z : {-hz, hz}) add(x, y, z);
        }
        hull->recalcLocalAabb();
        // A hull's margin is added outside its points, so Bullet's default of 0.04 m would make it
        // noticeably larger than its size.
        hull->setMargin(0.001f);
        return hull;
    }
    }
    return nullptr;
}

} // namespace

// ---------------- the Bullet world ----------------

PhysicsWorld::Impl::Impl(World& w) : world(w) {
    filter.impl = this;
    // Has to be in place before the first object is added, because Bullet asks the filter when it
    // finds a pair and then keeps the answer.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dynamics.setGravity(btVector3(0, -9.81f, 0));
    // Bullet now refreshes the bounding boxes of active objects alone, so code that moves an
    // inactive one has to call updateSingleAabb itself, as Sync does.
    dynamics.setForceUpdateAllAabbs(false);
}

// The Bullet world holds bare pointers, so the objects leave it before their slots free them.
PhysicsWorld::Impl::~Impl() {
    for (auto& b : bodies)
        if (b.body) dynamics.removeRigidBody(b.body.get());
    for (auto& c : colliders)
        if (c.object) dynamics.removeCollisionObject(c.object.get());
}

// ---------------- lookups ----------------
Collider* PhysicsWorld::Impl::Resolve(const ColliderSlot& s) const {
    return s.alive ? static_cast<Collider*>(world.ResolveComponent(s.id)) : nullptr;
}

int PhysicsWorld::Impl::ColliderOf(const btCollisionObject* o, int childIndex) const {
    // A first index of 0 or more is the slot of a lone collider. A body has -1 there and its own
    // slot in the second index.
    if (o->getUserIndex() >= 0) return o->getUserIndex();
    int b = o->getUserIndex2();
    if (b < 0) return -1;
    auto& kids = bodies[size_t(b)].children;
    if (kids.empty()) return -1;
    // Children stand in the order of the compound's shapes, so the child index can be used
    // directly. An index outside the list falls back to the first child, so the hit still names a
    // collider of this body.
    if (childIndex < 0 || childIndex >= int(kids.size())) return kids.front();
    return kids[size_t(childIndex)];
}

// A trigger under a body answers with the body's object, which is how ObjectsMayPair keeps a body
// apart from its own triggers.
HandleId PhysicsWorld::Impl::OwnerOf(const btCollisionObject* o) const {
    if (int c = o->getUserIndex(); c >= 0) {
        auto& s = colliders[size_t(c)];
        return s.body >= 0 ? bodies[size_t(s.body)].objectId : s.objectId;
    }
    return bodies[size_t(o->getUserIndex2())].objectId;
}

// A body answers with the layer of its object, not with those of its colliders. Gather checks the
// latter contact by contact through CollidersMayCollide.
int PhysicsWorld::Impl::LayerOf(const btCollisionObject* o) const {
    if (int c = o->getUserIndex(); c >= 0) return colliders[size_t(c)].layer;
    return bodies[size_t(o->getUserIndex2())].layer;
}

bool PhysicsWorld::Impl::IsIgnored(int a, int b) const {
    // The smaller handle comes first, here and in IgnoreCollision, so 7 and 3 look up the same
    // entry as 3 and 7.
    uint64_t x = Pack(colliders[size_t(a)].id), y = Pack(colliders[size_t(b)].id);
    return ignored.count({std::min(x, y), std::max(x, y)}) > 0;
}

// Repeats for two colliders what ObjectsMayPair decides for whole objects, since the colliders of
// one body may differ in layer and in what they ignore.
bool PhysicsWorld::Impl::CollidersMayCollide(int a, int b) const {
    if (!LayersCollide(colliders[size_t(a)].layer, colliders[size_t(b)].layer)) return false;
    return ignored.empty() || !IsIgnored(a, b);
}

// Broadphase rule: static solids never meet static solids, an owner never meets itself, the layer
// matrix and ignored pairs apply (a body counts as ignored when all of its colliders are).
bool PhysicsWorld::Impl::ObjectsMayPair(const btCollisionObject* a, const btCollisionObject* b) const {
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
    // A lone collider stands for itself, a body for each of its colliders.
    const int* xs = ca >= 0 ? &ca : bodies[size_t(a->getUserIndex2())].children.data();
    size_t nx = ca >= 0 ? 1 : bodies[size_t(a->getUserIndex2())].children.size();
    const int* ys = cb >= 0 ? &cb : bodies[size_t(b->getUserIndex2())].children.data();
    size_t ny = cb >= 0 ? 1 : bodies[size_t(b->getUserIndex2())].children.size();
    // One pair that is not ignored is enough: if two of a body's three colliders ignore the one
    // opposite, the third still lets the objects meet.
    for (size_t i = 0; i < nx; ++i)
        for (size_t j = 0; j < ny; ++j)
            if (!IsIgnored(xs[i], ys[j])) return true;
    return false;
}

// ---------------- registration ----------------
int PhysicsWorld::Impl::AddCollider(Collider& c) {
    // Reserves a slot and nothing more. The shape and the Bullet side follow in Reassign at the
    // next sync, which looks for the body further up the hierarchy.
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
    // Slot numbers are reused but seq keeps rising, so it gives the registration order that
    // contacts and overlap results are sorted by.
    s.seq = nextSeq++;
    s.alive = true;
    s.controller = c.Is<CharacterController>();
    topologyDirty = true;
    layerIndexDirty = true;
    return i;
}

// Undoes a placement but keeps the shape, so that Reassign can place the collider again. A body
// that loses a child is just marked dirty: its compound points at the child's shape until
// RebuildDirtyBodies has run.
void PhysicsWorld::Impl::DetachCollider(int i) {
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
    layerIndexDirty = true;
}

void PhysicsWorld::Impl::RemoveCollider(int i, Collider& c) {
    ColliderSlot& s = colliders[size_t(i)];
    contacts.SendExitsFor(s.id, c);
    DetachCollider(i);
    // The compound must let go of the shape before the slot gives it up. Even then the shape is
    // not freed at once but waits in retiredShapes for a later Sync.
    RebuildDirtyBodies();
    if (s.shape) retiredShapes.push_back(std::move(s.shape));
    s.alive = false;
    s.id = {};
    freeColliders.push_back(i);
}

int PhysicsWorld::Impl::AddBody(Rigidbody& r) {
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
    // Stands in as the compound's content while the body has no solid collider, which is also its
    // state until the next sync.
    b.placeholder = std::make_unique<btSphereShape>(0.01f);
    b.compound = std::make_unique<btCompoundShape>();
    b.compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
    // Mass 0 means immovable to Bullet, so a mass that is not above 0 becomes 1.
    b.mass = r.mass > 0.f ? r.mass : 1.f;
    b.kinematic = r.isKinematic;
    b.gravity = r.useGravity;
    btRigidBody::btRigidBodyConstructionInfo info(b.kinematic ? 0.f : b.mass, nullptr, b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    // The -1 marks this object as a body; ColliderOf, OwnerOf and LayerOf then read the second
    // index.
    b.body->setUserIndex(-1);
    b.body->setUserIndex2(i);
    Transform& t = r.transform();
    b.body->setWorldTransform(ToBt(t.Position(), t.Rotation()));
    // Bullet works out a kinematic body's velocity from the gap between this pose and the world
    // pose, so equal poses start it at rest.
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.version = t.Version();
    b.layer = r.gameObject().Layer();
    ApplyBodySettings(b, r);
    // Group 1 and mask -1 shut nothing out; which pairs may meet is left to the overlap filter.
    dynamics.addRigidBody(b.body.get(), 1, -1);
    // Takes up the velocity that was set while the body was unregistered or that RemoveBody saved,
    // so switching a body off and on keeps its motion.
    b.body->setLinearVelocity(ToBt(r.velocity_));
    b.body->setAngularVelocity(ToBt(r.angularVelocity_));
    topologyDirty = true;
    layerIndexDirty = true;
    return i;
}

// Saves the velocities before the Bullet body is destroyed and releases the colliders that hung on
// it. Their shapes stay in the slots for Reassign, which has to run before they collide again.
void PhysicsWorld::Impl::RemoveBody(int i, Rigidbody& r) {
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
    layerIndexDirty = true;
}

// Callers do this while the body is out of the world, because Bullet sorts a body in as static or
// moving when it is added. b.compound and b.children must be up to date, as the inertia and the
// contact flag come from them.
void PhysicsWorld::Impl::ApplyBodySettings(BodySlot& b, const Rigidbody& r) {
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // With no solid children just the placeholder sphere is left, and that must not push anything.
    if (b.children.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    if (b.kinematic) {
        body.setMassProps(0.f, btVector3(0, 0, 0));
        // A kinematic body is moved from outside, and asleep it would not take part in the step.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btVector3 inertia(0, 0, 0);
        b.compound->calculateLocalInertia(b.mass, inertia);
        body.setMassProps(b.mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    // setMassProps stores the inertia in the body's own axes, so the world tensor has to be worked
    // out again.
    body.updateInertiaTensor();
    // Bullet expects damping from 0 to 1: a drag of 5 gives 0.1, and from 50 upward it stays at 1.
    body.setDamping(std::clamp(b.drag * 0.02f, 0.f, 1.f), std::clamp(b.angularDrag * 0.02f, 0.f, 1.f));
    int c = int(r.constraints);
    auto factor = [c](int bx, int by, int bz) {
        return btVector3((c & bx) ? 0.f : 1.f, (c & by) ? 0.f : 1.f, (c & bz) ? 0.f : 1.f);
    };
    // A factor of 0 cancels forces and impulses along a frozen axis. With bit 2 set alone, the
    // linear factor is (1, 0, 1).
    body.setLinearFactor(factor(1 << 1, 1 << 2, 1 << 3));
    body.setAngularFactor(factor(1 << 4, 1 << 5, 1 << 6));
    b.constraints = r.constraints;
    if (b.gravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(dynamics.getGravity());
    } else {
        // Without this flag addRigidBody would give the body the world's gravity again, undoing
        // the zero set below.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

// Taking an object out drops its cached pairs and contacts, and putting it back makes the
// broadphase ask the filter anew. Needed after a change of layer, shape or ignored pairs.
void PhysicsWorld::Impl::ReAdd(btCollisionObject* o) {
    if (auto* rb = btRigidBody::upcast(o); rb && o->getUserIndex() < 0) {
        dynamics.removeRigidBody(rb);
        dynamics.addRigidBody(rb, 1, -1);
    } else {
        dynamics.removeCollisionObject(o);
        dynamics.addCollisionObject(o, 1, -1);
    }
}

// ---------------- sync ----------------
btTransform PhysicsWorld::Impl::ColliderPose(const Collider& c, bool controller) {
    Transform& t = c.transform();
    // A controller stays upright: its center is added without rotation or scale, and its
    // orientation is the identity.
    if (controller) return ToBt(t.Position() + c.center, quat(1, 0, 0, 0));
    return ToBt(t.TransformPoint(c.center), t.Rotation());
}

void PhysicsWorld::Impl::CreateOwnObject(int i, Collider& c) {
    ColliderSlot& s = colliders[size_t(i)];
    layerIndexDirty = true;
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
        // Bullet skips a pair when both sides are inactive. Triggers and controllers stay active
        // so that they go on noticing sleeping bodies, while a static solid sleeps and costs
        // nothing under a resting body.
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

// Finds the nearest registered body, starting at the collider's own object. One with slot_ -1 is
// passed over, so a body further up may take the collider.
int PhysicsWorld::Impl::BodyFor(Collider& c) const {
    for (Transform* t = &c.transform(); t; t = t->Parent())
        if (auto r = t->gameObject().GetComponent<Rigidbody>(); r && r->slot_ >= 0) return r->slot_;
    return -1;
}

// Works out where each live collider belongs and moves those whose answer has changed: into a
// body's compound, or to an object of its own.
void PhysicsWorld::Impl::Reassign() {
    topologyDirty = false;
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderSlot& s = colliders[i];
        Collider* c = Resolve(s);
        if (!c) continue;
        int body = s.controller ? -1 : BodyFor(*c);
        // A trigger under a body remembers the body but is no child: it keeps its own object,
        // which Sync moves along with the transform.
        bool child = body >= 0 && !c->isTrigger;
        if (s.assigned && body == s.body && child == s.child && s.trigger == c->isTrigger) continue;
        DetachCollider(int(i));
        s.trigger = c->isTrigger && !s.controller;
        s.layer = c->gameObject().Layer();
        layerIndexDirty = true;
        // The shape outlives DetachCollider, so this builds it for new colliders; later changes of
        // size or scale are handled in Sync.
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
    // Comes after the loop, so a body that gained several colliders is rebuilt once.
    RebuildDirtyBodies();
}

// Gives the collider's pose in the body's space by undoing the body's position and rotation: with
// an unrotated body at x = 10 and the collider's center at x = 12, the offset is 2. Scale stays in
// the offset, as Bullet bodies have none.
btTransform PhysicsWorld::Impl::ChildLocal(const BodySlot& b, const Collider& c) const {
    Transform& bt = world.Resolve(b.objectId)->transform();
    Transform& ct = c.transform();
    // On the same object position and rotation cancel out, which leaves the scaled center: (0, 1,
    // 0) at scale 2 gives (0, 2, 0).
    if (&bt == &ct) return btTransform(btQuaternion::getIdentity(), ToBt(c.center * ct.LossyScale()));
    vec3 p = glm::inverse(bt.Rotation()) * (ct.TransformPoint(c.center) - bt.Position());
    quat q = glm::inverse(bt.Rotation()) * ct.Rotation();
    return ToBt(p, q);
}

void PhysicsWorld::Impl::RebuildDirtyBodies() {
    for (size_t bi = 0; bi < bodies.size(); ++bi) {
        BodySlot& b = bodies[bi];
        if (!b.alive || !b.dirty) continue;
        b.dirty = false;
        layerIndexDirty = true;
        auto* r = static_cast<Rigidbody*>(world.ResolveComponent(b.id));
        if (!r) continue;
        // Sorting by registration makes the child order independent of the order in which
        // colliders were moved in or out.
        std::sort(b.children.begin(), b.children.end(),
                  [this](int x, int y) { return colliders[size_t(x)].seq < colliders[size_t(y)].seq; });
        auto compound = std::make_unique<btCompoundShape>();
        for (int ci : b.children) {
            ColliderSlot& s = colliders[size_t(ci)];
            Collider* c = Resolve(s);
            // A child that no longer resolves still gets an entry, because ColliderOf relies on
            // the compound and children having the same indexes.
            compound->addChildShape(c ? ChildLocal(b, *c) : btTransform::getIdentity(), s.shape.get());
        }
        if (b.children.empty()) compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
        dynamics.removeRigidBody(b.body.get());
        // The body is pointed at the new compound before the next line frees the old one. The
        // inertia comes later still, since ApplyBodySettings reads b.compound.
        b.body->setCollisionShape(compound.get());
        b.compound = std::move(compound);
        ApplyBodySettings(b, *r);
        dynamics.addRigidBody(b.body.get(), 1, -1);
    }
}

bool PhysicsWorld::Impl::QuickSyncSuffices() const {
    // Nothing moved and no layer changed since everything was last compared: only the plain fields of
    // the colliders can have changed, and those are quick to look at.
    if (topologyDirty || world.ChangeStamp() != syncedChanges) return false;
    for (const ColliderSlot& s : colliders) {
        if (!s.alive) continue;
        const Collider* c = Resolve(s);
        if (!c) continue;
        // A change of size or radius goes unnoticed here; a full sync picks it up.
        if ((c->isTrigger && !s.controller) != s.trigger || c->center != s.center) return false;
    }
    return true;
}

// Brings Bullet in line with the components. The quick form used by queries looks at transforms,
// layers, centers and trigger switches; the full one also compares shapes and body settings.
void PhysicsWorld::Impl::Sync(bool full) {
    if (!full && QuickSyncSuffices()) return;
    if (topologyDirty) Reassign();
    bool rebuild = false;
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderSlot& s = colliders[i];
        if (!s.alive) continue;
        Collider* c = Resolve(s);
        if (!c) continue;
        if ((c->isTrigger && !s.controller) != s.trigger) {   // switched at run time
            // Clearing assigned makes the Reassign below the loop place the collider anew, even if
            // its body is the same.
            s.assigned = false;
            topologyDirty = true;
            continue;
        }
        Transform& t = c->transform();
        bool moved = t.Version() != s.version;
        bool centerChanged = c->center != s.center;
        if (!full && !moved && !centerChanged && c->gameObject().Layer() == s.layer) continue;
        // Shape() is asked in a full sync alone, so a new size reaches the queries after the next
        // one.
        ColliderShape desc = full ? c->Shape() : s.desc;
        vec3 scale = s.scale;
        // Controllers keep the scale of 1 they got in Reassign.
        if (moved && !s.controller) scale = t.LossyScale();
        bool shapeChanged = !(desc == s.desc) || scale != s.scale;
        int layer = c->gameObject().Layer();
        if (shapeChanged) {
            s.desc = desc;
            s.scale = scale;
            // The object or compound still points at the old shape here, so it is set aside and
            // freed at the end.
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
            layerIndexDirty = true;
            if (s.object) ReAdd(s.object.get());
        }
        if (moved || centerChanged || shapeChanged) {
            s.version = t.Version();
            if (s.object) {
                s.object->setWorldTransform(ColliderPose(*c, s.controller));
                dynamics.updateSingleAabb(s.object.get());
            } else if (s.child && !shapeChanged) {
                BodySlot& b = bodies[size_t(s.body)];
                // On the body's own object the collider moves with the body and its local pose
                // stays the same, unless center changed. A changed shape needs no update here, as
                // the whole compound is rebuilt.
                if (&c->transform() != &world.Resolve(b.objectId)->transform() || centerChanged) {
                    auto it = std::find(b.children.begin(), b.children.end(), int(i));
                    if (it != b.children.end())
                        b.compound->updateChildTransform(int(it - b.children.begin()), ChildLocal(b, *c));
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
            // Written this way round, the test catches NaN too. The last good mass goes back into
            // the component, so a bad value is warned about once and not at each sync.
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
        // WriteBack records the version it causes, so a difference means that something other than
        // the simulation moved the transform, and the body has to follow.
        if (t.Version() != b.version) {
            b.version = t.Version();
            btTransform pose = ToBt(t.Position(), t.Rotation());
            b.body->setWorldTransform(pose);
            // A dynamic body is teleported without gaining speed. A kinematic one keeps its old
            // interpolation pose, because Bullet takes its velocity from the gap and needs that to
            // push others.
            if (!b.kinematic) {
                b.body->setInterpolationWorldTransform(pose);
                b.body->activate(true);
            }
            dynamics.updateSingleAabb(b.body.get());
        }
    }
    if (rebuild) RebuildDirtyBodies();
    // Old compounds point at these shapes until the rebuild above, so they are freed after it.
    retiredShapes.clear();
    syncedChanges = world.ChangeStamp();
}

// Copies poses from Bullet to the transforms. Kinematic bodies are left out because their
// transform leads, sleeping ones because they have not moved.
void PhysicsWorld::Impl::WriteBack() {
    for (auto& b : bodies) {
        if (!b.alive || b.kinematic || !b.body->isActive()) continue;
        GameObject* o = world.Resolve(b.objectId);
        if (!o) continue;
        const btTransform& pose = b.body->getWorldTransform();
        o->transform().SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Keeps the next Sync from taking this move for an outside one and setting the body's pose
        // again.
        b.version = o->transform().Version();
    }
}

// Takes the body's linear velocity alone, so spin adds nothing, and gives 0 for a collider without
// a body.
vec3 PhysicsWorld::Impl::VelocityOfCollider(int c) const {
    int b = colliders[size_t(c)].body;
    return b >= 0 ? ToGlm(bodies[size_t(b)].body->getLinearVelocity()) : vec3(0);
}

// ---------------- queries ----------------

void PhysicsWorld::Impl::RebuildLayerIndex() {
    layerIndexDirty = false;
    for (auto& list : byLayer) list.clear();
    for (ColliderSlot& s : colliders)
        if (s.alive && s.object) byLayer[size_t(s.layer & 31)].push_back(s.object.get());
    for (BodySlot& b : bodies) {
        if (!b.alive) continue;
        uint32_t layers = 0;
        // A body is listed once under each layer its children use: children on 3, 3 and 5 put it
        // in lists 3 and 5. The & 31 keeps the shift within the 32 lists.
        for (int child : b.children) layers |= 1u << uint32_t(colliders[size_t(child)].layer & 31);
        for (uint32_t l = 0; l < 32; ++l)
            if (layers & (1u << l)) byLayer[l].push_back(b.body.get());
    }
}

// Gathers the objects on the mask's layers and gives up once more than 32 would be listed. After a
// false, `out` may hold part of them and must not be used.
bool PhysicsWorld::Impl::FewCandidates(uint32_t mask, std::vector<btCollisionObject*>& out) {
    constexpr size_t kFew = 32;
    if (layerIndexDirty) RebuildLayerIndex();
    out.clear();
    for (uint32_t l = 0; l < 32; ++l) {
        if (!(mask & (1u << l))) continue;
        if (out.size() + byLayer[l].size() > kFew) return false;
        out.insert(out.end(), byLayer[l].begin(), byLayer[l].end());
    }
    // A body on several layers is there once per layer.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

// Slots below 0 are turned away first, so an ignore of -1 excludes no collider.
bool PhysicsWorld::Impl::PassesQuery(int c, uint32_t mask, QueryTriggers triggers, int ignore) const {
    if (c < 0 || c == ignore) return false;
    const ColliderSlot& s = colliders[size_t(c)];
    if (triggers == QueryTriggers::Ignore && s.trigger) return false;
    // The layer picks one bit of the mask: layer 3 with mask 8 gives 8 >> 3 = 1 and passes.
    return (mask >> uint32_t(s.layer & 31)) & 1u;
}

// A coarse test: a body passes as soon as one child does. The result callbacks therefore put the
// collider that was really hit through PassesQuery again.
bool PhysicsWorld::Impl::ObjectPassesQuery(const btCollisionObject* o, uint32_t mask, QueryTriggers triggers,
                                           int ignore) const {
    if (int c = o->getUserIndex(); c >= 0) return PassesQuery(c, mask, triggers, ignore);
    for (int child : bodies[size_t(o->getUserIndex2())].children)
        if (PassesQuery(child, mask, triggers, ignore)) return true;
    return false;
}

// Turns ray results into collider slots. For the nearest hit, the returned fraction shortens the
// ray, so Bullet drops what lies behind it; when collecting all hits the fraction stays as it was
// and the ray keeps its length.
struct PhysicsWorld::Impl::RayCallback final : btCollisionWorld::RayResultCallback {
    const Impl* impl;
    uint32_t mask;
    QueryTriggers triggers;
    int ignore;
    std::vector<RayHit>* all;   // every hit, or only the nearest when null
    RayHit nearest{};
    RayCallback(const Impl* i, uint32_t m, QueryTriggers t, int ig, std::vector<RayHit>* everyHit)
        : impl(i), mask(m), triggers(t), ignore(ig), all(everyHit) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return impl->ObjectPassesQuery(o, mask, triggers, ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound shape Bullet puts the child index into m_triangleIndex; without shape
        // info -1 stands for no child.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        int c = impl->ColliderOf(r.m_collisionObject, child);
        if (!impl->PassesQuery(c, mask, triggers, ignore)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RayHit hit{float(r.m_hitFraction), c, n};
        m_collisionObject = r.m_collisionObject;
        if (all) {
            all->push_back(hit);
            return m_closestHitFraction;
        }
        if (nearest.collider < 0 || hit.fraction < nearest.fraction) nearest = hit;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }
};

// dir must have length 1, and maxDistance must be the length the ray was cast with: a fraction of
// 0.25 over 20 m is 5 m.
RaycastHit PhysicsWorld::Impl::MakeHit(const RayHit& h, vec3 origin, vec3 dir, float maxDistance) const {
    RaycastHit out;
    out.distance = h.fraction * maxDistance;
    out.point = origin + dir * out.distance;
    out.normal = glm::normalize(ToGlm(h.normal));
    out.collider = Ref<Collider>(colliders[size_t(h.collider)].id);
    return out;
}

// Tests a temporary probe that is not added to the world, and returns the colliders it touches in
// registration order, each once.
void PhysicsWorld::Impl::Overlap(btCollisionShape& shape, const btTransform& pose, uint32_t mask,
                                 QueryTriggers triggers, bool firstOnly, ColliderList& out) {
    struct ContactCollector final : btCollisionWorld::ContactResultCallback {
        const Impl* impl;
        const btCollisionObject* self;
        uint32_t mask;
        QueryTriggers triggers;
        std::vector<int>& found;
        ContactCollector(const Impl* i, const btCollisionObject* s, uint32_t m, QueryTriggers t, std::vector<int>& f)
            : impl(i), self(s), mask(m), triggers(t), found(f) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return o != self && impl->ObjectPassesQuery(o, mask, triggers, -1);
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also reports points that are merely close; more than 0.0001 m apart is no
            // overlap.
            if (cp.getDistance() > 1e-4f) return 0;
            // The probe may be on either side of the pair, so the other object and its child index
            // have to be picked to match.
            bool selfFirst = w0->getCollisionObject() == self;
            const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
            int c = impl->ColliderOf(other, selfFirst ? index1 : index0);
            if (impl->PassesQuery(c, mask, triggers, -1)) found.push_back(c);
            return 0;
        }
    };
    Sync(false);
    out.clear();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    found.clear();
    ContactCollector cb(this, &probe, mask, triggers, found);
    // A mask that lets only a few objects through (the player, say) tests those alone; walking the
    // broadphase would visit everything the shape spans. Either way the same pairs reach the same exact test.
    if (FewCandidates(mask, candidates)) {
        for (btCollisionObject* o : candidates)
            if (ObjectPassesQuery(o, mask, triggers, -1)) dynamics.contactPairTest(&probe, o, cb);
    } else {
        dynamics.contactTest(&probe, cb);
    }
    // A collider may be found at several points. Sorting by seq puts the repeats side by side for
    // unique and gives the same order whichever of the two searches ran.
    std::sort(found.begin(), found.end(),
              [this](int x, int y) { return colliders[size_t(x)].seq < colliders[size_t(y)].seq; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (int c : found) {
        out.emplace_back(colliders[size_t(c)].id);
        // The search is complete by now, so firstOnly shortens the result, not the work.
        if (firstOnly) break;
    }
}


// ---------------- PhysicsWorld ----------------

PhysicsWorld::PhysicsWorld(World& world) : Module(world), impl_(std::make_unique<Impl>(world)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(vec3 gravity) {
    impl_->dynamics.setGravity(ToBt(gravity));
    // Bullet passes the new gravity on to bodies that are awake. The loop reaches the sleeping
    // ones too and wakes them, so a resting body starts to fall the new way.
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

// The order matters: Bullet must see the components' changes before it simulates, and the
// transforms are written back before Dispatch so that callbacks find objects where the step left
// them.
void PhysicsWorld::Step(float seconds) {
    if (!(seconds > 0.f)) return;
    impl_->Sync();
    // With 0 substeps Bullet takes one step of exactly this length instead of splitting or saving
    // up time.
    impl_->dynamics.stepSimulation(seconds, 0, seconds);
    impl_->WriteBack();
    impl_->contacts.Gather();
    impl_->contacts.Dispatch();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                                                QueryTriggers triggers, const Collider* ignore) {
    // A zero direction can't be normalised, and the negated comparison turns away NaN as well.
    if (glm::length(direction) < 1e-8f || !(maxDistance > 0.f)) return std::nullopt;
    impl_->Sync(false);
    vec3 dir = glm::normalize(direction);
    // Keeps an infinite distance out of the ray's end point. MakeHit gets the same limited value,
    // because the hit fraction refers to it.
    maxDistance = std::min(maxDistance, 1e6f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    Impl::RayCallback cb(impl_.get(), layerMask, triggers, ignore ? ignore->slot_ : -1, nullptr);
    impl_->dynamics.rayTest(from, to, cb);
    if (cb.nearest.collider < 0) return std::nullopt;
    return impl_->MakeHit(cb.nearest, origin, dir, maxDistance);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(vec3 origin, vec3 direction, float maxDistance, uint32_t layerMask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    if (glm::length(direction) < 1e-8f || !(maxDistance > 0.f)) return out;
    impl_->Sync(false);
    vec3 dir = glm::normalize(direction);
    maxDistance = std::min(maxDistance, 1e6f);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    auto& hits = impl_->rayHits;
    hits.clear();
    Impl::RayCallback cb(impl_.get(), layerMask, triggers, -1, &hits);
    impl_->dynamics.rayTest(from, to, cb);
    // Bullet reports hits in no particular order. Once they are sorted, the loop keeps the nearest
    // per collider: colliders 4, 7, 4 at 0.1, 0.3 and 0.5 give 4, then 7.
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    for (size_t i = 0; i < hits.size(); ++i) {
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j) seen = hits[j].collider == hits[i].collider;
        if (!seen) out.push_back(impl_->MakeHit(hits[i], origin, dir, maxDistance));
    }
    return out;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(vec3 origin, float radius, vec3 direction, float maxDistance,
                                                   uint32_t layerMask, QueryTriggers triggers, const Collider* ignore) {
    if (glm::length(direction) < 1e-8f || !(maxDistance > 0.f) || !(radius > 0.f)) return std::nullopt;
    impl_->Sync(false);
    vec3 dir = glm::normalize(direction);
    // Adds the mask and child lookup to Bullet's closest-hit callback. The slot is noted just
    // before the base class stores the point and normal, so they belong to the same hit.
    struct Cast final : btCollisionWorld::ClosestConvexResultCallback {
        const Impl* impl;
        uint32_t mask;
        QueryTriggers triggers;
        int ignore;
        int collider = -1;
        Cast(const Impl* i, uint32_t m, QueryTriggers t, int ig, btVector3 a, btVector3 b)
            : ClosestConvexResultCallback(a, b), impl(i), mask(m), triggers(t), ignore(ig) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return impl->ObjectPassesQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers,
                                           ignore);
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
    // This is how far the sphere's centre travels, not the distance to the touched point: a
    // fraction of 0.4 over 10 m gives 4.
    hit.distance = float(cb.m_closestHitFraction) * maxDistance;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    hit.collider = Ref<Collider>(impl_->colliders[size_t(cb.collider)].id);
    return hit;
}

ColliderList PhysicsWorld::OverlapSphere(vec3 center, float radius, uint32_t layerMask, QueryTriggers triggers) {
    ColliderList out;
    if (!(radius > 0.f)) return out;
    btSphereShape sphere(radius);
    impl_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers, false, out);
    return out;
}

bool PhysicsWorld::CheckSphere(vec3 center, float radius, uint32_t layerMask, QueryTriggers triggers) {
    if (!(radius > 0.f)) return false;
    btSphereShape sphere(radius);
    ColliderList out;
    impl_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers, true, out);
    return !out.empty();
}

ColliderList PhysicsWorld::OverlapBox(vec3 center, vec3 halfExtents, quat rotation, uint32_t layerMask,
                                      QueryTriggers triggers) {
    ColliderList out;
    // A single side of 0 or less is enough for an empty result.
    if (glm::any(glm::lessThanEqual(halfExtents, vec3(0)))) return out;
    btBoxShape box(ToBt(halfExtents));
    impl_->Overlap(box, ToBt(center, rotation), layerMask, triggers, false, out);
    return out;
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    uint64_t x = Pack(a.Id()), y = Pack(b.Id());
    auto key = std::make_pair(std::min(x, y), std::max(x, y));
    // insert tells whether the pair was new and erase how many entries went, so a call that
    // changes nothing ends here without disturbing Bullet.
    if (ignore ? !impl_->ignored.insert(key).second : impl_->ignored.erase(key) == 0) return;
    // Bullet keeps pairs it already found: put both back so the filter is asked again.
    for (const Collider* c : {&a, &b}) {
        // An unregistered collider has nothing in Bullet to put back. The pair is stored by
        // handle, so it applies once the collider is registered.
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
    // Cleared before the removal sends its exits: callbacks then see the collider as unregistered,
    // and a second removal from inside one returns at the check above.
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
    // BodyFor passes over a body with slot_ -1, so at the next Reassign the colliders look further
    // up or become static.
    b.slot_ = -1;
    impl_->RemoveBody(slot, b);
}

CollisionFlags PhysicsWorld::MoveController(CharacterController& c, vec3 displacement) {
    return impl_->mover.Move(c, displacement);
}

// Bullet holds the current value while the body is registered; otherwise the component's stored
// one counts.
vec3 PhysicsWorld::BodyVelocity(const Rigidbody& b, bool angular) const {
    if (b.slot_ < 0) return angular ? b.angularVelocity_ : b.velocity_;
    auto& body = *impl_->bodies[size_t(b.slot_)].body;
    return ToGlm(angular ? body.getAngularVelocity() : body.getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& b, vec3 v, bool angular) {
    (angular ? b.angularVelocity_ : b.velocity_) = v;
    // The stored value is enough for an unregistered body, as AddBody hands it to Bullet later.
    if (b.slot_ < 0) return;
    auto& body = *impl_->bodies[size_t(b.slot_)].body;
    if (angular) body.setAngularVelocity(ToBt(v));
    else body.setLinearVelocity(ToBt(v));
    // A sleeping body would not move despite its new velocity, so it is woken; setting 0 lets it
    // sleep on.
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
    // Bullet does not move a sleeping body, so it is woken before the force goes in.
    body.activate(true);
    if (torque) {
        switch (mode) {
        case ForceMode::Force: body.applyTorque(v); break;
        // Torque is inertia times angular acceleration. Bullet stores the inverse tensor, so
        // inverting it gives the inertia, and the body turns equally fast whatever its mass and
        // shape.
        case ForceMode::Acceleration: body.applyTorque(body.getInvInertiaTensorWorld().inverse() * v); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(v); break;
        // Setting a velocity bypasses the freeze factors, so they are multiplied in by hand, here
        // and for the linear case below: with y frozen, (1, 2, 3) adds (1, 0, 3).
        case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + v * body.getAngularFactor()); break;
        }
        return;
    }
    switch (mode) {
    case ForceMode::Force: body.applyCentralForce(v); break;
    // Bullet divides by the mass again: 2 m/s² on 5 kg goes in as 10 N.
    case ForceMode::Acceleration: body.applyCentralForce(v * slot.mass); break;
    case ForceMode::Impulse: body.applyCentralImpulse(v); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + v * body.getLinearFactor()); break;
    }
}

// A body that is not registered counts as awake.
bool PhysicsWorld::BodySleeping(const Rigidbody& b) const {
    return b.slot_ >= 0 && !impl_->bodies[size_t(b.slot_)].body->isActive();
}

void PhysicsWorld::WakeBody(Rigidbody& b) {
    if (b.slot_ >= 0) impl_->bodies[size_t(b.slot_)].body->activate(true);
}

} // namespace eng
