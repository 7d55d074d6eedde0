#pragma once
// A headless world with a PhysicsWorld and one physics step per frame, plus builders for
// the usual test shapes (fields set before the colliders enable).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

namespace physics_test {

class PhysicsFixture : public testing_support::SceneFixture {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsFixture() : SceneFixture(kStep) {}

    engine::PhysicsWorld& physics = t->AddSystem<engine::PhysicsWorld>();

    engine::BoxCollider& Box(const std::string& name, glm::vec3 position,
                             glm::vec3 size = glm::vec3(1.0f), int layer = 0) {
        engine::BoxCollider* box = nullptr;
        t.Build([&](engine::World& w) { box = &Block(w, name, position, size, nullptr, layer); });
        return *box;
    }

    engine::SphereCollider& Sphere(const std::string& name, glm::vec3 position, float radius,
                                   int layer = 0) {
        engine::SphereCollider* sphere = nullptr;
        t.Build([&](engine::World& w) {
            sphere =
                &Place(w, name, position, nullptr, layer).AddComponent<engine::SphereCollider>();
            sphere->radius = radius;
        });
        return *sphere;
    }

    // A dynamic (or kinematic) body with one collider of the given kind on its object.
    template <class Shape>
    engine::RigidBody& Body(Shape& shape, float mass = 1.0f, bool kinematic = false) {
        engine::RigidBody* body = nullptr;
        t.Build([&](engine::World&) {
            body = &shape.Object().template AddComponent<engine::RigidBody>();
            body->mass = mass;
            body->isKinematic = kinematic;
        });
        return *body;
    }

    // Destroys every object, for tables of cases that each build their own scene.
    void ClearScene() {
        t->ForEachObject([&](engine::SceneObject& o) {
            if (!o.Parent()) t->Destroy(&o);
        });
        t.Step();
    }

    engine::BoxCollider& Ground(float top = 0.0f) {
        return Box("Ground", glm::vec3(0.0f, top - 0.5f, 0.0f), glm::vec3(40.0f, 1.0f, 40.0f));
    }
};

}  // namespace physics_test
