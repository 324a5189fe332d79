// Drenna's spell cards 600..609 and 656, the system cards 695 and 696, the
// scripted dashes, the scripted attacks of the card-driven control and her
// story actions.
#include <algorithm>

#include "earlier/battle/Seams.h"
#include "earlier/battle/SpriteDraw.h"
#include "earlier/fighters/drenna/Drenna.h"
#include "earlier/fighters/drenna/DrennaData.h"
#include "engine/MathUtil.h"

namespace dorna {

using drenna::F;

namespace {

constexpr int16_t kSlowOverlay = 851;
constexpr int16_t kStopOverlay = 854;

// The computer level the scripted attacks scale with; -1 outside 0..3.
int32_t Level() { return g_difficulty >= 0 && g_difficulty <= 3 ? g_difficulty : -1; }

}  // namespace

bool Drenna::UpdateSpellCard() {
    switch (actionId) {
        case 600: UpdateCard600(); return true;
        case 601:
        case 604: UpdateClockCard(); return true;
        case 602:
        case 605:
        case 607: UpdateRisingCard(); return true;
        case 603: UpdateCard603(); return true;
        case 606: UpdateCard606(); return true;
        case 608: UpdateCard608(); return true;
        case 609: UpdateCard609(); return true;
        case 656: UpdateCard656(); return true;
        case 695:
        case 696: UpdateSystemCard(); return true;
        case 707:
        case 708: UpdateScriptedDash(); return true;
        case 710: UpdateRing710(); return true;
        case 711:
        case 721: UpdateHangingJump(); return true;
        case 720: UpdateSpheres720(); return true;
        case 722: UpdateEscape722(); return true;
        case 730:
        case 740: UpdateTimeStopScript(); return true;
        case 770: UpdateDeclaration770(); return true;
        case 795:
        case 797:
        case 798: UpdateStoryAction(); return true;
        default: return false;
    }
}

// ---- Shared steps -------------------------------------------------------------------

void Drenna::Declare(float dx, float dy) {
    timeStopRequest = 40;
    timeStopTimer = 0;
    slowTimer = 0;
    PlaySystemSe(23);
    Effect(115, dx, dy, facing);
    UseHandCard(0, 0, 60);
    AdvanceWeatherForecast();
}

bool Drenna::LandInto(int16_t s) {
    ApplyGravity();
    if (!HasLanded()) return false;
    LandOn();
    SelectSequence(s);
    ClearVelocity();
    return true;
}

void Drenna::Ring(int16_t id, int32_t n, float step, float r, float s) {
    const float f = static_cast<float>(facing);
    for (int32_t i = 0; i < n; ++i) {
        const float a = F(i) * step;
        SpawnAt(id, x + f * CosDeg(-a) * r, y + 150.0f + SinDeg(-a) * r, {a, s, 0.0f});
    }
}

void Drenna::ScreenOverlay(int16_t id) { SpawnAt(id, 640.0f, 480.0f, {0.0f, 0.0f, 0.0f}, 1, -2); }

// The dust of the scripted dashes; the height is drawn first.
void Drenna::ScriptDust(int8_t f) {
    const uint32_t dy = RandomUInt32() % 200;
    const uint32_t dx = RandomUInt32() % 100;
    SpawnEffect(124, x + 50.0f - static_cast<float>(dx), y + static_cast<float>(dy), f, 1);
}

// ---- Spell cards ----------------------------------------------------------------------

void Drenna::UpdateCard600() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    drenna_steps::KnifeCircle(*this);
}

// 601 lays the slow time, 604 the time stop, from their sequence 4.
void Drenna::UpdateClockCard() {
    const bool stop = actionId == 604;
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (stop && sequenceIndex == 1 && actionTicks >= 60) {
        NextSequence();
        Declare(26.0f, 88.0f);
    }
    if (sequenceIndex == 4 && actionTicks >= 45) NextSequence();
    if (AdvanceTo(kActionStand)) return;
    if (!stop && EnteredSequence(2)) Declare(26.0f, 88.0f);
    if (!EnteredSequence(4)) return;
    ScreenOverlay(stop ? kStopOverlay : kSlowOverlay);
    PlayCharacterSe(stop ? 53 : 52);
    if (stop) {
        timeStopRequest = 40;
        timeStopTimer = 300;
    } else {
        slowTimer = 300;
    }
}

// 602, 605 and 607: Drenna rises slowly while she throws in sequence 1.
void Drenna::UpdateRisingCard() {
    const int16_t id = actionId;
    if (sequenceIndex == 0 || sequenceIndex == 4) StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 1) {
        const int32_t t = actionTicks;
        const float f = static_cast<float>(facing);
        if (id == 607) {
            if (t % 2 == 0) {
                const float a = RandomFloat(60) - 30.0f;
                float speed = 0.0f, form = 0.0f;
                if (t % 10 == 0) {
                    speed = RandomFloat(50) * 0.1f + 15.0f;
                    form = 1.0f;
                    PlayCharacterSe(2);
                } else {
                    speed = RandomFloat(50) * 0.1f + 10.0f;
                }
                SpawnAt(857, x + f * (CosDeg(-a) * 200.0f - 100.0f),
                        y + 110.0f + SinDeg(-a) * 200.0f, {a, speed, form});
            }
        } else if (t % 4 == 0) {
            if (id == 602) {
                SpawnAt(852, Ahead(60.0f), y + 130.0f, {0.0f, 0.0f, 0.0f});
                SpawnAt(852, Ahead(60.0f), y + 130.0f, {0.0f, 0.0f, 1.0f});
            } else {
                SpawnAt(855, Ahead(60.0f), y + 130.0f, {0.0f, 0.0f, 0.0f});
                SpawnAt(855, x - 640.0f * f, y + 300.0f - RandomFloat(400), {0.0f, 0.0f, 1.0f});
                SpawnAt(855, Ahead(60.0f), y + 130.0f, {0.0f, 0.0f, 2.0f});
            }
            PlayCharacterSe(54);
        }
        if (t > 90) {
            NextSequence();
            return;
        }
    }
    if ((sequenceIndex == 2 || sequenceIndex == 3) && LandInto(4)) return;
    if (AdvanceTo(kActionStand)) return;
    if (EnteredFrame(0, 4)) Declare(30.0f, 85.0f);
    if (EnteredSequence(1)) {
        speedX = 0.5f;
        speedY = id == 602 ? 1.0f : 0.9f;
        gravity = 0.5f;
    }
}

void Drenna::UpdateCard603() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 1 && actionTicks > 60) {
        NextSequence();
        return;
    }
    if (AdvanceTo(kActionStand)) return;
    if (EnteredSequence(1)) {
        PlayCharacterSe(51);
        const float f = static_cast<float>(facing);
        for (int32_t i = 0; i < 12; ++i) {
            const float a = 30.0f * F(i) + 15.0f;
            SpawnAt(853, x + f * CosDeg(-a) * 20.0f, y + 150.0f + SinDeg(-a) * 20.0f,
                    {a, 15.0f, 0.0f, 60.0f + 4.0f * F(i)});
        }
    }
    if (EnteredFrame(0, 3)) Declare(-23.0f, 158.0f);
}

void Drenna::UpdateCard606() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 1 && actionTicks > 36) {
        NextSequence();
        return;
    }
    if (AdvanceTo(kActionStand)) return;
    if (EnteredFrame(0, 3)) Declare(-23.0f, 158.0f);
    if (EnteredFrame(0, 8)) {
        PlayCharacterSe(15);
        Ring(856, 30, 12.0f, 100.0f, 6.0f);
    }
}

void Drenna::UpdateCard608() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if (AdvanceTo(kActionStand)) return;
    if (EnteredFrame(0, 3)) Declare(-35.0f, 155.0f);
    if (EnteredFrame(0, 6)) {
        const float a = stickY != 0 ? 88.0f : 2.0f;
        SpawnAt(858, Ahead(100.0f), y + 110.0f, {a, 100.0f, 0.0f, 14.0f});
        PlayCharacterSe(15);
    }
}

void Drenna::UpdateCard609() {
    StartFallIfUnsupported();
    ShowSpellBackground(5, 2);
    if ((sequenceIndex == 1 && actionTicks >= 40) || (sequenceIndex == 4 && actionTicks >= 45))
        NextSequence();
    if (AdvanceTo(kActionStand)) return;
    if (actionTicks != 0) return;
    if (EnteredSequence(2)) Declare(26.0f, 88.0f);
    if (!EnteredSequence(4)) return;
    static constexpr float kFast[6] = {0, -180, -60, -120, 60, 120};
    static constexpr float kSlow[6] = {30, -150, -30, -90, 90, 150};
    for (float a : kFast) SpawnAt(859, x, y + 130.0f, {a, 25.0f, 0.0f}, 1, -1);
    for (float a : kSlow) SpawnAt(859, x, y + 130.0f, {a, 5.0f, 0.0f}, 1, -1);
    const float r = RandomFloat(360);
    SpawnAt(859, x, y + 130.0f, {r, 15.0f, 4.0f});
    SpawnAt(859, x, y + 130.0f, {r, 15.0f, 5.0f});
    SpawnAt(859, x, y + 130.0f, {r, -15.0f, 6.0f});
    SpawnEffect(128, Ahead(200.0f), y, facing, -1);
    PlayCharacterSe(53);
}

void Drenna::UpdateCard656() {
    ShowSpellBackground(5, 2);
    if (sequenceIndex == 1 && actionTicks > 36) {
        NextSequence();
        return;
    }
    if (sequenceIndex <= 2) {
        ApplyGravity();
        if (HasLanded()) {
            ClearVelocity();
            LandOn();
            SelectSequence(3);
            return;
        }
    }
    const int16_t before = sequenceIndex;
    if (AdvanceTo(kActionStand)) return;
    if (before == 2 && EnteredSequence(3)) {
        SetAction(kActionFall);
        return;
    }
    if (EnteredFrame(0, 3)) Declare(-23.0f, 158.0f);
    if (EnteredFrame(0, 8)) Ring(856, 30, 12.0f, 100.0f, 6.0f);
    if (EnteredFrame(2, 1)) gravity = 0.5f;
}

void Drenna::UpdateSystemCard() {
    StartFallIfUnsupported();
    if (actionId == 696) speedX = std::max(speedX - 0.5f, 0.0f);
    if (AdvanceTo(kActionStand)) return;
    if (actionId == 695) {
        if (!EnteredFrame(0, 8)) return;
        PlaySystemSe(55);
        for (int i = 0; i < 3; ++i) Effect(140, 0.0f, 100.0f, facing, 1);
        Effect(141, 0.0f, 100.0f, facing, -1);
        Effect(142, 0.0f, 0.0f, facing, -1);
        return;
    }
    if (EnteredFrame(3)) {
        PlaySystemSe(29);
        keepMomentum = 0;
    }
}

// ---- Scripted motions ---------------------------------------------------------------------

void Drenna::UpdateScriptedDash() {
    const int8_t back = static_cast<int8_t>(-facing);
    if (actionId == 707) {
        if (speedX > 12.0f) speedX = std::max(speedX - 0.5f, 12.0f);
        if (AdvanceTo(kActionStoryStand)) return;
        if (EnteredFrame(0, 3)) {
            speedX = 15.0f;
            Effect(125, 80.0f, 80.0f, facing);
            Effect(126, 0.0f, 80.0f, facing);
            PlaySystemSe(31);
        }
        if (sequenceIndex == 1) {
            if (actionTicks % 5 == 0) ScriptDust(facing);
            if (actionTicks > 30) {
                NextSequence();
                return;
            }
        }
        if (sequenceIndex == 2) speedX = std::max(speedX - 0.5f, 0.0f);
        return;
    }
    if (sequenceIndex == 2) {
        StartFallIfUnsupported();
        speedX = std::min(speedX + 2.0f, 0.0f);
    }
    if (!IsOnGround() && actionTicks % 5 == 0) ScriptDust(back);
    if (sequenceIndex <= 1) {
        speedY -= 0.5f;
        if (HasLanded()) {
            speedY = gravity = 0.0f;
            LandOn();
            SelectSequence(2);
            return;
        }
    }
    if (AdvanceTo(kActionStoryStand)) return;
    if (EnteredSequence(1)) {
        speedX = -14.0f;
        speedY = 4.0f;
        Effect(125, 0.0f, 80.0f, back);
        Effect(126, 0.0f, 80.0f, back);
        PlaySystemSe(31);
    }
}

// ---- Scripted attacks of the card-driven control --------------------------------------------

void Drenna::LevelRings() {
    switch (Level()) {
        case 0: Ring(900, 15, 24.0f, 100.0f, 6.0f); break;
        case 1: Ring(900, 20, 18.0f, 100.0f, 8.0f); break;
        case 2: Ring(900, 30, 12.0f, 100.0f, 8.0f); break;
        case 3:
            Ring(900, 30, 12.0f, 100.0f, 8.0f);
            Ring(900, 10, 12.0f, 100.0f, 6.0f);
            break;
        default: break;
    }
}

void Drenna::UpdateRing710() {
    StartFallIfUnsupported();
    if (sequenceIndex == 1 && actionTicks > 90) {
        NextSequence();
        return;
    }
    if (AdvanceTo(kActionStoryStand)) return;
    if (EnteredFrame(0, 7)) {
        PlayCharacterSe(15);
        LevelRings();
    }
}

// 711 and 721: the jump, the hang at its top, the landing into 709.
void Drenna::UpdateHangingJump() {
    const bool aimed = actionId == 721;
    if (sequenceIndex == 4 && actionTicks > (aimed ? 60 : 90)) {
        NextSequence();
        return;
    }
    if (sequenceIndex >= 1) {
        ApplyGravity();
        if (sequenceIndex <= 4 && speedY < 0.0f) speedY = speedX = 0.0f;
        if (HasLanded()) {
            ClearVelocity();
            LandOn();
            SetAction(kActionStoryLand);
            return;
        }
    }
    if (aimed && ActionCounter() == 1 && actionTicks % 4 == 0) {
        static constexpr float kVolleys[4] = {4, 6, 8, 10};
        const int32_t level = Level();
        const float volleys = level >= 0 ? kVolleys[level] : 0.0f;
        if (FlightAngle() < volleys && opponent) {
            const float f = static_cast<float>(facing);
            const float aim = -Atan2Deg(opponent->y - y, (opponent->x - x) * f);
            ActionValue4() = aim;
            for (int32_t k = 0; k < 3; ++k) {
                const float a = aim - 15.0f + 15.0f * F(k);
                SpawnAt(901, x + f * CosDeg(-a) * 100.0f, y + 150.0f + SinDeg(-a) * 100.0f,
                        {a, 15.0f - FlightAngle(), 7.0f});
            }
            FlightAngle() += 1.0f;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryFall);
        gravity = 0.25f;
        return;
    }
    if (EnteredSequence(1)) {
        speedX = scriptedJumpSpeedX;
        speedY = scriptedJumpSpeedY;
        gravity = scriptedJumpGravity;
    }
    if (EnteredFrame(3, 7)) {
        gravity = 0.0f;
        if (aimed) {
            PlayCharacterSe(1);
            ActionCounter() = 1;
        } else {
            PlayCharacterSe(15);
            LevelRings();
        }
    }
    if (EnteredFrame(5, 1)) gravity = 0.25f;
}

void Drenna::UpdateSpheres720() {
    StartFallIfUnsupported();
    if ((sequenceIndex == 1 && actionTicks >= 40) || (sequenceIndex == 3 && actionTicks >= 45))
        NextSequence();
    if (AdvanceTo(kActionStoryStand)) return;
    if (!EnteredSequence(3)) return;
    PlayCharacterSe(53);
    const float r = RandomFloat(360);
    SpawnAt(901, x, y + 130.0f, {r, 15.0f, 4.0f});
    SpawnAt(901, x, y + 130.0f, {r, 15.0f, 5.0f});
    SpawnAt(901, x, y + 130.0f, {r, -15.0f, 6.0f});
    const float q = RandomFloat(360);
    static constexpr int32_t kCount[4] = {4, 5, 6, 8};
    static constexpr float kStep[4] = {90, 72, 60, 45};
    const int32_t level = Level();
    if (level < 0) return;
    for (int32_t k = 0; k < kCount[level]; ++k)
        SpawnAt(901, x, y + 130.0f, {q + F(k) * kStep[level], 15.0f, 0.0f}, 1, -1);
}

void Drenna::UpdateEscape722() {
    if (sequenceIndex == 0 || sequenceIndex == 4) StartFallIfUnsupported();
    if (EnteredSequence(2)) speedX = speedY = 0.0f;
    if (sequenceIndex == 1 && actionTicks >= 10) {
        SpawnAt(813, x, y, {10.0f, 0.0f, 6.0f});
        SpawnAt(813, x, y, {-10.0f, 0.0f, 7.0f});
        NextSequence();
        const bool towardRight = (facing == 1 && x <= 640.0f) || (facing == -1 && x > 640.0f);
        const float jump = RandomFloat(450) + 250.0f;
        speedX = towardRight ? jump : -jump;
        speedY = 30.0f;
        gravity = 0.25f;
        PlayCharacterSe(13);
        return;
    }
    if (sequenceIndex == 3) {
        ApplyGravity();
        if (HasLanded()) {
            NextSequence();
            ClearVelocity();
            LandOn();
            return;
        }
    }
    if (AdvanceTo(kActionStoryStand)) return;
    if (EnteredSequence(3)) {
        SpawnAt(813, x, y + 100.0f, {0.0f, 0.0f, 8.0f});
        SpawnAt(813, x, y, {10.0f, 0.0f, 9.0f});
        SpawnAt(813, x, y, {-10.0f, 0.0f, 10.0f});
    }
    if (EnteredSequence(1))
        for (int32_t i = 0; i < 6; ++i) SpawnAt(813, Ahead(-8.0f), y + 115.0f, {0.0f, 0.0f, F(i)});
}

void Drenna::StartStoryTimeStop() {
    PlayCharacterSe(53);
    timeStopTimer = 60;
    if (opponent) opponent->colorMode = kColourModeGrey;
    ScreenOverlay(kStopOverlay);
}

// 730: knives placed about her wait out the stop; 740: knives ring the
// opponent.
void Drenna::UpdateTimeStopScript() {
    const bool ring = actionId == 740;
    // 740 has no numbers outside levels 0 to 3: it plays as the nearest.
    const int32_t level = std::clamp(g_difficulty, 0, 3);
    StartFallIfUnsupported();
    if (!ring) {
        if (sequenceIndex == 1) {
            if (actionTicks == 40) StartStoryTimeStop();
            if (actionTicks >= 100) {
                NextSequence();
                return;
            }
        }
        if (sequenceIndex == 4 && actionTicks >= 75) NextSequence();
    } else {
        if (sequenceIndex == 1 && actionTicks >= (level == 3 ? 60 : 70)) {
            NextSequence();
            StartStoryTimeStop();
            return;
        }
        if (sequenceIndex == 3) {
            if (actionTicks >= 60) NextSequence();
            if (actionTicks % 2 == 0 && ActionValue() < 20.0f && opponent) {
                const float q = level == 0 ? 2.0f : level == 3 ? 0.0f : 1.0f;
                const float f = static_cast<float>(facing);
                const float a = ActionValue() * 18.0f;
                SpawnAt(930, opponent->x + f * CosDeg(180.0f - a) * 350.0f,
                        opponent->y + 100.0f + SinDeg(180.0f - a) * 350.0f, {a, 3.0f, q});
                PlayCharacterSe(0);
                if (level >= 2) {
                    const float b = a + 9.0f;
                    SpawnAt(930, opponent->x + f * CosDeg(180.0f - b) * 400.0f,
                            opponent->y + 100.0f + SinDeg(180.0f - b) * 400.0f, {b, 3.0f, q});
                }
                ActionValue() += 1.0f;
            }
        }
        if (sequenceIndex == 4 && actionTicks >= 8) NextSequence();
    }
    if (AdvanceTo(kActionStoryStand)) return;
    if (ring || !EnteredSequence(3)) return;
    // 730's knives: none (and no draws) at a level its table does not list.
    if (const int32_t knifeLevel = Level(); knifeLevel >= 0) {
        const float q = knifeLevel == 3 ? 0.0f : 1.0f;
        const bool many = knifeLevel >= 2;
        auto knife = [this, q](float left, float base) {
            const float s = RandomFloat(30) * 0.1f + 3.0f;
            const float h = RandomFloat(20);
            const float place = RandomFloat(200);
            SpawnAt(920, x + left + place, y + base + h, {0.0f, s, q});
        };
        for (int32_t i = 0; i < (many ? 8 : 6); ++i)
            knife(-100.0f, (many ? -30.0f : 0.0f) + 30.0f * F(i));
        for (int32_t i = 0; i < (many ? 7 : 5); ++i)
            knife(-50.0f, (many ? -15.0f : 15.0f) + 30.0f * F(i));
    }
    PlayCharacterSe(55);
}

void Drenna::UpdateDeclaration770() {
    if (AdvanceTo(kActionStoryStand)) return;
    if (!EnteredFrame(0, 7)) return;
    phaseWon = 1;
    RestartCardScript(2);
}

// ---- Story actions --------------------------------------------------------------------------

void Drenna::UpdateStoryAction() {
    switch (actionId) {
        case 795:
            if (sequenceIndex == 0) {
                speedY -= 0.3f;
                if (HasLanded()) {
                    PlaySystemSe(30);
                    SelectSequence(1);
                    LandOn();
                    ClearVelocity();
                    return;
                }
            }
            AdvanceTo(kActionStoryStand);
            return;
        case 797:
            if (sequenceIndex <= 2) {
                ApplyGravity();
                if (HasLanded()) {
                    PlaySystemSe(30);
                    SelectSequence(3);
                    x = 480.0f;
                    LandOn();
                    ClearVelocity();
                    return;
                }
            }
            AdvanceTo(kActionStand);
            return;
        default:
            if (sequenceIndex == 1 && actionTicks >= 60) {
                NextSequence();
                return;
            }
            if (AdvanceTo(kActionStoryStand)) return;
            if (EnteredFrame(0, 1)) {
                SpawnAt(813, x, y, {10.0f, 0.0f, 6.0f});
                SpawnAt(813, x, y, {-10.0f, 0.0f, 7.0f});
                PlayCharacterSe(13);
            }
            return;
    }
}

}  // namespace dorna
