/*
 * Collects axis-aligned boxes and turns their visible faces into merged meshes with baked ambient
 * shade. Adding a box only stores it and marks the lookup grid stale; the next query rebuilds the
 * grid through Index. Build takes each face through Cuts, AmbientAt for its vertices and Buried
 * for its quads, then gathers the surviving quads by material and ground patch and creates one
 * object for each group. AmbientAt and Buried both find boxes through Near, which updates mutable
 * grid and stamp state, so even const calls on one object must not overlap between threads. Add
 * all boxes before Build, since each one can shade or bury the others.
 */
#include "engine/render/StaticGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

constexpr float kGridCell = 4.0f;  // metres a side of the box lookup grid
constexpr float kStep = 2.0f;      // grid spacing along a face, metres (a map cell)
constexpr float kLift = 0.02f;     // rays start this far off the surface
constexpr float kNudge = 0.01f;    // how far outside a face a buried test looks
// Rays per point. AmbientAt divides by this, so one ray can hide at most a twelfth before the
// curve is applied.
constexpr int kRays = 12;

// Directions over the hemisphere around +Z, denser toward the pole as the light they stand for
// (cosine weighted), spread on a golden-angle spiral: the same for every vertex, so neighbours
// agree and a level bakes the same every time.
const std::array<glm::vec3, kRays>& Hemisphere() {
    static const std::array<glm::vec3, kRays> directions = [] {
        std::array<glm::vec3, kRays> d{};
        const float golden = glm::pi<float>() * (3.0f - std::sqrt(5.0f));
        for (int i = 0; i < kRays; ++i) {
            // Midpoints of twelve equal steps: u runs from about 0.04 to 0.96, so no ray points
            // exactly along the pole or lies flat on the surface.
            const float u = (static_cast<float>(i) + 0.5f) / kRays;
            // The square root spreads points evenly over the unit disc; lifting them to height
            // sqrt(1 - u) gives unit vectors with cosine weighting.
            const float r = std::sqrt(u), a = golden * static_cast<float>(i);
            d[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a),
                                              std::sqrt(1.0f - u)};
        }
        return d;
    }();
    return directions;
}

// Where a ray first enters a box, within [0, reach]; negative: it misses, or only grazes a
// side (as every ray leaving a face does along the faces that share its edge). A ray that
// starts inside enters at 0.
float Enter(glm::vec3 origin, glm::vec3 direction, glm::vec3 min, glm::vec3 max, float reach) {
    // Narrows the interval [near, far] by the box's extent on each axis; what is left is the part
    // of the ray inside. Directions must be unit length for the result to be metres.
    float near = 0.0f, far = reach;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to these two sides never crosses them: it misses if it starts outside
        // them, otherwise this axis sets no limit. This also avoids dividing by almost zero.
        if (std::abs(direction[a]) < 1e-8f) {
            if (origin[a] < min[a] || origin[a] > max[a]) return -1.0f;
            continue;
        }
        float t0 = (min[a] - origin[a]) / direction[a], t1 = (max[a] - origin[a]) / direction[a];
        // A ray with a negative component meets the max side first.
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
        // Also rejects boxes out of reach: one starting 2.5 m away gives near 2.5 against far 2.
        // The small margin turns mere touches into misses.
        if (near >= far - 1e-4f) return -1.0f;
    }
    return near;
}

// Cut points from lo to hi: every kStep or so, or, along the height of an upright face, close
// together near its foot.
std::vector<float> Cuts(float lo, float hi, bool upright) {
    std::vector<float> cuts{lo};
    const float length = hi - lo;
    if (upright) {
        float at = lo, step = 0.3f;
        // Steps double from 0.3 up to 1.2, so a 3 m wall is cut at 0, 0.3, 0.9, 2.1 and 3. The
        // 0.15 margin prevents a sliver at the top.
        while (at + step < hi - 0.15f) {
            at += step;
            cuts.push_back(at);
            step = std::min(step * 2.0f, 1.2f);
        }
    } else {
        // Equal pieces of about kStep at most: 5 m gives three of 1.67 m. The 1e-3 stops a
        // rounding error on an exact multiple from adding a piece, and a zero length still counts
        // as one.
        const int n = std::max(1, static_cast<int>(std::ceil(length / kStep - 1e-3f)));
        for (int k = 1; k < n; ++k) cuts.push_back(lo + length * static_cast<float>(k) / n);
    }
    // Added exactly rather than by stepping, so the last cut lies on the box's edge and there are
    // at least two cuts.
    cuts.push_back(hi);
    return cuts;
}

}  // namespace

void StaticGeometry::AddBox(glm::vec3 centre, glm::vec3 size, MaterialPtr material) {
    // A null material is allowed and marks an occluder.
    DM_ASSERT(!material || material->GetMapping() == Material::Mapping::World,
              "static geometry '{}' must map in world space to be merged", material->Name());
    // The absolute value keeps min at or below max even for a negative size; the overlap and ray
    // tests depend on that.
    const glm::vec3 half = glm::abs(size) * 0.5f;
    boxes_.push_back({centre - half, centre + half, std::move(material)});
    // Grid cells hold indices into boxes_ and the bounds may have grown, so the next query must
    // rebuild.
    indexed_ = false;
}

void StaticGeometry::AddOccluder(glm::vec3 centre, glm::vec3 size) {
    // Without a material Build skips the box, while the ray and buried tests still see it.
    AddBox(centre, size, nullptr);
}

void StaticGeometry::Index() const {
    if (indexed_) return;
    indexed_ = true;
    grid_.clear();
    // stampNow_ is not reset, but Near raises it before comparing, so these zeros read as not yet
    // visited.
    stamp_.assign(boxes_.size(), 0);
    if (boxes_.empty()) return;
    glm::vec3 lo = boxes_[0].min, hi = boxes_[0].max;
    for (const Box& b : boxes_) {
        lo = glm::min(lo, b.min);
        hi = glm::max(hi, b.max);
    }
    gridMin_ = lo;
    // At least one column even when the boxes have no width; a 10 m extent gives three.
    gridColumns_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / kGridCell)));
    gridRows_ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / kGridCell)));
    grid_.resize(static_cast<std::size_t>(gridColumns_) * gridRows_);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const Box& b = boxes_[i];
        // Clamping matters at the far edge: with an 8 m extent there are two columns, yet a max of
        // 8 m divides to index 2.
        const int c0 =
            std::clamp(static_cast<int>((b.min.x - lo.x) / kGridCell), 0, gridColumns_ - 1);
        const int c1 =
            std::clamp(static_cast<int>((b.max.x - lo.x) / kGridCell), 0, gridColumns_ - 1);
        const int r0 = std::clamp(static_cast<int>((b.min.z - lo.z) / kGridCell), 0, gridRows_ - 1);
        const int r1 = std::clamp(static_cast<int>((b.max.z - lo.z) / kGridCell), 0, gridRows_ - 1);
        // A box is listed in every cell its footprint covers, whatever its height, so one box can
        // turn up in several cells.
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c)
                grid_[static_cast<std::size_t>(r) * gridColumns_ + c].push_back(
                    static_cast<int>(i));
        }
    }
}

void StaticGeometry::Near(glm::vec3 min, glm::vec3 max, std::vector<int>& out) const {
    Index();
    out.clear();
    if (grid_.empty()) return;
    // A fresh number for each query marks boxes as seen without clearing stamp_, so one spanning
    // several cells is tested and returned once.
    ++stampNow_;
    // A query beyond the grid falls back to the border cells; the overlap test below then discards
    // what is not really near.
    const int c0 = std::clamp(static_cast<int>(std::floor((min.x - gridMin_.x) / kGridCell)), 0,
                              gridColumns_ - 1);
    const int c1 = std::clamp(static_cast<int>(std::floor((max.x - gridMin_.x) / kGridCell)), 0,
                              gridColumns_ - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor((min.z - gridMin_.z) / kGridCell)), 0,
                              gridRows_ - 1);
    const int r1 = std::clamp(static_cast<int>(std::floor((max.z - gridMin_.z) / kGridCell)), 0,
                              gridRows_ - 1);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            for (int i : grid_[static_cast<std::size_t>(r) * gridColumns_ + c]) {
                if (stamp_[static_cast<std::size_t>(i)] == stampNow_) continue;
                stamp_[static_cast<std::size_t>(i)] = stampNow_;
                const Box& b = boxes_[static_cast<std::size_t>(i)];
                // Cells only narrow the choice; this checks the true extents, height included.
                // Boxes that just touch the range count.
                if (glm::all(glm::lessThanEqual(b.min, max)) &&
                    glm::all(glm::lessThanEqual(min, b.max)))
                    out.push_back(i);
            }
        }
    }
}

bool StaticGeometry::Buried(glm::vec3 p) const {
    // Reused between calls to spare an allocation for each test; Near empties it first.
    thread_local std::vector<int> near;
    Near(p, p, near);
    for (int i : near) {
        const Box& b = boxes_[static_cast<std::size_t>(i)];
        // Strictly inside, so a point lying exactly on a box's side is not buried.
        if (glm::all(glm::lessThan(b.min, p)) && glm::all(glm::lessThan(p, b.max))) return true;
    }
    return false;
}

float StaticGeometry::AmbientAt(glm::vec3 point, glm::vec3 normal) const {
    const glm::vec3 n = glm::normalize(normal);
    // Starting just off the surface keeps rays from hitting the box they leave. The normal must
    // not be zero.
    const glm::vec3 origin = point + n * kLift;
    thread_local std::vector<int> near;
    // Rays have unit directions, so this cube contains all of them up to kReach.
    Near(origin - glm::vec3(kReach), origin + glm::vec3(kReach), near);
    if (near.empty()) return 1.0f;
    // The helper axis must not be parallel to the normal, or the cross product would vanish;
    // floors and ceilings therefore use X.
    const glm::vec3 side = std::abs(n.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 t = glm::normalize(glm::cross(side, n)), b = glm::cross(n, t);
    float hidden = 0.0f;
    for (const glm::vec3& local : Hemisphere()) {
        // Turns the shared +Z hemisphere so that its pole follows the normal.
        const glm::vec3 d = t * local.x + b * local.y + n * local.z;
        float first = -1.0f;
        for (int i : near) {
            const Box& box = boxes_[static_cast<std::size_t>(i)];
            const float enter = Enter(origin, d, box.min, box.max, kReach);
            // Keeps the nearest hit over all boxes, so overlapping boxes do not darken a ray
            // twice.
            if (enter >= 0.0f && (first < 0.0f || enter < first)) first = enter;
        }
        // A hit at 0.5 m adds 0.75 and one at full reach adds nothing. Six rays stopped at
        // distance 0 give hidden = 6 and a result of 0.5^1.5, about 0.35.
        if (first >= 0.0f) hidden += 1.0f - first / kReach;  // near neighbours hide more
    }
    // Steeper than the share of rays blocked: the shade reads at the foot of a wall through a
    // busy texture, and open ground stays at 1.
    return std::pow(1.0f - hidden / kRays, 1.5f);
}

// One face of a box: the axis it faces along, which way, and its extent.
struct StaticGeometry::Face {
    int axis;    // 0 x, 1 y, 2 z
    float sign;  // +1 or -1
    glm::vec3 min, max;
};

// Leaves the boxes in place, so a second call would create a second set of objects under the
// parent.
StaticGeometry::Built StaticGeometry::Build(World& world, SceneObject& parent) const {
    struct Patch {
        std::vector<MeshVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    using Key = std::tuple<const Material*, int, int>;
    // Ordered by material address first, so the order in which objects are created does not follow
    // the order of adding boxes.
    std::map<Key, Patch> patches;
    // The keys hold bare pointers; this keeps the shared ones to hand to the renderers.
    std::map<const Material*, MaterialPtr> materials;
    // Index must run first, as gridMin_ is stale or unset until then. Patches are counted from
    // that corner.
    const glm::vec3 origin = [&] {
        Index();
        return gridMin_;
    }();
    auto patchOf = [&](glm::vec3 p) {
        // A quad centred 40 m along x from the corner falls in patch 1, whose centre is at 48 m.
        return std::pair(static_cast<int>(std::floor((p.x - origin.x) / kPatch)),
                         static_cast<int>(std::floor((p.z - origin.z) / kPatch)));
    };
    auto patchCentre = [&](int px, int pz) {
        return glm::vec3(origin.x + (static_cast<float>(px) + 0.5f) * kPatch, 0.0f,
                         origin.z + (static_cast<float>(pz) + 0.5f) * kPatch);
    };

    for (const Box& box : boxes_) {
        if (!box.material) continue;
        materials[box.material.get()] = box.material;
        for (int axis = 0; axis < 3; ++axis) {
            for (float sign : {-1.0f, 1.0f}) {
                glm::vec3 normal(0.0f);
                normal[axis] = sign;
                const float plane = sign > 0 ? box.max[axis] : box.min[axis];
                // The two in-plane axes in cyclic order: 0 gives 1 and 2, 1 gives 2 and 0, 2 gives
                // 0 and 1. The winding step below relies on this order.
                const int i = (axis + 1) % 3, j = (axis + 2) % 3;
                // Axis 1 is height, so only side faces get the cuts that crowd toward the foot.
                const std::vector<float> cutsI = Cuts(box.min[i], box.max[i], i == 1 && axis != 1);
                const std::vector<float> cutsJ = Cuts(box.min[j], box.max[j], j == 1 && axis != 1);
                const std::size_t ni = cutsI.size(), nj = cutsJ.size();
                auto at = [&](std::size_t a, std::size_t c) {
                    glm::vec3 p(0.0f);
                    p[axis] = plane;
                    p[i] = cutsI[a];
                    p[j] = cutsJ[c];
                    return p;
                };
                std::vector<float> ambient(ni * nj);
                bool open = true;
                for (std::size_t a = 0; a < ni; ++a) {
                    for (std::size_t c = 0; c < nj; ++c) {
                        ambient[a * nj + c] = AmbientAt(at(a, c), normal);
                        // One shaded grid point is enough to keep the whole grid; the tolerance
                        // absorbs rounding.
                        open = open && ambient[a * nj + c] > 0.999f;
                    }
                }
                // A face nothing shades needs no grid.
                std::vector<std::size_t> rowsI, rowsJ;
                if (open) {
                    rowsI = {0, ni - 1};
                    rowsJ = {0, nj - 1};
                } else {
                    for (std::size_t a = 0; a < ni; ++a) rowsI.push_back(a);
                    for (std::size_t c = 0; c < nj; ++c) rowsJ.push_back(c);
                }
                // Each patch's copy of the grid's vertices, made as quads need them.
                std::map<std::pair<int, int>, std::vector<std::int64_t>> local;
                for (std::size_t qa = 0; qa + 1 < rowsI.size(); ++qa) {
                    for (std::size_t qc = 0; qc + 1 < rowsJ.size(); ++qc) {
                        // Corners run around the quad in a loop, which the triangle split below
                        // needs.
                        const std::array<std::pair<std::size_t, std::size_t>, 4> corners = {
                            std::pair(rowsI[qa], rowsJ[qc]), std::pair(rowsI[qa + 1], rowsJ[qc]),
                            std::pair(rowsI[qa + 1], rowsJ[qc + 1]),
                            std::pair(rowsI[qa], rowsJ[qc + 1])};
                        glm::vec3 centre(0.0f);
                        for (const auto& [a, c] : corners) centre += at(a, c) * 0.25f;
                        // Dropped only if the centre and all four corners lie inside boxes, so a
                        // partly covered quad stays whole. Corners are pulled 2% inward because
                        // one on a neighbour's edge would not count as inside.
                        bool buried = Buried(centre + normal * kNudge);
                        for (const auto& [a, c] : corners) {
                            const glm::vec3 p = at(a, c);
                            buried = buried && Buried(p + (centre - p) * 0.02f + normal * kNudge);
                        }
                        if (buried) continue;
                        // The centre decides, so a quad goes whole to one patch and may hang over
                        // its border.
                        const auto [px, pz] = patchOf(centre);
                        Patch& patch = patches[Key(box.material.get(), px, pz)];
                        std::vector<std::int64_t>& remap = local[{px, pz}];
                        // -1 means this patch has no copy of the grid point yet.
                        if (remap.empty()) remap.assign(ni * nj, -1);
                        const glm::vec3 base = patchCentre(px, pz);
                        std::array<std::uint32_t, 4> v{};
                        for (std::size_t k = 0; k < 4; ++k) {
                            const auto [a, c] = corners[k];
                            std::int64_t& index = remap[a * nj + c];
                            // Quads of one face share vertices within a patch. Other faces need
                            // their own normal and other patches their own base, so nothing is
                            // shared further.
                            if (index < 0) {
                                const glm::vec3 p = at(a, c);
                                index = static_cast<std::int64_t>(patch.vertices.size());
                                patch.vertices.push_back(
                                    {p - base, normal, {p[i], p[j]}, ambient[a * nj + c]});
                            }
                            v[k] = static_cast<std::uint32_t>(index);
                        }
                        // Clockwise seen from outside: cross(b - a, c - a) along the normal.
                        const glm::vec3 pa = at(corners[0].first, corners[0].second);
                        const glm::vec3 pb = at(corners[1].first, corners[1].second);
                        const glm::vec3 pc = at(corners[2].first, corners[2].second);
                        // With the cyclic axes the cross product points along the positive axis,
                        // so faces with sign -1 are the ones swapped; exchanging corners 1 and 3
                        // reverses the loop.
                        if (glm::dot(glm::cross(pb - pa, pc - pa), normal) < 0.0f)
                            std::swap(v[1], v[3]);
                        patch.indices.insert(patch.indices.end(),
                                             {v[0], v[1], v[2], v[0], v[2], v[3]});
                    }
                }
            }
        }
    }

    Built built;
    // An entry is made only when a quad survives, so no mesh here is empty.
    for (auto& [key, patch] : patches) {
        const auto& [material, px, pz] = key;
        const std::string name =
            "Static " + material->Name() + " " + std::to_string(px) + "," + std::to_string(pz);
        // Counted before the vectors are moved into the mesh below.
        built.vertices += static_cast<int>(patch.vertices.size());
        built.triangles += static_cast<int>(patch.indices.size() / 3);
        ++built.meshes;
        auto mesh =
            std::make_shared<const Mesh>(name, std::move(patch.vertices), std::move(patch.indices));
        SceneObject& object = world.CreateObject(name, &parent);
        // Puts back the patch centre that was subtracted from each vertex.
        object.transform.SetPosition(patchCentre(px, pz));
        object.AddComponent<MeshRenderer>(std::move(mesh), materials[material]).SetStatic(true);
    }
    return built;
}

}  // namespace engine
