/*
 * Runs one game world: it creates and destroys objects and components, calls their hooks in a
 * fixed order, advances the clocks and switches scenes. Objects and components live in slots
 * addressed by index and generation, so a handle to something destroyed resolves to null instead
 * of to whatever reuses the slot. Step drives a frame from input through fixed steps, starts,
 * updates and late updates to destroys, a pending scene load and rendering. Changes that would
 * pull memory from under a running hook are mostly queued: destroys wait for ProcessDestroys,
 * scene loads for ApplyPendingLoad. Torn down components stay in a graveyard until SweepDead has
 * removed them from the hook lists.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

namespace {
World* gCurrent = nullptr;
// Generations come from one process-wide counter, so a handle from an earlier world never matches a
// slot of a later one.
std::atomic<uint32_t> gGeneration{1};
// Gives a fresh nonzero generation. Zero is what freed slots hold, so when the 32-bit counter
// wraps and hands out 0, the next value, 1, is taken instead.
uint32_t NextGeneration() {
    uint32_t g = gGeneration.fetch_add(1);
    return g == 0 ? gGeneration.fetch_add(1) : g;
}
} // namespace

namespace detail {
// Handles carry no world pointer; they are looked up in whichever world is current. With no
// current world the answer is null.
GameObject* ResolveObject(HandleId id) { return gCurrent ? gCurrent->Resolve(id) : nullptr; }
Component* ResolveComponent(HandleId id) { return gCurrent ? gCurrent->ResolveComponent(id) : nullptr; }
HandleId ObjectIdOf(const GameObject& o) { return o.Id(); }
HandleId ComponentIdOf(const Component& c) { return c.Id(); }
void NullHandleAccess(const char* what) {
    Log::Error("Access through an empty ", what, " (the object is gone or was never set)");
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}
} // namespace detail

namespace detail {
// Keys count from 0 and are shared by all worlds in the process, so one world's moduleByKey_ can
// have null gaps for module types that only another world has used.
int NextModuleKey() {
    static std::atomic<int> next{0};
    return next++;
}
} // namespace detail

World* World::Current() { return gCurrent; }

World::World() {
    // Worlds nest like a stack: the one that was current is remembered here and comes back when
    // this one is destroyed.
    previous_ = gCurrent;
    gCurrent = this;
    objects_.emplace_back();      // slot 0 is the null handle
    components_.emplace_back();
    scheduler_ = std::make_unique<Scheduler>(*this);
    // Until a scene is loaded, objects go into this unnamed scene. Its index of -1 is what makes
    // ReloadScene refuse it.
    active_ = std::make_unique<Scene>("", -1);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", Scene::kPersistentIndex);
}

World::~World() {
    tearingDown_ = true;
    // Everything goes, with its disabled and destroyed hooks, while modules still exist.
    auto roots = active_->roots_;
    // The loop walks a copy because DestroyNow removes each root from roots_. The Resolve test
    // skips a root that the hooks of an earlier one already took away.
    for (Transform* r : roots)
        if (Resolve(r->gameObject().id_)) DestroyNow(r->gameObject());
    auto proots = persistent_->roots_;
    for (Transform* r : proots)
        if (Resolve(r->gameObject().id_)) DestroyNow(r->gameObject());
    SweepDead();
    // These lists hold raw pointers to components, so they are emptied before the modules go.
    // Clearing the scheduler here also ends its routines while the modules still exist.
    ordered_.clear();
    typeLists_.clear();
    pendingStart_.clear();
    scheduler_->Clear();
    // Modules go in reverse creation order: later ones may use earlier ones, never the other way.
    while (!modules_.empty()) {
        auto [key, module] = std::move(modules_.back());
        // The table entry and the list entry are cleared before the module is freed, so FindModule
        // from its destructor gives null for this module and not a half-destroyed one.
        moduleByKey_[size_t(key)] = nullptr;
        modules_.pop_back();
        module.reset();
    }
    // Done last, so handles still resolve against this world in the hooks and module destructors
    // above. If a newer world is current, it stays so.
    if (gCurrent == this) gCurrent = previous_;
}

// ---------------- slots ----------------

GameObject* World::Resolve(HandleId id) const {
    // Index 0 is the null handle. Otherwise the generations must match: if slot 3 was handed out
    // with generation 17, freed, and reused with 42, the old handle {3, 17} finds 42 and gives
    // null.
    if (id.index == 0 || id.index >= objects_.size()) return nullptr;
    const ObjectSlot& s = objects_[id.index];
    return s.generation == id.generation ? s.object.get() : nullptr;
}

Component* World::ResolveComponent(HandleId id) const {
    if (id.index == 0 || id.index >= components_.size()) return nullptr;
    const ComponentSlot& s = components_[id.index];
    return s.generation == id.generation ? s.component : nullptr;
}

GameObject* World::NewObject(std::string name, Scene* scene, Transform* parent) {
    uint32_t index;
    if (!freeObjects_.empty()) {
        // Freed slots are reused last in, first out. The new generation below is what keeps old
        // handles to the same index from matching.
        index = freeObjects_.back();
        freeObjects_.pop_back();
    } else {
        index = uint32_t(objects_.size());
        objects_.emplace_back();
    }
    ObjectSlot& slot = objects_[index];
    slot.generation = NextGeneration();
    slot.object.reset(new GameObject());
    GameObject* o = slot.object.get();
    o->world_ = this;
    o->id_ = HandleId{index, slot.generation};
    o->name_ = std::move(name);
    o->sequence_ = nextSequence_++;
    // A child always takes its parent's scene; the scene argument counts only for roots.
    o->scene_ = parent ? parent->gameObject().GetScene() : scene;
    ++liveObjects_;
    auto t = std::make_unique<Transform>();
    // The Transform must be attached before anything else: AttachComponent takes the first
    // component of an object to be its Transform and leaves it out of the hook lists.
    o->transform_ = static_cast<Transform*>(AttachComponent(*o, std::move(t), TypeRegistry::Global().Find<Transform>()));
    if (parent) {
        o->transform_->parent_ = parent;
        parent->children_.push_back(o->transform_);
        o->activeInHierarchy_ = parent->gameObject().ActiveInHierarchy();
    } else {
        o->scene_->roots_.push_back(o->transform_);
    }
    return o;
}

// Takes ownership of the component, gives it a slot and handle, and enters it into the hook lists.
// No hook is called here; created and enabled hooks come from AwakenTree.
Component* World::AttachComponent(GameObject& object, std::unique_ptr<Component> c, const TypeInfo* type) {
    uint32_t index;
    if (!freeComponents_.empty()) {
        index = freeComponents_.back();
        freeComponents_.pop_back();
    } else {
        index = uint32_t(components_.size());
        components_.emplace_back();
    }
    Component* raw = c.get();
    components_[index].component = raw;
    components_[index].generation = NextGeneration();
    raw->id_ = HandleId{index, components_[index].generation};
    raw->object_ = &object;
    // A caller that knows the type passes it; otherwise the registry is asked. A component without
    // a registered type gets order 0 and shows no fields in Dump.
    raw->type_ = type ? type : TypeRegistry::Global().FindFor(*raw);
    raw->class_ = detail::ClassOf(*raw);
    raw->order_ = raw->type_ ? raw->type_->order : 0;
    raw->sequence_ = nextSequence_++;
    const bool isTransform = object.components_.empty();   // the first component of every object
    object.components_.push_back(std::move(c));
    // Transforms have no hooks: keeping them out of the hook list halves its length.
    if (!isTransform) {
        // The list is kept sorted on insertion. The new component has the highest sequence so far,
        // so it lands behind those of equal order: with orders 0, 0, 10 in the list, a new one of
        // order 0 goes to position 2.
        ordered_.insert(std::upper_bound(ordered_.begin(), ordered_.end(), raw, HookOrder), raw);
        for (TypeList& list : typeLists_)
            if (list.matches && list.matches(*raw))
                list.members.insert(std::upper_bound(list.members.begin(), list.members.end(), raw, HookOrder), raw);
    }
    return raw;
}

// Called by ListOf the first time a type is looked up. Setting matches marks the list as live, and
// from then on AttachComponent and SweepDead keep it current. The returned reference can go stale
// when another type's first lookup resizes typeLists_, so it must not be held across such calls.
const std::vector<Component*>& World::BuildList(int key, TypeTest matches) const {
    if (size_t(key) >= typeLists_.size()) typeLists_.resize(size_t(key) + 1);
    TypeList& list = typeLists_[size_t(key)];
    list.matches = matches;
    list.members.clear();
    // ordered_ is already in hook order, so filtering it needs no sort.
    for (Component* c : ordered_)
        if (!c->destroyed_ && matches(*c)) list.members.push_back(c);
    return list.members;
}

World::ScratchIds::ScratchIds(const World& world)
    : ids(world.scratchDepth_ < world.scratchIds_.size() ? world.scratchIds_[world.scratchDepth_]
                                                          : world.scratchIds_.emplace_back()),
      world_(world) {
    // The buffer was picked at the old depth, so a nested lookup now gets the next one. The
    // buffers sit in a deque because adding one at the back leaves references to the others valid,
    // which the outer lookup's ids relies on.
    ++world_.scratchDepth_;
    ids.clear();
}

Module& World::AddModule(int key, std::unique_ptr<Module> module) {
    if (size_t(key) >= moduleByKey_.size()) moduleByKey_.resize(size_t(key) + 1, nullptr);
    moduleByKey_[size_t(key)] = module.get();
    modules_.emplace_back(key, std::move(module));
    return *modules_.back().second;
}

// Sequences are unique within a world, so two different components never compare equal and the
// order does not depend on the sort used.
bool World::HookOrder(const Component* a, const Component* b) {
    if (a->order_ != b->order_) return a->order_ < b->order_;
    return a->sequence_ < b->sequence_;
}

// ---------------- creation ----------------

ObjectRef World::CreateObject(std::string name, Transform* parent) {
    GameObject* o = NewObject(std::move(name), active_.get(), parent);
    return o->Self();
}

// Shared path of all Instantiate overloads. Position and rotation come as a pair: both set, or
// both null to keep the template's own. Errors from the builder are logged but do not stop the
// instance; only a missing root does.
ObjectRef World::InstantiateTree(const Prefab& prefab, Transform* parent, const vec3* position, const quat* rotation) {
    if (!prefab) {
        Log::Error("Instantiate: the template is missing");
        return {};
    }
    ObjectBuilder builder(*this, parent ? parent->gameObject().GetScene() : active_.get(), prefab->file);
    GameObject* root = builder.BuildTemplate(*prefab, parent);
    builder.Resolve();
    for (auto& e : builder.Errors()) Log::Error(e);
    if (!root) return {};
    // The pose is set before Awaken, so created hooks already see the object in its final place.
    if (position && rotation) root->transform().SetPositionAndRotation(*position, *rotation);
    Awaken(*root);   // created hooks run inside the call
    return root->Self();
}

ObjectRef World::Instantiate(const Prefab& prefab, Transform* parent) {
    return InstantiateTree(prefab, parent, nullptr, nullptr);
}

ObjectRef World::Instantiate(const Prefab& prefab, vec3 position, quat rotation, Transform* parent) {
    return InstantiateTree(prefab, parent, &position, &rotation);
}

// Describes the original as a template, so cloning an object and instantiating a prefab share one
// path. The description is taken at the time of the call.
Prefab World::CopyOf(ObjectRef original) {
    GameObject* o = original.Get();
    if (!o) {
        Log::Error("Instantiate: the original object is gone");
        return nullptr;
    }
    PrefabData copy{o->Name(), "(copy of " + o->Path() + ")", ObjectBuilder::Describe(*o)};
    // The suffix adds up: a copy of Crate is named Crate(Clone), and a copy of that one
    // Crate(Clone)(Clone).
    copy.object["name"] = o->Name() + "(Clone)";
    return std::make_shared<const PrefabData>(std::move(copy));
}

ObjectRef World::Instantiate(ObjectRef original, Transform* parent) {
    Prefab copy = CopyOf(original);
    return copy ? InstantiateTree(copy, parent, nullptr, nullptr) : ObjectRef();
}

ObjectRef World::Instantiate(ObjectRef original, vec3 position, quat rotation, Transform* parent) {
    Prefab copy = CopyOf(original);
    return copy ? InstantiateTree(copy, parent, &position, &rotation) : ObjectRef();
}

void World::DontDestroyOnLoad(ObjectRef ref) {
    GameObject* o = ref.Get();
    if (!o) return;
    // The whole tree moves, whichever object in it was named, since a child cannot be in another
    // scene than its root.
    Transform& root = o->transform().Root();
    GameObject& r = root.gameObject();
    if (r.GetScene() == persistent_.get()) return;
    auto& roots = r.GetScene()->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), &root), roots.end());
    persistent_->roots_.push_back(&root);
    // The root lists are already updated; this sets the scene pointer on the root and all its
    // descendants.
    MoveToScene(r, persistent_.get());
}

void World::MoveToScene(GameObject& object, Scene* scene) {
    object.scene_ = scene;
    for (Transform* c : object.transform().children_) MoveToScene(c->gameObject(), scene);
}

// ---------------- activation ----------------

void World::RefreshActiveCache(GameObject& o) {
    // An object is active when its own flag is set and its parent's cached state is true. The
    // parent's value is therefore written before the recursion reaches the children.
    Transform* p = o.transform().Parent();
    o.activeInHierarchy_ = o.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    for (Transform* c : o.transform().children_) RefreshActiveCache(c->gameObject());
}

void World::HierarchyChanged(GameObject& object, bool wasActive) {
    // The caller passes the state from before its change. Only a real switch runs hooks: inactive
    // to active awakens the tree, active to inactive deactivates it, and otherwise just the cache
    // is refreshed. The refresh comes first so that hooks see the new state.
    if (!wasActive) {
        RefreshActiveCache(object);
        if (object.activeInHierarchy_) Awaken(object);
    } else {
        RefreshActiveCache(object);
        if (!object.activeInHierarchy_) DeactivateTree(object);
    }
}

void World::Awaken(GameObject& root) {
    // While this is above zero, LoadScene only records its request, so a created hook cannot
    // unload the scene whose tree is being walked. It is a counter because a hook may instantiate
    // more trees, which nest.
    ++awakening_;
    AwakenTree(root);
    --awakening_;
}

void World::AwakenTree(GameObject& o) {
    if (!o.activeInHierarchy_) return;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        // Tested again for each component, because the hook of an earlier one may have deactivated
        // the object.
        if (!o.activeInHierarchy_) return;
        Component* c = o.components_[i].get();
        if (c->destroyed_) continue;
        if (!c->created_) {
            // The flag is set before the hook, so a walk of the same tree started from inside
            // OnCreate does not create the component twice. OnStart is only queued here; RunStarts
            // calls it later.
            c->created_ = true;
            pendingStart_.push_back(c);
            c->OnCreate();
        }
        // enabledHookOn_ pairs the hooks: OnEnable runs only when it is off and OnDisable only
        // when it is on. The active state is read again since OnCreate may have just changed it.
        if (c->enabled_ && !c->enabledHookOn_ && o.activeInHierarchy_) {
            c->enabledHookOn_ = true;
            c->OnEnable();
        }
    }
    // A copy, as hooks may add or move children during the walk. Parents get their hooks before
    // their children.
    auto children = o.transform().children_;
    HandleId self = o.id_;
    for (Transform* child : children) {
        if (!Resolve(self)) return;
        // The child may have been moved away by a hook; only walk those still under us.
        if (child->parent_ != o.transform_) continue;
        AwakenTree(child->gameObject());
    }
}

void World::DeactivateTree(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        scheduler_->StopAll(c->id_);   // routines end with their object's deactivation
        if (c->enabledHookOn_) {
            // Cleared before the call, so a nested deactivation from inside OnDisable does not run
            // the hook a second time.
            c->enabledHookOn_ = false;
            c->OnDisable();
        }
    }
    auto children = o.transform().children_;
    // The caches are already refreshed, so a child that is switched off itself is skipped: it was
    // inactive before and its subtree has had its disable hooks.
    for (Transform* child : children)
        if (child->gameObject().activeSelf_ || child->gameObject().activeInHierarchy_) DeactivateTree(child->gameObject());
}

// ---------------- destroy ----------------

void World::Destroy(ObjectRef ref, float delay) {
    GameObject* o = ref.Get();
    if (!o) return;
    // The earliest request wins: an immediate one always goes at the end of this frame, and a later
    // timed one never postpones what was asked before.
    const double at = time_.time + double(std::max(0.f, delay));
    if (delay <= 0.f) o->destroyRequested_ = true;
    // A negative destroyAt_ means not queued yet, so an object enters the queue once. Asked at
    // time 10 with a delay of 5 it is due at 15; asked again at time 11 with a delay of 2, the
    // earlier of 15 and 13 wins. The clock is the scaled one, so at time scale 0 a delayed destroy
    // does not come closer.
    if (o->destroyAt_ >= 0.0) {
        o->destroyAt_ = std::min(o->destroyAt_, at);
        return;
    }
    o->destroyAt_ = at;
    destroyQueue_.push_back(o->id_);
}

void World::Destroy(Component* c) {
    if (!c) return;
    if (c->Is<Transform>()) {
        Log::Error("A Transform cannot be destroyed; destroy its object instead");
        return;
    }
    // The handle is queued, not the pointer. A component queued twice, or gone with its object in
    // the meantime, no longer resolves and is skipped.
    componentDestroyQueue_.push_back(c->id_);
}

void World::ProcessDestroys() {
    // Destroy hooks may ask for more destroys; those go in the same pass.
    for (int round = 0; round < 64; ++round) {
        bool any = false;
        if (!componentDestroyQueue_.empty()) {
            // The queue is moved out, so requests made by hooks go into a fresh one for the next
            // round instead of growing the one being walked.
            auto queue = std::move(componentDestroyQueue_);
            componentDestroyQueue_.clear();
            for (HandleId id : queue)
                if (Component* c = ResolveComponent(id)) {
                    DestroyComponentNow(*c);
                    any = true;
                }
        }
        std::vector<HandleId>& due = destroysDue_;
        std::vector<HandleId>& later = destroysLater_;
        due.clear();
        later.clear();
        for (HandleId id : destroyQueue_) {
            GameObject* o = Resolve(id);
            if (!o) continue;
            (o->destroyAt_ <= time_.time ? due : later).push_back(id);
        }
        // What is not due goes back before any hook runs. Requests from the hooks below are then
        // added behind it and seen in the next round.
        destroyQueue_.swap(later);
        for (HandleId id : due)
            if (GameObject* o = Resolve(id)) {
                DestroyNow(*o);
                any = true;
            }
        // A round that destroyed nothing ends the loop. If hooks keep asking through all 64
        // rounds, the remaining requests stay queued for the next frame.
        if (!any) break;
    }
    SweepDead();
}

void World::SweepDead() {
    if (!sweepNeeded_) return;
    sweepNeeded_ = false;
    // The hook and type lists drop what went before the memory is freed.
    auto gone = [](Component* c) { return c->destroyed_; };
    ordered_.erase(std::remove_if(ordered_.begin(), ordered_.end(), gone), ordered_.end());
    for (TypeList& list : typeLists_)
        list.members.erase(std::remove_if(list.members.begin(), list.members.end(), gone), list.members.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
    // Components are freed before the objects, so a component's object pointer is still valid in
    // its destructor.
    graveyard_.clear();
    graveyardObjects_.clear();
}

// Tears down one component and leaves its object alive. The handle still resolves during OnDisable
// and OnDestroy; the slot is released only afterwards.
void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    if (c.enabledHookOn_) {
        c.enabledHookOn_ = false;
        c.OnDisable();
    }
    scheduler_->OwnerGone(c.id_);
    // A component that never had OnCreate, for instance on an object that was never active, gets
    // no OnDestroy either.
    if (c.created_) c.OnDestroy();
    c.destroyed_ = true;
    sweepNeeded_ = true;
    components_[c.id_.index].component = nullptr;
    components_[c.id_.index].generation = 0;
    freeComponents_.push_back(c.id_.index);
    auto& list = c.object_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &c) {
            graveyard_.push_back(std::move(*it));   // freed after the hook lists drop it
            list.erase(it);
            break;
        }
}

void World::DestroyNow(GameObject& root) {
    // Mark the whole tree first, so that hooks see it as going.
    std::vector<GameObject*> tree;
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        tree.push_back(&o);
        o.destroyRequested_ = true;
        for (Transform* c : o.transform().children_) collect(c->gameObject());
    };
    // Collected parents first; the release at the end walks the same list backwards.
    collect(root);
    HandleId rootId = root.id_;
    sweepNeeded_ = true;

    // Two passes over the tree: every OnDisable runs before the first OnDestroy, so a disable hook
    // can still reach components elsewhere in the tree that have not been destroyed.
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabledHookOn_) {
                c->enabledHookOn_ = false;
                c->OnDisable();
            }
        }
    for (GameObject* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            scheduler_->OwnerGone(c->id_);
            if (c->created_ && !c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
            c->destroyed_ = true;
        }
    if (!Resolve(rootId)) return;

    // Unlink the root from its parent or scene.
    Transform& rt = root.transform();
    auto& siblings = rt.Siblings();
    // Only the root is unlinked, since the links inside the tree disappear together with it.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &rt), siblings.end());
    rt.parent_ = nullptr;

    // Children first: nothing points at a freed parent.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) {
            // The slot is released at once, so handles turn null here, while the memory lives on
            // in the graveyard until SweepDead.
            components_[c->id_.index].component = nullptr;
            components_[c->id_.index].generation = 0;
            freeComponents_.push_back(c->id_.index);
            graveyard_.push_back(std::move(c));
        }
        o->components_.clear();
        uint32_t index = o->id_.index;
        objects_[index].generation = 0;
        graveyardObjects_.push_back(std::move(objects_[index].object));
        freeObjects_.push_back(index);
        --liveObjects_;
    }
}

// ---------------- frame ----------------

template <class F> void World::RunHook(F&& call, bool startedOnly) {
    // A buffer per nesting level: a hook may send application events, which run hooks in turn.
    std::vector<Component*>& list =
        hookDepth_ < hookScratch_.size() ? hookScratch_[hookDepth_] : hookScratch_.emplace_back();
    ++hookDepth_;
    // The hooks run over a copy, because a hook that adds a component changes ordered_. Components
    // added meanwhile wait for the next pass.
    list.assign(ordered_.begin(), ordered_.end());
    for (Component* c : list) {
        // State is read right before each call, so a component that an earlier hook disabled or
        // deactivated in this pass is skipped.
        if (c->destroyed_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
        if (startedOnly && !c->started_) continue;
        call(*c);
    }
    --hookDepth_;
}

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    // The buffers are kept: components that wait (disabled, or on inactive objects) come back each frame.
    std::vector<Component*>& batch = startBatch_;
    batch.clear();
    // The swap leaves pendingStart_ empty, so components created by the OnStart hooks collect
    // there and start next frame.
    batch.swap(pendingStart_);
    std::sort(batch.begin(), batch.end(), HookOrder);   // no two alike: every component has its own sequence
    std::vector<Component*>& waiting = startWaiting_;
    waiting.clear();
    for (Component* c : batch) {
        if (c->destroyed_ || c->started_) continue;
        if (!c->enabled_ || !c->object_->activeInHierarchy_) {
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        c->OnStart();
    }
    // Those still waiting keep their place ahead of components created during these hooks.
    waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(waiting);
}

void World::RunFixedSteps() {
    // Scaled frame time is saved up and spent in whole fixed steps. With a fixed step of 0.02 and
    // a frame of 0.05, two steps run and 0.01 is carried over. The small tolerance keeps rounding
    // from delaying a step that is due.
    fixedAccumulator_ += double(time_.deltaTime);
    const float frameDelta = time_.deltaTime;
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= double(time_.fixedDeltaTime) && time_.timeScale > 0.f) {
        fixedAccumulator_ -= double(time_.fixedDeltaTime);
        if (++steps > 64) {   // never spiral: drop what is left
            fixedAccumulator_ = 0.0;
            break;
        }
        time_.inFixedStep = true;
        // During a step deltaTime reads as the fixed step, so code in OnFixedUpdate can use the
        // same field. The frame's value is put back after each step.
        time_.deltaTime = time_.fixedDeltaTime;
        time_.fixedTime += double(time_.fixedDeltaTime);
        ++time_.fixedStepCount;
        RunHook([](Component& c) { c.OnFixedUpdate(); }, true);
        for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->Run(Phase::FixedStep);
        scheduler_->FixedStepPass();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void World::Step(float realDelta) {
    if (realDelta < 0.f) realDelta = 0.f;
    World* saved = gCurrent;
    // Handles resolve against this world for the whole frame, even if another one is current
    // outside it.
    gCurrent = this;
    inFrame_ = true;

    ++time_.frameCount;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += double(realDelta);
    // The cap applies before the scale: a real delta of 0.5 with a maximum of 0.1 and a time scale
    // of 2 gives 0.2. The unscaled clock above takes the full 0.5.
    time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += double(time_.deltaTime);

    auto runPhase = [this](Phase p) {
        // An index loop, because a module may create another through GetModule, which grows
        // modules_.
        for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->Run(p);
    };
    runPhase(Phase::Input);
    {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(postMutex_);
            // The lock covers only the swap. Posted work can therefore call Post itself without a
            // deadlock, and what it posts runs next frame.
            work.swap(posted_);
        }
        for (auto& w : work) w();
    }
    // Fixed steps come before starts, and both they and OnUpdate reach started components only. A
    // component starting in this frame gets OnUpdate now but its first OnFixedUpdate next frame at
    // the earliest.
    RunFixedSteps();
    RunStarts();
    RunHook([](Component& c) { c.OnUpdate(); }, true);
    scheduler_->FramePass();
    runPhase(Phase::Navigation);
    runPhase(Phase::Animation);
    RunHook([](Component& c) { c.OnLateUpdate(); }, true);
    runPhase(Phase::Tween);
    runPhase(Phase::CameraRig);
    ProcessDestroys();
    // Runs after the destroys and before rendering, so the frame already shows the new scene.
    // inFrame_ is still set, so a load requested by the new scene's hooks waits for the end of the
    // next frame.
    ApplyPendingLoad();
    runPhase(Phase::Render);

    inFrame_ = false;
    gCurrent = saved ? saved : this;
}

void World::Post(std::function<void()> work) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(work));
}

void World::SendApplicationPause(bool paused) {
    // Passing false includes components that have not had OnStart yet; they must still be enabled
    // and on active objects.
    RunHook([paused](Component& c) { c.OnApplicationPause(paused); }, false);
}

void World::SendApplicationQuit() {
    RunHook([](Component& c) { c.OnApplicationQuit(); }, false);
}

// ---------------- lookup ----------------

void World::ForEachObject(const std::function<void(GameObject&)>& f) const {
    // Visits inactive objects too, each parent before its children. Root lists are copied but
    // child lists are walked in place, so f must not add, remove or move children.
    std::function<void(Transform*)> walk = [&](Transform* t) {
        f(t->gameObject());
        for (Transform* c : t->children_) walk(c);
    };
    auto roots = active_->roots_;
    for (Transform* r : roots) walk(r);
    auto proots = persistent_->roots_;
    for (Transform* r : proots) walk(r);
}

ObjectRef World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return {};
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (path.front() == '/') path.remove_prefix(1);
        // A path is matched from the scene roots down: /A/B/C splits into the root name A and the
        // rest B/C. When several roots share the name, one whose match is missing or inactive does
        // not end the search.
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (const Scene* s : {active_.get(), persistent_.get()})
            for (Transform* r : s->roots_)
                if (r->gameObject().Name() == first)
                    if (Transform* t = r->Find(rest); t && t->gameObject().ActiveInHierarchy())
                        return t->gameObject().Self();
        return {};
    }
    ObjectRef found;
    // The walk cannot stop early, so the found test keeps the first match in scene order. A plain
    // name matches at any depth, unlike a path.
    ForEachObject([&](GameObject& o) {
        if (!found && o.ActiveInHierarchy() && o.Name() == nameOrPath) found = o.Self();
    });
    return found;
}

ObjectRef World::FindWithTag(std::string_view tag) const {
    ObjectRef found;
    ForEachObject([&](GameObject& o) {
        if (!found && o.ActiveInHierarchy() && o.Tag() == tag) found = o.Self();
    });
    return found;
}

std::vector<ObjectRef> World::FindAllWithTag(std::string_view tag) const {
    std::vector<ObjectRef> out;
    ForEachObject([&](GameObject& o) {
        if (o.ActiveInHierarchy() && o.Tag() == tag) out.push_back(o.Self());
    });
    return out;
}

// ---------------- scenes ----------------

void World::SetBuildList(std::vector<SceneEntry> entries, std::vector<SceneEntry> extras) {
    buildList_ = std::move(entries);
    extraScenes_ = std::move(extras);
}

const SceneEntry* World::EntryAt(int index) const {
    // Two ranges share one index space: 0 up to the list size, and from kFirstExtraScene on, where
    // 1002 means extraScenes_[2]. Anything between gives null. The pointer lasts only until
    // SetBuildList replaces the lists.
    if (index >= 0 && index < int(buildList_.size())) return &buildList_[size_t(index)];
    if (index >= kFirstExtraScene && index - kFirstExtraScene < int(extraScenes_.size()))
        return &extraScenes_[size_t(index - kFirstExtraScene)];
    return nullptr;
}

int World::BuildIndexOf(std::string_view name) const {
    // The build list is searched first, so it hides an extra scene of the same name.
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return int(i);
    for (size_t i = 0; i < extraScenes_.size(); ++i)
        if (extraScenes_[i].name == name) return kFirstExtraScene + int(i);
    return -1;
}

const std::string& World::SceneNameAt(int index) const {
    // A static empty string, so that a reference can be returned for an unknown index.
    static const std::string none;
    const SceneEntry* e = EntryAt(index);
    return e ? e->name : none;
}

bool World::HasScene(int buildIndex) const {
    const SceneEntry* e = EntryAt(buildIndex);
    return e && e->build;
}

bool World::SceneAvailable(int buildIndex) const {
    const SceneEntry* e = EntryAt(buildIndex);
    if (!e) {
        Log::Error("Scene with build index ", buildIndex, " is not in the build list");
        return false;
    }
    if (!e->build) {
        Log::Error("Scene ", buildIndex, " \"", e->name, "\" is not built yet");
        return false;
    }
    return true;
}

bool World::LoadScene(int buildIndex) {
    if (!SceneAvailable(buildIndex)) return false;
    // A deferred load returns true for accepted, not for built. There is room for one pending
    // index, so the last request before the load wins.
    if (inFrame_ || awakening_ > 0) {
        pendingLoad_ = buildIndex;
        return true;
    }
    return BuildScene(buildIndex);
}

bool World::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '", name, "' is not in the build list");
        return false;
    }
    return LoadScene(index);
}

std::shared_ptr<const AsyncLoad> World::LoadSceneAsync(int buildIndex) {
    if (!SceneAvailable(buildIndex)) return nullptr;
    auto op = std::make_shared<AsyncLoad>();
    // Deferred even outside a frame: the load happens at the end of the next Step, and the caller
    // watches the returned object for the result.
    pendingLoad_ = buildIndex;
    pendingAsync_.push_back(op);
    return op;
}

std::shared_ptr<const AsyncLoad> World::LoadSceneAsync(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("Scene '", name, "' is not in the build list");
        return nullptr;
    }
    return LoadSceneAsync(index);
}

bool World::ReloadScene() {
    int index = active_->BuildIndex();
    if (index < 0) {
        Log::Error("The active scene is not in the build list; nothing to reload");
        return false;
    }
    return LoadScene(index);
}

void World::ApplyPendingLoad() {
    if (pendingLoad_ < 0) return;
    int index = pendingLoad_;
    // Index and waiting operations are taken out before building, so that requests made by the new
    // scene's hooks are recorded as new ones and not wiped.
    pendingLoad_ = -1;
    auto ops = std::move(pendingAsync_);
    pendingAsync_.clear();
    bool ok = BuildScene(index);
    for (auto& op : ops) {
        op->progress = 1.f;
        op->isDone = true;
        op->failed = !ok;
    }
}

void World::UnloadActiveScene() {
    // Destroy hooks may create objects in the scene that is going; those go too.
    for (int round = 0; round < 8 && !active_->roots_.empty(); ++round) {
        auto roots = active_->roots_;
        for (Transform* r : roots)
            if (Resolve(r->gameObject().id_)) DestroyNow(r->gameObject());
        // Sweeping in each round frees what went before the next look at the roots. The rounds are
        // capped, so hooks that keep creating objects cannot loop forever.
        SweepDead();
    }
    // Handles of objects that went with the scene are dropped; timed destroys of persistent
    // objects stay queued.
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [this](HandleId id) { return !Resolve(id); }),
                        destroyQueue_.end());
    // Modules are told after the objects are gone but before BuildScene replaces the Scene, so the
    // reference they get is still valid.
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->SceneUnloaded(*active_);
}

bool World::BuildScene(int buildIndex) {
    const SceneEntry entry = *EntryAt(buildIndex);   // a copy: a hook may replace the build list
    UnloadActiveScene();
    active_ = std::make_unique<Scene>(entry.name, buildIndex);
    // Raised for the whole build, so a LoadScene from a module or a created hook is recorded
    // instead of replacing the scene halfway.
    ++awakening_;
    bool ok = entry.build(*this, *active_);
    // Modules see the complete set of objects before the first created hook runs. This and the
    // hooks below happen even when the build returned false, since part of the scene may exist.
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->SceneObjectsCreated(*active_);
    auto roots = active_->roots_;
    for (Transform* r : roots)
        if (Resolve(r->gameObject().id_)) AwakenTree(r->gameObject());
    --awakening_;
    Log::Info("Loaded scene ", buildIndex, " \"", entry.name, "\"");
    OnSceneLoaded.Raise(*active_);
    if (awakening_ == 0 && !inFrame_ && pendingLoad_ >= 0 && pendingAsync_.empty()) {
        // A created hook asked for another scene: it comes now, as it would at the end of a frame.
        ApplyPendingLoad();
    }
    return ok;
}

// ---------------- dump ----------------

nlohmann::ordered_json World::Dump() const {
    using J = nlohmann::ordered_json;
    // The ordered JSON type keeps keys in insertion order, so the order of the assignments below
    // is the order in the output.
    J out;
    out["scene"] = {{"name", active_->Name()}, {"buildIndex", active_->BuildIndex()}};
    out["time"] = {{"frame", time_.frameCount}, {"time", time_.time}, {"unscaledTime", time_.unscaledTime},
                   {"timeScale", time_.timeScale}};
    J objects = J::array();
    FieldWriteContext ctx;
    ForEachObject([&](GameObject& o) {
        J obj;
        obj["path"] = o.Path();
        obj["scene"] = o.GetScene()->IsPersistent() ? "DontDestroyOnLoad" : o.GetScene()->Name();
        obj["active"] = o.ActiveInHierarchy();
        obj["tag"] = o.Tag();
        obj["layer"] = o.Layer();
        vec3 p = o.transform().Position();
        vec3 e = o.transform().EulerAngles();
        obj["position"] = J::array({p.x, p.y, p.z});
        obj["rotation"] = J::array({e.x, e.y, e.z});
        J comps = J::array();
        for (auto& c : o.Components()) {
            // The Transform's pose is already written with the object as world position and Euler
            // angles.
            if (c->Is<Transform>()) continue;
            J cj;
            cj["type"] = c->TypeName();
            cj["enabled"] = c->Enabled();
            J fields = J::object();
            if (c->type_)
                for (auto& f : c->type_->fields) fields[f.name] = f.write(*c, ctx);
            cj["fields"] = std::move(fields);
            comps.push_back(std::move(cj));
        }
        obj["components"] = std::move(comps);
        objects.push_back(std::move(obj));
    });
    out["objects"] = std::move(objects);
    return out;
}

} // namespace eng
