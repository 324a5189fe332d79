// JandraObject: the start and update frames every object goes through, the
// shared steps and debris kinds, the objects of the shot attacks (800..808),
// the particles of the normal attacks (848) and the held flash, guard effect
// and story carrier (990, 998, 999).
#include <algorithm>

#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "fighters/jandra/Jandra.h"

// ---- Shared steps -------------------------------------------------------------

void JandraObject::Drift(float step) {
    speedY += workValues[1];
    workValues[1] = std::max(workValues[1] - step, -5.0f);
}

void JandraObject::Bounce() {
    if (speedY < 0.0f && y <= GetGroundHeight()) {
        speedY *= -0.75f;
        speedX *= 0.5f;
    }
}

CharacterObject* JandraObject::Spawn(int16_t id, float sx, float sy, float a, float b, float c,
                                     int8_t f, int8_t l) {
    return Spawn3(id, sx, sy, f != 0 ? f : facing, l, a, b, c);
}

Jandra* JandraObject::Owner() const { return fighter; }

bool JandraObject::OwnerSpawnPoint(float& px, float& py) const {
    const Jandra* o = Owner();
    if (!o) return false;
    px = o->x + o->facing * o->SpawnX();
    py = o->y - o->SpawnY();
    return true;
}

int32_t JandraObject::OwnerAction() const { return Owner() ? Owner()->actionId : -1; }

void JandraObject::Se(int32_t n) {
    if (Owner()) Owner()->PlayCharacterSe(n);
}

void JandraObject::Shake(float amount) { Environment::ShakeCamera(amount); }

// ---- Debris kinds ---------------------------------------------------------------

// Draws, in order: the turn, the spin (spinRange wide about 0), the scale.
void JandraObject::StartSpinning(uint32_t spinRange, float scaleBase, uint32_t scaleRange) {
    rotationZ = RandomFloat(360);
    workValues[0] = RandomFloat(spinRange) - static_cast<float>(spinRange / 2);
    SetScale(scaleBase + RandomFloat(scaleRange) * 0.01f);
}
void JandraObject::StartSparkA() { StartSpinning(10, 0.8f, 40); }
void JandraObject::StartChip() { StartSpinning(6, 0.7f, 60); }
// The bouncing kinds also draw their fade delay between the spin and the
// scale.
void JandraObject::StartBouncing(uint32_t scaleRange) {
    VelocityFromParameters();
    rotationZ = RandomFloat(360);
    workValues[0] = RandomFloat(12) - 6.0f;
    workCounters[0] = static_cast<int16_t>(RandomInt(10));
    SetScale(0.8f + RandomFloat(scaleRange) * 0.01f);
}
void JandraObject::StartBouncer() { StartBouncing(40); }
void JandraObject::StartFlake() { StartChip(); }
void JandraObject::StartSparkB() { StartChip(); }
void JandraObject::StartRubble() { StartBouncing(80); }
void JandraObject::StartPuff(float largest) {
    SetScale(0.0f);
    rotationZ = RandomFloat(360);
    workValues[0] = RandomFloat(4) - 2.0f;
    workValues[1] = largest;
}

void JandraObject::FlyScaled(float grow, float slow) {
    SpinDecay();
    SetScale(scaleX * grow);
    VelocityFromParameters();
    SetP(1, P(1) * slow);
}
void JandraObject::UpdateSparkA() {
    FlyScaled(1.005f, 0.95f);
    if (actionId == 802) speedY *= 0.25f;
    Drift(0.05f);
    FadeOut(5);
    MoveAnimate();
}
void JandraObject::UpdateChip() {
    FlyScaled(0.98f, 0.95f);
    FadeOut(10);
    MoveAnimate();
}
void JandraObject::UpdateBouncer() {
    Spin();
    speedY -= 0.5f;
    Bounce();
    if (actionTicks >= workCounters[0]) FadeOut(10);
    MoveAnimate();
}
void JandraObject::UpdateFlake() {
    FlyScaled(0.98f, 0.9f);
    FadeOut(10);
    MoveAnimate();
}
void JandraObject::UpdateSparkB() {
    FlyScaled(1.005f, 0.95f);
    Drift(0.1f);
    FadeOut(5);
    MoveAnimate();
}
void JandraObject::UpdateRubble() {
    Spin();
    speedY -= 0.2f;
    Bounce();
    FadeOut(15);
    MoveAnimate();
}
bool JandraObject::PuffGrow() {
    if (actionTicks >= 40) return false;
    SetScale(std::min(scaleX + 0.2f, workValues[1]));
    return true;
}
void JandraObject::StartShard() {
    VelocityFromParameters();
    rotationZ = RandomFloat(360);
    workValues[0] = RandomFloat(12) - 6.0f;
    SetScale(0.8f + RandomFloat(80) * 0.01f);
}
void JandraObject::UpdateShard() {
    Spin();
    speedY -= 0.1f;
    SetScale(scaleX * 0.98f);
    FadeOut(15);
}
void JandraObject::StartFragment() {
    VelocityFromParameters();
    rotationZ = RandomFloat(360);
    workValues[0] = RandomFloat(12) - 6.0f;
    workCounters[0] = static_cast<int16_t>(RandomInt(10));
    SetScale(0.8f + RandomFloat(80) * 0.01f);
}
void JandraObject::UpdateFragment() {
    speedY -= 0.2f;
    Spin();
    FadeOutThrough(10);
    Bounce();
}
void JandraObject::StartFlashRing() {
    for (int a = 0; a < 360; a += 60) {
        const float angle = static_cast<float>(a) + RandomFloat(40);
        const float speed = 5.0f + RandomFloat(10);
        SpawnHere(actionId, angle, speed, 3.0f);
    }
}
void JandraObject::UpdateFlash() {
    SetScale(scaleX * 0.85f);
    FadeOutThrough(15);
}
void JandraObject::Shatter(int32_t n, int16_t id, int16_t first) {
    for (int32_t i = 0; i < n; ++i) {
        const float a = -RandomFloat(180);
        const float v = 5.0f + RandomFloat(5);
        const float s = static_cast<float>(first + (RandomInt(10) >= 6 ? 1 : 0));
        SpawnHere(id, a, v, s);
    }
}

// ---- Frames ---------------------------------------------------------------------

void JandraObject::StartAction() {
    ClearActionWork(true);
    if (actionId < 800 || actionId > 999) {
        ResetForAction();
        return;
    }
    if (StartSparkTrail()) return;
    if (StartShotObject() || StartSkillObject() || StartSpellObject() || StartStoryObject() ||
        StartOtherObject())
        return;
    ResetForAction();
}

void JandraObject::Update() {
    if (UpdateSparkTrail()) return;
    const bool own = actionId >= 800 && actionId <= 999;
    if (own && (UpdateShotObject() || UpdateSkillObject() || UpdateSpellObject() ||
                UpdateStoryObject() || UpdateOtherObject()))
        return;
    HandleCommonAction();
}

// ---- Objects 800..808 -------------------------------------------------------------

bool JandraObject::StartShotObject() {
    const int16_t id = actionId;
    if (id != 800 && id != 801 && id != 802 && id != 805 && id != 806 && id != 807 && id != 808)
        return false;
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    const bool shot = id <= 802;
    if (shot && s == 0) {
        if (id == 801) {
            remainingHits = 8;
            rotationZ = P(0);
        } else {
            remainingHits = 1;
            SetScale(0.9f + RandomFloat(20) * 0.01f);
            rotationZ = P(0);
        }
        return true;
    }
    if (shot && s == 1) {
        if (id == 801) {
            SetScale(0.1f);
            rotationX = P(0);
            rotationY = 70.0f;
            return true;
        }
        rotationZ = RandomFloat(360);
        if (id == 800) {
            for (int i = 0; i < 6; ++i) {
                const float a = RandomFloat(360);
                SpawnHere(800, a, 2.0f + RandomFloat(5), 2.0f);
            }
            for (int i = 0; i < 6; ++i) {
                const float a = RandomFloat(360);
                SpawnHere(800, a, 6.0f + RandomFloat(12), 6.0f);
            }
        }
        return true;
    }
    if (shot) {
        switch (s) {
            case 2: StartSparkA(); break;
            case 3: StartChip(); break;
            case 4:
            case 5: StartBouncer(); break;
            case 6: StartFlake(); break;
            case 7:
                if (id == 802) VelocityFromParameters();
                break;
            default: break;
        }
        return true;
    }
    if (id == 805) {
        if (s == 0) {
            remainingHits = 3;
            VelocityFromParameters();
        } else if (s == 1 || s == 2) {
            StartPuff(0.5f + RandomFloat(15) * 0.1f);
        } else if (s == 4) {
            StartSparkB();
        }
        return true;
    }
    if (id == 806) {
        switch (s) {
            case 0: VelocityFromParameters(); break;
            case 1:
            case 2: StartPuff(1.0f + RandomFloat(15) * 0.1f); break;
            case 3:
                remainingHits = 1;
                rotationZ = RandomFloat(360);
                workValues[0] = RandomFloat(10) - 5.0f;
                SetScale(0.8f + RandomFloat(40) * 0.01f);
                break;
            case 4: StartSparkB(); break;
            case 6:
            case 7: StartRubble(); break;
            default: break;
        }
        return true;
    }
    // 807, 808
    switch (s) {
        case 0: remainingHits = 1; break;
        case 3:
            rotationZ = RandomFloat(360);
            workValues[0] = RandomFloat(10) - 5.0f;
            SetScale(0.7f + RandomFloat(60) * 0.01f);
            break;
        case 4: StartSparkB(); break;
        case 6:
        case 7: StartRubble(); break;
        default: break;
    }
    return true;
}

bool JandraObject::UpdateShotObject() {
    switch (actionId) {
        case 800:
        case 802: UpdateBullet800(); return true;
        case 801: UpdatePiercer801(); return true;
        case 805: UpdateSpread805(); return true;
        case 806: UpdateRocket806(); return true;
        case 807:
        case 808: UpdateGrenade(); return true;
        default: return false;
    }
}

void JandraObject::BurstShot() {
    Se(1);
    End();
    const int16_t id = actionId;
    for (int i = 0; i < 2; ++i) {
        const float a = RandomFloat(360);
        SpawnHere(id, a, RandomFloat(10), 4.0f);
    }
    for (int i = 0; i < 3; ++i) {
        const float a = RandomFloat(360);
        SpawnHere(id, a, RandomFloat(10), 5.0f);
    }
    for (int i = 0; i < 3; ++i) {
        const float a = RandomFloat(360);
        SpawnHere(id, a, RandomFloat(10), 6.0f);
    }
}

void JandraObject::UpdateShotDebris() {
    switch (sequenceIndex) {
        case 2: UpdateSparkA(); return;
        case 3: UpdateChip(); return;
        case 4:
        case 5: UpdateBouncer(); return;
        default: UpdateFlake(); return;
    }
}

void JandraObject::UpdateBullet800() {
    // Object 802 shares 800's sequences 0..6: its bullet breaks into three
    // effects 201 and bursts only by time or contact, not on the ground; its
    // spark A drifts on a quarter of its vertical speed (UpdateSparkA).
    const bool bomb = actionId == 802;
    if (contactState == 5 || EndOutside(-100.0f, 1380.0f, -100.0f, 1000.0f)) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 0, 3)) {
                End();
                return;
            }
            VelocityFromParameters();
            SetP(1, P(1) + 0.25f);
            if (frameTimer > 180 || contactState != 0 || (!bomb && y <= GetGroundHeight())) {
                BurstShot();
                return;
            }
            MoveAnimate();
            return;
        case 1:
            SetScale(scaleX * 0.85f);
            FadeOut(25);
            MoveAnimate();
            return;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6: UpdateShotDebris(); return;
        case 7:
            if (bomb) {
                LandBomb802();
                return;
            }
            MoveAnimate();
            return;
        default: MoveAnimate(); return;
    }
}

void JandraObject::UpdatePiercer801() {
    if (contactState == 5 || EndOutside(-100.0f, 1380.0f, -100.0f, 1000.0f)) {
        End();
        return;
    }
    const int16_t s = sequenceIndex;
    if (s == 1) {
        SetScale(scaleX + 0.1f);
        rotationZ += 8.0f;
        FadeOut(15);
        MoveAnimate();
        return;
    }
    if (s != 0) {
        // The debris of 801 behaves as 800's.
        if (s >= 2 && s <= 6)
            UpdateShotDebris();
        else
            MoveAnimate();
        return;
    }
    if (BreakOnOwnerHit(0, 2, 2)) {
        End();
        return;
    }
    VelocityFromParameters();
    SetP(1, std::min(P(1) + 0.75f, 22.5f));
    CountHitAndRearm(0);
    if (contactState == 4) remainingHits = 0;
    if (contactState != 0 && contactState != 4) SetP(1, 3.0f);
    if (contactState != 0 && remainingHits > 0) {
        ++workCounters[0];
        if (workCounters[0] >= 2) {
            workCounters[0] = 0;
            contactState = 0;
        }
    }
    if (actionTicks % 4 == 0) {
        const float a = RandomFloat(360);
        SpawnHere(801, a, 10.0f + RandomFloat(8), 3.0f);
    }
    if (actionTicks % 5 == 0) SpawnHere(801, P(0), static_cast<float>(actionTicks) * 6.0f, 1.0f);
    if (actionTicks % 3 == 0) {
        const float a = RandomFloat(360);
        SpawnHere(801, a, RandomFloat(8), 2.0f);
    }
    if (frameTimer > 180 || remainingHits <= 0 || y <= GetGroundHeight()) {
        BurstShot();
        return;
    }
    MoveAnimate();
}

void JandraObject::LandBomb802() {
    if (BreakOnOwnerHit(0, 2, 3)) {
        End();
        return;
    }
    if (y > GetGroundHeight()) {
        MoveAnimate();
        return;
    }
    Se(1);
    SpawnHere(802, 0.0f, 0.0f, 1.0f);
    const float p0 = P(0);
    for (int i = 0; i < 5; ++i) {
        const float a = 20.0f - p0 - 10.0f * i + RandomFloat(8) - 4.0f;
        SpawnHere(802, a, 17.5f + RandomFloat(6), 0.0f);
    }
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * i + RandomFloat(8) - 4.0f;
        Spawn(802, x, y, a, 25.0f, 2.0f, 0, SinDeg(-a) < 0.0f ? 1 : -1);
    }
    for (int i = 0; i < 12; ++i) {
        const float a = -RandomFloat(180);
        SpawnHere(802, a, 10.0f + RandomFloat(15), 3.0f);
    }
    End();
}

void JandraObject::UpdateSpread805() {
    const int16_t s = sequenceIndex;
    if (s == 1 || s == 2) {
        if (!PuffGrow()) {
            speedY -= 0.3f;
            Spin();
            FadeOut(16);
        }
        MoveAnimate();
        return;
    }
    if (s == 4) {
        UpdateSparkB();
        return;
    }
    if (s != 0) {
        AdvanceOrEnd();
        return;
    }
    if (contactState == 5 || BreakOnOwnerHit(0, 1, 4)) {
        End();
        return;
    }
    SetP(1, P(1) * 0.92f);
    VelocityFromParameters();
    auto puff = [this] {
        const bool small = RandomInt(100) <= 50;
        const float dy = RandomFloat(60) - 30.0f;
        const float dx = RandomFloat(60) - 30.0f;
        Spawn(actionId, x + dx, y + dy, 0.0f, 0.0f, small ? 2.0f : 1.0f);
    };
    if (actionTicks % 3 == 0) puff();
    if (actionTicks % 4 == 0) {
        const float a = RandomFloat(360);
        SpawnHere(805, a, 5.0f + RandomFloat(50) * 0.1f, 4.0f);
    }
    if (CountHitAndRearm(10)) {
        End();
        return;
    }
    if (contactState != 0) {
        if (contactState == 4) {
            remainingHits = 0;
        } else if (++workCounters[0] > 9) {
            workCounters[0] = 0;
            contactState = 0;
        }
    }
    if (BoundsA()) return;
    if (actionTicks > 45 || remainingHits < 1 || P(1) <= 3.0f) {
        End();
        return;
    }
    MoveAnimate();
}

void JandraObject::UpdateRocket806() {
    switch (sequenceIndex) {
        case 0: {
            if (contactState == 5 || BreakOnOwnerHit(0, 2, 5)) {
                End();
                return;
            }
            HomeOnOpponent(0.0f, 1.0f, 100.0f);
            VelocityFromParameters();
            if (actionTicks % 3 == 0) {
                const bool small = RandomInt(100) <= 50;
                const float dy = RandomFloat(60) - 30.0f;
                const float dx = RandomFloat(60) - 30.0f;
                Spawn(806, x + dx, y + dy, 0.0f, 0.0f, small ? 2.0f : 1.0f);
                const float a = RandomFloat(360);
                SpawnHere(806, a, 10.0f + RandomFloat(100) * 0.1f, 4.0f);
            }
            if (actionTicks % 2 == 0) SpawnHere(806, 0.0f, 0.0f, 5.0f);
            if (BoundsA()) return;
            MoveAnimate();
            return;
        }
        case 1:
        case 2:
            if (actionTicks < 40 && !BreakOnOwnerHit(0, 0, 0)) {
                PuffGrow();
                MoveAnimate();
                return;
            }
            Se(1);
            End();
            for (int i = 0; i < 2; ++i) {
                const float a = RandomFloat(360);
                SpawnHere(806, a, 3.0f + RandomFloat(3), 6.0f);
            }
            for (int i = 0; i < 2; ++i) {
                const float a = RandomFloat(360);
                SpawnHere(806, a, 4.0f + RandomFloat(4), 7.0f);
            }
            return;
        case 3:
            SetScale(scaleX + 0.1f);
            if (actionTicks > 1) remainingHits = 0;
            FadeOut(40);
            AdvanceOrEnd();
            return;
        case 4: UpdateSparkB(); return;
        case 5:
            if (BreakOnOwnerHit(0, 0, 0)) {
                End();
                return;
            }
            if (actionTicks > 39) {
                End();
                SpawnHere(806, RandomFloat(360), 0.0f, 3.0f);
                for (int i = 0; i < 3; ++i) {
                    const float a = RandomFloat(360);
                    SpawnHere(806, a, 6.0f + RandomFloat(4), 4.0f);
                }
                return;
            }
            AdvanceOrEnd();
            return;
        case 6:
        case 7: UpdateRubble(); return;
        default: AdvanceOrEnd(); return;
    }
}

void JandraObject::UpdateGrenade() {
    const int16_t id = actionId;
    const Jandra* o = Owner();
    switch (sequenceIndex) {
        case 0: {
            if (id == 808 && actionTicks % 6 == 0) {
                const float sy = attackFrame ? attackFrame->anchorPoints[0].y : 0;
                Spawn(808, x, y - sy * scaleY, RandomFloat(360), 2.0f, 4.0f);
            }
            const int32_t a = OwnerAction();
            if (!o || (id == 807 && a != 412) ||
                (id == 808 && ((a != 416 && a != 412) || o->sequenceIndex == 3))) {
                End();
                return;
            }
            SetScale(scaleX + 0.05f);
            x = o->x + facing * o->SpawnX();
            y = o->y - o->SpawnY();
            const int16_t os = o->sequenceIndex;
            const int16_t of = o->frameIndex;
            if (id == 807 && os == 0 && of == 4) {
                NextSequence();
                Se(3);
                speedX = 5.0f;
                speedY = 17.5f;
                return;
            }
            if (id == 807 && os == 4 && of == 2) {
                SelectSequence(2);
                Se(3);
                speedX = 2.5f;
                speedY = 35.0f;
                return;
            }
            if (id == 808 && os == 2 && of == 1) {
                Se(3);
                NextSequence();
                speedX = 5.0f;
                speedY = 7.5f;
                return;
            }
            AdvanceOrEnd();
            return;
        }
        case 1:
        case 2: {
            if (contactState == 5 || BreakOnOwnerHit(0, 2, 5)) {
                End();
                return;
            }
            if (id == 807) rotationZ -= 12.0f;
            CountHitAndRearm(0);
            const int16_t angle = static_cast<int16_t>(std::clamp(P(0), -32768.0f, 32767.0f));
            if (id == 807) {
                const int32_t h = static_cast<int32_t>(20.0f * scaleX);
                SetHitRect(-h, h, h, -h, angle, 0, 0);
            } else {
                SetHitRect(static_cast<int32_t>(-25.0f * scaleX),
                           static_cast<int32_t>(-50.0f * scaleY),
                           static_cast<int32_t>(25.0f * scaleX), 0, angle, 0, 0);
            }
            if (y < GetGroundHeight() || remainingHits <= 0 || health <= -1000) {
                ExplodeGrenade();
                return;
            }
            if (actionTicks % 4 == 0) {
                const float a = RandomFloat(360);
                SpawnHere(id, a, 2.0f + RandomFloat(10) * 0.1f, 4.0f);
            }
            if (actionTicks % 5 == 0) {
                const float a = RandomFloat(360);
                SpawnHere(id, a, 10.0f + RandomFloat(100) * 0.1f, 3.0f);
            }
            if (x > 1380.0f || x < -100.0f || y < -100.0f) {
                End();
                return;
            }
            speedY -= 0.5f;
            MoveAnimate();
            return;
        }
        case 3:
            SpinDecay();
            SetScale(scaleX * 0.95f);
            VelocityFromParameters();
            SetP(1, P(1) * 0.95f);
            Drift(0.05f);
            FadeOut(10);
            MoveAnimate();
            return;
        case 4: UpdateSparkB(); return;
        case 6:
        case 7: UpdateRubble(); return;
        default: AdvanceOrEnd(); return;
    }
}

void JandraObject::ExplodeGrenade() {
    Se(4);
    const float lift = actionId == 808 ? 24.0f * scaleY : 0.0f;
    for (int i = 0; i < 4; ++i) {
        for (float seq : {6.0f, 7.0f}) {
            const float a = -RandomFloat(180);
            const float v = 8.0f + RandomFloat(6);
            Spawn(actionId, x + facing * 3.0f * v * CosDeg(a), y + 3.0f * v * SinDeg(-a) + lift, a,
                  v, seq);
        }
    }
    Shake(3.0f);
    End();
}

// ---- Objects 848, 990, 998, 999 -----------------------------------------------------

bool JandraObject::StartOtherObject() {
    const int16_t id = actionId;
    if (id != 848 && id != 990 && id != 998 && id != 999) return false;
    if (id == 998) return true;
    if (id == 848) rotationZ = P(0);
    SelectParameterSequence();
    if (id != 848) return true;
    const Jandra* o = Owner();
    switch (sequenceIndex) {
        case 1:
            workValues[0] = 10.0f + RandomFloat(40);
            if (o) {
                x = o->x + facing * (CosDeg(-P(0)) * workValues[0] + 58.0f);
                y = o->y + 107.0f + SinDeg(-P(0)) * workValues[0];
            }
            SpawnHere(848, 0.0f, 0.0f, 2.0f);
            break;
        case 3:
            rotationZ = RandomFloat(360);
            workValues[0] = RandomFloat(4) - 2.0f;
            break;
        case 5:
            SetScale(0.75f + RandomFloat(50) * 0.01f);
            rotationZ = RandomFloat(360);
            workValues[0] = RandomFloat(20) * 0.1f - 1.0f;
            break;
        case 6:
            SetScale(0.5f + RandomFloat(100) * 0.01f);
            for (int i = 0; i < 4; ++i) {
                const float a = RandomFloat(360);
                SpawnHere(848, a, 8.0f + RandomFloat(8), 3.0f);
            }
            for (int i = 0; i < 2; ++i) {
                const float a = RandomFloat(360);
                SpawnHere(848, a, 4.0f + RandomFloat(4), 5.0f);
            }
            break;
        case 7: SetScale(0.1f); break;
        default: break;
    }
    return true;
}

bool JandraObject::UpdateOtherObject() {
    static constexpr ActionRow<JandraObject> kRows[] = {
        {848, 848, &JandraObject::UpdateParticle848},
        {990, 990, &JandraObject::UpdateFlash990},
        {998, 998, &JandraObject::UpdateGuard998},
        {999, 999, &JandraObject::UpdateCarrier999},
    };
    return RunActionRow(*this, kRows);
}

void JandraObject::UpdateParticle848() {
    const Jandra* o = Owner();
    const int16_t s = sequenceIndex;
    const int32_t a = OwnerAction();
    switch (s) {
        case 1: {
            if (a != 408 || !o) {
                End();
                return;
            }
            float& radius = workValues[0];
            x = o->x + facing * (CosDeg(-P(0)) * radius + 58.0f);
            y = o->y + 107.0f + SinDeg(-P(0)) * radius;
            if (o->hitStop == 0) {
                ++workCounters[0];
                radius += P(1);
                SetP(1, P(1) * 0.9f);
                scaleY *= 0.9f;
                if (actionTicks % 6 == 0) {
                    const float pa = RandomFloat(360);
                    const float pv = RandomFloat(6);
                    const float dy = RandomFloat(40);
                    const float dx = RandomFloat(40);
                    Spawn(848, x - 20.0f + dx, y - 20.0f + dy, pa, pv, 3.0f);
                }
                if (workCounters[0] >= 10) {
                    End();
                    return;
                }
            }
            break;
        }
        case 2:
            SetScale(scaleX * 0.8f);
            if (scaleX <= 0.5f) FadeOut(40);
            break;
        case 3:
        case 5:
            Spin();
            VelocityFromParameters();
            SetP(1, P(1) * 0.9f);
            workValues[1] -= 0.1f;
            speedY += workValues[1];
            SetScale(scaleX * 0.97f);
            FadeOut(s == 3 ? 10 : 5);
            Move();
            break;
        case 4:
            if (!o || (a != 301 && a != 321)) {
                End();
                return;
            }
            if (o->frameIndex <= 9) {
                facing = o->facing;
                OwnerSpawnPoint(x, y);
                if (actionTicks % 2 == 0) {
                    const float a1 = RandomFloat(360);
                    SpawnHere(848, a1, 8.0f + RandomFloat(8), 3.0f);
                    const float a2 = RandomFloat(360);
                    SpawnHere(848, a2, 4.0f + RandomFloat(4), 5.0f);
                }
            } else {
                SetScale(scaleX * 0.98f);
            }
            break;
        case 6:
            SetScale(scaleX * 0.9f);
            if (actionTicks >= 4) {
                End();
                return;
            }
            break;
        case 7: {
            if (!o || (a != 304 && a != 418) || (o->sequenceIndex == 0 && o->frameIndex == 0)) {
                End();
                return;
            }
            const int16_t follow = a == 304 ? 11 : 7;
            const int16_t grow = a == 304 ? 9 : 5;
            if (o->frameIndex <= follow) {
                facing = o->facing;
                OwnerSpawnPoint(x, y);
                if (actionTicks % 2 == 0) {
                    const float pa = RandomFloat(360);
                    SpawnHere(848, pa, 2.0f + RandomFloat(3), 5.0f);
                }
            }
            if (o->frameIndex < grow) {
                SetScale(std::min(scaleX + 0.2f, 1.0f));
            } else {
                SetScale(scaleX * 0.98f);
                FadeOut(10);
            }
            break;
        }
        default: break;
    }
    if (s == 4 || s == 6) {
        AdvanceOrEnd();
        return;
    }
    if (o && o->hitStop != 0) return;
    AdvanceOrEnd();
    if ((sequenceIndex == 1 || sequenceIndex == 2) && EnteredSequence()) End();
}

void JandraObject::UpdateFlash990() {
    const Jandra* o = Owner();
    if (sequenceIndex == 0) {
        bool held = false;
        if (o) {
            const int32_t a = o->actionId;
            const int16_t f = o->frameIndex;
            const int16_t os = o->sequenceIndex;
            held = (a == 302 && ((os == 0 && f <= 9) || (os == 1 && f <= 11))) ||
                   (a == 307 && f <= 13) || ((a == 322 || a == 696) && f <= 8);
        }
        if (held) {
            facing = o->facing;
            OwnerSpawnPoint(x, y);
        } else if (frameIndex <= 6) {
            SetFrame(7);
            return;
        }
    }
    AdvanceOrEnd();
    if (sequenceIndex == 1 && EnteredSequence()) End();
}

void JandraObject::UpdateGuard998() {
    Jandra* o = Owner();
    if (sequenceIndex == 0) {
        const int32_t a = OwnerAction();
        if (o && a >= 150 && a <= 158) {
            x = o->x + 57.0f * facing;
            y = o->y + (a <= 153 ? 94.0f : a <= 157 ? 60.0f : 100.0f);
        } else {
            NextSequence();
            if (o) o->GuardLatch() = 0;
        }
        if (sequenceIndex != 1) {
            AdvanceOrEnd();
            return;
        }
    }
    speedY -= 0.2f;
    SetScale(scaleX * 0.99f);
    FadeOut(10);
    y += speedY;
    AdvanceOrEnd();
}

void JandraObject::UpdateCarrier999() {
    Jandra* o = Owner();
    if (sequenceIndex == 0 || sequenceIndex == 1) {
        if (o) o->x = x;
        if (x > 1480.0f || x < -200.0f) {
            End();
            return;
        }
        if (sequenceIndex == 1) speedY -= gravity;
    }
    MoveAnimate();
    if (alive && sequenceIndex == 1 && EnteredSequence()) {
        speedX = speedY = 15.0f;
        gravity = 0.2f;
    }
}
