// Tulva's spell cards (600..610, 650, 660), her card actions 695 and 696,
// the story actions the card-driven control and the scripts start
// (710..798) and her own story-script commands.
#include <algorithm>
#include <cmath>

#include "common/battle/Environment.h"
#include "common/battle/Saturate.h"
#include "common/fighters/tulva/TulvaSteps.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/FighterContent.h"
#include "earlier/fighters/tulva/Tulva.h"

namespace dorna {

using namespace content;
using tulva::Roll;

bool Tulva::StartSpellCard() {
    const int16_t id = actionId;
    switch (id) {
        case 600:
        case 602:
        case 606:
        case 650:
            contactState = 0;
            ClearVelocity();
            return true;
        case 601:
            ClearVelocity();
            contactState = 0;
            keepMomentum = 0;
            ActionCounter() = 0;
            remainingHits = 99;
            return true;
        case 603:
            contactState = 1;
            ClearVelocity();
            return true;
        case 605:
            ActionCounter() = ActionCounter2() = ActionCounter3() = 0;
            contactState = 0;
            remainingHits = 6;
            ClearVelocity();
            return true;
        case 607:
            ClearVelocity();
            keepMomentum = 0;
            ActionCounter() = 0;
            return true;
        case 608:
        case 609:
        case 610:
        case 611:
        case 660:
            ActionCounter() = ActionCounter2() = 0;
            contactState = 1;
            ClearVelocity();
            return true;
        case 612:
        case 615:
            ClearVelocity();
            contactState = 1;
            ActionCounter() = ActionCounter2() = ActionCounter4() = ActionCounter5() = 0;
            CancelReady() = 1;
            return true;
        case 613:
            contactState = 0;
            CancelReady() = 1;
            return true;
        default: return false;
    }
}

void Tulva::Thunder() {
    const int32_t t = actionTicks % 20;
    if (t != 0 && t != 10) return;
    const int8_t back = static_cast<int8_t>(-facing);
    if (t == 0) PlayCharacterSe(14);
    const float a = Roll(360);
    SpawnAt(860, x, y + 275.0f, {a, 12.0f, 0.0f}, 1, t == 0 ? facing : back);
    SpawnAt(860, x, y + 275.0f, {a, 12.0f, 5.0f}, 1, back);
    SpawnAt(860, x, y + 275.0f, {a, 12.0f, 6.0f}, 1, back);
}

bool Tulva::UpdateSpellCard() {
    const int16_t id = actionId;
    // Actions with a start but no rules of their own (the third version
    // 510, the cards 605, 608, 611..613 and 615): should anything enter
    // one, it plays its animation on the spot and she stands again.
    if (id == 510 || id == 605 || id == 608 || (id >= 611 && id <= 613) || id == 615) {
        PlayOutAndStand();
        return true;
    }
    const bool spell = (id >= 600 && id <= 603) || id == 606 || id == 607 || id == 609 ||
                       id == 610 || id == 650 || id == 660;
    if (!spell && id != 695 && id != 696) return false;
    if (spell) ShowSpellBackground(2, 2);
    if (id != 650 && id != 660 && StartFallIfUnsupported()) return true;
    switch (id) {
        case 600:
            if (AdvanceFrame()) break;
            if (FrameIs(4)) Declare(0.0f, 155.0f);
            if (FrameIs(6)) {
                contactState = 1;
                PlayCharacterSe(50);
                Spawn(850, 130.0f, 140.0f, {0.0f, 25.0f, 0.0f});
            }
            return true;
        case 601: UpdateDashStrike(2); return true;
        case 602: Update602(); return true;
        case 603:
            if (sequenceIndex == 1 && actionTicks > 31) NextSequence();
            if (AdvanceFrame()) break;
            if (FrameIs(4)) Declare(60.0f, 85.0f);
            if (FrameIs(12)) {
                PlayCharacterSe(23);
                SpawnAt(853, x, y + 360.0f, {0.0f, 0.0f, 0.0f});
            }
            return true;
        case 606:
            if (AdvanceFrame() || EnteredSequence(1)) break;
            if (FrameIs(4)) Declare(0.0f, 155.0f);
            if (FrameIs(7)) {
                Spawn(856, 99.0f, 145.0f, {0.0f, 20.0f, 0.0f});
                contactState = 1;
                PlayCharacterSe(13);
            }
            return true;
        case 607:
            if (FrameIs(5)) Declare(12.0f, 138.0f);
            if (FrameIs(11)) {
                SpawnAt(857, x, y, {0.0f, 0.0f, 0.0f});
                boostTimer = 900;
                PlayCharacterSe(16);
            }
            if (AdvanceFrame()) break;
            return true;
        case 609:
            if (sequenceIndex == 1 && actionTicks > 19) NextSequence();
            if (AdvanceFrame()) break;
            if (FrameIs(3)) Declare(-20.0f, 180.0f);
            if (EnteredSequence(1)) {
                SpawnAt(859, x, y + 100.0f, {0.0f, 0.0f, 1.0f}, -1);
                SpawnAt(859, x, y + 100.0f, {0.0f, 0.0f, 2.0f}, -1);
                PlayCharacterSe(13);
            }
            return true;
        case 610:
        case 660:
            if (sequenceIndex == 1) {
                Thunder();
                if (actionTicks > 119) NextSequence();
            }
            if (AdvanceFrame()) {
                if (id == 660) {
                    SetAction(kActionFall);
                    gravity = 0.5f;
                    return true;
                }
                break;
            }
            if (FrameIs(3)) Declare(-20.0f, 180.0f);
            if (FrameIs(5)) SpawnAt(860, x, y + 275.0f, {Roll(360), 0.0f, 4.0f});
            return true;
        case 650:
            if (sequenceIndex == 1) {
                if (StartFallIfUnsupported()) return true;
            } else {
                ApplyGravity();
                if (AirLanding(1)) return true;
            }
            if (AdvanceFrame()) break;
            if (EnteredSequence(1)) {
                SetAction(kActionFall);
                return true;
            }
            if (FrameIs(4)) Declare(0.0f, 160.0f);
            if (FrameIs(6)) {
                contactState = 1;
                PlayCharacterSe(50);
                Spawn(850, 130.0f, 145.0f, {0.0f, 25.0f, 0.0f});
            }
            if (FrameIs(9)) gravity = 0.5f;
            return true;
        case 695:
            if (AdvanceFrame()) break;
            if (FrameIs(9)) {
                PlaySystemSe(55);
                for (int i = 0; i < 3; ++i) SpawnEffect(140, x, y + 100.0f, facing, 1);
                SpawnEffect(141, x, y + 100.0f, facing, -1);
                SpawnEffect(142, x, y, facing, -1);
            }
            return true;
        default:
            if (speedX > 0.0f) speedX = std::max(speedX - 0.85f, 0.0f);
            if (AdvanceFrame()) break;
            if (FrameIs(3)) speedX = 15.0f;
            if (FrameIs(4)) PlaySystemSe(29);
            return true;
    }
    SetAction(kActionStand);
    return true;
}

void Tulva::Update602() {
    if (sequenceIndex == 1) {
        if (actionTicks % 6 == 0) {
            const float dy = Roll(500);
            const float dx = Roll(400) - 200.0f;
            SpawnAt(852, x + dx, y + dy, {0.0f, 0.0f, 5.0f});
        }
        if (actionTicks > 59) NextSequence();
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (FrameIs(4)) Declare(58.0f, 85.0f);
    if (FrameIs(8)) SpawnAt(852, x, y + 1320.0f, {0.0f, 0.0f, 1.0f});
    if (FrameIs(12)) {
        contactState = 1;
        SpawnAt(852, x, y, {0.0f, 0.0f, 2.0f});
        SpawnAt(852, x, y, {0.0f, 0.0f, 3.0f}, 1, static_cast<int8_t>(-facing));
        PlayCharacterSe(12);
        ActionValue() = Roll(360);
        for (int k = 0; k < 8; ++k) {
            const float a = static_cast<float>(45 * k) + 22.5f + ActionValue();
            SpawnAt(852, x, y, {a, 40.0f, 4.0f}, tulva::AngleLayer(a));
        }
    }
}

// ---- Story actions ----------------------------------------------------------------

bool Tulva::StartStoryMove() {
    switch (actionId) {
        case 710:
        case 720:
            contactState = 0;
            ClearVelocity();
            return true;
        case 730:
            contactState = 0;
            ClearVelocity();
            ActionCounter3() = 0;
            return true;
        case 740:
            ClearVelocity();
            ActionCounter4() = ActionCounter5() = ActionCounter2() = ActionCounter() = 0;
            return true;
        case 780: ClearVelocity(); return true;
        case 781:
            ActionValue() = 13.0f;
            ActionCounter2() = 0;
            ActionCounter() = 0;
            FlightAngle() = 200.0f;
            return true;
        case 797:
        case 798: Launch(10.0f, -5.0f, -0.12f); return true;
        default: return false;
    }
}

bool Tulva::UpdateStoryAction() {
    switch (actionId) {
        case 710: Update710(); return true;
        case 720: Update720(); return true;
        case 730: Update730(); return true;
        case 740: Update740(); return true;
        case 770:
            if (AdvanceFrame()) {
                SetAction(kActionStoryStand);
                return true;
            }
            if (FrameIs(10)) {
                phaseWon = 1;
                RestartCardScript(2);
            }
            return true;
        case 780: Update780(); return true;
        case 781: Update781(); return true;
        case 795:
            if (sequenceIndex == 0) {
                speedY -= 0.3f;
                if (HasLanded()) {
                    SelectSequence(1);
                    Settle();
                    return true;
                }
            }
            if (AdvanceFrame()) SetAction(kActionStoryStand);
            return true;
        case 797:
        case 798: UpdateSkyFall(); return true;
        default: return false;
    }
}

void Tulva::Update710() {
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        TurnToOpponent();
        return;
    }
    if (FrameIs(7)) {
        Spawn(900, 99.0f, 145.0f, {0.0f, 0.0f, 5.0f});
        PlayCharacterSe(13);
    }
}

void Tulva::Update720() {
    if (sequenceIndex == 1 && actionTicks > 119) NextSequence();
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        TurnToOpponent();
        return;
    }
    if (!EnteredSequence(1)) return;
    SpawnAt(910, x, y, {0.0f, static_cast<float>(AiMode2()), 0.0f});
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(60 * k + 30) + Roll(30);
        SpawnAt(815, x, y, {a, 25.0f, 2.0f}, tulva::AngleLayer(a));
    }
}

void Tulva::Update730() {
    const int16_t s = sequenceIndex;
    if (s == 2 || s == 3) ApplyGravity();
    if (s == 5 && actionTicks > 59) {
        NextSequence();
        return;
    }
    if (s >= 7 && s <= 10) {
        if (s <= 8) ActionCounter3() = SaturateToInt16(ActionCounter3() + 1);
        const int32_t d = tulva::Difficulty();
        const float c = s >= 9 ? 5.0f : d == 3 ? 6.0f : d >= 1 ? 5.0f : 4.0f;
        if (opponent) {
            const float t = Atan2Deg(opponent->y - y, (opponent->x - x) * facing);
            speedX = std::clamp(speedX + 0.5f * CosDeg(t), -c, c);
            speedY = std::clamp(speedY + 0.5f * SinDeg(t), -c, c);
        }
        TurnToOpponent();
        if (s >= 9 && speedX > 0.0f) {
            SelectSequence(7);
            return;
        }
    }
    if (ActionCounter3() >= 360 && s <= 10) {
        SetAction(704);
        gravity = 0.2f;
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        TurnToOpponent();
        return;
    }
    if (EnteredSequence(1)) {
        speedY = 10.0f;
        gravity = 0.5f;
        speedX = 4.0f - Roll(8);
    } else if (EnteredSequence(4)) {
        ClearVelocity();
    } else if (EnteredSequence(5)) {
        SpawnAt(920, x, y + 100.0f, {0.0f, 0.0f, 1.0f}, -1);
        SpawnAt(920, x, y + 100.0f, {0.0f, 0.0f, 2.0f}, -1);
        const int32_t d = tulva::Difficulty();
        for (int ring = 0; ring < d; ++ring) {
            const float offset = static_cast<float>(ring * 10);
            const float v = ring == 0 ? 6.0f : ring == 1 ? 4.0f : 2.0f;
            for (int k = 0; k < 12; ++k)
                SpawnAt(920, x, y + 100.0f, {static_cast<float>(30 * k) + offset, v, 7.0f});
        }
        PlayCharacterSe(13);
    } else if (EnteredSequence(7)) {
        TurnToOpponent();
    }
}

void Tulva::Update740() {
    const int16_t s = sequenceIndex;
    if (s >= 1 && s <= 3) {
        ++ActionCounter();
        if (ActionCounter() > 59) {
            tulva_steps::WinPhaseMove(*this);
            meleeInvulnerable = bulletInvulnerable = 60;
            return;
        }
        meleeInvulnerable = bulletInvulnerable = 2;
        ApplyGravity();
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (EnteredSequence(1)) {
        facing = x >= 640.0f ? -1 : 1;
        speedX = std::fabs(640.0f - x) / 60.0f;
        speedY = 10.0f;
        gravity = 0.25f;
        ActionCounter() = 0;
    }
    if (EnteredSequence(5)) {
        ActionCounter() = ActionCounter3() = 0;
        AdvanceFrame();
        return;
    }
    if (AdvanceFrame()) SetAction(kActionStoryStand);
}

void Tulva::Update780() {
    if (sequenceIndex <= 3) {
        int16_t& phase = ActionCounter();
        ActionCounter4() = SaturateToInt16(ActionCounter4() + 1);
        ActionCounter5() = static_cast<int16_t>(TruncToInt32(ActionCounter5() * 0.95f));
        ActionCounter2() = SaturateToInt16(ActionCounter2() + 2);
        const float wave = 20.0f * SinDeg(static_cast<float>(ActionCounter2()));
        if (ActionCounter4() > 180) {
            if (phase > 2) {
                y -= 1.0f;
                if (y <= GetGroundHeight()) {
                    ClearVelocity();
                    y = GetGroundHeight();
                    SetAction(kActionStoryStand);
                }
            } else {
                y = wave + 100.0f;
            }
        } else {
            y = wave + static_cast<float>(ActionCounter5()) + 100.0f;
        }
        ActionValue() += 2.0f;
        x = 800.0f + CosDeg(ActionValue()) * FlightAngle();
        const float side = SinDeg(ActionValue()) * facing;
        if (tulva_steps::TurnOnOrbit(*this, side)) return;
        if (phase > 0) {
            if (phase == 1) {
                phase = 2;
                SpawnAt(898, 800.0f, -100.0f, {0.0f, 0.0f, 0.0f}, 1);
                SpawnAt(898, 800.0f, -100.0f, {0.0f, 0.0f, 1.0f}, -1);
                SpawnAt(898, 800.0f, -100.0f, {0.0f, 0.0f, 2.0f}, 1);
                PlayCharacterSe(23);
            }
            const auto rise = [](uint8_t v) {
                return static_cast<uint8_t>(std::min(static_cast<int>(v) + 15, 255));
            };
            const uint8_t red = static_cast<uint8_t>(color >> 16);
            if (red > 239) {
                color |= 0x00FFFFFFu;
            } else {
                const uint32_t r = rise(red), g = rise(static_cast<uint8_t>(color >> 8)),
                               b = rise(static_cast<uint8_t>(color));
                color = (color & 0xFF000000u) | r << 16 | g << 8 | b;
            }
            if (phase == 3) FlightAngle() = std::max(FlightAngle() - 2.0f, 0.0f);
        }
    }
    if (AdvanceFrame()) SetAction(kActionStoryStand);
}

void Tulva::Update781() {
    stormLevel = static_cast<int16_t>(std::min(stormLevel + 1, 255));
    if (sequenceIndex == 0 && actionTicks % 15 == 0) {
        const float seq = 1.0f + Roll(2);
        const int8_t f = RandomInt(100) < 50 ? -1 : 1;
        const float px = Roll(640);
        SpawnAt(995, px, -200.0f, {0.0f, 0.0f, seq}, 1, f);
    }
    if (sequenceIndex == 1) {
        scriptLanded = 1;
        Environment::FixCameraCentreX(1, 640.0f);
        Environment::FixCameraHeight(1, 0.0f);
        Environment::FixCameraScale(1, 1.0f);
        if (ActionCounter2() == 0) {
            FlightAngle() += ActionValue();
            ActionValue() -= 0.5f;
            stageScrollY = FlightAngle();
            if (FlightAngle() <= 0.0f) {
                FlightAngle() = 0.0f;
                stageScrollY = 0.0f;
                ActionCounter2() = 1;
            }
        }
        Environment::SetStageOffset(0.0f, stageScrollY);
        if (ActionCounter2() == 1) {
            SetAction(kActionStoryStand);
            return;
        }
    }
    AdvanceFrame();
}

void Tulva::UpdateSkyFall() {
    const int16_t s = sequenceIndex;
    if (s <= 1) {
        if (speedY > 0.0f) {
            SelectSequence(2);
            for (int k = 0; k < 6; ++k) {
                const float a = static_cast<float>(60 * k + 30) + Roll(30);
                Spawn(815, 55.0f, 0.0f, {a, 15.0f, 2.0f}, tulva::AngleLayer(a));
            }
            return;
        }
        ApplyGravity();
    } else if (s <= 3) {
        speedX *= 0.93f;
        if (speedX < 2.0f && ++ActionCounter() > 19) {
            SelectSequence(4);
            return;
        }
        gravity *= 0.95f;
        ApplyGravity();
    } else if (s <= 5) {
        speedY -= 0.15f;
        speedX -= 0.1f;
        if (HasLanded()) {
            const bool first = actionId == 797;
            SetAction(first ? kActionLand : 709);
            x = first ? 480.0f : 800.0f;
            Settle();
            return;
        }
    }
    AdvanceFrame();
}

void Tulva::StageReset() {
    ActionCounter4() = ActionCounter3() = ActionCounter2() = ActionCounter() = 0;
    ActionCounter5() = 700;
    Environment::SetDisplayedWeather(13);
    stageScrollY = 300.0f;
    Environment::SetStageOffset(0.0f, 300.0f);
}

// ---- Script commands --------------------------------------------------------

uint8_t Tulva::RunCharacterScriptCommand(int32_t command) {
    switch (command) {
        case 1: StoryCameraFromAbove(); return 0;
        case 2:
            FixStoryCamera(static_cast<float>(ActionCounter()));
            ActionCounter() = static_cast<int16_t>(ActionCounter() - 5);
            if (ActionCounter() <= 0) {
                ActionCounter() = 0;
                ActionCounter2() = SaturateToInt16(ActionCounter2() + 1);
            }
            return ActionCounter2() < 60 ? 1 : 0;
        case 3: FreeStoryCamera(); return 0;
        case 4: FixStoryCamera(0.0f); return 0;
        case 11: FixStoryCamera(0.0f, true); return 0;
        case 9:
            x = 100.0f;
            y = 2.0f;
            facing = 1;
            SetAction(797);
            return 0;
        case 50:
            x = 70.0f;
            y = 160.0f;
            SetAction(797);
            return 0;
        case 101:
            x = 1210.0f;
            y = 160.0f;
            SetAction(798);
            return 0;
        case 103: StartWeatherEffect(13); return 0;
        case 113: Environment::SetDisplayedWeather(13); return 0;
        case 130:
            x = 800.0f;
            y = 640.0f;
            color = (color & 0xFF000000u) | 0x00202020u;
            FlightAngle() = 100.0f;
            ActionCounter() = 0;
            SetAction(780);
            return 0;
        case 131: ActionCounter() = 1; return 0;
        case 132: ActionCounter() = 3; return 0;
        case 133: Environment::SetDisplayedWeather(16); return 0;
        case 134:
            SetAction(781);
            stormLevel = 32;
            SpawnAt(995, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}, 1, 1);
            return 0;
        case 135: SetActionSequence(781, 1); return 0;
        case 138:
        case 139:
            x = command == 138 ? 0.0f : 1280.0f;
            SetAction(command == 138 ? kActionStand : kActionStoryStand);
            ActionValue() = 0.0f;
            FlightAngle() = 100.0f;
            StageReset();
            return 0;
        default: {
            // The commands she answers as Feldra's set does (not their
            // 121, which she leaves waiting).
            const int32_t shared = command != 121 ? RunSetStoryCommand(command) : -1;
            return shared >= 0 ? static_cast<uint8_t>(shared) : 1;
        }
    }
}

}  // namespace dorna
