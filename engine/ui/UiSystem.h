#pragma once
// UiSystem: runs the interface. It keeps the enabled canvases and, for each root canvas,
// its layout between frames (CanvasLayout: placements, graphics, groups, redone only where
// something changed), and each frame
//   FrameBegin  (through Input, as the World's PointerLayer) routes the pointers to the
//               widgets: a pointer goes to the topmost raycast-target graphic under it,
//               and from there to the first handler up the hierarchy (UiPointerHandler);
//               a pointer over no graphic is left to the scene
//   Render      brings the layouts up to date (layout groups, placements), has the graphics
//               that changed draw again, and queues every canvas into the Overlay in draw
//               order (canvas sort order, then hierarchy order)
//   OnGui pass  draws the immediate-mode labels components ask for (Label)
// It owns the fonts. Text is only rasterised when the Overlay is drawn; layout and labels
// are kept either way, so headless tests read what the screen would show. The interface
// components (graphics, rect transforms, masks, layout groups, canvases) report their
// OnEnable and OnDisable here (HierarchyChanged).
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/input/PointerLayer.h"
#include "engine/render/Image.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GuiLabel.h"
#include "engine/ui/GuiRect.h"
#include "engine/ui/GuiStyle.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiPlacement.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class Overlay;
class SceneObject;
struct PointerEvent;

class UiSystem : public PointerLayer {
public:
    UiSystem();
    ~UiSystem() override;

    void FrameBegin(World& world) override;
    void Render(World& world) override;
    void Shutdown(World& world) override;
    void RoutePointers(World& world, std::vector<PointerState>& pointers) override;

    FontLibrary& Fonts() { return fonts_; }

    // --- the immediate-mode GUI, for OnGui hooks ---
    // A label in `rect` (pixels from the top left), clipped to it.
    void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style = {});
    // The labels of the current frame's GUI pass (after a frame: of that frame).
    const std::vector<GuiLabel>& Labels() const { return labels_; }

    // --- layout and queries ---
    void ForceLayoutUpdate();
    // The topmost raycast-target graphic under a screen point, or nullptr.
    Graphic* GraphicAt(glm::vec2 screen) const;
    // The component a press at a screen point would go to, or nullptr.
    Component* PressHandlerAt(glm::vec2 screen) const;
    // Movement (pixels) before a press becomes a drag.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // --- canvases (Canvas calls these) ---
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Live root canvases in draw order.
    std::vector<Canvas*> Canvases() const;
    // An interface component was enabled or disabled: its canvas lays itself out again.
    static void HierarchyChanged(Component& component);
    void Changed(const SceneObject& object);

private:
    struct Track {
        bool active = false;  // went down on a widget; the layer holds it until it is up
        bool dragging = false;
        bool seen = false;
        glm::vec2 pressPosition{0.0f};
        Handle<Component> press;
        Handle<Component> drag;
        Handle<Component> hover;
    };
    struct CachedLabel {
        ImagePtr image;
        bool used = true;
    };

    struct Registered {
        Handle<Canvas> canvas;
        std::size_t order = 0;  // of enabling
    };

    // The layouts of the live root canvases, up to date, in draw order.
    void RefreshLayouts() const;
    void SyncLayouts() const;
    static bool IsRoot(const Canvas& canvas);

    static Component* HandlerFor(SceneObject* from, bool drag);
    void SetHover(Track& track, Component* handler, const PointerEvent& event);

    FontLibrary fonts_;
    std::vector<Registered> canvases_;  // in the order they were enabled
    std::size_t enabled_ = 0;
    // Kept from frame to frame; brought up to date by queries too, hence mutable.
    mutable std::vector<CanvasLayout> layouts_;
    mutable bool canvasesChanged_ = false;
    bool rasterised_ = false;
    std::map<int, Track> tracks_;
    std::vector<GuiLabel> labels_;
    std::map<std::string, CachedLabel> labelImages_;
    Overlay* overlay_ = nullptr;
    float dragThreshold_ = 10.0f;
};

}  // namespace engine
