// Zimora's spell cards (600..608 and 615 on the ground, 656..658 in the air),
// their start from the hand, and her versions of system-card actions 695 and
// 696.
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "engine/MathUtil.h"
#include "fighters/zimora/Zimora.h"

namespace {

constexpr int16_t kDisc = 850;
constexpr int16_t kSlash = 851;
constexpr int16_t kBorderRunner = 852;
constexpr int16_t kVortex = 853;
constexpr int16_t kBall = 854;
constexpr int16_t kLightning = 855;
constexpr int16_t kStar = 856;
constexpr int16_t kSpellOrbit = 857;
constexpr int16_t kEyeGate = 858;
constexpr int16_t kWave = 865;

// The declaration frame of sequence 0 and its point (dx along the facing,
// dy up) of the plain ground spells.
struct Declaration {
    int16_t action, frame;
    float dx, dy;
};
constexpr Declaration kDeclarations[] = {
    {600, 1, -55.0f, 122.0f},  {601, 3, 0.0f, 100.0f},    {602, 2, 34.0f, 152.0f},
    {603, 2, -55.0f, 122.0f},  {604, 3, 0.0f, 100.0f},    {605, 2, 34.0f, 152.0f},
    {615, 3, -43.0f, 150.0f},  {606, 3, -114.0f, 172.0f}, {656, 3, -114.0f, 172.0f},
    {607, 4, -8.0f, 141.0f},   {657, 4, -8.0f, 141.0f},   {608, 3, -114.0f, 172.0f},
    {658, 3, -114.0f, 172.0f},
};

}  // namespace

// A spell card from the hand (the decision's card step): never with the
// stick held sideways; cards 200..208 and 215 on the ground, 206..208 in
// the air.
bool Zimora::TrySpellCard(int32_t card, int16_t level, bool ground) {
    if (level > 100 || card < 200 || card > 299 || stickX != 0 || !CancelOpenByContact())
        return false;
    int32_t action = -1;
    if (ground && (card <= 208 || card == 215)) action = card + 400;
    if (!ground && card >= 206 && card <= 208) action = card + 450;
    if (action < 0) return false;
    StartSpellCardAction(action, level);
    return true;
}

bool Zimora::StartSpellCard() {
    switch (actionId) {
        case 600:
        case 601:
        case 602:
        case 603: StartInPlace(1); return true;
        case 604:
        case 605:
            StartInPlace(1);
            ActionFlag() = ActionCounter() = 0;
            return true;
        case 606:
        case 608:
        case 656:
        case 658:
            floatWork1 = 0.0f;
            ActionFlag() = 0;
            actionWork5 = 0;
            StartInPlace();
            return true;
        case 607:
        case 657: StartStoryStrikes(); return true;
        case 615: StartInPlace(); return true;
        default: return false;
    }
}

// The start of 607, 657, 740, 741 and 750: still, no contact, fresh counters.
void Zimora::StartStoryStrikes() {
    StartInPlace();
    ActionFlag() = ActionCounter() = ActionCounter2() = 0;
    actionWork4 = 0;
}

bool Zimora::UpdateSpellCard() {
    const int16_t id = actionId;
    if (id == 695 || id == 696) return UpdateSystemCard();
    if ((id < 600 || id > 608) && id != 615 && (id < 656 || id > 658)) return false;
    const bool air = id >= 656;
    if (!air && id != 606 && id != 608 && StartFallIfUnsupported()) return true;
    if (air ? AirSpellStep() : true) ShowSpellBackground(2, 2);
    if (actionId != id) return true;
    const int16_t s = sequenceIndex;
    // The star and rift barrages hold their sequences for fixed lengths.
    if (id == 606 || id == 656 || id == 608 || id == 658) {
        const int32_t hold1 = 40, hold2 = id == 606 || id == 656 ? 80 : 20;
        if ((s == 1 && actionTicks >= hold1) || (s == 2 && actionTicks >= hold2)) {
            if (NextSequence()) SetAction(0);
            return true;
        }
    }
    if (AdvanceInto(0)) return true;
    for (const Declaration& d : kDeclarations)
        if (d.action == id && EnteredFrame(0, d.frame)) {
            DeclareSpellCard(*this, x + d.dx * static_cast<float>(facing), y + d.dy);
            if (id == 606 || id == 656 || id == 608 || id == 658) ActionFlag() = 1;
        }
    switch (id) {
        case 600:
        case 603:
            if (EnteredFrame(0, id == 600 ? 4 : 5)) {
                Spawn(id == 600 ? kDisc : kVortex, 150.0f, 145.0f, 1, {0.0f, 0.0f, 0.0f});
                PlayCharacterSe(50);
            }
            return true;
        case 601:
        case 604:
            if (EnteredFrame(0, 4)) {
                Spawn(id == 601 ? kSlash : kBall, 75.0f, 135.0f, 1, {0.0f, 0.0f, 0.0f});
                PlayCharacterSe(51);
            }
            return true;
        case 602:
            if (EnteredSequence(1)) {
                SetAction(0);
                return true;
            }
            if (EnteredFrame(0, 4) && facing * stickX < 0) {
                NextSequence();
                return true;
            }
            if (EnteredFrame(0, 6) || EnteredFrame(1, 2)) {
                const int8_t f = sequenceIndex == 0 ? facing : static_cast<int8_t>(-facing);
                SpawnObjectWith(kBorderRunner, x, 0.0f, f, 1, {0.0f, 14.0f, 0.0f}, 3);
                PlayCharacterSe(56);
            }
            return true;
        case 605:
            if (EnteredFrame(0, 6)) {
                for (const float a : {0.0f, 90.0f, -90.0f, 180.0f})
                    Spawn(kLightning, 100.0f, 115.0f, 1, {a, 20.0f, 0.0f}, 1);
                PlayCharacterSe(56);
            }
            if (EnteredSequence(1)) SetAction(0);
            return true;
        case 615:
            if (EnteredFrame(0, 6)) {
                SpawnObjectWith(kWave, x - 150.0f * static_cast<float>(facing), 200.0f, facing, -2,
                                {0.0f, 0.0f, 0.0f}, 3);
                PlayCharacterSe(53);
            }
            return true;
        case 606:
        case 656: StarBarrage(); return true;
        case 607:
        case 657:
            if (EnteredFrame(0, 5)) ActionFlag() = 1;
            RiftStrikes(kSpellOrbit, 4);
            if (EnteredSequence(1)) SetAction(id == 607 ? 0 : 9);
            if (id == 657 && EnteredFrame(0, 8)) gravity = 0.5f;
            return true;
        default: RiftBarrage(); return true;
    }
}

// The air spells' own motion; false when the spell background is not shown.
// 656 and 658 fall in sequences 3 and 4 and land into 5; 657 falls outside
// sequence 1 and lands into it.
bool Zimora::AirSpellStep() {
    const int16_t s = sequenceIndex;
    if (actionId == 657) {
        if (s == 1) {
            StartFallIfUnsupported();
        } else {
            speedY -= gravity;
            LandIntoSequence(1);
        }
        return true;
    }
    if (s == 3 || s == 4) {
        speedY -= gravity;
        LandIntoSequence(5);
    } else if (s == 5) {
        StartFallIfUnsupported();
    }
    if (EnteredFrame(3, 4)) gravity = 0.25f;
    return s <= 3;
}

// 606 and 656: a star on every even count up to 60, thirty in all; the
// count stops firing once sequence 1 has run 40 updates.
void Zimora::StarBarrage() {
    if (ActionFlag() < 1 || (sequenceIndex == 1 && actionTicks >= 40)) return;
    if (ActionFlag() % 2 == 0 && ActionFlag() <= 60) {
        PlayCharacterSe(21);
        const float dx = 100.0f - RandomFloat(300);
        const float dy = 350.0f - RandomFloat(400);
        Spawn(kStar, dx, dy, -1, {0.0f, floatWork1, 0.0f});
        floatWork1 += 1.0f;
    }
    ++ActionFlag();
}

// 608 and 658: a rift anywhere over the stage on every fifth count up to 60.
void Zimora::RiftBarrage() {
    if (ActionFlag() < 1) return;
    if (ActionFlag() % 5 == 0 && ActionFlag() <= 60) {
        PlayCharacterSe(21);
        const float rx = 100.0f + RandomFloat(1080);
        const float ry = 100.0f + RandomFloat(480);
        SpawnObjectWith(kEyeGate, rx, ry, facing, -1, {0.0f, floatWork1, 0.0f}, 3);
        floatWork1 += 1.0f;
    }
    if (ActionFlag() < 1000) ++ActionFlag();
}

// 607, 657 and 740: every fifth update up to `most` objects `object`, the
// first on the opponent, the others at drawn points near it on the stage.
void Zimora::RiftStrikes(int16_t object, int32_t most) {
    if (ActionFlag() != 1) return;
    if (ActionCounter() % 5 == 0) {
        if (ActionCounter2() < most) {
            PlayCharacterSe(21);
            const float ox = target ? target->x : x;
            const float oy = target ? target->y : y;
            float px = ox, py = oy + 100.0f;
            if (ActionCounter2() > 0) {
                px = std::clamp(ox + RandomFloat(640), 80.0f, 1200.0f);
                py = std::clamp(RandomFloat(480) - 140.0f, -50.0f, 680.0f);
            }
            SpawnObjectWith(object, px, py, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
        }
        if (ActionCounter2() < 1000) ++ActionCounter2();
    }
    if (ActionCounter() < 30000) ++ActionCounter();
}

bool Zimora::UpdateSystemCard() {
    if (StartFallIfUnsupported()) return true;
    if (actionId == 696 && frameIndex >= 2) speedX = std::max(speedX - 2.0f, 0.0f);
    if (AdvanceInto(0)) return true;
    if (actionId == 695) {
        if (EnteredFrame(0, 4)) PlaySystemCardBurst();
        return true;
    }
    if (EnteredFrame(0, 3)) {
        speedX = 5.0f;
        keepMomentum = 0;
    }
    if (EnteredFrame(0, 4)) {
        PlayCharacterSe(0);
        keepMomentum = 0;
    }
    return true;
}
