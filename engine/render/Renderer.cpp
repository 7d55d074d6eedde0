/*
 * Draws the world with OpenGL in three calls a frame. FrameBegin fixes the window size, Render
 * draws the 3D scene into an offscreen target and scales it into the viewport, and AfterGui lays
 * the overlay on top, takes a requested capture and presents the window. Mesh renderers and lights
 * are registered through Add and remember their place, so Remove needs no search. Inside DrawScene
 * the order matters: lights are gathered first, culling then fills the draw and shadow lists, and
 * shadows, sky, opaque surfaces, transparent ones and particles follow.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlResources.h"
#include "engine/render/GlSceneTarget.h"
#include "engine/render/InstanceBatches.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/ShadowPass.h"
#include "engine/render/SurfaceShading.h"

namespace engine {

// Two floats of position, two of uv and four of colour, with no padding: the attribute layout set
// in the constructor relies on it.
static_assert(sizeof(OverlayVertex) == 8 * sizeof(float),
              "overlay vertices are uploaded as they are");

// Uniform locations for the three programs, looked up once in the constructor so that drawing does
// no lookups by name.
struct Renderer::Uniforms {
    struct {
        GLint model, normalMatrix, instanced, viewProjection, uvTransform, color, texture, lit,
            ambient, cameraPosition, directionalCount, directionalDirection, directionalColor,
            pointCount, pointPositionRange, pointColor, fogMode, fogParams, fogColor;
    } surface;
    struct {
        GLint inverseViewProjection, gradient, top, horizon, ground;
    } sky;
    struct {
        GLint screenSize, texture;
    } overlay;
};

namespace {

// Planes of the view volume, each (normal, offset) with the normal pointing inside.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // GLM stores columns, so a row is picked across the four of them.
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    // A point is in view when -w <= x <= w in clip space, and likewise for y and z. Written with
    // matrix rows, x >= -w becomes (row 3 + row 0) · point >= 0, which is already a plane in world
    // space.
    std::array<glm::vec4, 6> planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                       row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // With unit normals the plane equation gives a true distance, which SphereVisible compares
    // with a radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

// A sphere is out once it lies wholly behind one plane: at radius 3, a centre 2 behind is kept and
// one 4 behind is not. Near the corners of the view a sphere may pass though none of it shows,
// which costs a draw but loses nothing.
bool SphereVisible(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
    for (const glm::vec4& p : planes) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

// Outside when the corner farthest along a plane's normal is behind it.
bool BoxVisible(const std::array<glm::vec4, 6>& planes, glm::vec3 min, glm::vec3 max) {
    for (const glm::vec4& p : planes) {
        // For a normal of (1, 0, -1) this takes max.x, max.y and min.z. If even that corner is
        // behind the plane, so is the whole box.
        const glm::vec3 corner(p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y,
                               p.z >= 0 ? max.z : min.z);
        if (glm::dot(glm::vec3(p), corner) + p.w < 0.0f) return false;
    }
    return true;
}

// Where a renderer is and how far it reaches: its model matrix and bounding sphere.
struct Bounds {
    glm::mat4 model;
    glm::vec3 centre;
    float radius;
};

// The mesh must exist, so callers test Drawable first. The sphere sits at the middle of the mesh's
// box with half its diagonal as radius, times the largest axis scale: a 2 x 2 x 2 box scaled by
// (1, 3, 1) gets 1.73 * 3 = 5.2.
Bounds BoundsOf(const MeshRenderer& r) {
    const Mesh& mesh = *r.GetMesh();
    Bounds b;
    b.model = r.GetTransform().LocalToWorldMatrix();
    b.centre = glm::vec3(b.model * glm::vec4((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f, 1.0f));
    const float scale =
        std::max({glm::length(glm::vec3(b.model[0])), glm::length(glm::vec3(b.model[1])),
                  glm::length(glm::vec3(b.model[2]))});
    b.radius = glm::length(mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f * scale;
    return b;
}

bool Drawable(const MeshRenderer& r) {
    return r.GetMesh() && !r.GetMesh()->Indices().empty();
}

// Static renderers cluster on a grid of this many metres across the ground.
constexpr float kClusterCell = 32.0f;

// Stands in for a missing material. The one instance lives until the program ends, so draw items
// can keep its address.
const Material& DefaultMaterial() {
    static const Material material("Default", {1.0f, 1.0f, 1.0f, 1.0f});
    return material;
}

}  // namespace

// Builds the shader programs, then the passes and buffers that depend on them. If a program fails,
// ready_ stays false and the rest is not created, so code that uses the passes has to sit behind a
// ready_ check, as in Render and AfterGui.
Renderer::Renderer(std::unique_ptr<Window> window)
    : window_(std::move(window)), gl_(window_->Gl()), uniforms_(std::make_unique<Uniforms>()) {
    assert(window_ && "a Renderer needs an open window");
    // Made before the passes below, which are handed a reference to it.
    resources_ = std::make_unique<GlResources>(gl_);
    target_ = std::make_unique<GlSceneTarget>(gl_);
    // The chain stops at the first program that fails to build.
    ready_ = surface_.Build(gl_, "surface", ShaderSources::kSurfaceVertex,
                            ShaderSources::kSurfaceFragment) &&
             sky_.Build(gl_, "sky", ShaderSources::kSkyVertex, ShaderSources::kSkyFragment) &&
             overlay_.Build(gl_, "overlay", ShaderSources::kOverlayVertex,
                            ShaderSources::kOverlayFragment);
    if (!ready_) {
        Log::Error("render: shaders did not build; nothing will be drawn");
        return;
    }
    auto& s = uniforms_->surface;
    s.model = surface_.Location("uModel");
    s.normalMatrix = surface_.Location("uNormalMatrix");
    s.instanced = surface_.Location("uInstanced");
    s.viewProjection = surface_.Location("uViewProjection");
    s.uvTransform = surface_.Location("uUvTransform");
    s.color = surface_.Location("uColor");
    s.texture = surface_.Location("uTexture");
    s.lit = surface_.Location("uLit");
    s.ambient = surface_.Location("uAmbient");
    s.cameraPosition = surface_.Location("uCameraPosition");
    s.directionalCount = surface_.Location("uDirectionalCount");
    s.directionalDirection = surface_.Location("uDirectionalDirection");
    s.directionalColor = surface_.Location("uDirectionalColor");
    s.pointCount = surface_.Location("uPointCount");
    s.pointPositionRange = surface_.Location("uPointPositionRange");
    s.pointColor = surface_.Location("uPointColor");
    s.fogMode = surface_.Location("uFogMode");
    s.fogParams = surface_.Location("uFogParams");
    s.fogColor = surface_.Location("uFogColor");
    auto& k = uniforms_->sky;
    k.inverseViewProjection = sky_.Location("uInverseViewProjection");
    k.gradient = sky_.Location("uGradient");
    k.top = sky_.Location("uTop");
    k.horizon = sky_.Location("uHorizon");
    k.ground = sky_.Location("uGround");
    auto& o = uniforms_->overlay;
    o.screenSize = overlay_.Location("uScreenSize");
    o.texture = overlay_.Location("uTexture");
    particles_ = std::make_unique<ParticlePass>(gl_, *resources_);
    shading_ = std::make_unique<SurfaceShading>(gl_, surface_, sky_);
    shadows_ = std::make_unique<ShadowPass>(gl_, *resources_);
    batches_ = std::make_unique<InstanceBatches>(gl_, *resources_);

    // The sky is drawn without vertex data, but a core profile context still wants a vertex array
    // bound.
    gl_.GenVertexArrays(1, &emptyVao_);
    gl_.GenVertexArrays(1, &overlayVao_);
    gl_.GenBuffers(1, &overlayBuffer_);
    // The vertex array records the layout and the buffer it reads from, so DrawOverlay has to bind
    // it and upload vertices but need not describe them again. Attributes 0, 1 and 2 have to match
    // the inputs of the overlay's vertex shader.
    gl_.BindVertexArray(overlayVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(OverlayVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(OverlayVertex, uv)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(OverlayVertex, color)));
    gl_.BindVertexArray(0);
}

Renderer::~Renderer() {
    window_->MakeCurrent();  // every GL name below belongs to this window's context
    if (emptyVao_) gl_.DeleteVertexArrays(1, &emptyVao_);
    if (overlayVao_) gl_.DeleteVertexArrays(1, &overlayVao_);
    if (overlayBuffer_) gl_.DeleteBuffers(1, &overlayBuffer_);
}

void Renderer::FrameBegin(World& world) {
    window_->MakeCurrent();
    // Read once a frame, so that layout, scene, overlay and capture agree on the size even if the
    // window changes in between.
    drawable_ = window_->DrawableSize();
    if (Overlay* overlay = world.System<Overlay>()) {
        // The interface lays itself out this frame for the size it will be drawn at.
        overlay->SetScreenSize(drawable_);
        overlay->SetDrawn(true);
    }
}

// Clears the window before the early returns, so a frame without a camera, shaders or target comes
// out black instead of showing old contents.
void Renderer::Render(World& world) {
    stats_ = {};
    if (!adopted_) Adopt(world);
    resources_->Collect();
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // A scissor rectangle left on would limit the clear as well.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Viewport(0, 0, drawable_.x, drawable_.y);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);  // letterbox bars
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    if (!ready_ || drawable_.x <= 0 || drawable_.y <= 0) return;

    Camera* camera = Camera::Main(world);
    if (!camera) {
        // Warns once for each stretch without a camera; finding one arms the warning again.
        if (!warnedNoCamera_) Log::Warn("render: no enabled camera; the view stays black");
        warnedNoCamera_ = true;
        return;
    }
    warnedNoCamera_ = false;
    stats_.cameraFound = true;

    const PixelRect viewport =
        Camera::Letterbox(drawable_, camera->HasForcedAspect() ? camera->Aspect() : 0.0f);
    const QualitySettings* quality = world.System<QualitySettings>();
    // With no QualitySettings in the world the scene is drawn at full scale, with fog allowed and
    // without multisampling.
    const QualityLevel level = quality ? quality->Level() : QualityLevel{"Default", 1.0f, true, 0};
    // A 1920 x 1080 viewport at scale 0.75 gives 1440 x 810. A tiny viewport could round to 0,
    // which is no usable target size, so each side is at least 1.
    const glm::ivec2 size(
        std::max(1, static_cast<int>(std::lround(viewport.width * level.renderScale))),
        std::max(1, static_cast<int>(std::lround(viewport.height * level.renderScale))));
    if (!target_->Bind(size, level.antiAliasing)) return;
    stats_.sceneSize = target_->Size();
    stats_.samples = target_->Samples();

    // Takes the size the target reports, not the one asked for.
    DrawScene(world, *camera, target_->Size());

    gl_.Disable(GL_SCISSOR_TEST);
    target_->Present(viewport.x, viewport.y, viewport.width, viewport.height);
}

// --- registration ----------------------------------------------------------------------

void Renderer::Add(MeshRenderer& r) {
    // A second Add is ignored, so Adopt may meet renderers that are registered already.
    if (r.renderer_) return;
    r.renderer_ = this;
    // Without a drawable mesh there are no bounds to cluster by, so even a static renderer goes to
    // the dynamic list. Cull tests that list anew each frame, so a mesh set later still gets
    // drawn.
    if (!r.IsStatic() || !Drawable(r)) {
        r.cluster_ = -1;
        r.slot_ = static_cast<int>(dynamic_.size());
        dynamic_.push_back(&r);
        return;
    }
    // Taken once and stored in the entry: a clustered renderer that moves keeps being drawn at its
    // old place until it is removed and added again.
    const Bounds b = BoundsOf(r);
    // Floor, not a plain cast, keeps the cells around the origin the same size: x = 70 falls in
    // cell 2 and z = -5 in cell -1, where a cast would give 0.
    const glm::ivec2 cell(static_cast<int>(std::floor(b.centre.x / kClusterCell)),
                          static_cast<int>(std::floor(b.centre.z / kClusterCell)));
    auto it = std::find_if(clusters_.begin(), clusters_.end(),
                           [&](const Cluster& c) { return c.cell == cell; });
    if (it == clusters_.end()) {
        // The box starts inside out, so the first renderer's bounds replace both corners.
        clusters_.push_back(Cluster{cell, glm::vec3(1e30f), glm::vec3(-1e30f), {}});
        it = clusters_.end() - 1;
    }
    // The box only grows: a renderer leaving leaves it as it was, which culls a little less.
    it->min = glm::min(it->min, b.centre - glm::vec3(b.radius));
    it->max = glm::max(it->max, b.centre + glm::vec3(b.radius));
    // An index, not a pointer, because clusters_ may move when it grows. Remove leaves emptied
    // clusters in the list, so the indices stay valid.
    r.cluster_ = static_cast<int>(it - clusters_.begin());
    r.slot_ = static_cast<int>(it->entries.size());
    it->entries.push_back({&r, b.model, b.centre, b.radius});
}

// Fills the gap with the last element and tells that one its new slot: taking A out of A, B, C
// leaves C, B with C in slot 0. The list order changes, so nothing may rely on it.
void Renderer::Remove(MeshRenderer& r) {
    if (r.renderer_ != this) return;
    const auto slot = static_cast<std::size_t>(r.slot_);
    if (r.cluster_ < 0) {
        MeshRenderer* last = dynamic_.back();
        dynamic_[slot] = last;
        last->slot_ = r.slot_;
        dynamic_.pop_back();
    } else {
        std::vector<StaticEntry>& entries = clusters_[static_cast<std::size_t>(r.cluster_)].entries;
        entries[slot] = entries.back();
        entries[slot].renderer->slot_ = r.slot_;
        entries.pop_back();
    }
    r.renderer_ = nullptr;
    // Reset last, since the steps above still need the old slot; this also holds when the renderer
    // removed was itself the last element.
    r.cluster_ = r.slot_ = -1;
}

// Type, colour and intensity are not looked at here but in GatherLights each frame, so a light may
// change them while registered.
void Renderer::Add(Light& light) {
    if (light.renderer_) return;
    light.renderer_ = this;
    light.slot_ = static_cast<int>(lights_.size());
    lights_.push_back(&light);
}

void Renderer::Remove(Light& light) {
    if (light.renderer_ != this) return;
    Light* last = lights_.back();
    // Same swap with the last element as for mesh renderers.
    lights_[static_cast<std::size_t>(light.slot_)] = last;
    last->slot_ = light.slot_;
    lights_.pop_back();
    light.renderer_ = nullptr;
    light.slot_ = -1;
}

std::size_t Renderer::RendererCount() const {
    std::size_t n = dynamic_.size();
    for (const Cluster& c : clusters_) n += c.entries.size();
    return n;
}

// Runs on the first Render to pick up components that were enabled before they could register
// themselves.
void Renderer::Adopt(World& world) {
    adopted_ = true;
    for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
        if (r->IsActiveAndEnabled()) Add(*r);
    }
    for (Light* light : world.FindObjectsOfType<Light>()) {
        if (light->IsActiveAndEnabled()) Add(*light);
    }
}

// Cuts the links from components to this renderer. Should one call Remove afterwards, it returns
// at once instead of indexing the emptied lists. The GL objects are left to the destructor.
void Renderer::Shutdown(World&) {
    for (MeshRenderer* r : dynamic_) r->renderer_ = nullptr;
    for (Cluster& c : clusters_) {
        for (StaticEntry& e : c.entries) e.renderer->renderer_ = nullptr;
    }
    for (Light* light : lights_) light->renderer_ = nullptr;
    dynamic_.clear();
    clusters_.clear();
    lights_.clear();
}

// --- the scene, step by step -----------------------------------------------------------

void Renderer::DrawScene(World& world, Camera& camera, glm::ivec2 size) {
    const RenderSettings* settings = world.System<RenderSettings>();
    const QualitySettings* quality = world.System<QualitySettings>();
    // Used when the world has no RenderSettings; built once, on the first call.
    static const RenderSettings kDefaults;
    const RenderSettings& scene = settings ? *settings : kDefaults;
    // Fog takes both the scene's wish and the quality level's permission.
    const bool fogOn = scene.Fog().enabled && (!quality || quality->Level().fog);

    gl_.Viewport(0, 0, size.x, size.y);
    const glm::vec4 clear = camera.ClearColor();
    gl_.ClearColor(clear.r, clear.g, clear.b, 1.0f);
    // Depth writes have to be on, or the clear below would leave the old depth values in place.
    gl_.DepthMask(GL_TRUE);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Taken from the window, not from the target, whose sides were rounded and could distort the
    // picture slightly.
    const float aspect = camera.HasForcedAspect()
                             ? camera.Aspect()
                             : static_cast<float>(drawable_.x) / static_cast<float>(drawable_.y);
    const glm::mat4 view = camera.ViewMatrix();
    const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * view;
    const glm::vec3 eye = camera.GetTransform().Position();

    const ParticleSystem* particleSystem = world.System<ParticleSystem>();
    // Has to come before the shadow test, which looks at directional_[0], the brightest
    // directional light after sorting. That light alone casts shadows.
    GatherLights(particleSystem);
    const int shadowMap = quality ? quality->Level().shadowMap : 0;
    const bool shadowsOn =
        shadowMap > 0 && !directional_.empty() && directional_[0]->Shadows() && shadows_->Ready();
    // Also collects the shadow casters, so it has to run before the shadow pass.
    Cull(viewProjection, eye, shadowsOn);
    SortTransparent();
    if (shadowsOn) {
        stats_.shadowDraws =
            shadows_->Draw(casters_, sunTravel_, eye, camera.GetTransform().Forward(), shadowMap);
        stats_.drawCalls += stats_.shadowDraws;
        stats_.triangles += shadows_->Triangles();
    }
    // Drawn first and without a depth test, so the surfaces that follow simply cover it.
    if (camera.GetClearMode() == Camera::ClearMode::Sky) DrawSky(scene, camera, viewProjection);

    // The surfaces' state for the frame.
    const auto& u = uniforms_->surface;
    // Uniform values go to the program in use, and the sky may have left its own active.
    surface_.Use();
    gl_.UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 ambient = scene.AmbientLight();
    gl_.Uniform3f(u.ambient, ambient.r, ambient.g, ambient.b);
    gl_.Uniform3f(u.cameraPosition, eye.x, eye.y, eye.z);
    gl_.Uniform1i(u.texture, 0);
    gl_.Uniform1i(u.directionalCount, static_cast<GLint>(directional_.size()));
    // The arrays are uploaded at full length with zeros in the unused places; directionalCount
    // tells how many hold a light.
    std::array<glm::vec3, ShaderSources::kMaxDirectionalLights> dirDirection{}, dirColor{};
    for (std::size_t i = 0; i < directional_.size(); ++i) {
        dirDirection[i] = directional_[i]->GetTransform().Forward();
        dirColor[i] = glm::vec3(directional_[i]->Color()) * directional_[i]->Intensity();
    }
    gl_.Uniform3fv(u.directionalDirection, ShaderSources::kMaxDirectionalLights,
                   glm::value_ptr(dirDirection[0]));
    gl_.Uniform3fv(u.directionalColor, ShaderSources::kMaxDirectionalLights,
                   glm::value_ptr(dirColor[0]));
    const FogSettings& fog = scene.Fog();
    // Mode 0 is kept for no fog and is chosen per material in ApplyMaterial.
    const GLint fogMode = fog.mode == FogSettings::Mode::Linear        ? 1
                          : fog.mode == FogSettings::Mode::Exponential ? 2
                                                                       : 3;
    gl_.Uniform3f(u.fogParams, fog.start, fog.end, fog.density);
    gl_.Uniform3f(u.fogColor, fog.color.r, fog.color.g, fog.color.b);
    gl_.ActiveTexture(GL_TEXTURE0);
    shading_->BeginFrame(scene, shadowsOn ? shadows_.get() : nullptr,
                         !quality || quality->Level().surfaceDetail,
                         !quality || quality->Level().ambientOcclusion);
    resources_->SetTextureLimit(quality ? quality->Level().textureSize : 0);

    // Opaque surfaces.
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LESS);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    gl_.Disable(GL_BLEND);

    // Opaque surfaces that no point light reaches and that do not mirror go in instanced
    // batches by mesh and material; the rest one by one.
    gl_.Uniform1i(u.instanced, 0);
    batches_->Clear();
    for (const DrawItem& item : opaque_) {
        // A mirroring scale such as (-1, 1, 1) has a negative determinant and turns the winding
        // round. A batch is drawn with a single winding, so such a surface has to go alone.
        bool alone = glm::determinant(glm::mat3(item.model)) < 0.0f;
        if (item.material->Lit()) {
            for (const PointLight& p : points_) {
                // The surface counts as its bounding sphere: at distance 10 with radius 3, a light
                // of range 8 reaches it because 7 < 8. DrawSurface uses the same test, so no
                // surface loses a light by going into a batch.
                if (glm::length(p.position - item.centre) - item.radius < p.range) alone = true;
            }
        }
        if (alone) {
            DrawSurface(item, fogOn, fogMode);
        } else {
            batches_->Add(item.renderer->GetMesh(), item.material, item.model);
        }
    }
    if (!batches_->Empty()) {
        // Mirrored surfaces were kept out, so one winding fits the whole batch.
        gl_.FrontFace(GL_CW);
        gl_.Uniform1i(u.instanced, 1);
        // DrawSurface may have left a count from the last surface drawn alone.
        gl_.Uniform1i(u.pointCount, 0);
        const InstanceBatches::Drawn drawn =
            batches_->Draw(true, [&](const Material* m) { ApplyMaterial(*m, fogOn, fogMode); });
        stats_.drawCalls += drawn.draws;
        stats_.triangles += drawn.triangles;
        // The transparent surfaces below are drawn one by one and take their matrix from uModel
        // again.
        gl_.Uniform1i(u.instanced, 0);
    }

    // Transparent ones, back to front, over them.
    if (!transparent_.empty()) {
        gl_.Enable(GL_BLEND);
        // Colour mixes by the source's alpha, while the target's alpha builds up as coverage;
        // using the same factors for both would multiply the source alpha by itself.
        gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones in front, but write no depth, so
        // they do not cut holes into one another.
        gl_.DepthMask(GL_FALSE);
        for (const DrawItem& item : transparent_) DrawSurface(item, fogOn, fogMode);
        gl_.DepthMask(GL_TRUE);
        gl_.Disable(GL_BLEND);
    }
    // Particles come after the surfaces, whose depth is in place by then. The camera's right and
    // up axes go along with the view.
    if (particleSystem && particles_) {
        const Transform& eyeAxes = camera.GetTransform();
        stats_.drawCalls +=
            particles_->Draw(*particleSystem, {viewProjection, eye, eyeAxes.Right(), eyeAxes.Up()});
    }
    // Leaves the state as later steps expect it, with the winding back at GL's default.
    gl_.BindVertexArray(0);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.FrontFace(GL_CCW);
}

// The brightest directional lights, every point light, the particles' flashes.
void Renderer::GatherLights(const ParticleSystem* particles) {
    directional_.clear();
    points_.clear();
    for (const Light* light : lights_) {
        // Dark lights are dropped here, so they take no place among the limited number the shader
        // accepts.
        if (light->IsDestroying() || light->Intensity() <= 0.0f) continue;
        if (light->GetType() == Light::Type::Directional) {
            directional_.push_back(light);
        } else {
            points_.push_back({light->GetTransform().Position(), light->Range(),
                               glm::vec3(light->Color()) * light->Intensity()});
        }
    }
    if (particles) {
        for (const ParticleSystem::FlashLight& flash : particles->Lights())
            points_.push_back({flash.position, flash.range, flash.color});
    }
    // Few lights: an insertion sort keeps equal ones in order and allocates nothing.
    for (std::size_t i = 1; i < directional_.size(); ++i) {
        for (std::size_t j = i;
             j > 0 && directional_[j]->Intensity() > directional_[j - 1]->Intensity(); --j)
            std::swap(directional_[j], directional_[j - 1]);
    }
    // Cut after sorting, so the dimmest lights are the ones that go.
    if (directional_.size() > ShaderSources::kMaxDirectionalLights)
        directional_.resize(ShaderSources::kMaxDirectionalLights);
    // The way the light travels, not the way towards it. A zero vector stands for no sun.
    sunTravel_ = directional_.empty() ? glm::vec3(0.0f) : directional_[0]->GetTransform().Forward();
    sunColor_ = directional_.empty() ? glm::vec3(0.0f) : glm::vec3(directional_[0]->Color());
}

// What is in view, opaque and transparent apart: static clusters by their box first, then
// their renderers; every other renderer by its own bounds.
void Renderer::Cull(const glm::mat4& viewProjection, glm::vec3 eye, bool shadows) {
    // Clearing keeps the memory, so a steady scene soon stops allocating here.
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    const auto planes = FrustumPlanes(viewProjection);
    // Shadow casters: every lit opaque surface, in view or not (its shadow may be).
    auto cast = [&](const MeshRenderer& r, const glm::mat4& model, glm::vec3 centre, float radius) {
        if (shadows && r.GetMaterial() && r.GetMaterial()->Lit() &&
            r.GetMaterial()->Color().a >= 0.999f)
            casters_.push_back({&r.GetMesh(), model, centre, radius});
    };
    auto keep = [&](const MeshRenderer& r, const glm::mat4& model, glm::vec3 centre, float radius) {
        // Comes before the view test, because an object out of view can still throw its shadow
        // into it.
        cast(r, model, centre, radius);
        if (!SphereVisible(planes, centre, radius)) {
            ++stats_.culled;
            return;
        }
        const Material* material = r.GetMaterial() ? r.GetMaterial().get() : &DefaultMaterial();
        // Keeps the distance from the eye to the centre of the bounds, by which SortTransparent
        // orders. The alpha limit of 0.999 below matches the one for casters, so a surface drawn
        // as transparent throws no shadow.
        DrawItem item{&r, material, model, centre, radius, glm::length(centre - eye)};
        (material->Color().a < 0.999f ? transparent_ : opaque_).push_back(item);
    };
    for (const Cluster& cluster : clusters_) {
        // Remove leaves empty clusters behind, and their boxes are not worth testing.
        if (cluster.entries.empty()) continue;
        if (!BoxVisible(planes, cluster.min, cluster.max)) {
            stats_.culled += static_cast<int>(cluster.entries.size());
            // The cluster is out of view as a whole, but its members may still cast shadows into
            // it.
            if (shadows) {
                for (const StaticEntry& e : cluster.entries) {
                    if (!e.renderer->IsDestroying()) cast(*e.renderer, e.model, e.centre, e.radius);
                }
            }
            continue;
        }
        for (const StaticEntry& e : cluster.entries) {
            if (!e.renderer->IsDestroying()) keep(*e.renderer, e.model, e.centre, e.radius);
        }
    }
    for (const MeshRenderer* r : dynamic_) {
        // The mesh may have been taken away or emptied since registration, and BoundsOf needs one.
        if (r->IsDestroying() || !Drawable(*r)) continue;
        const Bounds b = BoundsOf(*r);
        keep(*r, b.model, b.centre, b.radius);
    }
}

// Blending depends on order, so the farthest goes first. Surfaces are ordered by their centres as
// a whole, not triangle by triangle.
void Renderer::SortTransparent() {
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// Shared by single draws and batches, so both shade alike. The surface program has to be in use.
void Renderer::ApplyMaterial(const Material& m, bool fogOn, int fogMode) {
    const auto& u = uniforms_->surface;
    const glm::vec2 scale = m.MainTextureScale(), offset = m.MainTextureOffset();
    // One vector carries both: scale in x and y, offset in z and w.
    gl_.Uniform4f(u.uvTransform, scale.x, scale.y, offset.x, offset.y);
    const glm::vec4 c = m.Color();
    gl_.Uniform4f(u.color, c.r, c.g, c.b, c.a);
    gl_.Uniform1i(u.lit, m.Lit() ? 1 : 0);
    // The material can opt out of fog even when the scene has it.
    gl_.Uniform1i(u.fogMode, fogOn && m.Fogged() ? fogMode : 0);
    shading_->Apply(m, *resources_);
}

void Renderer::DrawSurface(const DrawItem& item, bool fogOn, int fogMode) {
    const auto& u = uniforms_->surface;
    const Material& m = *item.material;
    const glm::mat3 linear(item.model);
    // Normals need the inverse transpose to stay at right angles to a stretched surface. Scaling x
    // by 2 turns the slope (1, -1, 0) into (2, -1, 0); its normal (1, 1, 0) becomes (0.5, 1, 0),
    // and their dot product is still 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirroring scale turns the winding inside out.
    gl_.FrontFace(glm::determinant(linear) < 0.0f ? GL_CCW : GL_CW);
    gl_.UniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    gl_.UniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    ApplyMaterial(m, fogOn, fogMode);

    // The point lights that reach this surface, nearest first.
    nearby_.clear();
    if (m.Lit()) {
        for (const PointLight& p : points_) {
            const float d = glm::length(p.position - item.centre);
            // Keeps pointers into points_, which stay valid because that list does not change
            // until the next GatherLights.
            if (d - item.radius < p.range) nearby_.emplace_back(d, &p);
        }
        std::sort(nearby_.begin(), nearby_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        // Beyond the shader's limit the farthest lights are dropped, measured from the centre of
        // the surface's bounds.
        if (nearby_.size() > ShaderSources::kMaxPointLights)
            nearby_.resize(ShaderSources::kMaxPointLights);
    }
    std::array<glm::vec4, ShaderSources::kMaxPointLights> pointPositionRange{};
    std::array<glm::vec3, ShaderSources::kMaxPointLights> pointColor{};
    for (std::size_t i = 0; i < nearby_.size(); ++i) {
        pointPositionRange[i] = glm::vec4(nearby_[i].second->position, nearby_[i].second->range);
        pointColor[i] = nearby_[i].second->color;
    }
    gl_.Uniform1i(u.pointCount, static_cast<GLint>(nearby_.size()));
    // Places past the count keep old values in the shader, so pointCount has to be set each time,
    // even to 0.
    if (!nearby_.empty()) {
        gl_.Uniform4fv(u.pointPositionRange, static_cast<GLsizei>(nearby_.size()),
                       glm::value_ptr(pointPositionRange[0]));
        gl_.Uniform3fv(u.pointColor, static_cast<GLsizei>(nearby_.size()),
                       glm::value_ptr(pointColor[0]));
    }

    const GlResources::GpuMesh& gpu = resources_->MeshFor(item.renderer->GetMesh());
    gl_.BindVertexArray(gpu.vao);
    gl_.DrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += gpu.indexCount / 3;
}

void Renderer::DrawSky(const RenderSettings& scene, const Camera& camera,
                       const glm::mat4& viewProjection) {
    // A camera's own sky goes before the scene's.
    const SkyMaterialPtr& sky = camera.Sky() ? camera.Sky() : scene.Sky();
    if (!sky) return;  // the clear colour shows
    const auto& u = uniforms_->sky;
    // The sky covers the whole view and has no depth of its own to test.
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    sky_.Use();
    // Undoing view and projection lets a point on the screen be traced back to a direction in the
    // world.
    const glm::mat4 inverse = glm::inverse(viewProjection);
    gl_.UniformMatrix4fv(u.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    gl_.Uniform1i(u.gradient, sky->GetMode() == SkyMaterial::Mode::Gradient ? 1 : 0);
    const glm::vec4 top = sky->TopColor(), horizon = sky->HorizonColor(),
                    ground = sky->GroundColor();
    gl_.Uniform4f(u.top, top.r, top.g, top.b, top.a);
    gl_.Uniform4f(u.horizon, horizon.r, horizon.g, horizon.b, horizon.a);
    gl_.Uniform4f(u.ground, ground.r, ground.g, ground.b, ground.a);
    shading_->ApplySky(*sky, sunTravel_, sunColor_);
    gl_.BindVertexArray(emptyVao_);
    // Three vertices without attributes, so the vertex shader has to place them itself.
    gl_.DrawArrays(GL_TRIANGLES, 0, 3);
    gl_.BindVertexArray(0);
    ++stats_.drawCalls;
}

void Renderer::AfterGui(World& world) {
    if (drawable_.x <= 0 || drawable_.y <= 0) return;  // minimised: nothing to show
    // The scene may have left its own target bound; the overlay goes straight to the window at
    // full size.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_.Viewport(0, 0, drawable_.x, drawable_.y);
    if (const Overlay* overlay = world.System<Overlay>(); overlay && ready_) {
        DrawOverlay(*overlay, drawable_);
    }
    // Comes after the overlay, so the capture includes it, and before Present, after which the
    // back buffer's contents are undefined.
    if (captureRequested_) {
        captureRequested_ = false;
        Capture(drawable_);
    }
    window_->Present();
}

// Uploads the overlay's whole vertex list once, then walks the commands in order, merging
// neighbours where it can. The order is kept because later commands paint over earlier ones.
void Renderer::DrawOverlay(const Overlay& overlay, glm::ivec2 drawable) {
    const std::vector<OverlayCommand>& commands = overlay.Commands();
    const std::vector<OverlayVertex>& vertices = overlay.Vertices();
    if (commands.empty() || vertices.empty()) return;

    gl_.BindVertexArray(overlayVao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, overlayBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(vertices.size() * sizeof(OverlayVertex)),
                   vertices.data(), GL_STREAM_DRAW);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlay_.Use();
    gl_.Uniform2f(uniforms_->overlay.screenSize, static_cast<float>(drawable.x),
                  static_cast<float>(drawable.y));
    gl_.Uniform1i(uniforms_->overlay.texture, 0);
    gl_.ActiveTexture(GL_TEXTURE0);

    // Consecutive commands with the same image and clip go out as one draw; commands follow
    // each other in the vertex list.
    std::size_t i = 0;
    while (i < commands.size()) {
        const OverlayCommand& head = commands[i];
        const GLuint texture = resources_->TextureFor(head.image, GlResources::Sampling::Clamp);
        const OverlayClip& clip = head.clip;
        const GLint first = static_cast<GLint>(head.first);
        GLsizei count = 0;
        std::size_t j = i;
        for (; j < commands.size(); ++j) {
            const OverlayCommand& c = commands[j];
            // Two disabled clips are equal whatever their corners hold.
            const bool sameClip =
                c.clip.enabled == clip.enabled &&
                (!clip.enabled || (c.clip.min == clip.min && c.clip.max == clip.max));
            // The first command always joins its own run. Different images that share a texture
            // still merge, and comparing images first spares a texture lookup in the common case.
            if (j > i && (!sameClip || (c.image != head.image &&
                                        resources_->TextureFor(
                                            c.image, GlResources::Sampling::Clamp) != texture))) {
                break;
            }
            // Runs are contiguous, so their counts add up: commands covering vertices 0 to 5 and 6
            // to 11 become one draw from 0 with count 12.
            count += static_cast<GLsizei>(c.count);
        }
        bool visible = true;
        if (clip.enabled) {
            // Rounds outwards so that partly covered pixels stay: 10.4 to 20.2 becomes 10 to 21.
            // The values go to GL as they are, so the clip has to be in window pixels counted from
            // the bottom.
            const int x0 = static_cast<int>(std::floor(clip.min.x)),
                      y0 = static_cast<int>(std::floor(clip.min.y));
            const int x1 = static_cast<int>(std::ceil(clip.max.x)),
                      y1 = static_cast<int>(std::ceil(clip.max.y));
            // An empty clip skips the draw, and a negative width or height would be a GL error.
            visible = x1 > x0 && y1 > y0;
            gl_.Enable(GL_SCISSOR_TEST);
            if (visible) gl_.Scissor(x0, y0, x1 - x0, y1 - y0);
        } else {
            gl_.Disable(GL_SCISSOR_TEST);
        }
        if (visible && count > 0) {
            gl_.BindTexture(GL_TEXTURE_2D, texture);
            gl_.DrawArrays(GL_TRIANGLES, first, count);
            ++stats_.drawCalls;
        }
        // A run holds at least its head, so the loop moves on each time.
        i = j;
    }
    // A scissor left on would cut into later clears and draws.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Disable(GL_BLEND);
    gl_.BindVertexArray(0);
}

// Reads the window's back buffer into an image and keeps it for TakeCapture; a newer capture
// replaces one that was not collected.
void Renderer::Capture(glm::ivec2 drawable) {
    // Four bytes per pixel, multiplied as size_t so that a large window does not overflow an int.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(drawable.x) * drawable.y * 4);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    gl_.ReadBuffer(GL_BACK);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    Image image(drawable.x, drawable.y);
    std::vector<std::uint8_t>& out = image.MutablePixels();
    const std::size_t stride = static_cast<std::size_t>(drawable.x) * 4;
    for (int y = 0; y < drawable.y; ++y) {
        // GL rows run from the bottom, image rows from the top.
        const std::uint8_t* src =
            rows.data() + static_cast<std::size_t>(drawable.y - 1 - y) * stride;
        // With a height of 3, image row 0 comes from GL row 2 and row 2 from GL row 0.
        std::copy(src, src + stride, out.data() + static_cast<std::size_t>(y) * stride);
    }
    // Alpha is the fourth byte of each pixel, hence the start at 3.
    for (std::size_t p = 3; p < out.size(); p += 4) out[p] = 255;  // the screen has no transparency
    capture_ = std::move(image);
}

std::optional<Image> Renderer::TakeCapture() {
    // The exchange leaves capture_ empty, so a second call returns nothing. Moving out of the
    // optional alone would leave it holding a moved-from image.
    return std::exchange(capture_, std::nullopt);
}

}  // namespace engine
