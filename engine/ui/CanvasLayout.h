#pragma once
// CanvasLayout: what UiSystem keeps of one root canvas from frame to frame: the active
// objects below it in draw order (parents first, siblings in order) with their placements
// and the clip of the masks above them, its live graphics and its layout groups.
//
// Refresh brings it up to date and does only what changed: it walks the hierarchy again
// when the structure changed (MarkStructureChanged: an interface component below was
// enabled or disabled; or, found by a check of every kept object, one was added, moved,
// deactivated or destroyed); it applies the layout groups and places every object again
// when a RectTransform, a layout group, an object's scale or the screen changed; otherwise
// it only checks. Queue has the graphics whose look or placement changed draw again, then
// queues every graphic's mesh into the Overlay with its clip.
//
// Everything kept is held by handles, so an object destroyed between two refreshes reads as
// gone and is never touched.
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/render/Overlay.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Canvas;
class Graphic;
class LayoutGroup;
class RectTransform;
class SceneObject;
struct UiDrawContext;

class CanvasLayout {
public:
    CanvasLayout(Canvas& canvas, std::size_t enableOrder);

    Canvas* GetCanvas() const { return canvas_.Get(); }
    // Canvases draw in sort order, then in the order they were enabled.
    std::size_t EnableOrder() const { return enableOrder_; }
    // Whether `object` is the canvas's object or lies below it.
    bool Holds(const SceneObject& object) const;

    void MarkStructureChanged() { structureChanged_ = true; }
    // Every graphic draws again at the next Queue (the text rasterising switched on).
    void MarkRedrawAll() { redrawAll_ = true; }

    // Up to date for a screen whose safe area is `safe` (screen pixels).
    void Refresh(const UiRect& safe);
    // Draws what changed and queues every live graphic (into nothing when overlay is null).
    void Queue(Overlay* overlay, UiDrawContext& context);
    // The topmost live raycast target of this canvas under `screen`, else `below`.
    Graphic* GraphicAt(glm::vec2 screen, Graphic* below) const;

private:
    struct Node {
        Handle<SceneObject> object;
        const SceneObject* parentObject = nullptr;  // compared only, never followed
        int parent = -1;                            // index in nodes_
        std::size_t children = 0;                   // the object's child count when kept
        Handle<Canvas> canvas;                      // a canvas inside this one: laid out anew
        Handle<RectTransform> rect;
        bool masks = false;  // a live RectMask: clips what lies below
        glm::vec2 scale{1.0f};
        UiPlacement placement;
        OverlayClip clip;       // of the masks above: clips this object's graphics
        OverlayClip childClip;  // what its children get
    };
    struct Item {
        Handle<Graphic> graphic;
        int node = 0;
    };

    void Check();
    void Rebuild();
    void Visit(SceneObject& object, int parent);
    void Place(const UiRect& safe);

    Handle<Canvas> canvas_;
    std::size_t enableOrder_;
    std::vector<Node> nodes_;
    std::vector<Item> items_;
    std::vector<Handle<LayoutGroup>> groups_;
    UiPlacement root_;
    UiRect safe_;
    bool structureChanged_ = true;
    bool placementChanged_ = true;
    bool redrawAll_ = true;
};

}  // namespace engine
