// Zimora's spell cards 600..615 and 656, and the system-card actions 695
// and 696.
#include <algorithm>

#include "earlier/fighters/zimora/Zimora.h"
#include "earlier/fighters/zimora/ZimoraData.h"

namespace dorna {

using namespace zimora;

namespace {

constexpr int16_t kHeldBlade = 850, kRunningGap = 851, kEdgeRunner = 852, kWhirl = 853;
constexpr int16_t kBallGap = 854, kSplittingBall = 855, kBladeGaps = 856, kCardPortal = 857;
constexpr int16_t kCrossingGap = 865;

}  // namespace

bool Zimora::UpdateSpellCard() {
    switch (actionId) {
        case 600:
        case 601:
        case 603:
        case 604:
        case 615: UpdateDeclaredRelease(); return true;
        case 602: UpdateEdgeRunnerCard(); return true;
        case 605: UpdateSplittingBallCard(); return true;
        case 606:
        case 656: UpdateBladeRain(); return true;
        case 607: UpdatePortalCard(); return true;
        case 695:
        case 696: UpdateSystemCardAction(); return true;
        default: return false;
    }
}

// The card declares itself: the opponent stands still for 40, the front
// card is used.
void Zimora::Declare(float dx, float dy, int32_t k) {
    timeStopRequest = 40;
    PlaySystemSe(23);
    Effect(115, dx, dy, facing);
    UseHandCard(0, k, 60);
    AdvanceWeatherForecast();
}

// 600, 601, 603, 604 and 615: declared on one frame, one object on a later
// one.
void Zimora::UpdateDeclaredRelease() {
    struct Card {
        int16_t action;
        int16_t declareFrame;
        float dx, dy;
        int32_t k;
        int16_t releaseFrame;
        int16_t object;
        float ox, oy;
        int32_t voice;
    };
    static constexpr Card kCards[] = {
        {600, 2, -55.0f, 122.0f, 3, 5, kHeldBlade, 150.0f, 145.0f, 50},
        {601, 3, 0.0f, 100.0f, 3, 4, kRunningGap, 75.0f, 135.0f, 51},
        {603, 2, -55.0f, 122.0f, 4, 5, kWhirl, 150.0f, 145.0f, 50},
        {604, 3, 0.0f, 100.0f, 1, 4, kBallGap, 75.0f, 135.0f, 51},
        {615, 3, -43.0f, 150.0f, 5, 6, kCrossingGap, 0.0f, 0.0f, 53},
    };
    const Card* card = kCards;
    while (card->action != actionId) ++card;
    StartFallIfUnsupported();
    ShowSpellBackground(2, 2);
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredFrame(0, card->declareFrame)) Declare(card->dx, card->dy, card->k);
    if (!EnteredFrame(0, card->releaseFrame)) return;
    if (card->object == kCrossingGap) {
        // 150 behind her at the height 200, behind everything.
        const float none[3] = {0.0f, 0.0f, 0.0f};
        SpawnObject(kCrossingGap, Ahead(-150.0f), 200.0f, facing, -2, none, 3);
    } else {
        Spawn(card->object, card->ox, card->oy, 1, {0.0f, 0.0f, 0.0f});
    }
    PlayCharacterSe(card->voice);
}

// 602: held back on frame 4 the runner leaves the other way.
void Zimora::UpdateEdgeRunnerCard() {
    StartFallIfUnsupported();
    ShowSpellBackground(2, 2);
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    const float values[3] = {0.0f, 14.0f, 0.0f};
    if (sequenceIndex == 0) {
        if (EnteredFrame(0, 2)) Declare(34.0f, 152.0f, 1);
        if (EnteredFrame(0, 4) && facing * stickX < 0) {
            NextSequence();
            return;
        }
        if (EnteredFrame(0, 6)) {
            SpawnObject(kEdgeRunner, x, 0.0f, facing, 1, values, 3);
            PlayCharacterSe(56);
        }
    } else if (EnteredFrame(1, 2)) {
        SpawnObject(kEdgeRunner, x, 0.0f, static_cast<int8_t>(-facing), 1, values, 3);
        PlayCharacterSe(56);
    }
}

// 605: four balls facing right, so that their angles are screen angles.
void Zimora::UpdateSplittingBallCard() {
    StartFallIfUnsupported();
    ShowSpellBackground(2, 2);
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredFrame(0, 2)) Declare(34.0f, 152.0f, 3);
    if (!EnteredFrame(0, 6)) return;
    for (const float a : {0.0f, 90.0f, -90.0f, 180.0f}) {
        const float values[3] = {a, 20.0f, 0.0f};
        SpawnObject(kSplittingBall, Ahead(100.0f), y + 115.0f, 1, 1, values, 3);
    }
    PlayCharacterSe(56);
}

// 606 and its air form 656: 30 blade gaps over 60 ticks, each at a new
// random point above her.
void Zimora::UpdateBladeRain() {
    const bool air = actionId == 656;
    if (!air || sequenceIndex <= 3) ShowSpellBackground(2, 2);
    if (air) {
        if (sequenceIndex == 5) StartFallIfUnsupported();
        if (sequenceIndex == 3 || sequenceIndex == 4) {
            ApplyGravity();
            if (HasLanded()) {
                SelectSequence(5);
                Land();
                ClearVelocity();
                return;
            }
        }
    }
    if ((sequenceIndex == 1 && actionTicks >= 40) || (sequenceIndex == 2 && actionTicks >= 80)) {
        NextSequence();
        return;
    }
    if (ActionVar0() > 0) {
        if (ActionVar0() % 2 == 0 && ActionVar0() <= 60) {
            PlayCharacterSe(21);
            const float r1 = static_cast<float>(RandomInt(400));
            const float r2 = static_cast<float>(RandomInt(300));
            const float values[3] = {0.0f, ActionFloat0(), 0.0f};
            SpawnObject(kBladeGaps, Ahead(100.0f - r2), y + 350.0f - r1, facing, -1, values, 3);
            ActionFloat0() += 1.0f;
        }
        ActionVar0() = static_cast<int16_t>(std::min(ActionVar0() + 1, 30000));
    }
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredFrame(0, 3)) {
        Declare(-114.0f, 172.0f, 3);
        ActionVar0() = 1;
    }
    if (air && EnteredFrame(3, 4)) gravity = 0.25f;
}

// 607: four portals, the first at the opponent, the others at random
// points near him.
void Zimora::UpdatePortalCard() {
    StartFallIfUnsupported();
    ShowSpellBackground(2, 2);
    if (AdvanceFrame()) SetAction(kActionStand);
    if (EnteredSequence(1)) {
        SetAction(kActionStand);
        return;
    }
    PortalVolley(kCardPortal, 4);
    if (EnteredFrame(0, 4)) Declare(-8.0f, 141.0f, 2);
    if (EnteredFrame(0, 5)) ActionVar0() = 1;
}

// Once released (actionVar0 1), a portal every fifth tick up to `most`: the
// first at the opponent, the others at random points ahead of him.
void Zimora::PortalVolley(int16_t object, int16_t most) {
    if (ActionVar0() != 1) return;
    if (ActionVar1() % 5 == 0) {
        if (ActionVar2() < most && opponent) {
            PlayCharacterSe(21);
            float px = opponent->x;
            float py = opponent->y + 100.0f;
            if (ActionVar2() > 0) {
                px = std::clamp(opponent->x + static_cast<float>(RandomInt(640)), 80.0f, 1200.0f);
                py = std::clamp(static_cast<float>(RandomInt(480)) - 140.0f, -50.0f, 680.0f);
            }
            const float none[3] = {0.0f, 0.0f, 0.0f};
            SpawnObject(object, px, py, facing, 1, none, 3);
        }
        ActionVar2() = static_cast<int16_t>(std::min(ActionVar2() + 1, 30000));
    }
    ActionVar1() = static_cast<int16_t>(std::min(ActionVar1() + 1, 30000));
}

void Zimora::UpdateSystemCardAction() {
    StartFallIfUnsupported();
    if (actionId == 696 && frameIndex >= 2) speedX = std::max(speedX - 2.0f, 0.0f);
    if (AdvanceFrame()) SetAction(kActionStand);
    if (actionId == 695) {
        if (EnteredFrame(4)) {
            PlaySystemSe(55);
            for (int i = 0; i < 3; ++i) SpawnEffect(140, x, y + 100.0f, facing, 1);
            SpawnEffect(141, x, y + 100.0f, facing, -1);
            SpawnEffect(142, x, y, facing, -1);
        }
        return;
    }
    if (EnteredFrame(3)) {
        speedX = 5.0f;
        keepMomentum = 0;
    }
    if (EnteredFrame(4)) {
        PlayCharacterSe(0);
        keepMomentum = 0;
    }
}

}  // namespace dorna
