/*
 * Picks the camera to draw with, guards changes to its lens settings, and converts between world
 * space and screen pixels. The settings feed ProjectionMatrix and the object's transform feeds
 * ViewMatrix; both matrices are built afresh at each call, so no cached copy can go stale.
 * Letterbox turns the screen size and the forced aspect into the pixel rectangle that
 * WorldToScreenPoint and ScreenPointToRay both map through, which keeps the two conversions
 * consistent.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Overlay.h"

namespace engine {

namespace {

// The cast also matches classes derived from Camera; a camera that is disabled or being destroyed
// is passed over for the next component.
Camera* EnabledCameraOn(const SceneObject& object) {
    for (const auto& c : object.Components()) {
        auto* camera = dynamic_cast<Camera*>(c.get());
        if (camera && camera->IsActiveAndEnabled() && !camera->IsDestroying()) return camera;
    }
    return nullptr;
}

}  // namespace

Camera* Camera::Main(const World& world) {
    // Asked for every frame: the first tagged object almost always has it, and costs no list.
    if (const SceneObject* first = world.FindWithTag("MainCamera")) {
        if (Camera* camera = EnabledCameraOn(*first)) return camera;
        // Reached when the first tagged object has no usable camera; another tagged object may
        // still have one.
        for (SceneObject* object : world.FindAllWithTag("MainCamera")) {
            if (Camera* camera = EnabledCameraOn(*object)) return camera;
        }
    }
    for (Camera* camera : world.FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled()) return camera;
    }
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    // Checked before the clamp, because std::clamp would hand a NaN straight through. A finite 200
    // is stored as 179.
    if (!std::isfinite(degrees)) {
        Log::Warn("camera on {}: field of view {} ignored", Object().Path(), degrees);
        return;
    }
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // The negated comparisons refuse a NaN in either distance too; both old values then stay.
    if (!(nearClip > 0.0f) || !(farClip > nearClip)) {
        Log::Warn("camera on {}: clip planes {} to {} ignored", Object().Path(), nearClip, farClip);
        return;
    }
    near_ = nearClip;
    far_ = farClip;
}

float Camera::Aspect() const {
    if (forcedAspect_ > 0.0f) return forcedAspect_;
    const glm::ivec2 screen = ScreenSize();
    return screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y)
                        : 16.0f / 9.0f;
}

void Camera::SetAspect(float widthOverHeight) {
    if (!(widthOverHeight > 0.0f) || !std::isfinite(widthOverHeight)) {
        Log::Warn("camera on {}: aspect {} ignored", Object().Path(), widthOverHeight);
        return;
    }
    forcedAspect_ = widthOverHeight;
}

glm::ivec2 Camera::ScreenSize() const {
    if (const Overlay* overlay = GetWorld().System<Overlay>()) return overlay->ScreenSize();
    return {1280, 720};
}

PixelRect Camera::Letterbox(glm::ivec2 screen, float aspect) {
    PixelRect rect{0, 0, std::max(screen.x, 0), std::max(screen.y, 0)};
    if (aspect <= 0.0f || rect.width == 0 || rect.height == 0) return rect;
    const float screenAspect = static_cast<float>(rect.width) / static_cast<float>(rect.height);
    // A 1920x1080 screen with an aspect of 4:3 gives w = 1440 and x = 240.
    if (screenAspect > aspect) {
        // Wider than the view: bars left and right.
        const int w = std::max(1, static_cast<int>(std::lround(rect.height * aspect)));
        rect.x = (rect.width - w) / 2;
        rect.width = w;
    } else if (screenAspect < aspect) {
        const int h = std::max(1, static_cast<int>(std::lround(rect.width / aspect)));
        rect.y = (rect.height - h) / 2;
        rect.height = h;
    }
    return rect;
}

glm::mat4 Camera::ViewMatrix() const {
    // The translation applies first, then the rotation. The conjugate equals the inverse only
    // while the quaternion has unit length.
    const Transform& t = GetTransform();
    // The inverse of the camera's pose; scale plays no part in a view.
    return glm::mat4_cast(glm::conjugate(t.Rotation())) *
           glm::translate(glm::mat4(1.0f), -t.Position());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // Left-handed: +Z (forward) goes into the screen.
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect > 0.0f ? aspect : 1.0f, near_,
                                 far_);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
    const PixelRect rect = Viewport();
    const glm::vec4 view = ViewMatrix() * glm::vec4(worldPoint, 1.0f);
    const glm::vec4 clip = ProjectionMatrix() * view;
    // With this projection clip.w equals view.z, so a point level with the camera would divide by
    // zero; it gets the viewport's centre instead.
    if (std::abs(clip.w) < 1e-12f)
        return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, view.z};
    // Behind the camera w is negative and mirrors x and y, so callers need the sign of z.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {rect.x + (ndc.x * 0.5f + 0.5f) * rect.width,
            rect.y + (ndc.y * 0.5f + 0.5f) * rect.height, view.z};
}

ViewRay Camera::ScreenPointToRay(glm::vec2 pixel) const {
    const PixelRect rect = Viewport();
    const glm::vec2 ndc(rect.width > 0 ? (pixel.x - rect.x) / rect.width * 2.0f - 1.0f : 0.0f,
                        rect.height > 0 ? (pixel.y - rect.y) / rect.height * 2.0f - 1.0f : 0.0f);
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix() * ViewMatrix());
    // Depth -1 is the near plane and +1 the far plane, matching the clip range of
    // perspectiveLH_NO.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

}  // namespace engine
