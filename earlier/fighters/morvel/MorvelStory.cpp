// Morvel's story actions: the collapse 99 with the finale's stage change,
// the card-driven patterns 710..741, the boss stance 750, the declarations
// 770 and 771 and the scripted scenes 780..798.
#include <algorithm>
#include <cmath>

#include "common/battle/Environment.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/battle/CharacterSetup.h"
#include "earlier/battle/FighterWorldSeam.h"
#include "earlier/battle/Hud.h"
#include "earlier/fighters/morvel/Morvel.h"

namespace dorna {

using morvel::Roll;

namespace {

constexpr uint32_t kMorvelWhite = 0xFFFFFFFFu;

void MorvelScreenFade(bool out, int32_t frames) {
    if (g_fighterWorldSeam.screenFade) g_fighterWorldSeam.screenFade(out, kMorvelWhite, frames);
}

// The column under x, within the eight.
int MorvelColumnAt(float x) {
    return std::clamp(TruncToInt32(x / morvel::kColumnWidth), 0, morvel::kColumns - 1);
}

}  // namespace

bool Morvel::StartStoryActionOwn() {
    const int16_t id = actionId;
    switch (id) {
        case 720:
            contactState = 0;
            remainingHits = 1;
            ClearVelocity();
            scriptedJumpSpeedX = opponent ? std::fabs(x - opponent->x) / 45.0f : 0.0f;
            scriptedJumpSpeedY = 25.0f;
            scriptedJumpGravity = 0.5555556f;
            CounterA() = CounterB() = CounterC() = CounterD() = 0;
            return true;
        case 730:
            TurnToOpponent();
            contactState = 0;
            ClearVelocity();
            CounterA() = 0;
            ValueA() = 0.0f;
            return true;
        case 731:
            ClearVelocity();
            CounterA() = CounterB() = CounterC() = CounterD() = CounterE() = 0;
            return true;
        case 740:
        case 741:
            contactState = 1;
            ClearVelocity();
            ValueA() = 0.0f;
            CounterA() = 0;
            flightAngle = 0.0f;
            return true;
        case 750:
            ValueE() = 0.0f;
            CounterA() = CounterB() = CounterC() = CounterD() = CounterE() = 0;
            Spawn(940, 30.0f, 120.0f, {0.0f, 0.0f, 0.0f});
            return true;
        case 780: ClearVelocity(); return true;
        case 788: CounterA() = 0; return true;
        case 795:
        case 797:
        case 798:
            CounterA() = 0;
            speedX = 0.0f;
            speedY = -15.0f;
            gravity = 0.5f;
            return true;
        default: return false;
    }
}

bool Morvel::UpdateStoryActionOwn() {
    const int16_t id = actionId;
    switch (id) {
        case kActionDownForGood: UpdateCollapse99(); return true;
        case 720: UpdateLeap720(); return true;
        case 740: UpdateColumnRaise740(); return true;
        case 741: UpdateShower741(); return true;
        case 750: UpdateBoss750(); return true;
        case 780:
        case 795:
        case 797:
        case 798: UpdateDrops(); return true;
        default: break;
    }
    if (id != 710 && id != 730 && id != 731 && id != 770 && id != 771 && id != 781 && id != 782 &&
        id != 788)
        return false;
    if (id == 731) StartFallIfUnsupported();
    if (id == 730 && sequenceIndex == 1) {
        if (CounterA() % 5 == 0 && ValueA() <= 5.0f) {
            const float s = ValueA();
            const float ahead = Roll(100) + 200.0f + 200.0f * s;
            SpawnAt(920, Ahead(ahead), -100.0f, {s, 0.0f, 0.0f});
            const float behind = Roll(100) + 200.0f + 200.0f * s;
            SpawnAt(920, Ahead(-behind), -100.0f, {s + 6.0f, 0.0f, 0.0f});
            ValueA() = s + 1.0f;
        }
        if (CounterA() > 119)
            NextSequence();
        else
            ++CounterA();
    }
    if (id == 771 && sequenceIndex == 1) {
        if (Alpha() < 3) {
            SetAlpha(0);
            SetActionSequence(750, 2);
            return true;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 3));
    }
    if (id == 788) {
        FixCameraCentreX(1, 640.0f);
        FixCameraHeight(1, static_cast<float>(CounterA()));
        CounterA() = static_cast<int16_t>(CounterA() + 4);
        if (CounterA() > 479) {
            CounterA() = 480;
            scriptLanded = 1;
        }
    }
    if ((id == 710 && sequenceIndex == 1 && actionTicks > 59) ||
        (id == 782 && sequenceIndex == 1 && actionTicks > 59) ||
        (id == 731 && sequenceIndex == 1 && actionTicks > 179) ||
        (id == 731 && sequenceIndex == 2 && actionTicks > 119))
        NextSequence();
    if (AdvanceFrame()) {
        if (id == 730) {
            SetAction(731);
        } else if (id == 731) {
            TurnToOpponent();
            const bool roomAhead = (facing == 1 && x < 480.0f) || (facing == -1 && x > 800.0f);
            scriptedJumpSpeedX = roomAhead ? 10.0f + Roll(10) : -5.0f - Roll(15);
            scriptedJumpSpeedY = 15.0f;
            scriptedJumpGravity = 0.6f;
            SetAction(701);
        } else if (id != 788) {
            SetAction(morvel::kStoryIdle);
        }
        return true;
    }
    switch (id) {
        case 710:
            if (Entered(1)) Spawn(900, 80.0f, 115.0f, {0.0f, 0.0f, 0.0f});
            return true;
        case 731:
            if (Frame(0, 8)) Spawn(920, 70.0f, 115.0f, {-10.0f, 20.0f, 8.0f});
            return true;
        case 770:
            if (!Frame(0, 7)) return true;
            CardDeclaration();
            if (morvel::OnStage(5))
                SetDisplayedWeather(14);
            else
                ShowSpellBackground(2, -1);
            ControlRestart();
            return true;
        case 771:
            if (!Entered(1)) return true;
            CardDeclaration();
            if (morvel::OnStage(5)) SetDisplayedWeather(14);
            ControlRestart();
            return true;
        case 781:
        case 782:
            if (!Frame(0, id == 781 ? 11 : 9)) return true;
            EffectPair();
            ShakeCamera(10.0f);
            PlayCharacterSe(id == 781 ? 10 : 12);
            return true;
        default: return true;
    }
}

// The knock-down: as the framework's, except that the story's last phase
// (one card 16..19 under card-driven control) lies down for its finale.
void Morvel::UpdateCollapse99() {
    StartFallIfUnsupported();
    if (sequenceIndex == 3) SetAlpha(Alpha() <= 3 ? 0 : static_cast<uint8_t>(Alpha() - 3));
    if (sequenceIndex == 4 && storyPhase == 2) {
        CounterA() = static_cast<int16_t>(std::min<int32_t>(CounterA() + 1, 300));
        const int16_t n = CounterA();
        if (n >= 60 && n < 180) {
            if (n % 10 == 0) {
                PlayCharacterSe(18);
                ShakeCamera(2.0f);
            }
            CounterB() = 1;
        } else if (n >= 180 && n < 280) {
            if (n % 10 == 0) {
                PlayCharacterSe(18);
                ShakeCamera(4.0f);
            }
            CounterB() = 2;
        } else if (n >= 280) {
            CounterB() = 3;
            PlayCharacterSe(56);
        }
        if (n == 300) {
            MorvelScreenFade(true, 20);
            ShakeCamera(10.0f);
            PlayCharacterSe(54);
            ColumnRow(962, true);
            NextSequence();
            CounterA() = 0;
            return;
        }
    }
    if (sequenceIndex == 5) {
        if (CounterA() % 10 == 0) ShakeCamera(10.0f);
        CounterA() = static_cast<int16_t>(std::min<int32_t>(CounterA() + 1, INT16_MAX));
        bool reached = false;
        for (float& h : columnHeights) {
            h += 40.0f;
            if (h >= 1000.0f) reached = true;
        }
        if (reached) {
            SetAction(750);
            SetStage(6, 0);
            if (opponent) {
                opponent->x = 480.0f;
                opponent->y = opponent->GetGroundHeight();
                opponent->facing = 1;
                opponent->ClearVelocity();
                opponent->SetAction(kActionStand);
            }
            x = 800.0f;
            y = GetGroundHeight() + 150.0f;
            facing = -1;
            ClearVelocity();
            return;
        }
    }
    AdvanceFrame();
    if (!EnteredSequence(2)) return;
    const int32_t card = FrontCard();
    if (controlMode == kControlStoryCards && hand.size() == 1 && card >= 16 && card <= 19) {
        SelectSequence(4);
        return;
    }
    if (KnockedOutForGood()) return;
    if (controlMode == kControlStoryCards && card >= 248) RestoreHealth();
    SetAction(kActionGetUpInPlace);
    StayDown() = 0;
    UpAgain() = 1;
}

void Morvel::UpdateLeap720() {
    if (sequenceIndex == 1) {
        Fall();
        const float dx = opponent ? opponent->x - x : 0.0f;
        if (actionTicks > 29 && SquareFloat(dx) <= 400.0f) {
            ClearVelocity();
            NextSequence();
        }
    } else if (sequenceIndex == 3) {
        speedY = -40.0f;
        if (HasLanded()) {
            CounterB() = 1;
            CounterC() = static_cast<int16_t>(MorvelColumnAt(x));
            ColumnRow(961);
            Ground();
            ShakeCamera(5.0f);
            ShardRing();
            NextSequence();
            return;
        }
    } else if (sequenceIndex == 4) {
        y = GetGroundHeight();
    }
    if (CounterB() > 0) {
        static constexpr int16_t kReach[4] = {2, 6, 7, 7};
        static constexpr uint32_t kRise[4] = {150, 250, 375, 500};
        const int level = morvel::Difficulty();
        if (CounterB() % 10 == 1 && CounterD() <= kReach[level]) {
            PlayCharacterSe(10);
            ShakeCamera(4.0f);
            const int d = CounterD();
            const int c = std::clamp<int>(CounterC(), 0, morvel::kColumns - 1);
            if (d == 0) {
                columnHeights[c] = 0.0f;
            } else {
                if (c + d < morvel::kColumns) columnHeights[c + d] = Roll(kRise[level]);
                if (c >= d) columnHeights[c - d] = Roll(kRise[level]);
            }
            ++CounterD();
        }
        CounterB() = static_cast<int16_t>(std::min<int32_t>(CounterB() + 1, INT16_MAX));
    }
    if (AdvanceFrame()) {
        TurnToOpponent();
        if (Roll(100) <= 50.0f && opponent && opponent->health > 0) {
            SetAction(720);
        } else {
            scriptedJumpSpeedX = -5.0f - Roll(15);
            scriptedJumpSpeedY = 10.0f;
            scriptedJumpGravity = 0.6f;
            SetAction(701);
        }
        return;
    }
    if (Entered(1)) {
        TurnToOpponent();
        speedX = scriptedJumpSpeedX;
        speedY = scriptedJumpSpeedY;
        gravity = scriptedJumpGravity;
        actionTicks = 0;
    }
    if (Entered(2)) ClearVelocity();
}

void Morvel::UpdateColumnRaise740() {
    y = GetGroundHeight();
    const bool shiftStage = morvel::OnStage(5) && hand.size() == 2;
    if (shiftStage) {
        stageShift += flightAngle;
        flightAngle = std::max(flightAngle - 1.0f, 0.0f);
        stageShift = std::min(stageShift, 800.0f);
        SetStageOffset(0.0f, stageShift);
    }
    if (AdvanceFrame()) {
        SetAction(morvel::Difficulty() > 0 ? 741 : morvel::kStoryIdle);
        return;
    }
    if (!Frame(0, 10)) return;
    PlayCharacterSe(10);
    ColumnRow(960);
    const int c = MorvelColumnAt(x);
    const float base = morvel::Difficulty() == 0 ? 250.0f : 350.0f;
    for (int k = 0; k < morvel::kColumns; ++k) {
        const float h = Roll(150) + base - 125.0f * static_cast<float>(std::abs(c - k));
        columnHeights[k] = std::max(h, 0.0f);
    }
    if (shiftStage) flightAngle = 15.0f;
}

void Morvel::UpdateShower741() {
    y = GetGroundHeight();
    struct Shower {
        float speed;
        int32_t period, length;
    };
    static constexpr Shower kShowers[4] = {
        {2.0f, 15, 60}, {3.0f, 7, 60}, {4.0f, 5, 90}, {4.5f, 4, 120}};
    const Shower& s = kShowers[morvel::Difficulty()];
    if (sequenceIndex == 1) {
        if (actionTicks % s.period == 0) {
            PlayCharacterSe(1);
            const float a = ValueA() + 20.0f;
            ValueA() = a;
            Spawn(930, 40.0f, 290.0f, {a, s.speed + Roll(4), 0.0f});
            Spawn(930, 40.0f, 290.0f, {a + 180.0f, s.speed + Roll(4), 0.0f});
        }
        if (actionTicks >= s.length) NextSequence();
    } else if (sequenceIndex == 2 && actionTicks > 29) {
        NextSequence();
    }
    if (AdvanceFrame()) {
        SetAction(morvel::kStoryIdle);
        TurnToOpponent();
        return;
    }
    if (Entered(1) && CounterA() == 0) {
        CounterA() = 1;
        actionTicks = 0;
    }
}

// The boss stance. Its sequences begin by selection, so their first ticks
// are taken before the animation step.
void Morvel::UpdateBoss750() {
    if (CounterE() == 5 && actionTicks % 5 == 0) ShakeCamera(5.0f);
    const float high = GetGroundHeight() + 200.0f;
    switch (sequenceIndex) {
        case 0:
            if (actionTicks == 0) {
                std::fill(std::begin(columnHeights), std::end(columnHeights), 200.0f);
                if (opponent) {
                    opponent->y = 200.0f;
                    opponent->speedY = 0.0f;
                    opponent->SetAction(kActionStand);
                }
                stageShift = 200.0f;
            }
            y = high;
            x = 800.0f;
            CounterA() = static_cast<int16_t>(std::min<int32_t>(CounterA() + 1, INT16_MAX));
            if (CounterA() == 120) {
                MorvelScreenFade(false, 90);
                if (g_fighterWorldSeam.playBgm) g_fighterWorldSeam.playBgm("data/bgm/st06.ogg");
                if (g_hud) g_hud->ShowMusicTitle(480.0f);
            }
            if (CounterA() > 119) {
                for (float& h : columnHeights) h -= 1.0f;
                stageShift = std::max(columnHeights[0], 0.0f);
                SetStageOffset(0.0f, -stageShift);
                if (columnHeights[0] <= 0.0f) {
                    std::fill(std::begin(columnHeights), std::end(columnHeights), 0.0f);
                    NextSequence();
                    stageShift = 0.0f;
                    SetStageOffset(0.0f, -0.0f);
                    CounterA() = 0;
                    return;
                }
            }
            break;
        case 1:
            if (ValueE() > 0.0f) ValueE() -= 1.0f;
            if (actionTicks == 0) {
                CardDeclaration();
                ChangeWeather(15, true);
                RestoreHealth();
                ControlStep() = 1;
                ControlCount() = 0;
                ControlFlag() = 0;
                StayDown() = 0;
                UpAgain() = 1;
                ControlWord1() = 0;
                ControlTimer() = 120;
                ControlWord0() = 0;
                PlaySystemSe(23);
                CounterD() = 1;
            }
            y = high;
            x = 800.0f;
            break;
        case 2:
            ControlTimer() = 240;
            ControlStep() = 0;
            CounterE() = 0;
            y = high;
            x = 800.0f;
            if (Alpha() > 252) {
                SetAlpha(255);
                SelectSequence(1);
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() + 3));
            break;
        default: break;
    }
    if (AdvanceFrame()) SetAction(morvel::kStoryIdle);
}

// The scripted drop 780 and the falls 795, 797, 798 with their landings.
void Morvel::UpdateDrops() {
    const int16_t id = actionId;
    if (sequenceIndex == 0) {
        if (id == 780)
            speedY = -5.0f;
        else
            Fall();
        if (HasLanded()) {
            if (id == 780) {
                ShakeCamera(5.0f);
                ShardRing();
                PlayCharacterSe(2);
                NextSequence();
                Ground();
            } else {
                NextSequence();
                Ground();
                ShakeCamera(5.0f);
                ShardRing();
                PlayCharacterSe(2);
            }
            return;
        }
    } else if (id != 780 && (sequenceIndex == 2 || sequenceIndex == 3)) {
        Fall();
        if (HasLanded()) {
            Ground();
            SelectSequence(4);
            PlaySystemSe(30);
            if (id == 797) x = 480.0f;
            if (id == 798) x = 800.0f;
            return;
        }
    } else if (id == 780 && sequenceIndex == 2 && actionTicks > 19) {
        NextSequence();
    }
    if (AdvanceFrame()) {
        SetAction(id == 797 ? int16_t{kActionStand} : morvel::kStoryIdle);
        return;
    }
    if (id == 780 && Frame(0, 5)) PlayCharacterSe(50);
    if (id != 780 && Entered(2)) {
        speedY = 6.0f;
        gravity = 0.5f;
    }
}

}  // namespace dorna
