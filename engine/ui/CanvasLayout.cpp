/*
 * Keeps a flat, parents-first list of one canvas's active objects and reuses it between frames.
 * Refresh compares the list with the live hierarchy, rebuilds it if the structure differs, then
 * applies layout groups and places the nodes if something moved. Queue redraws stale meshes and
 * hands them to the overlay, while GraphicAt searches the same items for pointer hits. Both use
 * the placements and clips of the last Refresh, so that has to run first.
 */
#include "engine/ui/CanvasLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

namespace {

// Accepts null, so a handle's result or a failed component lookup can be passed straight in.
bool Live(const Component* c) {
    return c && c->IsActiveAndEnabled() && !c->IsDestroying();
}

glm::vec2 ScaleOf(const SceneObject& object) {
    return glm::vec2(object.transform.LocalScale());
}

// A disabled clip means no limit, so the rectangle itself becomes the clip. Otherwise they
// intersect: 0..100 with 50..200 leaves 50..100 on that axis.
OverlayClip Clip(const OverlayClip& clip, const UiRect& rect) {
    if (!clip.enabled) return OverlayClip{true, rect.min, rect.max};
    const UiRect r = UiRect::Intersect({clip.min, clip.max}, rect);
    return OverlayClip{true, r.min, r.max};
}

bool InClip(const OverlayClip& clip, glm::vec2 p) {
    return !clip.enabled || UiRect{clip.min, clip.max}.Contains(p);
}

}  // namespace

CanvasLayout::CanvasLayout(Canvas& canvas, std::size_t enableOrder)
    : canvas_(&canvas), enableOrder_(enableOrder) {}

bool CanvasLayout::Holds(const SceneObject& object) const {
    const Canvas* canvas = canvas_.Get();
    if (!canvas) return false;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (o == &canvas->Object()) return true;
    }
    return false;
}

void CanvasLayout::Refresh(const UiRect& safe) {
    Canvas* canvas = canvas_.Get();
    if (!canvas) return;
    const UiPlacement root = canvas->PlacementFor(safe);
    if (!(root == root_) || !(safe == safe_)) {
        root_ = root;
        safe_ = safe;
        placementChanged_ = true;
    }
    // When a rebuild is already due, checking the old nodes would add nothing.
    if (!structureChanged_) Check();
    if (structureChanged_) {
        Rebuild();
        structureChanged_ = false;
        // Rebuilt nodes have no placements yet, so a rebuild must be followed by placing.
        placementChanged_ = true;
    }
    if (!placementChanged_) return;
    // Children's groups first, so a parent stacks children already sized by their own.
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) {
        if (LayoutGroup* group = it->Get(); Live(group)) group->Apply();
    }
    Place(safe);
    placementChanged_ = false;
}

// What no hook reports: an object added, moved, deactivated or destroyed, an object's
// scale, a RectTransform or a group changed by a setter.
void CanvasLayout::Check() {
    for (const Node& node : nodes_) {
        const SceneObject* o = node.object.Get();
        // A removed or added child shows in the parent's count, a move in the parent pointer.
        // Either makes the kept indices stale, so the check stops at once and leaves the rest to
        // Rebuild.
        if (!o || o->IsDestroying() || !o->ActiveInHierarchy() ||
            o->Children().size() != node.children || o->Parent() != node.parentObject) {
            structureChanged_ = true;
            return;
        }
        if (ScaleOf(*o) != node.scale) placementChanged_ = true;
        if (const RectTransform* rect = node.rect.Get()) {
            if (rect->IsDestroying()) {
                structureChanged_ = true;
                return;
            }
            if (rect->changed_) placementChanged_ = true;
        }
    }
    for (const Handle<LayoutGroup>& handle : groups_) {
        if (const LayoutGroup* group = handle.Get(); group && group->changed_)
            placementChanged_ = true;
    }
}

void CanvasLayout::Rebuild() {
    nodes_.clear();
    items_.clear();
    groups_.clear();
    if (Canvas* canvas = canvas_.Get()) Visit(canvas->Object(), -1);
}

// Depth first: a canvas with children A and B, where A holds A1, gives canvas 0, A 1, A1 2, B 3.
// Parents are kept as indices because nodes_ may reallocate as it grows. An inactive object drops
// its whole subtree.
void CanvasLayout::Visit(SceneObject& object, int parent) {
    if (object.IsDestroying() || !object.ActiveInHierarchy()) return;
    const int index = static_cast<int>(nodes_.size());
    Node node;
    node.object = &object;
    node.parentObject = object.Parent();
    node.parent = parent;
    node.children = object.Children().size();
    node.scale = ScaleOf(object);
    // The root takes its placement from root_. A nested canvas keeps no RectTransform, since it is
    // laid out from the safe area.
    if (parent >= 0) {
        node.canvas = object.GetComponent<Canvas>();
        if (!node.canvas) node.rect = object.GetComponent<RectTransform>();
    }
    node.masks = Live(object.GetComponent<RectMask>());
    nodes_.push_back(node);
    for (const auto& c : object.Components()) {
        if (!Live(c.get())) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            items_.push_back({Handle<Graphic>(g), index});
        } else if (auto* group = dynamic_cast<LayoutGroup*>(c.get())) {
            groups_.emplace_back(group);
        }
    }
    for (SceneObject* child : object.Children()) Visit(*child, index);
}

// One forward pass is enough, as a parent's placement and clip are computed before its children
// read them. It runs after the groups are applied, so changed_ flags they raise on placed rects
// are cleared here too and cause no second layout.
void CanvasLayout::Place(const UiRect& safe) {
    for (Node& node : nodes_) {
        SceneObject* o = node.object.Get();
        if (!o) continue;
        node.scale = ScaleOf(*o);
        if (node.parent < 0) {
            node.placement = root_;
            node.clip = {};
        } else {
            const Node& up = nodes_[static_cast<std::size_t>(node.parent)];
            if (const Canvas* inner = node.canvas.Get()) {
                node.placement = inner->PlacementFor(safe);
            } else {
                RectTransform* rect = node.rect.Get();
                node.placement = RectTransform::PlaceChild(up.placement, rect, node.scale);
                if (rect) rect->changed_ = false;
            }
            // Holds for a nested canvas too: it gets a fresh placement but stays inside the masks
            // above it.
            node.clip = up.childClip;
        }
        // A mask limits the children only; the object's own graphics keep the clip from above.
        node.childClip = node.masks ? Clip(node.clip, node.placement.screen) : node.clip;
    }
    for (const Handle<LayoutGroup>& handle : groups_) {
        if (LayoutGroup* group = handle.Get()) group->changed_ = false;
    }
}

void CanvasLayout::Queue(Overlay* overlay, UiDrawContext& context) {
    for (const Item& item : items_) {
        Graphic* g = item.graphic.Get();
        if (!Live(g)) continue;
        const Node& node = nodes_[static_cast<std::size_t>(item.node)];
        // The clip is not part of this test: it is passed when the mesh is queued, so a change of
        // clip alone needs no redraw.
        if (redrawAll_ || g->verticesDirty_ || g->RedrawsEveryFrame() || !g->placed_ ||
            !(g->drawnAt_ == node.placement)) {
            g->mesh_.Clear();
            context.mesh = &g->mesh_;
            g->Draw(context, node.placement);
            context.mesh = nullptr;
            g->drawnAt_ = node.placement;
            g->placed_ = true;
            g->verticesDirty_ = false;
        }
        // Without an overlay the meshes are still brought up to date and their dirty flags
        // cleared.
        if (overlay) g->mesh_.QueueInto(*overlay, node.clip);
    }
    redrawAll_ = false;
}

Graphic* CanvasLayout::GraphicAt(glm::vec2 screen, Graphic* below) const {
    // Starting from below lets a caller pass the hit from one canvas to the next.
    Graphic* top = below;
    for (const Item& item : items_) {
        Graphic* g = item.graphic.Get();
        if (!Live(g) || !g->RaycastTarget()) continue;
        const Node& node = nodes_[static_cast<std::size_t>(item.node)];
        // No early exit: later items draw on top, so the last match wins. Parts hidden by a mask
        // do not count as hits.
        if (node.placement.screen.Contains(screen) && InClip(node.clip, screen)) top = g;
    }
    return top;
}

}  // namespace engine
