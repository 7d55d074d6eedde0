#pragma once
// Renderer: the frame system that draws. In the Render phase it draws every enabled
// MeshRenderer on an active object from the main camera (Camera::Main): sky or clear
// colour, opaque surfaces, then transparent ones back to front, lit by the enabled Lights
// and fogged as RenderSettings and the QualitySettings level say, into an off-screen
// picture at the level's render scale that is then scaled into the camera's (letterboxed)
// viewport. In AfterGui it draws the Overlay's queue over that at full size, in order,
// alpha blended, each command clipped to its rectangle, and presents the frame. The
// ParticleSystem's particles are drawn after the transparent surfaces (ParticlePass) and
// its flash lights join the point lights. On levels that ask for it, the brightest
// shadow-casting sun draws a shadow map first (ShadowPass), and SurfaceShading sets made
// textures, box mapping, hemisphere ambient, tone mapping and the sky's sun. Opaque surfaces
// that share a mesh and a material draw as one instanced batch (InstanceBatches). It keeps
// the overlay's screen size at the window's drawable size and marks the overlay drawn.
// Owns the window. Without a Renderer (headless) nothing is drawn and every component
// keeps its values.
#include <memory>
#include <optional>
#include <vector>

#include <glm/ext/vector_int2.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Image.h"
#include "engine/render/Overlay.h"
#include "engine/render/ShadowPass.h"
#include "engine/render/Window.h"

namespace engine {

class Camera;
class GlResources;
class GlSceneTarget;
class InstanceBatches;
class ParticlePass;
class RenderSettings;
class SurfaceShading;

class Renderer : public EngineSystem {
public:
    struct FrameStats {
        int drawCalls = 0;           // scene (shadow map included) and overlay
        int triangles = 0;           // scene only, shadow map included
        int shadowDraws = 0;         // of the draw calls, those into the shadow map
        int culled = 0;              // renderers outside the view
        glm::ivec2 sceneSize{0, 0};  // the off-screen picture, after the render scale
        int samples = 0;             // anti-aliasing in effect
        bool cameraFound = false;
    };

    explicit Renderer(std::unique_ptr<Window> window);
    ~Renderer() override;

    Window& GetWindow() { return *window_; }
    // False when the shaders did not build; the frame then shows only its clear colour.
    bool Ready() const { return ready_; }

    void FrameBegin(World& world) override;
    void Render(World& world) override;
    void AfterGui(World& world) override;

    // Copies the next frame presented, overlay included, into an image (top row first).
    void RequestCapture() { captureRequested_ = true; }
    // The captured frame, once; empty until a requested capture has happened.
    std::optional<Image> TakeCapture();

    const FrameStats& Stats() const { return stats_; }

private:
    struct Uniforms;
    void DrawScene(World& world, Camera& camera, glm::ivec2 size);
    void DrawSky(const RenderSettings& scene, const Camera& camera,
                 const glm::mat4& viewProjection);
    void DrawOverlay(const Overlay& overlay, glm::ivec2 drawable);
    void Capture(glm::ivec2 drawable);

    std::unique_ptr<Window> window_;
    const GlApi& gl_;
    std::unique_ptr<GlResources> resources_;
    std::unique_ptr<GlSceneTarget> target_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<SurfaceShading> shading_;
    std::unique_ptr<ShadowPass> shadows_;
    std::unique_ptr<InstanceBatches> batches_;
    std::vector<ShadowPass::Caster> casters_;  // kept to spare an allocation a frame
    glm::vec3 sunTravel_{0.0f}, sunColor_{0.0f};
    std::unique_ptr<Uniforms> uniforms_;
    GlProgram surface_, sky_, overlay_;
    GLuint emptyVao_ = 0, overlayVao_ = 0, overlayBuffer_ = 0;
    bool ready_ = false;
    bool captureRequested_ = false;
    bool warnedNoCamera_ = false;
    glm::ivec2 drawable_{0, 0};
    std::optional<Image> capture_;
    std::vector<OverlayVertex> overlayVertices_;  // kept to spare an allocation a frame
    FrameStats stats_;
};

}  // namespace engine
