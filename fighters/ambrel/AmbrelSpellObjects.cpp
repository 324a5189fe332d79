// AmbrelObject: the objects of the spell cards (852..861), of the story
// moves (900, 901, 902, 930) and the story scene's prop 999.
#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/ambrel/Ambrel.h"

namespace {

// The beam 821 of skill 2 and the pillars 861 (spell 611) and 901 (story
// move 720) differ only in these.
constexpr AmbrelObject::LightColumnRule kBeam{0.0f, 25, true, 50.0f, true, 0.2f, false};
constexpr AmbrelObject::LightColumnRule kSpellPillar{1.0f, 15, true, 100.0f, false, 0.1f, true};
constexpr AmbrelObject::LightColumnRule kStoryPillar{2.0f, 15, false, 100.0f, true, 0.1f, false};

}  // namespace

bool AmbrelObject::StartSpellObject() {
    switch (actionId) {
        case 852:
        case 853:
        case 854:
        case 855:
        case 856:
        case 857:
        case 861:
        case 900:
        case 901:
        case 902:
        case 999: break;
        case 930: StartBeacon(); return true;
        default: return false;
    }
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    switch (actionId) {
        case 852:
        case 855:
            if (actionId == 852) remainingHits = 1;
            StartDisc(actionId == 852 ? 991 : 993);
            break;
        case 853:
            if (s == 0) {
                speedX = P(0);
                remainingHits = 1;
                actionTicks = static_cast<int32_t>(RandomInt(360));  // a random wave phase
                SetScale(1.0f + 0.01f * RandomFloat(50));
            } else if (s == 3) {
                rotationZ = RandomFloat(360);
                workValues[0] = 0.5f;
                VelocityFromParameters();
                SetScale(1.0f + 0.1f * RandomFloat(10));
            }
            break;
        case 854:
            if (s == 0 || s == 1) {
                workValues[1] = 10.0f;
                speedY = 10.0f;
            } else if (s == 4) {
                SetScale(0.5f + 0.1f * RandomFloat(15));
            }
            break;
        case 856:
            if (s == 0) {
                remainingHits = 1;
                speedY = P(1);
            } else if (s == 1) {
                StartDebris(25);
            } else if (s == 2 || s == 4) {
                workValues[0] = s == 2 ? 1.0f : 0.6f;
            }
            break;
        case 857:
            if (s == 0) {
                remainingHits = 1;
                SetScale(0.9f + 0.01f * RandomFloat(30));
            } else if (s == 1) {
                VelocityFromParameters();
                SetScale(1.5f);
                workValues[0] = 0.25f + 0.01f * RandomFloat(75);
            } else if (s == 2) {
                for (int i = 0; i < 7; ++i) {
                    const float a = RandomFloat(360);
                    Emit(857, x, y, {a, 6.0f + RandomFloat(8), 1.0f});
                }
            } else if (s == 3) {
                VelocityFromParameters();
                SetScale(1.5f);
            }
            break;
        case 861:
            if (s == 1) {
                remainingHits = 1;
                workValues[0] = 1.0f;
            } else if (s == 4) {
                workValues[0] = 0.5f;
            }
            break;
        case 900:
            if (s == 0) {
                SetAlpha(0);
                workValues[0] = 2.0f + 0.1f * RandomFloat(20);
                if (RandomInt(100) < 50) workValues[0] = -workValues[0];
            } else if (s == 1) {
                SetScale(0.5f + 0.1f * RandomFloat(10));
            } else if (s == 2) {
                remainingHits = 1;
            } else if (s == 3) {
                rotationZ = P(0);
            } else if (s == 4) {
                remainingHits = 1;
                workValues[0] = 1.0f;
            }
            break;
        case 901:
            if (s == 1) {
                workValues[0] = 1.0f;
            } else if (s == 2 || s == 3) {
                scaleX = 2.0f;
            } else if (s == 4) {
                workValues[0] = 0.6f;
            } else if (s == 6) {
                StartDebris(15);
                workValues[1] = RandomFloat(8) - 4.0f;
            } else if (s == 7) {
                StartDebris(25);
            } else if (s >= 10 && s <= 13) {
                remainingHits = 1;
                speedY = P(1);
            }
            break;
        case 902:
            if (s == 0) {
                remainingHits = 1;
                rotationZ = P(0);
                Emit(902, x, y, {0.0f, 0.0f, 2.0f});
                Emit(902, x, y, {0.0f, 0.0f, 3.0f});
                static constexpr int16_t kLifetime[4] = {240, 300, 480, 480};
                workCounters[0] = kLifetime[MatchLevel()];
            } else if (s == 1) {
                StartDebris(15);
            }
            break;
        default:  // 999
            if (s == 2) {
                speedX = P(0);
                speedY = P(1);
            }
            break;
    }
    return true;
}

bool AmbrelObject::UpdateSpellObject() {
    switch (actionId) {
        case 852: Update852(); return true;
        case 853: Update853(); return true;
        case 854: Update854(); return true;
        case 855: Update855(); return true;
        case 856: Update856(); return true;
        case 857: Update857(); return true;
        case 861: UpdateColumn(); return true;
        case 900: Update900(); return true;
        case 901: Update901(); return true;
        case 902: Update902(); return true;
        case 930: UpdateBeacon(fighter && fighter->actionId == 732); return true;
        case 999: Update999(); return true;
        default: return false;
    }
}

bool AmbrelObject::StartDisc(int16_t trailAction, bool pathPoint) {
    if (sequenceIndex == 0) {
        CreateTrail(trailAction, 20.0f, 30, 2, 2);
        if (pathPoint) {
            workValues[0] = x;
            workValues[1] = y;
        }
        VelocityFromParameters();
        return true;
    }
    if (sequenceIndex != 1) return false;
    VelocityFromParameters();
    rotationZ = RandomFloat(360);
    SetScale(1.25f);
    return true;
}

void AmbrelObject::StartDebris(uint32_t sizeRange) {
    SetScale(1.0f + 0.1f * RandomFloat(sizeRange));
    workCounters[0] = static_cast<int16_t>(10 + RandomInt(20));
    rotationZ = RandomFloat(360);
}

bool AmbrelObject::Flash() {
    SetScale(scaleX + workValues[0]);
    workValues[0] *= 0.85f;
    return Fade(5, true);
}

bool AmbrelObject::BurstPiece(float m) {
    SetP(1, P(1) * m);
    VelocityFromParameters();
    if (actionTicks >= workCounters[0]) {
        SetScale(scaleX * 0.98f);
        if (Fade(5)) return true;
    }
    Move();
    return false;
}

void AmbrelObject::DebrisFan(int16_t id, float q) {
    for (int i = 0; i < 8; ++i) {
        const float a = -RandomFloat(160) - 10.0f;
        Emit(id, x, y, {a, 20.0f + 0.01f * RandomFloat(200), q});
    }
}

bool AmbrelObject::FlareStep() {
    SetScale(scaleX + workValues[0]);
    speedY -= 0.3f;
    workValues[0] = std::max(workValues[0] - 0.3f, 0.05f);
    return actionTicks >= 30 && Fade(15);
}

void AmbrelObject::HomingStep() {
    if (!target) return;
    const float d = static_cast<float>(facing) * (x - target->x);
    if (d < 0.0f) speedX = std::min(speedX + 0.2f, 6.0f);
    if (d > 0.0f) speedX = std::max(speedX - 0.2f, -6.0f);
    const float h = y - target->y - 100.0f;
    if (h > 0.0f) speedY = std::max(speedY - 0.2f, -6.0f);
    if (h < 0.0f) speedY = std::min(speedY + 0.2f, 6.0f);
}

bool AmbrelObject::HealingOrb(int32_t heal, float slowest, bool stopAtTimeout) {
    if (workCounters[0] != 0) {
        SetScale(scaleX * 0.98f);
        return Fade(10);
    }
    if (!fighter) return false;
    if (fighter->IsInHitReaction()) {
        workCounters[0] = 1;
        speedX = speedY = 0.0f;
        return true;
    }
    if (SquareFloat(fighter->x - x) + SquareFloat(fighter->y + 100.0f - y) <= 10000.0f) {
        Sound(22);
        for (int i = 0; i < 6; ++i) {
            const float a = RandomFloat(360);
            Emit(actionId, x, y, {a, 4.0f + RandomFloat(8), 3.0f});
        }
        // A knocked-out Ambrel is never healed.
        if (fighter->health > 0)
            fighter->health =
                static_cast<int16_t>(std::min<int32_t>(fighter->health + heal, fighter->maxHealth));
        End();
        return true;
    }
    SetP(1, std::max(P(1) * 0.92f, slowest));
    VelocityFromParameters();
    workValues[1] = std::min(workValues[1] + 0.01f, 2.0f);
    speedY += workValues[1];
    if (actionTicks > 179) {
        workCounters[0] = 1;
        speedX = speedY = 0.0f;
        return stopAtTimeout;
    }
    return false;
}

bool AmbrelObject::OwnerDown() const { return fighter && fighter->health < 1; }

bool AmbrelObject::OpponentDown() const { return target && target->health < 1; }

void AmbrelObject::Update852() {
    if (EndIfErased()) return;
    if (sequenceIndex == 0) {
        if (BurstOnSignal()) {
            End();
            return;
        }
        WobbleFlight(false);
        CountHitAndRearm(0);
        CountGuardAndRearm(2);
        if (contactState != 0) {
            Burst(852, 5.0f, 50, 1.0f);
            Remnant();
            End();
            return;
        }
    } else if (sequenceIndex == 1 && RingPiece()) {
        return;
    }
    TailA();
}

void AmbrelObject::Update853() {
    const float t = static_cast<float>(actionTicks);
    switch (sequenceIndex) {
        case 0:
            speedX += 0.1f;
            speedY = SinDeg(3.0f * t) * P(1);
            CountHitAndRearm(0);
            if (actionTicks % 3 == 0) {
                const float dy = -25.0f + RandomFloat(50);
                const float dx = -25.0f + RandomFloat(50);
                SpawnWith(853, x + dx, y + dy, facing, -1, {0.0f, 0.0f, 1.0f}, 3);
            }
            break;
        case 1:
            if (Fade(13)) return;
            SetScale(scaleX * 0.94f);
            speedY -= 0.1f;
            break;
        case 3:
            if (FlareStep()) return;
            break;
        default: break;
    }
    if (EndOutside(-200.0f, 1480.0f, -600.0f, 1860.0f)) return;
    TailC();
}

void AmbrelObject::PlaceLight(bool ownRing) {
    const float cx = ownRing || !target ? (fighter ? fighter->x : x) : target->x;
    const float ownerY = fighter ? fighter->y : 0.0f;
    x = cx + static_cast<float>(facing) * CosDeg(-P(0)) * P(1);
    y = 0.2f * (SinDeg(-P(0)) * P(1) + ownerY) + 100.0f + workValues[0];
}

void AmbrelObject::Update854() {
    if (sequenceIndex == 4) {
        SetScale(scaleX * 0.98f);
        VelocityFromParameters();
        SetP(1, P(1) * 0.95f);
        if (actionTicks >= 30 && Fade(15)) return;
        TailC();
        return;
    }
    if (sequenceIndex == 5) {
        SetScale(scaleX + 0.2f);
        if (Fade(15)) return;
        TailD();
        return;
    }
    if (sequenceIndex > 1) {
        TailD();
        return;
    }
    // The two rings: Ambrel's (sequence 0) flies to the opponent and gives
    // action 604 its signal; the opponent's (1) turns the other way and
    // flies to Ambrel.
    const bool own = sequenceIndex == 0;
    if (!fighter || !target || fighter->actionId != 604) {
        End();
        return;
    }
    const float turn = own ? 2.0f : -2.0f;
    const auto sineLayer = [this] { layer = SinDeg(P(0)) < 0.0f ? 1 : -1; };
    int16_t& phase = workCounters[0];
    if (phase == 0) {
        SetP(0, P(0) + turn);
        PlaceLight(own);
        sineLayer();
        SetP(1, P(1) + workValues[1]);
        workValues[1] *= 0.95f;
        workValues[0] += speedY;
        if (y >= 150.0f) {
            speedY -= 0.5f;
            if (speedY < 0.0f) phase = 1;
        }
    }
    if (phase == 1) {
        SetP(0, P(0) + turn);
        PlaceLight(own);
        sineLayer();
        if (++workCounters[1] > 44) {
            phase = 2;
            workCounters[1] = 0;
        }
    }
    if (phase == 2) {
        SetP(1, std::max(P(1) - 10.0f, 0.0f));
        PlaceLight(own);
        if (own)
            layer = 1;
        else
            sineLayer();
        if (P(1) == 0.0f) phase = 3;
    }
    if (phase == 3) {
        const float goalX = own ? target->x : fighter->x;
        const float goalY = (own ? target->y : fighter->y) + 100.0f;
        SetP(0, -Atan2Deg(goalY - y, static_cast<float>(facing) * (goalX - x)));
        SetVelocityFromAngle(P(0), 20.0f);
        if (SquareFloat(goalX - x) + SquareFloat(goalY - y) <= 100.0f) {
            x = goalX;
            y = goalY;
            if (own && fighter->actionWork1 == 0) fighter->actionWork1 = 1;
            End();
            return;
        }
        Move();
    }
    AdvanceOrEnd();
}

void AmbrelObject::Update855() {
    if (EndIfErased()) return;
    if (sequenceIndex == 0) {
        if (BurstOnSignal()) {
            End();
            return;
        }
        SetScale(1.0f + 0.2f * SinDeg(3.0f * static_cast<float>(actionTicks)));
        HomingStep();
        if (actionTicks >= 900) {
            Burst(855, 5.0f, 50, 1.0f);
            Remnant();
            End();
            return;
        }
        if (OpponentDown() || OwnerDown()) {
            Burst(855, 5.0f, 50, 1.0f);
            End();
            return;
        }
        Move();
    } else if (sequenceIndex == 1 && RingPiece()) {
        return;
    }
    TailA();
}

void AmbrelObject::Update856() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0: {
            const float a = RandomFloat(360);
            const float s = 5.0f + 0.01f * RandomFloat(50);
            const float dy = 30.0f - RandomFloat(60);
            const float dx = 30.0f - RandomFloat(60);
            Emit(856, x + dx, y + dy, {a, s, 1.0f});
            if (actionTicks % 2 == 0) Emit(856, x, y, {P(0), 0.0f, 4.0f});
            if (HasLanded()) {
                ShakeCamera(5.0f);
                Sound(54);
                DebrisFan(856, 1.0f);
                SpawnWith(856, x, y, facing, -1, {0.0f, 0.0f, 2.0f}, 3);
                End();
                return;
            }
            y += speedY;  // straight down
            break;
        }
        case 1:
            if (BurstPiece(0.95f)) return;
            break;
        case 2:
        case 4:
            if (Flash()) return;
            break;
        default: break;
    }
    AdvanceOrEnd();
}

bool AmbrelObject::HealerStep(int32_t heal, float slowest, bool stopAtTimeout) {
    switch (sequenceIndex) {
        case 0:
        case 4:
            if (Break(4, 5)) return true;
            // One healing burst per link, from a hit that staggers (1; a hit
            // without stagger is 7).
            if (contactState == 1 && workCounters[0] == 0 && target) {
                Emit(actionId, target->x, target->y + 100.0f, {0.0f, 0.0f, 2.0f});
                workCounters[0] = 1;
            }
            CountHitAndRearm(0);
            break;
        case 1:
            if (HealingOrb(heal, slowest, stopAtTimeout)) return true;
            break;
        case 2:
            SetScale(scaleX * 0.97f);
            if (Fade(15)) return true;
            break;
        case 3:
            SetScale(scaleX * 0.99f);
            VelocityFromParameters();
            SetP(1, P(1) * 0.97f);
            if (Fade(10)) return true;
            break;
        default: break;
    }
    Move();
    return AdvanceOrEnd();
}

void AmbrelObject::Update857() {
    if (HealerStep(25, workValues[0], true)) return;
    if (EnteredFrame(0, 6) && ((facing == 1 && x < 1280.0f) || (facing == -1 && x > 0.0f))) {
        Emit(857, x + 150.0f * facing, y, {0.0f, 0.0f, 0.0f});
        Sound(20);
        if (fighter) fighter->SparkRing(x + 180.0f * facing, y, 12, 30.0f, 30, 10.0f, facing);
    }
    if (EnteredSequence(1) || EnteredSequence(2)) End();
}

void AmbrelObject::UpdateColumn() {
    const LightColumnRule& rule = actionId == 821   ? kBeam
                                  : actionId == 861 ? kSpellPillar
                                                    : kStoryPillar;
    if (EndIfErased()) return;
    const float w = rule.width > 0.0f ? rule.width : P(0);
    float& v = workValues[0];
    switch (sequenceIndex) {
        case 0:
            SetScale(scaleX * 0.9f);
            if (actionTicks >= rule.gatherTicks) {
                if (actionTicks == rule.gatherTicks) Emit(actionId, x, y, {P(0), 0.0f, 1.0f});
                if (Fade(10)) return;
            }
            break;
        case 1:
            if (rule.shotHits) {
                CountHitAndRearm(0);
                if (actionTicks >= 4) remainingHits = 0;
            }
            if (v == 0.0f) {
                if (Fade(10)) return;
            } else {
                scaleX = w * (1.0f - v);
                v *= 0.75f;
                if (v <= 0.01f) {
                    v = 0.0f;
                    Emit(actionId, x, y, {P(0), 0.0f, 2.0f});
                    Emit(actionId, x, y, {P(0), 0.0f, 3.0f});
                }
            }
            break;
        case 2:
        case 3: {
            const bool pillar = sequenceIndex == 2;
            v += pillar ? 2.0f + 10.0f * (w - scaleX) : 8.0f + 30.0f * (w - scaleX);
            SetSourcePosition(v, 0.0f);
            bool fading;
            if (pillar || !rule.overlayTimed) {
                if (workCounters[0] == 0 && ColumnEnds()) workCounters[0] = 1;
                fading = workCounters[0] == 1;
            } else {
                fading = actionTicks >= 180;
            }
            if (fading) {
                if (Fade(5)) return;
                scaleX *= 0.98f;
            } else if (pillar && target &&
                       std::fabs(x - target->x) <=
                           (rule.radiusScales ? rule.slowRadius * scaleX : rule.slowRadius)) {
                target->horizontalSpeedFactor = rule.slowFactor;
            }
            break;
        }
        case 4:
            if (Flash()) return;
            break;
        default: break;
    }
    TailD();
}

bool AmbrelObject::ColumnEnds() const {
    if (actionId == 821) {
        const float life = 30.0f * static_cast<float>(OwnerSkillLevel(6) + 6);
        return static_cast<float>(actionTicks) >= life || OwnerAtActionStart(545, 546);
    }
    if (actionId == 901) return !fighter || fighter->actionId != 720;
    return actionTicks > 359 || OpponentDown();
}

void AmbrelObject::Update900() {
    if (EndIfErased()) return;
    const float t = static_cast<float>(actionTicks);
    switch (sequenceIndex) {
        case 0: {
            if (OwnerDown()) {
                for (int i = 0; i < 4; ++i) {
                    const float a = RandomFloat(360);
                    Emit(900, x, y, {a, 6.0f + RandomFloat(10), 1.0f});
                }
                End();
                return;
            }
            const int32_t alpha = Alpha();
            SetAlpha(alpha < 245 ? static_cast<uint8_t>(alpha + 10) : 255);
            speedY = SinDeg(4.0f * t) * workValues[0];
            SetScale(1.0f + 0.2f * SinDeg(6.0f * t));
            Move();
            if (fighter && fighter->actionId == 711 && fighter->actionWork1 == 1)
                workCounters[0] = 1;
            // Orb n (made with 2n) wakes on the 4n-th update of the release.
            if (workCounters[0] == 1 && ++workCounters[1] >= 2.0f * P(1)) {
                remainingHits = 1;
                SelectSequence(2);
                SetAlpha(255);
                Emit(900, x, y, {0.0f, 0.0f, 3.0f});
                if (MatchLevel() == 3) {
                    for (int i = 0; i < 4; ++i) {
                        const float a = RandomFloat(360);
                        Emit(900, x, y, {a, 6.0f + RandomFloat(16), 4.0f});
                    }
                }
                speedX = speedY = 0.0f;
                SetScale(1.0f);
                return;
            }
            break;
        }
        case 1:
            SetP(1, std::max(P(1) - 0.5f, 0.2f));
            VelocityFromParameters();
            if (Fade(10)) return;
            Move();
            break;
        case 2:
            if (actionTicks >= 60) {
                remainingHits = 0;
                SetScale(scaleX * 0.95f);
                if (Fade(10)) return;
            } else {
                CountHitAndRearm(0);
            }
            break;
        case 3:
            SetScale(scaleX + 0.3f);
            if (Fade(20)) return;
            break;
        case 4:
            workValues[0] = std::max(workValues[0] * 0.7f, 0.25f);
            HomeOnOpponent(0.0f, 0.5f, 100.0f);
            SetVelocityFromAngle(P(0), P(1) * workValues[0]);
            CountHitAndRearm(2);
            if (remainingHits < 1 || OwnerDown() || actionTicks > 179) workCounters[0] = 1;
            if (workCounters[0] == 1) {
                remainingHits = 0;
                if (Fade(10)) return;
            }
            Move();
            if (EndOutside(-100.0f, 1380.0f, -200.0f, 1060.0f)) return;
            break;
        case 6:
            SetScale(scaleX + 0.5f);
            if (Fade(8, true)) return;
            break;
        default: break;
    }
    TailD();
}

void AmbrelObject::Update901() {
    const int16_t s = sequenceIndex;
    if (s <= 4) {
        UpdateColumn();
        return;
    }
    if (EndIfErased()) return;
    switch (s) {
        case 6:
            SetP(1, P(1) * 0.95f);
            VelocityFromParameters();
            rotationZ += workValues[1];
            workValues[1] *= 0.95f;
            SetScale(scaleX + 0.005f);
            if (Fade(5)) return;
            StepAndAdvance();
            return;
        case 7:
            if (BurstPiece(0.95f)) return;
            AdvanceOrEnd();
            return;
        case 8:
        case 9:
            if (s == 9) SetScale(scaleX * 0.98f);
            if (actionTicks >= 6 && Fade(5, true)) return;
            TailD();
            return;
        default: break;
    }
    if (s < 10 || s > 13) {
        AdvanceOrEnd();
        return;
    }
    // The boulder, one picture per match level.
    const float a = RandomFloat(360);
    Emit(901, x, y, {a, 5.0f + 0.01f * RandomFloat(50), 6.0f});
    if (HasLanded()) {
        Sound(54);
        DebrisFan(901, 7.0f);
        SpawnWith(901, x, y, facing, -1, {0.0f, 0.0f, 8.0f}, 3);
        SpawnWith(901, x, y, facing, -1, {0.0f, 0.0f, 9.0f}, 3);
        End();
        return;
    }
    y += speedY;
    AdvanceOrEnd();
}

void AmbrelObject::Update902() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            CountHitAndRearm(0);
            CountGuardAndRearm(1);
            // Any contact but a graze uses the needle up.
            if (remainingHits < 1 || OwnerDown() || actionTicks >= workCounters[0]) {
                for (int i = 0; i < 4; ++i) {
                    const float a = 90.0f * static_cast<float>(i) + RandomFloat(40);
                    Emit(902, x, y, {a, 15.0f + 0.01f * RandomFloat(150), 1.0f});
                }
                End();
                return;
            }
            VelocityFromParameters();
            TailC();
            return;
        case 1:
            if (BurstPiece(0.9f)) return;
            AdvanceOrEnd();
            return;
        case 2:
            SetScale(scaleX + 0.15f);
            if (Fade(10)) return;
            break;
        case 3:
            SetScale(scaleX * 0.95f);
            if (Fade(5)) return;
            break;
        default: break;
    }
    TailD();
}

void AmbrelObject::Update999() {
    if (!fighter) {
        End();
        return;
    }
    switch (sequenceIndex) {
        case 0:
        case 1:
            // The prop carries Ambrel along.
            fighter->x = x;
            if (x > 1480.0f || x < -200.0f) {
                End();
                return;
            }
            if (sequenceIndex == 1) speedY -= gravity;
            break;
        case 2: {
            speedY -= 0.35f;
            const float ground = GetGroundHeight();
            if (y + speedY <= ground) {
                fighter->fighterWord1 = 1;
                y = ground;
                speedX = speedY = gravity = 0.0f;
                SelectSequence(3);
                return;
            }
            break;
        }
        case 4:
            if (fighter->fighterWord == 1) {
                NextSequence();
                facing = 1;
                return;
            }
            break;
        case 6: speedY -= gravity; break;
        default: break;
    }
    Move();
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(1) || EnteredSequence(6)) {
        Launch(15.0f, 15.0f, 0.2f);
    }
}
