// Feldra's objects of the skill cards' second and third versions: the beam
// seeker and its heads (811), the great orb and its sub-shots (816), the
// bouncing orbs (817), the steered wisp and its seeds (821), the grab's
// glows (822), the petal bursts (826) and the strike's flash (827).
#include <algorithm>
#include <cmath>

#include "common/battle/BattleCamera.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

bool FeldraObject::AtCameraEdge() const {
    const BattleCamera& cam = g_battleCamera;
    return x >= cam.visibleRight || x <= cam.visibleLeft || y >= cam.visibleTop;
}

bool FeldraObject::RanIntoSequence1(int32_t before) const {
    return before == 0 && Sequence() == 1 && frameIndex == 0 && frameTimer == 0;
}

namespace {

bool FighterRestarted(const Feldra* f, int16_t first, int16_t last) {
    return f && f->actionId >= first && f->actionId <= last && f->sequenceIndex == 0 &&
           f->frameIndex == 0;
}

// `v` moves toward 0 by d without crossing it.
float Toward0(float v, float d) { return v > 0.0f ? std::max(v - d, 0.0f) : std::min(v + d, 0.0f); }

}  // namespace

// ---- 811: skill 0's second version, the seeker, its fan and beam heads -------------

void FeldraObject::StartBeam811() {
    rotationZ = P(0);
    bonusIndex = 4;
    SelectSequence(TruncToInt32(P(2)));
    const int32_t s = Sequence();
    if (s <= 3) {
        Spawn(811, x, y, -1, 0.0f, 0.0f, static_cast<float>(s + 8), true);
    } else if (s <= 7) {
        StartFragment();
    } else if (s <= 11) {
        remainingHits = 1;
        workValues[0] = x;
        workValues[1] = y;
        scaleX = 0.0f;
        scaleY = 2.0f;
    } else if (s == 13) {
        speedY = 5.0f;
    } else if (s == 14) {
        const int32_t level = fighter ? fighter->bonusTable[4] : 0;
        const int32_t n = level <= 1 ? 3 : level <= 3 ? 4 : 5;
        for (int32_t i = 0; i < n; ++i)
            Spawn(811, x, y, 1, 15.0f * static_cast<float>(i) - P(0), 20.0f,
                  static_cast<float>(i % 4), true);
        workCounters[4] = static_cast<int16_t>(n);
    }
}

void FeldraObject::UpdateBeam811() {
    if (EndsOnContact5()) return;
    const int32_t s = Sequence();
    if (s <= 3) {
        if (BreakOnOwnerHit(0, 1, 4)) {
            End();
            return;
        }
        int16_t& stopped = workCounters[0];
        if (stopped == 0) {
            const bool out = x > 1380.0f || x < -100.0f || y > 1060.0f || y < -100.0f;
            if (y <= GetGroundHeight() || out) {
                stopped = 1;
                SetP(1, 0.0f);
            } else {
                if (actionTicks % 5 == 0) SpawnFragment(811, s + 4);
                VelocityFromParameters();
            }
        }
        if (stopped != 0) {
            if (workCounters[1] == 0) {
                workCounters[1] = 1;
                if (parentObject) ++parentObject->workCounters[1];
                for (int i = 0; i < 8; ++i) SpawnFragment(811, s + 4);
            }
            speedX = speedY = 0.0f;
            SetScale(scaleX * 0.95f);
            if (scaleX <= 0.3f && FadeOut(12)) return;
        }
    } else if (s <= 7) {
        UpdateFragment();
        if (alive <= 0) return;
    } else if (s <= 11) {
        CharacterObject* head = parentObject;
        if (!head) {
            End();
            return;
        }
        SetHitRect(TruncToInt32(-32.0f * scaleX), 10, 0, -10, static_cast<int16_t>(rotationZ), 0,
                   0);
        CountHitAndRearm(20);
        x = head->x + static_cast<float>(facing) * head->speedX;
        y = head->y + head->speedY;
        const float dx = x - workValues[0], dy = y - workValues[1];
        scaleX = std::sqrt(dx * dx + dy * dy) / 32.0f;
        rotationZ = -Atan2Deg(dy, static_cast<float>(facing) * dx);
        scaleY = 1.0f;
        if (remainingHits <= 0) head->workCounters[0] = 1;
        if (head->workCounters[0] == 1) {
            remainingHits = 0;
            if (FadeOut(10)) return;
        }
    } else if (s == 12) {
        if (OwnerInHitReaction()) {
            for (int i = 0; i < 4; ++i) SpawnEffect(201, x, y, facing, 1);
            End();
            return;
        }
        if (actionTicks % 3 == 0) SpawnNear(811, 25.0f, -1, 13.0f);
        if (AtCameraEdge()) {
            End();
            if (fighter) fighter->PlayCharacterSe(15);
            Spawn(811, x, y, 1, P(0), 0.0f, 14.0f);
            return;
        }
        VelocityFromParameters();
    } else if (s == 13) {
        if (FadeOut(13)) return;
        SetScale(scaleX * 0.94f);
        speedY -= 0.1f;
    } else if (s == 14) {
        int16_t& closing = workCounters[0];
        if (closing == 0 && (OwnerInHitReaction() || workCounters[1] >= workCounters[4]))
            closing = 1;
        if (closing != 0) {
            ++closing;
            SetScale(scaleX * 0.98f);
            if (closing >= 15 && FadeOut(10)) return;
        }
    }
    StepAndAdvance();
}

// ---- 816: skill 1's second version, the great orb -----------------------------------

// The main shots of 816 and 857 (with their glow) and their fragments;
// false for the other sequences.
bool FeldraObject::StartSlowingShot() {
    const int32_t s = Sequence();
    if (s <= 3) {
        SetScale(RandomFloat(4) * 0.1f + 0.8f);
        Spawn(actionId, x, y, -1, 0.0f, 0.0f, static_cast<float>(s + 8), true);
        return true;
    }
    if (s > 7) return false;
    StartFragment();
    return true;
}

// The main shot of 816 and 857: it bursts on contact or after 180 frames,
// otherwise it slows to a floor of 2; true when it ended.
bool FeldraObject::UpdateSlowingShot() {
    if (contactState != 0 || actionTicks >= 180) {
        Burst(3);
        return true;
    }
    SetP(1, std::max(P(1) - 0.02f, 2.0f));
    VelocityFromParameters();
    rotationZ = P(0);
    return false;
}

void FeldraObject::StartOrb816() {
    remainingHits = 1;
    bonusIndex = 5;
    rotationZ = P(0);
    SelectSequence(TruncToInt32(P(2)));
    const int32_t s = Sequence();
    if (StartSlowingShot()) return;
    if (s == 12) {
        VelocityFromParameters();
        Spawn(816, x, y, 1, 0.0f, 0.0f, 13.0f);
        Spawn(816, x, y, 1, 0.0f, 0.5f, 14.0f);
    } else if (s == 15) {
        SetScale(P(1));
    } else if (s == 16) {
        SetAlpha(0);
        remainingHits = 0;
        rotationZ = P(0) + 180.0f;
        Spawn(816, x, y, -1, 0.0f, 0.0f, 8.0f, true);
    }
}

void FeldraObject::UpdateOrb816() {
    if (EndsOnContact5()) return;
    const int32_t s = Sequence();
    const int32_t t = actionTicks;
    const float ft = static_cast<float>(t);
    if (s <= 3) {
        if (BreakOnOwnerHit(0, 0, 2)) {
            End();
            return;
        }
        if (UpdateSlowingShot()) return;
    } else if (s <= 7) {
        UpdateFragment();
        if (alive <= 0) return;
    } else if (s <= 11) {
        UpdateGlow();
        if (alive <= 0) return;
        SetAlpha(parentObject->Alpha());
    } else if (s == 12) {
        if (BreakOnOwnerHit(0, 3, 4)) {
            End();
            return;
        }
        int16_t& guarded = workCounters[0];
        if (guarded == 0)
            SetScale(scaleX < 6.0f ? scaleX + 0.25f : scaleX + 0.02f);
        else
            SetScale(scaleX * 0.92f);
        CountHitAndRearm(0);
        if (CountGuardAndRearm(1)) {
            guarded = 1;
            remainingHits = 0;
        }
        if (remainingHits < 0) {
            SetScale(scaleX * 0.95f);
            if (FadeOut(10)) return;
        } else {
            if (t % 2 == 0) Spawn(816, x, y, 1, 0.0f, scaleX, 15.0f);
            const int32_t level = fighter ? fighter->bonusTable[5] : 0;
            const int32_t every = level <= 2 ? 3 : level == 3 ? 2 : 1;
            const float speed = level <= 2 ? 4.0f : level == 3 ? 7.0f : 10.0f;
            if (t % every == 0) {
                const float sx = x + static_cast<float>(facing) * scaleX * 100.0f;
                Spawn(816, sx, y, 1, 180.0f + 45.0f * SinDeg(27.0f * ft), speed, 16.0f);
                Spawn(816, sx, y, 1, 180.0f + 45.0f * SinDeg(27.0f * ft + 180.0f), speed, 16.0f);
            }
        }
        SetHitRect(0, TruncToInt32(5.0f * scaleY), TruncToInt32(100.0f * scaleX),
                   TruncToInt32(-5.0f * scaleY), static_cast<int16_t>(rotationZ), 0, 0);
    } else if (s == 13) {
        SetScale(scaleX * 0.9f);
        if (scaleX <= 0.2f && FadeOut(10)) return;
    } else if (s == 14) {
        SetScale(scaleX + P(1));
        SetP(1, std::max(P(1) * 0.85f, 0.05f));
        if (t >= 10 && FadeOut(10)) return;
    } else if (s == 15) {
        scaleX += 0.15f;
        scaleY *= 0.9f;
        if (FadeOut(20)) return;
    } else if (s == 16) {
        int16_t& state = workCounters[0];
        if (state == 0) {
            if (BreakOnOwnerHit(0, 0, 2)) {
                End();
                return;
            }
            if (Alpha() + 20 > 235) {
                SetAlpha(255);
                state = 1;
                remainingHits = 1;
            } else {
                SetAlpha(static_cast<uint8_t>(Alpha() + 20));
            }
        } else {
            ++state;
            SetP(1, P(1) * 0.9f);
            if (remainingHits > 0 && state < 10) {
                if (BreakOnOwnerHit(0, 0, 2)) {
                    End();
                    return;
                }
            } else {
                remainingHits = 0;
                if (FadeOut(10)) return;
            }
        }
        SetP(1, std::max(P(1), 1.0f));
        VelocityFromParameters();
    }
    if (x > 1880.0f || x < -600.0f || y > 1060.0f || y < -100.0f) {
        End();
        return;
    }
    StepAndAdvance();
}

// ---- 817: skill 1's third version, the bouncing orb ----------------------------------

void FeldraObject::StartBouncer817() {
    bonusIndex = 9;
    SelectSequence(TruncToInt32(P(2)));
    switch (Sequence()) {
        case 1:
            workCounters[0] = 1;
            speedX = P(0);
            speedY = P(1);
            remainingHits = 1;
            break;
        case 2:
            VelocityFromParameters();
            SetScale(RandomFloat(75) * 0.01f + 0.75f);
            break;
        case 3:
            VelocityFromParameters();
            speedY += 2.0f;
            break;
        default: break;
    }
}

void FeldraObject::UpdateBouncer817() {
    Feldra* f = fighter;
    const int32_t s = Sequence();
    const bool restarted = FighterRestarted(f, 530, 531);
    auto pieces = [this] {
        for (int i = 0; i < 5; ++i) {
            const float a = RandomFloat(360);
            const float v = RandomFloat(40) * 0.1f + 2.0f;
            Spawn(817, x, y, 1, a, v, 2.0f);
        }
    };
    if (s == 0) {
        SetScale(scaleX - 0.03f);
        if (FadeOut(15)) return;
    } else if (s == 1) {
        if (BreakOnOwnerHit(0, 1, 4)) {
            End();
            return;
        }
        if (contactState != 0 || restarted) {
            pieces();
            End();
            return;
        }
        int16_t& state = workCounters[0];
        if (state == 0) {
            scaleX += 0.2f;
            if (scaleX > 1.0f) {
                scaleX = 1.0f;
                state = 1;
                speedX = RandomFloat(40) * 0.1f + 10.0f;
                speedY = RandomFloat(60) * 0.1f + 10.0f;
                remainingHits = 1;
            }
        } else if (state == 1) {
            if (actionTicks % 6 == 0) {
                const float ox = 20.0f - RandomFloat(40);
                const float oy = 20.0f - RandomFloat(40);
                const float a = RandomFloat(360);
                Spawn(817, x + ox, y + oy, 1, a, 2.0f, 3.0f);
            }
            speedY -= 0.75f;
            if (speedY < 0.0f && y <= GetGroundHeight()) {
                speedX = speedY = 0.0f;
                state = 2;
                remainingHits = 0;
            }
        } else {
            scaleX -= 0.2f;
            if (scaleX < 0.0f) {
                if (P(3) > 0.0f) {
                    SetP(3, P(3) - 1.0f);
                    scaleX = 0.0f;
                    SelectSequence(5);
                } else {
                    End();
                    return;
                }
            }
        }
        scaleY = scaleX;
    } else if (s == 2) {
        SetScale(scaleX * 0.99f);
        if (FadeOut(10)) return;
        VelocityFromParameters();
        speedY += workValues[0];
        workValues[0] += 0.2f;
    } else if (s == 3) {
        if (FadeOut(10)) return;
        SetScale(scaleX * 0.97f);
        speedY += 0.5f;
    } else if (s == 5) {
        if (BreakOnOwnerHit(0, 0, 0) || restarted) {
            End();
            return;
        }
        speedX = -6.0f;
        if (actionTicks == 20) {
            SelectSequence(1);
            SetScale(0.0f);
            remainingHits = 1;
            speedX = speedY = 0.0f;
            workCounters[0] = 0;
        }
    }
    if (OutOfBounds()) return;
    StepAndAdvance();
}

// ---- 821: skill 2's second version, the steered wisp, its seeds and sparkles -----------

void FeldraObject::StartSteered821() {
    bonusIndex = 6;
    SelectSequence(TruncToInt32(P(2)));
    switch (Sequence()) {
        case 0: VelocityFromParameters(); break;
        case 1:
            workValues[0] = 255.0f;
            remainingHits = 1;
            VelocityFromParameters();
            break;
        case 3:
            if (parentObject) {
                x = parentObject->x + CosDeg(P(0)) * P(1);
                y = parentObject->y + SinDeg(P(0)) * P(1);
            }
            SetScale(RandomFloat(10) * 0.1f + 0.5f);
            break;
        default: break;
    }
}

void FeldraObject::UpdateSteered821() {
    Feldra* f = fighter;
    const int32_t s = Sequence();
    const int32_t t = actionTicks;
    if (s == 0) {
        int16_t& left = workCounters[0];
        const bool steering = f && f->actionId >= 545 && f->actionId <= 548 && f->sequenceIndex < 3;
        if (steering) {
            if (t % 4 == 0) {
                const float a = RandomFloat(360);
                const float r = RandomFloat(125) + 50.0f;
                Spawn(821, x, y, 1, a, r, 3.0f, true);
            }
            if (t % 6 == 0 && workValues[0] < 5.0f) {
                Spawn(821, f->x + 55.0f * static_cast<float>(f->facing), f->y + 180.0f, 1,
                      P(0) + 144.0f - 72.0f * workValues[0], 6.0f, 1.0f, true);
                workValues[0] += 1.0f;
            }
            const int32_t along = f->stickX * f->facing;
            if (along > 0)
                speedX = std::min(speedX + 0.25f, 10.0f);
            else if (along < 0)
                speedX = std::max(speedX - 0.25f, -10.0f);
            else
                speedX = Toward0(speedX, 0.25f);
            if (f->stickY > 0)
                speedY = std::max(speedY - 0.25f, -10.0f);
            else if (f->stickY < 0)
                speedY = std::min(speedY + 0.25f, 10.0f);
            else
                speedY = Toward0(speedY, 0.25f);
        } else {
            left = 1;
        }
        if (left == 0) {
            SetScale(0.8f + 0.2f * SinDeg(3.0f * static_cast<float>(t)));
        } else {
            SetScale(scaleX * 0.9f);
            if (FadeOut(25)) return;
        }
    } else if (s == 1) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        if (t == 0) CreateTrail(990, 15.0f, 60, 1, 2);
        CountHitAndRearm(5);
        if (remainingHits >= 1) {
            if (FighterRestarted(f, 545, 549)) remainingHits = 0;
            if (parentObject) {
                workValues[3] = parentObject->x;
                workValues[4] = parentObject->y;
            } else {
                const int32_t level = f ? f->bonusTable[6] : 0;
                const int32_t lasts = level <= 1 ? 30 : level == 2 ? 45 : level == 3 ? 60 : 70;
                if (++workCounters[0] == lasts) remainingHits = 0;
            }
            const float ahead = static_cast<float>(facing) * (x - workValues[3]);
            if (ahead < 0.0f)
                speedX = std::min(speedX + 0.2f, 6.0f);
            else if (ahead > 0.0f)
                speedX = std::max(speedX - 0.2f, -6.0f);
            if (y > workValues[4])
                speedY = std::max(speedY - 0.2f, -6.0f);
            else if (y < workValues[4])
                speedY = std::min(speedY + 0.2f, 6.0f);
        } else {
            speedX *= 0.9f * 0.98f;
            speedY *= 0.9f * 0.98f;
            SetScale(scaleX * 0.99f);
            workValues[0] -= 25.0f;
            if (workValues[0] < 0.0f) {
                workValues[0] = 0.0f;
                if (FadeOut(10)) return;
            }
            SetTrailAlpha(static_cast<uint8_t>(workValues[0]));
        }
    } else if (s == 3) {
        if (!parentObject) {
            if (FadeOut(35)) return;
        } else {
            x = parentObject->x + CosDeg(P(0)) * P(1);
            y = parentObject->y + SinDeg(P(0)) * P(1);
            SetP(1, P(1) * 0.95f);
            if (FadeOut(5)) return;
        }
    }
    StepAndAdvance();
}

// ---- 822: skill 2's third version, the glows of the grab --------------------------------

void FeldraObject::StartGlow822() {
    SelectSequence(TruncToInt32(P(2)));
    if (Sequence() == 0)
        SetAlpha(0);
    else if (Sequence() == 1)
        StartFragment();
}

void FeldraObject::UpdateGlow822() {
    bonusIndex = 10;
    Feldra* f = fighter;
    const int32_t s = Sequence();
    int16_t& state = workCounters[0];
    const bool grabbing = f && (f->actionId == 550 || f->actionId == 551);
    const float fx = f ? static_cast<float>(f->facing) : 0.0f;
    if (s == 0) {
        if (state > 1) {
            SetScale(scaleX * 0.99f);
            if (FadeOut(8)) return;
        } else if (grabbing && f->sequenceIndex == 3) {
            if (actionTicks % 3 == 0) {
                const float a = RandomFloat(360);
                const float v = RandomFloat(75) * 0.1f + 7.5f;
                Spawn(822, x, y, 1, a, v, 1.0f);
            }
            x = f->x + 67.0f * fx;
            y = f->y + 150.0f;
            if (state == 0) {
                if (Alpha() + 10 >= 246) {
                    SetAlpha(255);
                    state = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 10));
                }
            }
        } else {
            state = 2;
        }
    } else if (s == 1) {
        UpdateFragment();
        if (alive <= 0) return;
    } else if (s == 2) {
        if (state == 0 && grabbing && f->sequenceIndex == 1) {
            if (actionTicks % 4 == 0) {
                const float a = RandomFloat(360);
                const float v = RandomFloat(25) * 0.1f + 2.5f;
                Spawn(822, x, y, 1, a, v, 1.0f);
            }
            x = f->x + 51.0f * fx;
            y = f->y + 157.0f;
        } else {
            state = 1;
        }
        if (state == 1) {
            SetScale(scaleX * 0.98f);
            if (FadeOut(15)) return;
        }
    }
    StepAndAdvance();
}

// ---- 826 and 827: skill 3's petal bursts and the strike's flash --------------------------

void FeldraObject::StartBurst826() {
    rotationZ = P(0);
    bonusIndex = 7;
    SelectSequence(TruncToInt32(P(2)));
    if (Sequence() == 0) {
        for (int i = 0; i < 8; ++i) SpawnFragment(826, 1);
    } else if (Sequence() <= 4) {
        StartFragment();
    }
}

void FeldraObject::UpdateBurst826() {
    if (EndsOnContact5()) return;
    if (Sequence() == 0) {
        SetScale(scaleX * 0.6f);
        if (actionTicks > 9) End();
    } else if (Sequence() <= 4) {
        UpdateFragment();
    }
    if (OutOfBounds()) return;
    StepAndAdvance();
}

void FeldraObject::StartStrike827() {
    rotationZ = P(0);
    bonusIndex = 11;
    SelectSequence(TruncToInt32(P(2)));
    if (Sequence() == 1) StartFragment();
}

void FeldraObject::UpdateStrike827() {
    bonusIndex = 11;
    Feldra* f = fighter;
    if (Sequence() == 0 && workCounters[0] == 0) {
        if (!f || (f->actionId != 570 && f->actionId != 571)) {
            workCounters[0] = 1;
            return;
        }
        x = f->x;
        y = f->y;
    } else if (Sequence() == 1) {
        UpdateFragment();
        if (alive <= 0) return;
    }
    Move();
    const int32_t before = Sequence();
    AdvanceOrEnd();
    if (RanIntoSequence1(before)) End();
}
