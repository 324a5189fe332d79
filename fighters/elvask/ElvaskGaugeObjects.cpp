// Elvask's gauge objects of skills 3 and 4: the held charge 820, the beam
// 821 and the rock drop 822 hold the skill-3 cooldown; the barrier 825, the
// wall 826 and the spinning column 827 hold the skill-4 cooldown. While one
// lives it writes the cooldown and its base every update.
#include <algorithm>
#include <cmath>

#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "engine/MathUtil.h"
#include "fighters/elvask/Elvask.h"

namespace {}  // namespace

// ---- Gauge helpers ------------------------------------------------------------

void ElvaskObject::GaugeStart(bool handOffset) {
    SetAlpha(0);
    scaleX = 0.05f;
    scaleY = 3.0f;
    if (handOffset && attackFrame) {
        centreX = static_cast<float>(attackFrame->anchorPoints[0].x);
        centreY = -static_cast<float>(attackFrame->anchorPoints[0].y);
    } else if (!handOffset) {
        centreX = 0.0f;
        centreY = 100.0f;
    }
}

void ElvaskObject::GrowIn() {
    scaleY = std::max(scaleY - 0.2f, 1.0f);
    scaleX = std::min(scaleX + 0.1f, 1.0f);
    SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255)));
}

void ElvaskObject::GaugeFade() {
    const CharacterFrameData* f = attackFrame;
    centreX = f ? static_cast<float>(f->anchorPoints[0].x) : 0.0f;
    centreY = f ? -static_cast<float>(f->anchorPoints[0].y) : 0.0f;
    scaleX *= 0.9f;
    scaleY += workValues[0];
    workValues[0] += 0.05f;
    FadeOut(10);
}

void ElvaskObject::WriteSkill3Cooldown(bool fading) {
    if (!fighter) return;
    int32_t base = 0, held = 0;
    switch (actionId) {
        case 820:
            base = (10 - Level(102)) * 30;
            held = base + 30;
            break;
        case 821:
            base = (13 - Level(106)) * 15;
            held = base;
            break;
        default:
            base = (19 - Level(110)) * 10;
            held = base;
            break;
    }
    fighter->skill3CooldownBase = base;
    fighter->skill3Cooldown = fading ? base : held;
}

void ElvaskObject::WriteSkill4Cooldown(int32_t value, int32_t base) {
    if (!fighter) return;
    fighter->skill4CooldownBase = base;
    fighter->skill4Cooldown = value;
}

void ElvaskObject::SetWhole() {
    SetScale(1.0f);
    SetAlpha(255);
}

// ---- Start and dispatch -------------------------------------------------------

bool ElvaskObject::StartGaugeObject() {
    switch (actionId) {
        case 820:
            bonusIndex = 2;
            SelectParameterSequence();
            if (fighter) RegisterWithParent(fighter);
            remainingHits = 1;
            GaugeStart(true);
            return true;
        case 821:
            bonusIndex = 6;
            SelectParameterSequence();
            switch (sequenceIndex) {
                case 0:
                    Spawn(821, x, y, {0.0f, 0.0f, 1.0f}, 1, 0, true);
                    scaleX = 2.0f;
                    scaleY = 0.05f;
                    break;
                case 1:
                    scaleX = 16.0f;
                    scaleY = 0.05f;
                    break;
                case 2:
                    rotationZ = RandomFloat(360);
                    SetScale(0.75f + RandomFloat(75) * 0.01f);
                    speedX = 25.0f;
                    break;
                case 3: GaugeStart(true); break;
                default: break;
            }
            return true;
        case 822:
            bonusIndex = 10;
            SelectParameterSequence();
            if (sequenceIndex == 0) {
                GaugeStart(true);
            } else if (sequenceIndex == 4) {
                gravity = 0.5f;
                remainingHits = 1;
                shadow = 1;
                speedY = -45.0f;
                shadowOffset = -6.0f;
            } else if (sequenceIndex == 5) {
                rotationZ = RandomFloat(360);
                workValues[0] = RandomFloat(11) - 5.0f;
                SetScale(0.75f + RandomFloat(75) * 0.01f);
            }
            return true;
        case 825:
            bonusIndex = 3;
            SelectParameterSequence();
            switch (sequenceIndex) {
                case 0: GaugeStart(false); break;
                case 3:
                case 4:
                case 5:
                    SetAlpha(0);
                    workValues[0] = 0.7f;
                    break;
                case 6: StartPebble(); break;
                case 7: remainingHits = 1; break;
                default: break;
            }
            return true;
        case 826:
            bonusIndex = 7;
            remainingHits = 99;
            SelectParameterSequence();
            if (sequenceIndex == 0) GaugeStart(false);
            return true;
        case 827: StartColumn827(); return true;
        default: return false;
    }
}

bool ElvaskObject::UpdateGaugeObject() {
    static constexpr ActionRow<ElvaskObject> kRows[] = {
        {820, 820, &ElvaskObject::UpdateCharge820}, {821, 821, &ElvaskObject::UpdateBeam821},
        {822, 822, &ElvaskObject::UpdateRocks822},  {825, 825, &ElvaskObject::UpdateBarrier825},
        {826, 826, &ElvaskObject::UpdateWall826},   {827, 827, &ElvaskObject::UpdateColumn827},
    };
    return RunActionRow(*this, kRows);
}

// ---- 820: the held charge -----------------------------------------------------

void ElvaskObject::UpdateCharge820() {
    const int16_t s = sequenceIndex;
    const int16_t fadeSequence = s >= 4 ? 7 : 3;
    const bool holding = OwnerIn(540, 544);
    switch (s) {
        case 0:
        case 4:
            if (!holding) {
                SelectSequence(fadeSequence);
                SetWhole();
                return;
            }
            HandPoint();
            if (fighter->FrameCue() == 1) {
                SetWhole();
                NextSequence();
            } else {
                GrowIn();
                WriteSkill3Cooldown(false);
            }
            break;
        case 1:
        case 5:
            if (!holding) {
                SelectSequence(fadeSequence);
            } else {
                HandPoint();
                WriteSkill3Cooldown(false);
            }
            break;
        case 2:
        case 6:
            WriteSkill3Cooldown(false);
            if (!holding || fighter->sequenceIndex > 1)
                NextSequence();
            else
                HandPoint();
            break;
        default:
            GaugeFade();
            WriteSkill3Cooldown(true);
            break;
    }
    if (alive) AdvanceOrEnd();
}

// ---- 821: the beam ------------------------------------------------------------

void ElvaskObject::UpdateBeam821() {
    const int16_t s = sequenceIndex;
    auto hitCut = [this] {
        if (!OwnerHit()) return false;
        SelectSequence(6);
        SetWhole();
        return true;
    };
    switch (s) {
        case 0: {
            workValues[0] -= 30.0f;
            if (workCounters[0] == 0) {
                scaleY += 0.03f;
                if (actionTicks > 29) {
                    const int32_t level = Level(106);
                    remainingHits =
                        static_cast<int8_t>(3 + (level > 1) + (level > 2) + (level > 3));
                    workCounters[0] = 1;
                    actionTicks = 0;
                }
                if (BreakOnOwnerHit(0, 0, 0)) {
                    workCounters[0] = 2;
                    remainingHits = 0;
                }
            } else if (workCounters[0] == 1) {
                const float k = scaleY;
                SetHitRect(0, TruncToInt32(50.0f * k), 1280, TruncToInt32(-50.0f * k), 0, 0, 0);
                scaleY += (2.0f - scaleY) * 0.3f;
                CountHitAndRearm(0);
                RearmAfter(11, workCounters[1]);
                if (BreakOnOwnerHit(0, 0, 0)) {
                    workCounters[0] = 2;
                    remainingHits = 0;
                }
                if (remainingHits < 1 || actionTicks > 69) workCounters[0] = 2;
                if (actionTicks % 2 == 0) {
                    const float dx = RandomFloat(1280);
                    const float dy = RandomFloat(40);
                    Spawn(821, x + facing * dx, y + 20.0f - dy, {0.0f, 0.0f, 2.0f});
                }
            } else {
                scaleY *= 0.98f;
                FadeOut(10);
                if (!alive) return;
            }
            if (fighter && fighter->driftSpeed != 0.0f) {
                const float dy = SinDeg(fighter->driftAngle) * fighter->driftSpeed * 0.25f;
                if (dy != 0.0f) y += dy;
            }
            AdvanceOrEnd();
            if (alive) SetSourceRect(workValues[0], 0.0f, 1280.0f, 128.0f);
            return;
        }
        case 1:
            if (!SitOnParentOrEnd()) return;
            scaleY = parentObject->scaleY;
            SetAlpha(parentObject->Alpha());
            break;
        case 2:
            rotationZ += workValues[0];
            workValues[0] *= 0.95f;
            SetScale(scaleX + 0.0005f);
            FadeOut(4);
            if (!alive) return;
            speedX *= 0.995f;
            Move();
            break;
        case 3:
            if (hitCut()) break;
            GrowIn();
            WriteSkill3Cooldown(false);
            break;
        case 4:
            SetWhole();
            if (hitCut()) break;
            WriteSkill3Cooldown(false);
            break;
        case 5:
            if (hitCut()) break;
            if (actionTicks > 119) NextSequence();
            WriteSkill3Cooldown(false);
            break;
        default:
            GaugeFade();
            WriteSkill3Cooldown(true);
            break;
    }
    if (!alive) return;
    AdvanceOrEnd();
    if (alive && s == 4 && EnteredSequence(5)) {
        if (fighter) fighter->PlayCharacterSe(42);
        Spawn(821, 640.0f - facing * 640.0f, y + 100.0f, {0.0f, 0.0f, 0.0f});
    }
}

// ---- 822: the rock drop -------------------------------------------------------

void ElvaskObject::DropRocks822() {
    if (workCounters[1] % 5 == 0 && workValues[0] > 0.0f) {
        if (fighter) fighter->PlayCharacterSe(43);
        const float d = 75.0f * workValues[1] + 100.0f;
        Spawn(822, x + facing * d, y + 600.0f, {0.0f, 0.0f, 4.0f});
        Spawn(822, x - facing * d, y + 600.0f, {0.0f, 0.0f, 4.0f}, 1, static_cast<int8_t>(-facing));
        workValues[0] -= 1.0f;
        workValues[1] += 1.0f;
    }
    ++workCounters[1];
}

void ElvaskObject::UpdateRocks822() {
    const bool dropping = OwnerIn(550, 554);
    switch (sequenceIndex) {
        case 0: {
            if (!dropping) {
                SelectSequence(3);
                SetWhole();
                return;
            }
            HandPoint();
            if (fighter->FrameCue() == 1) {
                SetWhole();
                NextSequence();
                break;
            }
            GrowIn();
            const int32_t level = Level(110);
            workValues[0] = level > 3 ? 3.0f : level > 1 ? 2.0f : 1.0f;
            WriteSkill3Cooldown(false);
            break;
        }
        case 1:
            if (!dropping) {
                SelectSequence(3);
                break;
            }
            HandPoint();
            DropRocks822();
            WriteSkill3Cooldown(false);
            break;
        case 2:
            WriteSkill3Cooldown(false);
            if (!dropping || actionTicks > 39) {
                SelectSequence(3);
                break;
            }
            HandPoint();
            DropRocks822();
            break;
        case 3:
            GaugeFade();
            WriteSkill3Cooldown(true);
            break;
        case 4: {
            speedY -= gravity;
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            const float floor = GetGroundHeight() - ParameterFloat(1);
            if (workCounters[0] == 0) {
                if (y <= floor) {
                    if (fighter) fighter->PlayCharacterSe(44);
                    speedX = speedY = gravity = 0.0f;
                    y = floor;
                    remainingHits = 0;
                    ShakeCamera(5.0f);
                    workCounters[0] = 1;
                    for (int i = 0; i < 8; ++i) {
                        const float a = 45.0f * static_cast<float>(i) + RandomFloat(20);
                        const float v = 15.0f + RandomFloat(30) * 0.1f;
                        Spawn(822, x, y, {a, v, 5.0f}, SinDeg(-a) >= 0.0f ? -1 : 1);
                    }
                    actionTicks = 0;
                }
            } else if (actionTicks > 29) {
                FadeOut(10);
                if (!alive) return;
            }
            Move();
            break;
        }
        case 5:
            SetParameterFloat(1, ParameterFloat(1) * 0.98f);
            VelocityFromParameters();
            speedY *= 0.25f;
            SetScale(scaleX + 0.025f);
            rotationZ += workValues[0];
            workValues[0] *= 0.95f;
            FadeOut(10);
            if (!alive) return;
            Move();
            break;
        default: break;
    }
    if (alive) AdvanceOrEnd();
}

// ---- 825: the barrier ---------------------------------------------------------

void ElvaskObject::BreakBarrier825(int32_t sparks, float speed) {
    if (fighter) fighter->PlayCharacterSe(52);
    for (int32_t i = 0; i < sparks; ++i) {
        const float a = RandomFloat(360);
        const float v = speed + RandomFloat(7);
        Spawn(825, x + facing * 10.0f * v * CosDeg(-a), y + 10.0f * v * SinDeg(-a), {a, v, 6.0f});
    }
}

void ElvaskObject::UpdateBarrier825() {
    const int16_t s = sequenceIndex;
    const int32_t base = (12 - Level(103)) * 15;
    switch (s) {
        case 0:
            if (OwnerHit()) {
                SelectSequence(2);
                SetScale(1.0f);
                return;
            }
            GrowIn();
            WriteSkill4Cooldown(base, base);
            break;
        case 1:
            if (fighter && fighter->driftSpeed != 0.0f) {
                const float d = fighter->driftSpeed * 0.5f;
                const float dy = SinDeg(fighter->driftAngle) * d;
                if (dy != 0.0f) {
                    y += dy;
                    if (y <= GetGroundHeight()) y = GetGroundHeight();
                }
                x += static_cast<float>(fighter->driftDirection) * CosDeg(fighter->driftAngle) * d;
            }
            SetWhole();
            if (OwnerHit() || workCounters[0] != 0) {
                SelectSequence(2);
                if (OwnerHit()) SetScale(1.0f);
                return;
            }
            WriteSkill4Cooldown(base, base);
            break;
        case 2:
            GaugeFade();
            WriteSkill4Cooldown(base, base);
            break;
        case 3:
        case 4:
        case 5:
            if (frameIndex == 0) {
                workValues[0] = std::min(workValues[0] + 0.05f, 1.0f);
                const float e = static_cast<float>(actionTicks);
                scaleX = (1.0f + 0.1f * SinDeg(3.0f * e)) * workValues[0];
                scaleY = (1.0f + 0.1f * SinDeg(3.0f * e + 90.0f)) * workValues[0];
                SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255)));
                if (!parentObject) {
                    BreakBarrier825(8, 3.0f);
                    NextFrame();
                } else {
                    x = parentObject->x;
                    y = parentObject->y + 100.0f;
                    if (parentObject->sequenceIndex > 1) {
                        BreakBarrier825(12, 8.0f);
                        NextFrame();
                    } else if (health <= -ParameterFloat(1)) {
                        BreakBarrier825(8, 3.0f);
                        parentObject->workCounters[0] = 1;
                        NextFrame();
                    }
                }
            } else {
                SetScale(scaleX + 0.2f);
                FadeOut(15);
                if (!alive) return;
                const uint32_t r = (color >> 16) & 0xFFu, g = (color >> 8) & 0xFFu;
                color = (color & 0xFF0000FFu) | (r > 15 ? r - 15 : 0) << 16 |
                        (g > 15 ? g - 15 : 0) << 8;
            }
            break;
        case 6:
            rotationZ += workValues[0];
            workValues[0] *= 0.995f;
            speedY -= 0.5f;
            SetScale(scaleX + 0.025f);
            FadeOut(10);
            if (!alive) return;
            Move();
            break;
        case 7:
            if (actionTicks > 1) {
                End();
                return;
            }
            break;
        default: break;
    }
    if (!alive) return;
    AdvanceOrEnd();
    if (!alive) return;
    if (s == 0 && EnteredSequence(1)) {
        const int32_t level = Level(103);
        const float n = level >= 3 ? 5.0f : level >= 1 ? 4.0f : 3.0f;
        Spawn(825, x, y + 100.0f, {0.0f, 1500.0f + 750.0f * static_cast<float>(level), n}, 1, 0,
              true);
        if (fighter) fighter->PlayCharacterSe(51);
    }
    if (s >= 3 && s <= 5 && frameIndex == 1 && frameTimer == 0) {
        if (parentObject) parentObject->workCounters[0] = 1;
        BreakBarrier825(8, 3.0f);
        if (Level(103) >= 1) Spawn(825, x, y, {0.0f, 0.0f, 7.0f});
    }
}

// ---- 826: the wall ------------------------------------------------------------

bool ElvaskObject::EndingSkill4() {
    if (workCounters[0] == 0) return false;
    remainingHits = 0;
    scaleX *= 0.9f;
    scaleY += workValues[0];
    workValues[0] += 0.05f;
    WriteSkill4Cooldown(180, 180);
    FadeOut(10);
    return true;
}

void ElvaskObject::UpdateWall826() {
    if (EndingSkill4()) return;
    const int32_t level = Level(107);
    const int32_t base = 230 - 20 * level;
    const int16_t s = sequenceIndex;
    auto stop = [this] {
        if (!OwnerHit() && health >= 0) return false;
        workCounters[0] = 1;
        SetWhole();
        return true;
    };
    switch (s) {
        case 0:
        case 1:
            if (stop()) return;
            if (s == 0)
                GrowIn();
            else
                SetWhole();
            WriteSkill4Cooldown(base + 30, base);
            break;
        case 2:
            if (actionTicks % 8 == 0 && fighter) fighter->PlayCharacterSe(53);
            if (stop()) return;
            speedX = std::max(speedX - 0.75f, 1.0f);
            RearmAfter(7, workCounters[1]);
            if (actionTicks >= 8 * level + 32) NextSequence();
            WriteSkill4Cooldown(base + 30, base);
            break;
        default:
            speedX = 0.0f;
            if (frameIndex == 2 && frameTimer == 0) {
                scaleX *= 0.9f;
                scaleY += workValues[0];
                workValues[0] += 0.05f;
                FadeOut(10);
                if (!alive) return;
            }
            WriteSkill4Cooldown(base, base);
            break;
    }
    StepAndAdvance();
    if (!alive) return;
    if (EnteredSequence(1)) speedX = ParameterFloat(1);
    if (EnteredSequence(2)) speedX = std::max(speedX * 0.25f, 1.0f);
}

// ---- 827: the spinning column -------------------------------------------------

void ElvaskObject::PlaceMask827() {
    if (!maskSprite) return;
    maskSprite->x = x;
    maskSprite->y = GetGroundHeight();
}

void ElvaskObject::StartColumn827() {
    bonusIndex = 11;
    SelectParameterSequence();
    auto mask = [this] {
        SetMaskSprite(995);
        maskSprite->scaleX = maskSprite->scaleY = 10.0f;
        maskSprite->facing = facing;
        PlaceMask827();
    };
    switch (sequenceIndex) {
        case 0:
            speedY = 15.0f;
            GaugeStart(false);
            mask();
            break;
        case 6:
            rotationX = 80.0f;
            SetAlpha(0);
            rotationZ = ParameterFloat(0);
            break;
        case 7:
        case 8:
        case 9:
            rotationZ = RandomFloat(360);
            workValues[0] = RandomFloat(10) - 5.0f;
            SetScale(0.75f + RandomFloat(5) * 0.1f);
            if (sequenceIndex != 7) VelocityFromParameters();
            break;
        case 11:
            layer = SinDeg(-ParameterFloat(0)) <= 0.0f ? 1 : -1;
            SetScale(0.5f + RandomFloat(10) * 0.1f);
            rotationZ = RandomFloat(360);
            mask();
            break;
        default: break;
    }
}

void ElvaskObject::EruptColumn827() {
    if (fighter) fighter->PlayCharacterSe(55);
    const float ground = GetGroundHeight();
    NextSequence();
    const int32_t level = Level(111);
    if (level > 2) {
        SelectSequence(10);
        for (int i = 0; i < 10; ++i) {
            const float a = 36.0f * static_cast<float>(i) + RandomFloat(20);
            Spawn(827, x, y, {a, 75.0f + RandomFloat(50), 11.0f}, 1, 0, true);
        }
    }
    speedY = ParameterFloat(1);
    ShakeCamera(6.0f);
    for (int i = 0; i < 10; ++i) {
        const float a = 36.0f * static_cast<float>(i) + RandomFloat(20);
        Spawn(827, x, ground, {a, 10.0f + RandomFloat(5), 7.0f}, SinDeg(a) > 0.0f ? -1 : 1);
    }
    for (int i = 0; i < 7; ++i) {
        const float a = -40.0f - RandomFloat(100);
        const float v = 15.0f + RandomFloat(5);
        const float seq = RandomFloat(100) > 49.0f ? 9.0f : 8.0f;
        Spawn(827, x + facing * 100.0f * CosDeg(a), ground, {a, v, seq});
    }
}

void ElvaskObject::UpdateColumn827() {
    const int16_t s = sequenceIndex;
    if (s <= 5 || s == 10) {
        if (EndingSkill4()) return;
        PlaceMask827();
    }
    const int32_t level = Level(111);
    const int32_t base = (7 - level) * 30;
    const float ground = GetGroundHeight();
    auto hitStop = [this] {
        if (!OwnerHit() && health >= 0) return false;
        workCounters[0] = 1;
        SetWhole();
        speedX = speedY = 0.0f;
        return true;
    };
    switch (s) {
        case 0:
        case 1:
            if (hitStop()) return;
            GrowIn();
            WriteSkill4Cooldown(base + 30, base);
            speedY -= 1.0f;
            if (speedY < 0.0f && y <= ground) {
                if (fighter) fighter->PlayCharacterSe(54);
                SelectSequence(2);
                return;
            }
            break;
        case 2:
            if (hitStop()) return;
            WriteSkill4Cooldown(base + 30, base);
            speedY -= 1.0f;
            if (y <= ground - 200.0f) {
                SelectSequence(3);
                speedY = 0.0f;
                y = ground - 200.0f;
                return;
            }
            break;
        case 3: {
            if (OwnerHit()) {
                End();
                return;
            }
            y = ground - 200.0f;
            WriteSkill4Cooldown(base + 30, base);
            const int32_t a = target ? target->actionId : 0;
            const bool hopping = a == 98 || a == 99 || (a >= 197 && a <= 199);
            const bool near = target && std::fabs(target->x - x) <= 100.0f;
            if (!hopping && (actionTicks >= TruncToInt32(ParameterFloat(0)) || near)) {
                EruptColumn827();
                return;
            }
            if (actionTicks % 20 == 0)
                Spawn(827, x, ground, {static_cast<float>(actionTicks), 0.0f, 6.0f}, -1);
            break;
        }
        case 4:
        case 5:
        case 10:
            WriteSkill4Cooldown(s == 5 ? base : base + 30, base);
            if ((s == 4 || s == 10) && frameIndex == 0 && speedY < 0.0f) NextFrame();
            if (y > ground) {
                if (workCounters[1] == 0) {
                    remainingHits = 3;
                    workCounters[1] = 1;
                }
                speedY -= speedY > 0.0f ? 1.0f : 0.35f;
            }
            CountHitAndRearm(0);
            if (contactState != 0 && ++workCounters[4] > 1) {
                workCounters[4] = 0;
                contactState = 0;
            }
            if (y < ground - 200.0f) {
                End();
                return;
            }
            if (s == 5) {
                FadeOut(10);
                if (!alive) return;
            }
            break;
        case 6:
            SetColorFromHue(12 * actionTicks);
            SetScale(scaleX + 0.05f);
            rotationZ += 2.0f;
            if (workCounters[1] == 0) {
                if (Alpha() > 245) {
                    SetAlpha(255);
                    workCounters[1] = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 10));
                }
            } else {
                FadeOut(10);
                if (!alive) return;
            }
            break;
        case 7:
            SetParameterFloat(1, ParameterFloat(1) * 0.95f);
            workValues[1] += 0.25f;
            VelocityFromParameters();
            speedY = speedY * 0.2f + workValues[1];
            rotationZ += workValues[0];
            workValues[0] *= 0.995f;
            SetScale(scaleX + 0.02f);
            FadeOut(6);
            if (!alive) return;
            break;
        case 8:
        case 9:
            rotationZ += workValues[0];
            speedY -= 0.5f;
            if (speedY < 0.0f && y <= ground) speedY *= -0.75f;
            FadeOut(6);
            if (!alive) return;
            break;
        case 11: {
            if (!parentObject) {
                End();
                return;
            }
            const float p0 = ParameterFloat(0);
            if (parentObject->sequenceIndex == 10 && parentObject->frameIndex == 0) {
                SetParameterFloat(0, p0 + 10.0f);
                const float a = ParameterFloat(0);
                x = parentObject->x + facing * CosDeg(-a) * ParameterFloat(1);
                y = parentObject->y + 100.0f + ParameterFloat(1) * 0.25f * SinDeg(-a);
            } else {
                if (workCounters[1] == 0) {
                    speedY = parentObject->speedY;
                    workCounters[1] = 1;
                }
                speedY -= 0.5f;
                FadeOut(10);
                if (!alive) return;
                y += speedY;
            }
            layer = SinDeg(-ParameterFloat(0)) <= 0.0f ? 1 : -1;
            PlaceMask827();
            break;
        }
        default: break;
    }
    StepAndAdvance();
    if (alive && EnteredSequence(11)) SelectSequence(5);
}
