// Feldra's spell cards 600 (card 200), 603 (card 203) and 606 (card 206),
// the rings of curling shots and the seekers, and her own system-card
// actions 695 and 696. Her other spell cards are not built yet: their cards
// stay out of her deck and the decision starts nothing for them.
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {

constexpr int16_t kCurl = 850;
constexpr int16_t kCurlFlyOff = 853;
constexpr int16_t kSpellSeeker = 856;

}  // namespace

bool Feldra::StartSpellCard() {
    switch (actionId) {
        case 600:
        case 606:
            contactState = 1;
            ClearVelocity();
            return true;
        case 603:
            ActionFlag() = 0;
            flightAngle = 0.0f;
            ActionCounter() = 0;
            contactState = 1;
            ClearVelocity();
            return true;
        default: return false;
    }
}

// Twelve pairs of shots around the fighter and their mirror images, the
// second of each pair 15 degrees on and faster.
void Feldra::RingOfFour(int16_t id, float s1, float s2) {
    const int8_t back = static_cast<int8_t>(-facing);
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i);
        const float c = 100.0f * CosDeg(a), h = 100.0f - 100.0f * SinDeg(a);
        Spawn(id, c, h, a, s1, 0.0f);
        Spawn(id, -c, h, a, s1, 0.0f, 1, back);
        const float c2 = 100.0f * CosDeg(a + 15.0f), h2 = 100.0f - 100.0f * SinDeg(a + 15.0f);
        Spawn(id, c2, h2, a + 15.0f, s2, 2.0f);
        Spawn(id, -c2, h2, a + 15.0f, s2, 2.0f, 1, back);
    }
}

bool Feldra::UpdateSpellCard() {
    const int16_t id = actionId;
    if (id != 600 && id != 603 && id != 606) return false;
    if (StartFallIfUnsupported()) return true;
    ShowSpellBackground(2, 2);
    // The holds of the barrage's sequence.
    const bool hold = sequenceIndex == 2 && (id == 603 ? ActionCounter() >= 60 : actionTicks >= 48);
    if (hold) {
        // A pattern whose barrage is its last sequence ends the spell here.
        if (NextSequence()) SetAction(0);
        return true;
    }
    if (id == 603 && ActionFlag() == 1) {
        if (ActionCounter() % 30 == 0 && flightAngle < 6.0f) {
            RingOfFour(kCurlFlyOff, flightAngle + 4.0f, flightAngle + 7.0f);
            PlayCharacterSe(50);
            flightAngle += 5.0f;
        }
        ++ActionCounter();
    }
    if (AdvanceFrame()) {
        SetAction(0);
        return true;
    }
    if (AtFrame(0, 2)) DeclareSpellCard(*this, x, y + 125.0f);
    if (!AtFrame(0, 4)) return true;
    if (id == 600) {
        RingOfFour(kCurl, 4.0f, 7.0f);
        PlayCharacterSe(50);
    } else if (id == 603) {
        ActionFlag() = 1;
    } else {
        for (int i = 0; i < 12; ++i) {
            const float a = 30.0f * static_cast<float>(i);
            Spawn(kSpellSeeker, 100.0f * CosDeg(a), 100.0f - 100.0f * SinDeg(a), a, 4.0f, 12.0f);
        }
        PlayCharacterSe(10);
    }
    return true;
}

bool Feldra::UpdateSystemCard() {
    switch (actionId) {
        case 695:
            if (StartFallIfUnsupported()) return true;
            if (AdvanceFrame()) {
                SetAction(0);
                return true;
            }
            if (AtFrame(0, 6)) {
                PlaySystemSe(55);
                for (int i = 0; i < 3; ++i) Effect(140, 0.0f, 100.0f);
                Effect(141, 0.0f, 100.0f, facing, -1);
                Effect(142, 0.0f, 0.0f, facing, -1);
            }
            return true;
        case 696:
            if (StartFallIfUnsupported()) return true;
            speedX -= 0.5f;
            if (speedX < 0.0f) {
                speedX = 0.0f;
                keepMomentum = 0;
            }
            if (AdvanceFrame()) {
                SetAction(0);
                return true;
            }
            if (AtFrame(0, 4)) {
                Swing(4.0f);
                speedX = 10.0f;
                keepMomentum = 0;
            }
            if (AtFrame(0, 5)) PlayCharacterSe(0);
            if (sequenceIndex == 0 && frameIndex >= 6) speedX = std::max(speedX - 1.2f, 0.0f);
            return true;
        default: return false;
    }
}
