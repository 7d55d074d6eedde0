#pragma once
// Renderer: the frame system that draws. MeshRenderers and Lights register with it while
// they are enabled on an active object. In the Render phase it draws the scene from the
// main camera (Camera::Main) in steps: gather the lights (the ParticleSystem's flash lights
// join the point lights), cull the renderers by the view (static ones cluster by place, so
// a whole cluster out of view is one test), sort the transparent ones back to front, then
// clear to the sky or the clear colour and draw the opaque surfaces, the transparent ones
// and the particles (ParticlePass), lit by the lights and fogged as RenderSettings and the
// QualitySettings level say (on levels that ask for it the brightest shadow-casting sun
// draws a shadow map first, ShadowPass; SurfaceShading sets made textures, box mapping,
// hemisphere ambient, tone mapping and the sky's sun; opaque surfaces that share a mesh and
// a material draw as one instanced batch, InstanceBatches), into an off-screen picture at the
// level's render scale that is then scaled into the camera's (letterboxed) viewport. In AfterGui it
// draws the Overlay's queue over that at full size, in order, alpha blended, each command clipped
// to its rectangle, and presents the frame. It keeps the overlay's screen size at the window's
// drawable size and marks the overlay drawn. Owns the window. Without a Renderer
// (headless) nothing is drawn and every component keeps its values.
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <glm/ext/vector_int2.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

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
class Light;
class Material;
class MeshRenderer;
class ParticlePass;
class ParticleSystem;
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
    void Shutdown(World& world) override;

    // --- registration (MeshRenderer and Light call these from OnEnable and OnDisable) ---
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(Light& light);
    void Remove(Light& light);
    // Registered renderers, static ones included.
    std::size_t RendererCount() const;

    // Copies the next frame presented, overlay included, into an image (top row first).
    void RequestCapture() { captureRequested_ = true; }
    // The captured frame, once; empty until a requested capture has happened.
    std::optional<Image> TakeCapture();

    const FrameStats& Stats() const { return stats_; }

private:
    struct Uniforms;
    struct PointLight {
        glm::vec3 position;
        float range;
        glm::vec3 color;
    };
    struct DrawItem {
        const MeshRenderer* renderer;
        const Material* material;
        glm::mat4 model;
        glm::vec3 centre;
        float radius;
        float distance;  // from the camera, for sorting transparent surfaces
    };
    struct StaticEntry {
        MeshRenderer* renderer;
        glm::mat4 model;
        glm::vec3 centre;
        float radius;
    };
    // Static renderers near each other, with the box that holds them all.
    struct Cluster {
        glm::ivec2 cell;
        glm::vec3 min{1e30f}, max{-1e30f};
        std::vector<StaticEntry> entries;
    };

    // Renderers and lights enabled before the renderer existed join at its first frame.
    void Adopt(World& world);
    // The steps of drawing the scene, in order.
    void DrawScene(World& world, Camera& camera, glm::ivec2 size);
    void GatherLights(const ParticleSystem* particles);
    // Fills the shadow casters too when `shadows`.
    void Cull(const glm::mat4& viewProjection, glm::vec3 eye, bool shadows);
    void SortTransparent();
    void DrawSky(const RenderSettings& scene, const Camera& camera,
                 const glm::mat4& viewProjection);
    void ApplyMaterial(const Material& m, bool fogOn, int fogMode);
    void DrawSurface(const DrawItem& item, bool fogOn, int fogMode);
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
    FrameStats stats_;
    bool adopted_ = false;

    // Registered: dynamic renderers (read every frame), static ones by cluster, lights.
    std::vector<MeshRenderer*> dynamic_;
    std::vector<Cluster> clusters_;
    std::vector<Light*> lights_;
    // Each frame's working lists, kept so a frame allocates nothing.
    std::vector<const Light*> directional_;
    std::vector<PointLight> points_;
    std::vector<DrawItem> opaque_, transparent_;
    std::vector<std::pair<float, const PointLight*>> nearby_;
};

}  // namespace engine
