// Feldra's story actions 700..798: the staging moves of the card-driven
// control (dash, back hop, tumble, vanishes, the leap to the final stand),
// the barrages whose density follows the match level (710, 720, 731), the
// story card declaration (770, 731) and the entrances the script starts.
#include <algorithm>

#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {

constexpr int16_t kRing = 900;
constexpr int16_t kSpiral = 901;
constexpr int16_t kStand = 922;

}  // namespace

int32_t Feldra::MatchLevel() { return ::MatchLevel(); }

bool Feldra::StartStoryAction() {
    if (StartOwnStoryMove()) return true;
    switch (actionId) {
        case 710:
            StartInPlace();
            ActionFlag() = ActionCounter() = actionWork4 = actionWork5 = 0;
            return true;
        case 720:
        case 730:
            StartInPlace();
            ActionFlag() = 0;
            floatWork1 = 0.0f;
            return true;
        case 725:
        case 726:
            ActionFlag() = 0;
            speedX = actionId == 725 ? 4.0f : -4.0f;
            return true;
        case 731:
            StartInPlace();
            floatWork1 = 0.0f;
            ActionFlag() = 0;
            flightAngle = y;
            floatWork3 = 0.0f;
            return true;
        case 797:
        case 798:
            ActionFlag() = 0;
            PlayCharacterSe(50);
            return true;
        default: return false;
    }
}

bool Feldra::UpdateStoryAction() {
    switch (actionId) {
        case 707: StoryDashStep(false, false); return true;
        case 708: StoryBackHopStep(true); return true;
        case 709: UpdateTumble709(); return true;
        case 710: UpdateBarrage710(); return true;
        case 720: UpdateSpiral720(); return true;
        case 725:
        case 726: {
            const int32_t a = Alpha();
            if (sequenceIndex == 1) SetAlpha(static_cast<uint8_t>(std::max(a - 6, 0)));
            if (sequenceIndex == 3) SetAlpha(static_cast<uint8_t>(std::min(a + 6, 255)));
            if (AdvanceInto(700)) return true;
            if (EnteredSequence(1)) PlayCharacterSe(55);
            if (EnteredSequence(3)) {
                const float d = 250.0f + static_cast<float>(RandomInt(300));
                x += actionId == 725 ? d : -d;
                PlayCharacterSe(55);
            }
            return true;
        }
        case 730:
            if (sequenceIndex >= 1) {
                speedY -= gravity;
                if (++ActionFlag() > 59) {
                    ClearVelocity();
                    SetAction(731);
                    return true;
                }
            }
            if (AdvanceInto(700)) return true;
            if (EnteredSequence(1)) {
                facing = -1;
                speedX = -(640.0f - x) / 60.0f;
                speedY = 18.5f;
                gravity = 0.5f;
            }
            return true;
        case 731: UpdateFinalStand731(); return true;
        case 770: StoryDeclarationStep(7); return true;
        default: return false;
    }
}

void Feldra::UpdateTumble709() {
    const int16_t s = sequenceIndex;
    if (s == 0) {
        if (FallOntoGroundIntoNext(true)) return;
    } else if (s == 1) {
        TumbleRestThenHop();
    } else if ((s == 2 || s == 3) && TumbleHopLands(true)) {
        return;
    }
    AdvanceInto(700);
}

// Rings of nine that close in around the fighter and, above the lowest
// level, fly at the opponent.
void Feldra::UpdateBarrage710() {
    const int32_t level = MatchLevel();
    if (sequenceIndex == 1) {
        const int32_t t = actionTicks;
        const bool ringTime = t == 0 || (level >= 2 && t == 60) || (level == 3 && t == 120);
        if (ringTime) {
            const float r = static_cast<float>(RandomInt(360));
            if (level >= 2) PlayCharacterSe(13);
            for (int c = 0; c < 9; ++c) {
                const float fc = static_cast<float>(c);
                if (level < 2) PlayCharacterSe(13);
                Spawn(kRing, 50.0f + 300.0f * CosDeg(60.0f * fc),
                      170.0f + 300.0f * SinDeg(fc - 6.0f), 40.0f * fc + r, 700.0f, 0.0f);
            }
        }
        if (t >= 90 + 30 * level) {
            NextSequence();
            return;
        }
    }
    if (AdvanceInto(700)) return;
    if (EnteredSequence(1)) {
        Spawn(kRing, 50.0f, 170.0f, 0.0f, 0.0f, 4.0f);
        Spawn(kRing, 50.0f, 170.0f, 0.0f, 0.0f, 5.0f);
    }
}

// A hop that, hanging in the air, turns out a spiral of shot pairs whose
// pace follows the match level.
void Feldra::UpdateSpiral720() {
    static constexpr int32_t kPace[4] = {20, 15, 10, 5};
    static constexpr float kStep[4] = {20.0f, 15.0f, 12.0f, 10.0f};
    const int32_t level = MatchLevel();
    const int16_t s = sequenceIndex;
    if (s == 0 && frameIndex == 2 && speedY > 0.0f) speedY = std::max(speedY - gravity, 1.0f);
    if (s == 1) {
        const int32_t t = actionTicks;
        if (t == 0) flightAngle = static_cast<float>(RandomInt(360));
        if (t % kPace[level] == 0 && floatWork1 <= 100.0f) {
            PlayCharacterSe(10);
            const float a = floatWork1 * kStep[level] + flightAngle;
            Spawn(kSpiral, 0.0f, 120.0f, a, 6.0f, 0.0f);
            Spawn(kSpiral, 0.0f, 120.0f, a, 6.0f, 5.0f);
            floatWork1 += 1.0f;
        }
        if (t > 209) {
            NextSequence();
            return;
        }
    } else if (s == 2 || s == 3) {
        speedY -= gravity;
        if (LandIntoSequence(4)) return;
    }
    if (AdvanceInto(700)) return;
    if (EnteredSequence(1)) ClearVelocity();
    if (EnteredSequence(3)) {
        if (GetGroundHeight() < y) {
            gravity = 0.2f;
        } else {
            SetAction(700);
            return;
        }
    }
    if (EnteredFrame(0, 2)) {
        speedY = 2.0f + static_cast<float>(RandomInt(13));
        gravity = 0.25f;
    }
}

// The final stand at the stage centre: motes drawn in, the declaration and
// its aura, then a hover while the card-driven control fires its volleys.
void Feldra::UpdateFinalStand731() {
    x = 640.0f;
    if (sequenceIndex == 0 && frameIndex <= 2 && actionTicks % 5 == 0) {
        const float a = static_cast<float>(RandomInt(360));
        const float r = 50.0f + static_cast<float>(RandomInt(250));
        Spawn(kStand, r * CosDeg(a), 100.0f - r * SinDeg(a), a, r, 3.0f, -1);
    }
    if (sequenceIndex == 1 && actionTicks >= 120) {
        if (NextSequence()) SetAction(700);
        return;
    }
    if (sequenceIndex == 2) {
        y = flightAngle + floatWork3 * SinDeg(3.0f * static_cast<float>(actionTicks));
        floatWork3 = std::min(floatWork3 + 0.1f, 60.0f);
    }
    if (AdvanceInto(700)) return;
    if (EnteredSequence(1)) {
        DeclareStoryCard();
        Spawn(kStand, 0.0f, 100.0f, 0.0f, 0.0f, 4.0f);
        Spawn(kStand, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1);
        PlayCharacterSe(17);
    }
    if (EnteredFrame(0, 2)) {
        Spawn(kStand, 0.0f, 100.0f, 0.0f, 0.0f, 2.0f, -1);
        PlayCharacterSe(18);
    }
}
