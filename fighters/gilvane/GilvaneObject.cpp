// Gilvane's object class: the start common to every kind, the dispatch by
// kind, the helpers of the kind scripts and the objects of the normal attacks
// (800 bullets, 801 bolts, 848 attack bodies) and the guard flash 998.
#include <algorithm>
#include <cmath>

#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "common/fighters/gilvane/GilvaneSteps.h"
#include "engine/MathUtil.h"
#include "fighters/gilvane/Gilvane.h"
#include "fighters/gilvane/GilvaneData.h"

using namespace gilvane;

namespace {

int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t v = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// ---- Helpers ------------------------------------------------------------------

int32_t GilvaneObject::SequenceParameter() const {
    const float s = P(2);
    // Truncated toward zero; a value no sequence can have selects nothing.
    if (!(s > -1.0f && s < 256.0f)) return 0;
    return static_cast<int32_t>(s);
}

bool GilvaneObject::Fade(int32_t n, int32_t below, uint32_t colourMask) {
    const int32_t threshold = below != 0 ? below : n;
    if (Alpha() < threshold) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - n));
    const uint32_t step = static_cast<uint32_t>(n) & 0xFFu;
    for (int byte = 0; byte < 3; ++byte) {
        if ((colourMask & (1u << byte)) == 0) continue;
        const int shift = 8 * byte;
        const uint32_t v = ((color >> shift) - step) & 0xFFu;
        color = (color & ~(0xFFu << shift)) | (v << shift);
    }
    return false;
}

bool GilvaneObject::Step(int32_t endSequence, int32_t endSequence2) {
    if (AdvanceFrame()) {
        End();
        return true;
    }
    if (EnteredSequence() && (sequenceIndex == endSequence || sequenceIndex == endSequence2)) {
        End();
        return true;
    }
    return false;
}

CharacterObject* GilvaneObject::Spawn(int16_t id, float sx, float sy,
                                      std::initializer_list<float> values, int8_t l, int8_t f,
                                      bool child) {
    return SpawnWith(id, sx, sy, f != 0 ? f : facing, l, values, 5, child);
}

int32_t GilvaneObject::OwnerAction() const { return fighter ? fighter->actionId : -1; }

int32_t GilvaneObject::Level(int32_t card) const { return fighter ? fighter->CardLevel(card) : 0; }

void GilvaneObject::PlaceMask(float mx, float my, float sx, float sy) {
    SetMaskSprite(kMaskAction);
    if (!maskSprite) return;
    maskSprite->x = mx;
    maskSprite->y = my;
    maskSprite->scaleX = sx;
    maskSprite->scaleY = sy;
    maskSprite->facing = facing;
}

// ---- Start and dispatch -------------------------------------------------------

void GilvaneObject::StartAction() {
    ClearActionWork(true);
    if (StartSkillObject() || StartUpperSkillObject() || StartSpellObject() ||
        StartLateSpellObject())
        return;
    switch (actionId) {
        case 800: StartShot800(); return;
        case 801: StartBolt801(); return;
        case 848: StartBody848(); return;
        case 980: StartTrailEmitter(); return;
        case kObjectGuardFlash: StartGuardFlash(); return;
        default: ResetForAction(); return;
    }
}

void GilvaneObject::Update() {
    if (UpdateSkillObject() || UpdateUpperSkillObject() || UpdateSpellObject() ||
        UpdateLateSpellObject())
        return;
    switch (actionId) {
        case 800: UpdateShot800(); return;
        case 801: UpdateBolt801(); return;
        case 848: UpdateBody848(); return;
        case 980:
            UpdateTrailEmitter();
            if (alive != 0 && AdvanceFrame()) End();
            return;
        case kObjectGuardFlash: UpdateGuardFlash998(); return;
        default: HandleCommonAction(); return;
    }
}

// ---- 800: small bullet, its particles, the spinning shot and its afterimages ----

void GilvaneObject::StartShot800() {
    rotationZ = P(0);
    SelectSequence(SequenceParameter());
    if (sequenceIndex == 0) remainingHits = 1;
    if (sequenceIndex == 1) SetScale(1.0f + 0.01f * RandomFloat(50));
    if (sequenceIndex == 2) remainingHits = 3;
}

void GilvaneObject::UpdateShot800() {
    if (x > 1380.0f || x < -100.0f || y > 1240.0f || y < -240.0f || contactState == 5) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s == 0 && EnteredSequence()) CreateTrail(991, 10.0f, 10, 1, 2);
    if (s == 0) {
        if (frameIndex <= 1) {
            if (OwnerHit(0, 0, 5)) {
                End();
                return;
            }
            HomeOnOpponent(0.0f, 0.5f, 100.0f);
            Velocity(P(0), P(1) + 0.1f * static_cast<float>(workCounters[0]));
            SetScale(1.0f + 0.05f * static_cast<float>(Environment::RandomRange(0, 4) - 2));
            CountHitAndRearm(3);
            CountGuardAndRearm(3);
            if (contactState != 0 && frameIndex == 1) {
                gilvane_steps::StopForBurst800(*this);
                for (int i = 0; i < 6; ++i) {
                    const float a = RandomFloat(360);
                    const float v = 8.0f + 0.1f * RandomFloat(70);
                    Spawn(800, x, y, {a, v, 1.0f});
                }
                return;
            }
        } else {
            speedX = speedY = 0.0f;
            scaleX *= 0.99f;
            scaleY *= 0.99f;
            if (Fade(10)) return;
        }
        workCounters[0] = SaturateToInt16(static_cast<int64_t>(workCounters[0]) + 2);
    } else if (s == 1) {
        scaleX *= 0.95f;
        scaleY *= 0.95f;
        Velocity(P(0), P(1));
        SetP(1, std::max(P(1) - 0.25f, 0.5f));
        if (Fade(20)) return;
    } else if (s == 2) {
        rotationZ += 12.5f;
        if (CountHitAndRearm(5)) remainingHits = 0;
        SetP(1, std::max(P(1) - 0.75f, 2.0f));
        Velocity(P(0), P(1));
        RearmUnlessOverpowered(4, workCounters[0]);
        if (remainingHits < 1) {
            scaleX *= 0.9f;
            scaleY *= 0.9f;
            if (Fade(20)) return;
        } else {
            if (OwnerHit(0, 0, 5)) {
                End();
                return;
            }
            if (actionTicks >= 60) remainingHits = 0;
            if (actionTicks % 10 == 0) Spawn(800, x, y, {rotationZ, 0.2f, 3.0f});
        }
    } else if (s == 3) {
        Grow(0.1f);
        rotationZ += 12.5f;
        if (Fade(20)) return;
    }
    if (s <= 3) Move();
    Step(1);
}

// ---- 801: bolts of the C attacks ------------------------------------------------

void GilvaneObject::StartBolt801() {
    remainingHits = 1;
    rotationZ = P(0);
    SelectSequence(SequenceParameter());
    switch (sequenceIndex) {
        case 2: workValues[0] = 0.7f; break;
        case 6: Velocity(P(0), P(1)); break;
        case 8:
            workValues[0] = 0.5f;
            Velocity(P(0), P(1));
            SetScale(1.0f + 0.01f * RandomFloat(50));
            break;
        case 9:
            remainingHits = 6;
            Velocity(P(0), P(1));
            break;
        case 10:
            SetScale(1.0f + 0.01f * RandomFloat(50));
            workValues[0] = RandomFloat(10) - 5.0f;
            break;
        case 11: SetScale(1.0f + 0.01f * RandomFloat(50)); break;
        case 12:
            gravity = 1.0f;
            remainingHits = 3;
            speedX = P(0);
            speedY = P(1);
            break;
        default: break;
    }
}

void GilvaneObject::UpdateBolt801() {
    if (contactState == 5 || OutOfStage()) {
        End();
        return;
    }
    float& w1 = workValues[0];
    auto flashOut = [this] {
        speedX = speedY = 0.0f;
        SelectSequence(3);
        Spawn(801, x, y, {0.0f, 0.0f, 4.0f});
    };
    auto burst8 = [this] {
        for (int i = 0; i < 8; ++i) {
            const float a = RandomFloat(360);
            const float v = 8.0f + RandomFloat(8);
            Spawn(801, x, y, {a, v, 10.0f});
        }
        workCounters[0] = 1;
        remainingHits = 0;
    };
    switch (sequenceIndex) {
        case 0:
            if (OwnerHit(0, 0, 4)) {
                End();
                return;
            }
            w1 += 0.3f;
            HomeOnOpponent(0.0f, 2.0f, 100.0f);
            rotationZ = P(0);
            Velocity(P(0), P(1) + w1);
            CountHitAndRearm(0);
            CountGuardAndRearm(2);
            if (frameTimer >= 180 || contactState != 0) flashOut();
            break;
        case 2:
            Grow(w1);
            w1 *= 0.8f;
            if (Fade(15, 0, kGreen | kBlue)) return;
            break;
        case 3:
            Grow(-0.02f);
            if (Fade(15, 0, kGreen | kBlue)) return;
            break;
        case 4:
            Grow(0.2f);
            if (Fade(25, 0, kGreen | kBlue)) return;
            break;
        case 5:
            rotationZ = P(0);
            Velocity(P(0), P(1) + w1);
            if (contactState != 0 || GetGroundHeight() >= y + speedY) flashOut();
            break;
        case 6:
            if (frameIndex == 0) {
                if (OwnerHit(0, 0, 4)) {
                    End();
                    return;
                }
                CountHitAndRearm(3);
                if (contactState != 0) {
                    gilvane_steps::StopForSplash(*this);
                    for (int i = 0; i < 3; ++i) {
                        const float a = RandomFloat(360);
                        const float v = 4.0f + 0.1f * RandomFloat(20);
                        Spawn(801, x, y, {a, v, 8.0f});
                    }
                    return;
                }
            } else {
                scaleX *= 0.99f;
                scaleY *= 0.99f;
                if (Fade(30)) return;
            }
            break;
        case 7:
            if (gilvane_steps::FadingRing(*this)) return;
            break;
        case 8:
            if (gilvane_steps::RisingSpark(*this, 30)) return;
            break;
        case 9:
            if (OwnerHit(0, 3, 5)) {
                End();
                return;
            }
            CountHitAndRearm(0);
            speedX = std::max(speedX - 0.25f, 1.0f);
            speedY = std::min(speedY + 0.2f, 2.0f);
            if (actionTicks >= 60 || remainingHits < 1) {
                End();
                return;
            }
            RearmUnlessOverpowered(4, workCounters[0]);
            if (actionTicks % 2 == 0) {
                const float a = RandomFloat(360);
                const float v = 5.0f + RandomFloat(5);
                Spawn(801, x, y, {a, v, 10.0f});
            }
            break;
        case 10:
            gilvane_steps::Curl801(*this);
            SetP(1, std::max(P(1) - 0.25f, 0.0f));
            Velocity(P(0), P(1));
            speedY += workValues[1];
            if (actionTicks >= 10 && Fade(8)) return;
            break;
        case 12: {
            if (actionTicks % 4 == 0) rotationZ = RandomFloat(360);
            SetScale(0.9f + 0.01f * RandomFloat(20));
            speedY -= gravity;
            const float ground = GetGroundHeight();
            if (speedY <= 0.0f && ground >= y) {
                speedY = 0.0f;
                speedX = 3.0f;
                y = ground;
            }
            if (workCounters[0] != 0) {
                if (Fade(20, 0, kBlue | kGreen)) return;
                break;
            }
            CountHitAndRearm(6);
            if (remainingHits < 1 || actionTicks >= 60) {
                burst8();
                return;
            }
            if (contactState != 0) {
                if (contactState == 4) remainingHits = 0;
                if (contactState == 6) {
                    burst8();
                    return;
                }
                if (++workCounters[1] > 9) {
                    workCounters[1] = 0;
                    contactState = 0;
                }
            }
            if (actionTicks % 2 == 0) {
                const float a = RandomFloat(360);
                const float v = 3.0f + RandomFloat(3);
                Spawn(801, x, y, {a, v, 10.0f});
            }
            break;
        }
        default: break;
    }
    Move();
    Step();
}

// ---- 848: attack bodies and flashes of the close attacks -------------------------

void GilvaneObject::StartBody848() {
    SelectSequence(SequenceParameter());
    Gilvane* g = fighter;
    switch (sequenceIndex) {
        case 5:
        case 8:
            SetScale(0.2f);
            if (g) {
                workValues[0] = x - g->x;
                workValues[1] = y - g->y;
            }
            remainingHits = sequenceIndex == 5 ? 4 : 0;
            workCounters[1] = 0;
            break;
        case 7:
            if (P(1) == 1.0f) SetScale(1.5f);
            break;
        case 9: workCounters[0] = 1; break;
        case 10:
            workCounters[0] = 1;
            Spawn(848, x, y, {0.0f, 0.0f, 11.0f});
            break;
        case 11:
            workCounters[0] = 1;
            rotationY = 70.0f;
            break;
        case 12:
            remainingHits = 0;
            workCounters[0] = 1;
            break;
        case 13:
            workCounters[0] = 1;
            workValues[0] = 5.0f + RandomFloat(10);
            rotationX = 50.0f + RandomFloat(80);
            rotationY = RandomFloat(80) - 40.0f;
            rotationZ = RandomFloat(360);
            break;
        default: break;
    }
}

void GilvaneObject::UpdateBody848() {
    if (EndIfErased()) return;
    Gilvane* g = fighter;
    if (!g) {
        End();
        return;
    }
    const int32_t a = g->actionId;
    const int32_t gs = g->sequenceIndex;
    const int32_t gf = g->frameIndex;
    const float gface = static_cast<float>(g->facing);
    // The body of 307 and 408: grows, flies along its angle and rides with
    // Gilvane by the offset it has flown.
    auto ride = [this, g](float slow) {
        scaleX = std::min(scaleX + 0.1f, 1.0f);
        scaleY = scaleX;
        Velocity(P(0), P(1));
        SetP(1, std::max(P(1) - slow, 0.5f));
        workValues[0] += static_cast<float>(facing) * speedX;
        workValues[1] += speedY;
        x = g->x + workValues[0];
        y = g->y + workValues[1];
    };
    switch (sequenceIndex) {
        case 0:
            if (!((a == 301 || a == 696 || a == 418) && gs == 0 && gf >= 1)) {
                End();
                return;
            }
            x = g->x;
            y = g->y;
            break;
        case 1:
            if (!(a == 301 && gs == 1 && gf >= 1)) {
                End();
                return;
            }
            x = g->x;
            y = g->y;
            break;
        case 5: {
            if (!(a == 307 && gf >= 5 && gf <= 12)) {
                End();
                return;
            }
            g->contactState = contactState;
            if (contactState != 0 && remainingHits > 0 && ++workCounters[1] > 7) {
                workCounters[1] = 0;
                contactState = 0;
            }
            ride(1.5f);
            break;
        }
        case 6:
            workCounters[0] = 1;
            if (a == 305 && gf >= 5 && gf <= 12) {
                facing = g->facing;
                x = g->x + 110.0f * gface;
                y = g->y + 86.0f;
            } else if (a == 306 && gf >= 2 && gf <= 8) {
                facing = g->facing;
                x = g->x + 63.0f * gface;
                y = g->y + 53.0f;
            } else {
                End();
                return;
            }
            break;
        case 7:
            if (!(a == 308 &&
                  ((gs == 0 && gf >= 3 && gf <= 5) || (gs == 1 && gf >= 1 && gf <= 3)))) {
                End();
                return;
            }
            facing = g->facing;
            x = g->x + 40.0f * gface;
            y = g->y + 47.0f;
            break;
        case 8:
            if (!(a == 408 && gf >= 4 && gf <= 12)) {
                End();
                return;
            }
            ride(3.0f);
            if (g->hitStop > 0) return;
            break;
        case 9:
            if (!(a == 320 && gf >= 1 && gf <= 11)) {
                End();
                return;
            }
            FollowOwner(122, 133);
            if (g->hitStop > 0) return;
            break;
        case 10:
            rotationZ += 10.0f;
            scaleX *= 0.99f;
            scaleY = scaleX;
            if (actionTicks >= 10 && Fade(10)) return;
            break;
        case 11:
            if (gilvane_steps::Ring848(*this)) return;
            break;
        case 12: {
            if (a != 309) {
                End();
                return;
            }
            if (gs <= 1) {
                g->contactState = contactState;
                if (actionTicks >= 3) {
                    if (actionTicks == 3) remainingHits = 5;
                    if (remainingHits > 0 && contactState != 0 && ++workCounters[0] >= 7) {
                        workCounters[0] = 0;
                        contactState = 0;
                    }
                    if (actionTicks % 3 == 0) Spawn(848, x, y + 90.0f, {0.0f, 0.0f, 13.0f});
                }
            } else {
                remainingHits = 0;
                SetP(0, 90.0f);
                SetP(1, 15.0f);
                if (g->frameTimer > 0) {
                    End();
                    return;
                }
            }
            Velocity(P(0), P(1));
            workValues[0] += static_cast<float>(facing) * speedX;
            workValues[1] += speedY;
            SetP(1, P(1) * 0.6f);
            FollowOwner(SaturatingAdd(TruncToInt32(workValues[0]), 34),
                        SaturatingAdd(TruncToInt32(workValues[1]), 122));
            break;
        }
        case 13:
            if (gilvane_steps::Flower(*this)) return;
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (frameIndex == 0 && frameTimer == 0 && workCounters[0] == 0) End();
}

// ---- 998: guard flash -------------------------------------------------------------

void GilvaneObject::UpdateGuardFlash998() {
    Gilvane* g = fighter;
    rotationZ += 1.0f;
    if (g && sequenceIndex == 0) {
        x = g->x + 57.0f * static_cast<float>(g->facing);
        const int32_t a = g->actionId;
        if (a >= 150 && a <= 153) y = g->y + 94.0f;
        if (a >= 154 && a <= 157) y = g->y + 60.0f;
        if (a == 158) y = g->y + 100.0f;
    }
    if (!g || g->actionId < 150 || g->actionId > 158) {
        if (sequenceIndex == 0) NextSequence();
        if (g) g->GuardLatch() = 0;
    }
    if (sequenceIndex == 1 && Fade(10)) return;
    if (AdvanceFrame()) End();
}
