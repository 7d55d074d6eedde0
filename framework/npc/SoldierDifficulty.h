#pragma once
// SoldierDifficulty: how dangerous a soldier is. A level (or a survival wave) picks one
// per soldier so later chapters are harder. Aiming works like this: a soldier that spots
// its target waits its reaction time before the first shot, then fires with an aim error
// that starts at maxAimError and shrinks to minAimError over aimSettleTime while it keeps
// the target in sight (it grows again when sight is lost), and widens past steadyRange. Errors are
// cone half-angles in degrees; leadFactor is the share of the target's motion it leads. On top of
// this a target that moves fast across the soldier's view, a soldier on the move and a soldier just
// hit all shoot wider (TacticalAgent), so moving and shooting back pay off.
namespace framework {

struct SoldierDifficulty {
    float reactionTime = 1.0f;   // seconds from first sight to first shot
    float maxAimError = 9.0f;    // degrees, on first sight
    float minAimError = 3.6f;    // degrees, once settled
    float aimSettleTime = 4.0f;  // seconds of steady sight to settle
    float leadFactor = 0.3f;     // 0: aims where the target is; 1: where it will be
    float health = 100.0f;
    float damageScale = 0.75f;  // multiplies the gun's damage per round
    // Beyond this many metres the aim error grows by rangeFalloff per metre more, so a
    // soldier far off mostly misses and one up close is the danger.
    float steadyRange = 15.0f;
    float rangeFalloff = 0.04f;

    static SoldierDifficulty Recruit() {
        return {1.5f, 11.0f, 4.6f, 5.0f, 0.1f, 80.0f, 0.55f, 12.0f, 0.06f};
    }
    static SoldierDifficulty Regular() { return {}; }
    static SoldierDifficulty Veteran() {
        return {0.75f, 7.5f, 2.8f, 3.2f, 0.5f, 120.0f, 0.9f, 18.0f, 0.035f};
    }
    static SoldierDifficulty Elite() {
        return {0.6f, 6.5f, 2.3f, 2.6f, 0.65f, 150.0f, 1.0f, 20.0f, 0.03f};
    }
};

}  // namespace framework
