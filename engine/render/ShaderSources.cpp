#include "engine/render/ShaderSources.h"

namespace engine {

// Lit, textured, fogged surfaces. Lights arrive with their intensity folded into the colour.
const char* const ShaderSources::kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale in xy, offset in zw
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uViewProjection * world;
}
)";

const char* const ShaderSources::kSurfaceFragment = R"(
const int kMaxDirectional = 2;
const int kMaxPoint = 8;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[kMaxDirectional];  // the way the light travels
uniform vec3 uDirectionalColor[kMaxDirectional];
uniform int uPointCount;
uniform vec4 uPointPositionRange[kMaxPoint];
uniform vec3 uPointColor[kMaxPoint];
uniform int uFogMode;      // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogParams;   // start, end, density
uniform vec3 uFogColor;
out vec4 fragColor;

float FogVisibility(float distance) {
    if (uFogMode == 1) {
        if (uFogParams.y <= uFogParams.x) return distance < uFogParams.x ? 1.0 : 0.0;
        return clamp((uFogParams.y - distance) / (uFogParams.y - uFogParams.x), 0.0, 1.0);
    }
    if (uFogMode == 2) return clamp(exp(-uFogParams.z * distance), 0.0, 1.0);
    float d = uFogParams.z * distance;
    return clamp(exp(-d * d), 0.0, 1.0);
}

void main() {
    // Images are stored top row first; mesh texture rows run from the bottom.
    vec4 base = uColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        vec3 light = uAmbient;
        for (int i = 0; i < kMaxDirectional; ++i) {
            if (i >= uDirectionalCount) break;
            light += uDirectionalColor[i] * max(dot(n, -uDirectionalDirection[i]), 0.0);
        }
        for (int i = 0; i < kMaxPoint; ++i) {
            if (i >= uPointCount) break;
            vec3 toLight = uPointPositionRange[i].xyz - vWorldPosition;
            float distance = length(toLight);
            float r = distance / uPointPositionRange[i].w;
            float falloff = clamp(1.0 - r * r, 0.0, 1.0);
            float facing = distance > 1e-4 ? max(dot(n, toLight / distance), 0.0) : 1.0;
            light += uPointColor[i] * falloff * falloff * facing;
        }
        rgb *= light;
    }
    if (uFogMode != 0) {
        rgb = mix(uFogColor, rgb, FogVisibility(length(vWorldPosition - uCameraPosition)));
    }
    fragColor = vec4(rgb, base.a);
}
)";

// One triangle that covers the view; each pixel looks up the sky along its view ray.
const char* const ShaderSources::kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const ShaderSources::kSkyFragment = R"(
in vec3 vDirection;
uniform int uGradient;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uGround;
out vec4 fragColor;
void main() {
    vec4 c = uTop;
    if (uGradient != 0) {
        float t = clamp(normalize(vDirection).y, -1.0, 1.0);
        if (t >= 0.0) {
            c = mix(uHorizon, uTop, 1.0 - pow(1.0 - t, 3.0));
        } else {
            c = mix(uHorizon, uGround, 1.0 - pow(1.0 + t, 8.0));
        }
    }
    fragColor = vec4(c.rgb, 1.0);
}
)";

// Screen-pixel triangles of the overlay, image times vertex colour.
const char* const ShaderSources::kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const ShaderSources::kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace engine
