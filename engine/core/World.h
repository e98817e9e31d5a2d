#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eng {

namespace detail {
// Dense keys for module types, handed out on first use: GetModule indexes a table.
int NextModuleKey();
template <class M> int ModuleKey() {
    static const int key = NextModuleKey();
    return key;
}
} // namespace detail

// One entry of the build list: a scene by index and name, and how to build its objects.
struct SceneEntry {
    std::string name;
    // Builds the scene's objects (no hooks); false when it could not (already logged). An entry without a
    // build function is a scene that does not exist yet: loading it is refused like an unknown one.
    std::function<bool(World&, Scene&)> build;
};

// An asynchronous scene load; done once the scene's objects exist and their created hooks have run.
struct AsyncLoad {
    bool isDone = false;
    bool failed = false;
    float progress = 0.f;
};

// The world owns the scenes and their objects, the clocks, the scheduler and the engine modules.
// One world is current at a time (the latest one created); handles resolve against it.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] static World* Current();

    // frame
    void Step(float realDeltaSeconds);   // one whole frame
    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] bool InFrame() const { return inFrame_; }
    [[nodiscard]] Scheduler& scheduler() { return *scheduler_; }

    // objects
    ObjectRef CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(ObjectRef object, float delaySeconds = 0.f);   // deferred to the end of the frame; the earliest request wins
    void Destroy(Component* component);                         // a single component, end of frame
    ObjectRef Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    ObjectRef Instantiate(const Prefab& prefab, vec3 position, quat rotation, Transform* parent = nullptr);
    ObjectRef Instantiate(ObjectRef original, vec3 position, quat rotation, Transform* parent = nullptr);
    ObjectRef Instantiate(ObjectRef original, Transform* parent = nullptr);
    void DontDestroyOnLoad(ObjectRef object);   // moves its root to the persistent scene

    // lookup (active objects only unless asked)
    [[nodiscard]] ObjectRef Find(std::string_view nameOrPath) const;
    [[nodiscard]] ObjectRef FindWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<ObjectRef> FindAllWithTag(std::string_view tag) const;
    // Components of a type in hook order (Transforms are not searched: find objects instead). The world
    // keeps a list per looked-up type, so these never walk the other components.
    template <class T> [[nodiscard]] Ref<T> FindObjectOfType(bool includeInactive = false) const;
    template <class T> [[nodiscard]] std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) const;
    // The same into a buffer the caller keeps (cleared first), so a frame's lookups need no allocation.
    template <class T> void FindObjectsOfType(std::vector<Ref<T>>& out, bool includeInactive = false) const;
    // Calls f on each component that FindObjectsOfType would give, in that order, skipping those gone
    // by the time their turn comes; components added meanwhile wait for the next call.
    template <class T, class F> void ForEachObjectOfType(F&& f, bool includeInactive = false) const;
    void ForEachObject(const std::function<void(GameObject&)>& f) const;  // scene order, persistent last
    [[nodiscard]] GameObject* Resolve(HandleId id) const;
    [[nodiscard]] Component* ResolveComponent(HandleId id) const;
    [[nodiscard]] size_t ObjectCount() const { return liveObjects_; }
    // Bumped by every transform change and layer change: a module that saw the same stamp last time
    // knows that nothing moved since.
    [[nodiscard]] uint64_t ChangeStamp() const { return changeStamp_; }

    // scenes
    // The build list: scenes 0..n-1. Extra scenes (tests, tools) are loadable too, by name or by their
    // index, which counts from kFirstExtraScene.
    void SetBuildList(std::vector<SceneEntry> entries, std::vector<SceneEntry> extras = {});
    static constexpr int kFirstExtraScene = 1000;
    [[nodiscard]] int BuildListSize() const { return int(buildList_.size()); }
    [[nodiscard]] int BuildIndexOf(std::string_view name) const;   // -1 when unknown
    [[nodiscard]] const std::string& SceneNameAt(int index) const;
    // A scene exists at that index and can be loaded (asking logs nothing).
    [[nodiscard]] bool HasScene(int buildIndex) const;
    bool LoadScene(int buildIndex);     // during a frame: at the end of the frame; otherwise now
    bool LoadScene(std::string_view name);
    std::shared_ptr<const AsyncLoad> LoadSceneAsync(int buildIndex);   // nullptr for an unknown scene
    std::shared_ptr<const AsyncLoad> LoadSceneAsync(std::string_view name);
    bool ReloadScene();
    [[nodiscard]] Scene& ActiveScene() { return *active_; }
    [[nodiscard]] const Scene& ActiveScene() const { return *active_; }
    [[nodiscard]] Scene& PersistentScene() { return *persistent_; }
    [[nodiscard]] int ActiveSceneBuildIndex() const { return active_->BuildIndex(); }
    Event<Scene&> OnSceneLoaded;        // after the created and enabled hooks of the new scene

    // modules: created on first use, in that order; each runs at every phase
    template <class M> M& GetModule();
    template <class M> [[nodiscard]] M* FindModule() const;

    // work posted from any thread, run on the main thread at the start of the next frame
    void Post(std::function<void()> work);

    // application
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    void RequestQuit() { quitRequested_ = true; }
    [[nodiscard]] bool QuitRequested() const { return quitRequested_; }

    // a JSON picture of every live object and every registered field (the --dump output)
    [[nodiscard]] nlohmann::ordered_json Dump() const;

    // Runs the created and enabled hooks of a freshly built tree (scene loading and Instantiate use it).
    void Awaken(GameObject& root);
    [[nodiscard]] int BuildDepth() const { return awakening_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class ObjectBuilder;

    struct ObjectSlot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 0;
    };
    struct ComponentSlot {
        Component* component = nullptr;
        uint32_t generation = 0;
    };
    GameObject* NewObject(std::string name, Scene* scene, Transform* parent);
    ObjectRef InstantiateTree(const Prefab& prefab, Transform* parent, const vec3* position, const quat* rotation);
    static Prefab CopyOf(ObjectRef original);
    Component* AttachComponent(GameObject& object, std::unique_ptr<Component> c, const struct TypeInfo* type);

    template <class F> void RunHook(F&& call, bool startedOnly);

    // per-type lists
    using TypeTest = bool (*)(const Component&);
    struct TypeList {
        TypeTest matches = nullptr;   // null until the type is first looked up
        std::vector<Component*> members;   // live (and, until the sweep, just destroyed) ones in hook order
    };
    template <class T> const std::vector<Component*>& ListOf() const {
        const int key = detail::ComponentKey<T>();
        if (size_t(key) < typeLists_.size() && typeLists_[size_t(key)].matches)
            return typeLists_[size_t(key)].members;
        return BuildList(key, [](const Component& c) { return c.Is<T>(); });
    }
    const std::vector<Component*>& BuildList(int key, TypeTest matches) const;
    static bool Listed(const Component& c, bool includeInactive);
    // Reusable id buffers for lookups in progress (one per nesting level), so that nested lookups do not
    // share one and a frame's lookups do not allocate.
    class ScratchIds {
    public:
        explicit ScratchIds(const World& world);
        ~ScratchIds() { --world_.scratchDepth_; }
        ScratchIds(const ScratchIds&) = delete;
        ScratchIds& operator=(const ScratchIds&) = delete;
        std::vector<HandleId>& ids;
    private:
        const World& world_;
    };
    Module& AddModule(int key, std::unique_ptr<Module> module);
    void RunStarts();
    void RunFixedSteps();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void ApplyPendingLoad();
    bool SceneAvailable(int buildIndex) const;
    bool BuildScene(int buildIndex);
    void UnloadActiveScene();

    // activation: called when an object's active-in-hierarchy state may have changed
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RefreshActiveCache(GameObject& object);
    void SweepDead();
    static bool HookOrder(const Component* a, const Component* b);
    void HierarchyChanged(GameObject& object, bool wasActiveInHierarchy);
    void MoveToScene(GameObject& object, Scene* scene);
    void AwakenTree(GameObject& object);
    void DeactivateTree(GameObject& object);

    Time time_;
    double fixedAccumulator_ = 0.0;
    bool inFrame_ = false;
    int awakening_ = 0;           // > 0 while created hooks run outside a frame: loads wait for a frame end
    bool tearingDown_ = false;
    bool quitRequested_ = false;
    World* previous_ = nullptr;

    std::vector<ObjectSlot> objects_;
    std::vector<uint32_t> freeObjects_;
    std::vector<ComponentSlot> components_;
    std::vector<uint32_t> freeComponents_;
    size_t liveObjects_ = 0;
    uint64_t changeStamp_ = 0;
    uint64_t nextSequence_ = 1;

    std::vector<Component*> ordered_;      // every live component in hook order: (type order, creation)
    mutable std::vector<TypeList> typeLists_;   // by component key
    mutable std::deque<std::vector<HandleId>> scratchIds_;
    mutable size_t scratchDepth_ = 0;
    std::deque<std::vector<Component*>> hookScratch_;   // one per nesting level of RunHook
    size_t hookDepth_ = 0;
    bool sweepNeeded_ = false;   // something was destroyed since the last sweep
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_, startWaiting_;   // RunStarts' buffers, kept between frames
    std::vector<HandleId> destroyQueue_;   // objects marked for destroy (timed ones too)
    std::vector<HandleId> componentDestroyQueue_;
    std::vector<HandleId> destroysDue_, destroysLater_;   // ProcessDestroys' buffers, kept between frames
    std::vector<std::unique_ptr<Component>> graveyard_;      // torn down, freed at the next sweep
    std::vector<std::unique_ptr<GameObject>> graveyardObjects_;

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<SceneEntry> buildList_;
    std::vector<SceneEntry> extraScenes_;
    const SceneEntry* EntryAt(int buildIndex) const;
    int pendingLoad_ = -1;
    std::vector<std::shared_ptr<AsyncLoad>> pendingAsync_;

    std::unique_ptr<Scheduler> scheduler_;
    std::vector<std::pair<int, std::unique_ptr<Module>>> modules_;   // creation order, with their keys
    std::vector<Module*> moduleByKey_;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
};

template <class M> M& World::GetModule() {
    const int key = detail::ModuleKey<M>();
    if (size_t(key) < moduleByKey_.size() && moduleByKey_[size_t(key)])
        return static_cast<M&>(*moduleByKey_[size_t(key)]);
    // Built before it is added: a module that uses another in its constructor creates that one first.
    auto owned = std::make_unique<M>(*this);
    return static_cast<M&>(AddModule(key, std::move(owned)));
}

template <class M> M* World::FindModule() const {
    const int key = detail::ModuleKey<M>();
    return size_t(key) < moduleByKey_.size() ? static_cast<M*>(moduleByKey_[size_t(key)]) : nullptr;
}

inline bool World::Listed(const Component& c, bool includeInactive) {
    return !c.destroyed_ && (includeInactive || c.gameObject().ActiveInHierarchy());
}

template <class T> Ref<T> World::FindObjectOfType(bool includeInactive) const {
    for (Component* c : ListOf<T>())
        if (Listed(*c, includeInactive)) return Ref<T>(static_cast<T*>(c));
    return {};
}

template <class T> std::vector<Ref<T>> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<Ref<T>> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

template <class T> void World::FindObjectsOfType(std::vector<Ref<T>>& out, bool includeInactive) const {
    out.clear();
    for (Component* c : ListOf<T>())
        if (Listed(*c, includeInactive)) out.emplace_back(static_cast<T*>(c));
}

template <class T, class F> void World::ForEachObjectOfType(F&& f, bool includeInactive) const {
    ScratchIds scratch(*this);
    for (Component* c : ListOf<T>())
        if (Listed(*c, includeInactive)) scratch.ids.push_back(c->Id());
    for (HandleId id : scratch.ids)
        if (Component* c = ResolveComponent(id)) f(*static_cast<T*>(c));
}

} // namespace eng
