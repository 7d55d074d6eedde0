#pragma once
// SoldierDifficulty: how dangerous a soldier is. A level (or a survival wave) picks one
// per soldier so later chapters are harder. Aiming works like this: a soldier that spots
// its target waits its reaction time before the first shot, then fires with an aim error
// that starts at maxAimError and shrinks to minAimError over aimSettleTime while it keeps
// the target in sight (it grows again when sight is lost). Errors are cone half-angles in
// degrees; leadFactor is the share of the target's motion it leads. On top of this a
// target that moves fast across the soldier's view, a soldier on the move and a soldier
// just hit all shoot wider (TacticalAgent), so moving and shooting back pay off.
namespace framework {

struct SoldierDifficulty {
    float reactionTime = 0.7f;   // seconds from first sight to first shot
    float maxAimError = 7.0f;    // degrees, on first sight
    float minAimError = 2.8f;    // degrees, once settled
    float aimSettleTime = 3.0f;  // seconds of steady sight to settle
    float leadFactor = 0.5f;     // 0: aims where the target is; 1: where it will be
    float health = 100.0f;
    float damageScale = 1.0f;  // multiplies the gun's damage per round

    static SoldierDifficulty Recruit() { return {1.1f, 9.0f, 3.2f, 4.0f, 0.2f, 80.0f, 0.8f}; }
    static SoldierDifficulty Regular() { return {}; }
    static SoldierDifficulty Veteran() { return {0.5f, 6.0f, 2.0f, 2.4f, 0.6f, 130.0f, 1.1f}; }
    static SoldierDifficulty Elite() { return {0.4f, 5.0f, 1.6f, 1.8f, 0.75f, 160.0f, 1.2f}; }
};

}  // namespace framework
