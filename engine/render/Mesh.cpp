/*
 * Builds triangle meshes on the CPU. The makers feed corners or a turned profile into a
 * MeshBuilder, which gathers vertices, corrects the winding and drops flat triangles; Finish moves
 * its lists into the Mesh constructor, which trims bad indices and measures the bounds. Round
 * shapes share one route: AddCap or a literal list gives a profile, and Lathe sweeps it into rings
 * joined by quads. The shapes without arguments each cache one mesh for the whole process.
 */
#include "engine/render/Mesh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Assert.h"

namespace engine {

namespace {

// Collects vertices and triangles; every triangle is wound so that its face normal agrees
// with its vertex normals (clockwise seen from outside), and slivers are dropped.
class MeshBuilder {
public:
    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const glm::vec3 pa = vertices[a].position, pb = vertices[b].position,
                        pc = vertices[c].position;
        const glm::vec3 face = glm::cross(pb - pa, pc - pa);
        // The squared cross product is four times the squared area, so this drops triangles with a
        // collapsed edge, such as one half of each quad at a sphere's pole.
        if (glm::dot(face, face) < 1e-14f) return;
        const glm::vec3 n = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        if (glm::dot(face, n) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners go round the edge, in either direction. Each half is tested alone, so a quad with
    // two neighbouring corners in one place still leaves one triangle.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    Mesh Finish(std::string name) {
        return Mesh(std::move(name), std::move(vertices), std::move(indices));
    }

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// A point of a lathe profile: distance from the Y axis, height, and the normal's
// (outward, up) components.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
    float v;  // texture row, 0 at the bottom
};

// Turns a profile (top to bottom) around the Y axis. Consecutive points at the same place
// mark a crease (a change of normal) and are not joined.
void Lathe(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int slices) {
    std::vector<std::uint32_t> previous;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        std::vector<std::uint32_t> ring;
        // One vertex more than slices: the last repeats the first position with u = 1 instead of
        // 0, otherwise the closing strip would run the texture backwards. 24 slices give 25
        // vertices a ring.
        for (int s = 0; s <= slices; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(slices);
            const float a = u * glm::two_pi<float>();
            const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
            ring.push_back(b.Vertex(out * p.radius + glm::vec3(0, p.y, 0),
                                    out * p.normal.x + glm::vec3(0, p.normal.y, 0), {u, p.v}));
        }
        // A cylinder's rim appears twice in its profile, once facing up and once facing out. Both
        // rings get vertices but no quads between them, so the edge stays sharp.
        const bool joined = i > 0 && (std::abs(profile[i - 1].radius - p.radius) > 1e-6f ||
                                      std::abs(profile[i - 1].y - p.y) > 1e-6f);
        if (joined) {
            for (int s = 0; s < slices; ++s) {
                b.Quad(previous[s], previous[s + 1], ring[s + 1], ring[s]);
            }
        }
        previous = std::move(ring);
    }
}

// Quarter circle from the pole (angle 0) to the equator (pi/2), centred at `centreY`;
// `up` picks the upper or lower cap. vTop/vBottom span the texture rows it covers.
void AddCap(std::vector<ProfilePoint>& profile, float radius, float centreY, bool up, int stacks,
            float vPole, float vEquator) {
    // Lathe wants points from top to bottom, so the upper cap counts from its pole and the lower
    // one from the equator. With 2 stacks the lower steps are 2, 1, 0: 90, 45 and 0 degrees from
    // the pole.
    for (int k = 0; k <= stacks; ++k) {
        const int step = up ? k : stacks - k;
        const float t = static_cast<float>(step) / static_cast<float>(stacks);
        const float a = t * glm::half_pi<float>();
        const float sy = up ? std::cos(a) : -std::cos(a);
        profile.push_back({radius * std::sin(a),
                           centreY + radius * sy,
                           {std::sin(a), sy},
                           vPole + (vEquator - vPole) * t});
    }
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)) {
    // Indices go to the GPU as they are: one past the vertices reads beyond the buffer.
    if (!DM_ASSERT(indices_.size() % 3 == 0, "mesh '{}': {} indices are not whole triangles", name_,
                   indices_.size()))
        indices_.resize(indices_.size() / 3 * 3);
    for (std::size_t k = 0; k < indices_.size(); ++k) {
        if (!DM_ASSERT(indices_[k] < vertices_.size(),
                       "mesh '{}': index {} is past its {} vertices", name_, indices_[k],
                       vertices_.size())) {
            indices_.resize(k / 3 * 3);  // the triangles before the first bad one
            break;
        }
    }
    // Without vertices the bounds stay at zero. Otherwise they start from the first vertex, since
    // starting from zero would pull the origin into a mesh that lies away from it.
    if (vertices_.empty()) return;
    boundsMin_ = boundsMax_ = vertices_.front().position;
    for (const MeshVertex& v : vertices_) {
        boundsMin_ = glm::min(boundsMin_, v.position);
        boundsMax_ = glm::max(boundsMax_, v.position);
    }
}

// Each face gets four vertices of its own, 24 in all, because the three faces meeting at a corner
// need different normals.
Mesh Mesh::MakeBox(glm::vec3 size) {
    MeshBuilder b;
    const glm::vec3 h = size * 0.5f;
    struct Face {
        glm::vec3 normal, up;
    };
    const Face faces[] = {{{0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}},
                          {{-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},
                          {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}}};
    for (const Face& f : faces) {
        // Seen from outside: looking along -normal, right = up x forward (left-handed).
        const glm::vec3 right = glm::cross(f.up, -f.normal);
        // s and t are -1 or 1 along right and up. For size (2, 4, 6) the -Z face has right = +X,
        // so corner(1, -1) lies at (1, -2, -3) with uv (1, 0).
        auto corner = [&](float s, float t) {
            return b.Vertex((f.normal + right * s + f.up * t) * h, f.normal,
                            {(s + 1.0f) * 0.5f, (t + 1.0f) * 0.5f});
        };
        b.Quad(corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1));
    }
    return b.Finish("Box");
}

Mesh Mesh::MakeSphere(float radius, int slices, int stacks) {
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    const int half = std::max(1, stacks / 2);
    AddCap(profile, radius, 0.0f, true, half, 1.0f, 0.5f);
    std::vector<ProfilePoint> lower;
    AddCap(lower, radius, 0.0f, false, half, 0.0f, 0.5f);
    profile.insert(profile.end(), lower.begin() + 1, lower.end());  // share the equator
    Lathe(b, profile, std::max(3, slices));
    return b.Finish("Sphere");
}

Mesh Mesh::MakeCapsule(float radius, float height, int slices, int capStacks) {
    MeshBuilder b;
    // Half the straight part, which Lathe forms by joining the two equators. Height 2 and radius
    // 0.5 give 0.5, with texture rows 0.75 and 0.25 at the equators. A height below twice the
    // radius gives 0: the equators coincide, stay unjoined, and a sphere remains, taller than
    // asked.
    const float body = std::max(0.0f, height * 0.5f - radius);
    const float total = 2.0f * (body + radius);
    const float vEquatorTop = (body * 2.0f + radius) / total, vEquatorBottom = radius / total;
    std::vector<ProfilePoint> profile;
    AddCap(profile, radius, body, true, std::max(1, capStacks), 1.0f, vEquatorTop);
    AddCap(profile, radius, -body, false, std::max(1, capStacks), 0.0f, vEquatorBottom);
    Lathe(b, profile, std::max(3, slices));
    return b.Finish("Capsule");
}

Mesh Mesh::MakeCylinder(float radius, float height, int slices) {
    MeshBuilder b;
    const float h = height * 0.5f;
    const std::vector<ProfilePoint> profile = {
        {0.0f, h, {0, 1}, 1.0f},    {radius, h, {0, 1}, 1.0f},   {radius, h, {1, 0}, 1.0f},
        {radius, -h, {1, 0}, 0.0f}, {radius, -h, {0, -1}, 0.0f}, {0.0f, -h, {0, -1}, 0.0f}};
    Lathe(b, profile, std::max(3, slices));
    return b.Finish("Cylinder");
}

Mesh Mesh::MakePlane(glm::vec2 size, int divisions) {
    MeshBuilder b;
    const int n = std::max(1, divisions);
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            const glm::vec2 t(static_cast<float>(x) / n, static_cast<float>(z) / n);
            b.Vertex({(t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y}, {0, 1, 0}, t);
        }
    }
    // Must match the order in which the loops above push vertices, row by row: with n = 10, at(2,
    // 1) is 1 * 11 + 2 = 13.
    auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z) {
        // In this order the face normal comes out as -Y; Triangle sees it oppose the +Y vertex
        // normals and swaps two corners.
        for (int x = 0; x < n; ++x) b.Quad(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1));
    }
    return b.Finish("Plane");
}

MeshPtr Mesh::Box() {
    // A function's static is initialised once, on the first call, even when threads race; later
    // calls share the same immutable mesh.
    static const MeshPtr mesh = std::make_shared<const Mesh>(MakeBox({1, 1, 1}));
    return mesh;
}

MeshPtr Mesh::Sphere() {
    static const MeshPtr mesh = std::make_shared<const Mesh>(MakeSphere(0.5f, 24, 16));
    return mesh;
}

MeshPtr Mesh::Capsule() {
    static const MeshPtr mesh = std::make_shared<const Mesh>(MakeCapsule(0.5f, 2.0f, 24, 8));
    return mesh;
}

MeshPtr Mesh::Cylinder() {
    static const MeshPtr mesh = std::make_shared<const Mesh>(MakeCylinder(0.5f, 2.0f, 24));
    return mesh;
}

MeshPtr Mesh::Plane() {
    static const MeshPtr mesh = std::make_shared<const Mesh>(MakePlane({10, 10}, 10));
    return mesh;
}

MeshPtr Mesh::Quad() {
    // The lambda fits several building steps into the one-time initialiser.
    static const MeshPtr mesh = [] {
        MeshBuilder b;
        auto corner = [&](float x, float y) {
            return b.Vertex({x, y, 0.0f}, {0, 0, -1}, {x + 0.5f, y + 0.5f});
        };
        b.Quad(corner(-0.5f, -0.5f), corner(-0.5f, 0.5f), corner(0.5f, 0.5f), corner(0.5f, -0.5f));
        return std::make_shared<const Mesh>(b.Finish("Quad"));
    }();
    return mesh;
}

}  // namespace engine
