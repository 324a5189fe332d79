// Ulmeth's skill-card objects 810..827: the geyser, the boulder, the stones,
// the earth pillar, the spin aura, the stone ring, the shock wave, the
// orbiting stones, the wave rush, the snake, the crusher field and the
// curse ring.
#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/ulmeth/Ulmeth.h"

// ---- Shared steps of Ulmeth's objects -------------------------------------------

int32_t UlmethObject::Level(int32_t card) const { return fighter ? fighter->CardLevel(card) : 0; }

bool UlmethObject::OwnerIn(int16_t lo, int16_t hi, int16_t lastSequence) const {
    return fighter && fighter->actionId >= lo && fighter->actionId <= hi &&
           fighter->sequenceIndex <= lastSequence;
}

bool UlmethObject::OwnerHit() const { return fighter && fighter->IsInHitReaction(); }

float UlmethObject::OwnerAnchorX() const {
    return fighter && fighter->attackFrame
               ? static_cast<float>(fighter->attackFrame->anchorPoints[0].x)
               : 0.0f;
}

float UlmethObject::OwnerAnchorY() const {
    return fighter && fighter->attackFrame
               ? static_cast<float>(fighter->attackFrame->anchorPoints[0].y)
               : 0.0f;
}

void UlmethObject::Piece(int16_t id, std::initializer_list<float> p, int8_t l) {
    SpawnWith(id, x, y, facing, l, p, 4);
}

bool UlmethObject::FadeGR(int32_t n) { return FadeChannels(n, kFadeRed | kFadeGreen, true); }

void UlmethObject::Mask995(float px, float py, float sx, float sy) {
    SetMaskSprite(995);
    if (!maskSprite) return;
    maskSprite->x = px;
    maskSprite->y = py;
    maskSprite->scaleX = sx;
    maskSprite->scaleY = sy;
    maskSprite->facing = facing;
}

void UlmethObject::RearmEvery(int32_t k, int16_t& counter) {
    if (contactState == 0 || remainingHits < 1) return;
    if (++counter < k) return;
    counter = 0;
    contactState = 0;
}

bool UlmethObject::EndOnEntering(std::initializer_list<int16_t> sequences) {
    for (int16_t s : sequences) {
        if (!EnteredSequence(s)) continue;
        End();
        return true;
    }
    return false;
}

// ---- Starts ----------------------------------------------------------------------

bool UlmethObject::StartSkillObject() {
    const int16_t id = actionId;
    if (id < 810 || id > 827) return false;
    static constexpr int8_t kCard[18] = {0,  4, 8, -1, -1, 1,  5, 9, -1,
                                         -1, 2, 6, 10, -1, -1, 3, 7, 11};
    if (kCard[id - 810] < 0) return false;
    bonusIndex = kCard[id - 810];
    SelectParameterSequence();
    switch (id) {
        case 810: Start810(); break;
        case 811: Start811(); break;
        case 812: Start812(); break;
        case 815:
            if (sequenceIndex == 0 || sequenceIndex == 3 || sequenceIndex == 6) {
                if (fighter) RegisterWithParent(fighter);
                workValues[0] = 0.1f;
                remainingHits = 4;
                workValues[1] = 0.5f;
            } else if (sequenceIndex == 9) {
                workValues[0] = 0.5f;
            }
            break;
        case 816:
            if (sequenceIndex == 0) {
                if (fighter) RegisterWithParent(fighter);
                rotationX = 65.0f * facing;
                rotationY = -25.0f;
            }
            break;
        case 817: Start817(); break;
        case 820: Start820(); break;
        case 821: Start821(); break;
        case 825: Start825(); break;
        case 826:
            if (sequenceIndex == 0) {
                workCounters[1] = static_cast<int16_t>(1 + RandomInt(3));
            } else if (sequenceIndex == 2) {
                scaleX = 1.5f * P(1);
                scaleY = 1.5f;
            }
            break;
        case 827: Start827(); break;
        default: break;
    }
    return true;
}

void UlmethObject::Start810() {
    const float s = P(1);
    switch (sequenceIndex) {
        case 0:
            SetScale(0.1f * s);
            SpawnWith(810, x, y, facing, 1, {0.0f, s, 1.0f}, 3, true);
            break;
        case 1:
        case 4:
            remainingHits = 8;
            scaleX = sequenceIndex == 1 ? 0.1f * s : 0.1f;
            scaleY = 1.0f;
            break;
        case 2: StartDebris(); break;
        case 3:
            SetScale(0.1f * s);
            SpawnWith(810, x, y, facing, 1, {0.0f, s, 4.0f}, 3, true);
            SpawnWith(810, x, y, facing, 1, {0.0f, s, 5.0f}, 3, true);
            break;
        case 5: SetScale(0.1f); break;
        default: break;
    }
}

void UlmethObject::StartDebris() {
    VelocityFromParameters();
    SetScale(0.75f + 0.1f * RandomFloat(5));
    rotationZ = RandomFloat(360);
}

void UlmethObject::Start811() {
    switch (sequenceIndex) {
        case 1:
            for (int32_t i = 0; i < 6; ++i) {
                const float a = -45.0f - RandomFloat(90);
                Piece(811, {a, 5.0f + 0.1f * RandomFloat(30), 2.0f});
            }
            speedX = P(0);
            speedY = P(1);
            break;
        case 2: StartDebris(); break;
        case 3:
            remainingHits = 1;
            workValues[0] = 0.025f;
            break;
        case 4: workValues[0] = 0.5f; break;
        case 7:
        case 8:
        case 9: remainingHits = 1; break;
        default: break;
    }
}

void UlmethObject::Start812() {
    switch (sequenceIndex) {
        case 0:
            remainingHits = 0;
            workValues[0] = 1.0f + 0.01f * RandomFloat(75);
            workValues[1] = 0.0f;
            SetScale(0.0f);
            speedX = P(0);
            speedY = P(1);
            break;
        case 1:
            VelocityFromParameters();
            rotationZ = RandomFloat(360);
            SetScale(0.8f + 0.1f * RandomFloat(4));
            break;
        case 3:
            SetScale(P(1));
            workValues[0] = 0.025f;
            break;
        default: break;
    }
}

void UlmethObject::Start817() {
    rotationZ = P(0);
    switch (sequenceIndex) {
        case 0:
            SetScale(0.2f);
            remainingHits = 1;
            VelocityFromParameters();
            Piece(817, {RandomFloat(360), 0.0f, 1.0f, P(3)});
            break;
        case 1:
        case 3: SetColorFromHue(TruncToInt32(P(3))); break;
        case 4:
            SetScale(0.1f);
            remainingHits = 1;
            VelocityFromParameters();
            actionTicks = TruncToInt32(P(3));
            break;
        default: break;
    }
}

void UlmethObject::Start820() {
    switch (sequenceIndex) {
        case 0:
        case 5: {
            workValues[0] = sequenceIndex == 5 ? 1.0f : 0.5f;
            remainingHits = 1;
            for (int32_t i = 0; i < 10; ++i) {
                const float a = 36.0f * static_cast<float>(i) + RandomFloat(20);
                const float v = 15.0f + RandomFloat(5);
                Piece(820, {a, v, 4.0f}, SinDeg(a) >= 0.0f ? -1 : 1);
            }
            for (int32_t i = 0; i < 12; ++i) {
                const float a = -60.0f - RandomFloat(60);
                const float v = 10.0f + RandomFloat(10);
                Piece(820, {a, v, RandomInt(10) < 4 ? 2.0f : 3.0f});
            }
            for (int32_t d = 1; d >= -1; d -= 2) {
                const float side = static_cast<float>(d);
                const float angles[3] = {-40.0f - RandomFloat(30), -40.0f - RandomFloat(30),
                                         40.0f + RandomFloat(30)};
                for (float a : angles) {
                    const float v = 35.0f + RandomFloat(6);
                    SpawnWith(820, x + side * 100.0f * CosDeg(-a), y - 150.0f + 20.0f * SinDeg(-a),
                              static_cast<int8_t>(d), SinDeg(-a) >= 0.0f ? -1 : 1, {a, v, 1.0f}, 3);
                }
            }
            break;
        }
        case 1:
            Mask995(x, y + 150.0f, 10.0f, 10.0f);
            SetP(0, -std::fabs(P(0)));
            rotationZ = P(0);
            VelocityFromParameters();
            scaleX = 0.35f + 0.01f * RandomFloat(30);
            scaleX = 0.35f + 0.01f * RandomFloat(30);
            if (Level(102) >= 1) {
                scaleX = 0.75f + 0.01f * RandomFloat(30);
                scaleX = 0.75f + 0.01f * RandomFloat(30);
            }
            break;
        case 4:
            rotationZ = RandomFloat(360);
            workValues[0] = RandomFloat(9) - 4.0f;
            break;
        case 2:
        case 3:
            rotationZ = RandomFloat(360);
            SetScale(0.75f + 0.1f * RandomFloat(5));
            workValues[0] = RandomFloat(9) - 4.0f;
            VelocityFromParameters();
            break;
        default: break;
    }
}

void UlmethObject::OrbitOwner(float centreY, float flatness) {
    if (!fighter) return;
    x = fighter->x + facing * CosDeg(-P(0)) * P(1);
    y = centreY + flatness * P(1) * SinDeg(-P(0));
}

void UlmethObject::Start821() {
    switch (sequenceIndex) {
        case 0:
        case 1:
        case 4:
        case 5:
            if (sequenceIndex <= 1) SetAlpha(0);
            workValues[0] = 30.0f - RandomFloat(60);
            workValues[1] = RandomFloat(5) - 2.0f;
            SetScale(0.8f + 0.1f * RandomFloat(5));
            rotationZ = RandomFloat(360);
            if (fighter) {
                OrbitOwner(fighter->y + 100.0f, 0.2f);
                y += workValues[0];
            }
            break;
        case 2:
        case 3:
            VelocityFromParameters();
            workValues[0] = 5.0f - RandomFloat(10);
            SetScale(0.8f + 0.1f * RandomFloat(5));
            rotationZ = RandomFloat(360);
            break;
        case 6:
            rotationZ = RandomFloat(360);
            VelocityFromParameters();
            SetScale(0.8f + 0.1f * RandomFloat(5));
            workValues[0] = RandomFloat(9) - 4.0f;
            break;
        default: break;
    }
}

void UlmethObject::Start825() {
    const int16_t s = sequenceIndex;
    if (s >= 1 && s <= 3) {
        rotationZ = RandomFloat(360);
        workValues[0] = RandomFloat(9) - 4.0f;
        scaleX = 0.5f + 0.1f * RandomFloat(5);
        scaleY = 0.5f + 0.1f * RandomFloat(5);
    } else if (s >= 4 && s <= 6) {
        scaleX = 0.5f + 0.1f * RandomFloat(10);
        scaleY = 1.0f + 0.1f * RandomFloat(10);
    }
}

void UlmethObject::PlaceOnCurseRing() {
    if (!target) return;
    const float s = SinDeg(-P(0));
    x = target->x + facing * CosDeg(-P(0)) * P(1);
    y = target->y + 100.0f + 0.25f * P(1) * s;
    layer = s > 0.0f ? -1 : 1;
}

void UlmethObject::Start827() {
    if (sequenceIndex == 5) {
        SetScale(0.0f);
        PlaceOnCurseRing();
    } else if (sequenceIndex == 4) {
        scaleX = 0.75f + 0.01f * RandomFloat(75);
        scaleY = 0.75f + 0.01f * RandomFloat(75);
    }
}

// ---- Updates ---------------------------------------------------------------------

bool UlmethObject::UpdateSkillObject() {
    static constexpr ActionRow<UlmethObject> kRows[] = {
        {810, 810, &UlmethObject::Update810}, {811, 811, &UlmethObject::Update811},
        {812, 812, &UlmethObject::Update812}, {815, 815, &UlmethObject::Update815},
        {816, 816, &UlmethObject::Update816}, {817, 817, &UlmethObject::Update817},
        {820, 820, &UlmethObject::Update820}, {821, 821, &UlmethObject::Update821},
        {822, 822, &UlmethObject::Update822}, {825, 825, &UlmethObject::Update825},
        {826, 826, &UlmethObject::Update826}, {827, 827, &UlmethObject::Update827},
    };
    return RunActionRow(*this, kRows);
}

bool UlmethObject::GeyserBase(int16_t lo, int16_t hi, int16_t lastSequence, bool dropping) {
    const float s = P(1);
    if (workCounters[1] == 0) {
        if (OwnerIn(lo, hi, lastSequence)) {
            x = fighter->x;
            if (dropping) {
                workValues[2] += 0.5f;
                workValues[0] -= workValues[2] + 18.0f;
                y = fighter->y + workValues[0];
                if (GetGroundHeight() >= y) y = GetGroundHeight();
            } else {
                y = fighter->y;
            }
            if (actionTicks % 5 == 0) {
                const float a = -20.0f - RandomFloat(140);
                Piece(810, {a, RandomFloat(5), 2.0f});
            }
        } else {
            workCounters[1] = 1;
        }
        scaleX = std::min(scaleX + 0.07f * s, s);
        scaleY = scaleX;
        return false;
    }
    speedY -= 0.2f;
    scaleX *= 0.97f;
    if (scaleX < 0.01f * s) {
        End();
        return true;
    }
    if (FadeGR(5)) return true;
    scaleY = scaleX;
    return false;
}

bool UlmethObject::GeyserColumn(int16_t lo, int16_t hi, int16_t lastSequence, bool fromAir) {
    const float s = P(1);
    if (!parentObject) {
        End();
        return true;
    }
    x = parentObject->x;
    if (fromAir) {
        if (fighter) y = fighter->y;
        workValues[1] = parentObject->y - (fighter ? fighter->y : y);
        workValues[0] -= 30.0f;
    } else {
        workValues[1] = parentObject->y - y;
        workValues[0] += 30.0f;
    }
    scaleX = 2.0f * parentObject->scaleX;
    if (workCounters[1] == 0) {
        SetHitRect(TruncToInt32(-32.0f * scaleX), TruncToInt32(-workValues[1]),
                   TruncToInt32(32.0f * scaleX), 0, static_cast<int16_t>(TruncToInt32(P(0))), 0, 0);
        if (OwnerIn(lo, hi, lastSequence)) {
            CountHitAndRearm(0);
            RearmEvery(6, workCounters[0]);
        } else {
            workCounters[1] = 1;
            remainingHits = 0;
        }
        if (actionTicks % 3 == 0) {
            const float a = -30.0f - RandomFloat(120);
            Piece(810, {a, RandomFloat(8), 2.0f});
        }
        return false;
    }
    if (FadeGR(20)) return true;
    if (scaleX < 0.01f * s) {
        End();
        return true;
    }
    return false;
}

void UlmethObject::Update810() {
    const float s = P(1);
    bool ended = false;
    switch (sequenceIndex) {
        case 0: ended = GeyserBase(500, 501, 2, false); break;
        case 3: ended = GeyserBase(502, 503, 3, true); break;
        case 1: ended = GeyserColumn(500, 501, 2, false); break;
        case 4: ended = GeyserColumn(502, 503, 3, true); break;
        case 5:
            if (workCounters[0] == 0) {
                scaleX = std::min(scaleX + 0.07f * s, s);
                scaleY = scaleX;
                if (fighter) {
                    x = fighter->x;
                    y = fighter->y;
                }
                if (!OwnerIn(502, 503, 3)) workCounters[0] = 1;
            } else {
                SetScale(scaleX * 0.98f);
                ++workCounters[0];
                if (workCounters[0] >= 15) ended = FadeGR(20);
            }
            break;
        case 2:
            speedY -= 0.3f;
            SetScale(scaleX + 0.005f);
            ended = FadeGR(8);
            break;
        default: break;
    }
    if (ended || StageBox(1380.0f, -100.0f, 1000.0f, -100.0f)) return;
    Move();
    if (AdvanceOrEnd()) return;
    if (sequenceIndex == 1 || sequenceIndex == 4)
        SetSourceRect(0.0f, workValues[0], 512.0f, -workValues[1]);
}

void UlmethObject::Shatter811(int32_t count, float spread, float base) {
    for (int32_t i = 0; i < count; ++i) {
        const float a = spread == 180.0f ? -RandomFloat(180) : -45.0f - RandomFloat(90);
        Piece(811, {a, base + RandomFloat(20), 2.0f});
    }
}

void UlmethObject::GroundBurstStep(bool counting, int32_t fade) {
    if (counting) {
        CountHitAndRearm(0);
        CountGuardAndRearm(0);
        if (actionTicks >= 5) remainingHits = 0;
    }
    scaleX += 0.03f;
    workValues[0] = std::max(workValues[0] - 0.0025f, -0.025f);
    if (scaleY > 0.1f) {
        scaleY = std::max(scaleY + workValues[0], 0.1f);
    } else {
        scaleY *= 0.98f;
    }
    if (workValues[0] < 0.0f) {
        workValues[1] += 0.0015f;
        scaleX += workValues[1];
        FadeOut(fade);
    }
}

void UlmethObject::Update811() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1) {
        if (OwnerHitBreak(4, 5)) return;
        if (fighter && (fighter->actionId == 505 || fighter->actionId == 506) &&
            fighter->sequenceIndex == 0 && fighter->frameIndex == 0) {
            Shatter811(10, 180.0f, 10.0f);
            End();
            return;
        }
    }
    switch (s) {
        case 1:
            speedY -= 0.5f;
            if (HasLanded()) {
                const float ground = GetGroundHeight();
                if (ground - y <= 30.0f) {
                    y = ground;
                    speedX = speedY = 0.0f;
                    SelectSequence(0);
                    return;
                }
                Piece(811, {0.0f, 0.0f, 3.0f});
                Piece(811, {0.0f, 0.0f, 4.0f});
                Shatter811(20, 90.0f, 10.0f);
                End();
                return;
            }
            if (StageBox(1380.0f, -100.0f, 1000.0f, -100.0f)) return;
            Move();
            break;
        case 0: {
            const float ground = GetGroundHeight();
            if (ground > y) {
                y = ground;
            } else if (ground < y) {
                SelectSequence(1);
            } else if (actionTicks >= 60 && target) {
                const int32_t level = Level(104);
                const float range = level <= 1 ? 100.0f : level <= 3 ? 125.0f : 150.0f;
                if (std::fabs(target->x - x) > range) {
                    if (fighter) fighter->PlayCharacterSe(21);
                    SelectSequence(1);
                    speedX = P(0);
                    speedY = P(1);
                    return;
                }
                if (fighter) fighter->PlayCharacterSe(22);
                Piece(811, {0.0f, 0.0f, level <= 1 ? 7.0f : level <= 3 ? 8.0f : 9.0f});
                Piece(811, {0.0f, 0.0f, 4.0f});
                Shatter811(10, 90.0f, 10.0f);
                End();
                return;
            }
            break;
        }
        case 2:
            speedY -= 0.3f;
            speedX *= 0.98f;
            SetScale(scaleX + 0.005f);
            if (FadeGR(3)) return;
            Move();
            break;
        case 3:
            GroundBurstStep(true, 7);
            if (!alive) return;
            break;
        case 4:
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.9f;
            if (FadeChannels(5, kFadeRed | kFadeGreen, false)) return;
            break;
        case 7:
        case 8:
        case 9:
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            break;
        default: break;
    }
    if (AdvanceOrEnd() || EndOnEntering({2, 8, 9, 10})) return;
    if (EnteredFrame(9, 30)) {
        remainingHits = 1;
        contactState = 0;
    }
}

void UlmethObject::Update812() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0: {
            if (OwnerHitBreak(0, 2)) return;
            if (workCounters[0] == 0) {
                workValues[1] += 0.075f;
                if (workValues[1] > 1.0f) {
                    workValues[1] = 1.0f;
                    remainingHits = 1;
                    workCounters[0] = 1;
                }
                SetScale(workValues[0] * workValues[1]);
            }
            if (workCounters[0] != 0 && (actionTicks >= 181 || remainingHits < 1)) {
                Piece(812, {0.0f, 6.0f, 2.0f});
                for (int32_t i = 0; i < 2; ++i) Piece(812, {-10.0f - RandomFloat(160), 6.0f, 1.0f});
                End();
                return;
            }
            speedY -= 0.4f;
            const float ground = GetGroundHeight();
            if (ground >= y) {
                SpawnWith(812, x, ground, facing, 1, {0.0f, scaleX, 3.0f}, 4);
                Piece(812, {0.0f, 6.0f, 1.0f});
                for (int32_t i = 0; i < 2; ++i) Piece(812, {-10.0f - RandomFloat(160), 6.0f, 1.0f});
                if (fighter) fighter->PlayCharacterSe(9);
                End();
                return;
            }
            if (StageBox(1380.0f, -100.0f, 1200.0f, -200.0f)) return;
            Move();
            break;
        }
        case 1:
            speedY -= 0.3f;
            if (FadeOut(7)) return;
            SetScale(scaleX + 0.02f);
            Move();
            break;
        case 2:
            if (FadeOut(15)) return;
            SetScale(scaleX + 0.15f);
            Move();
            break;
        case 3:
            GroundBurstStep(false, 10);
            if (!alive) return;
            Move();
            break;
        default: break;
    }
    AdvanceOrEnd();
}

void UlmethObject::Update815() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1 || s == 3 || s == 4 || s == 6 || s == 7) {
        if (!OwnerIn(520, 524, 3)) {
            SelectSequence(s < 3 ? 2 : s < 6 ? 5 : 8);
            return;
        }
        x = fighter->x;
        y = fighter->y - OwnerAnchorY();
        workValues[0] += 6.0f;
        scaleX = 1.0f + 0.05f * SinDeg(workValues[0]);
        scaleY = 1.0f + 0.05f * SinDeg(workValues[0] + 90.0f);
    } else if (s == 9) {
        SetScale(scaleX + workValues[0]);
        workValues[0] *= 0.9f;
        if (FadeOut(10)) return;
    }
    if (fighter && fighter->hitStop != 0) return;
    if (AdvanceOrEnd()) return;
    EndOnEntering({3, 6, 9});
}

void UlmethObject::Update816() {
    if (!OwnerIn(525, 529, 1)) {
        End();
        return;
    }
    facing = fighter->facing;
    x = fighter->x + facing * OwnerAnchorX();
    y = fighter->y - OwnerAnchorY();
    if (sequenceIndex == 1) rotationZ += 22.5f;
    if (fighter->hitStop == 0) AdvanceOrEnd();
}

bool UlmethObject::RingGlowStep() {
    SetScale(scaleX * 0.98f);
    if (Alpha() <= 10) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - 10));
    const uint32_t g = color >> 8 & 0xFFu;
    if (g >= 20) {
        const uint32_t r = color >> 16 & 0xFFu;
        color = (color & 0xFF0000FFu) | (((r - 20) << 16) & 0xFF0000u) | ((g - 20) << 8);
    }
    return false;
}

bool UlmethObject::ShrinkAndFade(float speedFactor) {
    SetP(1, P(1) * speedFactor);
    SetScale(scaleX * 0.9f);
    return scaleX < 0.5f && FadeOut(15);
}

void UlmethObject::Update817() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            if (OwnerHitBreak(1, 4)) return;
            if (remainingHits <= 0) workCounters[0] = 2;
            SetColorFromHue(6 * actionTicks);
            if (workCounters[0] == 0) {
                SetP(1, P(1) * 0.92f);
                if (actionTicks < 11) {
                    SetScale(std::min(scaleX + 0.2f, 1.5f));
                    if (scaleX >= 1.5f) remainingHits = 1;
                }
                if (actionTicks >= 10) SetScale(scaleX * 0.9f);
                if (actionTicks == 20) {
                    if (fighter) fighter->PlayCharacterSe(33);
                    const float a =
                        target ? Atan2Deg(target->y + 100.0f - y, (target->x - x) * facing) : 0.0f;
                    Piece(817, {-a, 5.0f, 4.0f});
                    Piece(817, {-a, 0.1f, 3.0f});
                    Piece(817, {-a, 0.1f, 1.0f});
                    End();
                    return;
                }
            } else if (workCounters[0] == 2 && ShrinkAndFade(0.9f)) {
                return;
            }
            VelocityFromParameters();
            Move();
            if (StageBox(1480.0f, -200.0f, 1000.0f, -380.0f)) return;
            break;
        case 4:
            if (OwnerHitBreak(1, 4)) return;
            SetColorFromHue(6 * actionTicks);
            if (remainingHits >= 1) {
                SetP(1, std::min(P(1) + 0.75f, 30.0f));
                if (workCounters[0] == 0) {
                    SetScale(std::min(scaleX + 0.05f, 1.5f));
                    if (scaleX >= 1.5f) {
                        remainingHits = 1;
                        workCounters[0] = 1;
                    }
                }
            } else if (ShrinkAndFade(0.9f)) {
                return;
            }
            VelocityFromParameters();
            Move();
            if (StageBox(1480.0f, -200.0f, 1000.0f, -380.0f)) return;
            break;
        case 1:
            if (RingGlowStep()) return;
            break;
        case 3:
            SetScale(scaleX + P(1));
            SetP(1, P(1) * 0.98f);
            if (RingGlowStep()) return;
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    EndOnEntering({2});
}

void UlmethObject::Update820() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
        case 5:
            if (actionTicks >= 3) {
                remainingHits = 0;
                if (FadeOut(10)) return;
            }
            SetScale(scaleX + workValues[0]);
            workValues[0] *= 0.95f;
            break;
        case 1:
            if (RockRiseStep()) return;
            break;
        case 2:
        case 3:
            if (BounceStep(0.5f)) return;
            break;
        case 4:
            if (DustStep()) return;
            break;
        default: break;
    }
    if (AdvanceOrEnd()) return;
    if (sequenceIndex >= 1 && sequenceIndex <= 6 && frameTimer == 0) End();
}

bool UlmethObject::RockRiseStep() {
    if (actionTicks < 30) {
        VelocityFromParameters();
        const float v = P(1) * 0.8f;
        SetP(1, v < 1.0f ? 0.0f : v);
    } else {
        if (FadeOut(20)) return true;
        speedY -= 0.3f;
    }
    Move();
    return false;
}

bool UlmethObject::BounceStep(float pull) {
    rotationZ += workValues[0];
    speedY -= pull;
    if (speedY < 0.0f && GetGroundHeight() >= y) {
        workCounters[0] = 1;
        remainingHits = 0;
        speedY *= -0.85f;
    }
    if (actionTicks >= 30) {
        workCounters[0] = 1;
        remainingHits = 0;
    }
    if (workCounters[0] != 0 && FadeOut(7)) return true;
    Move();
    return false;
}

bool UlmethObject::DustStep() {
    if (FadeOut(5)) return true;
    SetScale(scaleX + 0.015f);
    rotationZ += workValues[0];
    workValues[0] *= 0.92f;
    VelocityFromParameters();
    SetP(1, P(1) * 0.94f);
    x += facing * speedX;
    y += 0.25f * speedY;
    return false;
}

void UlmethObject::Sparkle821(uint32_t chance) {
    if (RandomInt(100) >= chance) return;
    const float a = RandomFloat(360);
    const float v = 0.1f * RandomFloat(30);
    const float r1 = RandomFloat(40);
    const float r2 = RandomFloat(40);
    SpawnWith(821, x + 20.0f - r2, y + 20.0f - r1, facing, 1, {a, v, 6.0f}, 3);
}

void UlmethObject::Update821() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    const bool stone = s == 0 || s == 1 || s == 4 || s == 5;
    if (stone && workCounters[0] == 0) {
        Sparkle821(5);
        rotationZ += workValues[1];
        if (OwnerHitBreak(0, 4)) return;
        if (!fighter || fighter->actionId < 545 || fighter->actionId > 549) {
            workCounters[0] = 2;
            remainingHits = 0;
            return;
        }
        const float c = s <= 1 ? fighter->y - OwnerAnchorY() : fighter->floatWork1;
        OrbitOwner(c, 0.2f);
        y += workValues[0];
        layer = SinDeg(-P(0)) >= 0.0f ? -1 : 1;
        SetP(0, P(0) + 10.0f);
        const bool throwing = s <= 1 ? fighter->sequenceIndex == 3 && fighter->frameIndex == 1
                                     : fighter->sequenceIndex == 2 && fighter->frameIndex == 1;
        if (!throwing) {
            SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 30, 255)));
            StepAndAdvance();
            return;
        }
        workCounters[0] = 1;
        remainingHits = 1;
        const float frameParam = fighter->attackFrame ? fighter->attackFrame->extraValues[2] : 0;
        SetP(0, 15.0f - RandomFloat(30) + frameParam);
        SetP(1, 20.0f + RandomFloat(5));
        VelocityFromParameters();
        SetAlpha(255);
    }
    if (stone && workCounters[0] == 1) {
        Sparkle821(10);
        rotationZ += 3.0f * workValues[1];
        if (OwnerHitBreak(0, 4)) return;
        SetP(1, P(1) + 0.25f);
        VelocityFromParameters();
        CountHitAndRearm(1);
        if (contactState != 0 || GetGroundHeight() >= y) {
            if (s >= 4 && fighter) fighter->PlayCharacterSe(43);
            for (int32_t i = 0; i < 4; ++i) {
                const float a = -RandomFloat(180);
                const float v = 10.0f + RandomFloat(4);
                Piece(821, {a, v, RandomInt(100) >= 50 ? 3.0f : 2.0f});
            }
            for (int32_t i = 0; i < 6; ++i) {
                const float a = -RandomFloat(180);
                Piece(821, {a, 10.0f + RandomFloat(4), 6.0f});
            }
            End();
            return;
        }
        if (StageBox(1580.0f, -300.0f, 1200.0f, -200.0f)) return;
    } else if (stone) {
        speedY -= 0.5f;
        rotationZ += workValues[1];
        if (FadeOut(10)) return;
    } else if (s == 2 || s == 3) {
        speedX *= 0.98f;
        speedY -= 0.5f;
        rotationZ += workValues[0];
        if (FadeOut(10)) return;
    } else if (s == 6) {
        rotationZ += workValues[0];
        speedY -= 0.2f;
        speedX *= 0.99f;
        SetScale(scaleX * 0.98f);
        if (FadeOut(6)) return;
    }
    StepAndAdvance();
}

void UlmethObject::Update822() {
    if (workCounters[0] == 0) {
        if (actionTicks % 3 == 0) {
            const float a = -36.0f - RandomFloat(60);
            const float v = 5.0f + RandomFloat(10);
            const float kind = RandomInt(10) >= 6 ? 4.0f : 3.0f;
            SpawnWith(989, x + facing * (20.0f + RandomFloat(200)), y, facing, 1, {a, v, kind}, 3);
        }
        if (actionTicks % 2 == 0) {
            const float a = RandomFloat(360);
            const float v = 2.0f + RandomFloat(2);
            SpawnWith(989, x + 150.0f * facing, y, facing, SinDeg(a) > 0.0f ? -1 : 1, {a, v, 2.0f},
                      3);
        }
        if (OwnerIn(550, 554, 1)) {
            speedX = fighter->speedX;
            facing = fighter->facing;
            x = fighter->x + facing * OwnerAnchorX();
            y = fighter->y - OwnerAnchorY();
        } else {
            workCounters[0] = 1;
            Mask995(x, y, 10.0f, 10.0f);
        }
    }
    if (workCounters[0] != 0) {
        if (FadeOut(10)) return;
        speedY -= 0.4f;
        speedX = std::max(speedX - 0.35f, 0.0f);
        Move();
    }
    if (!fighter || fighter->hitStop == 0) AdvanceOrEnd();
}

void UlmethObject::Update825() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (EndIfErased() || OwnerHitBreak(3, 5)) return;
        HomeOnOpponent(0.0f, 180.0f, 100.0f);
        const float t = static_cast<float>(actionTicks);
        SetP(1, 2.0f + 2.0f * CosDeg(6.0f * t));
        VelocityFromParameters();
        const bool grown = workCounters[0] != 0;
        if (!grown) {
            workValues[2] += 0.05f;
            if (workValues[2] >= 1.0f) {
                workValues[2] = 1.0f;
                workCounters[0] = 1;
                remainingHits = 4;
            }
        } else if (SnakeContactStep()) {
            return;
        }
        scaleX = (0.9f + 0.1f * SinDeg(8.0f * t)) * workValues[2];
        scaleY = (0.9f + 0.1f * SinDeg(8.0f * t + 90.0f)) * workValues[2];
        CountHitAndRearm(1);
        if (StageBox(1380.0f, -100.0f, 1000.0f, -100.0f)) return;
        Move();
    } else if (s >= 1 && s <= 3) {
        rotationZ += workValues[0];
        SetScale(scaleX + 0.01f);
        SetP(1, P(1) * 0.95f);
        VelocityFromParameters();
        workValues[0] += 0.005f;
        speedY += workValues[0];
        if (FadeOut(4)) return;
        Move();
    } else if (s >= 4 && s <= 6) {
        speedY -= 0.1f;
        y += speedY;
    }
    if (AdvanceOrEnd()) return;
    EndOnEntering({5, 6, 7});
}

bool UlmethObject::SnakeContactStep() {
    const int32_t level = Level(103);
    if (contactState == 2) remainingHits = 0;
    if (contactState != 0 && ++workCounters[1] >= 5) {
        workCounters[1] = 0;
        contactState = 0;
        workCounters[2] = 0;
    }
    if (workCounters[2] == 0 && fighter) {
        int32_t duration = 0;
        if (contactState == 1) {
            fighter->hexKind = 1 + static_cast<int32_t>(RandomInt(3));
            workCounters[2] = 1;
            duration = (level + 5) * 60;
        } else if (contactState == 2 || contactState == 7) {
            fighter->hexKind = 1 + static_cast<int32_t>(RandomInt(3));
            workCounters[2] = 1;
            duration = level * 30;
        }
        fighter->hexTime = std::max(fighter->hexTime, duration);
    }
    const bool restarted = fighter && fighter->actionId >= 560 && fighter->actionId <= 564 &&
                           fighter->sequenceIndex == 0 && fighter->frameIndex == 0;
    if (remainingHits >= 1 && actionTicks < level * 60 + 120 && !restarted) {
        if (actionTicks % 30 == 0) {
            for (int32_t i = 0; i < 2; ++i) {
                const float a = RandomFloat(360);
                const float v = 4.0f + RandomFloat(4);
                Piece(825, {a, v, 1.0f + RandomFloat(3)});
            }
        }
        return false;
    }
    if (fighter) fighter->PlayCharacterSe(51);
    for (int32_t i = 0; i < 8; ++i) {
        const float a = 45.0f - RandomFloat(270);
        const float v = 4.0f + RandomFloat(8);
        Piece(825, {a, v, 1.0f + RandomFloat(3)});
    }
    End();
    return true;
}

void UlmethObject::Update826() {
    if (EndIfErased()) return;
    const int32_t level = Level(107);
    const int32_t life = level * 60 + 200;
    if (sequenceIndex == 0) {
        if (actionTicks % 80 == 0) Piece(826, {static_cast<float>(workCounters[1]), P(1), 2.0f});
        if (OwnerHit() || actionTicks >= life) {
            End();
            return;
        }
        AdvanceOrEnd();
        return;
    }
    if (sequenceIndex == 2) {
        if (OwnerHit()) workCounters[0] = 1;
        if (workCounters[0] == 0 && target && fighter) {
            if (target->y <= 100.0f && std::fabs(target->x - x) <= 100.0f * scaleX) {
                fighter->hexKind = TruncToInt32(P(0));
                if (!target->IsInHitReaction())
                    target->horizontalSpeedFactor = 1.0f - 0.15f * static_cast<float>(level);
                fighter->hexTime = std::max(fighter->hexTime, 10);
            }
            if (actionTicks >= life) workCounters[0] = 1;
        }
        Move();
    }
    if (AdvanceOrEnd()) return;
    EndOnEntering({3});
}

void UlmethObject::Update827() {
    if (sequenceIndex == 5) {
        if (workCounters[0] == 0) {
            rotationZ += 2.0f;
            SetScale(std::min(scaleX + 0.05f, 1.0f));
            if (fighter && fighter->curseCondition != 0) {
                SetP(0, P(0) + 1.0f + (fighter->curseActive ? 4.0f : 0.0f));
                SetP(1, 100.0f + 35.0f * SinDeg(2.0f * static_cast<float>(actionTicks)));
                PlaceOnCurseRing();
            } else {
                workCounters[0] = 1;
                if (fighter) fighter->curseRingShown = 0;
            }
        } else if (FadeOut(5)) {
            return;
        }
    } else if (sequenceIndex == 4) {
        speedY -= 0.025f;
        y += speedY;
    }
    if (AdvanceOrEnd()) return;
    EndOnEntering({5});
}
