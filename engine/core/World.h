#pragma once
// World: the runtime. It owns the scene objects, the systems (physics, rendering, audio,
// the store...), the routine scheduler and the delayed calls, and runs the frame:
//
//   1. systems: FrameBegin (input)
//   2. pending Start hooks
//   3. each due physics step: FixedUpdate hooks, systems' PhysicsStep (simulate, triggers),
//      then Start hooks of components created during the step
//   4. Update hooks
//   5. routines due, then delayed calls due
//   6. LateUpdate hooks
//   7. systems: AfterLateUpdate (navigation)
//   8. systems: Render; OnGui hooks; systems: AfterGui
//   9. end-of-frame routines
//  10. deferred destroys (and timed destroys now due)
//  11. a requested scene load
//  12. systems: FrameEnd (the store commits the frame's writes)
//
// Lifecycle hooks of components that come alive together (a template instance, a scene,
// a Batch, an activated subtree) run in two passes: every OnCreate, then every OnEnable.
// A hook walk (steps 3, 4, 6, 8) visits the components that were in it when it began;
// one that joins mid-walk gets that hook from the next walk on.
//
// Every object and component holds a slot of the world's SlotTable from creation (or
// AddComponent) until it is freed at the end of the frame it was destroyed in, scene
// loads and Shutdown included; handles are those slots' ids (see Handle.h). The type
// lookups read per-class component lists, and the frame itself walks only hook lists,
// routine states and queues: no step of a frame looks at every object or casts. Once
// every list has grown to its size, a frame of the core allocates nothing (routines
// started and stopped, messages, delayed calls, destroys, tag lookups into a caller's
// vector included); creating objects and components still does.
//
// Misuse of an entry (an object of another world, a re-entrant Step, LoadSceneNow inside
// a frame...) is a DM_ASSERT: a debug run stops there, a release build logs it and the
// call takes the safe path its comment names. An unknown scene or template is a content
// error: logged, and the call answers false or nullptr in every build.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/HookList.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/ScratchVectors.h"
#include "engine/core/SlotTable.h"
#include "engine/core/TemplateRegistry.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Clock clock;
    Random random;
    TemplateRegistry templates;
    SceneRegistry scenes;

    // --- objects ---
    // A parent of another world is a misuse; the object is then made at the root.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Instantiates a registered template; nullptr (and an error) when the path is unknown
    // or (a misuse) the parent is of another world.
    SceneObject* Instantiate(std::string_view path, SceneObject* parent = nullptr);
    SceneObject* Instantiate(std::string_view path, glm::vec3 position, glm::quat rotation,
                             SceneObject* parent = nullptr);
    // Deferred to the end of the frame (or of the frame in which `delay` game seconds
    // have passed). The object and its subtree leave every lookup at once. Null is
    // ignored; an object of another world is a misuse, and ignored.
    void Destroy(SceneObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    // Keeps a root object (or the root of the given object) through scene loads.
    void DontDestroyOnLoad(SceneObject* object);

    // While a Batch is alive, new components get no hooks; when it ends they get them as
    // one group. Use it to build objects and set fields before OnCreate runs.
    class Batch {
    public:
        explicit Batch(World& world) : world_(&world) { ++world_->batchDepth_; }
        ~Batch() {
            if (world_) world_->EndBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        World* world_;
    };

    // --- lookups: active objects only unless stated; objects being destroyed never ---
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // The same into `found` (cleared first), reusing its storage: for every-frame use.
    void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& found) const;
    // By name, or by a path "Root/Child" from a root object.
    SceneObject* Find(std::string_view nameOrPath) const;
    // Served from per-class lists, not by looking at every component: the order is object
    // creation order, then component order on the object. T may be a base class or an
    // interface; which component classes are a T is decided once per pair of classes.
    // For set-up code: each call looks at every component class in the world.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        const Component* best = nullptr;
        std::uint64_t bestOrder = ~std::uint64_t{0};
        for (std::uint32_t list : ListsOfType(typeid(T), &IsA<T>)) {
            for (const TypeList::Item& item : typeLists_[list].items) {
                if (item.order >= bestOrder) break;
                if (Findable(item.component, includeInactive)) {
                    best = item.component;
                    bestOrder = item.order;
                    break;
                }
            }
        }
        return best ? CastTo<T>(best) : nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const Component* c : FindAllOfType(typeid(T), &IsA<T>, includeInactive)) {
            found.push_back(CastTo<T>(c));
        }
        return found;
    }
    // Every live object, in creation order (including inactive ones).
    template <class F>
    void ForEachObject(F&& f) const {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            if (objects_[i] && !objects_[i]->destroying_) f(*objects_[i]);
        }
    }
    std::size_t ObjectCount() const;

    // --- scenes ---
    // Requests a load at the end of this frame; false (and an error) if there is no such
    // scene. The last request of a frame wins.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Start-up and tests only, outside a frame: load right now. Inside a frame it is a
    // misuse, and becomes a LoadScene request.
    bool LoadSceneNow(int buildIndex);
    bool LoadSceneNow(std::string_view name);
    const SceneInfo& ActiveScene() const { return activeScene_; }
    bool SceneLoadPending() const { return pendingScene_.has_value(); }

    // --- the frame ---
    // One frame (see above). Inside a frame it is a misuse, and does nothing.
    void Step(float unscaledDelta);
    bool InFrame() const { return inFrame_; }
    // Destroys every object (with hooks), then shuts the systems down. Idempotent.
    void Shutdown();
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // --- systems ---
    // A system is found by its own class and, when a class it derives from names itself as
    // `Interface` (an abstract service: PointerLayer, AdsService), by that one too: the first
    // such system added serves it.
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systemsByType_[std::type_index(typeid(T))] = &ref;
        if constexpr (requires { typename T::Interface; }) {
            using I = typename T::Interface;
            static_assert(std::is_base_of_v<EngineSystem, I> && std::is_base_of_v<I, T>);
            systemsByType_.emplace(std::type_index(typeid(I)), static_cast<I*>(&ref));
        }
        systems_.push_back(std::move(system));
        return ref;
    }
    // The system of exactly class T, or of the interface T; nullptr if none.
    template <class T>
    T* System() const {
        auto it = systemsByType_.find(std::type_index(typeid(T)));
        return it != systemsByType_.end() ? static_cast<T*>(it->second) : nullptr;
    }

    RoutineScheduler& Routines() { return routines_; }
    DelayedCalls& Calls() { return calls_; }

private:
    friend class SceneObject;
    friend class Component;

    // Lifecycle plumbing, called by SceneObject and Component.
    void ComponentAttached(Component* c);
    void ComponentEnabledChanged(Component* c);
    void ActiveChanged(SceneObject& root);
    void ParentChanged(SceneObject& object);
    void TagChanged(SceneObject& object, const std::string& oldTag);
    void EndBatch();

    void BringUp(std::span<Component* const> group);
    void Create(Component* c);
    void EnableIfReady(Component* c);
    void GoLive(Component* c);
    void Disable(Component* c);
    void FlushStarts();
    void AddToHookLists(Component* c);
    void RemoveFromHookLists(Component* c);
    void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const;
    void ProcessDestroys();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void ApplySceneLoad(const SceneRegistry::Entry& entry);
    template <class F>
    void Guard(Component* c, const char* hook, F&& f);

    // Per-class component lists, for the type lookups.
    using IsAFn = bool (*)(const Component*);
    template <class T>
    static bool IsA(const Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    template <class T>
    static T* CastTo(const Component* c) {
        auto* mutableC = const_cast<Component*>(c);
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(mutableC);
        } else {
            return dynamic_cast<T*>(mutableC);
        }
    }
    bool Findable(const Component* c, bool includeInactive) const;
    const std::vector<std::uint32_t>& ListsOfType(std::type_index type, IsAFn isA) const;
    std::vector<const Component*> FindAllOfType(std::type_index type, IsAFn isA,
                                                bool includeInactive) const;
    void AddToTypeList(Component* c);
    void RemoveFromTypeList(Component* c);
    void CompactTypeLists();

    // First, so it outlives everything that may read a handle while it is torn down.
    SlotTable slots_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::size_t freeSlots_ = 0;
    std::map<std::string, std::vector<SceneObject*>, std::less<>> byTag_;
    std::uint64_t objectsCreated_ = 0;

    // The components of one class, sorted by Component::order_. A freed one leaves a hole
    // (a null component) until the end of the frame's destroys.
    struct TypeList {
        struct Item {
            std::uint64_t order;
            Component* component;
        };
        std::vector<Item> items;
        std::size_t holes = 0;
    };
    // Which lists hold a queried class, decided per list from its first component.
    struct TypeQuery {
        IsAFn isA = nullptr;
        std::vector<std::int8_t> decided;  // per list: -1 not yet, 0 no, 1 yes
        std::vector<std::uint32_t> lists;
    };
    std::vector<TypeList> typeLists_;
    std::unordered_map<std::type_index, std::uint32_t> typeListOf_;
    std::vector<std::uint32_t> dirtyTypeLists_;
    mutable std::unordered_map<std::type_index, TypeQuery> typeQueries_;

    HookList fixedList_{0}, updateList_{1}, lateList_{2}, guiList_{3};
    std::vector<Component*> pendingStart_;
    int batchDepth_ = 0;
    std::vector<Component*> batch_;

    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<Component>> destroyComponentQueue_;
    struct TimedDestroy {
        Handle<SceneObject> object;
        double due;
    };
    std::vector<TimedDestroy> timedDestroys_;

    RoutineScheduler routines_{clock, slots_};
    // Storage for the walks above, reused frame after frame.
    ScratchVectors<SceneObject*> objectScratch_;
    ScratchVectors<Component*> componentScratch_;
    ScratchVectors<Handle<SceneObject>> objectQueueScratch_;
    ScratchVectors<Handle<Component>> componentQueueScratch_;
    DelayedCalls calls_{clock};

    std::optional<int> pendingScene_;  // build index
    SceneInfo activeScene_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::map<std::type_index, EngineSystem*> systemsByType_;

    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
