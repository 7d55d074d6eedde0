#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Overlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {

namespace {

bool Live(const Component* c) {
    return c && c->IsActiveAndEnabled() && !c->IsDestroying();
}

OverlayClip Clip(OverlayClip clip, const UiRect& rect) {
    if (!clip.enabled) return OverlayClip{true, rect.min, rect.max};
    UiRect r = UiRect::Intersect({clip.min, clip.max}, rect);
    return OverlayClip{true, r.min, r.max};
}

bool InClip(const OverlayClip& clip, glm::vec2 p) {
    return !clip.enabled || UiRect{clip.min, clip.max}.Contains(p);
}

// Calls a pointer handler's hook if the handler is still live; logs what it throws.
template <class F>
void Call(const Handle<Component>& handle, F&& hook) {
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
    Unregister(canvas);
    canvases_.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> out;
    for (const Handle<Canvas>& h : canvases_) {
        Canvas* c = h.Get();
        if (!Live(c)) continue;
        // A canvas inside another is drawn as part of it.
        const SceneObject* parent = c->Object().Parent();
        if (parent && parent->GetComponentInParent<Canvas>()) continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder() < b->SortOrder();
    });
    return out;
}

template <class F>
void UiSystem::Walk(F&& visit) const {
    for (Canvas* canvas : Canvases())
        WalkObject(canvas->Object(), canvas->RootPlacement(), {}, visit);
}

template <class F>
void UiSystem::WalkObject(SceneObject& object, const UiPlacement& parent, OverlayClip clip,
                          F& visit) const {
    if (object.IsDestroying() || !object.ActiveInHierarchy()) return;
    UiPlacement placement;
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        placement = canvas->RootPlacement();
    } else {
        placement = RectTransform::PlaceChild(parent, object.GetComponent<RectTransform>(),
                                              glm::vec2(object.transform.LocalScale()));
    }
    visit(object, placement, clip);
    if (Live(object.GetComponent<RectMask>())) clip = Clip(clip, placement.screen);
    for (SceneObject* child : object.Children()) WalkObject(*child, placement, clip, visit);
}

// --- the frame -------------------------------------------------------------------------

void UiSystem::FrameBegin(World& world) {
    overlay_ = world.System<Overlay>();
    labels_.clear();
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
    ForceLayoutUpdate();
    UiDrawContext context;
    context.overlay = overlay_;
    context.fonts = &fonts_;
    context.rasterise = overlay_ && overlay_->IsDrawn();
    Walk([&](SceneObject& object, const UiPlacement& placement, const OverlayClip& clip) {
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (!Live(g)) continue;
            context.clip = clip;
            g->Draw(context, placement);
        }
    });
}

void UiSystem::Shutdown(World&) {
    tracks_.clear();
    canvases_.clear();
    labelImages_.clear();
    labels_.clear();
    overlay_ = nullptr;
}

void UiSystem::ForceLayoutUpdate() {
    // Children's groups first, so a parent stacks children already sized by their own.
    std::vector<LayoutGroup*> groups;
    Walk([&](SceneObject& object, const UiPlacement&, const OverlayClip&) {
        for (LayoutGroup* g : object.GetComponents<LayoutGroup>()) {
            if (Live(g)) groups.push_back(g);
        }
    });
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) (*it)->Apply();
}

// --- queries ---------------------------------------------------------------------------

Graphic* UiSystem::GraphicAt(glm::vec2 screen) const {
    Graphic* top = nullptr;
    Walk([&](SceneObject& object, const UiPlacement& placement, const OverlayClip& clip) {
        if (!placement.screen.Contains(screen) || !InClip(clip, screen)) return;
        for (Graphic* g : object.GetComponents<Graphic>()) {
            if (Live(g) && g->RaycastTarget()) top = g;
        }
    });
    return top;
}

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
    if (track.hover.Get() == handler) return;
    Call(track.hover, [&](UiPointerHandler& h) { h.OnHover(false, event); });
    track.hover = handler;
    Call(track.hover, [&](UiPointerHandler& h) { h.OnHover(true, event); });
}

void UiSystem::RoutePointers(World&, std::vector<PointerState>& pointers) {
    for (auto& [id, track] : tracks_) track.seen = false;
    for (PointerState& p : pointers) {
        Track& t = tracks_[p.id];
        t.seen = true;
        PointerEvent event{p.id, p.position, p.delta};

        if (p.hover) {
            Graphic* g = GraphicAt(p.position);
            SetHover(t, g ? HandlerFor(&g->Object(), false) : nullptr, event);
            p.takenByLayer = g != nullptr;
            continue;
        }
        if (p.pressed) {
            Graphic* g = GraphicAt(p.position);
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
            if (p.delta == glm::vec2(0.0f)) continue;
            if (!t.dragging && t.drag) {
                auto* handler = dynamic_cast<UiPointerHandler*>(t.drag.Get());
                bool beyond = glm::length(p.position - t.pressPosition) >= dragThreshold_;
                if (handler && (!handler->UsesDragThreshold() || beyond)) {
                    t.dragging = true;
                    // A drag taken by another handler (a list under a button) ends the press.
                    if (t.press && t.press != t.drag) {
                        Call(t.press, [&](UiPointerHandler& h) { h.OnRelease(event, false); });
                        t.press.Reset();
                    }
                    Call(t.drag, [&](UiPointerHandler& h) { h.OnDragBegin(event); });
                }
            }
            if (t.dragging) Call(t.drag, [&](UiPointerHandler& h) { h.OnDrag(event); });
            continue;
        }

        Graphic* g = p.cancelled ? nullptr : GraphicAt(p.position);
        Component* under = g ? HandlerFor(&g->Object(), false) : nullptr;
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
        SetHover(it->second, nullptr, gone);
        it = tracks_.erase(it);
    }
}

// --- immediate-mode GUI ----------------------------------------------------------------

void UiSystem::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    glm::vec2 screen = overlay_ ? glm::vec2(overlay_->ScreenSize()) : glm::vec2(1280.0f, 720.0f);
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
    TextLayoutResult layout = TextLayout::Compute(fonts_, request);
    labels_.push_back(GuiLabel{rect, request.text, style, layout.lines});

    if (!overlay_ || !overlay_->IsDrawn() || layout.lines.empty()) return;
    std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", request.text, request.font,
                                  request.pixelSize, request.area.x, request.wrap,
                                  static_cast<int>(request.alignment));
    CachedLabel& cached = labelImages_[key];
    cached.used = true;
    if (!cached.image) cached.image = TextLayout::Rasterise(fonts_, request, layout);
    if (!cached.image) return;
    UiRect block = TextLayout::Place(area, layout.size, style.alignment);
    overlay_->AddRect(block.min, block.max, style.color, cached.image, {0, 0}, {1, 1},
                      OverlayClip{true, area.min, area.max});
}

}  // namespace engine
