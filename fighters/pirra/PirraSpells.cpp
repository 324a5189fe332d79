// Pirra's spell cards built so far: the summons 600, 601, 605, 607 and 657,
// the sweeping rain 608 and 658, the rings 611 and 661, the rushes 612 and
// 662, and her own update of the system-card actions 695 and 696; with the
// objects only they make (850, 851, 855, 857, 858, 862).
#include <algorithm>

#include "battle/ActionTable.h"
#include "battle/SpellDeclaration.h"
#include "common/battle/Environment.h"
#include "common/fighters/pirra/PirraSteps.h"
#include "engine/MathUtil.h"
#include "fighters/pirra/Pirra.h"

bool Pirra::StartSpells() {
    switch (actionId) {
        case 603:
            StartInPlace();
            actionWork1 = actionWork2 = actionWork4 = actionWork5 = 0;
            return true;
        case 604:
        case 602:
        case 600:
        case 601:
        case 605:
        case 607:
        case 608:
        case 657:
        case 658:
        case 611:
        case 661:
            actionWork1 = actionWork2 = 0;
            StartInPlace(1);
            return true;
        case 606:
            actionWork1 = actionWork2 = actionWork3 = actionWork4 = actionWork5 = 0;
            floatWork1 = 0.0f;
            contactState = 0;
            remainingHits = 1;
            ClearVelocity();
            return true;
        case 612:
        case 662:
            StartInPlace();
            keepMomentum = 0;
            actionWork1 = 0;
            remainingHits = 1;
            return true;
        default: return false;
    }
}

bool Pirra::UpdateSpells() {
    static constexpr ActionRow<Pirra> kRows[] = {
        {600, 602, &Pirra::UpdateSpellSummon},  {605, 605, &Pirra::UpdateSpellSummon},
        {607, 607, &Pirra::UpdateSpellSummon},  {657, 657, &Pirra::UpdateSpellSummon},
        {603, 603, &Pirra::UpdateAirBurst},     {604, 604, &Pirra::UpdateWavePairs},
        {608, 608, &Pirra::UpdateSweepingRain}, {658, 658, &Pirra::UpdateSweepingRain},
        {611, 611, &Pirra::UpdateSpellRing},    {661, 661, &Pirra::UpdateSpellRing},
        {612, 612, &Pirra::UpdateSpellRush},    {662, 662, &Pirra::UpdateSpellRush},
        {606, 606, &Pirra::UpdateGrabRide},     {695, 696, &Pirra::UpdateSystemCard},
    };
    return RunActionRow(*this, kRows);
}

void Pirra::DeclareAt(float dx, float dy) { DeclareSpellCard(*this, x + dx * facing, y + dy); }

// One summoned object each: 600 the rolling wave, 601 the field, 602 the
// storm, 605 the
// stage wave, 607 and 657 the speed boost's sparkles.
void Pirra::UpdateSpellSummon() {
    const int16_t id = actionId;
    const bool air = id == 657;
    if (!air) StartFallIfUnsupported();
    ShowSpellBackground(2, 2);
    if (sequenceIndex == 1 && (id == 601 || id == 602))
        Environment::ShakeCamera(id == 601 ? 5.0f : 2.0f);
    if ((id == 600 && sequenceIndex == 1 && actionTicks > 60) ||
        (id == 602 && sequenceIndex == 1 && actionTicks > 30) ||
        (id == 601 && (sequenceIndex == 1 || sequenceIndex == 2) && actionTicks > 90)) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(air ? 9 : 0);
        if (id != 600 && id != 601) ShowSpellBackground(2, id == 602 ? 240 : 60);
        if (air) gravity = 0.6f;
    }
    const bool late = id >= 607;
    if (EnteredFrame(0, late ? 2 : 3)) {
        if (late) {
            DeclareAt(32.0f, 144.0f);
        } else {
            DeclareAt(44.0f, 138.0f);
        }
    }
    if (!EnteredFrame(0, late ? 8 : 6)) return;
    switch (id) {
        case 600:
            SpawnObject(850, x + 80.0f * facing, y, facing, 1, nullptr, 0);
            PlayCharacterSe(9);
            break;
        case 601:
            SpawnObject(851, x, y, facing, 1, nullptr, 0);
            PlayCharacterSe(10);
            break;
        case 602:
            SpawnAt(852, x, y, facing, 1, {0.0f, 0.0f, 0.0f});
            PlayCharacterSe(11);
            break;
        case 605:
            SpawnObject(855, x, y + 100.0f, facing, 1, nullptr, 0);
            PlayCharacterSe(12);
            break;
        default:
            SpawnAt(857, x, y, facing, 1, {0.0f, 0.0f, 0.0f});
            speedBoostTimer = 300;
            PlayCharacterSe(13);
            break;
    }
}

// 608 and 658: 61 orbs fall from 900..999 in a band sweeping forward from
// 1000 behind her, one every third update.
void Pirra::UpdateSweepingRain() {
    const bool air = actionId == 658;
    if (!air || sequenceIndex == 3) {
        StartFallIfUnsupported();
    } else {
        speedY -= gravity;
        if (LandIntoSequence(3)) return;
    }
    ShowSpellBackground(2, 2);
    if (actionWork1 == 1) {
        const int16_t c = actionWork2;
        if (c % 3 == 0 && c <= 180) {
            const float speed = 40.0f + RandomFloat(8);
            const float height = 900.0f + RandomFloat(100);
            const float dx = RandomFloat(400) + 6.0f * c - 1000.0f;
            SpawnAt(858, x + facing * dx, height, facing, 1, {45.0f, speed, 1.0f});
        }
        if (c % 40 == 0) PlayCharacterSe(17);
        if (c >= 180) {
            SelectSequence(2);
            actionWork1 = 2;
            return;
        }
        ++actionWork2;
    }
    if (AdvanceInto(0)) return;
    if (air && EnteredSequence(3)) SetAction(9);
    if (EnteredFrame(0, 4)) {
        DeclareAt(21.0f, 142.0f);
        actionWork1 = 1;
        actionWork2 = 0;
    }
    if (air && EnteredFrame(2, 4)) gravity = 0.5f;
}

// 603: hangs in its stance, then bursts upward throwing sparks and bolts.
void Pirra::UpdateAirBurst() {
    ShowSpellBackground(2, 2);
    if (sequenceIndex == 1 && actionTicks >= 40) {
        NextSequence();
        return;
    }
    if (sequenceIndex > 1) {
        speedY -= gravity;
        if (LandOnceLanded()) return;
    }
    if (AdvanceInto(9)) return;
    if (EnteredSequence(1)) DeclareAt(0.0f, 120.0f);
    if (EnteredSequence(3)) {
        PlayCharacterSe(24);
        SpawnAt(853, x, y, facing, 1, {0.0f, 0.0f, 8.0f});
        for (int i = 0; i < 4; ++i) {
            const float a = 60.0f + RandomFloat(60);
            const float v = 5.0f + RandomFloat(20);
            SpawnAt(853, x, y, facing, 1, {a, v, 4.0f});
        }
        for (int i = 0; i < 8; ++i) {
            const float a = 40.0f + RandomFloat(100);
            const float v = 4.0f + RandomFloat(16);
            SpawnAt(853, x, y, facing, 1, {a, v, 6.0f});
        }
        Launch(0.0f, 17.5f, 0.75f);
    }
    if (EnteredFrame(0, 5)) {
        PlayCharacterSe(6);
        SpawnAt(853, x, y, facing, 1, {0.0f, 0.0f, 0.0f});
    }
}

// 604: three pairs of curving bullets opening at 30, 45 and 60 degrees, five
// updates apart.
void Pirra::UpdateWavePairs() {
    StartFallIfUnsupported();
    if (AdvanceInto(0)) return;
    if (EnteredSequenceInto(1, 0)) return;
    if (actionWork1 > 0) {
        const int16_t c = actionWork1;
        if (c == 1 || c == 6 || c == 11) {
            const float a = c == 1 ? 30.0f : c == 6 ? 45.0f : 60.0f;
            PlayCharacterSe(2);
            SpawnAt(854, x + 116.0f * facing, y + 105.0f, facing, 1, {a, -4.0f, 0.0f});
            SpawnAt(854, x + 116.0f * facing, y + 105.0f, facing, 1, {-a, 4.0f, 0.0f});
        }
        ++actionWork1;
    }
    if (EnteredFrame(0, 2)) DeclareAt(8.0f, 176.0f);
    if (EnteredFrame(0, 5)) actionWork1 = 1;
}

// 611 on the ground, 661 hanging in the air: a ring of ten hits round her.
void Pirra::UpdateSpellRing() {
    const bool air = actionId == 661;
    if (!air) StartFallIfUnsupported();
    ShowSpellBackground(2, 2);
    if (AdvanceFrame()) {
        SetAction(air ? 9 : 0);
        ShowSpellBackground(2, 60);
        if (air) gravity = 0.6f;
    }
    if (EnteredFrame(0, 2)) DeclareAt(32.0f, 144.0f);
    if (EnteredFrame(0, 8)) {
        SpawnAt(861, x, y + 100.0f, facing, 1, {y == 0.0f ? 0.0f : 1.0f, 0.0f, 0.0f});
        PlayCharacterSe(13);
    }
}

void Pirra::UpdateSpellRush() {
    const bool air = actionId == 662;
    const int16_t s = sequenceIndex;
    if (pirra_steps::SpellRushHead(*this, air)) return;
    if (!air) {
        if (s == 2 || s == 3) {
            speedY -= 0.5f;
            if (LandIntoSequence(5)) return;
        } else if (s == 4) {
            speedX = std::max(speedX - 2.5f, 0.0f);
        }
    } else if (s >= 2 && s <= 5) {
        speedY -= 0.5f;
        if (LandIntoSequence(6)) return;
    }
    if (AdvanceInto(0)) return;
    if (EnteredFrame(0, 3)) DeclareAt(-77.0f, 144.0f);
    if (EnteredSequence(1)) {
        const FloatParameters glow({0.0f, 0.0f}, air ? 2 : 1);
        SpawnObject(862, x, y + 45.0f, facing, 1, glow.raw, glow.count);
        const float ground = GetGroundHeight();
        if (!air) {
            SpawnEffect(127, x, y, facing, -1);
        } else if (y - ground <= 150.0f) {
            SpawnEffect(127, x, ground, facing, -1);
        }
        SetVelocityFromAngle(0.0f, 40.0f);
        PlayCharacterSe(5);
    }
    if (sequenceIndex == 1 && actionTicks > 20) {
        SelectSequence(4);
        if (air) {
            speedX *= 0.5f;
            return;
        }
    }
    if (!air && EnteredSequence(5)) SetAction(0);
}

void Pirra::UpdateSystemCard() {
    StartFallIfUnsupported();
    if (AdvanceInto(0)) return;
    if (actionId == 695 && EnteredFrame(0, 7)) PlaySystemCardBurst();
    if (actionId == 696 && EnteredFrame(0, 3)) PlaySystemSe(29);
}

// The glow 862 stands on Pirra through the rush of 612 and 662, then plays
// out its sequences 2 and 3.
void PirraObject::UpdateGlow862() {
    if (fighter && sequenceIndex < 2) {
        const Pirra& o = *fighter;
        if ((o.actionId == 612 || o.actionId == 662) && o.sequenceIndex < 2) {
            x = o.x;
            y = o.y + 90.0f;
        } else {
            SelectSequence(2);
            return;
        }
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(3)) End();
}

void PirraObject::UpdateRollingWave850() {
    pirra_steps::WindBladeSlowing(*this);
    if (sequenceIndex == 1) {
        CountHitAndRearm(0);
        RearmAfterContactUpdates(6);
        if (actionTicks >= 91) NextSequence();
    }
    x += facing * speedX;
    AdvanceOrEnd();
}

void PirraObject::UpdateField851() {
    if (sequenceIndex <= 1 && fighter) {
        x = fighter->x;
        y = fighter->y;
        if (actionTicks % 10 == 0) SpawnEffect(129, x - 100.0f * facing, y, facing, 1);
        if (actionTicks % 10 == 5)
            SpawnEffect(129, x + 100.0f * facing, y, static_cast<int8_t>(-facing), 1);
    }
    if (sequenceIndex == 1) {
        CountHitAndRearm(0);
        if (actionTicks % 5 == 0) {
            remainingHits = 1;
            contactState = 0;
        }
        if (!fighter || fighter->actionId != 601 || fighter->sequenceIndex >= 2) {
            NextSequence();
            return;
        }
    }
    AdvanceOrEnd();
}

void PirraObject::UpdateStageWave855() {
    if (sequenceIndex == 1) {
        if (actionTicks % 5 == 0) SpawnEffect(127, x, 0.0f, facing, -1);
        CountHitAndRearm(0);
        if (contactState != 0) {
            ++workCounters[0];
            speedX = 0.0f;
            if (workCounters[0] >= 4) {
                contactState = 0;
                speedX = 30.0f;
                workCounters[0] = 0;
            }
        }
    }
    if (pirra_steps::TornadoTail(*this)) return;
    x += facing * speedX;
    AdvanceOrEnd();
}

void PirraObject::UpdateSparkles857() {
    if (sequenceIndex == 0) {
        if (!fighter || fighter->speedBoostTimer < 1) {
            End();
            return;
        }
        x = fighter->x;
        y = fighter->y;
        if (RandomInt(100) <= 10) SpawnSparkle();
    } else {
        rotationZ += workValues[0];
        if (workCounters[0] == 0) {
            const int32_t a = Alpha() + 20;
            if (a > 235) {
                SetAlpha(255);
                workCounters[0] = 1;
            } else {
                SetAlpha(static_cast<uint8_t>(a));
            }
        } else if (FadeBelow(5, 5)) {
            return;
        }
        speedY -= 0.1f;
        speedX *= 0.99f;
    }
    StepAndAdvance();
}

void PirraObject::UpdateBurstAura853() {
    if (EndIfErased()) return;
    const int16_t s = sequenceIndex;
    if (s == 0) {
        UpdateAuraCore(603);
    } else if (s == 1) {
        rotationZ += 10.0f;
        SetScale(scaleX + 0.3f);
        if (FadeBelow(15, 16)) return;
    } else if (s == 2 || s == 3) {
        if (UpdateSpark()) return;
    } else if (s == 4 || s == 6) {
        CountHitAndRearm(s == 4 ? 20 : 5);
        if (s == 4) CountGuardAndRearm(3);
        if (contactState != 0 || GetGroundHeight() >= y) {
            SelectSequence(s + 1);
            return;
        }
        if (EndOutside(-100.0f, 1380.0f, -1.0e9f, 1000.0f)) return;
        Move();
    } else if (s == 5 || s == 7) {
        SetScale(scaleX + 0.05f);
        SetP(1, std::max(P(1) - 3.0f, 1.0f));
        VelocityFromParameters();
        Move();
    } else if (s == 8) {
        scaleX += 0.2f;
        scaleY += 0.1f;
    }
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(6) || EnteredSequence(7) || EnteredSequence(8)) End();
}

// 604's bullet: a graze re-arms it, any other contact moves it on to fade.
void PirraObject::UpdateCurvingBullet854() {
    if (sequenceIndex != 0) {
        UpdateTrailFade();
        return;
    }
    if (actionTicks % 2 == 0) SpawnWith(854, x, y, facing, 1, {P(0), 0.0f, 2.0f}, 3);
    if (contactState == 6) {
        ++remainingHits;
        contactState = 0;
    } else if (contactState != 0) {
        NextSequence();
        return;
    }
    SetP(0, P(0) + P(1));
    SetVelocityFromAngle(P(0), 40.0f);
    rotationZ = P(0);
    Move();
    // As the normals' curving bullet: a miss would circle on for the round.
    OutOfStage();
}

// 602's storm (sequence 0) blows gusts (1) and debris (2, 3) in from the
// edge behind it and pushes the opponent its way, up to 7 a update.
void PirraObject::UpdateStorm852() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        const float edge = facing == 1 ? -100.0f : 1380.0f;
        if (actionTicks % 9 == 0) {
            const float a = 20.0f - RandomFloat(40);
            const float v = RandomFloat(10) + 50.0f;
            const float h = RandomFloat(640);
            SpawnWith(852, edge, h, facing, 1, {a, v, 2.0f}, 3);
        }
        if (actionTicks % 25 == 0) {
            const float a = 15.0f - RandomFloat(30);
            const float v = RandomFloat(10) + 35.0f;
            const float h = RandomFloat(640);
            SpawnWith(852, edge, h, facing, 1, {a, v, 3.0f}, 3);
        }
        if (actionTicks % 15 == 0) {
            const float h = RandomFloat(640) - 180.0f;
            const float e = RandomFloat(128);
            SpawnWith(852, facing == 1 ? -e - 400.0f : e + 1680.0f, h, facing, 1,
                      {0.0f, 0.0f, 1.0f}, 3);
        }
        float& strength = workValues[1];
        strength =
            actionTicks < 240 ? std::min(strength + 0.5f, 7.0f) : std::max(strength - 0.5f, 0.0f);
        Character* opponent = fighter ? fighter->target : nullptr;
        if (actionTicks == 240 || !fighter || !opponent || opponent->health < 1 ||
            fighter->health < 1) {
            End();
            return;
        }
        const float push = strength * opponent->facing;
        fighter->carrySpeed = facing == 1 ? push : -push;
    } else if (s == 1) {
        SetVelocityFromAngle(-10.0f, 100.0f);
        rotationZ = -10.0f;
        if ((facing == 1 && x > 1880.0f) || (facing == -1 && x < -600.0f)) {
            End();
            return;
        }
    } else {
        rotationZ += workValues[0];
        if (actionTicks == 120) {
            End();
            return;
        }
    }
    StepAndAdvance();
}

// One sparkle 857 near the object, its five draws in their order.
void PirraObject::SpawnSparkle() {
    const float a = RandomFloat(360);
    const float sp = RandomFloat(6);
    const float q = RandomFloat(2);
    const float dy = RandomFloat(100);
    const float dx = RandomFloat(200);
    SpawnWith(857, x + 100.0f - dx, y + dy, facing, 1, {a, sp, q + 1.0f}, 3);
}

void Pirra::FixRideCamera(bool on) {
    FixCameraCentreX(on ? 1 : 0, target->x);
    FixCameraHeight(on ? 1 : 0, y);
}

// The grab and ride: a dash that, once it connects, rides the opponent
// while lances fly in from both edges, the stick's shaking holding her up;
// a burst and a climb end it.
void Pirra::UpdateGrabRide() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 4 || s == 9) StartFallIfUnsupported();
    ShowSpellBackground(2, 2);
    const Character& o = *target;
    if (s == 1 && contactState == 1) {
        SpawnAt(856, x, y, facing, 1, {0.0f, 0.0f, 0.0f});
        SelectSequence(5);
        ClearVelocity();
        FixRideCamera(true);
        x = o.x;
        y = o.y;
        return;
    }
    if (s == 2 || s == 3) {
        speedX = std::max(speedX - 0.5f, 5.0f);
        speedY -= gravity;
        if (HasLanded()) {
            SelectSequence(4);
            ClearVelocity();
            y = GetGroundHeight();
            PlaySystemSe(30);
            return;
        }
    } else if (s == 5) {
        FixRideCamera(true);
        x = o.x;
        y = o.y;
        if (actionTicks >= 60) {
            NextSequence();
            return;
        }
    } else if (s == 6) {
        if (UpdateRide()) return;
    } else if (s == 7) {
        x = o.x;
        speedY = 40.0f;
        y = std::min(y, 1280.0f);
        if (actionTicks >= 40) {
            speedY = -30.0f;
            gravity = 0.5f;
            NextSequence();
            FixRideCamera(false);
            return;
        }
    } else if (s == 8) {
        if (FallSettlingIntoNext()) return;
    }
    if (AdvanceFrame()) {
        SetAction(0);
        ShowSpellBackground(2, 60);
        return;
    }
    if (EnteredSequence(1)) {
        PlayCharacterSe(21);
        Launch(60.0f, 16.0f, 0.15f);
        Sparks(x, y, 10, 30.0f, 36.0f);
    }
    if (EnteredSequence(2)) {
        speedX *= 0.25f;
        speedY = 2.0f;
    }
    if (EnteredSequenceInto(5, 0)) return;
    if (EnteredFrame(0, 3)) DeclareAt(-80.0f, 130.0f);
}

// One update of the ride (sequence 6); true when the finale ended it.
bool Pirra::UpdateRide() {
    const Character& o = *target;
    float& v = floatWork1;
    const auto shake = [&] {
        v = static_cast<float>(stickX);
        speedY += 1.0f;
    };
    if (v == 0.0f && stickX != 0) shake();
    if (v > 0.0f && stickX < 0) shake();
    if (v < 0.0f && stickX > 0) shake();
    speedY = std::min(speedY, 15.0f) - 0.1f;
    speedX = std::max(speedX, -6.0f);
    if (HasLanded()) speedY = 0.0f;
    FixRideCamera(true);
    x = o.x;
    // A lance from the right edge for an even count, from the left for odd.
    const auto lance = [&](int16_t count, float py, std::initializer_list<float> p) {
        const bool right = count % 2 == 0;
        SpawnAt(856, right ? 1380.0f : -100.0f, py, right ? -1 : 1, 1, p);
    };
    if (--actionWork1 <= 0 && y < 960.0f) {
        if (actionWork2 == 0 && o.x < 640.0f) actionWork2 = 1;
        PlayCharacterSe(22);
        const bool even = actionWork2 % 2 == 0;
        lance(actionWork2, y + 300.0f - RandomFloat(400), {0.0f, 120.0f, 1.0f});
        ++actionWork2;
        actionWork1 = static_cast<int16_t>(std::max(30 - actionWork2, even ? 15 : 10));
    }
    if (actionTicks >= 20 && --actionWork3 <= 0 && y < 960.0f) {
        const float a = 4.0f - RandomFloat(8);
        const float speed = static_cast<float>(actionWork4) + 120.0f;
        lance(actionWork4, y + RandomFloat(200), {a, speed, 3.0f});
        ++actionWork4;
        actionWork3 = static_cast<int16_t>(std::max(25 - actionWork4, 10));
    }
    if (actionTicks >= 100 && actionTicks % 14 == 0 && y < 960.0f) {
        const float a = 4.0f - RandomFloat(8);
        const float speed = 150.0f + RandomFloat(50);
        lance(actionWork5, y + RandomFloat(200), {a, speed, 2.0f});
        ++actionWork5;
    }
    if (actionTicks < 300) return false;
    SpawnAt(856, 640.0f, y + 100.0f, 1, 1, {90.0f, 30.0f, 5.0f});
    SpawnAt(856, 640.0f, y + 100.0f, 1, 1, {-90.0f, 30.0f, 5.0f});
    SpawnAt(856, o.x, y + 100.0f, 1, 1, {-90.0f, 30.0f, 4.0f});
    NextSequence();
    return true;
}

// The lances of the ride: the grab's flash (0), the aimed lance (1) that
// strews sparkles, the streaks (2, 3), the burst's hit (4) and its beams (5).
void PirraObject::StartLance856() {
    SelectParameterSequence();
    const int16_t s = sequenceIndex;
    if (s == 1 && fighter) {
        const Character& o = *fighter->target;
        SetP(0, std::clamp(-Atan2Deg(o.y + 100.0f - y, (o.x - x) * facing), -10.0f, 10.0f));
    }
    if (s >= 1 && s <= 4) remainingHits = 1;
    if (s == 2 || s == 3) {
        scaleX = 2.0f;
        scaleY = RandomFloat(8) * 0.1f + 0.25f;
    }
    if (s == 5) scaleY = 30.0f;
    if (s == 1 || s == 2 || s == 3 || s == 5) {
        rotationZ = P(0);
        VelocityFromParameters();
    }
}

void PirraObject::UpdateLance856() {
    switch (sequenceIndex) {
        case 0:
            speedX = 60.0f;
            speedY = 16.0f;
            x += 60.0f * facing;
            y += 16.0f;
            if (OutOfStage()) return;
            break;
        case 1:
            VelocityFromParameters();
            Move();
            if (EndOutside(-200.0f, 1480.0f, -1.0e30f, 1.0e30f)) return;
            if (RandomInt(100) <= 80) SpawnSparkle();
            break;
        case 2:
        case 3:
            VelocityFromParameters();
            Move();
            if (EndOutside(-800.0f, 2080.0f, -1.0e30f, 1.0e30f)) return;
            break;
        case 4:
            if (actionTicks >= 5) {
                End();
                return;
            }
            break;
        case 5:
            VelocityFromParameters();
            SetP(1, P(1) * 0.9f);
            scaleX -= 0.005f;
            if (FadeBelow(5, 5)) return;
            Move();
            break;
        default: break;
    }
    AdvanceOrEnd();
}
