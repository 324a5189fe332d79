// Hovra's spell cards 600..608 (650 in the air), with the giant form that
// its story action 730 also plays, and the system-card actions 695, 696.
#include <algorithm>

#include "common/battle/Environment.h"
#include "earlier/fighters/hovra/Hovra.h"

namespace dorna {

using namespace content;

bool Hovra::UpdateSpellCard() {
    const int16_t id = actionId;
    if ((id >= 600 && id <= 608) || id == 650) ShowSpellBackground(5, 2);
    switch (id) {
        case 600:
        case 650: Update600(); return true;
        case 601:
        case 604: UpdateGrab(); return true;
        case 602: Update602(); return true;
        case 603: Update603(); return true;
        case 605: UpdateGiant(false); return true;
        case 606: Update606(); return true;
        case 607: Update607(); return true;
        case 608: Update608(); return true;
        case 695:
            StartFallIfUnsupported();
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (At(0, 4)) SystemCardBurst();
            return true;
        case 696:
            StartFallIfUnsupported();
            BrakeBy(0.5f);
            if (AdvanceFrame()) {
                SetAction(kActionStand);
                return true;
            }
            if (At(0, 6)) {
                PlaySystemSe(29);
                keepMomentum = 0;
            }
            return true;
        default: return false;
    }
}

// The opponent let go: knocked away when beaten, else staggered.
void Hovra::Release() {
    if (!opponent) return;
    if (opponent->health < 1) {
        opponent->knockBackX = -5.0f;
        opponent->knockBackY = 12.0f;
        opponent->facing = static_cast<int8_t>(-facing);
        opponent->SetAction(77);
    } else {
        opponent->facing = facing;
        opponent->SetAction(53);
    }
}

void Hovra::Update600() {
    const int16_t s = sequenceIndex;
    if (actionId == 600 && (s == 0 || s == 5)) StartFallIfUnsupported();
    if (actionId == 600) {
        if (s == 2) {
            speedY = std::max(speedY - 0.4f, 1.0f);
            if (++ActionVar0() > 69) NextSequence();
        } else if (s == 3 || s == 4) {
            ApplyGravity();
            if (HasLanded()) {
                SelectSequence(5);
                Land();
            }
        }
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (EnteredSequence(1)) {
        if (actionId == 650) SetActionSequence(600, 1);
        CardFlash(0.0f, 100.0f);
        Spawn(850, 0.0f, 100.0f, {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(50);
        speedY = 10.0f;
    }
    if (actionId == 600 && At(3, 2)) {
        speedY = 6.0f;
        speedX = -8.0f;
        gravity = 0.5f;
    }
}

// 601 and 604: the grab that drags the opponent 510 ahead.
void Hovra::UpdateGrab() {
    const bool drain = actionId == 604;
    if (sequenceIndex <= 2) {
        const bool fell = StartFallIfUnsupported();
        if (sequenceIndex == 2 && contactState != 1 && fell && opponent) {
            opponent->knockBackX = opponent->knockBackY = 0.0f;
            opponent->SetAction(53);
        }
    }
    if (sequenceIndex == 2 && contactState == 1 && actionId != kActionFall) {
        x = facing == 1 ? std::min(x, 750.0f) : std::max(x, 550.0f);
        NextSequence();
        OpponentAction(102);
        PlaceOpponent(510.0f, 0.0f);
        if (opponent) opponent->ClearVelocity();
        return;
    }
    if (actionId == kActionFall) return;
    if (AdvanceFrame() || EnteredSequence(3)) {
        SetAction(kActionStand);
        return;
    }
    if (At(0, 4)) CardFlash(50.0f, 160.0f);
    if (sequenceIndex != 3 || !opponent) return;
    if (At(2)) {
        Environment::ShakeCamera(5.0f);
        opponent->x = Ahead(470.0f);
        Spawn(drain ? 854 : 851, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(55);
    }
    if (drain && frameIndex == 2 && actionTicks % 4 == 0) {
        const float p[3] = {0.0f, 0.0f, 1.0f};
        SpawnObject(854, opponent->x, opponent->y + 100.0f, facing, 1, p, 3);
    }
    if (At(3)) opponent->x = Ahead(450.0f);
    if (At(4)) opponent->x = Ahead(400.0f);
    if (At(5)) opponent->x = Ahead(330.0f);
    if (At(6)) {
        if (drain)
            spiritDrainTimer = 600;
        else
            opponent->SpendSpiritOrbs(1);
        Release();
    }
}

void Hovra::Update602() {
    const bool first = EnteredSequence(0);
    if (frameIndex == 19) StartFallIfUnsupported();
    if (first) CardFlash(20.0f, 50.0f);
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (frameIndex >= 6 && frameIndex <= 17) {
        centreX = centreY = 0.0f;
        scaleX = scaleY = 2.0f - ActionFloat0();
        ActionFloat0() *= 0.75f;
    }
    if (frameIndex == 18) {
        scaleX = std::max(scaleX - 0.1f, 1.0f);
        scaleY = scaleX;
    }
    if (At(6)) {
        Spawn(852, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}, -1);
        Ring(811, 40.0f, 0.0f, 8, 45.0f, 30.0f, 1.0f);
        PlayCharacterSe(53);
    }
    if (At(18)) PlayCharacterSe(54);
    if (At(19)) scaleX = scaleY = 1.0f;
}

void Hovra::Update603() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 7) StartFallIfUnsupported();
    if (actionId != 603) return;
    auto carry = [this](float dx, float dy) { PlaceOpponent(speedX + dx, dy + speedY); };
    if (s == 1 || s == 2) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(7);
            y = GetGroundHeight();
            speedY = gravity = 0.0f;
        } else if (s == 2 && (contactState == 1 || contactState == 7)) {
            ClearVelocity();
            NextSequence();
            if (opponent) opponent->ClearVelocity();
            OpponentAction(107);
            carry(45.0f, 120.0f);
        }
    } else if (s == 3) {
        speedY = std::max(speedY - gravity, 1.0f);
        FollowCamera(1);
        carry(45.0f, 120.0f);
    } else if (s == 4) {
        FollowCamera(1);
        if (opponent) opponent->facing = facing;
        if (++ActionVar0() > 119) NextSequence();
    } else if (s == 5 && frameIndex > 3) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(7);
            Land();
        }
    } else if (s == 6) {
        ApplyGravity();
        if (HasLanded()) {
            SetAction(kActionLand);
            Land();
            return;
        }
    } else if (s == 7) {
        speedX = std::max(speedX - 0.75f, 0.0f);
    }
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (At(0, 3)) CardFlash(0.0f, 100.0f);
    if (EnteredSequence(1)) {
        speedX = 10.0f;
        speedY = 10.0f;
        gravity = 0.6f;
    }
    if (At(3, 2)) {
        speedY = 12.5f;
        gravity = 0.5f;
    }
    if (EnteredSequence(4)) {
        PlayCharacterSe(50);
        Spawn(853, 20.0f, 50.0f, {0.0f, 0.0f, 0.0f});
    }
    if (!opponent) return;
    if (sequenceIndex == 4) {
        static constexpr float kSpin[7][3] = {{-135, 44, 128}, {-60, 50, 85},  {-10, 20, 60},
                                              {45, -28, 50},   {90, -55, 100}, {135, -50, 140},
                                              {180, -5, 150}};
        const int f = std::clamp<int>(frameIndex, 0, 6);
        opponent->rotationZ = kSpin[f][0];
        PlaceOpponent(kSpin[f][1], kSpin[f][2]);
    }
    if (sequenceIndex == 5) {
        if (frameIndex == 0) {
            opponent->rotationZ = 180.0f;
            PlaceOpponent(21.0f, 140.0f);
        }
        if (frameIndex == 1) {
            opponent->rotationZ = 120.0f;
            PlaceOpponent(85.0f, 85.0f);
            opponent->facing = static_cast<int8_t>(-facing);
        }
        if (At(5, 2)) {
            FollowCamera(0);
            opponent->facing = static_cast<int8_t>(-facing);
            opponent->knockBackX = 36.0f;
            opponent->knockBackY = -18.0f;
            opponent->SetAction(88);
            speedY = 6.0f;
            speedX = -6.0f;
            gravity = 0.75f;
            PlayCharacterSe(51);
        }
        if (At(5, 4)) gravity = 0.5f;
    }
}

void Hovra::GiantRing(float dx, int n, float spread, float speed) {
    Ring(actionId == 730 ? 920 : 855, dx, 0.0f, n, spread, speed, 2.0f);
}

// 605 the card's giant form under the player's buttons; 730 the story's,
// whose sequences the card-driven control picks.
void Hovra::UpdateGiant(bool story) {
    auto pressed = [this](int b) { return NormalPressed(b); };
    auto rearm = [this] {
        remainingHits = 1;
        contactState = 0;
    };
    auto fell = [this] {
        if (GetGroundHeight() < y - 10.0f) {
            ClearVelocity();
            SelectSequence(5);
            return true;
        }
        return false;
    };
    auto landed = [this] {
        ApplyGravity();
        if (!HasLanded()) return false;
        Land();
        return true;
    };
    if (!story && EnteredSequence(0)) CardFlash(20.0f, 50.0f);
    const int16_t s = sequenceIndex;
    const int32_t level = BattleLevel();
    const bool timeUp = !story && damageHalvingTimer == 0;
    if (s == 1) {
        speedX = 0.0f;
        if (!fell()) {
            y = GetGroundHeight();
            const bool down = stickY > 0 || BufferedStickY() > 0;
            const bool any = pressed(kA) || pressed(kB) || pressed(kC);
            if (timeUp) {
                SelectSequence(14);
                PlayCharacterSe(54);
            } else if (!story && down && any) {
                SelectSequence(15);
            } else if (pressed(kA)) {
                SelectSequence(7);
            } else if (pressed(kB)) {
                SelectSequence(8);
            } else if (pressed(kC)) {
                SelectSequence(9);
            } else if (story && ControlState2() == 3) {
                TurnToOpponent();
                speedX = 4.0f;
                SelectSequence(2);
            } else if (!story && stickX != 0) {
                facing = stickX > 0 ? 1 : -1;
                speedX = 4.0f;
                SelectSequence(2);
            } else if (stickY < 0) {
                speedX = speedY = 0.0f;
                ActionFloat0() = 0.0f;
                if (story)
                    ActionFloat0() = facing * stickX > 0   ? 1.0f
                                     : facing * stickX < 0 ? -1.0f
                                                           : 0.0f;
                SelectSequence(3);
            }
        }
    } else if (s == 2) {
        if (story) {
            static constexpr float kWalk[4] = {3.0f, 4.0f, 4.5f, 5.0f};
            if (level >= 0 && level <= 3) speedX = kWalk[level];
            const int8_t wall = GetWallSide();
            if (wall == 1 && facing == -1) facing = 1;
            if (wall == -1 && facing == 1) facing = -1;
        } else {
            speedX = 0.0f;
            if (!fell()) {
                if (timeUp) {
                    SelectSequence(14);
                    PlayCharacterSe(54);
                } else if (pressed(kA) || pressed(kB) || pressed(kC)) {
                    SelectSequence(pressed(kA) ? 7 : pressed(kB) ? 8 : 9);
                    rearm();
                } else if (stickX != 0) {
                    facing = stickX > 0 ? 1 : -1;
                    speedX = 4.0f;
                    if (stickY < 0) {
                        ActionFloat0() = 1.0f;
                        speedX = speedY = 0.0f;
                        SelectSequence(3);
                    }
                } else {
                    speedX = 0.0f;
                    SelectSequence(1);
                }
            }
        }
    } else if (s == 4 || s == 5) {
        if (landed()) {
            SelectSequence(6);
            PlayCharacterSe(story ? 58 : 56);
            Environment::ShakeCamera(story ? 10.0f : 4.0f);
            if (story) rearm();
            GiantRing(0.0f, 8, 45.0f, 30.0f);
            if (story) return;
        } else if (!story) {
            if (pressed(kA)) {
                SelectSequence(10);
                rearm();
            } else if (pressed(kB)) {
                SelectSequence(12);
                rearm();
                speedY = 5.0f;
                gravity = 0.45f;
            } else if (pressed(kC)) {
                SelectSequence(16);
                rearm();
            }
        }
    } else if (s == 6 || s == 7 || s == 8 || s == 9 || s == 11 || s == 13) {
        fell();
    } else if (s == 10 || s == 16 || s == 17) {
        if (landed()) SelectSequence(11);
    } else if (s == 12) {
        if (landed()) {
            rearm();
            PlayCharacterSe(58);
            Environment::ShakeCamera(10.0f);
            SelectSequence(13);
            GiantRing(0.0f, 8, 45.0f, 30.0f);
        }
    } else if (s == 14 && frameIndex == 0) {
        scaleX -= 0.03f;
        if (scaleX < 0.333f) {
            scaleX = scaleY = 0.333f;
            NextFrame();
        } else {
            scaleY = scaleX;
        }
    }
    if (AdvanceFrame()) {
        if (story) {
            SetAction(kActionStoryStand);
            scaleX = scaleY = 1.0f;
        } else {
            SelectSequence(1);
        }
        return;
    }
    if (EnteredSequence(1)) scaleX = scaleY = 1.0f;
    for (int16_t back : {7, 8, 9, 10, 12, 14, 16}) {
        if (EnteredSequence(back)) {
            SelectSequence(1);
            return;
        }
    }
    if (!story && EnteredSequence(15)) {
        SetAction(kActionStand);
        scaleX = scaleY = 1.0f;
        return;
    }
    const int16_t now = sequenceIndex;
    if (now == 0) {
        if (!story && At(3)) rearm();
        if (frameIndex >= 6 && frameIndex <= 15) {
            centreX = centreY = 0.0f;
            scaleX = scaleY = 3.0f - ActionFloat0();
            ActionFloat0() *= 0.75f;
        }
        if (!story && frameIndex >= 6) damageHalvingTimer = 600;
        if (At(6)) {
            Spawn(story ? 920 : 855, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}, -1);
            GiantRing(40.0f, 8, 45.0f, 30.0f);
            PlayCharacterSe(53);
        }
        if (At(16)) scaleX = scaleY = 1.0f;
        return;
    }
    if (!story && At(1, 3)) rearm();
    if (now == 2) {
        if (story ? (At(2) || At(6)) : At(6)) rearm();
        if (At(3) || At(7)) {
            PlayCharacterSe(56);
            Environment::ShakeCamera(2.0f);
            GiantRing(70.0f, 6, 60.0f, 20.0f);
        }
    }
    if (!story && At(3, 4)) rearm();
    if (EnteredSequence(4)) {
        speedY = story ? 15.0f : 10.0f;
        gravity = story ? 0.5f : 0.3f;
        if (story) {
            static constexpr float kReach[4] = {6.0f, 8.0f, 10.0f, 12.0f};
            float v = opponent ? (opponent->x - x) * facing / 60.0f : 0.0f;
            v = std::max(v, 0.0f);
            if (level >= 0 && level <= 3) v = std::min(v, kReach[level]);
            speedX = v;
        } else {
            speedX = ActionFloat0() * 5.0f;
        }
        GiantRing(0.0f, 8, 45.0f, 30.0f);
    }
    auto blow = [&](int32_t voice, float dx) {
        rearm();
        PlayCharacterSe(voice);
        Environment::ShakeCamera(10.0f);
        Ring(now == 7 && story ? 920 : 855, dx, 0.0f, 8, 45.0f, 30.0f, 2.0f);
    };
    // From level 1 one timed shot; at 2 and 3 ten or twenty more, their
    // angles `base` - R(span) (falling) or R(span) + `base` (rising).
    auto shots = [&](float first, bool rising, int base2, int span2, int base3, int span3) {
        if (level < 1) return;
        Spawn(921, 420.0f, 200.0f, {first, 20.0f, 0.0f, 180.0f});
        const int n = level == 2 ? 10 : level == 3 ? 20 : 0;
        const int base = level == 2 ? base2 : base3, span = level == 2 ? span2 : span3;
        for (int i = 0; i < n; ++i) {
            const int r = HovraRandom(span);
            const float a = static_cast<float>(rising ? r + base : base - r);
            const float v = static_cast<float>(HovraRandom(60)) * 0.1f + 6.0f;
            Spawn(921, 420.0f, 200.0f, {a, v, 4.0f, 0.0f});
        }
    };
    if (At(7, 10)) {
        blow(57, 420.0f);
        if (story) shots(0.0f, false, 15, 30, 35, 70);
    }
    if (At(8, 6)) blow(58, 310.0f);
    if (At(9, 7)) {
        blow(57, 240.0f);
        if (story)
            shots(-65.0f, true, -80, 30, -100, 70);
        else
            Spawn(855, 250.0f, 460.0f, {-65.0f, 20.0f, 5.0f, 180.0f});
    }
    if (At(10, 4)) {
        rearm();
        PlayCharacterSe(57);
    }
    if (!story && At(16, 3)) {
        rearm();
        speedY = 12.0f;
        gravity = 0.3f;
        speedX = std::min(speedX + 4.0f, 5.0f);
        PlayCharacterSe(57);
    }
    if (!story && At(15, 7)) {
        PlayCharacterSe(58);
        Environment::ShakeCamera(10.0f);
        Spawn(855, 210.0f, 0.0f, {0.0f, 7.0f, 3.0f});
    }
}

void Hovra::Update606() {
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (At(0, 2)) CardFlash(-20.0f, 135.0f);
    if (!At(0, 7)) return;
    Spawn(856, 140.0f, 70.0f, {0.0f, 0.0f, 0.0f});
    PlayCharacterSe(19);
    Spawn(856, 140.0f, 70.0f, {0.0f, 2.0f, 1.0f});
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i * 45 - 20);
        Spawn(856, 140.0f, 70.0f, {a, 30.0f, 3.0f}, a < 90.0f || a > 270.0f ? -1 : 1);
    }
}

void Hovra::Update607() {
    StartFallIfUnsupported();
    if (AdvanceFrame()) {
        SetAction(kActionStand);
        return;
    }
    if (At(0, 3)) CardFlash(-50.0f, 130.0f);
    if (!At(0, 7)) return;
    Environment::ShakeCamera(8.0f);
    Spawn(857, 100.0f, 0.0f, {-82.0f, 30.0f, 0.0f});
    SpawnEffect(127, x, y, facing, -1);
    PlayCharacterSe(59);
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(HovraRandom(20) + i * 36);
        const float v = static_cast<float>(HovraRandom(8) + 30);
        Spawn(811, 100.0f, 0.0f, {a, v, 1.0f}, a < 0.0f || a > 180.0f ? -1 : 1);
    }
}

void Hovra::SlamDamage(int32_t damage) {
    // A quarter more in weather 1.
    if (weather == 1 && weatherSuppression == 0) damage += damage / 4;
    DamageOpponent(damage, 980, 1, 1);
}

void Hovra::Update608() {
    const int16_t s = sequenceIndex;
    if (s <= 1) StartFallIfUnsupported();
    if (actionId != 608) return;
    if (s >= 3 && s <= 11) FollowCamera(1);
    Character* o = opponent;
    auto hold = [this, o](float rot, float dx, float dy, int16_t action) {
        if (!o) return;
        o->rotationZ = rot;
        PlaceOpponent(speedX + dx, dy + speedY);
        o->SetAction(action);
    };
    auto airborne = [this] {
        ApplyGravity();
        if (!HasLanded()) return false;
        ClearVelocity();
        y = GetGroundHeight();
        return true;
    };
    if (s == 0 && contactState == 1 && o) {
        ClearVelocity();
        SelectSequence(2);
        o->ClearVelocity();
        hold(0.0f, 70.0f, 0.0f, 100);
        return;
    }
    if (s == 3 || s == 4 || s == 6 || s == 7) {
        if (airborne()) {
            if (o) o->facing = static_cast<int8_t>(-facing);
            SelectSequence(s <= 4 ? 5 : 8);
            Environment::ShakeCamera(10.0f);
            hold(0.0f, 10.0f, 120.0f, 109);
            return;
        }
    } else if (s == 9 || s == 10) {
        if (airborne()) {
            SelectSequence(11);
            hold(180.0f, 21.0f, 140.0f, 107);
            return;
        }
    } else if (s == 12 || s == 13) {
        if (airborne()) {
            SetAction(kActionLand);
            return;
        }
    }
    if (AdvanceFrame() || EnteredSequence(2)) {
        SetAction(kActionStand);
        return;
    }
    const int16_t now = sequenceIndex;
    const int16_t f = frameIndex;
    if (At(0, 3)) CardFlash(0.0f, 100.0f);
    if (At(0, 7) && o) remainingHits = o->y == o->GetGroundHeight() ? 1 : 0;
    if (EnteredSequence(3)) {
        speedX = 2.0f;
        speedY = 11.0f;
        gravity = 0.75f;
    }
    if (EnteredSequence(6)) {
        speedX = 2.0f;
        speedY = 25.0f;
        gravity = 1.25f;
    }
    if (EnteredSequence(9)) {
        speedX = 2.0f;
        speedY = 60.0f;
        gravity = 1.75f;
    }
    if (EnteredSequence(12)) {
        speedX = -10.0f;
        speedY = 12.5f;
        gravity = 0.5f;
        FollowCamera(0);
        if (o) o->hitStop = 0;
    }
    if (!o) return;
    const float keep = o->rotationZ;
    if (now == 2 && f == 0) hold(keep, 70.0f, 0.0f, 100);
    if (now == 2 && f == 1) hold(keep, 48.0f, 120.0f, 107);
    if ((now == 3 || now == 6) && f == 0) hold(0.0f, -25.0f, 143.0f, 107);
    if ((now == 3 || now == 6) && f == 1) hold(0.0f, -35.0f, 140.0f, 107);
    if ((now == 4 || now == 7) && f == 0) {
        PlaceOpponent(-30.0f * speedX, 110.0f + speedY);
        o->SetAction(107);
    }
    if (now == 5 || now == 8) {
        if (f == 0) hold(keep, 10.0f, 120.0f, 109);
        if (f == 1) hold(-45.0f, 55.0f, 117.0f, 109);
        if (f == 2) {
            PlaceOpponent(speedX + 83.0f, speedY);
            o->hitStop = 20;
            o->SetActionSequence(97, 3);
            o->ClearVelocity();
            if (At(2)) {
                SlamDamage(now == 5 ? 500 : 1000);
                Effect(3, 95.0f, 10.0f);
                PlayCharacterSe(5);
                if (now == 8)
                    for (int i = 0; i < 10; ++i) {
                        const float a = static_cast<float>(HovraRandom(20) + i * 36);
                        const float v = static_cast<float>(HovraRandom(8) + 30);
                        Spawn(811, 95.0f, 0.0f, {a, v, 1.0f}, a < 0.0f || a > 180.0f ? -1 : 1);
                    }
            }
        }
        if (f == 4) hold(keep, 60.0f, 55.0f, 103);
        if (f == 5) hold(keep, 48.0f, 120.0f, 103);
    }
    if (now == 9) {
        o->facing = facing;
        hold(keep, 45.0f, 120.0f, 107);
    }
    if (now == 10) {
        static constexpr float kSpin[7][3] = {{-135, 44, 128}, {-60, 50, 85},  {-10, 20, 60},
                                              {45, -28, 50},   {90, -55, 100}, {135, -50, 140},
                                              {180, -5, 150}};
        const int k = std::clamp<int>(f, 0, 6);
        o->rotationZ = kSpin[k][0];
        PlaceOpponent(speedX + kSpin[k][1], kSpin[k][2] + speedY);
    }
    if (now == 11) {
        if (f == 0) hold(180.0f, 21.0f, 140.0f, 107);
        if (f == 1) {
            o->rotationZ = 120.0f;
            PlaceOpponent(speedX + 85.0f, 85.0f + speedY);
            o->facing = static_cast<int8_t>(-facing);
        }
        if (At(11, 2)) {
            o->facing = static_cast<int8_t>(-facing);
            o->ClearVelocity();
            o->SetAction(89);
            PlayCharacterSe(51);
            Environment::ShakeCamera(20.0f);
            PlayCharacterSe(12);
            o->x = Ahead(60.0f);
            o->y = o->GetGroundHeight();
            SlamDamage(5500);
            Effect(4, 37.0f, 10.0f);
            o->rotationZ = 0.0f;
            o->hitStop = 44;
            for (int i = 0; i < 10; ++i) {
                const float a = static_cast<float>(HovraRandom(20) + i * 36);
                const float v = static_cast<float>(HovraRandom(8) + 45);
                Spawn(858, 37.0f, 0.0f, {a, v, 0.0f}, a < 0.0f || a > 180.0f ? -1 : 1);
            }
            float a = 0.0f, v = 0.0f;
            for (int i = 0; i < 5; ++i) {
                a = -36.0f * static_cast<float>(i) - static_cast<float>(HovraRandom(20));
                v = static_cast<float>(HovraRandom(25) + 60);
                Spawn(858, 37.0f, 0.0f, {a, v, 3.0f});
            }
            Spawn(858, 37.0f, 0.0f, {a, v, 1.0f});
            Spawn(858, 37.0f, 0.0f, {a, v, 2.0f}, -1);
        }
    }
}

}  // namespace dorna
