// Tulva's story objects and the hand flashes of her strikes: the phantom's
// flashes (898), the strike flashes (899), the rods of 710 (900), the
// beacons of 720 (910), the field of 730 (920), the barrage of the
// card-driven control (930) and the storm of 781 (995). The difficulty
// scales the rods, the beacons, the field and the shards.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "common/fighters/tulva/TulvaSteps.h"
#include "earlier/fighters/tulva/Tulva.h"
#include "engine/MathUtil.h"

namespace dorna {

using tulva::Roll;

bool TulvaObject::StartStoryObject() {
    const int16_t id = actionId;
    switch (id) {
        case 898:
            SelectSequence(TruncToInt32(P(2)));
            if (sequenceIndex == 1) SetScale(2.0f);
            return true;
        case 899:
            rotationZ = P(0);
            if (P(2) > 0.0f) SelectSequence(TruncToInt32(P(2)));
            return true;
        case 900:
            rotationZ = P(0);
            SelectSequence(TruncToInt32(P(2)));
            switch (sequenceIndex) {
                case 2:
                    scaleX = 0.0f;
                    remainingHits = 4;
                    Here(900, 0.0f, 1.0f, 0.0f, true);
                    Here(900, 0.0f, -1.0f, 0.0f, true);
                    break;
                case 3: SetScale(0.75f + Roll(5) * 0.1f); break;
                case 4:
                    scaleY = 4.0f;
                    remainingHits = 1;
                    scaleX = 0.25f;
                    break;
                case 5: Here(900, 0.0f, 0.0f, 4.0f, true); break;
                case 7: remainingHits = 1; break;
                default: break;
            }
            return true;
        case 910:
            SelectSequence(TruncToInt32(P(2)));
            tulva_steps::StartPillar910(*this, [this] {
                SpawnAt(910, x, 0.0f, {0.0f, 0.0f, 6.0f}, -1, true);
            });
            if (sequenceIndex == 7) {
                SetScale(0.5f + Roll(50) * 0.01f);
                rotationZ = Roll(360);
                remainingHits = 1;
            }
            return true;
        case 920:
            SelectSequence(TruncToInt32(P(2)));
            switch (sequenceIndex) {
                case 1:
                    remainingHits = 1;
                    scaleY = 4.0f;
                    break;
                case 2:
                    remainingHits = 1;
                    SpawnAt(920, x, GetGroundHeight(), {0.0f, 0.0f, 3.0f}, -1, true);
                    Here(920, 0.0f, 0.0f, 5.0f, true);
                    Here(920, 0.0f, 0.0f, 6.0f, true);
                    SpawnAt(920, x, y, {0.0f, 0.0f, 9.0f}, -1, true);
                    break;
                case 3: SetAlpha(0); break;
                case 4: SetScale(0.5f + Roll(50) * 0.01f); break;
                case 7:
                    SetScale(0.5f + Roll(50) * 0.01f);
                    rotationZ = Roll(360);
                    remainingHits = 1;
                    break;
                default: break;
            }
            return true;
        case 930:
            rotationZ = P(0);
            SelectSequence(TruncToInt32(P(2)));
            tulva_steps::StartBolt930(*this);
            return true;
        case 995:
            screenSpace = 1;
            if (P(2) > 0.0f) SelectSequence(TruncToInt32(P(2)));
            if (sequenceIndex == 1) SetScale(1.0f + Roll(10) * 0.1f);
            return true;
        default: return false;
    }
}

bool TulvaObject::UpdateStoryObject() {
    switch (actionId) {
        case 898: Update898(); return true;
        case 899: Update899(); return true;
        case 900: Update900(); return true;
        case 910: Update910(); return true;
        case 920: Update920(); return true;
        case 930: Update930(); return true;
        case 995: Update995(); return true;
        default: return false;
    }
}

void TulvaObject::Update898() {
    if (Overpowered()) return;
    const Tulva* o = O();
    switch (sequenceIndex) {
        case 0:
            if (frameIndex == 4) {
                scaleX *= 0.995f;
                scaleY *= 0.9995f;
                if (FadeOut(5, true)) return;
            }
            break;
        case 1:
        case 2:
            if (o) {
                x = o->x;
                y = o->y + 100.0f;
            }
            if (sequenceIndex == 1) {
                if (actionTicks == 2) SetScale(1.0f);
                if (actionTicks > 30) {
                    if (FadeOut(5)) return;
                    if (Red() >= 15) {
                        SetRed(static_cast<uint8_t>(Red() - 15));
                        SetGreen(static_cast<uint8_t>(Green() - 15));
                    }
                }
                Shrink(0.95f);
            } else {
                if (actionTicks > 10) {
                    if (FadeOut(5)) return;
                    if (Red() >= 5) {
                        SetRed(static_cast<uint8_t>(Red() - 5));
                        SetGreen(static_cast<uint8_t>(Green() - 5));
                    }
                }
                Grow(0.01f);
            }
            break;
        default: break;
    }
    Animate();
}

void TulvaObject::Update899() {
    const Tulva* o = O();
    const int16_t a = OwnerAction();
    switch (sequenceIndex) {
        case 4:
            if (workCounters[0] == 0) {
                if (o) {
                    x = o->x + 166.0f * static_cast<float>(facing);
                    y = o->y + 137.0f;
                }
                if (a != 408) {
                    End();
                    return;
                }
                if (tulva_steps::SwellAtFrame8(*this, *o)) return;
            } else {
                Shrink(0.85f);
                if (scaleX <= 0.01f) {
                    End();
                    return;
                }
            }
            break;
        case 5:
            if (o) {
                x = o->x + 166.0f * static_cast<float>(facing);
                y = o->y + 137.0f;
            }
            if (actionTicks >= 6) {
                Shrink(0.85f);
                if (scaleX <= 0.01f) {
                    End();
                    return;
                }
            }
            if (a != 408 && a != 322) {
                End();
                return;
            }
            break;
        case 6:
            if (workCounters[0] == 0) {
                if (o) {
                    x = o->x + 96.0f * static_cast<float>(facing);
                    y = o->y + 129.0f;
                }
                if (a != 300 || !o || o->frameIndex >= 6) workCounters[0] = 1;
            } else {
                Shrink(0.95f);
                if (Dim(15)) return;
            }
            break;
        default: break;
    }
    Animate();
}

void TulvaObject::Update900() {
    if (OwnerDown() && workCounters[0] == 0) workCounters[0] = 1;
    const Tulva* o = O();
    switch (sequenceIndex) {
        case 0:
            EndBall(900, false, true);
            if (Ended()) return;
            break;
        case 1:
            if (!parent) {
                End();
                return;
            }
            x = parent->x;
            y = parent->y;
            Grow(0.02f);
            if (actionTicks >= 15 && Dim(10)) return;
            break;
        case 2: {
            rotationZ += P(0);
            static constexpr float kGrowth[4] = {0.025f, 0.04f, 0.06f, 0.05f};
            static constexpr float kLength[4] = {2.5f, 4.0f, 6.0f, 7.0f};
            const int32_t d = tulva::Difficulty();
            scaleX = std::min(scaleX + kGrowth[d], kLength[d]);
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            if (workCounters[0] == 1 || OwnerDown()) remainingHits = 0;
            SetHitRect(TruncToInt32(-50.0f * scaleX), 10, TruncToInt32(50.0f * scaleX), -10,
                       SaturateToInt16(TruncToInt32(rotationZ)), 0, 0);
            ContactRearm(workCounters[1], 10);
            if (remainingHits == 0 || actionTicks >= 300) {
                remainingHits = 0;
                scaleY *= 0.9f;
                if (scaleY <= 0.1f && Dim(10)) return;
            }
            x += CosDeg(-P(1)) * 3.0f * static_cast<float>(facing);
            y += SinDeg(-P(1)) * 3.0f;
            break;
        }
        case 3:
            SetParameter(1, P(1) * 0.9f);
            AimAlongParams();
            Shrink(0.9f);
            if (actionTicks >= 25 && Dim(5)) return;
            Move();
            break;
        case 4:
            if (!parent) {
                End();
                return;
            }
            x = parent->x;
            y = parent->y;
            scaleX *= 0.95f;
            break;
        case 5:
            if (OwnerAction() != 710 && workCounters[0] == 0) workCounters[0] = 1;
            if (workCounters[0] == 1) {
                Shrink(0.9f);
                if (Dim(10)) return;
            } else {
                FollowOwnerAt(100.0f, 145.0f);
                Shrink(0.9f);
            }
            break;
        case 6:
            Grow(0.3f);
            if (Dim(10)) return;
            break;
        case 7:
            if (contactState != 0 || actionTicks >= 60) {
                remainingHits = 0;
                if (Dim(15)) return;
            }
            break;
        default: break;
    }
    (void)o;
    if (Animate()) return;
    EndEntering({5});
    if (Ended()) return;
    if (sequenceIndex == 4 && frameTimer == 0 && frameIndex == 3 && opponent) {
        const float turn = 1.0f + Roll(10) * 0.1f;
        const float s = RandomInt(100) > 50 ? 1.0f : -1.0f;
        const float aim = -Atan2Deg(opponent->y + 100.0f - y, (opponent->x - x) * facing);
        Here(900, s * turn, aim, 2.0f);
        Here(900, 0.0f, 0.0f, 6.0f);
    }
}

namespace {

// The spawner of 910: how many beacons, how often, by pattern and difficulty.
struct TulvaBeacons {
    int16_t limit[4];
    int32_t period[4];
    float delay;
};
constexpr TulvaBeacons kTulvaBeacons[3] = {
    {{2, 3, 4, 5}, {45, 30, 30, 30}, 45.0f},
    {{4, 6, 8, 10}, {25, 20, 15, 13}, 15.0f},
    {{3, 4, 6, 8}, {40, 40, 40, 40}, 45.0f},
};

}  // namespace

void TulvaObject::Update910() {
    if (Overpowered()) return;
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0: {
            if (OwnerDown()) {
                End();
                return;
            }
            const float kind = P(1);
            if (kind != 0.0f && kind != 1.0f && kind != 2.0f) break;
            const TulvaBeacons& b = kTulvaBeacons[TruncToInt32(kind)];
            const int32_t d = tulva::Difficulty();
            if (actionTicks % b.period[d] != 0) break;
            if (workCounters[0] >= b.limit[d]) {
                End();
                return;
            }
            ++workCounters[0];
            const int8_t f = RandomInt(100) > 50 ? -1 : 1;
            float px = 0.0f, py = 0.0f;
            if (kind == 0.0f) {
                px = opponent ? opponent->x : x;
                py = GetGroundHeightAt(px);
            } else if (kind == 1.0f) {
                px = x + Roll(600) - 300.0f;
                py = GetGroundHeight();
            } else {
                px = Roll(1280);
            }
            const float values[3] = {0.0f, b.delay, 4.0f};
            SpawnObject(910, px, py, f, 1, values, 3);
            break;
        }
        case 1:
            scaleX *= 0.98f;
            scaleY -= 0.001f;
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            workValues[0] = std::max(workValues[0] * 0.95f, 0.05f);
            if (actionTicks >= 10 && Dim(15)) return;
            break;
        case 2:
            Grow(workValues[0]);
            workValues[0] = std::max(workValues[0] * 0.85f, 0.05f);
            if (actionTicks >= 3 && Dim(20)) return;
            break;
        case 3: {
            AimAlongParams();
            SetParameter(1, std::max(P(1) * 0.9f, 0.5f));
            x += static_cast<float>(facing) * speedX;
            y += speedY * 0.2f;
            Shrink(0.99f);
            if (actionTicks >= 12 && FadeOut(5, true)) return;
            break;
        }
        case 4:
            y *= 0.85f;
            scaleX *= 0.99f;
            scaleY *= 0.95f;
            if (static_cast<float>(actionTicks) >= P(1)) {
                GroundBlast(910, {{5.0f, 1}, {1.0f, 1}, {2.0f, -1}}, 3.0f);
                if (tulva::Difficulty() == 3) {
                    for (int i = 0; i < 7; ++i) {
                        const float a = -10.0f - Roll(160);
                        Here(910, a, 10.0f + Roll(25), 7.0f);
                    }
                }
                OwnerSe(13);
                return;
            }
            break;
        case 5:
            if (actionTicks % 4 == 0) rotationZ = Roll(360);
            Shrink(0.95f);
            workValues[0] = std::max(workValues[0] * 0.95f, 0.05f);
            if (actionTicks >= 10 && Dim(15)) return;
            break;
        case 6:
            SetAlpha(Alpha() > 245 ? 255 : static_cast<uint8_t>(Alpha() + 10));
            if (!parent) {
                End();
                return;
            }
            Grow(0.02f);
            break;
        case 7:
            if (OwnerDown() && workCounters[0] == 0) workCounters[0] = 1;
            if (actionTicks >= 60) workCounters[0] = 1;
            AimAlongParams();
            SetParameter(1, std::max(P(1) * 0.9f, 0.5f));
            if (BoxEnd()) return;
            if (contactState != 0 || workCounters[0] == 1) {
                BurstOn();
                return;
            }
            Move();
            break;
        case 8: Grow(0.05f); break;
        default: break;
    }
    if (Animate()) return;
    EndEntering({2});
}

void TulvaObject::Update920() {
    if (OwnerDown() && workCounters[0] == 0) workCounters[0] = 1;
    const TulvaObject* p = ParentObject();
    switch (sequenceIndex) {
        case 2: {
            if (OwnerAction() == 730)
                FollowOwnerAt(0.0f, 100.0f);
            else
                workCounters[0] = 1;
            if (workCounters[0] == 0) {
                int16_t& load = workCounters[1];
                if (actionTicks % 4 == 0) {
                    rotationZ = Roll(360);
                    SetScale(0.75f + Roll(75) * 0.01f);
                    const float a = Roll(360);
                    Here(920, a, 10.0f + Roll(15), 4.0f);
                }
                const int32_t c = contactState;
                if (c == 6 || c == 4 || c == 8) {
                    remainingHits = 1;
                    contactState = 0;
                    load = SaturateToInt16(load + (c == 6 ? 1 : c == 4 ? 2 : 20));
                } else if (c != 0) {
                    load = SaturateToInt16(load + 1);
                    if (load >= 10) {
                        load = 0;
                        contactState = 0;
                        remainingHits = 1;
                    }
                }
                static constexpr int32_t kLifetime[4] = {360, 480, 540, 600};
                if (actionTicks + load >= kLifetime[tulva::Difficulty()] || OwnerAction() != 730)
                    workCounters[0] = 1;
            } else {
                remainingHits = 0;
                Shrink(0.95f);
                if (Dim(10)) return;
            }
            break;
        }
        case 3:
            if (workCounters[0] != 0) {
                if (Dim(10)) return;
            } else if (p) {
                if (p->workCounters[0] == 1) {
                    workCounters[0] = 1;
                    return;
                }
                x = p->x;
                y = GetGroundHeight();
                if (p->y >= 150.0f) {
                    SetScale(1.0f);
                    SetAlpha(static_cast<uint8_t>(std::clamp(405 - TruncToInt32(p->y), 0, 255)));
                } else {
                    SetScale(1.0f + (150.0f - p->y) / 150.0f);
                    SetAlpha(255);
                }
            }
            break;
        case 9:
            if (p) {
                x = p->x;
                y = p->y;
                workCounters[0] = p->workCounters[0];
            } else {
                workCounters[0] = 1;
            }
            if (workCounters[0] == 0) {
                SetAlpha(Alpha() > 250 ? 255 : static_cast<uint8_t>(Alpha() + 5));
                SetScale(1.2f + 0.3f * SinDeg(3.0f * static_cast<float>(actionTicks)));
            } else {
                Shrink(0.995f);
                if (Dim(10)) return;
            }
            break;
        default:
            // The flash over her head, the sparks and flashes: as the field
            // of 609's.
            Update859(730);
            return;
    }
    if (Animate()) return;
    EndEntering({1, 9});
}

void TulvaObject::Update930() {
    if (OwnerDown() && workCounters[0] == 0) workCounters[0] = 1;
    switch (sequenceIndex) {
        case 0:
            AimAlongParams();
            if (BoxEnd()) return;
            if (contactState != 0 || y <= 0.0f || workCounters[0] == 1) {
                BurstOn();
                return;
            }
            Move();
            break;
        case 1: Grow(0.05f); break;
        case 2:
            if (workCounters[0] == 0) {
                scaleY = std::min(scaleY + 0.01f, 0.25f);
                if (actionTicks == 60) {
                    OwnerSe(1);
                    tulva_steps::StrikeBolt930(*this);
                    return;
                }
            } else {
                scaleY *= 0.98f;
                if (Dim(10)) return;
            }
            break;
        case 3:
            if (workCounters[0] == 0) {
                CountGrazeAndRearm(0);
                CountClashAndRearm(0);
                if (actionTicks == 30) workCounters[0] = 1;
            } else {
                remainingHits = 0;
                scaleY *= 0.98f;
                if (Dim(10)) return;
            }
            break;
        case 4:
            Grow(0.5f);
            if (actionTicks >= 10 && Dim(10)) return;
            break;
        default: break;
    }
    if (Animate()) return;
    EndEntering({2});
}

void TulvaObject::Update995() {
    const Tulva* o = O();
    const uint8_t storm = o ? static_cast<uint8_t>(o->stormLevel & 0xFF) : 0;
    const bool fading = o && o->scriptLanded > 0;
    switch (sequenceIndex) {
        case 0:
            workValues[0] -= 15.0f;
            SetGreen(storm);
            SetBlue(storm);
            SetSourcePosition(0.0f, workValues[0]);
            if (fading && FadeOut(5)) return;
            break;
        case 1:
        case 2:
            SetGreen(storm);
            SetBlue(storm);
            if (fading && FadeOut(5)) return;
            y += 30.0f;
            if (y > 800.0f) {
                End();
                return;
            }
            break;
        default: break;
    }
    Animate();
}

}  // namespace dorna
