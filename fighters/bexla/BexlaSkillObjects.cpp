// Bexla's objects of the skill attacks (810..827) and the effects of her
// normal attacks (848): their starts and their per-frame rules. Every random
// draw is made in the order the rules list them.
#include <algorithm>
#include <cmath>

#include "common/battle/Environment.h"
#include "common/fighters/bexla/BexlaSteps.h"
#include "engine/MathUtil.h"
#include "fighters/bexla/Bexla.h"
#include "fighters/bexla/BexlaData.h"

using namespace bexla;

namespace {

// A draw in [a, b) from the match generator (one word).
float RandomIn(int32_t a, int32_t b) { return static_cast<float>(Environment::RandomRange(a, b)); }

}  // namespace

// ---- Shared helpers ---------------------------------------------------------------

int32_t BexlaObject::OwnerAction() const { return fighter ? fighter->actionId : -1; }

bool BexlaObject::OwnerStarting(int32_t a, int32_t b) const {
    return fighter && In(fighter->actionId, a, b) && fighter->sequenceIndex == 0 &&
           fighter->actionTicks == 0 && fighter->frameIndex == 0 && fighter->frameTimer == 0;
}

// ---- Starts -------------------------------------------------------------------------

void BexlaObject::StartSkillObject() {
    const float p0 = ParameterFloat(0);
    const int32_t p2 = static_cast<int32_t>(ParameterFloat(2));
    switch (actionId) {
        case 810:
            bonusIndex = 0;
            remainingHits = 2;
            SetScale(0.0f);
            rotationZ = p0;
            if (p2 > 0) {
                SelectSequence(p2);
                SetScale(1.0f);
            }
            return;
        case 811:
            bonusIndex = 4;
            remainingHits = 1;
            rotationZ = p0;
            if (p2 > 0) SelectSequence(p2);
            if (sequenceIndex == 0) SpawnWith(811, x, y, rotationZ, 0.0f, 1.0f, 0.0f, true);
            if (sequenceIndex == 4) SetScale(1.0f + RandomIn(0, 20) * 0.01f);
            return;
        case 812:
            bonusIndex = 8;
            rotationZ = p0;
            if (p2 > 0) SelectSequence(p2);
            if (sequenceIndex == 0) {
                remainingHits = 1;
                SetScale(0.0f);
            } else if (sequenceIndex == 2) {
                remainingHits = 1;
                workValues[0] = 13.0f;
            }
            return;
        case 815: {
            bonusIndex = 1;
            rotationZ = -p0;
            if (p2 != 0) SelectSequence(p2);
            const int32_t level = Level(101);
            if (sequenceIndex == 3) remainingHits = level > 3 ? 4 : level > 0 ? 3 : 2;
            return;
        }
        case 816:
            bonusIndex = 5;
            rotationZ = p0;
            if (p2 > 0) SelectSequence(p2);
            if (sequenceIndex == 0) {
                SetAlpha(0);
                speedX = -30.0f;
            } else if (sequenceIndex == 4) {
                SetAlpha(0);
                SetVelocityFromAngle(p0, ParameterFloat(1));
            } else if (sequenceIndex == 8) {
                rotationX = 80.0f;
                SetAlpha(0);
            }
            return;
        case 817:
            bonusIndex = 9;
            if (p2 > 0) SelectSequence(p2);
            switch (sequenceIndex) {
                case 0: SpawnWith(817, x, y, 0.0f, 0.0f, 2.0f, 0.0f, true); break;
                case 3:
                case 4: BarrierSetup817(*this); break;
                case 8: {
                    SetScale(0.5f + RandomIn(0, 40) * 0.01f);
                    workValues[0] = 5.0f + RandomIn(0, 10);
                    const float spin = 4.0f + RandomIn(0, 5);
                    workValues[1] = RandomIn(0, 2) != 0.0f ? -spin : spin;
                    rotationZ = RandomIn(0, 360);
                    break;
                }
                case 9:
                    speedX = ParameterFloat(1);
                    SpawnWith(817, x, y, 0.0f, 0.0f, 2.0f, 0.0f, true);
                    break;
                default: break;
            }
            return;
        case 821:
            bonusIndex = 6;
            remainingHits = 1;
            rotationZ = p0;
            if (p2 > 0) SelectSequence(p2);
            return;
        case 822:
            bonusIndex = 10;
            rotationZ = p0;
            if (p2 > 0) SelectSequence(p2);
            switch (sequenceIndex) {
                case 0: remainingHits = Level(110) > 3 ? 1 : 0; break;
                case 1: SetAlpha(0); break;
                case 4:
                    rotationZ = RandomIn(0, 360);
                    SetScale(0.5f + RandomIn(0, 100) * 0.01f);
                    workValues[0] = RandomIn(-10, 10);
                    break;
                case 5:
                case 6:
                    speedY = 2.0f + RandomIn(0, 40) * 0.1f;
                    SetScale(0.5f + RandomIn(0, 50) * 0.01f);
                    break;
                default: break;
            }
            return;
        case 825:
            remainingHits = 1;
            rotationZ = -p0;
            if (p2 != 0) SelectSequence(p2);
            return;
        case 827:
            bonusIndex = 11;
            if (p2 != 0) SelectSequence(p2);
            if (sequenceIndex == 0 || sequenceIndex == 2) {
                remainingHits = 4;
                SetScale(ParameterFloat(1));
            }
            return;
        case 848:
            rotationZ = p0;
            SelectSequence(p2);
            if (sequenceIndex == 3 || sequenceIndex == 4) {
                rotationX = facing * 35.0f;
                rotationY = 75.0f;
            }
            return;
        default: return;
    }
}

// ---- Per frame ------------------------------------------------------------------------

void BexlaObject::UpdateShot810() {
    if (sequenceIndex <= 2 && BreakOnOwnerHit(0, 2, 8)) {
        End();
        return;
    }
    rotationZ += 18.0f;
    auto contacts = [this](int32_t limit) {
        if (contactState != 0) {
            SetParameterFloat(1, 2.0f);
            if (contactState == 4) remainingHits = 0;
        }
        if (CountHitAndRearm(limit)) remainingHits = 0;
    };
    switch (sequenceIndex) {
        case 0:
            SetScale(scaleX + 0.1f);
            Fly();
            if (scaleX >= 1.0f) {
                SetScale(1.0f);
                SelectSequence(1);
            }
            break;
        case 1: {
            SetParameterFloat(1, std::max(ParameterFloat(1) - 1.5f, 0.0f));
            if (ParameterFloat(1) == 0.0f && ++workCounters[0] >= 16) {
                if (fighter) fighter->PlayCharacterSe(26);
                SelectSequence(2);
                break;
            }
            contacts(2 * Level(100) + 3);
            if (remainingHits == 0 || contactState == 4 || contactState == 8) {
                SelectSequence(3);
                break;
            }
            RearmAfter(5, workCounters[4]);
            Fly();
            break;
        }
        case 2:
            SetParameterFloat(1, ParameterFloat(1) + 0.75f);
            HomeOnOpponent(0.0f, 2.0f, 100.0f);
            if (actionTicks % 5 == 0) SpawnWith(810, x, y, rotationZ, 0.0f, 4.0f);
            contacts(3);
            if (remainingHits == 0 || contactState == 4 || contactState == 8) {
                SelectSequence(3);
                break;
            }
            RearmAfter(5, workCounters[4]);
            if (actionTicks >= 60 || remainingHits < 1) {
                NextSequence();
                break;
            }
            Fly();
            break;
        case 3:
            SetScale(scaleX + 0.15f);
            FadeOut(10);
            break;
        case 4:
            SetScale(scaleX + 0.1f);
            FadeOut(15);
            break;
        default: break;
    }
    if (!alive) return;
    if (OutOfStage(-240.0f)) {
        End();
        return;
    }
    AdvanceOrEndAt(2);
}

void BexlaObject::UpdateShot811() {
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 1, 4)) {
                End();
                return;
            }
            if (EnteredSequence()) {
                CreateTrail(990, 20.0f, 10, 1, 0);
                remainingHits = 1;
            }
            Fly();
            if (CountHitAndRearm(15)) remainingHits = 0;
            if (actionTicks % 4 == 0) {
                const float dx = RandomIn(-16, 16);
                const float dy = RandomIn(-16, 16);
                SpawnWith(811, x + dx, y + dy, rotationZ, 5.0f, 5.0f);
            }
            if (remainingHits == 0) {
                DestroyTrail();
                SelectSequence(2);
                scaleY = 2.0f;
                SpawnWith(811, x, y, 0.0f, 0.0f, 3.0f);
                SpawnWith(811, x, y, RandomIn(0, 360), 0.0f, 4.0f);
                SpawnWith(811, x, y, RandomIn(0, 360), 0.0f, 4.0f);
                return;
            }
            break;
        case 1:
            if (!parentObject || parentObject->sequenceIndex == 2) {
                End();
                return;
            }
            SitOnParentOrEnd();
            rotationZ = parentObject->rotationZ;
            break;
        case 2:
            SetParameterFloat(1, std::max(ParameterFloat(1) - 1.5f, 2.0f));
            Fly();
            if (StreakShrinks(*this)) return;
            break;
        case 3:
            SetScale(scaleX + 0.02f);
            FadeOutToBlue(40);
            break;
        case 4: FadeOutToBlue(40); break;
        case 5:
            Fly();
            scaleX += 0.02f;
            scaleY *= 0.95f;
            FadeOut(10);
            break;
        default: break;
    }
    if (!alive) return;
    if (OutOfStage()) {
        End();
        return;
    }
    AdvanceOrEndAt(2);
}

void BexlaObject::UpdateSpread812() {
    const bool late = sequenceIndex == 2;
    if (sequenceIndex <= 2 && BreakOnOwnerHit(0, late ? 0 : 2, late ? 4 : 8)) {
        End();
        return;
    }
    rotationZ += 18.0f;
    const float p0 = ParameterFloat(0);
    switch (sequenceIndex) {
        case 0:
            SetScale(scaleX + 0.1f);
            Fly();
            if (scaleX >= 1.0f) {
                SetScale(1.0f);
                SelectSequence(1);
            }
            break;
        case 1: {
            SetParameterFloat(1, std::max(ParameterFloat(1) - 1.5f, 0.0f));
            if (ParameterFloat(1) == 0.0f && actionTicks % 3 == 0) {
                SpawnWith(812, x, y, rotationZ, 0.0f, 3.0f);
                ++workCounters[0];
            }
            if (workCounters[0] > 3) {
                SpawnWith(812, x, y, p0, 0.0f, 3.0f);
                if (fighter) fighter->PlayCharacterSe(20);
                const int32_t n = Level(108) < 2 ? 6 : 8;
                const float step = n == 6 ? 60.0f : 45.0f;
                for (int32_t k = 0; k < n; ++k) SpawnWith(812, x, y, p0, 0.0f, 2.0f, p0 + k * step);
                End();
                return;
            }
            const int32_t level = Level(108);
            const int32_t limit = level <= 1 ? 5 : level == 2 ? 10 : level == 3 ? 15 : 20;
            CountHitAndRearm(limit);
            if (contactState != 0) {
                SelectSequence(3);
                break;
            }
            Fly();
            break;
        }
        case 2: {
            SetParameterFloat(1, ParameterFloat(1) + 0.75f);
            if (actionTicks % 5 == 0) SpawnWith(812, x, y, rotationZ, 0.0f, 4.0f);
            if (contactState != 0) {
                SelectSequence(3);
                break;
            }
            SetVelocityFromAngle(p0, ParameterFloat(1));
            const float push = ParameterFloat(3);
            speedX += CosDeg(push) * workValues[0];
            speedY -= SinDeg(push) * workValues[0];
            workValues[0] = std::max(workValues[0] - 0.25f, 0.0f);
            Move();
            break;
        }
        case 3:
        case 4:
            FadeOut(15);
            SetScale(scaleX + 0.1f);
            break;
        default: break;
    }
    if (!alive) return;
    if (OutOfStage(-240.0f)) {
        End();
        return;
    }
    AdvanceOrEnd();
}

void BexlaObject::UpdateRune815() {
    auto flyUp = [this] {
        VelocityFromParameters();
        x += facing * speedX;
        y -= speedY;
    };
    switch (sequenceIndex) {
        case 0:
            flyUp();
            if (actionTicks == 15) {
                SpawnWith(815, x, y, 0.0f, 0.0f, 4.0f);
                if (fighter) fighter->PlayCharacterSe(5);
                End();
                return;
            }
            break;
        case 2:
            flyUp();
            if (actionTicks == 15) SelectSequence(1);
            break;
        case 1:
            SetScale(scaleX + 0.1f * CosDeg(3.0f * actionTicks));
            FadeOut(15);
            break;
        case 4:
            if (actionTicks == 5) SpawnWith(815, x, y, 0.0f, 0.0f, 3.0f);
            FadeOut(10);
            break;
        case 3: {
            if (BreakOnOwnerHit(1, 5, 10)) {
                End();
                return;
            }
            const int32_t level = Level(101);
            const int32_t life = level >= 3 ? 300 : level >= 1 ? 240 : 180;
            if (CountHitAndRearm(10) || OwnerStarting(520, 524)) remainingHits = 0;
            if (actionTicks >= life || remainingHits == 0) {
                remainingHits = 0;
                FadeOutToBlue(10);
                break;
            }
            CountGuardAndRearm(3);
            if (contactState == 4 || contactState == 8) contactState = 0;
            RearmAfter(5, workCounters[4]);
            break;
        }
        default: break;
    }
    if (!alive) return;
    if (OutOfStage()) {
        End();
        return;
    }
    AdvanceOrEndAt(2);
}

void BexlaObject::UpdateBarrier816() {
    const int16_t seq = sequenceIndex;
    int16_t& state = workCounters[0];  // 0 arming, 1 armed, 2 spent
    if (seq == 0 || seq == 4) {
        const bool vertical = seq == 4;
        if (BreakOnOwnerHit(0, 1, 5)) {
            End();
            return;
        }
        if (state == 0) {
            if (!vertical) {
                speedX = std::min(speedX + 2.5f, -1.0f);
            } else if (speedY < 0.0f) {
                speedY = std::min(speedY + 2.5f, -0.5f);
            } else {
                speedY = std::max(speedY - 2.5f, 0.5f);
            }
            if (actionTicks % 3 == 0)
                SpawnWith(816, x, y, vertical ? -rotationZ : 0.0f, 0.0f, vertical ? 7.0f : 3.0f);
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255)));
            if (Alpha() == 255) {
                remainingHits = 1;
                state = 1;
            }
        } else if (state == 1) {
            if (!vertical) {
                speedX = std::min(speedX + 2.5f, 1.5f);
            } else {
                const float goal = SinDeg(-ParameterFloat(0)) >= 0.0f ? -1.5f : 1.5f;
                speedY =
                    speedY < goal ? std::min(speedY + 2.5f, goal) : std::max(speedY - 2.5f, goal);
            }
            CountHitAndRearm(0);
            const int32_t a = OwnerAction();
            const bool ownerLeft = !In(a, 525, 529) || (fighter && fighter->sequenceIndex > 2);
            if (contactState == 1 || ownerLeft) {
                remainingHits = 0;
                CountGuardAndRearm(0);
                state = 2;
                speedX = speedY = 0.0f;
                SpawnWith(816, x, y, vertical ? -rotationZ : 0.0f, 0.0f, vertical ? 6.0f : 2.0f);
            }
        } else {
            FadeOut(40);
        }
        if (!alive) return;
        if (vertical)
            y += speedY;
        else
            Move();
    } else if (seq == 2 || seq == 6) {
        SetScale(scaleX + 0.02f);
        FadeOut(10);
    } else if (seq == 3 || seq == 7) {
        SetScale(scaleX + 0.01f);
        FadeOutToBlue(10);
    } else if (seq == 8) {
        rotationZ += 2.0f;
        const int32_t a = OwnerAction();
        if ((a == 527 || a == 528) && fighter->sequenceIndex < 3) {
            x = fighter->x;
            y = fighter->y;
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255)));
        } else {
            FadeOut(15);
        }
    }
    if (!alive) return;
    AdvanceOrEndAt(4, 8);
}

void BexlaObject::UpdateMine817() {
    const int16_t seq = sequenceIndex;
    if (seq == 0 || seq == 9) {
        const bool checks = seq == 0 || speedX <= 0.0f;
        if (checks && actionTicks >= 30 && target && std::fabs(target->x - x) <= 120.0f &&
            std::fabs(target->y - y) <= 10.0f) {
            SelectSequence(6);
            SpawnWith(817, x, y, 0.0f, 0.0f, 4.0f, 0.0f, true);
            for (int i = 0; i < 14; ++i) {
                const float angle = RandomIn(0, 360);
                const float speed = RandomIn(15, 40);
                SpawnWith(817, x, y, angle, speed, 8.0f, 0.0f, true);
            }
            return;
        }
        const int32_t phase = actionTicks % 30;
        if (phase == 0 || phase == 2 || phase == 4) {
            const float sx = x + 100.0f - RandomIn(0, 200);
            const float sy = y + 50.0f - RandomIn(0, 100);
            const float angle = 45.0f - RandomIn(0, 270);
            const float speed = RandomIn(0, 40);
            SpawnWith(817, sx, sy, angle, speed, 3.0f);
        }
        speedX = std::max(speedX - 0.5f, 0.0f);
        Move();
        if (actionTicks >= (Level(109) + 3) * 60 || OwnerStarting(530, 531)) {
            End();
            return;
        }
    } else if (seq == 1) {
        SetScale(scaleX + 0.5f);
        FadeOutToBlue(20);
    } else if (seq == 2) {
        if (!parentObject ||
            (parentObject->sequenceIndex != 0 && parentObject->sequenceIndex != 9)) {
            End();
            return;
        }
        SitOnParentOrEnd();
        SetScale(1.0f + RandomIn(0, 100) * 0.01f);
    } else if (seq == 3) {
        if (EnteredSequence()) CreateTrail(992, 4.0f, 60, 1, 0);
        SetParameterFloat(0, ParameterFloat(0) + RandomIn(-180, 180));
        SetParameterFloat(1, RandomIn(40, 100));
        Fly();
        workValues[0] -= 5.0f;
        SetTrailAlpha(static_cast<uint8_t>(std::clamp(workValues[0], 0.0f, 255.0f)));
        if (workValues[0] <= 5.0f) {
            End();
            return;
        }
    } else if (seq == 4) {
        SitOnParentOrEnd();
        if (!alive) return;
        CountHitAndRearm(0);
        RearmAfter(5, workCounters[4]);
        if (remainingHits < 1 || (parentObject && parentObject->workCounters[0] == 1)) {
            remainingHits = 0;
            scaleX *= 0.9f;
            scaleY += workValues[0];
            workValues[0] -= 0.1f;
            FadeOut(10);
        }
    } else if (seq == 6 || seq == 7) {
        if (EnteredSequence()) SetScale(1.0f + RandomIn(0, 10) * 0.01f);
        if (actionTicks < 40 && actionTicks % 10 == 0) {
            SpawnWith(817, x, y, 0.0f, 0.0f, 1.0f, 0.0f, false, -1);
            if (actionTicks <= 20 && fighter) fighter->PlayCharacterSe(16);
        }
        if (actionTicks >= 40) workCounters[0] = 1;
        if (actionTicks >= 55) FadeOutToBlue(20);
    } else if (seq == 8) {
        SetParameterFloat(1, ParameterFloat(1) * 0.9f);
        Fly();
        rotationZ += workValues[1];
        workValues[1] *= 0.98f;
        FadeOutToBlue(std::max(1, static_cast<int32_t>(workValues[0])));
    }
    if (!alive) return;
    AdvanceOrEndAt(1, 2);
}

void BexlaObject::UpdateShot821() {
    auto bounce = [this](float factor) {
        SpawnWith(821, x, y, -rotationZ, 0.0f, 2.0f);
        DestroyTrail();
        NextSequence();
        SetScale(2.0f);
        speedX *= factor;
        speedY = 7.0f + RandomIn(0, 60) * 0.1f;
    };
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 0, 3)) {
                End();
                return;
            }
            if (EnteredSequence()) {
                CreateTrail(993, 4.0f, 5, 1, 0);
                remainingHits = 1;
            }
            Fly();
            if (CountHitAndRearm(3)) remainingHits = 0;
            if (remainingHits < 1 && contactState != 1) {
                bounce(-0.5f);
                return;
            }
            if (y <= 0.0f) {
                bounce(0.25f);
                return;
            }
            break;
        case 1:
            speedY -= 0.25f;
            Move();
            rotationZ += 35.0f;
            FadeOut(5);
            break;
        case 2:
            SetScale(scaleX + 0.02f);
            FadeOut(10);
            break;
        case 3: {
            rotationZ -= 35.0f;
            const int32_t a = OwnerAction();
            if ((a != 530 && a != 531) ||
                (fighter->sequenceIndex == 3 && fighter->frameIndex > 3) ||
                fighter->sequenceIndex > 3) {
                End();
                return;
            }
            x = fighter->x;
            y = fighter->y + 100.0f;
            break;
        }
        case 4:
            rotationZ += 10.0f;
            if (fighter) {
                x = fighter->x;
                y = fighter->y + 100.0f;
            }
            break;
        default: break;
    }
    if (!alive) return;
    if (OutOfStage()) {
        End();
        return;
    }
    AdvanceOrEndAt(2);
}

void BexlaObject::UpdateOrb822() {
    auto bursts = [this] {
        SpawnWith(822, x, y, 0.0f, 0.0f, 2.0f, 0.0f);
        SpawnWith(822, x, y, 0.0f, 0.0f, 3.0f, 0.0f);
        End();
    };
    switch (sequenceIndex) {
        case 0:
            if (fighter && fighter->health < 1) {
                bursts();
                return;
            }
            if (frameIndex == 0) {
                SetParameterFloat(1, std::max(ParameterFloat(1) * 0.85f, 0.5f));
                Fly();
                if (actionTicks >= 14) remainingHits = 0;
                if (static_cast<float>(actionTicks) > ParameterFloat(3)) {
                    if (fighter) fighter->PlayCharacterSe(19);
                    SetFrame(1);
                    ArmHits(1);
                    SetParameterFloat(1, 5.0f);
                    HomeOnOpponent(0.0f, 360.0f, 100.0f);
                    SetParameterFloat(0, ParameterFloat(0) + RandomIn(-15, 15));
                    SpawnWith(822, x, y, ParameterFloat(0), 0.0f, 1.0f, 0.0f, true, -1);
                    return;
                }
            } else {
                if (frameTimer == 0 && !trail) CreateTrail(992, 10.0f, 10, 1, 0);
                if (contactState != 0) {
                    bursts();
                    return;
                }
                HomeOnOpponent(0.0f, 0.1f, 100.0f);
                SetParameterFloat(1, ParameterFloat(1) + 1.5f);
                Fly();
            }
            if (x < -100.0f || x > 1380.0f || y < -400.0f || y > 1080.0f) {
                End();
                return;
            }
            break;
        case 1:
            if (!SitOnParentOrEnd()) return;
            SetScale(1.0f + 0.1f * SinDeg(10.0f * actionTicks));
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 50, 255)));
            break;
        case 2:
            SetScale(scaleX - 0.05f);
            FadeOutToBlue(20);
            break;
        case 3:
            SetScale(scaleX + 0.2f);
            FadeOutToBlue(20);
            break;
        case 4:
            SetScale(scaleX + 0.1f);
            if (workValues[0] > 0.1f)
                workValues[0] = std::max(workValues[0] - 0.1f, 0.1f);
            else if (workValues[0] < -0.1f)
                workValues[0] = std::min(workValues[0] + 0.1f, -0.1f);
            rotationZ += workValues[0];
            y += 0.1f;
            FadeOutToBlue(15);
            break;
        case 5:
        case 6:
            scaleX *= 0.99f;
            scaleY += 0.005f;
            FadeOut(4);
            speedY -= speedX < 1.0f ? 1.0f : 0.1f;
            Move();
            break;
        default: break;
    }
    if (!alive) return;
    const bool ended = AdvanceFrame();
    if (ended) {
        End();
        return;
    }
    if (sequenceIndex == 4 && frameTimer == 0) {
        // "5 or 6 at random": a draw of 2 counts as 6.
        const float seq = 5.0f + static_cast<float>(std::min<uint32_t>(RandomInt(2), 1));
        const float sx = x + 100.0f - RandomIn(0, 200);
        const float sy = y + 100.0f - RandomIn(0, 200);
        const int8_t f = RandomIn(0, 2) != 0.0f ? 1 : -1;
        const int32_t values[4] = {FloatParameter(0.0f), FloatParameter(0.0f), FloatParameter(seq),
                                   FloatParameter(0.0f)};
        SpawnObject(822, sx, sy, f, 1, values, 4);
    }
}

void BexlaObject::UpdateAura825() {
    const int32_t a = OwnerAction();
    if (sequenceIndex == 0) {
        if (a != 560 && a != 561 && a != 565 && a != 566 && a != 614) {
            End();
            return;
        }
        x = fighter->x;
        y = fighter->y;
    } else if (sequenceIndex == 1) {
        if (a != 565 && a != 566 && a != 614) {
            End();
            return;
        }
        SetVelocityFromAngle(ParameterFloat(0), 35.0f);
        Move();
        scaleX += 0.1f;
        scaleY *= 0.85f;
    }
    if (fighter && fighter->hitStop != 0) return;
    AdvanceOrEndAt(1);
}

void BexlaObject::UpdateField827() {
    if (sequenceIndex == 0 || sequenceIndex == 2) {
        const int32_t a = OwnerAction();
        if (!In(a, 570, 574) || fighter->sequenceIndex != 2) {
            NextSequence();
            return;
        }
        x = fighter->x;
        y = fighter->y;
        if (CountHitAndRearm(3 * Level(111) + 7) || contactState == 6) {
            NextSequence();
            return;
        }
        RearmAfter(6, workCounters[4]);
    }
    AdvanceOrEndAt(2);
}

void BexlaObject::UpdateEffect848() {
    Bexla* b = fighter;
    if (!b) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 1:
            SetScale(scaleX + 0.025f);
            if (b->actionId != 302 || (b->frameIndex == 0 && b->frameTimer == 0)) {
                End();
                return;
            }
            break;
        case 3:
            if (TrailOrbits(*this)) {
                x = b->x + b->facing * 150.0f;
                y = b->y + 65.0f;
                if (actionTicks % 3 == 0) SpawnWith(848, x, y, rotationZ, 0.0f, 4.0f);
                const bool restarted = b->actionId == 306 && b->sequenceIndex == 0 &&
                                       b->actionTicks == 0 && b->frameIndex == 0;
                if (b->actionId != 306 || restarted || b->sequenceIndex >= 2) workCounters[0] = 1;
            } else {
                FadeOut(20);
            }
            break;
        case 4:
            rotationZ -= 5.0f;
            SetScale(scaleX + 0.05f);
            FadeOut(20);
            break;
        case 5:
            if (b->actionId != 308) {
                End();
                return;
            }
            x = b->x;
            y = b->y;
            break;
        default: break;
    }
    if (!alive || b->hitStop != 0) return;
    AdvanceOrEndAt(2, 6);
}
