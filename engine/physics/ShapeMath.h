#pragma once
// Geometry helpers shared by the collider shapes: nearest points and surface triangles.
// Points are in a shape's local frame (centred on the shape, scaled to world units)
// unless a function says otherwise.
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

namespace engine::shape_math {

inline float MaxAbs(float a, float b) {
    return glm::max(glm::abs(a), glm::abs(b));
}

// Nearest point to `p` on the segment from -halfSegment to +halfSegment along `axis`,
// pushed out to a capsule of `radius`; `p` itself when inside.
inline glm::vec3 ClosestOnCapsule(glm::vec3 p, int axis, float halfSegment, float radius) {
    glm::vec3 onAxis(0.0f);
    onAxis[axis] = glm::clamp(p[axis], -halfSegment, halfSegment);
    glm::vec3 d = p - onAxis;
    float len = glm::length(d);
    if (len <= radius) return p;
    return onAxis + d * (radius / len);
}

// Nearest point to `p` on triangle abc (Ericson, Real-Time Collision Detection 5.1.5).
inline glm::vec3 ClosestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Appends triangle abc wound so that cross(b - a, c - a) points along `outward`.
inline void AppendOriented(std::vector<glm::vec3>& vertices, std::vector<int>& indices, glm::vec3 a,
                           glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, c);
    int base = static_cast<int>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    indices.push_back(base);
    indices.push_back(base + 1);
    indices.push_back(base + 2);
}

// A box of half extents `h` at world pose (centre, rotation): 12 triangles.
inline void AppendBox(std::vector<glm::vec3>& vertices, std::vector<int>& indices, glm::vec3 centre,
                      glm::quat rotation, glm::vec3 h) {
    auto corner = [&](int sx, int sy, int sz) {
        return centre + rotation * glm::vec3(sx * h.x, sy * h.y, sz * h.z);
    };
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = -1; side <= 1; side += 2) {
            glm::vec3 n(0.0f);
            n[axis] = static_cast<float>(side);
            // The face's four corners in order around it.
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 q[4];
            const int su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int i = 0; i < 4; ++i) {
                int s[3];
                s[axis] = side;
                s[u] = su[i];
                s[v] = sv[i];
                q[i] = corner(s[0], s[1], s[2]);
            }
            glm::vec3 outward = rotation * n;
            AppendOriented(vertices, indices, q[0], q[1], q[2], outward);
            AppendOriented(vertices, indices, q[0], q[2], q[3], outward);
        }
    }
}

// A capsule (a sphere when halfSegment is 0) along local `axis` at world pose
// (centre, rotation), as a coarse ring mesh: 8 segments around, 3 rings per cap.
inline void AppendCapsule(std::vector<glm::vec3>& vertices, std::vector<int>& indices,
                          glm::vec3 centre, glm::quat rotation, int axis, float halfSegment,
                          float radius) {
    constexpr int kAround = 8, kCapRings = 3;
    constexpr float kPi = 3.14159265358979f;
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    // Rings from one pole to the other; the two middle rings bound the cylinder.
    std::vector<std::pair<float, float>> rings;  // (offset along axis, ring radius)
    for (int i = 0; i <= kCapRings; ++i) {
        float t = kPi / 2 * (1.0f - static_cast<float>(i) / kCapRings);
        rings.push_back({-halfSegment - radius * std::sin(t), radius * std::cos(t)});
    }
    for (int i = kCapRings; i >= 0; --i) {
        float t = kPi / 2 * (1.0f - static_cast<float>(i) / kCapRings);
        rings.push_back({halfSegment + radius * std::sin(t), radius * std::cos(t)});
    }
    auto point = [&](std::size_t ring, int k) {
        float a = 2 * kPi * static_cast<float>(k) / kAround;
        glm::vec3 local(0.0f);
        local[axis] = rings[ring].first;
        local[u] = rings[ring].second * std::cos(a);
        local[v] = rings[ring].second * std::sin(a);
        return local;
    };
    auto world = [&](glm::vec3 local) { return centre + rotation * local; };
    auto outward = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        glm::vec3 m = (a + b + c) / 3.0f;
        glm::vec3 onAxis(0.0f);
        onAxis[axis] = glm::clamp(m[axis], -halfSegment, halfSegment);
        return rotation * (m - onAxis);
    };
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        for (int k = 0; k < kAround; ++k) {
            glm::vec3 a = point(r, k), b = point(r, (k + 1) % kAround);
            glm::vec3 c = point(r + 1, (k + 1) % kAround), d = point(r + 1, k);
            if (rings[r].second > 1e-6f)
                AppendOriented(vertices, indices, world(a), world(b), world(c), outward(a, b, c));
            if (rings[r + 1].second > 1e-6f)
                AppendOriented(vertices, indices, world(a), world(c), world(d), outward(a, c, d));
        }
    }
}

}  // namespace engine::shape_math
