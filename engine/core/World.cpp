/*
 * Runs a world of objects: it creates them, brings their components to life, steps them each frame
 * and tears them down. A component passes through OnCreate, OnEnable and Start before it joins the
 * per-frame hook lists, and a batch holds the first two back until a whole tree is built. Destroy
 * only marks and queues; ProcessDestroys frees at the end of a frame, in a scene load or at
 * shutdown. Hooks can call back in here, so state flags are set before a hook runs and checked
 * again after it, and the walks work on borrowed vectors.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

World::World() = default;

World::~World() {
    // Shutdown still calls into the systems, so it has to run before they are removed.
    Shutdown();
    while (!systems_.empty()) systems_.pop_back();  // reverse order of adding
}

// Runs one hook and logs whatever it throws, so one failing component does not stop the rest of
// the pass. The caller's state changes stand even when the hook threw.
template <class F>
void World::Guard(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("{} on {}: {} threw: {}", c->TypeName(), c->Object().Path(), hook, e.what());
    } catch (...) {
        Log::Error("{} on {}: {} threw", c->TypeName(), c->Object().Path(), hook);
    }
}

// --- objects ---------------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    if (parent && !DM_ASSERT(&parent->world_ == this, "{}: parent {} is in another world", name,
                             parent->Path())) {
        parent = nullptr;
    }
    // The constructor is private and World is a friend, so make_unique could not call it.
    std::unique_ptr<SceneObject> owned(new SceneObject(*this, std::move(name)));
    SceneObject& object = *owned;
    object.slotId_ = slots_.Take(static_cast<Lifetime*>(&object));
    // DestroyNow uses this index to find the owning pointer, so it must match the position in
    // objects_.
    object.slot_ = objects_.size();
    // The number is not reused, so it still sorts objects by age after others have gone.
    object.order_ = objectsCreated_++;
    objects_.push_back(std::move(owned));
    byTag_[object.tag_].push_back(&object);
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
        // Under an inactive parent the object starts inactive in the hierarchy although its own
        // flag is on, so components added to it wait for activation.
        object.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return object;
}

SceneObject* World::Instantiate(std::string_view path, SceneObject* parent) {
    const TemplateRegistry::Build* build = templates.Find(path);
    if (!build) {
        Log::Error("template '{}' not found", path);
        return nullptr;
    }
    if (parent &&
        !DM_ASSERT(&parent->world_ == this, "template '{}': parent {} is in another world", path,
                   parent->Path())) {
        return nullptr;
    }
    // Hooks wait until this batch closes, after the build function has returned its finished tree.
    Batch batch(*this);
    return &(*build)(*this, parent);
}

SceneObject* World::Instantiate(std::string_view path, glm::vec3 position, glm::quat rotation,
                                SceneObject* parent) {
    Batch batch(*this);  // placed before the instance's OnCreate
    // The inner call opens a batch of its own, but the depth stays above zero when that one ends,
    // so bring-up waits for the outer batch.
    SceneObject* root = Instantiate(path, parent);
    if (root) {
        // The pose is in world space even when a parent is given.
        root->transform.SetPosition(position);
        root->transform.SetRotation(rotation);
    }
    return root;
}

void World::Destroy(SceneObject* object, float delay) {
    // Null is allowed: callers pass what a handle holds.
    if (!object || object->destroying_) return;
    if (!DM_ASSERT(&object->world_ == this, "Destroy of {}, an object of another world",
                   object->Path())) {
        return;
    }
    if (delay > 0.0f) {
        // Nothing is marked yet, so the object stays in use and in lookups until it is due. With
        // game time 10 and a delay of 2, it goes in the first ProcessDestroys at game time 12 or
        // later.
        timedDestroys_.push_back({Handle<SceneObject>(object), clock.GameTime() + delay});
        return;
    }
    auto subtree = objectScratch_.Borrow();
    CollectSubtree(*object, *subtree);
    // The whole subtree is marked at once, so lookups skip it while its memory stays valid for
    // code still running this frame.
    for (SceneObject* o : *subtree) {
        o->destroying_ = true;
        for (auto& c : o->components_) c->destroying_ = true;
    }
    // Only the root is queued; DestroyNow collects the subtree again.
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    if (!DM_ASSERT(component->object_ && &component->object_->world_ == this,
                   "Destroy of a {} that is not on an object of this world",
                   component->TypeName())) {
        return;
    }
    // The mark hides the component from lookups at once, while its OnDisable and OnDestroy wait
    // for ProcessDestroys.
    component->destroying_ = true;
    destroyComponentQueue_.emplace_back(component);
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!DM_ASSERT(object, "DontDestroyOnLoad of no object")) return;
    if (!DM_ASSERT(&object->world_ == this, "DontDestroyOnLoad of {}, an object of another world",
                   object->Path())) {
        return;
    }
    // The flag goes on the root because ApplySceneLoad looks at roots only, so the whole tree is
    // kept.
    object->Root().survivesLoad_ = true;
}

std::size_t World::ObjectCount() const {
    std::size_t n = 0;
    ForEachObject([&](const SceneObject&) { ++n; });
    return n;
}

// A parent always comes before its children in `out`; DestroyNow walks the result backwards and
// depends on that.
void World::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
    out.push_back(&root);
    for (SceneObject* child : root.children_) CollectSubtree(*child, out);
}

// --- lookups ---------------------------------------------------------------------------

SceneObject* World::FindWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (SceneObject* o : it->second) {
        // Tag lists also hold inactive objects and those waiting for destruction, so both are
        // filtered out here. The first match is the one put under the tag earliest.
        if (o->activeInHierarchy_ && !o->destroying_) return o;
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    FindAllWithTag(tag, found);
    return found;
}

void World::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& found) const {
    found.clear();
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    for (SceneObject* o : it->second) {
        if (o->activeInHierarchy_ && !o->destroying_) found.push_back(o);
    }
}

SceneObject* World::Find(std::string_view nameOrPath) const {
    std::string_view head = nameOrPath, rest;
    if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        head = nameOrPath.substr(0, slash);
        rest = nameOrPath.substr(slash + 1);
    }
    for (const auto& o : objects_) {
        // Entries are null between DestroyNow and the compaction at the end of ProcessDestroys.
        if (!o || o->destroying_ || !o->activeInHierarchy_) continue;
        // A plain name matches at any depth. For "Menu/Play" the object "Menu" must be a root, and
        // the search goes on to the next root of that name if this one has no active "Play".
        if (rest.empty()) {
            if (o->name_ == head) return o.get();
        } else if (!o->parent_ && o->name_ == head) {
            SceneObject* found = o->FindChild(rest);
            if (found && found->activeInHierarchy_) return found;
        }
    }
    return nullptr;
}

// --- lookups by type -------------------------------------------------------------------

bool World::Findable(const Component* c, bool includeInactive) const {
    // A null component is a hole that RemoveFromTypeList left behind.
    return c && !c->destroying_ && !c->object_->destroying_ &&
           (includeInactive || c->object_->activeInHierarchy_);
}

void World::AddToTypeList(Component* c) {
    // 24 bits of place on the object: a million objects a second for a year still fit.
    c->order_ = (c->object_->order_ << 24) | (c->object_->attachCount_++ & 0xFFFFFF);
    // Lists are kept per exact dynamic type, and a type seen for the first time gets the next
    // index.
    auto [it, added] =
        typeListOf_.try_emplace(std::type_index(typeid(*c)), std::uint32_t(typeLists_.size()));
    if (added) typeLists_.emplace_back();
    c->typeList_ = it->second;
    auto& items = typeLists_[c->typeList_].items;
    const TypeList::Item item{c->order_, c};
    // The usual case, a component on the newest object, appends without a search.
    if (items.empty() || items.back().order < c->order_) {
        items.push_back(item);
    } else {
        // Added to an older object: its place is among the others.
        auto at =
            std::upper_bound(items.begin(), items.end(), c->order_,
                             [](std::uint64_t o, const TypeList::Item& i) { return o < i.order; });
        items.insert(at, item);
    }
}

void World::RemoveFromTypeList(Component* c) {
    TypeList& list = typeLists_[c->typeList_];
    auto at =
        std::lower_bound(list.items.begin(), list.items.end(), c->order_,
                         [](const TypeList::Item& i, std::uint64_t o) { return i.order < o; });
    // Only the entry that really holds this component may be cleared.
    if (at == list.items.end() || at->component != c) return;
    // Leaving a hole keeps the other items in their places until CompactTypeLists runs.
    at->component = nullptr;
    // Only the first hole records the list, so it appears once in dirtyTypeLists_.
    if (list.holes++ == 0) dirtyTypeLists_.push_back(c->typeList_);
}

void World::CompactTypeLists() {
    for (std::uint32_t index : dirtyTypeLists_) {
        TypeList& list = typeLists_[index];
        std::erase_if(list.items, [](const TypeList::Item& i) { return !i.component; });
        list.holes = 0;
    }
    dirtyTypeLists_.clear();
}

const std::vector<std::uint32_t>& World::ListsOfType(std::type_index type, IsAFn isA) const {
    TypeQuery& query = typeQueries_[type];
    query.isA = isA;
    // A list is decided by its first live component; one that has none waits.
    for (std::size_t i = query.decided.size(); i < typeLists_.size(); ++i) {
        // -1 means undecided; 0 and 1 are the final no and yes.
        query.decided.push_back(-1);
    }
    for (std::size_t i = 0; i < typeLists_.size(); ++i) {
        if (query.decided[i] >= 0) continue;
        for (const TypeList::Item& item : typeLists_[i].items) {
            if (!item.component) continue;
            // All items in a list share one dynamic type, so a single test settles the whole list
            // and later queries skip it.
            const bool yes = isA(item.component);
            query.decided[i] = yes ? 1 : 0;
            if (yes) query.lists.push_back(static_cast<std::uint32_t>(i));
            break;
        }
    }
    return query.lists;
}

std::vector<const Component*> World::FindAllOfType(std::type_index type, IsAFn isA,
                                                   bool includeInactive) const {
    const std::vector<std::uint32_t>& lists = ListsOfType(type, isA);
    std::vector<TypeList::Item> found;
    for (std::uint32_t list : lists) {
        for (const TypeList::Item& item : typeLists_[list].items) {
            if (Findable(item.component, includeInactive)) found.push_back(item);
        }
    }
    // Each list is already in order, so only a result merged from several needs sorting.
    if (lists.size() > 1) {
        std::sort(found.begin(), found.end(), [](const TypeList::Item& a, const TypeList::Item& b) {
            return a.order < b.order;
        });
    }
    std::vector<const Component*> components;
    components.reserve(found.size());
    for (const TypeList::Item& item : found) components.push_back(item.component);
    return components;
}

// The object must already carry its new tag, since the second line files it under tag_. It goes to
// the end of that list.
void World::TagChanged(SceneObject& object, const std::string& oldTag) {
    if (auto it = byTag_.find(oldTag); it != byTag_.end()) std::erase(it->second, &object);
    byTag_[object.tag_].push_back(&object);
}

// --- lifecycle -------------------------------------------------------------------------

void World::ComponentAttached(Component* c) {
    // Handles read a component straight from its slot's address, so that address must be
    // the whole object's: Component has to be the first base of every component class.
    if (!DM_ASSERT(dynamic_cast<void*>(c) == static_cast<void*>(c),
                   "{}: Component must be the first base class of {}", c->object_->Path(),
                   c->TypeName())) {
        std::abort();  // every handle to it would be wrong
    }
    // The slot and the type list come before any hook, so OnCreate can already take a handle to
    // the component or find it by type.
    c->slotId_ = slots_.Take(static_cast<Lifetime*>(c));
    AddToTypeList(c);
    if (batchDepth_ > 0) {
        batch_.push_back(c);
        return;
    }
    BringUp(std::span<Component* const>(&c, 1));
}

void World::EndBatch() {
    if (--batchDepth_ > 0) return;
    auto group = componentScratch_.Borrow();
    // The swap leaves batch_ empty, so a batch opened by one of the hooks below gathers its own
    // group.
    group->swap(batch_);
    BringUp(*group);
}

void World::BringUp(std::span<Component* const> group) {
    // Two passes: nothing is enabled here until the whole group has had its turn at OnCreate, so
    // an OnEnable can rely on its neighbours being set up.
    for (Component* c : group) Create(c);
    for (Component* c : group) EnableIfReady(c);
}

void World::Create(Component* c) {
    // enabled_ is not checked, so a disabled component still gets its OnCreate. One on an inactive
    // object is passed over and gets it when ActiveChanged activates the object.
    if (c->created_ || c->destroying_ || !c->object_->activeInHierarchy_) return;
    // Set before the hook, so neither a re-entrant call nor an exception can lead to a second
    // OnCreate.
    c->created_ = true;
    Guard(c, "OnCreate", [c] { c->OnCreate(); });
}

void World::EnableIfReady(Component* c) {
    if (!c->created_ || c->live_ || !c->enabled_ || c->destroying_) return;
    if (!c->object_->activeInHierarchy_) return;
    // live_ goes on before OnEnable so that a Disable from inside the hook takes effect; the check
    // after the hook then keeps the component off the lists.
    c->live_ = true;
    Guard(c, "OnEnable", [c] { c->OnEnable(); });
    if (c->live_) GoLive(c);
}

// The first time, a component waits in pendingStart_ and joins the hook lists only after Start.
// When it is enabled again later, it joins them at once. The pendingStart_ flag keeps it from
// being queued twice.
void World::GoLive(Component* c) {
    if (c->started_) {
        AddToHookLists(c);
    } else if (!c->pendingStart_) {
        c->pendingStart_ = true;
        pendingStart_.push_back(c);
    }
}

void World::Disable(Component* c) {
    if (!c->live_) return;
    // Cleared before the hook, so a nested Disable returns at once and OnDisable runs once per
    // enable. A pending Start stays queued; FlushStarts skips it while live_ is false.
    c->live_ = false;
    RemoveFromHookLists(c);
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::ComponentEnabledChanged(Component* c) {
    if (batchDepth_ > 0 && !c->created_) return;  // the batch brings it up
    if (c->enabled_) {
        Create(c);
        EnableIfReady(c);
    } else {
        // Unlike ActiveChanged, this path does not call StopAll on the component's routines.
        Disable(c);
    }
}

void World::ActiveChanged(SceneObject& root) {
    bool parentActive = !root.parent_ || root.parent_->activeInHierarchy_;
    bool nowActive = root.activeSelf_ && parentActive;
    // Under an inactive parent, setting the object's own flag changes nothing yet: nowActive is
    // false both before and after.
    if (nowActive == root.activeInHierarchy_) return;

    // Every object whose own flag is set follows the root; the others stay inactive.
    auto changed = objectScratch_.Borrow();
    auto stack = objectScratch_.Borrow();
    stack->push_back(&root);
    while (!stack->empty()) {
        SceneObject* o = stack->back();
        stack->pop_back();
        // A parent is popped before its children are pushed, so its flag is already up to date
        // when they read it.
        bool active = o == &root ? nowActive : (o->activeSelf_ && o->parent_->activeInHierarchy_);
        // Nothing below an unchanged object can change either, so its subtree is skipped.
        if (active == o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = active;
        changed->push_back(o);
        // Pushed in reverse so that the stack yields the children in their own order.
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
            stack->push_back(*it);
        }
    }

    // All flags are settled before the first hook runs, so hooks see the final state of the whole
    // subtree. The components are copied out because a hook may add more to an object.
    auto group = componentScratch_.Borrow();
    for (SceneObject* o : *changed) {
        for (auto& c : o->components_) group->push_back(c.get());
    }
    if (nowActive) {
        if (batchDepth_ > 0) {
            // Inside a batch, newly activated components wait with the rest of the group.
            batch_.insert(batch_.end(), group->begin(), group->end());
        } else {
            BringUp(*group);
        }
        return;
    }
    // Each OnDisable runs before the first routine is stopped.
    for (Component* c : *group) Disable(c);
    // Deactivation stops every routine of the subtree at its next wait.
    for (Component* c : *group) routines_.StopAll(c);
}

void World::ParentChanged(SceneObject& object) {
    // A move under an inactive parent (or out from under one) changes what is active.
    bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
    if ((object.activeSelf_ && parentActive) != object.activeInHierarchy_) ActiveChanged(object);
}

void World::AddToHookLists(Component* c) {
    // Each list takes only components with its bit in the mask, so a pass does not visit the
    // others.
    if (c->hookMask_ & Component::kFixedUpdate) fixedList_.Add(c);
    if (c->hookMask_ & Component::kUpdate) updateList_.Add(c);
    if (c->hookMask_ & Component::kLateUpdate) lateList_.Add(c);
    if (c->hookMask_ & Component::kOnGui) guiList_.Add(c);
}

void World::RemoveFromHookLists(Component* c) {
    fixedList_.Remove(c);
    updateList_.Remove(c);
    lateList_.Remove(c);
    guiList_.Remove(c);
}

void World::FlushStarts() {
    // A Start may create components that need their own Start, so this repeats until none are
    // waiting. The swap gives each round its own vector while new ones gather in pendingStart_.
    while (!pendingStart_.empty()) {
        auto starting = componentScratch_.Borrow();
        starting->swap(pendingStart_);
        for (Component* c : *starting) {
            // Cleared even when Start is skipped below, so a component disabled before its Start
            // can be queued again when it next goes live.
            c->pendingStart_ = false;
            if (c->started_ || !c->live_ || c->destroying_) continue;
            c->started_ = true;
            Guard(c, "Start", [c] { c->Start(); });
            // Start may have disabled its own component, which must then stay off the lists.
            if (c->live_) AddToHookLists(c);
        }
    }
}

// --- destruction -----------------------------------------------------------------------

void World::ProcessDestroys() {
    // A due object is only marked and queued here, so the loop does not change the vector it
    // walks; the loop below frees it in this same call.
    for (auto& timed : timedDestroys_) {
        if (timed.due <= clock.GameTime()) {
            Destroy(timed.object.Get());
            timed.object.Reset();
        }
    }
    std::erase_if(timedDestroys_, [](const TimedDestroy& t) { return !t.object; });

    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // The queues trade storage with the borrowed vectors: nothing is allocated.
        auto components = componentQueueScratch_.Borrow();
        components->swap(destroyComponentQueue_);
        for (Handle<Component> handle : *components) {
            // The handle comes back empty if the component was already freed earlier in this call.
            if (Component* c = handle.Get()) DestroyNow(*c);
        }
        auto objects = objectQueueScratch_.Borrow();
        objects->swap(destroyQueue_);
        for (Handle<SceneObject> handle : *objects) {
            // If a child and its parent were both queued, and the parent went first, the child's
            // handle is empty by now.
            if (SceneObject* o = handle.Get()) DestroyNow(*o);
        }
    }

    CompactTypeLists();
    if (freeSlots_ > 0) {
        // Closes the gaps while keeping creation order, and rewrites each slot_ to match: [A,
        // null, C] becomes [A, C] and C's slot_ goes from 2 to 1. An entry already in place is
        // moved onto itself, which unique_ptr allows.
        std::size_t out = 0;
        for (auto& o : objects_) {
            if (!o) continue;
            o->slot_ = out;
            objects_[out++] = std::move(o);
        }
        objects_.resize(out);
        freeSlots_ = 0;
    }
}

void World::DestroyNow(Component& c) {
    Disable(&c);
    routines_.StopAll(&c);
    calls_.CancelAll(&c);
    // A component that never had OnCreate gets no OnDestroy.
    if (c.created_) Guard(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    // These two lists hold plain pointers, so the component must leave them before it is deleted.
    std::erase(pendingStart_, &c);
    std::erase(batch_, &c);
    RemoveFromTypeList(&c);
    // Freed before the deletion, so no handle can resolve to dead memory.
    slots_.Free(c.slotId_);
    auto& list = c.object_->components_;
    // This deletes the component, so `c` must not be used afterwards.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; }),
        list.end());
}

void World::DestroyNow(SceneObject& root) {
    auto subtreeLease = objectScratch_.Borrow();
    auto componentsLease = componentScratch_.Borrow();
    std::vector<SceneObject*>& subtree = *subtreeLease;
    std::vector<Component*>& components = *componentsLease;
    CollectSubtree(root, subtree);
    // Marks again, because children or components may have joined the subtree since Destroy marked
    // it.
    for (SceneObject* o : subtree) {
        o->destroying_ = true;
        for (auto& c : o->components_) {
            c->destroying_ = true;
            components.push_back(c.get());
        }
    }
    // The hooks run in phases over the whole subtree: all OnDisable calls, then routines and
    // delayed calls are stopped, then all OnDestroy calls. Nothing is freed until the last loop,
    // so a hook can still reach the other objects of the tree.
    for (Component* c : components) Disable(c);
    for (Component* c : components) {
        routines_.StopAll(c);
        calls_.CancelAll(c);
    }
    for (Component* c : components) {
        if (c->created_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    for (Component* c : components) {
        std::erase(pendingStart_, c);
        std::erase(batch_, c);
    }
    // Only the root has a parent that lives on, so only its link needs cutting.
    if (root.parent_) std::erase(root.parent_->children_, &root);
    root.parent_ = nullptr;
    for (SceneObject* o : subtree) {
        if (auto it = byTag_.find(o->tag_); it != byTag_.end()) std::erase(it->second, o);
    }
    // Children first, so no object outlives its parent even for an instant.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        for (auto& c : (*it)->components_) {
            RemoveFromTypeList(c.get());
            slots_.Free(c->slotId_);
        }
        slots_.Free((*it)->slotId_);
        // Leaves a null entry, so the slot_ of every other object stays right until
        // ProcessDestroys compacts the list.
        objects_[(*it)->slot_].reset();
        ++freeSlots_;
    }
}

// --- scenes ----------------------------------------------------------------------------

bool World::LoadScene(std::string_view name) {
    const SceneRegistry::Entry* entry = scenes.Find(name);
    if (!entry) {
        Log::Error("scene '{}' is not in the build", name);
        return false;
    }
    // Only the request is recorded; Step loads the scene at the end of the frame. A later request
    // in the same frame replaces this one.
    pendingScene_ = entry->info.index;
    return true;
}

bool World::LoadScene(int buildIndex) {
    const SceneRegistry::Entry* entry = scenes.Find(buildIndex);
    if (!entry) {
        Log::Error("scene {} is not in the build", buildIndex);
        return false;
    }
    pendingScene_ = entry->info.index;
    return true;
}

bool World::LoadSceneNow(int buildIndex) {
    if (!DM_ASSERT(!inFrame_, "LoadSceneNow({}) inside a frame; use LoadScene", buildIndex)) {
        // Inside a frame the load is put off to the frame's end, because components that would be
        // destroyed may still be on the call stack.
        return LoadScene(buildIndex);
    }
    const SceneRegistry::Entry* entry = scenes.Find(buildIndex);
    if (!entry) {
        Log::Error("scene {} is not in the build", buildIndex);
        return false;
    }
    ApplySceneLoad(*entry);
    return true;
}

bool World::LoadSceneNow(std::string_view name) {
    if (!DM_ASSERT(!inFrame_, "LoadSceneNow('{}') inside a frame; use LoadScene", name)) {
        return LoadScene(name);
    }
    const SceneRegistry::Entry* entry = scenes.Find(name);
    if (!entry) {
        Log::Error("scene '{}' is not in the build", name);
        return false;
    }
    ApplySceneLoad(*entry);
    return true;
}

void World::ApplySceneLoad(const SceneRegistry::Entry& entry) {
    for (auto& s : systems_) s->SceneLoading(*this);
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        // Children are skipped because they go with their root.
        if (o && !o->parent_ && !o->survivesLoad_) Destroy(o);
    }
    // The old objects are gone, their OnDestroy hooks included, before the new scene is built.
    ProcessDestroys();
    clock.MarkLevelLoad();
    activeScene_ = entry.info;
    Log::Info("scene {} '{}' loading", entry.info.index, entry.info.name);
    {
        // The batch closes with this block, so OnCreate and OnEnable have run when the systems
        // hear SceneLoaded. Start waits for the next FlushStarts.
        Batch batch(*this);
        if (entry.build) entry.build(*this);
    }
    for (auto& s : systems_) s->SceneLoaded(*this);
}

// --- the frame -------------------------------------------------------------------------

void World::Step(float unscaledDelta) {
    if (shutDown_) return;
    if (!DM_ASSERT(!inFrame_, "World::Step inside a frame")) return;
    inFrame_ = true;
    clock.BeginFrame(unscaledDelta);
    for (auto& s : systems_) s->FrameBegin(*this);
    // Components brought up since the last flush get their Start before any hook of this frame.
    FlushStarts();

    // Runs as many fixed steps as the clock grants, possibly none.
    while (clock.NextPhysicsStep()) {
        fixedList_.ForEach(
            [this](Component* c) { Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
        for (auto& s : systems_) s->PhysicsStep(*this, clock.FixedDeltaTime());
        // Components brought up during this step get their Start before the next step's
        // FixedUpdate.
        FlushStarts();
    }
    clock.EndPhysicsSteps();
    FlushStarts();

    // Update, due routines, due calls and LateUpdate run in this fixed order. A component first
    // enabled in one of them waits for the next frame's FlushStarts.
    updateList_.ForEach([this](Component* c) { Guard(c, "Update", [c] { c->Update(); }); });
    routines_.ResumeDue();
    calls_.RunDue();
    lateList_.ForEach([this](Component* c) { Guard(c, "LateUpdate", [c] { c->LateUpdate(); }); });
    for (auto& s : systems_) s->AfterLateUpdate(*this);

    for (auto& s : systems_) s->Render(*this);
    guiList_.ForEach([this](Component* c) { Guard(c, "OnGui", [c] { c->OnGui(); }); });
    for (auto& s : systems_) s->AfterGui(*this);

    // Runs before the destroys, so these routines can still use objects marked this frame.
    routines_.ResumeEndOfFrame();
    ProcessDestroys();
    // The request is cleared before the load, so a LoadScene called by the new scene's own hooks
    // survives and is served at the end of the next frame.
    if (std::optional<int> index = std::exchange(pendingScene_, std::nullopt)) {
        if (const SceneRegistry::Entry* entry = scenes.Find(*index)) ApplySceneLoad(*entry);
    }
    for (auto& s : systems_) s->FrameEnd(*this);
    inFrame_ = false;
}

void World::Shutdown() {
    if (shutDown_) return;
    // Set first, so a second call, such as the destructor's, does nothing, and Step refuses to run
    // from here on.
    shutDown_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        // survivesLoad_ is not consulted: at shutdown every root goes.
        if (o && !o->parent_) Destroy(o);
    }
    ProcessDestroys();
    // Systems stop after the objects are gone, so OnDisable and OnDestroy hooks can still use
    // them; the last one added stops first.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) (*it)->Shutdown(*this);
}

}  // namespace engine
