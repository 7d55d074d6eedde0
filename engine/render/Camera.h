#pragma once
// Camera: a view into the scene from its object's transform, looking along +Z with +Y up
// and +X to the right (the engine's left-handed axes). It holds the vertical field of
// view, the clip distances, an aspect ratio (the screen's, or a forced one that
// letterboxes the view inside the screen) and what shows behind the geometry: the sky or
// a solid colour. No frame hooks: the Renderer reads it each frame, and headless it keeps
// whatever was set. The main camera is the enabled camera on an object tagged
// "MainCamera", else the first enabled camera.
#include <glm/ext/vector_int2.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/SkyMaterial.h"

namespace engine {

class World;

// A rectangle of pixels; the origin is the screen's bottom left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct ViewRay {
    glm::vec3 origin;     // on the near plane
    glm::vec3 direction;  // unit length
};

class Camera : public Component {
public:
    enum class ClearMode { Sky, SolidColor };

    static Camera* Main(const World& world);

    // Vertical, in degrees (1-179).
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Metres; 0 < near < far.
    float NearClip() const { return near_; }
    float FarClip() const { return far_; }
    void SetClipPlanes(float nearClip, float farClip);

    // Width over height: the forced value, or else the screen's.
    float Aspect() const;
    // Forces the view to this shape; a screen of another shape shows black bars.
    void SetAspect(float widthOverHeight);
    void ResetAspect() { forcedAspect_ = 0.0f; }
    bool HasForcedAspect() const { return forcedAspect_ > 0.0f; }

    ClearMode GetClearMode() const { return clearMode_; }
    void SetClearMode(ClearMode mode) { clearMode_ = mode; }
    glm::vec4 ClearColor() const { return clearColor_; }
    void SetClearColor(glm::vec4 color) { clearColor_ = color; }
    // Empty: the scene's sky (RenderSettings). With no sky at all, the clear colour shows.
    const SkyMaterialPtr& Sky() const { return sky_; }
    void SetSky(SkyMaterialPtr sky) { sky_ = std::move(sky); }

    // The screen this camera draws to: the overlay's size (the window's drawable size),
    // 1280x720 when nothing says otherwise.
    glm::ivec2 ScreenSize() const;
    // The part of `screen` a view of `aspect` fills, centred; aspect <= 0 fills it all.
    static PixelRect Letterbox(glm::ivec2 screen, float aspect);
    PixelRect Viewport() const { return Letterbox(ScreenSize(), forcedAspect_); }

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
    glm::mat4 ProjectionMatrix(float aspect) const;

    // Screen pixels (origin bottom left) and, in z, the distance in front of the camera
    // along its forward axis (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
    // The ray from the camera through a screen pixel (origin bottom left).
    ViewRay ScreenPointToRay(glm::vec2 pixel) const;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float forcedAspect_ = 0.0f;
    ClearMode clearMode_ = ClearMode::Sky;
    glm::vec4 clearColor_{0.19f, 0.3f, 0.47f, 1.0f};
    SkyMaterialPtr sky_;
};

}  // namespace engine
