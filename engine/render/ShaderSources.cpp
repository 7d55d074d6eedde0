/*
 * GLSL bodies for four draws, each a vertex and fragment pair: lit surfaces, depth for the shadow
 * map, the sky, and the overlay. None carries a #version line, so one has to go in front before
 * compiling, and each pair's out and in names and types must match to link. The surface and shadow
 * stages both read position at location 0 and the instance matrix at 3, so one vertex layout can
 * serve both; the matrix fills 3 to 6, which is why aAmbient sits at 7. The depth drawn through
 * uSunViewProjection is what the surface stage later compares against through uShadowMatrix, so
 * both must describe the same sun view.
 */
#include "engine/render/ShaderSources.h"

namespace engine {

// Lit, textured, fogged surfaces. Lights arrive with their intensity folded into the colour.
// Box mapping (uMapping 1 world, 2 object) projects along the axis the surface faces most,
// with u to the right and v up as a viewer facing the surface sees them.
const char* const ShaderSources::kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;  // per instance, when uInstanced is on
layout(location = 7) in float aAmbient;  // baked share of ambient light
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform int uInstanced;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;  // scale in xy, offset in zw
uniform int uMapping;       // 0 mesh, 1 world, 2 object
uniform mat4 uShadowMatrix;  // world to shadow-map texture space
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec3 vMapPosition;
out vec3 vMapNormal;
out vec4 vShadowPosition;
out float vAmbient;
flat out mat3 vNormalMatrix;
void main() {
    vAmbient = aAmbient;
    mat4 model = uInstanced != 0 ? aModel : uModel;
    mat3 normalMatrix = uInstanced != 0 ? transpose(inverse(mat3(model))) : uNormalMatrix;
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = normalMatrix * aNormal;
    vNormalMatrix = normalMatrix;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    if (uMapping == 1) {
        vMapPosition = world.xyz;
        vMapNormal = vNormal;
    } else {
        // In the object's axes, scaled to metres.
        vec3 scale = vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
        vMapPosition = aPosition * scale;
        vMapNormal = aNormal;
    }
    vShadowPosition = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// Works in a fixed order: normal and base colour, light, tone mapping, then fog, so the fog colour
// reaches the picture without being tone mapped. Unlit surfaces skip only the light. Only
// directional light 0 is tested against the shadow map, so the shadow's sun must be first, and
// directions must be unit length for the dot products to be cosines. BoxMap's axes are in object
// space when uMapping is 2, so they are turned to world space before bending n. Point light fades
// as (1 - r²)²: at half range 0.75² = 0.5625, at full range 0; the range must not be zero.
const char* const ShaderSources::kSurfaceFragment = R"(
const int kMaxDirectional = 2;
const int kMaxPoint = 8;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec3 vMapPosition;
in vec3 vMapNormal;
in vec4 vShadowPosition;
in float vAmbient;
flat in mat3 vNormalMatrix;
uniform vec4 uUvTransform;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform sampler2D uNormalMap;
uniform int uNormalMapOn;
uniform int uMapping;
uniform float uSpecular;
uniform int uLit;
uniform vec3 uAmbient;        // from above
uniform vec3 uAmbientGround;  // from below
uniform float uExposure;      // 0: no tone mapping
uniform int uOcclusionOn;     // the baked ambient share darkens corners
uniform vec3 uCameraPosition;
uniform int uDirectionalCount;
uniform vec3 uDirectionalDirection[kMaxDirectional];  // the way the light travels
uniform vec3 uDirectionalColor[kMaxDirectional];
uniform int uPointCount;
uniform vec4 uPointPositionRange[kMaxPoint];
uniform vec3 uPointColor[kMaxPoint];
uniform int uShadowOn;  // the first directional light's shadow
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowTexel;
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

// Texture coordinates and the axes u and v run along, in the mapping's space.
void BoxMap(out vec2 uv, out vec3 t, out vec3 b) {
    vec3 n = vMapNormal;
    vec3 a = abs(n);
    vec3 p = vMapPosition;
    if (a.x >= a.y && a.x >= a.z) {
        float s = n.x >= 0.0 ? 1.0 : -1.0;
        uv = vec2(p.z * s, p.y);
        t = vec3(0.0, 0.0, s);
        b = vec3(0.0, 1.0, 0.0);
    } else if (a.y >= a.z) {
        float s = n.y >= 0.0 ? 1.0 : -1.0;
        uv = vec2(p.x, p.z * s);
        t = vec3(1.0, 0.0, 0.0);
        b = vec3(0.0, 0.0, s);
    } else {
        float s = n.z >= 0.0 ? -1.0 : 1.0;
        uv = vec2(p.x * s, p.y);
        t = vec3(s, 0.0, 0.0);
        b = vec3(0.0, 1.0, 0.0);
    }
}

// Four filtered taps: 0 in full shadow, 1 in full light; soft over a few texels, and
// fading out toward the edge of the map.
float SunVisibility() {
    vec3 p = vShadowPosition.xyz / vShadowPosition.w;
    vec2 edge = min(p.xy, 1.0 - p.xy);
    if (edge.x <= 0.0 || edge.y <= 0.0 || p.z >= 1.0) return 1.0;
    float o = uShadowTexel * 1.2;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(o, -o), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(-o, o), p.z)) +
                texture(uShadowMap, vec3(p.xy + vec2(o, o), p.z));
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, lit * 0.25, fade);
}

// A filmic curve: keeps dark tones, rolls highlights off toward white.
vec3 ToneMap(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec3 n = normalize(vNormal);
    vec4 base;
    if (uMapping == 0) {
        // Images are stored top row first; mesh texture rows run from the bottom.
        base = uColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    } else {
        vec2 uv;
        vec3 t, b;
        BoxMap(uv, t, b);
        // Up the surface is up the image.
        vec2 st = vec2(uv.x, -uv.y) * uUvTransform.xy + uUvTransform.zw;
        base = uColor * texture(uTexture, st);
        if (uNormalMapOn != 0) {
            vec3 bump = texture(uNormalMap, st).xyz * 2.0 - 1.0;
            if (uMapping == 2) {
                t = vNormalMatrix * t;
                b = vNormalMatrix * b;
            }
            n = normalize(normalize(t) * bump.x + normalize(b) * bump.y + n * bump.z);
        }
    }
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        // Baked occlusion takes ambient light, and some sunlight too: without a shadow map
        // it is what sets a wall into the ground.
        float occlusion = uOcclusionOn != 0 ? clamp(vAmbient, 0.0, 1.0) : 1.0;
        vec3 light = mix(uAmbientGround, uAmbient, n.y * 0.5 + 0.5) * occlusion;
        float direct = mix(1.0, occlusion, 0.6);
        vec3 highlight = vec3(0.0);
        vec3 toEye = normalize(uCameraPosition - vWorldPosition);
        for (int i = 0; i < kMaxDirectional; ++i) {
            if (i >= uDirectionalCount) break;
            float facing = max(dot(n, -uDirectionalDirection[i]), 0.0);
            float visible = (i == 0 && uShadowOn != 0 && facing > 0.0) ? SunVisibility() : 1.0;
            light += uDirectionalColor[i] * facing * visible * direct;
            if (uSpecular > 0.0 && facing > 0.0) {
                vec3 h = normalize(toEye - uDirectionalDirection[i]);
                highlight += uDirectionalColor[i] * pow(max(dot(n, h), 0.0), 40.0) * uSpecular *
                             visible;
            }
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
        rgb = rgb * light + highlight;
    }
    if (uExposure > 0.0) rgb = ToneMap(rgb * uExposure);
    if (uFogMode != 0) {
        rgb = mix(uFogColor, rgb, FogVisibility(length(vWorldPosition - uCameraPosition)));
    }
    fragColor = vec4(rgb, base.a);
}
)";

// Depth only, from the sun: what the shadow map holds. Always instanced.
const char* const ShaderSources::kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uSunViewProjection;
void main() {
    gl_Position = uSunViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// The empty body is enough: with no write to gl_FragDepth and no discard, the rasteriser's
// interpolated depth goes to the depth buffer, and there is no colour to output. As no texture or
// alpha is read, a caster shades with the full shape of its triangles, even where its image is
// see-through. SunVisibility compares its own p.z with these depths, so uShadowMatrix has to bring
// x, y and z into the same 0 to 1 range that the stored map uses.
const char* const ShaderSources::kShadowFragment = R"(
void main() {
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

// Builds the sky in layers: gradient, sun, then clouds, so clouds hide the sun, though a tenth of
// what lies behind always shows. The powers keep the horizon band thin: at d.y 0.5 the colour is 1
// - 0.5³ = 0.875 of the way to uTop, and below the horizon the change is faster still. A uSunCos
// of 0 drops the glow as well as the disc. The noise weights add up to 1, so n stays within 0 to 1
// and can be held against the cover: at 0.5, clouds begin at n 0.5 and are full at 0.85. Adding
// 0.08 keeps the division finite near the horizon.
const char* const ShaderSources::kSkyFragment = R"(
in vec3 vDirection;
uniform int uGradient;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uGround;
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;
uniform float uSunCos;       // cosine of the disc's radius; 0: no disc
uniform vec4 uClouds;        // colour, cover
out vec4 fragColor;

float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float ValueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), f.x),
               mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

void main() {
    vec3 d = normalize(vDirection);
    vec4 c = uTop;
    if (uGradient != 0) {
        float t = clamp(d.y, -1.0, 1.0);
        if (t >= 0.0) {
            c = mix(uHorizon, uTop, 1.0 - pow(1.0 - t, 3.0));
        } else {
            c = mix(uHorizon, uGround, 1.0 - pow(1.0 + t, 8.0));
        }
    }
    vec3 rgb = c.rgb;
    if (uSunCos > 0.0) {
        float toward = dot(d, uSunDirection);
        rgb += uSunColor * pow(max(toward, 0.0), 24.0) * 0.35;  // glow
        rgb = mix(rgb, uSunColor * 1.4, smoothstep(uSunCos - 0.0004, uSunCos + 0.0004, toward));
    }
    if (uClouds.a > 0.0 && d.y > 0.0) {
        // A layer high above, seen through the ray's crossing of it.
        vec2 p = d.xz / (d.y + 0.08) * 1.6;
        float n = ValueNoise(p) * 0.55 + ValueNoise(p * 2.3) * 0.3 + ValueNoise(p * 5.1) * 0.15;
        float cover = smoothstep(1.0 - uClouds.a, 1.0 - uClouds.a + 0.35, n);
        rgb = mix(rgb, uClouds.rgb, cover * smoothstep(0.0, 0.2, d.y) * 0.9);
    }
    fragColor = vec4(min(rgb, vec3(1.0)), 1.0);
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

// The texture is sampled for every pixel, so a plain coloured shape needs a white texel bound to
// show its vertex colour unchanged. Alpha is multiplied along with the colour, but the colour is
// not scaled by it here; that is left to the blend state. Unlike the mesh path of the surface
// shader, v is not flipped, so v 0 reads the first stored row. The vertex stage puts pixel y 0 at
// the bottom of the viewport: on a screen 1000 high, y 0 becomes -1, 500 becomes 0 and 1000
// becomes 1. uScreenSize must not be zero in either direction.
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
