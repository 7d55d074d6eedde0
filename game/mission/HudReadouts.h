#pragma once
// The HUD's read-outs of what matters in a fight, each a small component on its own HUD
// object, all reading state other components keep (nothing here changes the game):
//   AmmoReadout   the magazine and reserve of the gun in hand; "RELOAD" on an empty
//                 magazine.
//   ObjectiveLine what the mission still asks for, from the shared game state's objective
//                 flags and counters; its text changes only when a counter does. The
//                 hostages are left to HostageCounter's box: the line hides while they are
//                 all that is left.
//   HitMarker     a brief mark round the crosshair when the player's shot hits an enemy,
//                 stronger on a head or a kill, and a short kill notice below it.
//   ScopeOverlay  the scope's dark surround while a scoped gun aims, its lens kept round
//                 at any screen shape.
// Small and alike, so they share one file. Hooks: Update. They read the PlayerWeaponSet on
// "FPS Weapons" (found again whenever the handle is empty) and Constants.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
class UiImage;
}  // namespace engine

namespace framework {
class PlayerWeaponSet;
}

namespace game {

// The player's weapon set, looked up by name once and kept as a handle.
class WeaponSetLink {
public:
    framework::PlayerWeaponSet* Get(engine::Component& from);

private:
    engine::Handle<framework::PlayerWeaponSet> set_;
};

class AmmoReadout : public engine::Component {
public:
    engine::Handle<engine::Text> text;
    engine::Handle<engine::SceneObject> panel;  // hidden while no gun is in hand

    void Update() override;

private:
    WeaponSetLink weapons_;
    std::string shown_;
};

class ObjectiveLine : public engine::Component {
public:
    engine::Handle<engine::Text> text;
    engine::Handle<engine::SceneObject> panel;  // shown in a campaign mission only

    // The line for the shared game state as it is now; empty while only hostages are left.
    static std::string Describe();
    void Update() override;

private:
    std::string shown_;
};

class HitMarker : public engine::Component {
public:
    engine::Handle<engine::SceneObject> marker;  // the marks; their images are tinted
    engine::Handle<engine::Text> killNotice;
    engine::Handle<engine::SceneObject> noticePanel;  // shown with the notice
    float markTime = 0.25f;                           // seconds a body hit shows
    float strongTime = 0.45f;                         // a head hit or a kill
    float noticeTime = 1.6f;

    void Update() override;

private:
    WeaponSetLink weapons_;
    int seenCount_ = 0;
    double markUntil_ = -100.0;
    double noticeUntil_ = -100.0;
};

class ScopeOverlay : public engine::Component {
public:
    engine::Handle<engine::SceneObject> scope;
    engine::Handle<engine::RectTransform> lens;  // kept as wide as it is tall
    float maxScopeFov = 30.0f;  // guns that aim at this field of view or narrower are scoped

    void Update() override;

private:
    WeaponSetLink weapons_;
};

}  // namespace game
