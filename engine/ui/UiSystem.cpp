/*
 * Runs the interface of a world: it keeps the enabled canvases, draws them through their layouts,
 * routes pointers to handlers and draws immediate-mode labels. Registering a canvas only marks the
 * list as changed; RefreshLayouts later syncs, sorts and refreshes the layouts, and both rendering
 * and the hit tests call it first, so they see the current state. Pointer routing keeps one track
 * per pointer id, which remembers across frames what was pressed, dragged and hovered. FrameBegin
 * must run once per frame to empty the label list and age the label images.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {

namespace {

bool Live(const Component* c) {
    return c && c->IsActiveAndEnabled() && !c->IsDestroying();
}

// Calls a pointer handler's hook if the handler is still live; logs what it throws.
template <class F>
void Call(const Handle<Component>& handle, F&& hook) {
    // The handle is resolved anew for each call, since an earlier hook may have destroyed or
    // disabled the component.
    Component* c = handle.Get();
    if (!Live(c)) return;
    auto* handler = dynamic_cast<UiPointerHandler*>(c);
    if (!handler) return;
    try {
        hook(*handler);
    } catch (const std::exception& e) {
        Log::Error("{} on {}: pointer handler threw: {}", c->TypeName(), c->Object().Path(),
                   e.what());
    }
}

}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

// --- canvases --------------------------------------------------------------------------

void UiSystem::Register(Canvas& canvas) {
    // Removing any earlier entry first keeps a canvas in the list once and gives it a fresh
    // number, which puts it last among canvases of equal sort order.
    Unregister(canvas);
    canvases_.push_back({Handle<Canvas>(&canvas), enabled_++});
    canvasesChanged_ = true;
    Changed(canvas.Object());  // a canvas inside another is part of its layout
}

void UiSystem::Unregister(Canvas& canvas) {
    // Entries whose canvas no longer exists are swept out as well.
    std::erase_if(canvases_,
                  [&](const Registered& r) { return !r.canvas || r.canvas.Get() == &canvas; });
    canvasesChanged_ = true;
    Changed(canvas.Object());
}

bool UiSystem::IsRoot(const Canvas& canvas) {
    // A canvas inside another is drawn as part of it.
    const SceneObject* parent = canvas.Object().Parent();
    // The search starts at the parent, so a canvas cannot find itself.
    return !parent || !parent->GetComponentInParent<Canvas>();
}

std::vector<Canvas*> UiSystem::Canvases() const {
    RefreshLayouts();
    std::vector<Canvas*> out;
    for (const CanvasLayout& layout : layouts_) out.push_back(layout.GetCanvas());
    return out;
}

void UiSystem::HierarchyChanged(Component& component) {
    if (UiSystem* ui = component.GetWorld().System<UiSystem>()) ui->Changed(component.Object());
}

void UiSystem::Changed(const SceneObject& object) {
    for (CanvasLayout& layout : layouts_) {
        if (layout.Holds(object)) layout.MarkStructureChanged();
    }
}

void UiSystem::SyncLayouts() const {
    canvasesChanged_ = false;
    // A layout stays only while its canvas is live, a root and registered under the same number. A
    // canvas registered as 3 and again as 7 loses its old layout here and gets a new one in the
    // loop below.
    std::erase_if(layouts_, [&](const CanvasLayout& layout) {
        const Canvas* c = layout.GetCanvas();
        return !Live(c) || !IsRoot(*c) ||
               std::none_of(canvases_.begin(), canvases_.end(), [&](const Registered& r) {
                   return r.canvas.Get() == c && r.order == layout.EnableOrder();
               });
    });
    for (const Registered& r : canvases_) {
        Canvas* c = r.canvas.Get();
        if (!Live(c) || !IsRoot(*c)) continue;
        const bool kept = std::any_of(layouts_.begin(), layouts_.end(),
                                      [&](const CanvasLayout& l) { return l.GetCanvas() == c; });
        if (!kept) layouts_.emplace_back(*c, r.order);
    }
}

void UiSystem::RefreshLayouts() const {
    if (canvasesChanged_) SyncLayouts();
    // Draw order: sort order, then the order of enabling. Few canvases, mostly in order:
    // an insertion sort, which allocates nothing.
    auto before = [](const CanvasLayout& a, const CanvasLayout& b) {
        const int sa = a.GetCanvas() ? a.GetCanvas()->SortOrder() : 0;
        const int sb = b.GetCanvas() ? b.GetCanvas()->SortOrder() : 0;
        return sa != sb ? sa < sb : a.EnableOrder() < b.EnableOrder();
    };
    // Sorting runs on each refresh, not just after a change of the list, because a canvas's sort
    // order is read afresh here. On a list already in order it costs one comparison per
    // neighbouring pair.
    for (std::size_t i = 1; i < layouts_.size(); ++i) {
        for (std::size_t j = i; j > 0 && before(layouts_[j], layouts_[j - 1]); --j)
            std::swap(layouts_[j], layouts_[j - 1]);
    }
    if (layouts_.empty()) return;
    const Canvas* first = layouts_.front().GetCanvas();
    // The safe area of the first canvas in draw order serves all layouts.
    const UiRect safe = first ? first->SafeRect() : UiRect{{0.0f, 0.0f}, {1280.0f, 720.0f}};
    for (CanvasLayout& layout : layouts_) layout.Refresh(safe);
}

// --- the frame -------------------------------------------------------------------------

void UiSystem::FrameBegin(World& world) {
    overlay_ = world.System<Overlay>();
    labels_.clear();
    // An image lives while its label is drawn each frame: the flag set by Label is cleared here,
    // and an image found with it still clear is erased. One last used in frame 5 is unmarked at
    // the start of frame 6 and erased at the start of frame 7.
    for (auto it = labelImages_.begin(); it != labelImages_.end();) {
        if (!it->second.used) {
            it = labelImages_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

void UiSystem::Render(World& world) {
    overlay_ = world.System<Overlay>();
    RefreshLayouts();
    const bool rasterise = overlay_ && overlay_->IsDrawn();
    // Text is only rasterised when the overlay is drawn, so meshes kept from the other mode do not
    // fit and all must be redrawn.
    if (rasterise != rasterised_) {
        rasterised_ = rasterise;
        for (CanvasLayout& layout : layouts_) layout.MarkRedrawAll();
    }
    UiDrawContext context;
    context.fonts = &fonts_;
    context.rasterise = rasterise;
    for (CanvasLayout& layout : layouts_) layout.Queue(overlay_, context);
}

void UiSystem::Shutdown(World&) {
    tracks_.clear();
    canvases_.clear();
    layouts_.clear();
    labelImages_.clear();
    labels_.clear();
    overlay_ = nullptr;
}

void UiSystem::ForceLayoutUpdate() {
    RefreshLayouts();
}

// --- queries ---------------------------------------------------------------------------

Graphic* UiSystem::GraphicAt(glm::vec2 screen) const {
    RefreshLayouts();
    Graphic* top = nullptr;
    // Layouts are asked in draw order and each gets the hit so far, so the answer of the topmost
    // canvas comes last.
    for (const CanvasLayout& layout : layouts_) top = layout.GraphicAt(screen, top);
    return top;
}

// Walks up from an object to the first live component that takes presses, or drags when `drag` is
// set. The nearest canvas is the last object looked at, so a handler above it is not found.
Component* UiSystem::HandlerFor(SceneObject* from, bool drag) {
    for (SceneObject* o = from; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (!Live(c.get())) continue;
            auto* handler = dynamic_cast<UiPointerHandler*>(c.get());
            if (handler && (drag ? handler->HandlesDrag() : handler->HandlesPress()))
                return c.get();
        }
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

Component* UiSystem::PressHandlerAt(glm::vec2 screen) const {
    Graphic* g = GraphicAt(screen);
    return g ? HandlerFor(&g->Object(), false) : nullptr;
}

// --- pointers --------------------------------------------------------------------------

void UiSystem::SetHover(Track& track, Component* handler, const PointerEvent& event) {
    // Nothing is sent while the handler stays the same; otherwise the old one hears the leave
    // before the new one hears the enter.
    if (track.hover.Get() == handler) return;
    Call(track.hover, [&](UiPointerHandler& h) { h.OnHover(false, event); });
    track.hover = handler;
    Call(track.hover, [&](UiPointerHandler& h) { h.OnHover(true, event); });
}

void UiSystem::RoutePointers(World&, std::vector<PointerState>& pointers) {
    // Tracks still unmarked after the loop belong to pointers that are gone, and are removed at
    // the end.
    for (auto& [id, track] : tracks_) track.seen = false;
    for (PointerState& p : pointers) {
        Track& t = tracks_[p.id];
        t.seen = true;
        PointerEvent event{p.id, p.position, p.delta};

        // A pointer that only hovers is taken by the interface when over any graphic, with or
        // without a handler.
        if (p.hover) {
            Graphic* g = GraphicAt(p.position);
            SetHover(t, g ? HandlerFor(&g->Object(), false) : nullptr, event);
            p.takenByLayer = g != nullptr;
            continue;
        }
        if (p.pressed) {
            Graphic* g = GraphicAt(p.position);
            // The place of the press decides for the whole gesture: one begun on a graphic stays
            // with the interface even after leaving it, and one begun elsewhere is ignored until
            // the next press.
            t.active = g != nullptr;
            t.dragging = false;
            t.press.Reset();
            t.drag.Reset();
            if (!g) {
                SetHover(t, nullptr, event);
                continue;
            }
            p.takenByLayer = true;
            t.pressPosition = p.position;
            // Both handlers are fixed at the press, so moving over other widgets does not change
            // who gets the drag or the release.
            t.press = HandlerFor(&g->Object(), false);
            t.drag = HandlerFor(&g->Object(), true);
            SetHover(t, t.press.Get(), event);
            Call(t.press, [&](UiPointerHandler& h) { h.OnPress(event); });
            continue;
        }
        if (!t.active) continue;
        p.takenByLayer = true;

        if (!p.released) {
            Graphic* g = GraphicAt(p.position);
            SetHover(t, g ? HandlerFor(&g->Object(), false) : nullptr, event);
            // Hover is updated even for a still pointer, as the interface may move beneath it;
            // drag calls need movement.
            if (p.delta == glm::vec2(0.0f)) continue;
            if (!t.dragging && t.drag) {
                auto* handler = dynamic_cast<UiPointerHandler*>(t.drag.Get());
                // This is the straight distance from the press, not the length of the path: with a
                // threshold of 10, being 6 right and 8 up reaches it.
                bool beyond = glm::length(p.position - t.pressPosition) >= dragThreshold_;
                if (handler && (!handler->UsesDragThreshold() || beyond)) {
                    t.dragging = true;
                    // A drag taken by another handler (a list under a button) ends the press.
                    if (t.press && t.press != t.drag) {
                        Call(t.press, [&](UiPointerHandler& h) { h.OnRelease(event, false); });
                        // Clearing the press stops a second OnRelease when the pointer goes up.
                        t.press.Reset();
                    }
                    Call(t.drag, [&](UiPointerHandler& h) { h.OnDragBegin(event); });
                }
            }
            // The event that begins a drag also counts as its first step, so OnDrag follows
            // OnDragBegin at once.
            if (t.dragging) Call(t.drag, [&](UiPointerHandler& h) { h.OnDrag(event); });
            continue;
        }

        Graphic* g = p.cancelled ? nullptr : GraphicAt(p.position);
        Component* under = g ? HandlerFor(&g->Object(), false) : nullptr;
        // The test for a press handler matters: without it, no handler pressed and none underneath
        // would compare equal and count as inside.
        bool inside = !p.cancelled && t.press && under == t.press.Get();
        Call(t.press, [&](UiPointerHandler& h) { h.OnRelease(event, inside); });
        if (t.dragging) Call(t.drag, [&](UiPointerHandler& h) { h.OnDragEnd(event); });
        // A lifted finger is over nothing; the mouse hovers on.
        SetHover(t, p.id == 0 && !p.cancelled ? under : nullptr, event);
        t.active = t.dragging = false;
        t.press.Reset();
        t.drag.Reset();
    }
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        PointerEvent gone{it->first, {}, {}};
        // The hover handler gets its leave call before the track is erased, with an event at
        // position zero.
        SetHover(it->second, nullptr, gone);
        it = tracks_.erase(it);
    }
}

// --- immediate-mode GUI ----------------------------------------------------------------

void UiSystem::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    if (!DM_ASSERT(std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                       std::isfinite(rect.height),
                   "Label '{}': rectangle ({}, {}, {}, {}) is not finite", text, rect.x, rect.y,
                   rect.width, rect.height))
        return;
    glm::vec2 screen = overlay_ ? glm::vec2(overlay_->ScreenSize()) : glm::vec2(1280.0f, 720.0f);
    // The label rectangle is measured from the top of the screen, while UiRect has y up: y = 10
    // and height 30 on a screen 720 high become 680 to 710.
    UiRect area{{rect.x, screen.y - rect.y - rect.height},
                {rect.x + rect.width, screen.y - rect.y}};
    TextLayoutRequest request;
    request.text = std::string(text);
    request.font = style.font;
    request.pixelSize = std::max(1, style.fontSize);
    request.area = area.Size();
    request.wrap = style.wrap;
    request.truncate = false;  // clipped to the rectangle instead
    request.alignment = style.alignment;
    // The layout is computed even when nothing is drawn, because the recorded label keeps its
    // lines.
    TextLayoutResult layout = TextLayout::Compute(fonts_, request);
    labels_.push_back(GuiLabel{rect, request.text, style, layout.lines});

    if (!overlay_ || !overlay_->IsDrawn() || layout.lines.empty()) return;
    // The key leaves out position and colour, which are applied when drawing, so a label that
    // moves or changes colour reuses its image. The separator keeps neighbouring fields from
    // running together.
    std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", request.text, request.font,
                                  request.pixelSize, request.area.x, request.wrap,
                                  static_cast<int>(request.alignment));
    CachedLabel& cached = labelImages_[key];
    cached.used = true;
    // Rasterising happens only for a key without an image yet; later calls with the same key reuse
    // it.
    if (!cached.image) cached.image = TextLayout::Rasterise(fonts_, request, layout);
    if (!cached.image) return;
    // The text block is aligned within the area by its own size and may be larger than it; the
    // clip cuts off what sticks out.
    UiRect block = TextLayout::Place(area, layout.size, style.alignment);
    overlay_->AddRect(block.min, block.max, style.color, cached.image, {0, 0}, {1, 1},
                      OverlayClip{true, area.min, area.max});
}

}  // namespace engine
