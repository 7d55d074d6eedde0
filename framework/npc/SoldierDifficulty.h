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
    float reactionTime = 1.2f;   // seconds from first sight to first shot
    float maxAimError = 10.0f;   // degrees, on first sight
    float minAimError = 4.2f;    // degrees, once settled
    float aimSettleTime = 4.5f;  // seconds of steady sight to settle
    float leadFactor = 0.2f;     // 0: aims where the target is; 1: where it will be
    float health = 100.0f;
    float damageScale = 0.65f;  // multiplies the gun's damage per round
    // Beyond this many metres the aim error grows by rangeFalloff per metre more, so a
    // soldier far off mostly misses and one up close is the danger.
    float steadyRange = 14.0f;
    float rangeFalloff = 0.05f;

    static SoldierDifficulty Recruit() {
        return {1.5f, 11.0f, 4.6f, 5.0f, 0.1f, 80.0f, 0.55f, 12.0f, 0.06f};
    }
    static SoldierDifficulty Regular() { return {}; }
    static SoldierDifficulty Veteran() {
        return {0.85f, 8.0f, 3.1f, 3.6f, 0.4f, 115.0f, 0.8f, 16.0f, 0.04f};
    }
    static SoldierDifficulty Elite() {
        return {0.8f, 7.5f, 2.8f, 3.2f, 0.5f, 140.0f, 0.8f, 18.0f, 0.04f};
    }
};

}  // namespace framework
