// Kessin's objects: the start values of every object id, the dispatch of
// the update, the shared object steps, the snapshot replay, and the objects
// of the normals and specials (800..848).
#include <algorithm>
#include <cmath>

#include "common/fighters/kessin/KessinSteps.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/kessin/Kessin.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;

namespace {

constexpr int16_t kMaskAction = 991;

}  // namespace

// ---- Shared steps -------------------------------------------------------------------

bool KessinObject::Advance() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

bool KessinObject::RollOverEnd(std::initializer_list<int16_t> sequences) {
    if (actionTicks != 0 || frameTimer != 0 || frameIndex != 0) return false;
    for (int16_t s : sequences)
        if (sequenceIndex == s) {
            End();
            return true;
        }
    return false;
}

bool KessinObject::Fade(int32_t n, uint32_t mask, bool out) {
    const int32_t a = Alpha();
    if (a < n || (out && a == n)) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(a - n));
    for (int shift : {0, 8, 16}) {
        if (!(mask & (1u << (shift / 8)))) continue;
        const int32_t v = std::max<int32_t>(static_cast<int32_t>((color >> shift) & 0xFF) - n, 0);
        color = (color & ~(0xFFu << shift)) | static_cast<uint32_t>(v) << shift;
    }
    return false;
}

bool KessinObject::ClashEnd() {
    if (contactState != 5) return false;
    End();
    return true;
}

bool KessinObject::OwnerHitEnd(int32_t a, int32_t b) {
    if (!BreakOnOwnerHit(0, a, b)) return false;
    End();
    return true;
}

bool KessinObject::OutOfBounds(float x0, float x1, float y0, float y1) {
    if (x >= x0 && x <= x1 && y >= y0 && y <= y1) return false;
    End();
    return true;
}

void KessinObject::RideOnOwner() {
    const Kessin* o = Owner();
    if (!o) return;
    x = o->x + o->speedX * static_cast<float>(facing);
    y = o->y + o->speedY;
}

void KessinObject::FollowOwner(float dx, float dy) {
    const Kessin* o = Owner();
    if (!o) return;
    facing = o->facing;
    x = o->x + (speedX + dx) * static_cast<float>(facing);
    y = o->y + dy + speedY;
}

int32_t KessinObject::ParameterSequence() const { return TruncToInt32(Parameter(2)); }

bool KessinObject::OwnerIn(std::initializer_list<int16_t> ids) const {
    const Kessin* o = Owner();
    if (!o) return false;
    return std::find(ids.begin(), ids.end(), o->actionId) != ids.end();
}

bool KessinObject::OwnerInHitReaction() const {
    const Kessin* o = Owner();
    return o && In(o->actionId, 50, 149);
}

bool KessinObject::OwnerDown() const {
    const Kessin* o = Owner();
    return !o || o->health < 1;
}

int32_t KessinObject::OwnerLevel(int slot) const {
    const Kessin* o = Owner();
    return o ? o->Level(slot) : 0;
}

float KessinObject::AimAtOpponent() const {
    const auto* t = opponent;
    if (!t) return Parameter(0);
    return -Atan2Deg(t->y - y + 100.0f, static_cast<float>(facing) * (t->x - x));
}

void KessinObject::ApplyOwnerSnapshot(size_t n) {
    if (const Kessin* o = Owner()) kessin::ApplySnapshot(*this, o->snapshots, n, currentFrameData);
}

// ---- Start values -------------------------------------------------------------------

void KessinObject::StartAction() {
    ClearActionWork();
    if (actionId == kObjectTrailEmitter) {
        StartTrailEmitter();
        return;
    }
    StartByTable();
}

void KessinObject::StartByTable() {
    const int16_t id = actionId;
    const float p0 = Parameter(0);
    auto select = [this] {
        const int32_t s = ParameterSequence();
        if (s > 0) SelectSequence(s);
    };
    auto spinAndTilt = [this, p0] {
        RandomSpin();
        rotationX = static_cast<float>(facing) * p0;
        rotationY = RandomFloat(30) + 50.0f;
    };
    auto maskedStreak = [this, p0] {
        rotationZ = p0;
        workValues[0] = 0.2f;
        scaleX = RandomFloat(15) * 0.1f + 0.5f;
        scaleY = RandomFloat(5) * 0.1f + 0.1f;
        SetMaskSprite(kMaskAction);
        if (MaskSprite* m = maskSprite.get()) {
            m->facing = facing;
            m->scaleX = m->scaleY = 10.0f;
            m->x = x;
            m->y = y;
        }
    };
    switch (id) {
        case 800:
            remainingHits = 1;
            rotationZ = p0;
            select();
            if (sequenceIndex == 1) {
                const float p4 = Parameter(4);
                const float a = std::clamp(AimAtOpponent(), p4 - 10.0f, p4 + 10.0f);
                SetParameter(0, a);
                rotationZ = a;
            }
            return;
        case 801:
            remainingHits = 1;
            rotationZ = p0;
            select();
            if (sequenceIndex == 0) Spawn(801, {0.0f, 0.0f, 2.0f});
            return;
        case 810: {
            rotationY = -60.0f;
            rotationX = static_cast<float>(facing) * 30.0f;
            skillSlot = 0;
            remainingHits = 1;
            kessin::StartSpinnerByLevel(*this, OwnerLevel(0));
            return;
        }
        case 811:
        case 812:
            skillSlot = static_cast<int8_t>(id - 810);
            select();
            return;
        case 813:
            rotationZ = p0;
            select();
            if (sequenceIndex == 0) RandomSize(0.5f, 0.01f, 50);
            if (sequenceIndex == 1) spinAndTilt();
            return;
        case 815:
            skillSlot = 4;
            select();
            if (sequenceIndex == 0) remainingHits = 1;
            if (sequenceIndex == 3) remainingHits = 2;
            speedX = p0;
            speedY = Parameter(1);
            return;
        case 817:
            SetScale(Parameter(3));
            centreX = 220.0f;
            return;
        case 818:
            rotationZ = p0;
            skillSlot = 7;
            select();
            if (sequenceIndex == 0) {
                SetScale(0.5f);
                remainingHits = 1;
            } else if (sequenceIndex == 1) {
                RandomSpin();
                workValues[0] = 6.0f - RandomFloat(12);
                SetScale(0.5f);
            } else if (sequenceIndex == 2) {
                RandomSize(0.5f, 0.1f, 10);
                RandomSpin();
            }
            return;
        case 820:
            remainingHits = 1;
            rotationZ = p0;
            // Its makers pass two values: a missing third reads 0, the shot.
            select();
            return;
        case 821:
        case 850:
        case 852:
            rotationZ = p0;
            if (id == 850) SetScale(2.0f);
            select();
            if (id == 852 && sequenceIndex == 1) {
                workValues[0] = RandomFloat(5) + 10.0f;
                workValues[1] = RandomFloat(10) * 0.01f + 0.4f;
            }
            return;
        case 823:
            rotationZ = p0;
            skillSlot = 11;
            select();
            switch (sequenceIndex) {
                case 0:
                    Velocity();
                    remainingHits = 1;
                    Spawn(823, {0.0f, 0.0f, 1.0f});
                    break;
                case 1: workValues[0] = 0.25f; break;
                case 3: RandomSize(0.25f, 0.1f, 10); break;
                case 4:
                    RandomSpin();
                    RandomSize(1.0f, 0.1f, 5);
                    break;
                default: break;
            }
            return;
        case 848:
        case 851:
        case 854:
            if (id != 848) timeStopExemption = 1;
            select();
            return;
        case 853:
            timeStopExemption = 1;
            rotationZ = p0;
            select();
            if (sequenceIndex == 2) remainingHits = 1;
            if (sequenceIndex == 3) scaleY = 3.0f;
            return;
        case 855:
            timeStopExemption = 1;
            rotationZ = p0;
            select();
            if (sequenceIndex == 1) {
                workValues[0] = RandomFloat(5) + 10.0f;
                workValues[1] = RandomFloat(10) * 0.01f + 0.6f;
            } else if (sequenceIndex == 2) {
                scaleY = RandomFloat(10) * 0.1f + 1.0f;
                // The width's draw is kept; a whole 32-bit word would make
                // the streak millions of times wider than the stage.
                scaleX = static_cast<float>(RandomUInt32() % 100) * 0.01f + 0.75f;
            }
            return;
        case 856:
        case 902:
            select();
            switch (sequenceIndex) {
                case 1:
                    RandomSpin();
                    if (id == 856) {
                        RandomSize(0.5f, 0.1f, 10);
                    } else {
                        RandomSize(0.5f, 0.01f, 100);
                        remainingHits = 1;
                    }
                    Velocity();
                    workValues[0] = 3.0f - RandomFloat(6);
                    break;
                case 2: maskedStreak(); break;
                case 4: remainingHits = 1; break;
                case 6:
                case 10:
                    if (id == 856) break;
                    remainingHits = 1;
                    if (sequenceIndex == 10) {
                        RandomSpin();
                        RandomSize(0.5f, 0.01f, 100);
                        Velocity();
                        workValues[0] = 5.0f - RandomFloat(10);
                    }
                    break;
                default: break;
            }
            return;
        case 857:
            select();
            if (sequenceIndex == 0) remainingHits = 1;
            if (sequenceIndex == 4) {
                RandomSpin();
                RandomSize(0.5f, 0.01f, 100);
                Velocity();
                workValues[0] = 5.0f - RandomFloat(10);
            }
            return;
        case 899:
            rotationZ = p0;
            select();
            noReflect = 1;
            if (sequenceIndex == 1) speedY = 4.0f;
            if (sequenceIndex == 4) spinAndTilt();
            return;
        case 900:
            select();
            if (sequenceIndex <= 1) {
                speedY = 0.0f;
                rotationZ = p0;
            } else if (sequenceIndex == 2) {
                remainingHits = 1;
                rotationZ = p0;
            } else if (sequenceIndex == 5) {
                RandomSpin();
                RandomSize(0.75f, 0.01f, 50);
                workValues[1] = RandomFloat(50) * 0.1f - 2.5f;
            }
            return;
        case 901:
            select();
            switch (sequenceIndex) {
                case 1:
                    RandomSpin();
                    RandomSize(0.5f, 0.1f, 10);
                    Velocity();
                    workValues[0] = 3.0f - RandomFloat(6);
                    break;
                case 2: rotationZ = p0; break;
                case 3:
                case 4:
                    centreX = static_cast<float>(facing) * (RandomFloat(80) - 40.0f);
                    remainingHits = 1;
                    centreY = RandomFloat(80) - 40.0f;
                    break;
                case 6: {
                    static constexpr int16_t kInterval[4] = {30, 25, 20, 15};
                    static constexpr int16_t kShots[4] = {4, 7, 10, 12};
                    workCounters[1] = kInterval[KessinDifficulty()];
                    workCounters[2] = kShots[KessinDifficulty()];
                    break;
                }
                case 7:
                    remainingHits = 1;
                    rotationZ = p0;
                    break;
                default: break;
            }
            return;
        case 930:
            select();
            if (sequenceIndex == 0) {
                rotationZ = p0;
                scaleX = 20.0f;
                scaleY = 0.1f;
            } else if (sequenceIndex == 2 || sequenceIndex == 3) {
                rotationZ = p0;
                Velocity();
                remainingHits = 1;
            } else if (sequenceIndex == 6) {
                workValues[0] = 0.5f;
            }
            return;
        case 999:
            select();
            if (sequenceIndex == 0) {
                speedX = p0;
                speedY = Parameter(1);
            }
            if (sequenceIndex == 3) speedY = -3.0f;
            return;
        default: return;
    }
}

// ---- Dispatch -----------------------------------------------------------------------

void KessinObject::Update() {
    switch (actionId) {
        case 800: Update800(); return;
        case 801: Update801(); return;
        case 810: Update810(); return;
        case 811: Update811(); return;
        case 812: Update812(); return;
        case 813: Update813(); return;
        case 815: Update815(); return;
        case 817: Update817(); return;
        case 818: Update818(); return;
        case 820: Update820(); return;
        case 821: Update821(); return;
        case 823: Update823(); return;
        case 848: Update848(); return;
        case 850: Update850(); return;
        case 851:
        case 854: Update851(); return;
        case 852:
        case 855: Update852(); return;
        case 853: Update853(); return;
        case 856: Update856(); return;
        case 857: Update857(); return;
        case 899: UpdateCompanion(); return;
        case 900: Update900(); return;
        case 901: Update901(); return;
        case 902: Update902(); return;
        case 930: Update930(); return;
        case kObjectTrailEmitter:
            UpdateTrailEmitter();
            if (alive > 0) Advance();
            return;
        case 999: Update999(); return;
        // Any other id only advances its animation and never ends by itself.
        default: AdvanceFrame(); return;
    }
}

// ---- Objects of the normals and specials ---------------------------------------------

// The B shots: an emitter that leaves pairs of trail pieces, each of which
// launches an aimed shot.
void KessinObject::Update800() {
    if (ClashEnd()) return;
    const float p4 = Parameter(4);
    switch (sequenceIndex) {
        case 0:
            if (OwnerInHitReaction()) {
                End();
                return;
            }
            Velocity();
            Move();
            if (actionTicks % 2 == 0) {
                if (Kessin* o = Owner()) o->PlayCharacterSe(0);
                SpawnAt(800, x, y, {0.0f, 0.0f, 2.0f, 0.0f, p4});
                SpawnAt(800, x, y, {0.0f, 0.0f, 3.0f, 0.0f, p4});
                ++workCounters[0];
            }
            if (static_cast<float>(workCounters[0]) >= Parameter(3)) {
                End();
                return;
            }
            break;
        case 1:
            if (frameIndex == 0) {
                if (OwnerHitEnd(0, 3)) return;
                SetParameter(1, Parameter(1) + 0.5f);
                if (contactState != 0) {
                    NextFrame();
                    remainingHits = 0;
                }
                if (OutOfBounds(-100.0f, 1380.0f, -120.0f, 1200.0f)) return;
                Velocity();
                Move();
            } else {
                Grow(-0.01f);
                if (Fade(15, kRed | kGreen)) return;
            }
            break;
        case 2:
            workValues[0] = std::min(workValues[0] + 5.0f, 90.0f);
            workValues[1] -= 0.005f;
            SetScale(CosDeg(workValues[0]) + workValues[1]);
            if (actionTicks >= 18) {
                if (Fade(15, kRed | kGreen)) return;
            } else if (OwnerHitEnd(0, 3)) {
                return;
            }
            if (actionTicks == 18) SpawnAt(800, x, y, {0.0f, 5.0f, 1.0f, 0.0f, p4});
            break;
        case 3:
            Grow(0.25f);
            if (Fade(20, kRed | kGreen)) return;
            break;
        default: break;
    }
    Advance();
}

// The companion's fan shots: a charge that launches a shot, which leaves a
// launch flash.
void KessinObject::Update801() {
    if (ClashEnd()) return;
    switch (sequenceIndex) {
        case 0:
            if (frameIndex == 0) {
                if (OwnerHitEnd(0, 3)) return;
                SetParameter(1, Parameter(1) + 0.5f);
                if (contactState != 0) {
                    NextFrame();
                    remainingHits = 0;
                }
                if (OutOfBounds(-100.0f, 1380.0f, -120.0f, 1200.0f)) return;
                Velocity();
                Move();
            } else {
                Grow(-0.01f);
                if (Fade(15, kRed | kGreen)) return;
            }
            break;
        case 1:
            ShrinkBy(0.9f);
            if (actionTicks == 0) Spawn(801, {Parameter(0), 6.0f, 0.0f});
            if (Fade(15, kRed | kGreen)) return;
            break;
        case 2:
            Grow(0.25f);
            if (Fade(40, kRed | kGreen)) return;
            break;
        default: break;
    }
    Advance();
}

// The spinning object: grazes re-arm it; it spins on its loop frame until
// its count runs out, it stops hitting, or the move is used again.
void KessinObject::Update810() {
    skillSlot = 0;
    if (ClashEnd()) return;
    const int16_t s = sequenceIndex;
    if ((s == 0 || s == 1) && contactState == 6) {
        workCounter6 = static_cast<int16_t>(std::min<int32_t>(workCounter6 + 1, INT16_MAX));
        remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
        contactState = 0;
    }
    const Kessin* o = Owner();
    const bool usedAgain = o && (o->actionId == 500 || o->actionId == 501) && o->frameIndex == 0;
    if (s == 0 && frameIndex == 5) {
        --workCounters[0];
        if (remainingHits == 0 || workCounters[0] < 1 || usedAgain) {
            NextFrame();
            return;
        }
    }
    if (s == 1 && (frameIndex == 5 || frameIndex == 6)) {
        --workCounters[0];
        if (contactState != 0 && contactState != 6 && ++workCounters[1] >= 6) {
            workCounters[1] = 0;
            contactState = 0;
        }
        if (remainingHits == 0 || workCounters[0] < 1 || usedAgain) {
            if (frameIndex == 5)
                SetFrame(7);
            else
                NextFrame();
            return;
        }
        if (frameIndex == 5 && actionTicks > 14) NextFrame();
    }
    if (OwnerHitEnd(0, 0)) return;
    rotationZ += 30.0f;
    speedX = std::max(speedX * 0.95f, 0.1f);
    x += speedX * static_cast<float>(facing);
    if (!Advance()) RollOverEnd({1});
}

void KessinObject::Update811() {
    skillSlot = 1;
    if (ClashEnd()) return;
    if (sequenceIndex <= 1) {
        if (!OwnerIn({520, 521})) {
            End();
            return;
        }
        RideOnOwner();
    }
    if (!Advance()) RollOverEnd({1});
}

void KessinObject::Update812() {
    skillSlot = 2;
    if (ClashEnd()) return;
    const Kessin* o = Owner();
    if (!o || o->actionId != 540) {
        End();
        return;
    }
    const int16_t os = o->sequenceIndex;
    if ((sequenceIndex == 0 && (os == 0 || os == 2 || os == 7)) || (sequenceIndex == 1 && os == 1))
        RideOnOwner();
    if (!Advance()) RollOverEnd({1, 2});
}

void KessinObject::Update813() {
    if (sequenceIndex == 0) {
        if (Fade(8)) return;
        ShrinkBy(0.99f);
        speedY -= 0.15f;
    } else if (sequenceIndex == 1) {
        if (Fade(20)) return;
        rotationZ += 15.0f;
        Grow(0.05f);
    }
    Move();
    Advance();
}

// The travelling wave: grazes re-arm it up to its tenth, a lasting hit
// re-arms after 7 updates; it breaks when it stops hitting or after 120.
void KessinObject::Update815() {
    skillSlot = 4;
    if (ClashEnd()) return;
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1 || s == 3 || s == 4) {
        if (OwnerHitEnd(3, 5)) return;
        if (contactState == 6) {
            workCounter6 = static_cast<int16_t>(std::min<int32_t>(workCounter6 + 1, INT16_MAX));
            if (workCounter6 >= 10) {
                remainingHits = 0;
            } else {
                remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
                contactState = 0;
            }
        } else if (contactState != 0 && remainingHits > 0 && ++workCounters[0] >= 7) {
            workCounters[0] = 0;
            contactState = 0;
        }
        speedX = std::max(speedX - 0.5f, 5.0f);
        if (remainingHits < 1 || actionTicks > 119) {
            SelectSequence(s <= 1 ? 2 : 5);
            return;
        }
    } else if (s == 2 || s == 5) {
        speedX = std::max(speedX - 0.2f, 0.0f);
    }
    if (x < -300.0f || x > 1500.0f) {
        End();
        return;
    }
    Move();
    if (!Advance()) RollOverEnd({3});
}

// The after-image sits on Kessin until its dash cut has gone, then drifts
// on and fades.
void KessinObject::Update817() {
    const Kessin* o = Owner();
    if (workCounters[0] == 0) {
        if (o) {
            x = o->x;
            y = o->y;
        }
        if (!o || !(o->actionId == 545 || o->actionId == 546) || o->frameIndex > 6) {
            workCounters[0] = 1;
            if (o) speedX = o->speedX;
        }
    } else {
        speedX = std::max(speedX, 0.0f) * 0.98f;
        x += speedX * static_cast<float>(facing);
        scaleY *= 0.92f;
        scaleX += 0.05f;
        if (Fade(10)) return;
    }
    Advance();
}

// The companion's rings: an expanding square hit area, spins and sparks.
void KessinObject::Update818() {
    switch (sequenceIndex) {
        case 0: {
            if (contactState == 6) {
                workCounter6 = static_cast<int16_t>(std::min<int32_t>(workCounter6 + 1, INT16_MAX));
                remainingHits = static_cast<int8_t>(std::min<int32_t>(remainingHits + 1, INT8_MAX));
                contactState = 0;
            }
            const int32_t hx = std::clamp(TruncToInt32(80.0f * scaleX), -100000, 100000);
            const int32_t hy = std::clamp(TruncToInt32(80.0f * scaleY), -100000, 100000);
            SetHitRect(-hx, hy, hx, -hy, 0, 0, 0);
            if (Fade(8)) return;
            if (Alpha() <= 64) remainingHits = 0;
            scaleX += Parameter(1);
            scaleY = scaleX;
            SetParameter(1, std::max(Parameter(1) - 0.15f, 0.02f));
            break;
        }
        case 1:
            if (Fade(10)) return;
            rotationZ += workValues[0];
            workValues[0] *= 0.98f;
            scaleX += 0.1f;
            scaleY *= 0.85f;
            break;
        case 2:
            Velocity();
            SetParameter(1, Parameter(1) * 0.9f);
            ShrinkBy(0.98f);
            if (Fade(10)) return;
            break;
        default: break;
    }
    Move();
    Advance();
}

// The volley's shots fly straight until they touch something, or break
// into sparks when Kessin is hit.
void KessinObject::Update820() {
    skillSlot = 8;
    if (ClashEnd()) return;
    if (sequenceIndex == 0) {
        if (contactState == 0) {
            if (OwnerInHitReaction()) {
                for (int i = 0; i < 3; ++i) SpawnEffect(201, x, y, facing, 1);
                End();
                return;
            }
            if (x < -100.0f || x > 1380.0f || y < -120.0f || y > 800.0f) {
                End();
                return;
            }
            Velocity();
        } else {
            Grow(-0.01f);
            if (Fade(15, kRed | kGreen)) return;
        }
    }
    Move();
    if (!Advance()) RollOverEnd({1});
}

// The stretching strike lives while the action that made it runs: the
// counter's strike follows Kessin, the spell cards' pieces fly out.
void KessinObject::Update821() {
    if (ClashEnd()) return;
    if (!OwnerIn({530, 531, 565, 566, 601, 602, 604})) {
        End();
        return;
    }
    if (sequenceIndex == 2) {
        Velocity();
        Move();
    } else {
        FollowOwner(150.0f, 115.0f);
    }
    if (Advance()) return;
    if (EnteredFrame(3)) scaleX = 6.0f;
}

// The companion's bouncing orb: four hits, then it bursts.
void KessinObject::Update823() {
    if (ClashEnd()) return;
    switch (sequenceIndex) {
        case 0:
            if (OwnerHitEnd(1, 5)) return;
            CountGrazeAndRearm(4);
            if (x > 1480.0f || x < -200.0f || y > 1300.0f || y < -200.0f) {
                End();
                return;
            }
            if (actionTicks % 3 == 0)
                Spawn(823, {RandomFloat(360), RandomFloat(60) * 0.1f + 5.0f, 3.0f});
            if (remainingHits < 1) {
                Spawn(823, {0.0f, 0.0f, 4.0f});
                for (int i = 0; i < 6; ++i)
                    Spawn(823, {RandomFloat(360), RandomFloat(60) * 0.1f + 3.0f, 1.0f});
                End();
                return;
            }
            SetScale(CosDeg(static_cast<float>(actionTicks) * 6.0f) * 0.2f + 0.8f);
            Velocity();
            Move();
            break;
        case 1:
            workValues[0] = std::max(workValues[0] * 0.9f, 0.02f);
            Grow(workValues[0]);
            if (actionTicks >= 2 && Fade(15, kRed | kGreen)) return;
            break;
        case 2:
            scaleX += 0.01f;
            scaleY *= 0.95f;
            if (Fade(20)) return;
            break;
        case 3:
        case 4:
            Velocity();
            SetParameter(1, Parameter(1) * 0.9f);
            if (Fade(10)) return;
            Move();
            break;
        default: break;
    }
    Advance();
}

// The ground normals' strike: one pass over its frames, frozen with
// Kessin's hit stop.
void KessinObject::Update848() {
    if (!OwnerIn({static_cast<int16_t>(sequenceIndex == 0 ? 302 : 304)})) {
        End();
        return;
    }
    FollowOwner(0.0f, 0.0f);
    const Kessin* o = Owner();
    if (o && o->hitStop == 0 && Advance()) return;
    if (frameTimer == 0 && frameIndex == 0) End();
}

}  // namespace dorna
