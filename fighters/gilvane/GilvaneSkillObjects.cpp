// Gilvane's objects of the skills built so far: the bursting bolt 810, the
// pillar 815 that rises out of the ground inside its mask, the wind motes
// 820 and the falling block 830 (also drawn inside a mask while it rises).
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

uint8_t ColourByte(uint32_t colour, int byte) {
    return static_cast<uint8_t>((colour >> (8 * byte)) & 0xFFu);
}

}  // namespace

bool GilvaneObject::StartSkillObject() {
    switch (actionId) {
        case 810:
            remainingHits = 1;
            rotationZ = P(0);
            bonusIndex = 0;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0 || sequenceIndex == 6) Spawn(810, x, y, {P(0), 0.0f, 4.0f});
            if (sequenceIndex == 0 || sequenceIndex == 1 || sequenceIndex == 6)
                Velocity(P(0), P(1));
            if (sequenceIndex == 5) {
                SetScale(0.8f + 0.01f * RandomFloat(70));
                workValues[0] = 3.0f - RandomFloat(6);
            }
            return true;
        case 815:
            workValues[0] = 0.5f;
            bonusIndex = 1;
            SelectSequence(SequenceParameter());
            switch (sequenceIndex) {
                case 0:
                    remainingHits = 3;
                    SetScale(P(0));
                    PlaceMask(x, Ground(), 1.0f, 1.0f);
                    contactState = 0;
                    speedY = P(1);
                    break;
                case 2: SetScale(P(1)); break;
                case 3:
                    SetAlpha(0);
                    rotationZ = P(0);
                    rotationX = 85.0f;
                    break;
                case 5:
                    rotationZ = RandomFloat(360);
                    SetScale(1.0f + 0.01f * RandomFloat(50));
                    Velocity(P(0), P(1));
                    break;
                default: break;
            }
            return true;
        case 820: {
            workValues[0] = 5.0f + RandomFloat(10);
            bonusIndex = 2;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 1) {
                rotationX = 50.0f + RandomFloat(80);
                rotationY = RandomFloat(80) - 40.0f;
                rotationZ = RandomFloat(360);
            }
            if (sequenceIndex == 2) remainingHits = 1;
            return true;
        }
        case 830:
            bonusIndex = 4;
            SelectSequence(SequenceParameter());
            switch (sequenceIndex) {
                case 0:
                    PlaceMask(x, Ground(), scaleX, scaleY);
                    speedY = 60.0f;
                    remainingHits = 1;
                    for (int i = 0; i < 6; ++i) {
                        const float j = RandomFloat(40) - 20.0f;
                        Spawn(830, x, y, {60.0f * static_cast<float>(i) + j, 15.0f, 3.0f, 0.0f});
                    }
                    break;
                case 2:
                    remainingHits = 1;
                    workValues[0] = RandomFloat(10) - 5.0f;
                    rotationZ = RandomFloat(360);
                    Velocity(P(0), P(1));
                    SetScale(1.0f + 0.01f * RandomFloat(25));
                    break;
                case 3:
                    rotationZ = RandomFloat(360);
                    SetScale(0.7f + 0.01f * RandomFloat(60));
                    break;
                case 4:
                    rotationZ = RandomFloat(360);
                    SetScale(0.5f + 0.1f * RandomFloat(10));
                    break;
                case 5:
                    workValues[0] = RandomFloat(14) - 7.0f;
                    rotationZ = RandomFloat(360);
                    Velocity(P(0), P(1));
                    SetScale(0.5f + 0.01f * RandomFloat(100));
                    break;
                default: break;
            }
            return true;
        case 811:
            remainingHits = 1;
            bonusIndex = 5;
            SelectSequence(SequenceParameter());
            if (sequenceIndex <= 1) {
                rotationZ = RandomFloat(360);
                Velocity(P(0), P(1));
                workValues[0] = RandomFloat(10) - 5.0f;
            }
            return true;
        case 812:
            rotationZ = P(0);
            bonusIndex = 10;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0 || sequenceIndex == 2) remainingHits = 2;
            if (sequenceIndex == 1) {
                rotationZ = RandomFloat(360);
                workValues[0] = RandomFloat(10) - 5.0f;
            }
            return true;
        case 826:
            bonusIndex = 8;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 0) {
                Velocity(P(0), P(1));
                const int32_t level = Level(108);
                remainingHits = static_cast<int8_t>(level >= 4 ? 5 : level >= 2 ? 4 : 3);
                Spawn(826, x, y, {rotationZ, 0.0f, 1.0f}, 1, 0, true);
            }
            if (sequenceIndex == 2) rotationZ = P(0);
            return true;
        case 825: StartLance825(); return true;
        case 831: StartSpike831(); return true;
        case 832:
            bonusIndex = 14;
            SelectSequence(SequenceParameter());
            if (sequenceIndex == 2) {
                PlaceMask(x, y + 150.0f, 10.0f, 10.0f);
                SetP(0, -std::abs(P(0)));
                rotationZ = P(0);
                Velocity(P(0), P(1));
                scaleX = 0.35f + 0.01f * RandomFloat(30);
            }
            return true;
        default: return false;
    }
}

bool GilvaneObject::UpdateSkillObject() {
    static constexpr ActionRow<GilvaneObject> kRows[] = {
        {810, 810, &GilvaneObject::UpdateBolt810},  {815, 815, &GilvaneObject::UpdatePillar815},
        {820, 820, &GilvaneObject::UpdateWind820},  {830, 830, &GilvaneObject::UpdateBlock830},
        {811, 811, &GilvaneObject::UpdateShot811},  {812, 812, &GilvaneObject::UpdateBody812},
        {826, 826, &GilvaneObject::UpdateDisc826},  {825, 825, &GilvaneObject::UpdateLance825},
        {831, 831, &GilvaneObject::UpdateSpike831}, {832, 832, &GilvaneObject::UpdateGlow832},
    };
    return RunActionRow(*this, kRows);
}

// ---- 810: bursting bolt -------------------------------------------------------------

void GilvaneObject::Burst810() {
    if (fighter) fighter->PlayCharacterSe(4);
    Spawn(810, x, y, {0.0f, 0.0f, 2.0f});
    Spawn(810, x, y, {0.0f, 0.0f, 3.0f});
    End();
}

void GilvaneObject::UpdateBolt810() {
    if (EndIfErased()) return;
    auto sparks = [this] {
        if (actionTicks % 6 != 0) return;
        const float a = RandomFloat(360);
        const float v = 0.1f * RandomFloat(50);
        const float dy = RandomFloat(100) - 50.0f;
        const float dx = RandomFloat(100) - 50.0f;
        Spawn(810, x + dx, y + dy, {a, v, 5.0f});
    };
    auto bursts = [this] { return contactState != 0 || y <= Ground(); };
    switch (sequenceIndex) {
        case 0:
            if (OwnerHit(0, 3, 5)) {
                End();
                return;
            }
            sparks();
            CountHitAndRearm(0);
            CountGuardAndRearm(10);
            if (bursts()) {
                Burst810();
                return;
            }
            break;
        case 1:
            if (OwnerHit(0, 3, 5)) {
                End();
                return;
            }
            CountHitAndRearm(0);
            CountGuardAndRearm(3);
            if (bursts()) {
                Burst810();
                return;
            }
            break;
        case 2:
            Grow(-0.01f);
            if (actionTicks >= 11) {
                if (Fade(10, 11)) return;
                if (ColourByte(color, 0) > 20) {
                    color -= 20u;       // blue
                    color -= 20u << 8;  // green
                }
            }
            break;
        case 3:
            Grow(0.1f * CosDegInt(3 * actionTicks));
            if (ColourByte(color, 1) > 10) {
                color -= 10u;
                color -= 10u << 8;
            }
            if (actionTicks >= 11 && Fade(15, 16)) return;
            break;
        case 5:
            rotationZ += workValues[0];
            workValues[0] *= 0.92f;
            Grow(0.05f);
            if (Fade(8, 0, kGreen | kBlue)) return;
            speedY += 0.1f;
            break;
        case 6:
            if (OwnerHit(0, 3, 5)) {
                End();
                return;
            }
            if (Level(100) < 4) {
                sparks();
            } else if (actionTicks % 5 == 0) {
                const float t = 6.0f * static_cast<float>(actionTicks);
                const float a1 = 70.0f * SinDeg(t) - rotationZ;
                const int8_t back = static_cast<int8_t>(-facing);
                Spawn(810, x, y + 50.0f * SinDeg(t), {a1, 15.0f, 7.0f}, 1, back, true);
                Spawn(810, x, y + 50.0f * SinDeg(-t), {-a1 - rotationZ, 15.0f, 7.0f}, 1, back,
                      true);
            }
            CountHitAndRearm(0);
            CountGuardAndRearm(10);
            if (bursts()) {
                Burst810();
                return;
            }
            break;
        case 7:
            Grow(0.005f);
            Velocity(P(0), P(1));
            SetP(1, P(1) * 0.95f);
            if (actionTicks >= 15) {
                remainingHits = 0;
                if (Fade(10, 0, kGreen | kBlue)) return;
            }
            break;
        default: break;
    }
    if (OutOfStage()) {
        End();
        return;
    }
    Move();
    Step(3);
}

// ---- 815: pillar under the opponent -------------------------------------------------

void GilvaneObject::UpdatePillar815() {
    const float ground = Ground();
    switch (sequenceIndex) {
        case 0: {
            SetHitRect(TruncToInt32(-35.0f * scaleX), 0, TruncToInt32(35.0f * scaleX),
                       TruncToInt32(y - ground + speedY), 0, 0, 0);
            if (speedY > 0.0f) {
                speedY = std::max(speedY - 2.0f, 0.0f);
                if (400.0f * scaleY - y <= 100.0f) speedY *= 0.5f;
            }
            if (OwnerHit(0, 0, 0)) {
                NextSequence();
                remainingHits = 0;
                break;
            }
            if (actionTicks % 15 == 0) {
                Spawn(815, x, ground, {0.0f, scaleX, 2.0f});
                Spawn(815, x, ground, {0.0f, scaleX, 3.0f}, -1);
            }
            CountHitAndRearm(0);
            if (contactState != 0 && remainingHits >= 1 && ++workCounters[1] >= 16) {
                workCounters[1] = 0;
                contactState = 0;
            }
            const int32_t owner = OwnerAction();
            const bool recast = (owner == 520 || owner == 521) && fighter &&
                                fighter->sequenceIndex == 0 && fighter->frameIndex == 0;
            if (static_cast<float>(actionTicks) > 10.0f * Level(101) + 50.0f || recast) {
                NextSequence();
                remainingHits = 0;
            }
            break;
        }
        case 1:
            if (gilvane_steps::Collapse815(*this)) return;
            break;
        case 2:
            scaleX += 0.05f;
            if (workValues[0] > 0.0f) workValues[0] -= 0.1f;
            if (workValues[0] <= 0.0f) {
                workValues[0] = 0.0f;
                if (Fade(5)) return;
            }
            scaleY = (scaleY + workValues[0]) * 0.98f;
            break;
        case 3:
            if (workCounters[0] == 0) {
                if (Alpha() >= 236) {
                    SetAlpha(255);
                    workCounters[0] = 1;
                } else {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 25));
                }
            } else if (Fade(10)) {
                return;
            }
            Grow(0.025f);
            break;
        case 4: {
            if (OwnerHit(0, 0, 0)) {
                End();
                return;
            }
            speedX = speedY = 0.0f;
            if (actionTicks % 10 == 0) Spawn(815, x, ground, {0.0f, 0.0f, 3.0f}, -1);
            if (static_cast<float>(actionTicks) > P(1)) {
                if (fighter) fighter->PlayCharacterSe(5);
                const int32_t level = Level(101);
                const float size = level < 2    ? 1.25f
                                   : level == 2 ? 1.75f
                                   : level == 3 ? 2.0f
                                                : 3.0f;
                const float rise = level < 2 ? 60.0f : level == 4 ? 80.0f : 70.0f;
                Spawn(815, x, ground, {size, rise, 0.0f}, -1);
                for (int i = 0; i < 6; ++i) {
                    const float a = -60.0f - RandomFloat(60);
                    const float v = 10.0f + RandomFloat(5);
                    Spawn(815, x, ground, {a, v, 5.0f}, -1);
                }
                End();
                return;
            }
            break;
        }
        case 5:
            if (gilvane_steps::Debris815(*this)) return;
            break;
        default: break;
    }
    Move();
    Step(2);
}

// ---- 820: wind motes, pieces and the slowing shot ----------------------------------

void GilvaneObject::UpdateWind820() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            Grow(0.01f);
            if (Fade(5, 6)) return;
            Velocity(P(0), P(1));
            speedY *= 0.25f;
            break;
        case 1:
            if (gilvane_steps::Flower(*this)) return;
            break;
        case 2:
            CountHitAndRearm(6);
            if (remainingHits < 1 || actionTicks >= 60) {
                remainingHits = 0;
                NextSequence();
                SetP(1, 2.0f);
                Velocity(P(0), 2.0f);
                return;
            }
            SetP(1, std::max(P(1) * 0.95f, 2.0f));
            Velocity(P(0), P(1));
            break;
        default: break;
    }
    if (OutOfStage()) {
        End();
        return;
    }
    Move();
    Step(1, 4);
}

// ---- 830: falling block -------------------------------------------------------------

void GilvaneObject::DebrisFan830(float fx, float fy) {
    for (int i = 0; i < 4; ++i) {
        const float a = RandomFloat(10) - (40.0f * static_cast<float>(i) + 20.0f) - 5.0f;
        const float v = 10.0f + RandomFloat(5);
        Spawn(830, fx, fy, {a, v, 5.0f});
    }
}

void GilvaneObject::UpdateBlock830() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            if (OwnerHit(0, 1, 5)) {
                End();
                return;
            }
            if (y >= 1300.0f) {
                if (P(3) <= 0.0f) {
                    gilvane_steps::ColumnFalls830(*this);
                    return;
                }
                SetP(3, P(3) - 1.0f);
            }
            break;
        case 1: {
            speedY -= 0.75f;
            if (OwnerHit(0, 1, 5)) {
                End();
                return;
            }
            CountHitAndRearm(0);
            if (y + speedY <= Ground() + 50.0f || contactState != 0) {
                if (fighter) fighter->PlayCharacterSe(10);
                DebrisFan830(x, y - 50.0f);
                End();
                return;
            }
            if (RandomInt(100) < 6) {
                const float v = 3.0f - 0.1f * RandomFloat(60);
                const float dy = RandomFloat(150);
                const float dx = RandomFloat(100) - 50.0f;
                Spawn(830, x + dx, y + dy, {0.0f, v, 4.0f});
            }
            break;
        }
        case 2:
            if (gilvane_steps::Blob830(*this)) {
                DebrisFan830(x, y);
                End();
                return;
            }
            break;
        case 3:
            Grow(0.01f);
            if (Fade(5, 6)) return;
            Velocity(P(0), P(1));
            speedY *= 0.25f;
            break;
        case 4:
            rotationZ += P(1);
            SetP(1, P(1) * 0.98f);
            Grow(-0.005f);
            if (Fade(5, 6)) return;
            speedY -= 0.05f;
            break;
        case 5:
            if (gilvane_steps::Splash830(*this)) return;
            break;
        default: break;
    }
    Move();
    Step(3);
}

// ---- 825: lances of the fourth skill ------------------------------------------------

void GilvaneObject::KeepOffset() {
    if (!fighter) return;
    x = fighter->x + workValues[0];
    y = fighter->y + workValues[1];
}

void GilvaneObject::StartLance825() {
    rotationZ = P(0);
    bonusIndex = 3;
    SelectSequence(SequenceParameter());
    if (sequenceIndex != 0 && sequenceIndex != 2) return;
    SetAlpha(0);
    if (fighter) {
        workValues[0] = x - fighter->x;
        workValues[1] = y - fighter->y;
    }
    if (sequenceIndex == 0) Spawn(825, x, y, {P(0), 40.0f, 2.0f});
    if (sequenceIndex == 2) remainingHits = 1;
}

void GilvaneObject::UpdateLance825() {
    if (EndIfErased()) return;
    const int32_t owner = OwnerAction();
    const bool casting = owner == 560 || owner == 561;
    const bool launch = casting && fighter && fighter->actionWork1 == 2;
    int16_t& phase = workCounters[0];
    switch (sequenceIndex) {
        case 0:
            if (OwnerHit(0, 0, 0)) phase = 2;
            if (!casting || launch) phase = 2;
            if (phase < 2) KeepOffset();
            if (phase == 0) {
                if (Alpha() < 236) {
                    SetAlpha(static_cast<uint8_t>(Alpha() + 20));
                } else {
                    SetAlpha(255);
                    phase = 1;
                }
            }
            if (phase == 1 && Fade(5)) return;
            if (phase == 2 && Fade(10)) return;
            break;
        case 1:
            Grow(0.15f);
            if (Fade(10)) return;
            break;
        case 2:
            if (OwnerHit(0, 1, 2)) {
                End();
                return;
            }
            if (launch) {
                Spawn(825, x, y, {P(0), 0.0f, 1.0f});
                NextSequence();
                SetAlpha(255);
                return;
            }
            if (!casting) phase = 2;
            if (phase < 2) KeepOffset();
            if (phase == 0) SetAlpha(Alpha() < 236 ? static_cast<uint8_t>(Alpha() + 20) : 255);
            if (phase == 2 && Fade(20)) return;
            break;
        case 3: {
            CountHitAndRearm(0);
            if (OwnerHit(0, 1, 2)) {
                End();
                return;
            }
            if (remainingHits < 1) {
                scaleY *= 0.9f;
                scaleX += 0.1f;
                if (Fade(15)) return;
                SetP(1, P(1) * 0.95f);
            } else {
                Spawn(825, x, y, {P(0), 0.0f, 4.0f}, -1);
            }
            Velocity(P(0), (0.5f + 0.5f * CosDeg(P(0))) * P(1));
            if (phase == 0 && fighter &&
                (contactState == 1 || contactState == 7 || contactState == 2) && Level(103) >= 4) {
                fighter->holdTimer = 2;
                phase = 1;
            }
            if (phase == 0 && fighter && fighter->holdTimer != 0) {
                SelectSequence(5);
                ArmHits(0);
                speedX = speedY = 0.0f;
                return;
            }
            Move();
            break;
        }
        case 4:
            if (gilvane_steps::Trail825(*this)) return;
            break;
        case 5:
            if (frameIndex == 0) {
                rotationZ += 35.0f;
            } else {
                Velocity(workValues[2], workValues[1]);
                Spawn(825, x, y, {workValues[2], 0.0f, 4.0f}, -1);
                workValues[1] += 2.0f;
            }
            Move();
            break;
        default: break;
    }
    if (OutOfStage()) {
        End();
        return;
    }
    if (Step()) return;
    if (sequenceIndex == 5 && frameIndex == 1 && frameTimer == 0 && target) {
        const float aim =
            -Atan2Deg(target->y + 100.0f - y, static_cast<float>(facing) * (target->x - x));
        workValues[2] = rotationZ = aim;
        workValues[1] = 20.0f;
        ArmHits(1);
    }
}

// ---- 831: spikes of the fifth skill, their dust and chips ------------------------------

void GilvaneObject::StartSpike831() {
    bonusIndex = 9;
    SelectSequence(SequenceParameter());
    if (sequenceIndex == 1 || sequenceIndex == 2) {
        rotationZ = RandomFloat(360);
        SetScale(0.7f + 0.01f * RandomFloat(60));
        workValues[0] = RandomFloat(10) - 5.0f;
        return;
    }
    if (sequenceIndex != 0 && sequenceIndex != 3) return;
    if (parentObject) RegisterWithParent(parentObject);
    remainingHits = 1;
    const bool large = sequenceIndex == 3;
    const float line = y + (large ? 480.0f : 320.0f);
    PlaceMask(x, line, large ? 3.0f : 2.0f, large ? 3.0f : 2.0f);
    for (int i = 0; i < 6; ++i) {
        const float j = RandomFloat(40) - 20.0f;
        Spawn(831, x, line, {60.0f * static_cast<float>(i) + j, 15.0f, 1.0f});
    }
    if (facing != 1 || !fighter) return;
    // The mirrored spike on Gilvane's other side joins this one's family.
    if (Level(109) < 4)
        Spawn(831, fighter->x + 100.0f, fighter->y - 320.0f, {-95.0f, 100.0f, 0.0f}, 1, -1, true);
    else
        Spawn(831, fighter->x + 110.0f, fighter->y - 480.0f, {-95.0f, 100.0f, 3.0f}, 1, -1, true);
}

void GilvaneObject::UpdateSpike831() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
        case 3: {
            const float line = maskSprite ? maskSprite->y : y;
            const float reach = sequenceIndex == 0 ? 200.0f : 150.0f;
            if (y >= line - reach) SetP(1, P(1) * 0.5f);
            if (y >= line) SetP(1, 0.0f);
            if (P(1) > 10.0f) {
                const float dy = 150.0f + RandomFloat(200);
                const float dx = 100.0f - RandomFloat(200);
                Spawn(831, x + dx, y + dy, {RandomFloat(360), 1.0f, 2.0f});
            } else {
                remainingHits = 0;
            }
            CountHitAndRearm(0);
            CountGuardAndRearm(0);
            if (actionTicks < 50) {
                Velocity(P(0), P(1));
            } else {
                if (gilvane_steps::Sinking831(*this)) return;
            }
            Move();
            break;
        }
        case 1:
            Velocity(P(0), P(1));
            SetP(1, std::max(P(1) - 0.5f, 0.5f));
            x += static_cast<float>(facing) * speedX;
            y += 0.25f * speedY;
            rotationZ += workValues[0];
            Grow(0.02f);
            if (Fade(5, 6)) return;
            break;
        case 2:
            Velocity(P(0), P(1));
            SetP(1, P(1) * 0.995f);
            Move();
            rotationZ += workValues[0];
            Grow(0.001f);
            if (Fade(5, 6)) return;
            break;
        default: break;
    }
    Step();
}

// ---- 832: hand glow, aura and shards of the fifth skill ----------------------------------

void GilvaneObject::UpdateGlow832() {
    if (EndIfErased()) return;
    Gilvane* g = fighter;
    const int32_t owner = OwnerAction();
    const bool casting = owner >= 590 && owner <= 594;
    switch (sequenceIndex) {
        case 0:
            if (!casting || !g) {
                End();
                return;
            }
            x = g->x + static_cast<float>(g->facing) * g->HoldX();
            y = g->y - g->HoldY();
            if ((g->sequenceIndex == 2 && g->frameIndex > 2) ||
                (g->sequenceIndex == 0 && g->frameIndex == 0)) {
                End();
                return;
            }
            break;
        case 1:
            if (!g || g->auraTimer < 1) {
                End();
                return;
            }
            x = g->x;
            y = g->y;
            if (casting && g->sequenceIndex == 0) {
                End();
                return;
            }
            break;
        case 2:
            if (actionTicks < 30) {
                Velocity(P(0), P(1));
                SetP(1, P(1) * 0.7f);
                if (P(1) < 1.0f) SetP(1, 0.0f);
            } else {
                if (Fade(20)) return;
                speedY -= 0.3f;
            }
            Move();
            break;
        default: break;
    }
    Step();
}

// ---- 811: growing shot of the first skill's second version --------------------------------

void GilvaneObject::UpdateShot811() {
    if (EndIfErased()) return;
    if (sequenceIndex <= 1) {
        const int32_t half = TruncToInt32(20.0f * scaleX);
        SetHitRect(-half, half, half, -half, 0, 0, 0);
        if (OwnerHit(0, 0, 2)) {
            End();
            return;
        }
    }
    if (sequenceIndex == 0) {
        speedX = std::max(speedX - 0.25f, 1.0f);
        speedY = std::min(speedY + 0.2f, 4.0f);
        rotationZ += workValues[0];
        workValues[0] *= 0.95f;
        if (actionTicks < 45 && remainingHits > 0) {
            Grow(0.05f);
        } else {
            remainingHits = 0;
            if (ColourByte(color, 1) >= 10) {
                color -= 10u << 8;
                color -= 10u;
            } else if (Fade(10)) {
                return;
            }
        }
    } else if (sequenceIndex == 1) {
        workValues[1] = std::min(workValues[1] + 0.2f, 4.0f);
        speedY += workValues[1];
        rotationZ += workValues[0];
        workValues[0] *= 0.95f;
        if (actionTicks < 30 && remainingHits > 0) {
            Grow(0.025f);
        } else {
            remainingHits = 0;
            if (ColourByte(color, 1) < 10) {
                End();
                return;
            }
            color -= 10u << 8;
            color -= 10u;
            SetAlpha(static_cast<uint8_t>(Alpha() >= 10 ? Alpha() - 10 : 0));
        }
    }
    if (sequenceIndex <= 1) Move();
    Step();
}

// ---- 812: body hit box of the first skill's third version and its particles -----------------

void GilvaneObject::UpdateBody812() {
    if (EndIfErased()) return;
    if (sequenceIndex == 0 || sequenceIndex == 2) {
        const int32_t owner = OwnerAction();
        if (owner < 510 || owner > 514 || !fighter) {
            End();
            return;
        }
        x = fighter->x;
        y = fighter->y;
        if (contactState != 0) {
            fighter->contactState = contactState;
            if (++workCounters[0] >= 10) {
                workCounters[0] = 0;
                contactState = 0;
            }
        }
    } else if (sequenceIndex == 1) {
        rotationZ += workValues[0];
        workValues[0] *= 0.98f;
        Grow(0.01f);
        if (Fade(5)) return;
        SetP(1, P(1) * 0.95f);
        Velocity(P(0), P(1));
        speedY = speedY * 0.2f + workValues[1];
        workValues[1] += 0.05f;
    }
    Move();
    Step(1);
}

// ---- 826: bouncing disc of the fourth skill's second version ------------------------------

void GilvaneObject::UpdateDisc826() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            rotationZ += 60.0f;
            if (OwnerHit(0, 1, 5)) {
                End();
                return;
            }
            if (actionTicks % 5 == 0) Spawn(826, x, y, {rotationZ, 0.0f, 2.0f}, -1);
            if (y <= 0.0f && speedY < 0.0f) speedY = -speedY;
            CountHitAndRearm(0);
            if (remainingHits < 1) {
                End();
                return;
            }
            if (contactState != 0) {
                if (contactState == 4) remainingHits = 0;
                contactState = 0;
            }
            Move();
            break;
        case 1:
            if (!SitOnParentOrEnd()) return;
            rotationZ = parentObject->rotationZ;
            break;
        case 2:
            rotationZ += 60.0f;
            Grow(0.05f);
            if (ColourByte(color, 2) >= 25) {
                color -= 25u << 16;
                color -= 25u << 8;
            } else if (Fade(25)) {
                return;
            }
            break;
        default: break;
    }
    if (OutOfStage()) {
        End();
        return;
    }
    Step(1);
}
