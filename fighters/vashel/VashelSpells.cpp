// Vashel's spell-card actions 600..611 and the air versions 657, 659, 660:
// each declares once, keeps the spell background up and sends her large
// dolls (850..861).
#include <algorithm>

#include "battle/SpellDeclaration.h"
#include "engine/MathUtil.h"
#include "fighters/vashel/Vashel.h"

namespace {

constexpr int32_t kButtonD = 3;

}  // namespace

void Vashel::Declare(float dx, float dy) { DeclareSpellCard(*this, x + dx * facing, y + dy); }

void Vashel::SpellBackground() { ShowSpellBackground(3, 2); }

void Vashel::ScatterDoll(int16_t id) {
    const float p0 = static_cast<float>(RandomUInt32() % 110u) - 60.0f;
    const float p1 = static_cast<float>(RandomUInt32() % 170u) + 10.0f;
    actionWork2 = RandomInt(100) < 51 ? 1 : -1;
    Spawn(id, p0, p1, static_cast<int8_t>(actionWork2), {p0, p1, 0.0f});
    ++actionWork1;
}

bool Vashel::StartSpell() {
    switch (actionId) {
        case 600:
        case 601:
        case 603:
        case 604:
        case 607:
        case 608:
        case 609:
        case 657:
        case 659:
            actionWork1 = 0;
            actionWork2 = 0;
            StartInPlace(1);
            return true;
        case 602:
        case 605:
        case 606:
            StartInPlace(1);
            ClearCounters();
            launchRequest = 1;
            return true;
        case 610:
            StartInPlace();
            ClearCounters();
            return true;
        case 611:
            StartInPlace();
            actionWork1 = 0;
            return true;
        case 660:
            ScaleVelocity(0.25f);
            contactState = 0;
            gravity = 0.5f;
            ClearCounters();
            return true;
        default: return false;
    }
}

bool Vashel::UpdateSpell() {
    const int16_t id = actionId;
    auto advance = [this] {
        if (!AdvanceFrame()) return false;
        SetAction(kActionStand);
        return true;
    };
    switch (id) {
        case 600:
        case 603:
            StartFallIfUnsupported();
            SpellBackground();
            if (sequenceIndex == 1 && actionTicks > (id == 600 ? 28 : 38)) {
                NextSequence();
                return true;
            }
            if (advance()) return true;
            if (EnteredSequence(1)) Declare(-34.0f, 114.0f);
            if (EnteredFrame(2, 2)) {
                PlayCharacterSe(id == 600 ? 20 : 24);
                Spawn(id == 600 ? 850 : 853, 125.0f, 120.0f, 1, {0.0f, 0.0f, 0.0f});
            }
            return true;
        case 601:
        case 604:
            StartFallIfUnsupported();
            SpellBackground();
            if (sequenceIndex == 1 && actionTicks > 38) {
                NextSequence();
                return true;
            }
            if (advance()) return true;
            if (EnteredFrame(2)) Declare(-44.0f, 100.0f);
            if (EnteredFrame(6)) {
                const bool six = id == 601;
                PlayCharacterSe(six ? 22 : 26);
                for (int32_t a = 0; a < (six ? 360 : 720); a += 60)
                    Spawn(six ? 851 : 854, six ? 32.0f : 0.0f, 104.0f, -1,
                          {0.0f, 0.0f, 0.0f, static_cast<float>(a)});
            }
            return true;
        case 602:
        case 605:
            StartFallIfUnsupported();
            SpellBackground();
            if ((sequenceIndex == 1 && actionTicks > (id == 602 ? 60 : 80)) ||
                (sequenceIndex == 2 && actionTicks > 18))
                NextSequence();
            if (advance()) return true;
            if (EnteredFrame(0, 3)) Declare(-60.0f, 147.0f);
            if (EnteredFrame(0, 4)) {
                if (id == 602)
                    Spawn(852, -50.0f, 184.0f, -1, {0.0f, 0.0f, 0.0f});
                else
                    for (int32_t i = 0; i < 6; ++i)
                        Spawn(855, -50.0f, 184.0f, -1, {0.0f, 0.0f, 0.0f, static_cast<float>(i)});
            }
            return true;
        case 606: {
            StartFallIfUnsupported();
            SpellBackground();
            if (sequenceIndex == 1) {
                // Two mirrored fans of eight, one doll of each on every
                // even tick.
                auto fan = [this](int16_t& c, bool reversed) {
                    if (actionTicks % 2 != 0 || c >= 8) return;
                    PlayCharacterSe(28);
                    Spawn(856, 0.0f, 110.0f, -1,
                          {6.0f * static_cast<float>(c % 4) - 60.0f,
                           3.0f * static_cast<float>(c) + 20.0f, 0.0f, static_cast<float>(c)},
                          reversed);
                    ++c;
                };
                fan(actionWork1, false);
                fan(actionWork2, true);
                if (actionTicks > 119) NextSequence();
            }
            if (advance()) return true;
            if (EnteredSequence(1)) PlayCharacterSe(28);
            if (EnteredFrame(0, 2)) Declare(20.0f, 131.0f);
            return true;
        }
        case 607:
            StartFallIfUnsupported();
            SpellBackground();
            if (advance()) return true;
            if (EnteredFrame(4)) Declare(-63.0f, 150.0f);
            if (EnteredFrame(9)) {
                PlayCharacterSe(5);
                Spawn(857, 20.0f, 110.0f, 1, {-30.0f, 30.0f, 0.0f, -45.0f});
            }
            return true;
        case 608:
            StartFallIfUnsupported();
            SpellBackground();
            if (sequenceIndex == 1 && (actionTicks > 480 || buttons[kButtonD] != 0)) {
                NextSequence();
                return true;
            }
            if (advance()) return true;
            if (EnteredFrame(0, 3)) Declare(-60.0f, 147.0f);
            if (EnteredSequence(1)) Spawn(858, 30.0f, 130.0f, 1, {0.0f, 0.0f, 3.0f});
            return true;
        case 609:
            StartFallIfUnsupported();
            if (sequenceIndex <= 2) SpellBackground();
            if (advance()) return true;
            if (EnteredFrame(0, 2)) Declare(13.0f, 110.0f);
            if (EnteredSequence(1)) PlayCharacterSe(35);
            if (sequenceIndex == 2 && actionTicks > 23) NextSequence();
            return true;
        case 610:
            StartFallIfUnsupported();
            SpellBackground();
            if (sequenceIndex == 1) {
                if (actionTicks % 5 == 0) ScatterDoll(860);
                if (actionTicks > 119) {
                    NextSequence();
                    return true;
                }
            }
            if (advance()) return true;
            if (EnteredFrame(0, 2)) Declare(-44.0f, 100.0f);
            if (EnteredSequence(1)) speedX = 5.0f;
            if (sequenceIndex == 2) speedX = std::max(speedX - 0.3f, 0.0f);
            if (EnteredFrame(2, 4)) {
                ArmHits(1);
                PlaySystemSe(29);
            }
            return true;
        case 611:
            StartFallIfUnsupported();
            SpellBackground();
            if (advance()) return true;
            if (EnteredFrame(0, 3)) DeclareSpellCard(*this, x + HoldX() * facing, y - HoldY());
            if (sequenceIndex == 1) {
                if (actionTicks % 3 == 0 && actionWork1 < 31) {
                    // The last walker falls and walks plainly; the others
                    // drop in and walk with their habits.
                    if (actionWork1 == 30) {
                        const float sx = static_cast<float>(RandomInt(20)) * 0.1f + 1.0f;
                        const float sy = static_cast<float>(RandomInt(20)) * 0.1f + 3.0f;
                        Spawn(861, 0.0f, 100.0f, -1, {sx, sy, 0.0f});
                        PlayCharacterSe(3);
                    } else {
                        const float sx = static_cast<float>(RandomInt(40)) * 0.1f + 3.0f;
                        const float sy = static_cast<float>(RandomInt(20)) * 0.1f + 3.0f;
                        Spawn(861, 0.0f, 100.0f, -1, {sx, sy, 9.0f});
                    }
                    ++actionWork1;
                }
                if (actionTicks % 5 != 0) PlayCharacterSe(40);
                if (actionTicks > 149) NextSequence();
            }
            return true;
        case 657:
            if (sequenceIndex == 4) StartFallIfUnsupported();
            if (sequenceIndex <= 1) SpellBackground();
            if (sequenceIndex == 1 && actionTicks > 39) {
                NextSequence();
                gravity = 0.5f;
                return true;
            }
            if (sequenceIndex == 2 || sequenceIndex == 3) {
                if (FallIntoSequence(4)) return true;
            }
            if (advance()) return true;
            if (EnteredFrame(0, 2)) Declare(-63.0f, 150.0f);
            if (EnteredSequence(1)) {
                PlayCharacterSe(5);
                Spawn(857, 20.0f, 110.0f, 1, {-30.0f, 30.0f, 0.0f, 0.0f});
            }
            return true;
        case 659:
            if (sequenceIndex == 5) {
                StartFallIfUnsupported();
            } else {
                if (FallIntoSequence(5)) return true;
            }
            if (sequenceIndex <= 2) SpellBackground();
            if (advance()) return true;
            if (EnteredFrame(0, 2)) Declare(8.0f, 136.0f);
            if (EnteredSequence(1)) PlayCharacterSe(35);
            if (sequenceIndex == 2 && actionTicks > 23) {
                NextSequence();
                gravity = 0.5f;
            }
            return true;
        case 660:
            if (sequenceIndex == 4) StartFallIfUnsupported();
            SpellBackground();
            if (sequenceIndex == 1 || sequenceIndex == 2) {
                if (actionTicks % 5 == 0) ScatterDoll(860);
                if (sequenceIndex == 2 && actionTicks > 99) {
                    NextSequence();
                    return true;
                }
            }
            // The slow fall pauses while her own time stop runs.
            if (sequenceIndex <= 2 && timeStop == 0) speedY -= 0.05f;
            if (sequenceIndex == 3) {
                if (FallSettlingIntoNext()) return true;
            }
            if (advance()) return true;
            if (EnteredFrame(0, 2)) {
                floatWork1 = speedX;
                flightAngle = speedY;
                speedX = speedY = 0.0f;
                Declare(8.0f, 136.0f);
            }
            if (EnteredFrame(0, 3)) {
                speedX = floatWork1;
                speedY = flightAngle;
            }
            if (EnteredSequence(4)) SetAction(9);
            return true;
        default: return false;
    }
}
