// KardisObject: the objects of skill slots 0 and 1: the fire balls 810, the
// rush's ball and rings 811, the grabbing orb 812, the laser 815, the
// eruption 816 and the blow 817.
#include <algorithm>
#include <cmath>

#include "engine/MathUtil.h"
#include "fighters/kardis/Kardis.h"

// ---- Shared steps ----

bool KardisObject::OwnerInRange(int16_t first, int16_t last) const {
    return fighter && fighter->actionId >= first && fighter->actionId <= last;
}

// One animation tick; its end, or entering one of the sequences `ends`
// (-1: none), ends the object (true).
bool KardisObject::AdvanceOrEndAt(int16_t end1, int16_t end2) {
    if (AdvanceOrEnd()) return true;
    if ((end1 >= 0 && EnteredSequence(end1)) || (end2 >= 0 && EnteredSequence(end2))) {
        End();
        return true;
    }
    return false;
}

// ---- Starts ----

bool KardisObject::StartSkillObjectA() {
    if (actionId > 817 || !IsSkillCardObject(actionId)) return false;
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    bonusIndex = SkillCardSlotOfObject(actionId);
    switch (actionId) {
        case 810:
            if (s == 0) {
                Emit(810, x, y, 1, {0.0f, 0.0f, 1.0f}, true);
                SetAlpha(0);
                remainingHits = 0;
            }
            if (s == 1 || s == 3) SetAlpha(0);
            if (s == 2) {
                rotationZ = RandomFloat(360);
                workValues[0] = RandomFloat(40) * 0.1f - 2.0f;
                workValues[1] = RandomFloat(5) * 0.01f;
                SetScale(RandomFloat(5) * 0.1f + 0.5f);
            }
            return true;
        case 811:
            if (s == 2) {
                SetScale(0.2f);
                if (fighter && fighter->SkillLevel(4) >= 2) remainingHits = 1;
            }
            if (s == 1) {
                workValues[0] = 0.0f;
                SetScale(0.0f);
            }
            return true;
        case 812:
            if (s == 1 || s == 2) {
                rotationZ = P(0);
                SetScale(P(1));
            }
            if (s == 3) {
                rotationZ = RandomFloat(360);
                SetScale(RandomFloat(10) * 0.1f + 1.0f);
            }
            return true;
        case 815:
            rotationZ = P(0);
            if (s == 5) {
                SetSourceRect(0.0f, 0.0f, 0.0f, 256.0f);
                scaleX = 1.0f;
                scaleY = 0.05f;
                Emit(815, x, y, 1, {0.0f, 0.0f, 4.0f}, true);
                Emit(815, x, y, 1, {0.0f, 0.0f, 6.0f}, true);
            }
            if (s == 7 || s == 9) remainingHits = 1;
            return true;
        case 816:
            rotationZ = P(0);
            if (s == 0 || s == 3) {
                remainingHits = 1;
                SetMaskSprite(995);
                if (maskSprite) {
                    maskSprite->x = x;
                    maskSprite->y = y;
                    maskSprite->facing = facing;
                    maskSprite->scaleX = maskSprite->scaleY = 10.0f;
                }
                Emit(816, x, y, -1, {0.0f, 0.0f, 8.0f}, true);
            }
            if (s == 7) {
                rotationZ = RandomFloat(360);
                workValues[0] = RandomFloat(12) - 6.0f;
            }
            return true;
        default:
            rotationZ = P(0);
            if (s == 1) {
                rotationY = 80.0f;
                SetScale(0.5f);
            }
            if (s == 2) {
                rotationZ = RandomFloat(360);
                SetScale(RandomFloat(50) * 0.01f + 0.75f);
                workValues[0] = RandomFloat(9) - 4.0f;
                workValues[1] = 10.0f;
            }
            if (s >= 4 && s <= 6) {
                Emit(817, x, y, 1, {0.0f, 0.3f, 1.0f});
                for (int32_t i = 0; i < 12; ++i) {
                    const float a = RandomFloat(10) + 30.0f * static_cast<float>(i);
                    const float v = RandomFloat(30) * 0.1f + 10.0f;
                    Emit(817, x, y, 1, {a, v, 2.0f});
                }
                SetScale(0.1f);
            }
            return true;
    }
}

// ---- Updates ----

bool KardisObject::UpdateSkillObjectA() {
    static constexpr ActionRow<KardisObject> kRows[] = {
        {810, 810, &KardisObject::Update810}, {811, 811, &KardisObject::Update811},
        {812, 812, &KardisObject::Update812}, {815, 815, &KardisObject::Update815},
        {816, 816, &KardisObject::Update816}, {817, 817, &KardisObject::Update817},
    };
    return RunActionRow(*this, kRows);
}

void KardisObject::Update810() {
    int16_t& detached = workCounters[1];
    const bool fed = OwnerInEither(500, 501);
    switch (sequenceIndex) {
        case 0:
            if (detached == 0) {
                if (Alpha() < 255) {
                    if (Alpha() < 225) {
                        SetAlpha(static_cast<uint8_t>(Alpha() + 30));
                    } else {
                        SetAlpha(255);
                        remainingHits = 99;
                    }
                }
                SetP(0, P(0) + (2.0f - P(1) / 240.0f) * 6.0f);
                SetP(1, P(1) * 0.96f);
                workValues[0] += 0.45f;
                workValues[1] += workValues[0];
                if (fighter) {
                    x = fighter->x + CosDeg(-P(0)) * (P(1) + 150.0f) * facing;
                    y = fighter->y + 100.0f + workValues[1];
                }
                layer = SinDeg(P(0)) > 0.0f ? -1 : 1;
                SetScale(1.0f + 0.2f * SinDeg(-P(0)));
                CountHitAndRearm(0);
                RearmAt(workCounters[0], 10);
                if (actionTicks % 3 == 0) {
                    const float a = RandomFloat(20);
                    const float b = RandomFloat(20);
                    Emit(810, x + b - 10.0f, y + a - 10.0f, layer, {0.0f, 0.0f, 2.0f});
                }
                if (!fed) {
                    detached = 1;
                    return;
                }
            } else {
                SetScale(scaleX * 0.9f);
                if (FadeOut(10)) return;
            }
            break;
        case 1:
            rotationZ += 2.0f;
            if (!objectParent || objectParent->workCounters[1] != 0) {
                End();
                return;
            }
            layer = objectParent->layer;
            SetAlpha(objectParent->Alpha());
            x = objectParent->x;
            y = objectParent->y;
            SetScale(1.0f + 0.3f * SinDeg(3.0f * static_cast<float>(actionTicks)));
            break;
        case 2:
            rotationZ += workValues[0];
            SetScale(scaleX + workValues[1]);
            break;
        case 3:
            if (detached == 0) {
                if (!fed || fighter->sequenceIndex > 1) {
                    detached = 1;
                    return;
                }
                x = fighter->x;
                y = GetGroundHeight();
                SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255)));
            } else {
                SetScale(scaleX * 0.99f);
                if (FadeOut(10)) return;
            }
            break;
        default: break;
    }
    AdvanceOrEndAt(3, -1);
}

void KardisObject::Update811() {
    if (EndIfErased()) return;
    const bool rushing = OwnerInRange(505, 508);
    const int16_t s = sequenceIndex;
    const int16_t wanted = s == 2 ? 0 : 1;
    if (!rushing || fighter->sequenceIndex != wanted) {
        End();
        return;
    }
    if (s == 2) {
        rotationZ = RandomFloat(360);
        x = fighter->x;
        y = fighter->y + (fighter->actionId >= 507 ? 125.0f : 120.0f);
        SetScale(std::min(scaleX + 0.2f, 2.5f));
        const int32_t h = TruncToInt32(50.0f * scaleX);
        SetHitRect(-h, h, h, -h, static_cast<int16_t>(TruncToInt32(P(0))), 0, 0);
    } else if (s == 0) {
        rotationZ = RandomFloat(360);
        x = fighter->x + 50.0f * facing;
        y = fighter->y + 115.0f;
    } else if (s == 1) {
        OrbitAroundOwner(11.25f, 1.5f);
    }
    if (OwnerHitStop()) return;
    AdvanceOrEndAt(2, -1);
}

void KardisObject::Update812() {
    switch (sequenceIndex) {
        case 0: {
            if (!fighter) {
                End();
                return;
            }
            const float tx = fighter->x + fighter->PointDX() * fighter->facing;
            const float ty = fighter->y - fighter->PointDY();
            rotationZ = RandomFloat(360);
            speedX = (tx - x) * 0.5f * facing;
            speedY = (ty - y) * 0.5f;
            {
                const float a = RandomFloat(360);
                const float v = RandomFloat(10) * 0.1f + 0.5f;
                Emit(812, x, y, 1, {a, v, 2.0f});
            }
            if (actionTicks % 3 == 0 && fighter->sequenceIndex < 3) {
                const float a = RandomFloat(360);
                const float v = RandomFloat(10) * 0.1f + 0.5f;
                const float yd = RandomFloat(50);
                const float xd = RandomFloat(50);
                Emit(812, x + 25.0f - xd, y + 25.0f - yd, 1, {a, v, 1.0f});
            }
            const bool grabbing = OwnerInEither(510, 511);
            if (!grabbing || (fighter->sequenceIndex == 0 && fighter->frameIndex >= 5)) {
                End();
                return;
            }
            if (fighter->sequenceIndex == 3) {
                if (fighter->actionTicks >= 61) {
                    SetScale(scaleX * 0.85f);
                } else {
                    SetScale(RandomFloat(15) * 0.1f + 2.5f);
                    if (actionTicks % 3 == 0) {
                        const float a = -RandomFloat(180);
                        const float r = RandomFloat(25) + 25.0f;
                        Emit(812, x + CosDeg(-a) * 2.0f * r * facing, y + SinDeg(-a) * 2.0f * r, 1,
                             {a, r, 3.0f});
                    }
                }
            }
            if (fighter->sequenceIndex == 4) {
                End();
                return;
            }
            Move();
            break;
        }
        case 1:
            SetScale(scaleX + 0.02f);
            Move();
            break;
        case 2:
            SetScale(scaleX + 0.05f);
            speedY = std::min(speedY + 0.75f, 12.5f);
            if (FadeToRed(12)) return;
            Move();
            break;
        case 3:
            VelocityFromParameters();
            SetP(1, P(1) * 0.8f);
            SetScale(scaleX + 0.03f);
            Move();
            break;
        default: break;
    }
    AdvanceOrEndAt(2, 4);
}

void KardisObject::Update815() {
    switch (sequenceIndex) {
        case 5: {
            int16_t& fading = workCounters[0];
            workValues[0] -= 20.0f;
            SetP(0, P(0) * 0.9f);
            rotationZ = P(0);
            const float d = TanDeg(90.0f - P(0)) * y;
            workValues[1] = std::sqrt(y * y + d * d);
            if (P(0) < 5.0f) fading = 1;
            if (fading != 0) {
                if (NarrowOut(0.01f)) return;
            } else {
                const int16_t a = fighter ? fighter->actionId : 0;
                const int16_t fs = fighter ? fighter->sequenceIndex : -1;
                const bool beaming = fs == 1 || fs == 2 || fs == 6 || fs == 7;
                if (beaming && (a == 520 || a == 521 || a == 522 || a == 523)) {
                    x = fighter->x + 137.0f * facing;
                    y = fighter->y + (a >= 522 ? 146.0f : 136.0f);
                } else {
                    fading = 1;
                }
                Emit(815, x + d * facing, 0.0f, 1, {0.0f, 0.0f, 8.0f});
                if (actionTicks % 3 == 0 && d <= 1280.0f) {
                    const bool strong = fighter && fighter->SkillLevel(1) >= 3;
                    Emit(815, x + d * facing, 0.0f, 1, {0.0f, 0.0f, strong ? 9.0f : 7.0f});
                }
                if (OwnerHit()) {
                    End();
                    return;
                }
            }
            if (AdvanceOrEndAt(8, -1)) return;
            SetSourceRect(workValues[0], 0.0f, workValues[1], 256.0f);
            return;
        }
        case 4:
            rotationZ = RandomFloat(360);
            if (Burst(4, 5)) return;
            if (objectParent) {
                x = objectParent->x;
                y = objectParent->y;
            }
            if ((!objectParent || objectParent->workCounters[0] != 0) && ShrinkAway(0.85f)) return;
            break;
        case 6: {
            if (OwnerHit() || !objectParent) {
                End();
                return;
            }
            const KardisObject& beam = *parentObject;
            rotationZ = RandomFloat(360);
            x = beam.x + beam.workValues[1] * CosDeg(-beam.rotationZ) * beam.facing;
            y = beam.y + beam.workValues[1] * SinDeg(-beam.rotationZ);
            if (beam.workCounters[0] == 0) {
                for (const float base : {10.0f, 15.0f}) {
                    const float a = RandomFloat(360);
                    const float v = RandomFloat(15) + base;
                    Emit(803, x, y, 1, {a, v, 3.0f});
                }
            } else if (ShrinkAway(0.8f)) {
                return;
            }
            break;
        }
        case 7:
        case 9:
            CountHitAndRearm(0);
            if (frameIndex < 12 && Burst(1, 2)) return;
            break;
        case 8:
            SetScale(scaleX + 0.0125f);
            if (FadeToRed(8)) return;
            break;
        default: break;
    }
    if (AdvanceOrEndAt(8, -1)) return;
    if ((sequenceIndex == 7 || sequenceIndex == 9) && EnteredFrame(1)) {
        const float ground = GetGroundHeight();
        Emit(821, x, ground, -1, {0.0f, 0.0f, 8.0f});
        for (int32_t i = 0; i < 8; ++i) {
            const float a = RandomFloat(20) + 45.0f * static_cast<float>(i);
            const float r = RandomFloat(5) + 15.0f;
            Emit(821, x, ground, SinDeg(a) > 0.0f ? -1 : 1, {a, r, 9.0f});
        }
    }
}

void KardisObject::Update816() {
    const int16_t s = sequenceIndex;
    int16_t& fading = workCounters[0];
    const auto fade = [this] {
        SetScale(scaleX - 0.05f);
        return FadeToBlue(15);
    };
    if (s <= 5) {
        CountHitAndRearm(0);
        if ((s == 0 || s == 1 || s == 3 || s == 4) && Burst(3, 5)) return;
        if (actionTicks % 2 == 0) {
            const float a = RandomFloat(360);
            const float r = RandomFloat(3) + 15.0f;
            Emit(816, x, GetGroundHeight(), SinDeg(a) >= 0.0f ? -1 : 1, {a, r, 7.0f});
        }
        if (s == 1 || s == 4) {
            const int32_t level = fighter ? fighter->SkillLevel(5) : 0;
            const int32_t hold = level >= 4 ? 40 : level >= 2 ? 30 : 20;
            if (actionTicks >= hold || remainingHits < 1) {
                NextSequence();
                return;
            }
        }
    } else if (s == 6) {
        if (fading == 0) {
            if (OwnerInEither(525, 526) && fighter->frameIndex < 14) {
                x = fighter->x;
                y = fighter->y;
            } else {
                fading = 1;
            }
        }
        if (fading != 0 && fade()) return;
    } else if (s == 7) {
        rotationZ += workValues[0];
        workValues[0] *= 0.9f;
        VelocityFromParameters();
        SetP(1, std::max(P(1) * 0.94f, 2.0f));
        workValues[0] += 1.0f;
        speedY += workValues[0];
        if (FadeToRed(8)) return;
        x += static_cast<float>(facing) * speedX;
        y += 0.2f * speedY;
    } else if (s == 8) {
        const bool parentGone =
            !objectParent || objectParent->sequenceIndex == 2 || objectParent->sequenceIndex == 5;
        if (parentGone) fading = 1;
        if (objectParent && fading == 0) {
            x = objectParent->x;
            y = objectParent->y;
        }
        if (fading != 0 && fade()) return;
    } else if (s == 9) {
        SetScale(scaleX + 0.15f);
        if (FadeToBlue(15)) return;
    }
    AdvanceOrEndAt(3, 6);
}

void KardisObject::Update817() {
    if (EndIfErased()) return;
    const bool blowing = OwnerInRange(530, 534);
    switch (sequenceIndex) {
        case 0:
            if (!blowing || fighter->sequenceIndex >= 2) {
                End();
                return;
            }
            x = fighter->x;
            y = fighter->y;
            break;
        case 1: {
            SetScale(scaleX + P(1));
            SetP(1, P(1) * 0.95f);
            if (FadeOut(10)) return;
            const int32_t g = static_cast<int32_t>(color >> 8 & 0xFFu);
            if (g >= 20) {
                const int32_t r = std::max(static_cast<int32_t>(color >> 16 & 0xFFu) - 20, 0);
                color = (color & 0xFF0000FFu) | static_cast<uint32_t>(r) << 16 |
                        static_cast<uint32_t>(g - 20) << 8;
            }
            break;
        }
        case 2:
            SetScale(scaleX + 0.01f);
            rotationZ = workValues[0];
            workValues[0] *= 0.99f;
            SetP(1, P(1) * 0.98f);
            VelocityFromParameters();
            speedX = speedX * 0.25f + workValues[1];
            workValues[1] *= 0.92f;
            if (FadeOut(7)) return;
            Move();
            break;
        case 4:
        case 5:
        case 6:
            if (!blowing) {
                End();
                return;
            }
            if (workCounters[0] == 0) {
                x = fighter->x + fighter->AnchorDX() * fighter->facing;
                y = fighter->y - fighter->AnchorDY();
                if (scaleX < 1.0f) {
                    SetScale(std::min(scaleX + 0.2f, 1.0f));
                    if (scaleX >= 1.0f) remainingHits = 3;
                }
                facing = fighter->facing;
                if (fighter->sequenceIndex >= 4) workCounters[0] = 1;
                CountHitAndRearm(0);
                RearmUnlessOverpowered(2, workCounters[2]);
            } else {
                remainingHits = 0;
                SetScale(scaleX * 0.9f);
                if (FadeToBlue(20)) return;
            }
            break;
        default: break;
    }
    AdvanceOrEndAt(2, -1);
}
