/*
 * Assembles a civilian captive from simple shapes and writes its animation clips in code. Build
 * creates the root with the collider, navigation, vitals and AI, and under it a Model object that
 * carries the visible parts and the animator. The clips find their joints by the names Build gives
 * them (HipL, HipR, ShoulderL, ShoulderR), so a joint renamed in one place must be renamed in the
 * other. Outfits, skin and the controller are made on first use and then shared between hostages.
 * Register only stores a function that calls Build when the template is instantiated.
 */
#include "content/npc/HostageTemplate.h"

#include <array>
#include <string>

#include "content/looks/SurfaceLibrary.h"
#include "content/npc/HostageBonds.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"
#include "framework/damage/ImpactSurface.h"
#include "framework/npc/NpcVitals.h"
#include "framework/services/MinimapMarker.h"
#include "game/npc/AI.h"

namespace content {

namespace {

using content::Surface;
using engine::AnimationClip;
using engine::MaterialPtr;
using engine::Mesh;
using engine::SceneObject;
using Property = AnimationClip::Property;

// The same number as SoldierTemplates::kNpcLayer, kept as a separate constant; change both if
// hostages and soldiers are to stay on one layer.
constexpr int kNpcLayer = 13;

struct Look {
    MaterialPtr shirt, trousers, shoes, hair, tie;  // tie may be empty
};

// Woven cloth in the part's own space, in the garment's colour.
MaterialPtr Paint(const char* name, glm::vec4 color) {
    return SurfaceLibrary::Make(Surface::Cloth, name, color, 6.0f,
                                engine::Material::Mapping::Object);
}

// Office clothes and winter clothes in colours no soldier wears.
const Look& LookOf(int look) {
    // Built once, on the first call, so hostages in the same outfit hold the same material
    // objects, and a change to one material shows on them all.
    static const std::array<Look, HostageTemplate::kLooks> looks = {{
        {Paint("White Shirt", {0.92f, 0.92f, 0.9f, 1}),
         Paint("Navy Trousers", {0.13f, 0.16f, 0.3f, 1}),
         Paint("Brown Shoes", {0.3f, 0.18f, 0.1f, 1}),
         Paint("Brown Hair", {0.28f, 0.17f, 0.09f, 1}), Paint("Red Tie", {0.75f, 0.1f, 0.12f, 1})},
        {Paint("Sky Shirt", {0.55f, 0.74f, 0.93f, 1}),
         Paint("Grey Trousers", {0.4f, 0.4f, 0.42f, 1}),
         Paint("Black Shoes", {0.08f, 0.08f, 0.08f, 1}),
         Paint("Black Hair", {0.07f, 0.06f, 0.06f, 1}), nullptr},
        {Paint("Orange Parka", {0.95f, 0.45f, 0.12f, 1}),
         Paint("Blue Jeans", {0.2f, 0.3f, 0.55f, 1}),
         Paint("White Trainers", {0.9f, 0.9f, 0.88f, 1}),
         Paint("Fair Hair", {0.85f, 0.72f, 0.42f, 1}), nullptr},
        {Paint("Mustard Sweater", {0.85f, 0.68f, 0.2f, 1}),
         Paint("Dark Jeans", {0.12f, 0.14f, 0.22f, 1}), Paint("Tan Shoes", {0.55f, 0.4f, 0.25f, 1}),
         Paint("Grey Hair", {0.62f, 0.62f, 0.6f, 1}),
         Paint("Plum Scarf", {0.45f, 0.15f, 0.35f, 1})},
    }};
    // The double remainder keeps the index in range for negative numbers too, since % keeps the
    // sign in C++: with 4 looks, 5 gives 1, while -1 gives -1, then 3, then 3.
    return looks[static_cast<std::size_t>(
        ((look % HostageTemplate::kLooks) + HostageTemplate::kLooks) % HostageTemplate::kLooks)];
}

const MaterialPtr& Skin() {
    static const MaterialPtr skin =
        SurfaceLibrary::Make(Surface::Skin, "Civilian Skin", {0.88f, 0.7f, 0.56f, 1}, 4.0f,
                             engine::Material::Mapping::Object);
    return skin;
}

// A limb hanging `length` from a pivot (hip or shoulder), with its end part (shoe or hand).
SceneObject& Limb(engine::ModelBuilder& b, SceneObject& model, const char* pivotName,
                  const char* name, glm::vec3 pivot, glm::vec3 size, const MaterialPtr& m) {
    // The joint carries no scale; only the part under it does. A shoe or hand hung from the
    // returned joint therefore turns with the limb without being stretched by its size.
    SceneObject& joint = model.GetWorld().CreateObject(pivotName, &model);
    joint.transform.SetLocalPosition(pivot);
    // The box is centred half its length below the pivot, so its top sits on the pivot: a leg 0.72
    // long from a hip at 0.8 reaches down to 0.08.
    b.Part(name, Mesh::Box(), m, glm::vec3(0.0f, -size.y * 0.5f, 0.0f), size, glm::vec3(0.0f),
           &joint);
    return joint;
}

// Keys of a limb swing: `amplitude` degrees forward (negative pitch) and back over `period`.
void Swing(AnimationClip& clip, const char* pivot, float amplitude, float period, bool opposite) {
    // Flipping the sign puts a limb half a period out of step with its partner. The first and last
    // keys are equal, so the loop joins without a jump: amplitude 26 and period 1 give -26, 26,
    // -26 at 0, 0.5 and 1, or 26, -26, 26 when opposite.
    const float a = opposite ? -amplitude : amplitude;
    clip.Curve(pivot, Property::LocalEulerAngles)
        .Key(0.0f, {-a, 0, 0}, engine::AnimationCurve::Interpolation::Smooth)
        .Key(period * 0.5f, {a, 0, 0}, engine::AnimationCurve::Interpolation::Smooth)
        .Key(period, {-a, 0, 0}, engine::AnimationCurve::Interpolation::Smooth);
}

// Standing at full height: every clip but the kneel puts the figure back up.
void Upright(AnimationClip& clip) {
    clip.Curve("", Property::LocalPosition).Key(0.0f, {0, 0, 0});
}

// Each leg is paired with the arm on the other side: HipL and ShoulderR start forward together
// while HipR and ShoulderL start back. The clip length equals the swing's period, so all four
// joints wrap at once.
engine::AnimationClipPtr Gait(const char* name, float legs, float arms, float period) {
    auto clip = std::make_shared<AnimationClip>(name, AnimationClip::WrapMode::Loop);
    Upright(*clip);
    Swing(*clip, "HipL", legs, period, false);
    Swing(*clip, "HipR", legs, period, true);
    Swing(*clip, "ShoulderL", arms, period, true);
    Swing(*clip, "ShoulderR", arms, period, false);
    clip->SetLength(period);
    return clip;
}

// Hands up, shifting a little.
engine::AnimationClipPtr Idle() {
    auto clip = std::make_shared<AnimationClip>("Idle", AnimationClip::WrapMode::Loop);
    Upright(*clip);
    const auto smooth = engine::AnimationCurve::Interpolation::Smooth;
    clip->Curve("ShoulderL", Property::LocalEulerAngles)
        .Key(0.0f, {-155, 0, -28}, smooth)
        .Key(1.2f, {-149, 0, -24}, smooth)
        .Key(2.4f, {-155, 0, -28}, smooth);
    clip->Curve("ShoulderR", Property::LocalEulerAngles)
        .Key(0.0f, {-155, 0, 28}, smooth)
        .Key(1.2f, {-149, 0, 24}, smooth)
        .Key(2.4f, {-155, 0, 28}, smooth);
    // The legs hold still here, yet they are keyed at zero, because Gait and Kneel turn the same
    // joints and this clip has to give the standing pose for them.
    for (const char* hip : {"HipL", "HipR"})
        clip->Curve(hip, Property::LocalEulerAngles).Key(0.0f, {0, 0, 0});
    clip->SetLength(2.4f);
    return clip;
}

// A two-handed shove.
engine::AnimationClipPtr Shove() {
    auto clip = std::make_shared<AnimationClip>("Attack", AnimationClip::WrapMode::Once);
    Upright(*clip);
    for (const char* shoulder : {"ShoulderL", "ShoulderR"}) {
        clip->Curve(shoulder, Property::LocalEulerAngles)
            .Key(0.0f, {-30, 0, 0})
            .Key(0.15f, {-95, 0, 0})
            .Key(0.5f, {-20, 0, 0});
    }
    for (const char* hip : {"HipL", "HipR"})
        clip->Curve(hip, Property::LocalEulerAngles).Key(0.0f, {0, 0, 0});
    return clip;
}

// Tied up: down on its knees (the figure lowered, the legs folded back to the ground), the
// hands bound behind its back, rocking a little as it breathes.
engine::AnimationClipPtr Kneel() {
    auto clip = std::make_shared<AnimationClip>("Bound", AnimationClip::WrapMode::Loop);
    const auto smooth = engine::AnimationCurve::Interpolation::Smooth;
    // Lowering the figure and folding the legs go together. The hip drops from 0.8 to 0.38, and a
    // 0.72 leg pitched back 62 degrees reaches about 0.72 * cos(62) = 0.34 down, so its end stays
    // just above the ground. Change one number and the other has to follow.
    clip->Curve("", Property::LocalPosition)
        .Key(0.0f, {0, -0.42f, 0}, smooth)
        .Key(1.6f, {0, -0.41f, 0.01f}, smooth)
        .Key(3.2f, {0, -0.42f, 0}, smooth);
    clip->Curve("HipL", Property::LocalEulerAngles).Key(0.0f, {62, 0, -4});
    clip->Curve("HipR", Property::LocalEulerAngles).Key(0.0f, {62, 0, 4});
    clip->Curve("ShoulderL", Property::LocalEulerAngles)
        .Key(0.0f, {32, 0, 17}, smooth)
        .Key(1.6f, {29, 0, 16}, smooth)
        .Key(3.2f, {32, 0, 17}, smooth);
    clip->Curve("ShoulderR", Property::LocalEulerAngles)
        .Key(0.0f, {32, 0, -17}, smooth)
        .Key(1.6f, {29, 0, -16}, smooth)
        .Key(3.2f, {32, 0, -17}, smooth);
    clip->SetLength(3.2f);
    return clip;
}

// Null when the world has no audio system, so a hostage can still be built without sound. Callers
// must take a null result: Build stores it in the voice fields as it is, but leaves it out of the
// footstep list.
engine::AudioClipPtr Clip(engine::World& world, const char* name) {
    auto* audio = world.System<engine::AudioSystem>();
    return audio ? audio->Clips().Find(name) : nullptr;
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> HostageTemplate::Controller() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        using Test = engine::AnimatorController::Test;
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddInt("AnimState").AddTrigger("Attack").AddBool("Bound");
        c->AddState("Idle", Idle());
        c->AddState("Walk", Gait("Walk", 26.0f, 18.0f, 1.0f));
        c->AddState("Run", Gait("Run", 46.0f, 50.0f, 0.62f));
        c->AddState("Attack", Shove());
        c->AddState("Bound", Kneel());
        // Tied, it kneels whatever the agent does; freed, the agent's state takes over.
        c->AddAnyStateTransition("Bound").When("Bound", Test::IsTrue);
        // Each any-state rule except the one to Bound asks for Bound to be false, so a tied
        // hostage is not pulled to and fro between kneeling and another state. A new any-state
        // rule needs the same test.
        c->AddAnyStateTransition("Attack").WhenTrigger("Attack").When("Bound", Test::IsFalse);
        // AnimState value 3 has no rule of its own: a shove starts from the trigger, and while the
        // value is 3 none of the Idle, Walk and Run rules match to cut it short.
        c->AddAnyStateTransition("Idle")
            .When("AnimState", Test::Equals, 0)
            .When("Bound", Test::IsFalse);
        c->AddAnyStateTransition("Walk")
            .When("AnimState", Test::Equals, 1)
            .When("Bound", Test::IsFalse);
        c->AddAnyStateTransition("Run")
            .When("AnimState", Test::Equals, 2)
            .When("Bound", Test::IsFalse);
        c->AddTransition("Attack", "Idle").AtExitTime(1.0f);
        return c;
    }();
    return controller;
}

SceneObject& HostageTemplate::Build(engine::World& world, SceneObject* parent, int look) {
    const Look& l = LookOf(look);
    SceneObject& root = world.CreateObject("Hostage", parent);
    root.SetTag("npcMove");
    root.SetLayer(kNpcLayer);

    // The figure, facing +Z, feet at the origin: slighter than a soldier, bare-headed.
    SceneObject& model = world.CreateObject("Model", &root);
    engine::ModelBuilder b(model);
    b.Part("Torso", Mesh::Box(), l.shirt, {0.0f, 1.17f, 0.0f}, {0.4f, 0.5f, 0.22f});
    // Two of the four looks have no neckwear. The strip is 0.012 deep at z 0.115, so it runs from
    // 0.109 to 0.121 and shows in front of the torso, whose face is at 0.11.
    if (l.tie) b.Part("Tie", Mesh::Box(), l.tie, {0.0f, 1.22f, 0.115f}, {0.06f, 0.34f, 0.012f});
    b.Part("Pelvis", Mesh::Box(), l.trousers, {0.0f, 0.86f, 0.0f}, {0.36f, 0.17f, 0.21f});
    b.Part("Neck", Mesh::Cylinder(), Skin(), {0.0f, 1.46f, 0.0f}, {0.09f, 0.05f, 0.09f});
    b.Part("Head", Mesh::Sphere(), Skin(), {0.0f, 1.59f, 0.0f}, {0.21f, 0.24f, 0.22f});
    b.Part("Hair", Mesh::Sphere(), l.hair, {0.0f, 1.665f, -0.02f}, {0.225f, 0.14f, 0.235f});
    SceneObject& hipL =
        Limb(b, model, "HipL", "LegL", {-0.095f, 0.8f, 0.0f}, {0.14f, 0.72f, 0.15f}, l.trousers);
    SceneObject& hipR =
        Limb(b, model, "HipR", "LegR", {0.095f, 0.8f, 0.0f}, {0.14f, 0.72f, 0.15f}, l.trousers);
    for (SceneObject* hip : {&hipL, &hipR})
        b.Part("Shoe", Mesh::Box(), l.shoes, {0.0f, -0.75f, 0.04f}, {0.13f, 0.07f, 0.25f}, {}, hip);
    SceneObject& shoulderL =
        Limb(b, model, "ShoulderL", "ArmL", {-0.26f, 1.39f, 0.0f}, {0.1f, 0.5f, 0.11f}, l.shirt);
    SceneObject& shoulderR =
        Limb(b, model, "ShoulderR", "ArmR", {0.26f, 1.39f, 0.0f}, {0.1f, 0.5f, 0.11f}, l.shirt);
    for (SceneObject* shoulder : {&shoulderL, &shoulderR})
        b.Part("Hand", Mesh::Sphere(), Skin(), {0.0f, -0.54f, 0.0f}, glm::vec3(0.09f), {},
               shoulder);
    auto& animator = model.AddComponent<engine::Animator>();
    animator.controller = Controller();

    // One body for every round: the hostage is hit as a whole.
    auto& body = root.AddComponent<engine::CapsuleCollider>();
    // Reaches from 0.005 to 1.755 above the feet. The navigation agent below has the same radius
    // and height; change them together so that it plans for the space the body fills.
    body.radius = 0.3f;
    body.height = 1.75f;
    body.center = {0.0f, 0.88f, 0.0f};
    framework::ImpactSurface::Mark(root, framework::ImpactSurface::Kind::Flesh);
    auto& rigid = root.AddComponent<engine::RigidBody>();
    rigid.isKinematic = true;
    rigid.useGravity = false;
    rigid.mass = 65.0f;
    auto& nav = root.AddComponent<engine::NavAgent>();
    nav.radius = 0.3f;
    nav.height = 1.75f;
    nav.angularSpeed = 360.0f;
    auto& vitals = root.AddComponent<framework::NpcVitals>();
    vitals.hitPoints = 200.0f;
    vitals.bodyMass = 65.0f;
    vitals.model = &model;

    auto& ai = root.AddComponent<game::AI>();
    ai.factionNum = 1;
    ai.captive = true;  // the guards' prisoner until a rescue frees it
    ai.followOnUse = true;
    ai.objectWithAnims = &model;
    ai.runSpeed = 4.2f;
    ai.walkSpeed = 1.6f;
    ai.attackRange = 0.0f;  // never starts a fight
    ai.shootRange = 0.0f;
    ai.eyeHeight = 1.55f;
    ai.vocalVol = 0.8f;
    ai.followFx1 = Clip(world, "voice_follow_1");
    ai.followFx2 = Clip(world, "voice_follow_2");
    ai.stayFx1 = Clip(world, "voice_stay_1");
    ai.stayFx2 = Clip(world, "voice_stay_2");
    ai.jokeFx = Clip(world, "voice_laugh_1");
    for (const char* step : {"footstep_soft_1", "footstep_soft_2", "footstep_soft_3"}) {
        if (auto clip = Clip(world, step)) ai.footSteps.push_back(std::move(clip));
    }
    ai.footStepVol = 0.45f;
    // Step times follow the gaits: a walk cycle of 1 s has two steps of 0.5 s, near 0.55, and a
    // run cycle of 0.62 s has two of 0.31, near 0.33. Retiming a gait means retiming these.
    ai.walkStepTime = 0.55f;
    ai.runStepTime = 0.33f;

    root.AddComponent<framework::MinimapMarker>().kind = framework::MinimapMarker::Kind::Hostage;
    root.AddComponent<HostageBonds>();
    return root;
}

void HostageTemplate::Register(engine::World& world) {
    // No look is passed, so a hostage made from the template wears outfit 0. The other outfits
    // come from calling Build directly with an index.
    world.templates.Register(kPath, [](engine::World& w, SceneObject* parent) -> SceneObject& {
        return Build(w, parent);
    });
}

}  // namespace content
