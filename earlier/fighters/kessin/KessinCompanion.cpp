// Kessin's companion (object 899) and the rings and shots of its barrage
// (930). The companion follows Kessin for the whole round and carries out
// the orders Kessin posts in its mailbox fields: shot fans, rushes, rings,
// orbs, a guard and the mirror during spell cards 602 and 605, and the
// barrage of story action 740.
#include <algorithm>
#include <cmath>

#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/kessin/Kessin.h"
#include "engine/MathUtil.h"

namespace dorna {

using content::In;

namespace {

// The companion's states (its sequences).
enum : int16_t {
    kFollow = 0,
    kParticle = 1,
    kFan = 2,
    kRush = 3,
    kTrailPiece = 4,
    kWideFan = 5,
    kGuard = 6,
    kMirror = 7,
    kSkilledRush = 8,
    kRings = 9,
    kOrbs = 10,
    kToCentre = 11,
    kBarrage = 12,
};

constexpr int16_t kCompanionPiece = 899, kRing = 818, kOrb = 823, kSpark = 813, kBarrageShot = 930;

float Cap30(float v) { return std::clamp(v, -30.0f, 30.0f); }

}  // namespace

void KessinObject::UpdateCompanion() {
    Kessin* o = Owner();
    if (!o) {
        AdvanceFrame();
        return;
    }
    opponent = o->opponent;
    const int16_t s = sequenceIndex;
    if (s != kParticle && s != kTrailPiece && s != kGuard && s != kMirror &&
        (o->actionId == 602 || o->actionId == 605)) {
        health = 0;
        o->companionOrder = 0;
        SelectSequence(kGuard);
        workCounters[0] = 0;
        timeStopExemption = 1;
        return;
    }
    switch (s) {
        case kFollow: CompanionFollow(); break;
        case kParticle:
            if (Fade(13)) return;
            ShrinkBy(0.94f);
            speedY -= 0.1f;
            break;
        case kFan: CompanionShotFan(11, 9, 20.0f); break;
        case kWideFan: CompanionShotFan(18, 29, 25.0f); break;
        case kRush:
        case kSkilledRush:
            CompanionRush();
            if (sequenceIndex != s) return;
            break;
        case kTrailPiece:
            if (Fade(20)) return;
            rotationZ += 15.0f;
            Grow(0.05f);
            break;
        case kGuard: CompanionGuard(); break;
        case kMirror: CompanionMirror(); return;
        case kRings: CompanionRings(); break;
        case kOrbs: CompanionOrbs(); break;
        case kToCentre: CompanionToCentre(); break;
        case kBarrage: CompanionBarrage(); break;
        default: break;
    }
    Move();
    Advance();
}

// The size breathes, and every tenth step a particle is left behind.
void KessinObject::Breathe() {
    workCounters[0] = static_cast<int16_t>((workCounters[0] + 2) % 360);
    SetScale(SinDeg(static_cast<float>(workCounters[0])) * 0.2f + 1.0f);
    if (workCounters[0] % 10 == 0) {
        const float px = x + RandomFloat(50) - 25.0f;
        const float py = y + RandomFloat(50) - 25.0f;
        SpawnAt(kCompanionPiece, px, py, {0.0f, 0.0f, 1.0f}, -1);
    }
}

void KessinObject::ToFollowing() {
    if (Kessin* o = Owner()) o->companionRequest = 0;
    SelectSequence(kFollow);
    workCounters[0] = 0;
}

void KessinObject::CompanionFollow() {
    Kessin* o = Owner();
    SetAlpha(o->Alpha());
    skillSlot = -1;
    o->companionRequest = 0;
    facing = o->facing;
    if (o->actionId == 720 && (o->sequenceIndex == 1 || o->sequenceIndex == 2)) {
        speedX += 1.5f;
        speedY = 0.0f;
        if (x < -100.0f || x > 1380.0f) speedX = 0.0f;
    } else {
        // Behind and above Kessin, or by the opponent after a landed rush.
        const AttackObject* anchor = o;
        if (o->companionStalkTimer > 0 && o->opponent) anchor = o->opponent;
        const float px = anchor->x - 100.0f * static_cast<float>(facing);
        const float py = anchor->y + 200.0f;
        speedX = (px - x) * 0.025f * static_cast<float>(facing);
        speedY = (py - y) * 0.025f;
    }
    Breathe();
    CompanionTakeCommand(o->companionOrder);
}

void KessinObject::CompanionTakeCommand(int16_t command) {
    int16_t next = -1;
    switch (command) {
        case 1: next = kFan; break;
        case 2: next = kRush; break;
        case 3: next = kWideFan; break;
        case 4: next = kSkilledRush; break;
        case 5: next = kRings; break;
        case 6: next = kOrbs; break;
        case 10: next = kToCentre; break;
        default: return;
    }
    Kessin* o = Owner();
    health = 0;
    o->companionOrder = 0;
    SelectSequence(next);
    workCounters[0] = 0;
    if (command == 6) workValues[0] = 0.0f;
    if (command == 2 || command == 4) {
        o->PlayCharacterSe(2);
        SetParameter(0, std::clamp(AimAtOpponent(), -10.0f, 10.0f));
        SetParameter(1, 40.0f);
        layer = 1;
        remainingHits = 1;
        contactState = 0;
        skillSlot = static_cast<int8_t>(command == 4 ? 3 : -1);
    } else if (command != 10) {
        o->PlayCharacterSe(1);
    }
}

// Fans of two opposite shots every 5 updates once the wind-up has passed.
void KessinObject::CompanionShotFan(int16_t limit, int32_t from, float step) {
    Kessin* o = Owner();
    o->companionOrder = 0;
    o->companionRequest = 1;
    speedX *= 0.5f;
    speedY *= 0.5f;
    if (actionTicks > from && actionTicks % 5 == 0 && workCounters[0] < limit) {
        o->PlayCharacterSe(0);
        const float a = static_cast<float>(workCounters[0]) * step;
        for (float b : {a, a + 180.0f})
            SpawnAt(801, x + 50.0f * CosDeg(b) * static_cast<float>(facing), y - 50.0f * SinDeg(b),
                    {b, 0.0f, 1.0f});
        ++workCounters[0];
    }
    if (In(o->actionId, 50, 149) || actionTicks > 89) ToFollowing();
}

void KessinObject::CompanionStop() {
    speedX = speedY = 0.0f;
    remainingHits = 0;
    SelectSequence(kFollow);
    layer = -1;
    if (Kessin* o = Owner()) o->companionRequest = 0;
}

// The rush at the opponent: it slows after 13 updates (the plain rush) or
// stops (the skilled one), and stops when it has taken enough damage.
void KessinObject::CompanionRush() {
    Kessin* o = Owner();
    const bool skilled = sequenceIndex == kSkilledRush;
    o->companionOrder = 0;
    CountGrazeAndRearm(0);
    if (skilled && contactState == 1) o->companionStalkTimer = 180;
    const bool broken = skilled ? health <= (-1 - o->Level(3)) * 500 : health < 0;
    if (broken) {
        CompanionStop();
        return;
    }
    if (actionTicks > 13 || x < -100.0f || x > 1380.0f) {
        if (skilled) {
            CompanionStop();
            return;
        }
        SetParameter(1, std::max(Parameter(1) - 4.0f, 0.0f));
        if (Parameter(1) <= 0.0f) {
            CompanionStop();
            return;
        }
    }
    if (skilled) {
        Spawn(kSpark, {Parameter(1), 0.0f, 1.0f});
        if (actionTicks % 2 == 0) {
            const float a = RandomFloat(360);
            const float sx = x + RandomFloat(100) - 50.0f;
            const float sy = y + RandomFloat(100) - 50.0f;
            SpawnAt(kSpark, sx, sy, {a, 0.0f, 0.0f});
        }
    } else {
        Spawn(kCompanionPiece, {Parameter(1), 0.0f, 4.0f});
    }
    Velocity();
}

void KessinObject::CompanionGuard() {
    Kessin* o = Owner();
    o->companionOrder = 0;
    o->companionRequest = 1;
    layer = 1;
    if (o->actionId != 602 && o->actionId != 605) {
        o->companionRequest = 0;
        colorMode = 0;
        SelectSequence(kFollow);
        layer = -1;
        workCounters[0] = 0;
        return;
    }
    if (o->mimicTimer > 0) {
        layer = -1;
        SetAlpha(128);
        SelectSequence(kMirror);
        return;
    }
    facing = o->facing;
    speedX = (o->x - x) * 0.1f * static_cast<float>(facing);
    speedY = (o->y + 100.0f - y) * 0.1f;
}

// The mirror: grey, it shows (and attacks with) Kessin's pose of ten
// updates before, until the spell effect runs out.
void KessinObject::CompanionMirror() {
    Kessin* o = Owner();
    o->companionOrder = 0;
    o->companionRequest = 1;
    if (o->mimicTimer > 0) {
        colorMode = 1;
        ApplyOwnerSnapshot(10);
        return;
    }
    o->companionRequest = 0;
    timeStopExemption = 0;
    colorMode = 0;
    SetAlpha(255);
    SelectSequence(kFollow);
    workCounters[0] = 0;
}

void KessinObject::CompanionRings() {
    Kessin* o = Owner();
    o->companionOrder = 0;
    o->companionRequest = 1;
    if (actionTicks >= 10) {
        speedX = speedY = 0.0f;
        if (workCounters[0] < 5) {
            if (actionTicks % 7 == 0) {
                Spawn(kRing, {static_cast<float>(workCounters[0]) * 20.0f,
                              o->Level(7) > 2 ? 0.6f : 0.5f, 0.0f});
                ++workCounters[0];
            }
            if (actionTicks % 10 == 0) Spawn(kRing, {RandomFloat(360), 0.0f, 1.0f});
            if (actionTicks % 2 == 0) {
                const float a = RandomFloat(360);
                Spawn(kRing, {a, RandomFloat(60) * 0.1f + 10.0f, 2.0f});
            }
        }
    } else {
        speedX *= 0.5f;
        speedY *= 0.5f;
    }
    if (In(o->actionId, 50, 149) || actionTicks >= 120) ToFollowing();
}

void KessinObject::CompanionOrbs() {
    Kessin* o = Owner();
    o->companionOrder = 0;
    o->companionRequest = 1;
    if (actionTicks >= 5) {
        speedX = speedY = 0.0f;
        const int32_t level = o->Level(11);
        const int16_t n = level < 2 ? 2 : level <= 3 ? 3 : 4;
        if (actionTicks % 7 == 0 && workCounters[0] <= n) {
            Spawn(kOrb, {30.0f - workValues[0], 15.0f, 0.0f});
            ++workCounters[0];
            workValues[0] += 10.0f;
            o->PlayCharacterSe(0);
        }
    } else {
        speedX *= 0.5f;
        speedY *= 0.5f;
    }
    if (In(o->actionId, 50, 149) || actionTicks > 149) ToFollowing();
}

void KessinObject::CompanionToCentre() {
    Kessin* o = Owner();
    skillSlot = -1;
    o->companionRequest = 0;
    facing = -1;
    speedX = Cap30((640.0f - x) / 30.0f * static_cast<float>(facing));
    speedY = Cap30((350.0f - y) / 30.0f);
    Breathe();
    if (o->actionId != 740) {
        o->companionOrder = 0;
        SelectSequence(kFollow);
        return;
    }
    if (o->sequenceIndex == 2) NextSequence();
}

// Rings of shots at the difficulty's pace, and ring signs at the opponent.
void KessinObject::CompanionBarrage() {
    Kessin* o = Owner();
    Breathe();
    if (o->actionId != 740) {
        o->companionOrder = 0;
        SelectSequence(kFollow);
        return;
    }
    speedX = Cap30((o->x - x) / 30.0f * static_cast<float>(facing));
    speedY = Cap30((o->y - y) / 30.0f);
    const int32_t d = KessinDifficulty();
    static constexpr int32_t kPeriod[4] = {150, 120, 90, 90};
    static constexpr int32_t kShots[4] = {8, 12, 16, 20};
    if (actionTicks > 0 && actionTicks % kPeriod[d] == 0) {
        const int32_t n = kShots[d];
        for (int32_t i = 0; i < n; ++i) {
            const float speed = RandomFloat(15) * 0.1f + 3.0f;
            Spawn(kBarrageShot, {static_cast<float>(i * 360 / n), speed, 3.0f});
        }
        Spawn(kBarrageShot, {0.0f, 0.0f, 7.0f});
        o->PlayCharacterSe(1);
    }
    if (actionTicks > 0 && actionTicks % (d == 0 ? 180 : 120) == 0 && opponent) {
        SpawnAt(kBarrageShot, opponent->x, opponent->y + 100.0f,
                {RandomFloat(80) - 40.0f, 0.0f, 0.0f});
        o->PlayCharacterSe(50);
    }
}

// ---- Object 930 --------------------------------------------------------------------

void KessinObject::Update930() {
    Kessin* o = Owner();
    const bool ownerDown = OwnerDown();
    switch (sequenceIndex) {
        case 0:
            if (ownerDown) workCounters[0] = 1;
            if (workCounters[0] != 0) {
                scaleY *= 0.99f;
                if (Fade(15)) return;
                break;
            }
            scaleX += 0.2f;
            scaleY += 0.005f;
            if (actionTicks >= 60) {
                Spawn(kBarrageShot, {rotationZ, 0.0f, 6.0f});
                if (o) o->PlayCharacterSe(51);
                scaleY = 3.0f;
                remainingHits = 1;
                NextSequence();
            }
            break;
        case 1:
            speedY *= 0.9f;
            speedX *= 0.98f;
            if (actionTicks < 10 && !ownerDown) {
                o->anchorX = x;
                o->anchorY = y;
                o->anchorRotation = rotationZ;
                o->anchorSet = 1;
            } else {
                if (o) o->anchorSet = 0;
                if (Fade(15)) return;
            }
            break;
        case 2:
            if (frameIndex == 0) {
                if (actionTicks >= 300 || remainingHits < 1 || ownerDown) {
                    NextFrame();
                    remainingHits = 0;
                    return;
                }
            } else {
                ShrinkBy(0.95f);
                remainingHits = 0;
                speedX = speedY = 0.0f;
                if (Fade(5)) return;
            }
            if (OutOfBounds(-100.0f, 1380.0f, -200.0f, 1000.0f)) return;
            Move();
            break;
        case 3:
            if (workCounters[0] == 0) {
                const int32_t d = KessinDifficulty();
                if (d >= 1 && o && o->anchorSet) {
                    const float dx = x - o->anchorX;
                    const float dy = y - o->anchorY;
                    const float along =
                        CosDeg(o->anchorRotation) * dx + SinDeg(o->anchorRotation) * dy;
                    if (dx * dx + dy * dy - along * along <= 2500.0f) {
                        Spawn(kBarrageShot, {0.0f, 0.0f, 4.0f});
                        for (int i = 0; i < 1 + 2 * d; ++i) {
                            const float a = RandomFloat(360);
                            Spawn(kBarrageShot, {a, RandomFloat(20) * 0.1f + 3.0f, 2.0f});
                        }
                        End();
                        return;
                    }
                }
                if (actionTicks >= 300 || remainingHits < 1 || ownerDown) {
                    Spawn(kBarrageShot, {0.0f, 0.0f, 4.0f});
                    SetScale(2.0f);
                    workCounters[0] = 1;
                }
            } else {
                ShrinkBy(0.95f);
                remainingHits = 0;
                speedX = speedY = 0.0f;
                if (Fade(5)) return;
            }
            if (OutOfBounds(-100.0f, 1380.0f, -200.0f, 1000.0f)) return;
            Move();
            break;
        case 4:
        case 7:
            Grow(0.2f);
            if (Fade(sequenceIndex == 4 ? 10 : 15)) return;
            break;
        case 6:
            // The flash grows for 15 updates, then fades.
            scaleX += 0.5f;
            scaleY += workValues[0];
            workValues[0] *= 0.95f;
            if (actionTicks >= 15 && Fade(5)) return;
            break;
        default: break;
    }
    Advance();
}

}  // namespace dorna
