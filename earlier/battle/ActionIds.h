// The action ids every fighter of the earlier game shares. The hit logic,
// the story scripts and the outside AI player read them, so they never
// change; a fighter's own moves live in the ranges named here.
#pragma once

#include <cstdint>

namespace dorna {

enum ActionId : int16_t {
    // Basic movement, 0 to 10.
    kActionStand = 0,
    kActionCrouchDown = 1,
    kActionCrouch = 2,
    kActionStandUp = 3,
    kActionWalkForward = 4,
    kActionWalkBack = 5,
    kActionJumpUp = 6,
    kActionJumpForward = 7,
    kActionJumpBack = 8,
    kActionFall = 9,
    kActionLand = 10,

    // Hit reactions and knock-downs, 50 to 149.
    kActionFirstHitReaction = 50,
    kActionLastGroundReaction = 67,
    kActionFirstAirReaction = 70,
    kActionAirReaction = 70,
    kActionAirTumble = 71,
    kActionLastAirReaction = 78,
    kActionWallBounce = 88,
    kActionFloorBounce = 89,
    kActionHardLanding = 97,
    kActionLying = 98,
    kActionDownForGood = 99,
    kActionLastHitReaction = 149,

    // Guards, air recoveries and getting up, 150 to 199.
    kActionFirstGuard = 150,
    kActionFirstStandingGuard = 150,
    kActionFirstCrouchingGuard = 154,
    kActionAirGuard = 158,
    kActionFirstHeavyStandingGuard = 159,
    kActionFirstHeavyCrouchingGuard = 163,
    kActionStrongAirGuard = 167,
    kActionAirRecoverForward = 180,
    kActionAirRecoverBack = 181,
    kActionGetUpForward = 197,
    kActionGetUpBack = 198,
    kActionGetUpInPlace = 199,
    kActionLastGuard = 199,

    // Dashes, high jumps and guard cancels, 200 to 226.
    kActionDashForward = 200,
    kActionDashBack = 201,
    kActionAirDashForward = 202,
    kActionAirDashBack = 203,
    kActionHighJumpUp = 208,
    kActionHighJumpForward = 209,
    kActionHighJumpBack = 210,
    kActionLastHighJump = 212,
    kActionFirstGuardCancel = 220,
    kActionLastGuardCancel = 226,
    kActionLastShared = 226,

    // The fighters' own attacks, 300 to 689: normals from 300, specials
    // 500 to 599, spell cards 600 to 689.
    kActionFirstAttack = 300,
    kActionFirstSpecial = 500,
    kActionLastSpecial = 599,
    kActionFirstSpellCard = 600,
    kActionLastSpellCard = 689,

    // Card uses, 690 to 696.
    kActionSkillCardUse = 690,
    kActionFirstSystemCardUse = 691,
    kActionLastSystemCardUse = 696,

    // Scripted story actions, 700 to 799.
    kActionStoryStand = 700,
    kActionStoryJump = 701,
    kActionStoryLastJump = 703,
    kActionStoryFall = 704,
    kActionStoryWalkForward = 705,
    kActionStoryWalkBack = 706,
    kActionStoryLand = 709,
    kActionStoryHold = 789,
    kActionStoryDropIn = 790,
    kActionStoryLeap = 796,
    kActionStoryCamera = 799,
    kActionLastStory = 799,

    // The fighters' objects (projectiles and the like), 800 to 999.
    kActionFirstObject = 800,
    kActionPeriodicObject = 980,
    kActionLastObject = 999,
};

constexpr bool IsBasicAction(int32_t id) { return id < kActionFirstHitReaction; }
constexpr bool IsHitReaction(int32_t id) {
    return id >= kActionFirstHitReaction && id <= kActionLastHitReaction;
}
constexpr bool IsGuardAction(int32_t id) {
    return id >= kActionFirstGuard && id <= kActionLastGuard;
}
constexpr bool IsSpellCardAction(int32_t id) {
    return id >= kActionFirstSpellCard && id <= kActionLastSpellCard;
}
constexpr bool IsStoryAction(int32_t id) {
    return id >= kActionStoryStand && id <= kActionLastStory;
}

}  // namespace dorna
