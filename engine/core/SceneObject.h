#pragma once
// SceneObject: a node of the scene: name, one tag, a layer (0-31), an active flag, a
// parent and children, a transform, and components. Objects are created and destroyed
// through the World, which owns them; destruction is deferred to the end of the frame,
// and a destroyed object is left out of every lookup from the moment Destroy is called.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Message.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class SceneObject : public Lifetime {
public:
    ~SceneObject() override;

    World& GetWorld() const { return world_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    // Sets the layer of this object and of every descendant.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }
    bool SurvivesSceneLoad() const { return survivesLoad_; }

    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    SceneObject& Root();
    // Re-parents (nullptr: to the root). With keepWorldPose the object stays where it is
    // in the world; otherwise its local pose is kept. Refuses cycles.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    bool IsDescendantOf(const SceneObject& ancestor) const;
    // A descendant by name, or by a path of names separated by '/'; inactive ones included.
    SceneObject* FindChild(std::string_view path) const;
    // "Root/Child/This", for log lines.
    std::string Path() const;

    Transform transform;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), Component::HookMaskOf<T>());
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
        return found;
    }
    // This object first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (SceneObject* child : children_) {
            if (child->destroying_) continue;
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // The same into `found` (cleared first), reusing its storage: for every-frame use.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        found.clear();
        CollectInChildren(found, includeInactive);
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Named messages. Each returns whether some handler received the message; only
    // active objects receive. With RequireReceiver, no receiver is logged as an error.
    bool SendMessage(std::string_view name, const MessageArg& arg = {},
                     SendOptions options = SendOptions::DontRequireReceiver);
    bool SendMessageUpwards(std::string_view name, const MessageArg& arg = {},
                            SendOptions options = SendOptions::DontRequireReceiver);
    bool BroadcastMessage(std::string_view name, const MessageArg& arg = {},
                          SendOptions options = SendOptions::DontRequireReceiver);

private:
    friend class World;
    SceneObject(World& world, std::string name);

    void Attach(std::unique_ptr<Component> component, std::uint32_t hookMask);
    bool Deliver(std::string_view name, const MessageArg& arg);
    bool Deliver(std::string_view name, const MessageArg& arg, Component& to);
    void Broadcast(std::string_view name, const MessageArg& arg, bool& received);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
        for (SceneObject* child : children_) {
            if (!child->destroying_) child->CollectInChildren(found, includeInactive);
        }
    }

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool survivesLoad_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t slot_ = 0;           // index in the World's object list
    std::uint64_t order_ = 0;        // creation number in its World
    std::uint32_t attachCount_ = 0;  // components attached so far
};

}  // namespace engine
