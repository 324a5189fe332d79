// Vashel's spell cards 600..609: the declaration that uses the front card
// and stops the opponent's time, then each card's dolls.
#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/vashel/Vashel.h"

namespace dorna {

using namespace content;

namespace {

// Steps of a card that its rules name by frame alone (so in every
// sequence); each happens once per action, as the card is used once.
constexpr int16_t kDeclared = 0x1, kReleased = 0x2;

}  // namespace

bool Vashel::StartSpellCard() {
    if (!In(actionId, 600, 609)) return false;
    ActionCounter() = ActionCounter2() = 0;
    contactState = 1;
    ClearVelocity();
    if (actionId == 602 || actionId == 605 || actionId == 606) {
        ActionCounter4() = 0;
        usedCardId = 0;
    }
    return true;
}

void Vashel::StartSpellCardAction(int16_t action, int16_t level) {
    if (level >= 10) comboFlags |= 0x10;
    SetAction(action);
    FlushInputHistory();
    rotationZ = 0.0f;
}

void Vashel::Declare(float dx, float dy) {
    if (ActionCounter2() & kDeclared) return;
    ActionCounter2() = static_cast<int16_t>(ActionCounter2() | kDeclared);
    PlaySystemSe(23);
    timeStopRequest = 40;
    Effect(115, dx, dy, facing);
    UseHandCard(0, 0, 60);
    AdvanceWeatherForecast();
}

// A ring of dolls around her hand (601, 604).
void Vashel::DollRing(int16_t id, int count) {
    if (ActionCounter2() & kReleased) return;
    ActionCounter2() = static_cast<int16_t>(ActionCounter2() | kReleased);
    PlayCharacterSe(id == 851 ? 22 : 26);
    for (int i = 0; i < count; ++i) {
        const float values[4] = {0.0f, 0.0f, 0.0f, 60.0f * static_cast<float>(i)};
        SpawnObject(id, Ahead(32.0f), y + 104.0f, facing, -1, values, 4);
    }
}

bool Vashel::UpdateSpellCard() {
    const int16_t id = actionId;
    if (!In(id, 600, 609)) return false;
    StartFallIfUnsupported();
    ShowSpellBackground(3, 2);
    const int16_t s = sequenceIndex;
    // 606 releases before its animation step, on even updates.
    if (id == 606 && s == 1 && actionTicks % 2 == 0 && ActionCounter() <= 7) {
        PlayCharacterSe(28);
        const int16_t n = ActionCounter();
        const float values[4] = {static_cast<float>(n % 4) * 6.0f - 60.0f,
                                 static_cast<float>(n) * 3.0f + 20.0f, 0.0f, static_cast<float>(n)};
        SpawnObject(856, x, y + 110.0f, facing, -1, values, 4);
        ++ActionCounter();
    }
    if (id == 609 && s == 0) meleeInvulnerable = bulletInvulnerable = 6;
    switch (id) {
        case 600:
        case 601:
        case 603:
        case 604:
            if (s == 1 && actionTicks >= 39) NextSequence();
            break;
        case 602:
        case 605:
            if (s == 1 && actionTicks > (id == 602 ? 60 : 80)) NextSequence();
            if (s == 2 && actionTicks > 18) NextSequence();
            break;
        case 606:
            if (s == 1 && actionTicks >= 20) NextSequence();
            break;
        case 608:
            if (s == 1 && (actionTicks >= 481 || buttons[kD] != 0)) NextSequence();
            break;
        case 609:
            if (s == 2 && actionTicks >= 24) NextSequence();
            break;
        default: break;
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return true;
    }
    switch (id) {
        case 600:
        case 603:
            if (EnteredSequence(1)) Declare(-34.0f, 114.0f);
            if (EnteredFrame(2, 2)) {
                PlayCharacterSe(id == 600 ? 20 : 24);
                Spawn(id == 600 ? 850 : 853, 125.0f, 120.0f, 1, {0.0f, 0.0f, 0.0f});
            }
            break;
        case 601:
        case 604:
            if (EnteredFrame(2)) Declare(-44.0f, 100.0f);
            if (EnteredFrame(6)) DollRing(id == 601 ? 851 : 854, id == 601 ? 6 : 12);
            break;
        case 602:
        case 605:
        case 606:
        case 608:
            if (EnteredFrame(0, 3)) Declare(-60.0f, 147.0f);
            if (id == 602 && EnteredFrame(0, 4)) {
                const float values[3] = {0.0f, 0.0f, 0.0f};
                SpawnObject(852, Ahead(-50.0f), y + 184.0f, facing, -1, values, 3);
            }
            if (id == 605 && EnteredFrame(0, 4)) {
                for (int i = 0; i < 6; ++i) {
                    const float values[4] = {0.0f, 0.0f, 0.0f, static_cast<float>(i)};
                    SpawnObject(855, Ahead(-50.0f), y + 184.0f, facing, -1, values, 4);
                }
            }
            if (id == 606 && EnteredSequence(1)) PlayCharacterSe(28);
            if (id == 608 && EnteredSequence(1)) Spawn(858, 30.0f, 130.0f, 1, {0.0f, 0.0f, 1.0f});
            break;
        case 607:
            if (EnteredFrame(4)) Declare(-63.0f, 150.0f);
            if (EnteredFrame(9) && !(ActionCounter2() & kReleased)) {
                ActionCounter2() = static_cast<int16_t>(ActionCounter2() | kReleased);
                PlayCharacterSe(5);
                Spawn(857, 20.0f, 110.0f, 1, {-30.0f, 30.0f, 0.0f});
            }
            break;
        default:
            if (EnteredFrame(0, 2)) Declare(13.0f, 110.0f);
            if (EnteredSequence(1)) PlayCharacterSe(35);
            break;
    }
    return true;
}

}  // namespace dorna
