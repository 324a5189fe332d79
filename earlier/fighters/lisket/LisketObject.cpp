// Lisket's objects: the start values of every id, the dispatch, the steps
// the ids share, and the shots 800..812 with their debris.
#include <algorithm>
#include <cmath>

#include "earlier/fighters/lisket/Lisket.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

uint8_t LisketByte(uint32_t colour, int shift) { return static_cast<uint8_t>(colour >> shift); }

uint32_t LisketWithByte(uint32_t colour, int shift, uint8_t v) {
    return (colour & ~(0xFFu << shift)) | static_cast<uint32_t>(v) << shift;
}

}  // namespace

// ---- Shared steps -----------------------------------------------------------

bool LisketObject::Step() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

bool LisketObject::StageBox() {
    if (x > 1380.0f || x < -100.0f || y > 1060.0f || y < -100.0f) {
        End();
        return true;
    }
    return false;
}

bool LisketObject::EntryEnd(int16_t n) {
    if (alive > 0 && EnteredSequence(n)) {
        End();
        return true;
    }
    return false;
}

bool LisketObject::Fade(int n) { return FadeBelow(n, n); }

bool LisketObject::FadeRed(int n) {
    if (Alpha() < n) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - n));
    ColourBytesDown(n);
    return false;
}

bool LisketObject::FadeAtOrBelow(int n) {
    if (Alpha() <= n) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - n));
    return false;
}

void LisketObject::ColourBytesDown(int n) {
    for (int shift : {8, 0})
        color = LisketWithByte(color, shift, static_cast<uint8_t>(LisketByte(color, shift) - n));
}

bool LisketObject::OwnerHitBreak(int32_t mode, int32_t a, int32_t b) {
    if (!BreakOnOwnerHit(mode, a, b)) return false;
    End();
    return true;
}

bool LisketObject::OwnerIn(int16_t lo, int16_t hi) const {
    const Lisket* o = Owner();
    return o && o->actionId >= lo && o->actionId <= hi;
}

bool LisketObject::OwnerDown() const {
    const Lisket* o = Owner();
    return !o || o->health < 1;
}

int32_t LisketObject::OwnerSkill(int slot) const {
    const Lisket* o = Owner();
    return o ? o->SkillLevel(slot) : 0;
}

void LisketObject::OwnerSe(int32_t n) {
    if (Lisket* o = Owner()) o->PlayCharacterSe(n);
}

void LisketObject::FollowOwner(float dx, float dy) {
    const Lisket* o = Owner();
    if (!o) return;
    x = o->x + dx * static_cast<float>(facing);
    y = o->y + dy;
}

void LisketObject::Brake(float d, float floor) { SetP(1, std::max(P(1) - d, floor)); }

// ---- Shared debris behaviours ----------------------------------------------

bool LisketObject::BlastStep(int8_t hits, bool countGraze, bool clashRearms, bool spentSteps) {
    if (frameIndex == 0) {
        if (scaleX < 1.0f) Grow(0.2f);
        if (scaleX >= 1.0f && Short(1) == 0) {
            SetScale(1.0f);
            remainingHits = hits;
            Short(1) = 1;
        }
        if (Short(1) == 1) SetScale(1.0f + 0.1f * static_cast<float>(actionTicks % 2));
        if (countGraze) {
            CountGrazeAndRearm(0);
        } else if (contactState == 6) {
            contactState = 0;
            ++remainingHits;
        }
        if (clashRearms && (contactState == 4 || contactState == 8)) Short(0) = 5;
        if (contactState != 0 && remainingHits > 0 && ++Short(0) > 5) {
            Short(0) = 0;
            contactState = 0;
        }
        if (remainingHits == 0 && scaleX >= 1.0f) {
            if (spentSteps) {
                NextFrame();
                return true;
            }
            frameIndex = 1;
            frameTimer = 0;
        }
        return false;
    }
    if (frameIndex == 1) {
        Grow(-0.1f);
        if (scaleX <= 0.0f) {
            End();
            return true;
        }
    }
    return false;
}

bool LisketObject::PulseStep() {
    if (frameIndex == 0) {
        SetScale(1.0f + 0.1f * static_cast<float>(actionTicks % 2));
        if (contactState == 6) {
            contactState = 0;
            ++remainingHits;
        }
        if (contactState != 0 && remainingHits > 0 && ++Short(0) > 5) {
            Short(0) = 0;
            contactState = 0;
        }
        return false;
    }
    Grow(-0.1f);
    if (scaleX > 0.0f) return false;
    End();
    return true;
}

bool LisketObject::SparkStep(float b, int32_t t) {
    Brake(b, 0.5f);
    Aim();
    if (actionTicks > t) {
        scaleX *= 0.95f;
        scaleY *= 0.95f;
        if (Fade(10)) return true;
    }
    Move();
    return false;
}

bool LisketObject::PuffStep(int fade) {
    Brake(0.5f, 1.0f);
    Aim();
    Move();
    Grow(0.05f);
    if (Alpha() <= fade) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - fade));
    ColourBytesDown(fade);
    return false;
}

bool LisketObject::ShardStep() {
    rotationZ += 10.0f;
    Grow(0.25f);
    if (Alpha() <= 10) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - 10));
    ColourBytesDown(10);
    return false;
}

bool LisketObject::FlashStep(int32_t t) {
    scaleX *= 0.5f;
    scaleY *= 0.5f;
    if (actionTicks <= t) return false;
    End();
    return true;
}

bool LisketObject::TumbleA() {
    rotationZ += Float(0);
    Float(0) *= 0.9f;
    Grow(Float(1));
    Float(1) *= 0.95f;
    return Fade(5);
}

bool LisketObject::TumbleB() {
    rotationZ -= Float(0);
    Float(0) *= 0.95f;
    Grow(Float(1));
    Float(1) *= 0.85f;
    return Fade(5);
}

bool LisketObject::RingStep() {
    Grow(0.2f);
    return Fade(20);
}

void LisketObject::TrailPuff(int16_t id, float seq, float angle) {
    const float px = x - static_cast<float>(facing) * 35.0f * CosDeg(-angle);
    const float py = y - 35.0f * SinDeg(-angle);
    const float a = angle + 180.0f + RandomFloat(14) - 7.0f;
    PopAt(id, px, py, a, 10.0f, seq);
}

void LisketObject::Burst(int32_t sound, std::initializer_list<int> sequences) {
    OwnerSe(sound);
    for (int s : sequences) Pop(actionId, 0.0f, 0.0f, static_cast<float>(s));
    End();
}

void LisketObject::StartShard() {
    SetScale(0.8f + RandomFloat(40) * 0.01f);
    rotationX = P(0);
    rotationY = 45.0f + RandomFloat(30);
    rotationZ = RandomFloat(360);
}

void LisketObject::StartTumbler(float d, uint32_t k) {
    rotationZ = RandomFloat(360);
    rotationX = 30.0f - RandomFloat(60);
    rotationY = 30.0f - RandomFloat(60);
    Float(0) = 4.0f + RandomFloat(8);
    Float(1) = d + RandomFloat(k) * 0.01f;
    SetScale(1.0f + RandomFloat(100) * 0.01f);
}

void LisketObject::StartPuff() {
    SetScale(0.8f + RandomFloat(40) * 0.01f);
    rotationZ = RandomFloat(360);
}

void LisketObject::StartLeaf(float d) {
    rotationZ = RandomFloat(360);
    Float(0) = 3.0f - RandomFloat(6);
    SetScale(d + RandomFloat(10) * 0.1f);
    Aim();
}

void LisketObject::StartTwirl() {
    rotationZ = RandomFloat(360);
    SetScale(1.0f + RandomFloat(50) * 0.01f);
    rotationY = RandomFloat(60) - 30.0f;
    rotationX = RandomFloat(60) - 30.0f;
    if (RandomInt(100) >= 50) rotationY += 180.0f;
}

void LisketObject::GlowChild(int16_t id) { SpawnAt(id, x, y, {rotationZ, 0.0f, 3.0f}, -1, true); }

void LisketObject::StartFlashBurst(int16_t sparkId, int count) {
    OwnerSe(2);
    rotationZ = RandomFloat(360);
    SetScale(0.8f + RandomFloat(20) * 0.1f);
    for (int i = 0; i < count; ++i) {
        const float a = RandomFloat(360);
        const float speed = 10.0f + RandomFloat(15);
        Pop(sparkId, a, speed, sparkId == 920 ? 16.0f : 2.0f);
    }
}

bool LisketObject::GlowFollow() {
    const auto* p = static_cast<const LisketObject*>(parent);
    if (!p) {
        End();
        return true;
    }
    facing = p->facing;
    x = p->x + static_cast<float>(p->facing) * p->speedX;
    y = p->y + p->speedY;
    rotationZ = p->rotationZ;
    SetAlpha(p->Alpha());
    return false;
}

bool LisketObject::Spark800() {
    Grow(-0.01f);
    if (scaleX < 0.5f || actionTicks > 10) {
        if (Fade(10)) return true;
    }
    if (scaleX <= 0.0f || Alpha() == 0) {
        End();
        return true;
    }
    Brake(1.25f, 1.0f);
    Aim();
    if (StageBox()) return true;
    Move();
    return false;
}

void LisketObject::SweepVisibility(int32_t breakA, int32_t breakB, bool& ended, uint8_t dimTo) {
    const Lisket* o = Owner();
    const bool solid = o && o->sweepTimer >= 1;
    ended = false;
    if (!solid) {
        remainingHits = 0;
        if (OwnerHitBreak(0, 0, 0)) {
            ended = true;
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() <= dimTo + 10 ? dimTo : Alpha() - 10));
    } else {
        remainingHits = 1;
        if (OwnerHitBreak(0, breakA, breakB)) {
            ended = true;
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() >= 245 ? 255 : Alpha() + 10));
    }
}

// ---- Start values -----------------------------------------------------------

void LisketObject::StartAction() {
    ClearActionWork();
    const int16_t id = actionId;
    if (id == kObjectTrailEmitter) {
        StartTrailEmitter();
        return;
    }
    if (id >= 850 && id <= 999) {
        StartSpellOwn();
        return;
    }
    StartOwn();
}

void LisketObject::StartOwn() {
    const int16_t id = actionId;
    auto select = [this] { SelectSequence(TruncToInt32(P(2))); };
    switch (id) {
        case 800:
            rotationZ = P(0);
            select();
            switch (Seq()) {
                case 0:
                    remainingHits = 1;
                    GlowChild(800);
                    break;
                case 1: StartFlashBurst(800, 5); break;
                case 2: SetScale(0.5f + RandomFloat(50) * 0.01f); break;
                case 3: scaleX = 2.0f; break;
                case 4:
                    remainingHits = 0;
                    GlowChild(800);
                    SetAlpha(128);
                    break;
                default: break;
            }
            return;
        case 801:
            rotationZ = P(0);
            select();
            switch (Seq()) {
                case 0:
                case 7: remainingHits = 1; break;
                case 1:
                case 10:
                case 12: SetScale(0.2f); break;
                case 2: Float(0) = 0.4f; break;
                case 3: StartSpark(); break;
                case 5:
                case 6: StartTumbler(0.04f, 8); break;
                default: break;
            }
            return;
        case 802: remainingHits = 1; return;
        case 810:
        case 811:
            skillSlot = id == 810 ? 0 : 4;
            select();
            if (Seq() == 0) {
                remainingHits = 1;
                rotationZ = P(0);
            } else if (id == 810) {
                switch (Seq()) {
                    case 1: SetScale(0.2f); break;
                    case 2: StartSpark(); break;
                    case 3: StartPuff(); break;
                    case 4: StartShard(); break;
                    case 5: rotationZ = RandomFloat(360); break;
                    case 6:
                    case 7: StartTumbler(0.1f, 15); break;
                    default: break;
                }
            } else {
                switch (Seq()) {
                    case 1:
                    case 6: remainingHits = 1; break;
                    case 3: StartShard(); break;
                    case 4: rotationZ = RandomFloat(360); break;
                    case 8:
                    case 10:
                    case 11:
                        remainingHits = 1;
                        SetScale(0.2f);
                        break;
                    case 9: StartSpark(); break;
                    default: break;
                }
            }
            return;
        case 812:
            skillSlot = 8;
            rotationZ = P(0);
            select();
            switch (Seq()) {
                case 0:
                    remainingHits = 1;
                    Aim();
                    break;
                case 1:
                    remainingHits = 1;
                    Aim();
                    speedY *= 0.25f;
                    break;
                case 3: remainingHits = 1; break;
                case 4: StartShard(); break;
                case 5: rotationZ = RandomFloat(360); break;
                case 7: StartPuff(); break;
                default: break;
            }
            return;
        case 815:
            skillSlot = 1;
            remainingHits = 10;
            rotationZ = P(0);
            select();
            if (Seq() == 0) {
                scaleX = 4.0f;
                scaleY = 3.0f;
                SpawnAt(815, x, y, {0.0f, 0.0f, 3.0f}, 1, true);
            }
            return;
        case 816:
            skillSlot = 5;
            rotationZ = P(0);
            select();
            if (Seq() == 0 || Seq() == 4) scaleX = 35.0f;
            if (Seq() == 1) remainingHits = 7;
            return;
        case 817:
            skillSlot = 9;
            rotationY = 60.0f;
            rotationX = static_cast<float>(facing) * P(0);
            select();
            if (Seq() == 0 || Seq() == 3) remainingHits = 1;
            if (Seq() == 1) remainingHits = 3;
            if (Seq() == 2 || Seq() == 3) SetScale(P(3));
            return;
        case 820:
        case 821:
            skillSlot = id == 820 ? 2 : 6;
            select();
            if (Seq() == 3) {
                SetScale(P(0) - 0.3f);
                SetAlpha(0);
            }
            return;
        case 822:
            skillSlot = 10;
            rotationZ = RandomFloat(360);
            select();
            if (Seq() == 0) remainingHits = 10;
            if (Seq() == 1) {
                if (RandomInt(100) >= 50) rotationY = 180.0f;
                SetScale(0.7f + RandomFloat(60) * 0.01f);
            }
            if (Seq() == 3) {
                scaleX = 0.5f + RandomFloat(100) * 0.01f;
                scaleY = 0.5f + RandomFloat(50) * 0.01f;
            }
            return;
        case 825:
            skillSlot = 3;
            rotationZ = P(0);
            gravity = 0.0f;
            Short(4) = static_cast<int16_t>(OwnerSkill(3));
            select();
            if (Seq() == 2) {
                speedX = -4.0f;
                speedY = 12.5f;
                gravity = 0.45f;
            }
            if (Seq() == 8) {
                remainingHits = 1;
                SpawnAt(800, x, y, {rotationZ, 0.0f, 3.0f}, -1, true);
            }
            if (Seq() == 9) remainingHits = 1;
            if (Seq() == 10) SetScale(0.2f);
            return;
        case 826:
            skillSlot = 7;
            gravity = 0.0f;
            select();
            if (Seq() == 1) remainingHits = 1;
            if (Seq() <= 4) {
                centreX = 0.0f;
                centreY = 80.0f;
            }
            if (Seq() == 5) Float(0) = 0.71f;
            rotationZ = -P(0) * static_cast<float>(facing);
            return;
        case 848:
            select();
            if (Seq() <= 2) SetFrame(TruncToInt32(P(1)));
            if (Seq() == 3) {
                speedX = 12.0f;
                speedY = 7.0f;
            }
            if (Seq() == 5) {
                speedX = P(0);
                speedY = P(1);
            }
            return;
        case 849: select(); return;
        default: return;
    }
}

// ---- Dispatch ---------------------------------------------------------------

void LisketObject::Update() {
    switch (actionId) {
        case 800: Update800(); return;
        case 801: Update801(); return;
        case 802: Update802(); return;
        case 810: Update810(); return;
        case 811: Update811(); return;
        case 812: Update812(); return;
        case 815: Update815(); return;
        case 816: Update816(525, 528); return;
        case 817: Update817(); return;
        case 820:
        case 821:
        case 911: Update820(); return;
        case 822: Update822(); return;
        case 825: Update825(); return;
        case 826: Update826(); return;
        case 848: Update848(); return;
        case 849: Update849(); return;
        case 850: Update850(); return;
        case 852: Update852(); return;
        case 853: Update853(); return;
        case 855: Update855(); return;
        case 856:
        case 857: Update856(); return;
        case 858: Update858(); return;
        case 859: Update859(); return;
        case 900: Update900(); return;
        case 910: Update910(); return;
        case 912: Update816(726, 726); return;
        case 920: Update920(); return;
        case kObjectTrailEmitter:
            UpdateTrailEmitter();
            if (alive > 0) Step();
            return;
        case 998: Update998(); return;
        default: AdvanceFrame(); return;
    }
}

// ---- 800: decelerating shot ------------------------------------------------

void LisketObject::Update800() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (Seq()) {
        case 0:
        case 4: {
            if (Seq() == 0) {
                if (OwnerHitBreak(0, 0, 3)) return;
            } else {
                bool ended = false;
                SweepVisibility(0, 3, ended);
                if (ended) return;
            }
            Brake(0.5f, 3.0f);
            Aim();
            if (StageBox()) return;
            if (Seq() == 0) CountClashAndRearm(2);
            if (actionTicks > 120 || contactState != 0) {
                for (int i = 0; i < 5; ++i) {
                    const float a = RandomFloat(360);
                    Pop(800, a, 10.0f + RandomFloat(15), 2.0f);
                }
                End();
                return;
            }
            Move();
            break;
        }
        case 1: Grow(-0.1f); break;
        case 2:
            if (Spark800()) return;
            break;
        case 3:
            if (GlowFollow()) return;
            break;
        default: break;
    }
    if (Step()) return;
    if (EntryEnd(1)) return;
    EntryEnd(2);
}

// ---- 801: homing shot ------------------------------------------------------

bool LisketObject::ShotBurst801(float grow, float turn, int32_t sound,
                                std::initializer_list<int> seqs, bool puffs) {
    SetP(1, P(1) + grow);
    Homing(turn);
    rotationZ = P(0);
    Aim();
    if (puffs && actionTicks % 4 == 0) Pop(801, rotationZ, 0.0f, 3.0f);
    Move();
    CountGrazeAndRearm(0);
    if (contactState != 0 || actionTicks >= 180) {
        Burst(sound, seqs);
        return true;
    }
    return false;
}

void LisketObject::Update801() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (Seq()) {
        case 0:
        case 7:
            if (Seq() == 0 && actionTicks == 0 && frameTimer == 0 && frameIndex == 0)
                CreateTrail(991, 15.0f, 10, 1, 2);
            if (OwnerHitBreak(0, 3, 5)) return;
            if (Seq() == 0 ? ShotBurst801(0.5f, 0.2f, 4, {1, 5, 5, 6, 6}, true)
                           : ShotBurst801(0.25f, 1.0f, 2, {12, 11, 5, 5, 6, 6}, true))
                return;
            break;
        case 8:
        case 9: {
            bool ended = false;
            SweepVisibility(1, 4, ended);
            if (ended) return;
            if (Owner() && Owner()->sweepTimer >= 1 && actionTicks % 4 == 0)
                Pop(801, rotationZ, 0.0f, 3.0f);
            const bool slow = Seq() == 9;
            if (slow ? ShotBurst801(0.25f, 1.0f, 2, {12, 11, 5, 5, 6, 6}, false)
                     : ShotBurst801(0.5f, 0.2f, 4, {10, 5, 5, 6, 6}, false))
                return;
            break;
        }
        case 1:
        case 12:
            if (BlastStep(Seq() == 1 ? 4 : 3, true)) return;
            break;
        case 10:
            if (BlastStep(4, false)) return;
            break;
        case 2:
            scaleX += Float(0);
            Float(0) *= 0.85f;
            if (Float(0) <= 0.02f) Float(0) = 0.02f;
            scaleY = scaleX;
            if (actionTicks >= 10 && Fade(8)) return;
            break;
        case 3:
            Grow(0.04f);
            if (FadeRed(10)) return;
            break;
        case 4:
            Grow(0.01f);
            if (FadeRed(40)) return;
            break;
        case 5:
            if (TumbleA()) return;
            break;
        case 6:
            if (TumbleB()) return;
            break;
        case 11:
            if (actionTicks == 5 || actionTicks == 10) {
                const float py = y + 80.0f - RandomFloat(160);
                const float px = x + 80.0f - RandomFloat(160);
                PopAt(801, px, py, 0.0f, 0.0f, 12.0f);
            }
            if (actionTicks >= 10) {
                End();
                return;
            }
            break;
        default: break;
    }
    if (StageBox()) return;
    if (Step()) return;
    EntryEnd(1);
}

// ---- 802: the hit zone of action 412 ---------------------------------------

void LisketObject::Update802() {
    if (contactState == 5) {
        End();
        return;
    }
    if (Seq() < 2) {
        if (OwnerIn(50, 149)) {
            for (int k = 80; k <= 290; k += 15) {
                const float dy = RandomFloat(60);
                const float dx = RandomFloat(15);
                SpawnEffect(201, x + static_cast<float>(facing * k) + dx, y + dy, facing, 1);
            }
            End();
            return;
        }
        if (!OwnerIn(412, 412)) {
            SelectSequence(2);
            return;
        }
        FollowOwner(0.0f, 0.0f);
        CountGrazeAndRearm(0);
        if (Seq() == 1 && actionTicks > 14) {
            NextSequence();
            return;
        }
    }
    if (Step()) return;
    EntryEnd(3);
}

// ---- 810: homing skill shot ------------------------------------------------

void LisketObject::Update810() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (Seq()) {
        case 0:
            if (OwnerHitBreak(0, 3, 5)) return;
            Homing(0.4f);
            rotationZ = P(0);
            if (actionTicks == 0 || actionTicks == 5 || actionTicks == 10)
                Pop(810, P(0), 0.0f, 4.0f);
            if (actionTicks % 2 == 0) TrailPuff(810, 3.0f, P(0));
            SetP(1, P(1) + 0.5f);
            Aim();
            Move();
            CountGrazeAndRearm(0);
            if (contactState != 0 || actionTicks > 178) {
                OwnerSe(6);
                Pop(810, 0.0f, 0.0f, 1.0f);
                for (int i = 0; i < 8; ++i) {
                    const float a = RandomFloat(360);
                    Pop(810, a, 15.0f + RandomFloat(50) * 0.1f, 2.0f);
                }
                for (int s : {6, 6, 7, 7}) Pop(810, 0.0f, 0.0f, static_cast<float>(s));
                End();
                return;
            }
            break;
        case 1:
            if (BlastStep(4, true, true)) return;
            break;
        case 2:
            if (SparkStep(0.5f, 14)) return;
            break;
        case 3:
            if (PuffStep()) return;
            break;
        case 4:
            if (ShardStep()) return;
            break;
        case 5:
            if (FlashStep(1)) return;
            break;
        case 6:
            if (TumbleA()) return;
            break;
        case 7:
            if (TumbleB()) return;
            break;
        default: break;
    }
    if (StageBox()) return;
    if (Step()) return;
    if (EntryEnd(1)) return;
    EntryEnd(2);
}

// ---- 811: splitting skill shot ---------------------------------------------

void LisketObject::Update811() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (Seq()) {
        case 0:
            if (OwnerHitBreak(0, 0, 4)) return;
            Brake(0.5f, 2.0f);
            Aim();
            Move();
            CountGrazeAndRearm(0);
            if (contactState != 0) {
                OwnerSe(16);
                Pop(811, 0.0f, 0.0f, 1.0f);
                Pop(811, 0.0f, 0.0f, 2.0f);
                End();
                return;
            }
            if (actionTicks % 2 == 0) TrailPuff(811, 5.0f, P(0));
            if (actionTicks > 29) {
                Pop(811, 0.0f, 0.0f, 2.0f);
                Pop(811, 0.0f, 0.0f, 6.0f);
                const float base = RandomFloat(360);
                for (int j = 0; j < 8; ++j) {
                    const float a = static_cast<float>(j * 45) + RandomFloat(40) + base;
                    const float speed = RandomFloat(150) * 0.1f + 20.0f;
                    Spawn(811, {a, speed, 7.0f, static_cast<float>(2 * j + 10)});
                }
                End();
                return;
            }
            break;
        case 1:
        case 6:
            scaleX *= 0.99f;
            scaleY *= 0.99f;
            if (frameIndex > 0 && FadeRed(10)) return;
            break;
        case 2:
            Grow(0.3f);
            if (Fade(20)) return;
            break;
        case 3:
            if (ShardStep()) return;
            break;
        case 4:
            if (FlashStep(3)) return;
            break;
        case 5:
            if (PuffStep()) return;
            break;
        case 7: {
            SetP(1, std::max(P(1) * 0.9f, 0.0f));
            Aim();
            Move();
            SetP(3, P(3) - 1.0f);
            if (P(3) <= 0.0f) {
                OwnerSe(16);
                const int32_t level = OwnerSkill(4);
                Pop(811, 0.0f, 0.0f, level < 2 ? 8.0f : level < 4 ? 10.0f : 11.0f);
                for (int i = 0; i < 4; ++i) {
                    const float a = RandomFloat(360);
                    Pop(811, a, RandomFloat(10) + 10.0f, 9.0f);
                }
                End();
                return;
            }
            break;
        }
        case 8:
        case 10:
        case 11:
            if (BlastStep(1, true, false, true)) return;
            break;
        case 9:
            if (SparkStep(1.0f, 4)) return;
            break;
        default: break;
    }
    if (StageBox()) return;
    if (Step()) return;
    EntryEnd(1);
}

// ---- 812: scatter skill shot -----------------------------------------------

void LisketObject::Update812() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (Seq()) {
        case 0: {
            if (OwnerHitBreak(0, 3, 8)) return;
            if (actionTicks == 0 || actionTicks == 5 || actionTicks == 10)
                Pop(810, P(0), 0.0f, 4.0f);
            if (actionTicks % 2 == 0) TrailPuff(812, 7.0f, rotationZ);
            rotationZ = -Atan2Deg(speedY, speedX);
            SetP(1, P(1) * 0.95f);
            Aim();
            if (actionTicks > 44 || contactState != 0) {
                OwnerSe(2);
                Pop(812, 0.0f, 0.0f, 2.0f);
                Pop(812, 0.0f, 0.0f, 6.0f);
                const int32_t n = std::max(OwnerSkill(8), 0) + 8;
                for (int32_t i = 0; i < n; ++i) {
                    const float a = static_cast<float>(i * 360 / n) + RandomFloat(40);
                    Pop(812, a, RandomFloat(20) * 0.1f + 8.0f, 1.0f);
                }
                End();
                return;
            }
            Move();
            if (contactState == 6) {
                contactState = 0;
                ++remainingHits;
            }
            break;
        }
        case 1:
            if (OwnerHitBreak(0, 0, 4)) return;
            speedY -= 0.5f;
            rotationZ = -Atan2Deg(speedY, speedX);
            if (GetGroundHeight() >= y + speedY || contactState != 0) {
                OwnerSe(2);
                Pop(812, 0.0f, 0.0f, 3.0f);
                Pop(812, 0.0f, 0.0f, 6.0f);
                End();
                return;
            }
            Move();
            break;
        case 2:
        case 3:
            if (PulseStep()) return;
            break;
        case 4:
            if (ShardStep()) return;
            break;
        case 5:
            if (FlashStep(1)) return;
            break;
        case 6:
            if (RingStep()) return;
            break;
        case 7:
            if (PuffStep()) return;
            break;
        default: break;
    }
    if (StageBox()) return;
    if (Step()) return;
    EntryEnd(1);
}

}  // namespace dorna
