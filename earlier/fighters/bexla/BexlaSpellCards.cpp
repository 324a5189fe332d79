// Bexla's spell cards (600..669), the two system-card actions she runs
// herself (695, 696) and the scripted actions of story mode and the
// card-driven control (710..798).
#include <algorithm>

#include "common/fighters/bexla/BexlaSteps.h"
#include "earlier/battle/Seams.h"
#include "earlier/fighters/bexla/Bexla.h"
#include "earlier/fighters/bexla/BexlaData.h"
#include "engine/MathUtil.h"

namespace dorna {

using namespace bexla;

namespace {

constexpr int16_t kSpellBackground = 6;
constexpr int32_t kDeclarationEffect = 115;
constexpr uint32_t kDeclarationSe = 23;
constexpr uint32_t kLandingSe = 30;

// The match's difficulty as a table index.
int32_t Level() { return std::clamp<int32_t>(g_difficulty, 0, 3); }

}  // namespace

bool Bexla::UpdateSpellCard() {
    const int16_t id = actionId;
    if (id >= 600 && id <= 669 && id != 612) ShowSpellBackground(kSpellBackground, 2);
    switch (id) {
        case 600:
        case 601:
        case 602:
        case 650:
        case 651: UpdateStream(); return true;
        case 604:
        case 605:
        case 606: UpdateLargeObject(); return true;
        case 608:
        case 658: UpdateBackHop(); return true;
        case 609:
        case 610: UpdateFixedObject(); return true;
        case 612: UpdateVanishCard(); return true;
        case 614: UpdateRisingCard(); return true;
        case 616: UpdateHoverCard(); return true;
        case 619: UpdateHitWindowCard(); return true;
        case 669: UpdateFollowUp(); return true;
        case 695:
        case kActionLastSystemCardUse: UpdateSystemCard(); return true;
        default: return false;
    }
}

void Bexla::Declare(float dx, float dy) {
    timeStopRequest = 40;
    PlaySystemSe(kDeclarationSe);
    Effect(kDeclarationEffect, dx, dy, facing);
}

void Bexla::UseCard() {
    UseHandCard(0, 0, 60);
    AdvanceWeatherForecast();
}

// Sequence s has lasted more than n: on to the next.
bool Bexla::SequenceOver(int16_t s, int32_t n) {
    if (sequenceIndex != s || actionTicks <= n) return false;
    NextSequence();
    return true;
}

// Falling in the air sequences of a card; true when it landed and the
// update ends.
bool Bexla::FallInto(int16_t landing) {
    ApplyGravity();
    if (!HasLanded()) return false;
    Land();
    ClearVelocity();
    SelectSequence(landing);
    return true;
}

// ---- Spell cards ---------------------------------------------------------------------

void Bexla::UpdateStream() {
    const int16_t id = actionId;
    const bool air = id >= 650;
    if (!air || sequenceIndex == 4) StartFallIfUnsupported();
    if (air && (sequenceIndex == 2 || sequenceIndex == 3) && FallInto(4)) return;
    const int32_t length = id == 600 || id == 650 ? 30 : id == 602 ? 45 : 60;
    if (SequenceOver(1, length)) return;
    int16_t& n = ActionCounter();
    if (sequenceIndex == 1) {
        const int16_t most = id == 600 || id == 650 ? 5 : id == 602 ? 14 : 10;
        const bool due = id == 602 ? actionTicks == 0 : actionTicks % 5 == 0;
        if (due && n < most) {
            PlayCharacterSe(8);
            const float kind = static_cast<float>(n % 3);
            const float fn = static_cast<float>(n);
            switch (id) {
                case 600: Spawn(850, 18.0f, 120.0f, 1, {45.0f * fn - 90.0f, 0.0f, kind}); break;
                case 650: Spawn(850, 18.0f, 120.0f, 1, {30.0f * fn - 60.0f, 0.0f, kind}); break;
                case 602:
                    Spawn(854, 18.0f, 120.0f, 1,
                          {static_cast<float>(RandomUInt32() % 70) - 35.0f, 0.0f, kind});
                    break;
                default:
                    Spawn(853, 18.0f, 120.0f, 1, {(id == 601 ? -36.0f : -45.0f) * fn, 0.0f, kind});
                    Spawn(860, 18.0f, 120.0f, 1, {0.0f, 0.0f, kind});
                    break;
            }
            ++n;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        if (id == 600) ShowSpellBackground(kSpellBackground, 30);
        if (id == 601) ShowSpellBackground(kSpellBackground, 60);
        return;
    }
    if (EnteredFrame(0, 2)) {
        Declare(-2.0f, 120.0f);
        UseCard();
    }
}

void Bexla::UpdateLargeObject() {
    const int16_t id = actionId;
    StartFallIfUnsupported();
    if (sequenceIndex == 0 && frameIndex == 6 && frameTimer == 0) {
        Declare(7.0f, 226.0f);
        UseCard();
    }
    const int32_t first = id == 606 ? 90 : 30;
    if (SequenceOver(1, first)) return;
    if (id != 605 && SequenceOver(2, id == 606 ? 70 : 30)) return;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!EnteredFrame(0, 8)) return;
    if (id == 604) {
        Spawn(851, 0.0f, 0.0f, 1, {0.0f});
    } else if (id == 605) {
        Spawn(855, 75.0f, 0.0f, 1, {0.0f});
        const float p = 0.0f;
        SpawnObject(855, Ahead(-75.0f), y, static_cast<int8_t>(-facing), 1, &p, 1);
    } else {
        Spawn(856, 0.0f, 0.0f, 1, {0.0f});
    }
    PlayCharacterSe(9);
}

void Bexla::UpdateBackHop() {
    const bool ground = actionId == 608;
    if ((ground && sequenceIndex == 0 && frameIndex < 4) || sequenceIndex == 3)
        StartFallIfUnsupported();
    if (SequenceOver(1, 20)) return;
    if (!ground || sequenceIndex < 3) ApplyGravity();
    if (sequenceIndex < 3 && HasLanded()) {
        Land();
        ClearVelocity();
        SelectSequence(3);
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        if (ground) ShowSpellBackground(kSpellBackground, 60);
        return;
    }
    if (EnteredFrame(0, 4)) {
        UseCard();
        Declare(24.0f, 144.0f);
    }
    if (EnteredFrame(0, 5)) {
        speedX = -2.0f;
        speedY = 7.5f;
        gravity = 0.3f;
    }
    if (EnteredFrame(0, 10)) ActionCounter() = 1;
    if (EnteredSequence(3)) {
        SetAction(kActionFall);
        return;
    }
    // Up to three volleys, six updates apart, also after the landing.
    if (ActionCounter() < 1) return;
    const int16_t before = ActionCounter2();
    ActionCounter2() = static_cast<int16_t>(std::max<int32_t>(before - 1, INT16_MIN));
    if (before > 1 || ActionCounter3() > 2) return;
    Spawn(858, 78.0f, 120.0f, 1, {10.0f * ActionCounter3() - 80.0f, 0.0f, 0.0f});
    Spawn(858, 78.0f, 120.0f, 1, {0.0f, 0.0f, 2.0f});
    PlayCharacterSe(11);
    ActionCounter2() = 6;
    ++ActionCounter3();
}

void Bexla::UpdateFixedObject() {
    const bool first = actionId == 609;
    StartFallIfUnsupported();
    if (first) {
        // The object reports its end through actionCounter5.
        if (sequenceIndex == 1 && (actionTicks > 40 || ActionCounter5() == 1)) {
            NextSequence();
            return;
        }
        if (SequenceOver(2, 24)) return;
    } else if (SequenceOver(1, 60)) {
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        if (!first) ShowSpellBackground(kSpellBackground, 120);
        return;
    }
    if (first && EnteredFrame(0, 5)) {
        Spawn(852, 228.0f, 93.0f, 1, {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(12);
    }
    if (!first && EnteredFrame(0, 7)) {
        Spawn(859, 280.0f, 93.0f, 1, {});
        PlayCharacterSe(13);
    }
}

void Bexla::UpdateVanishCard() {
    if (sequenceIndex == 0) {
        if (frameIndex == 1 && frameTimer == 0) {
            centreX = 0.0f;
            centreY = 50.0f;
            scaleX = scaleY = 1.0f;
            color = 0xFFFFFFFFu;
            PlayCharacterSe(2);
        }
        if (frameIndex > 0) {
            if (scaleX > 0.0f) {
                scaleX -= 0.1f;
                scaleY += 0.2f;
            }
            SetAlpha(Alpha() < 26 ? 0 : static_cast<uint8_t>(Alpha() - 25));
        }
    }
    if (sequenceIndex == 2) {
        if (frameIndex == 0) Reappear(false);
        if (frameIndex < 3) speedY -= 0.7f;
    }
    if (sequenceIndex == 3) {
        // Each remaining hit may land.
        if (contactState != 0 && remainingHits > 0) contactState = 0;
        if (GetGroundHeight() >= y + speedY && speedY < 0.0f) {
            Land();
            ClearVelocity();
            NextSequence();
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 3)) {
        UseCard();
        timeStopRequest = 40;
        PlaySystemSe(kDeclarationSe);
    }
    if (EnteredSequence(2)) {
        if (opponent) x = opponent->x - 180.0f * static_cast<float>(facing);
        y = 150.0f;
        speedX = 6.0f;
        speedY = 8.0f;
        PlayCharacterSe(6);
    }
    if (EnteredFrame(2, 3)) {
        speedX = 7.5f;
        speedY = -24.0f;
    }
}

void Bexla::UpdateRisingCard() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3 || s == 4 || s == 7) StartFallIfUnsupported();
    ApplyGravity();
    if (s <= 6 && s != 3 && HasLanded()) {
        Land();
        ClearVelocity();
        SelectSequence(s <= 2 ? 3 : 7);
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    auto rise = [this] {
        Spawn(825, 0.0f, 0.0f, 1, {0.0f, 12.0f, 0.0f});
        PlayCharacterSe(7);
    };
    if (EnteredFrame(0, 1)) {
        UseCard();
        Declare(24.0f, 144.0f);
    }
    if (EnteredFrame(0, 3)) rise();
    if (EnteredSequence(1)) {
        contactState = 0;
        remainingHits = 1;
        speedX = 6.0f;
        speedY = 10.0f;
        gravity = 1.25f;
    }
    if (EnteredSequence(4) && ActionCounter() < 2) {
        // Back to the rise at frame 3; the frame shown stays until the next
        // frame step.
        ++ActionCounter();
        SelectSequence(0);
        frameTimer = 0;
        frameIndex = 3;
        rise();
        return;
    }
    if (EnteredFrame(4, 2)) rise();
    if (EnteredSequence(5)) {
        contactState = 0;
        remainingHits = 1;
        speedX = 6.0f;
        speedY = 16.0f;
        gravity = 0.5f;
    }
    if (EnteredFrame(5, 5)) {
        remainingHits = 1;
        contactState = 0;
        Spawn(825, 85.0f, 117.0f, 1, {-75.0f, 12.0f, 1.0f});
        PlayCharacterSe(10);
    }
    if (EnteredFrame(5, 6)) {
        gravity = 0.1f;
        speedX *= 0.5f;
        speedY *= 0.5f;
    }
    if (EnteredFrame(5, 8)) gravity = 0.5f;
}

void Bexla::UpdateHoverCard() {
    const float ground = GetGroundHeight();
    const float hover = ground + 300.0f;
    switch (sequenceIndex) {
        case 1:
        case 2:
            ApplyGravity();
            if (hover >= y + speedY && speedY < 0.0f) {
                ClearVelocity();
                SelectSequence(3);
                y = ground + 280.0f;
                for (int i = 0; i < 8; ++i) {
                    const float params[3] = {45.0f * static_cast<float>(i), 30.0f, 2.0f};
                    SpawnObject(866, x, ground, facing, 1, params, 3);
                }
                return;
            }
            break;
        case 3:
            y = ground + 280.0f + ActionValue();
            ActionValue() = std::min(ActionValue() + 2.0f, 20.0f);
            break;
        case 4:
        case 5:
            speedX = std::min(speedX + 0.2f, 8.0f);
            if (y > hover) {
                speedY -= 0.2f;
                if (y + speedY <= hover) {
                    y = hover;
                    speedY = 0.0f;
                }
            }
            if (sequenceIndex == 5 && actionTicks > 119) {
                NextSequence();
                speedY = 4.5f;
                speedX = -4.0f;
                gravity = 0.5f;
            }
            break;
        case 6:
        case 7:
            if (FallInto(8)) return;
            break;
        case 8: StartFallIfUnsupported(); break;
        default: break;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        speedX = 0.0f;
        speedY = 25.0f;
        gravity = 0.7f;
        const float params[3] = {0.0f, 0.0f, 0.0f};
        SpawnObject(866, x, ground + 150.0f, facing, -1, params, 3);
        UseCard();
        timeStopRequest = 120;
        PlaySystemSe(kDeclarationSe);
        Effect(kDeclarationEffect, 24.0f, 144.0f, facing);
    }
    if (EnteredFrame(3, 5)) timeStopRequest = 1;  // the long stop ends early
}

void Bexla::UpdateHitWindowCard() {
    StartFallIfUnsupported();
    if (SequenceOver(1, 19)) return;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 3)) {
        UseCard();
        Declare(0.0f, 120.0f);
    }
    if (EnteredFrame(0, 5)) {
        PlayCharacterSe(22);
        const float height = GetGroundHeight() + 150.0f;
        for (int i = 0; i < 7; ++i) {
            const float a = 51.4f * static_cast<float>(i);
            const float params[4] = {a, 0.0f, 0.0f, static_cast<float>(i)};
            SpawnObject(869, x, height, facing, SinDeg(a) > 0.0f ? -1 : 1, params, 4);
        }
        hitWindowTimer = 900;
        hitWindowCount = 0;
        hitCounted = 0;
    }
}

void Bexla::UpdateFollowUp() {
    if (sequenceIndex == 1) {
        if (ChainHoldEnds(*this)) return;
        if (actionTicks <= 180) {
            float& turn = ActionValue();
            auto around = [this](float a, float kind) {
                const float params[3] = {a, 30.0f, kind};
                SpawnObject(869, x + CosDeg(-a) * 80.0f * static_cast<float>(facing),
                            y + 100.0f + SinDeg(-a) * 80.0f, facing, 1, params, 3);
            };
            if (actionTicks % 2 == 0) {
                for (int i = 0; i < 3; ++i) around(120.0f * static_cast<float>(i) + turn, 3.0f);
                for (int i = 0; i < 4; ++i) around(90.0f * static_cast<float>(i) - turn, 3.0f);
                turn += 4.0f;
            }
            if (actionTicks % 8 == 0) Spawn(869, 0.0f, 100.0f, 1, {0.0f, 0.0f, 4.0f});
            if (actionTicks % 10 == 0)
                Spawn(869, 0.0f, 100.0f, 1, {static_cast<float>(RandomInt(360)), 0.0f, 5.0f});
        }
    }
    if ((sequenceIndex == 2 || sequenceIndex == 3) && FallInto(4)) return;
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        PlayCharacterSe(24);
        ShakeCamera(8.0f);
    }
    if (EnteredFrame(0, 2)) {
        AdvanceWeatherForecast();
        Declare(0.0f, 120.0f);
        hitWindowTimer = hitWindowCount = hitCounted = 0;
    }
}

void Bexla::UpdateSystemCard() {
    StartFallIfUnsupported();
    const bool rush = actionId == kActionLastSystemCardUse;
    if (rush && speedX > 0.0f) speedX = std::max(speedX - 1.5f, 0.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (!rush && EnteredFrame(0, 6)) {
        PlaySystemSe(55);
        for (int i = 0; i < 3; ++i) Effect(140, 0.0f, 100.0f, facing);
        Effect(141, 0.0f, 100.0f, facing, -1);
        Effect(142, 0.0f, 0.0f, facing, -1);
    }
    if (rush && EnteredFrame(0, 3)) speedX = 20.0f;
    if (rush && EnteredFrame(0, 4)) PlaySystemSe(28);
}

// ---- Scripted actions -------------------------------------------------------------------

bool Bexla::UpdateScriptedAction() {
    switch (actionId) {
        case 710:
        case 711: UpdateScriptedJump(); return true;
        case 720: UpdateScriptedVanish(); return true;
        case 730:
        case 760: UpdateScriptedLeap(); return true;
        case 740: UpdateScriptedStream(); return true;
        case 770:
            if (AdvanceFrame()) {
                SetAction(kActionStoryStand);
                return true;
            }
            if (EnteredFrame(0, 7)) {
                phaseWon = 1;
                RestartCardScript(kSpellBackground);
            }
            return true;
        case 795:
        case 797:
        case 798: UpdateScriptedEntrance(); return true;
        default: return false;
    }
}

void Bexla::UpdateScriptedJump() {
    const bool high = actionId == 711;
    if (sequenceIndex == 6) StartFallIfUnsupported();
    if (sequenceIndex >= 1 && sequenceIndex <= 5) {
        ApplyGravity();
        if (HasLanded()) {
            Land();
            ClearVelocity();
            SelectSequence(6);
            PlaySystemSe(kLandingSe);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (EnteredSequence(1)) {
        speedX = scriptedJumpSpeedX;
        speedY = scriptedJumpSpeedY;
        gravity = scriptedJumpGravity;
    }
    if (sequenceIndex == 3 && actionTicks >= 20) {
        NextSequence();
        speedX *= 0.25f;
        speedY *= 0.25f;
        gravity = high ? 0.0f : 0.1f;
        return;
    }
    if (EnteredFrame(4, 1)) {
        PlayCharacterSe(4);
        const float m = opponent ? Atan2Deg(opponent->y - y, (opponent->x - x) * facing) : 0.0f;
        // Count, angle step and start of the burst by difficulty.
        static constexpr int kCount[2][4] = {{3, 4, 6, 8}, {3, 4, 5, 6}};
        static constexpr float kStep[2][4] = {{120, 90, 60, 45}, {60, 60, 45, 36}};
        static constexpr float kFirst[2][4] = {{0, 0, 0, 0}, {-60, -90, -90, -90}};
        const int row = high ? 1 : 0;
        const int level = Level();
        for (int i = 0; i < kCount[row][level]; ++i) {
            const float a = kStep[row][level] * static_cast<float>(i) + kFirst[row][level] - m;
            const float params[3] = {a, 4.0f, 0.0f};
            SpawnObject(900, x + CosDeg(-a) * 100.0f * static_cast<float>(facing),
                        y + 100.0f + SinDeg(-a) * 100.0f, facing, 1, params, 3);
        }
    }
    if (EnteredFrame(4, 3)) gravity = 0.1f;
}

void Bexla::UpdateScriptedVanish() {
    if ((sequenceIndex == 0 && frameIndex < 4) || sequenceIndex == 6) StartFallIfUnsupported();
    switch (sequenceIndex) {
        case 0:
            if (frameIndex > 3) {
                if (scaleX > 0.0f) {
                    scaleX -= 0.1f;
                    scaleY += 0.2f;
                }
                if (Alpha() > 25) SetAlpha(static_cast<uint8_t>(Alpha() - 25));
            }
            break;
        case 1:
            scaleX = scaleY = 1.0f;
            SetAlpha(0);
            break;
        case 2: SetAlpha(static_cast<uint8_t>(std::min(Alpha() + 20, 255))); break;
        case 3:
            if (actionTicks == 90) {
                ActionCounter() = 1;
                PlayCharacterSe(8);
            }
            if (actionTicks == 120) {
                NextSequence();
                gravity = 0.25f;
                return;
            }
            break;
        case 4:
        case 5:
            if (FallInto(6)) return;
            break;
        default: break;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (EnteredSequence(2)) {
        x = static_cast<float>(RandomInt(800) + 240);
        y = static_cast<float>(RandomInt(250) + 100);
    }
    if (EnteredSequence(3)) {
        PlayCharacterSe(13);
        const float b = static_cast<float>(RandomInt(360));
        static constexpr int kCount[4] = {3, 4, 6, 8};
        static constexpr float kStep[4] = {120, 90, 60, 45};
        static constexpr float kKind[4] = {1, 2, 2, 3};
        const int level = Level();
        for (int k = 0; k < kCount[level]; ++k)
            Spawn(901, 0.0f, 100.0f, 1,
                  {b + static_cast<float>(k) * kStep[level], 10.0f, 0.0f, kKind[level]});
    }
}

void Bexla::UpdateScriptedLeap() {
    const bool turret = actionId == 730;
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (EnteredSequence(1)) {
        speedX = (640.0f - x) / 60.0f * static_cast<float>(facing);
        speedY = 17.5f;
        gravity = 0.45f;
    }
    if (sequenceIndex == 1 || sequenceIndex == 2) ApplyGravity();
    if (EnteredSequence(3)) {
        x = 640.0f;
        PlayCharacterSe(9);
        ClearVelocity();
        auto put = [this](int16_t id, float a, float b, float c, int8_t f) {
            const float params[3] = {a, b, c};
            SpawnObject(id, x, y + 100.0f, f, 1, params, 3);
        };
        if (turret) {
            // The squares of an earlier start fade as they do at her defeat.
            BexlaObject::EndEarlierSet(
                *this, 902, [](const BexlaObject& o) { return o.IsStandingZone(); },
                [](BexlaObject& o) { o.FadeZone(); });
            put(902, 0.0f, 0.0f, 0.0f, 1);
            if (Level() >= 2) put(902, 0.0f, 0.0f, 1.0f, -1);
        } else {
            put(905, 0.0f, 1.0f, 0.0f, 1);
            put(906, 0.0f, -1.5f, 0.0f, 1);
            put(907, 0.0f, 2.0f, 0.0f, 1);
            put(908, 0.0f, -2.5f, 0.0f, 1);
        }
    }
    if (turret) {
        if (SequenceOver(4, 59)) return;
        if (sequenceIndex != 5) return;
        static constexpr int32_t kInterval[4] = {8, 6, 5, 4};
        const int level = Level();
        if (actionTicks % kInterval[level] == 0) {
            float a = ActionValue();
            float s = 4.0f;
            if (level == 2) {
                s = 4.0f - static_cast<float>(RandomInt(5)) * 0.1f;
            } else if (level == 3) {
                a = ActionValue() + 7.0f - static_cast<float>(RandomInt(14));
                s = 4.0f - static_cast<float>(RandomInt(10)) * 0.1f;
            }
            const float params[3] = {a, s, 2.0f};
            SpawnObject(902, x + CosDeg(-a) * 100.0f * static_cast<float>(facing),
                        y + 100.0f + SinDeg(-a) * 100.0f, facing, 1, params, 3);
        }
        ActionValue() += 2.0f;  // the stream turns
        return;
    }
    // Timed invulnerability at each health threshold.
    int16_t& guard = ActionCounter4();
    if (sequenceIndex == 4 && actionTicks > 59) {
        guard = 0;
        NextSequence();
    } else if (sequenceIndex == 5) {
        if (guard > 0) {
            --guard;
            meleeInvulnerable = bulletInvulnerable = 3;
        }
        int16_t& passed = ActionCounter5();
        static constexpr int16_t kThresholds[3] = {7500, 5000, 2500};
        for (int i = 0; i < 3; ++i) {
            if (passed == i && health <= kThresholds[i]) {
                passed = static_cast<int16_t>(i + 1);
                guard = 120;
            }
        }
    } else {
        guard = 3;
    }
}

void Bexla::UpdateScriptedStream() {
    static constexpr int32_t kInterval[4] = {10, 8, 6, 5};
    static constexpr int16_t kMost[4] = {6, 8, 11, 14};
    static constexpr int32_t kRest[4] = {60, 60, 50, 30};
    const int level = Level();
    int16_t& n = ActionCounter();
    if (sequenceIndex == 1 && actionTicks % kInterval[level] == 0 && n < kMost[level]) {
        PlayCharacterSe(8);
        const float angle = 10.0f - static_cast<float>(RandomInt(200));
        const float speed = static_cast<float>(RandomInt(30) + 15);
        Spawn(903, 18.0f, 120.0f, 1, {angle, speed, static_cast<float>(n % 3)});
        ++n;
    }
    if (SequenceOver(1, 80)) return;
    if (sequenceIndex == 6 && actionTicks >= kRest[level]) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStoryStand);
        return;
    }
    if (EnteredSequence(6)) PlayCharacterSe(2);
}

void Bexla::UpdateScriptedEntrance() {
    const int16_t id = actionId;
    if (sequenceIndex == 0) {
        speedY -= id == 795 ? 0.3f : gravity;
        if (HasLanded()) {
            SelectSequence(1);
            if (id != 795) {
                PlaySystemSe(kLandingSe);
                x = id == 797 ? 480.0f : 800.0f;
            }
            Land();
            ClearVelocity();
            return;
        }
    }
    if (AdvanceFrame()) SetAction(id == 797 ? kActionStand : kActionStoryStand);
}

}  // namespace dorna
