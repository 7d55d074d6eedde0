/*
 * Implements a node of the scene tree: its tag, layer and active flag, its parent and children,
 * its components, and messages sent to them by name. Changes of tag, active flag, parent and
 * components are stored here first and then reported to the World, which therefore sees the new
 * state. The three send methods differ in which objects they visit, but all go through Deliver,
 * which looks the name up in each component's handler table.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : transform(*this), world_(world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    // tag_ already holds the new tag here, so the old one has to be passed along.
    world_.TagChanged(*this, old);
}

void SceneObject::SetLayer(int layer) {
    if (!DM_ASSERT(layer >= 0 && layer <= 31, "{}: layer {} is outside 0-31; kept {}", Path(),
                   layer, layer_)) {
        return;
    }
    layer_ = layer;
}

// A layer out of range is refused at each object in turn, so the whole subtree keeps its layers.
void SceneObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (SceneObject* child : children_) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.ActiveChanged(*this);
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // A cycle would make the parent walks in Root and Path endless, so the move is refused before
    // anything changes.
    if (!DM_ASSERT(parent != this && !(parent && parent->IsDescendantOf(*this)),
                   "{}: cannot be parented under itself or its descendant {}", Path(),
                   parent->Path())) {
        return;
    }
    if (parent && !DM_ASSERT(&parent->world_ == &world_,
                             "{}: cannot be parented into another world", Path())) {
        return;
    }
    // Read before the links change, since these are the world values that keepWorldPose puts back
    // under the new parent.
    glm::vec3 position = transform.Position();
    glm::quat rotation = transform.Rotation();
    glm::vec3 scale = transform.LossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes a
        // local 3. An axis where the parent is 0 takes the world value undivided.
        glm::vec3 ps = parent_ ? parent_->transform.LossyScale() : glm::vec3(1.0f);
        transform.SetLocalScale(glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x,
                                          ps.y != 0 ? scale.y / ps.y : scale.y,
                                          ps.z != 0 ? scale.z / ps.z : scale.z));
    }
    world_.ParentChanged(*this);
}

// For "A/B", tries each direct child named A and looks for B below it. Only the last part may lie
// deeper than a direct child, because the deeper search runs just for a path with nothing left
// after its head. Objects being destroyed are skipped along with their subtrees.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    std::string_view head = path, rest;
    if (auto slash = path.find('/'); slash != std::string_view::npos) {
        head = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    for (SceneObject* child : children_) {
        if (child->destroying_ || child->name_ != head) continue;
        if (rest.empty()) return child;
        if (SceneObject* found = child->FindChild(rest)) return found;
    }
    if (rest.empty()) {
        // A plain name also matches deeper descendants, depth first after the children.
        for (SceneObject* child : children_) {
            if (child->destroying_) continue;
            if (SceneObject* found = child->FindChild(path)) return found;
        }
    }
    return nullptr;
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::Attach(std::unique_ptr<Component> component, std::uint32_t hookMask) {
    // Kept because the move below empties the unique_ptr; the object and hook mask are set before
    // the world hears of the component.
    Component* c = component.get();
    c->object_ = this;
    c->hookMask_ = hookMask;
    components_.push_back(std::move(component));
    world_.ComponentAttached(c);
}

// True means a handler of that name exists, even if it threw or could not take the argument. Those
// cases are logged here, so the sender's missing-receiver error is not raised for them.
bool SceneObject::Deliver(std::string_view name, const MessageArg& arg, Component& to) {
    const MessageHandlers::Fn* handler = to.handlers_.Find(name);
    if (!handler) return false;
    bool ok = false;
    try {
        ok = (*handler)(arg);
    } catch (const std::exception& e) {
        Log::Error("{}: message '{}' handler threw: {}", Path(), name, e.what());
        return true;
    }
    if (!ok)
        Log::Warn("{}: message '{}' sent with an argument its handler cannot take", Path(), name);
    return true;
}

bool SceneObject::Deliver(std::string_view name, const MessageArg& arg) {
    // An inactive object gets nothing, which counts as not received.
    if (!activeInHierarchy_ || destroying_) return false;
    bool received = false;
    // Index loop: a handler may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroying_) continue;
        received |= Deliver(name, arg, *c);
    }
    return received;
}

void SceneObject::Broadcast(std::string_view name, const MessageArg& arg, bool& received) {
    // The object comes before its children. If it is inactive its children are still visited, and
    // each makes its own check in Deliver.
    received |= Deliver(name, arg);
    if (children_.empty()) return;
    // A handler may re-parent children: walk the ones there were when it began.
    auto children = world_.objectScratch_.Borrow();
    children->assign(children_.begin(), children_.end());
    for (SceneObject* child : *children) child->Broadcast(name, arg, received);
}

namespace {
// Only logs; the result is passed through unchanged whatever the options.
bool Report(bool received, const SceneObject& o, std::string_view name, SendOptions options) {
    if (!received && options == SendOptions::RequireReceiver)
        Log::Error("message '{}' sent to {} has no receiver", name, o.Path());
    return received;
}
}  // namespace

bool SceneObject::SendMessage(std::string_view name, const MessageArg& arg, SendOptions options) {
    return Report(Deliver(name, arg), *this, name, options);
}

bool SceneObject::SendMessageUpwards(std::string_view name, const MessageArg& arg,
                                     SendOptions options) {
    bool received = false;
    // Does not stop at the first receiver: this object and every ancestor up to the root are
    // offered the message.
    for (SceneObject* o = this; o; o = o->parent_) received |= o->Deliver(name, arg);
    return Report(received, *this, name, options);
}

bool SceneObject::BroadcastMessage(std::string_view name, const MessageArg& arg,
                                   SendOptions options) {
    bool received = false;
    Broadcast(name, arg, received);
    return Report(received, *this, name, options);
}

}  // namespace engine
