/*
 * Builds the models of guns and of a grenade that the player holds, out of simple shapes. Gun goes
 * through the kind twice: the first switch places the parts and settles the muzzle distance, the
 * grip and the support point; Arms then draws the hands at those two points, and a second switch
 * fills in where spent cases leave and how they look. The returned record points at the new root
 * and gives the muzzle in the model's own space. GrenadeInHand makes a simpler model with the same
 * tag and no hands.
 */
#include "content/player/GunModels.h"

#include <memory>

#include "content/looks/SurfaceLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"

namespace content {

namespace {

using engine::Mesh;
using Kind = GunSpec::Kind;

using engine::Material;

// Made surfaces in the part's own space: worn steel, grained polymer, painted furniture.
engine::MaterialPtr Metal() {
    auto m = SurfaceLibrary::Make(Surface::Steel, "Gun Metal", {0.26f, 0.27f, 0.29f, 1.0f}, 6.0f,
                                  Material::Mapping::Object);
    m->SetSpecular(0.6f);
    return m;
}
engine::MaterialPtr Polymer() {
    return SurfaceLibrary::Make(Surface::Cloth, "Gun Polymer", {0.2f, 0.19f, 0.17f, 1.0f}, 20.0f,
                                Material::Mapping::Object);
}
engine::MaterialPtr Accent(Kind kind) {
    const glm::vec4 tan{0.52f, 0.44f, 0.3f, 1.0f}, olive{0.3f, 0.34f, 0.22f, 1.0f};
    // The choice goes by kind alone, so a rifle stays tan even when it carries a scope.
    return SurfaceLibrary::Make(Surface::Cloth, "Gun Furniture",
                                kind == Kind::Sniper || kind == Kind::Marksman ? olive : tan, 14.0f,
                                Material::Mapping::Object);
}
engine::MaterialPtr Sleeve() {
    return SurfaceLibrary::Make(Surface::Camouflage, "Sleeve", {0.9f, 0.95f, 0.9f, 1.0f}, 3.0f,
                                Material::Mapping::Object);
}
engine::MaterialPtr Hand() {
    return SurfaceLibrary::Make(Surface::Skin, "Hand", {0.86f, 0.66f, 0.52f, 1.0f}, 4.0f,
                                Material::Mapping::Object);
}

// A box from `from` to `to`, `thickness` across: forearms and straps.
void Segment(engine::ModelBuilder& b, const char* name, const engine::MaterialPtr& m,
             glm::vec3 from, glm::vec3 to, glm::vec2 thickness) {
    // The box is made along Z with the length of the line, placed at the midpoint and then turned
    // to face along it, so its ends fall on the two points. They must differ: a zero vector cannot
    // be normalised.
    const glm::vec3 d = to - from;
    engine::SceneObject& part = b.Part(name, Mesh::Box(), m, (from + to) * 0.5f,
                                       {thickness.x, thickness.y, glm::length(d)});
    part.transform.SetLocalRotation(engine::Transform::LookRotation(glm::normalize(d)));
}

// The player's hands on the gun: the right on the grip, the left where the gun is held up
// (the fore-end, the pump, or cupping the right hand on a pistol), forearms in sleeves
// running back out of view.
void Arms(engine::ModelBuilder& b, glm::vec3 grip, glm::vec3 support) {
    const auto sleeve = Sleeve(), hand = Hand();
    b.Part("Hand R", Mesh::Box(), hand, grip + glm::vec3(0.012f, 0.0f, 0.0f),
           {0.05f, 0.085f, 0.075f}, {-12, 0, 0});
    // Offsets from the grip give a sleeve running back, down and outward: the line (0.08, -0.13,
    // -0.33) is about 0.36 long. Moving a grip point moves hand and forearm together.
    Segment(b, "Forearm R", sleeve, grip + glm::vec3(0.02f, -0.03f, -0.03f),
            grip + glm::vec3(0.1f, -0.16f, -0.36f), {0.075f, 0.08f});
    b.Part("Hand L", Mesh::Box(), hand, support + glm::vec3(-0.01f, -0.02f, 0.0f),
           {0.06f, 0.05f, 0.095f});
    Segment(b, "Forearm L", sleeve, support + glm::vec3(-0.02f, -0.04f, -0.02f),
            support + glm::vec3(-0.2f, -0.2f, -0.3f), {0.075f, 0.08f});
}

}  // namespace

GunModels::Built GunModels::Gun(engine::SceneObject& parent, const GunSpec& gun) {
    engine::World& world = parent.GetWorld();
    engine::SceneObject& root = world.CreateObject("Gun Model", &parent);
    root.SetTag("gun");
    root.SetLayer(parent.Layer());
    engine::ModelBuilder b(root);
    auto metal = Metal();
    auto polymer = Polymer();
    auto accent = Accent(gun.kind);
    // Sizes in metres; the barrel points along +Z; a cylinder is 2 long along Y, so a
    // barrel is a cylinder turned 90 degrees about X.
    auto barrel = [&](float z0, float length, float diameter, float y = 0.0f) {
        // z0 is the rear end, so the centre is half a length further on. The Y scale is also half
        // the length, since the mesh is 2 long.
        b.Part("Barrel", Mesh::Cylinder(), metal, {0.0f, y, z0 + length * 0.5f},
               {diameter, length * 0.5f, diameter}, {90.0f, 0.0f, 0.0f});
        // Returning the front end gives the muzzle distance and lets a second tube start where the
        // first stops, as the silencer does.
        return z0 + length;
    };
    // Neither switch has a default case. A new kind that is not added to the first would keep
    // these zeros and get its hands at the model's origin.
    float muzzleZ = 0.0f;
    glm::vec3 grip{0.0f}, support{0.0f};
    switch (gun.kind) {
        case Kind::Pistol:
            b.Part("Slide", Mesh::Box(), metal, {0, 0.0f, 0.02f}, {0.034f, 0.036f, 0.19f});
            b.Part("Frame", Mesh::Box(), polymer, {0, -0.028f, 0.03f}, {0.03f, 0.022f, 0.15f});
            b.Part("Grip", Mesh::Box(), polymer, {0, -0.07f, -0.048f}, {0.032f, 0.1f, 0.045f},
                   {-14, 0, 0});
            b.Part("Trigger Guard", Mesh::Box(), polymer, {0, -0.045f, 0.0f},
                   {0.01f, 0.012f, 0.045f});
            b.Part("Sight", Mesh::Box(), metal, {0, 0.022f, 0.1f}, {0.006f, 0.01f, 0.012f});
            b.Part("Rear Sight", Mesh::Box(), metal, {0, 0.022f, -0.06f}, {0.026f, 0.01f, 0.012f});
            // There is no barrel part here, so the muzzle is written by hand, just past the slide,
            // which ends at 0.02 + 0.095 = 0.115.
            muzzleZ = 0.12f;
            grip = {0, -0.07f, -0.05f};
            support = {-0.02f, -0.085f, -0.03f};
            break;
        case Kind::Smg:
            b.Part("Body", Mesh::Box(), metal, {0, 0, 0}, {0.05f, 0.07f, 0.28f});
            b.Part("Grip", Mesh::Box(), polymer, {0, -0.08f, -0.06f}, {0.035f, 0.1f, 0.045f},
                   {-12, 0, 0});
            b.Part("Magazine", Mesh::Box(), metal, {0, -0.11f, 0.05f}, {0.03f, 0.16f, 0.04f},
                   {6, 0, 0});
            b.Part("Foregrip", Mesh::Box(), polymer, {0, -0.07f, 0.12f}, {0.03f, 0.08f, 0.035f});
            b.Part("Stock Wire", Mesh::Box(), metal, {0, -0.01f, -0.21f}, {0.02f, 0.02f, 0.16f});
            b.Part("Butt", Mesh::Box(), polymer, {0, -0.03f, -0.29f}, {0.03f, 0.07f, 0.02f});
            // Starts at the front face of the body, 0.14, and ends at 0.22.
            muzzleZ = barrel(0.14f, 0.08f, 0.025f);
            grip = {0, -0.08f, -0.065f};
            support = {0, -0.1f, 0.12f};
            break;
        case Kind::Rifle:
        case Kind::Marksman:
        case Kind::Sniper: {
            // Marksman and sniper guns always have a scope; a rifle gets one when its zoomed field
            // of view is 35 or less. Without a scope it gets a carry handle and a front sight
            // instead.
            const bool scoped = gun.kind != Kind::Rifle || gun.zoomFieldOfView <= 35.0f;
            const float length = gun.kind == Kind::Rifle ? 0.42f : 0.5f;
            b.Part("Receiver", Mesh::Box(), metal, {0, 0, 0}, {0.055f, 0.075f, length});
            b.Part("Handguard", Mesh::Box(), accent, {0, -0.005f, length * 0.5f + 0.08f},
                   {0.05f, 0.06f, 0.18f});
            b.Part("Grip", Mesh::Box(), polymer, {0, -0.085f, -0.08f}, {0.035f, 0.1f, 0.045f},
                   {-15, 0, 0});
            b.Part("Magazine", Mesh::Box(), metal, {0, -0.11f, 0.04f}, {0.035f, 0.13f, 0.06f},
                   {gun.kind == Kind::Rifle ? 12.0f : 0.0f, 0, 0});
            // A short carbine folds its stock; the others have a full one.
            const float stock = gun.range < 95.0f ? 0.14f : 0.22f;
            // Its centre is half its length behind the receiver, so the two always touch: with a
            // 0.42 receiver and a 0.22 stock it runs from -0.21 back to -0.43.
            b.Part("Stock", Mesh::Box(), accent, {0, -0.02f, -length * 0.5f - stock * 0.5f},
                   {0.04f, 0.08f, stock});
            // A sniper's barrel is long whatever its range; for the other two a range under 95
            // shortens it, the same limit that shortens the stock.
            const float barrelLength =
                gun.kind == Kind::Sniper ? 0.42f : (gun.range < 95.0f ? 0.12f : 0.24f);
            // The handguard ends at half the receiver plus 0.17, and the barrel starts there. A
            // rifle with a range of 95 or more gives 0.21 + 0.17 + 0.24 = 0.62. A silencer then
            // starts from that value and moves the muzzle on to 0.78, so the order of the two
            // calls matters.
            muzzleZ = barrel(length * 0.5f + 0.17f, barrelLength, 0.022f);
            if (gun.silenced) muzzleZ = barrel(muzzleZ, 0.16f, 0.05f);
            if (scoped) {
                b.Part("Scope", Mesh::Cylinder(), metal, {0, 0.075f, 0.02f},
                       {0.045f, 0.12f, 0.045f}, {90, 0, 0});
                b.Part("Scope Mount", Mesh::Box(), metal, {0, 0.05f, 0.02f}, {0.02f, 0.03f, 0.1f});
            } else {
                b.Part("Carry Handle", Mesh::Box(), metal, {0, 0.06f, -0.02f},
                       {0.02f, 0.03f, 0.16f});
                b.Part("Front Sight", Mesh::Box(), metal, {0, 0.05f, length * 0.5f + 0.15f},
                       {0.01f, 0.05f, 0.01f});
            }
            // Heavy rounds: a folded bipod under the fore-end.
            if (gun.damage >= 40.0f && !gun.silenced) {
                for (float x : {-0.015f, 0.015f})
                    b.Part("Bipod", Mesh::Box(), metal, {x, -0.05f, length * 0.5f + 0.2f},
                           {0.01f, 0.01f, 0.2f});
            }
            grip = {0, -0.085f, -0.085f};
            // Kept relative to the receiver length, so the left hand stays on the handguard for
            // both lengths.
            support = {0, -0.05f, length * 0.5f + 0.1f};
            break;
        }
        case Kind::Shotgun:
            b.Part("Receiver", Mesh::Box(), metal, {0, 0, 0}, {0.055f, 0.07f, 0.3f});
            b.Part("Grip", Mesh::Box(), accent, {0, -0.08f, -0.07f}, {0.035f, 0.1f, 0.045f},
                   {-15, 0, 0});
            b.Part("Stock", Mesh::Box(), accent, {0, -0.03f, -0.27f}, {0.045f, 0.09f, 0.24f});
            if (gun.automatic) {
                // A drum fed automatic: no pump, a fat drum under the receiver.
                b.Part("Drum", Mesh::Cylinder(), metal, {0, -0.09f, 0.05f}, {0.13f, 0.035f, 0.13f},
                       {0, 0, 90});
                b.Part("Fore-end", Mesh::Box(), polymer, {0, -0.035f, 0.26f},
                       {0.05f, 0.045f, 0.16f});
            } else {
                b.Part("Pump", Mesh::Box(), accent, {0, -0.045f, 0.28f}, {0.05f, 0.045f, 0.16f});
                b.Part("Tube", Mesh::Cylinder(), metal, {0, -0.03f, 0.3f}, {0.025f, 0.2f, 0.025f},
                       {90, 0, 0});
            }
            muzzleZ = barrel(0.15f, 0.38f, 0.032f, 0.01f);
            grip = {0, -0.08f, -0.075f};
            // Level with the middle of the pump, and also within the fore-end of the automatic,
            // which spans 0.18 to 0.34, so one support point serves both.
            support = {0, -0.06f, 0.28f};
            break;
        case Kind::MachineGun:
            b.Part("Receiver", Mesh::Box(), metal, {0, 0, 0}, {0.075f, 0.095f, 0.5f});
            b.Part("Box Magazine", Mesh::Box(), accent, {-0.02f, -0.1f, 0.02f},
                   {0.08f, 0.1f, 0.11f});
            b.Part("Grip", Mesh::Box(), polymer, {0, -0.09f, -0.12f}, {0.035f, 0.1f, 0.045f},
                   {-15, 0, 0});
            b.Part("Stock", Mesh::Box(), polymer, {0, -0.02f, -0.36f}, {0.045f, 0.09f, 0.22f});
            b.Part("Heat Shield", Mesh::Box(), metal, {0, 0.02f, 0.34f}, {0.05f, 0.03f, 0.2f});
            b.Part("Top Cover", Mesh::Box(), metal, {0, 0.055f, 0.0f}, {0.07f, 0.02f, 0.2f});
            muzzleZ = barrel(0.25f, 0.32f, 0.035f);
            grip = {0, -0.09f, -0.125f};
            support = {0, -0.06f, 0.2f};
            break;
    }
    Arms(b, grip, support);
    // Brass cases, a pistol's short, a rifle's long; a shotgun's red shells.
    Built built{&root, {0.0f, 0.0f, muzzleZ + 0.02f}};
    // Brass is the default; only the shotgun case below replaces it.
    built.caseColor = {0.78f, 0.58f, 0.26f};
    switch (gun.kind) {
        case Kind::Pistol:
            // In each case x is just past the side of the gun's body, so cases start outside the
            // mesh: here half of 0.034 is 0.017 against 0.02, and for a machine gun half of 0.075
            // is 0.0375 against 0.04.
            built.ejection = {0.02f, 0.02f, 0.02f};
            built.caseLength = 0.02f;
            break;
        case Kind::Smg:
            built.ejection = {0.03f, 0.02f, 0.02f};
            built.caseLength = 0.022f;
            break;
        case Kind::Shotgun:
            built.ejection = {0.03f, 0.015f, 0.03f};
            built.caseLength = 0.065f;
            built.caseColor = {0.62f, 0.1f, 0.08f};
            break;
        case Kind::MachineGun:
            built.ejection = {0.04f, 0.0f, 0.05f};
            built.caseLength = 0.05f;
            break;
        case Kind::Rifle:
        case Kind::Marksman:
        case Kind::Sniper:
            built.ejection = {0.03f, 0.02f, 0.04f};
            built.caseLength = gun.kind == Kind::Rifle ? 0.045f : 0.06f;
            break;
    }
    return built;
}

GunModels::Built GunModels::GrenadeInHand(engine::SceneObject& parent) {
    engine::World& world = parent.GetWorld();
    engine::SceneObject& root = world.CreateObject("Grenade Model", &parent);
    // Gun sets the same tag, so a search by tag finds the held model whether it is a gun or a
    // grenade.
    root.SetTag("gun");
    root.SetLayer(parent.Layer());
    engine::ModelBuilder b(root);
    b.Part("Body", Mesh::Sphere(),
           std::make_shared<engine::Material>("Grenade", glm::vec4{0.2f, 0.28f, 0.16f, 1.0f}),
           {0, 0, 0}, {0.075f, 0.09f, 0.075f});
    b.Part("Lever", Mesh::Box(), Metal(), {0.0f, 0.05f, 0.02f}, {0.015f, 0.03f, 0.05f});
    // A grenade has no barrel, so the muzzle point is the model's origin. The case fields are not
    // set here and keep the defaults Built gives them.
    return {&root, {0.0f, 0.0f, 0.0f}};
}

}  // namespace content
