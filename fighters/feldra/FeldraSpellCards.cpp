// Feldra's spell cards 600..603, 606 and 608 (cards 200..203, 206, 208) and
// the air form 651 of card 201, and her own system-card actions 695 and 696.
// Her other spell cards (604, 605, 607, 609, 619 and the air form 657) are in
// FeldraSpellSummons.cpp.
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "engine/MathUtil.h"
#include "fighters/feldra/Feldra.h"

namespace {

constexpr int16_t kCurl = 850;
constexpr int16_t kCurlFlyOff = 853;
constexpr int16_t kSpellSeeker = 856;
constexpr int16_t kOrb = 851;
constexpr int16_t kSoul = 852;
constexpr int16_t kClosingRing = 858;

}  // namespace

bool Feldra::StartSpellCard() {
    switch (actionId) {
        case 600:
        case 606: StartInPlace(1); return true;
        case 602: StartInPlace(1); return true;
        case 601:
        case 608:
            ActionFlag() = 0;
            ActionCounter() = 0;
            StartInPlace(1);
            return true;
        case 651:
            gravity = 0.0f;
            ActionFlag() = 0;
            ActionCounter() = 0;
            contactState = 1;
            ScaleVelocity(0.2f);
            return true;
        case 603:
            ActionFlag() = 0;
            flightAngle = 0.0f;
            ActionCounter() = 0;
            StartInPlace(1);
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
    if (id == 651) return UpdateAirOrb651();
    if (id != 600 && id != 601 && id != 602 && id != 603 && id != 606 && id != 608) return false;
    if (StartFallIfUnsupported()) return true;
    ShowSpellBackground(2, 2);
    // The holds of the barrage's sequence.
    const int16_t holdSequence = id == 601 ? 1 : 2;
    const int32_t holdFrames = id == 608 ? 32 : 48;
    const bool hold = id == 602   ? false
                      : id == 603 ? sequenceIndex == 2 && ActionCounter() >= 60
                                  : sequenceIndex == holdSequence && actionTicks >= holdFrames;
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
    if (AdvanceInto(0)) return true;
    switch (id) {
        case 601:
            if (EnteredFrame(0, 2)) DeclareSpellCard(*this, x - 40.0f * facing, y + 150.0f);
            if (EnteredSequence(1)) {
                Spawn(kOrb, 105.0f, 146.0f, 0.0f, 0.0f, 4.0f);
                PlayCharacterSe(51);
            }
            return true;
        case 602:
            if (EnteredFrame(2)) DeclareSpellCard(*this, x - 80.0f * facing, y + 145.0f);
            if (EnteredFrame(7)) {
                Spawn(kSoul, 85.0f, 140.0f, 0.0f, 25.0f, 0.0f);
                PlayCharacterSe(52);
            }
            return true;
        case 608:
            if (EnteredFrame(0, 4)) DeclareSpellCard(*this, x, y + 150.0f);
            if (EnteredSequence(1)) {
                PlayCharacterSe(13);
                contactState = 1;
                const float tx = target ? target->x : x;
                const float ty = target ? target->y + 100.0f : y + 100.0f;
                for (int a = 0; a <= 320; a += 40) {
                    const int32_t p[3] = {FloatParameter(static_cast<float>(a)),
                                          FloatParameter(600.0f), FloatParameter(1.0f)};
                    SpawnObject(kClosingRing, tx, ty, facing, 1, p, 3);
                }
            }
            return true;
        default: break;
    }
    if (EnteredFrame(0, 2)) DeclareSpellCard(*this, x, y + 125.0f);
    if (!EnteredFrame(0, 4)) return true;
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

// The air form of card 201: she stops in the air to declare, then the orb
// rises from her hand while she drifts down.
bool Feldra::UpdateAirOrb651() {
    const int16_t s = sequenceIndex;
    if (s == 4) {
        if (StartFallIfUnsupported()) return true;
    } else if (s == 2 || s == 3) {
        if (FallIntoSequence(4)) return true;
    }
    if (s < 3) ShowSpellBackground(2, 2);
    if (s == 1 && actionTicks >= 63) {
        if (NextSequence()) SetAction(0);
        return true;
    }
    if (AdvanceInto(0)) return true;
    if (EnteredFrame(0, 2)) {
        floatWork1 = speedX;
        flightAngle = speedY;
        ClearVelocity();
        DeclareSpellCard(*this, x - 40.0f * facing, y + 150.0f);
    }
    if (EnteredFrame(0, 3)) {
        speedX = floatWork1;
        speedY = flightAngle;
    }
    if (EnteredSequence(1)) {
        Spawn(kOrb, 105.0f, 146.0f, 0.0f, 0.0f, 4.0f);
        PlayCharacterSe(51);
    }
    if (EnteredFrame(2, 1)) gravity = 0.2f;
    if (EnteredSequence(3)) SetAction(9);
    return true;
}

bool Feldra::UpdateSystemCard() {
    switch (actionId) {
        case 695:
            if (StartFallIfUnsupported()) return true;
            if (AdvanceInto(0)) return true;
            if (EnteredFrame(0, 6)) {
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
            if (AdvanceInto(0)) return true;
            if (EnteredFrame(0, 4)) {
                Swing(4.0f);
                speedX = 10.0f;
                keepMomentum = 0;
            }
            if (EnteredFrame(0, 5)) PlayCharacterSe(0);
            if (sequenceIndex == 0 && frameIndex >= 6) speedX = std::max(speedX - 1.2f, 0.0f);
            return true;
        default: return false;
    }
}
