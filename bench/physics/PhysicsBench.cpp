// Queries through PhysicsWorld next to the same queries on a bare Bullet world, on one
// scene of 500 static boxes scattered over 100 m x 100 m. BM_Raycast should stay within
// 1.2x of BM_RaycastRawBullet.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

// Times ray casts through the engine and through Bullet itself, then an idle step and sphere
// overlaps through the engine only. Both scenes are built from the same box list and both ray
// benchmarks walk the same ray list, so their times and hit rates can be compared directly. The
// lists are made on first use and then shared by all later runs. Each scene is stepped or updated
// a few times before timing starts, and each query loop cycles through the list and reports an
// average over its queries.
struct BoxSpec {
    glm::vec3 position;
    glm::vec3 size;
    glm::vec3 euler;
};

// The direction has unit length, so multiplying it by kRayLength gives a distance in metres.
struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

constexpr int kBoxes = 500;
constexpr int kRays = 4096;
constexpr float kRayLength = 60.0f;

// The local static is filled once, on the first call. Braced lists evaluate left to right, so the
// order of the random draws is fixed. Rotation is about y only, in degrees; RawScene relies on
// that and converts just this one angle.
const std::vector<BoxSpec>& Boxes() {
    static const std::vector<BoxSpec> boxes = [] {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> across(-50.0f, 50.0f), size(0.5f, 4.0f),
            height(0.0f, 4.0f), angle(0.0f, 360.0f);
        std::vector<BoxSpec> out;
        for (int i = 0; i < kBoxes; ++i)
            out.push_back({{across(rng), height(rng), across(rng)},
                           {size(rng), size(rng), size(rng)},
                           {0.0f, angle(rng), 0.0f}});
        return out;
    }();
    return boxes;
}

const std::vector<Ray>& Rays() {
    static const std::vector<Ray> rays = [] {
        std::mt19937 rng(99);
        std::uniform_real_distribution<float> across(-50.0f, 50.0f), height(0.5f, 3.0f),
            angle(0.0f, 6.2831853f), tilt(-0.1f, 0.1f);
        std::vector<Ray> out;
        for (int i = 0; i < kRays; ++i) {
            // Kept in a variable because cosine and sine must use the same angle. The tilt is
            // small beside the horizontal part of length 1: at 0.1, a 60 m ray rises about 6 m.
            float a = angle(rng);
            out.push_back({{across(rng), height(rng), across(rng)},
                           glm::normalize(glm::vec3(std::cos(a), tilt(rng), std::sin(a)))});
        }
        return out;
    }();
    return rays;
}

// The scene through our API.
struct OurScene {
    engine::World world;
    // Initialised after world, which it refers to, and before the constructor body adds any
    // colliders.
    engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>();
    OurScene() {
        engine::World::Batch batch(world);
        for (const BoxSpec& b : Boxes()) {
            engine::SceneObject& o = world.CreateObject("Box");
            o.transform.SetPosition(b.position);
            o.transform.SetEulerAngles(b.euler);
            o.AddComponent<engine::BoxCollider>().size = b.size;
        }
    }
    // Keeps the work of the first steps out of the timings; call it before the timed loop.
    // RawScene makes the same number of passes in its constructor.
    void Settle() {
        for (int i = 0; i < 3; ++i) world.Step(0.02f);
    }
};

// The same scene on bare Bullet.
struct RawScene {
    // The collision world keeps pointers to the three members above it, so they are declared first
    // and destroyed after it.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    RawScene() {
        for (const BoxSpec& b : Boxes()) {
            // Bullet takes half extents: a size of 4 becomes 2.
            shapes.push_back(std::make_unique<btBoxShape>(
                btVector3(b.size.x * 0.5f, b.size.y * 0.5f, b.size.z * 0.5f)));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            btQuaternion q;
            // The arguments go in the order z, y, x, so the yaw belongs in the middle, in radians.
            q.setEulerZYX(0.0f, glm::radians(b.euler.y), 0.0f);
            o->setWorldTransform(
                btTransform(q, btVector3(b.position.x, b.position.y, b.position.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            // Adding the object computes its broadphase bounds from its shape and transform, so
            // both are set by now. The world stores only the raw pointer; the vector below keeps
            // the object alive.
            world.addCollisionObject(o.get());
            objects.push_back(std::move(o));
        }
        for (int i = 0; i < 3; ++i) world.performDiscreteCollisionDetection();
    }
    // Objects and shapes are declared after the world and so are destroyed before it. Without this
    // removal the world's own destructor would still hold pointers to freed objects.
    ~RawScene() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
};

void BM_Raycast(benchmark::State& state) {
    OurScene scene;
    scene.Settle();
    const auto& rays = Rays();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The index wraps, so query 4096 uses ray 0 again. Since i grows once per iteration, it
        // also serves as the query count in the hit rate.
        const Ray& r = rays[i++ % rays.size()];
        auto hit = scene.physics.Raycast(r.origin, r.direction, kRayLength);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_Raycast);

void BM_RaycastRawBullet(benchmark::State& state) {
    RawScene scene;
    const auto& rays = Rays();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        // rayTest wants two end points instead of a direction and length. This conversion is
        // inside the loop, so it counts towards the baseline's time.
        glm::vec3 e = r.origin + r.direction * kRayLength;
        btVector3 to(e.x, e.y, e.z);
        // Made anew for each ray because it stores the closest hit so far; a reused one would
        // carry the previous ray's result into the next test.
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        scene.world.rayTest(from, to, callback);
        hits += callback.hasHit();
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastRawBullet);

// What one physics step costs with nothing moving: reading 500 transforms, Bullet's step.
void BM_PhysicsStep500Static(benchmark::State& state) {
    OurScene scene;
    // Leaves only repeated steps over an unchanged scene to be timed.
    scene.Settle();
    for (auto _ : state) scene.world.Step(0.02f);
}
BENCHMARK(BM_PhysicsStep500Static)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
    OurScene scene;
    scene.Settle();
    const auto& rays = Rays();
    // The benchmark's argument is the radius in metres. Only the origins of the rays are used, as
    // sphere centres.
    const float radius = static_cast<float>(state.range(0));
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        auto colliders = scene.physics.OverlapSphere(rays[i++ % rays.size()].origin, radius);
        found += colliders.size();
        benchmark::DoNotOptimize(colliders);
    }
    // Average colliders per query: 30 found in 10 queries gives 3. It helps explain the times, as
    // a larger radius returns more.
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_OverlapSphere)->Arg(2)->Arg(5);

}  // namespace
