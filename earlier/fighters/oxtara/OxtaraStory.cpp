// Oxtara's own story actions: the story dashes and landing (707..709), the
// boss attacks her card-driven control starts (710, 711, 720, 721, 730, 731,
// the finale 740/741 and the declaration 770), and the drops and entrances
// the story scripts start (795, 797, 798).
#include <algorithm>

#include "common/battle/Environment.h"
#include "earlier/battle/ActionIds.h"
#include "earlier/fighters/oxtara/Oxtara.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

constexpr int16_t kPillar = 850;
constexpr int16_t kLine = 900;
constexpr int16_t kDiveObject = 901;
constexpr int16_t kVanishShot = 902;
constexpr int16_t kBarrage = 903;

}  // namespace

bool Oxtara::StartStoryActionOwn() {
    switch (actionId) {
        case 707: ClearVelocity(); return true;
        case 708:
            speedX = 0.0f;
            ActionCounter1() = 0;
            return true;
        case 709: ActionCounter1() = 0; return true;
        case 710:
        case 711:
            contactState = 1;
            ClearVelocity();
            ActionValue1() = ActionValue3() = 0.0f;
            return true;
        case 720:
        case 721:
            contactState = 0;
            remainingHits = 1;
            ClearVelocity();
            ActionCounter1() = 0;
            return true;
        case 730:
        case 731:
        case 740:
            contactState = 0;
            remainingHits = 0;
            ClearVelocity();
            ActionCounter1() = ActionCounter2() = 0;
            return true;
        case 797:
        case 798: StartStoryRunOff(); return true;
        default: return false;
    }
}

bool Oxtara::UpdateStoryActionOwn() {
    switch (actionId) {
        case 707: UpdateStoryDash707(); return true;
        case 708: UpdateStoryBackDash708(); return true;
        case 709: UpdateStoryLanding709(); return true;
        case 710: UpdateVolley710(); return true;
        case 711: UpdatePillar711(); return true;
        case 720: UpdateDive720(); return true;
        case 721: UpdateCharge721(); return true;
        case 730:
        case 731: UpdateVanish730(); return true;
        case 740: UpdateFinale740(); return true;
        case 741: UpdateBarrage741(); return true;
        case 770:
            if (AdvanceFrame()) {
                SetAction(kOxtaraStoryIdle);
                return true;
            }
            if (Frame(0, 7)) CardDeclaration();
            return true;
        case 795: UpdateDrop795(); return true;
        case 797:
        case 798: UpdateEntrance797(); return true;
        default: return false;
    }
}

// The card-driven control's declaration: the phase starts from step 1 with
// full health.
void Oxtara::CardDeclaration() {
    phaseWon = 1;
    RestartCardScript(2);
}

void Oxtara::UpdateStoryDash707() {
    if (speedX > 12.0f) speedX = std::max(speedX - 0.5f, 12.0f);
    if (AdvanceFrame()) {
        SetAction(kOxtaraStoryIdle);
        return;
    }
    if (Frame(0, 3)) {
        speedX = 15.0f;
        Effect(125, 80.0f, 80.0f);
        Effect(126, 0.0f, 80.0f);
        PlaySystemSe(31);
    }
    if (sequenceIndex == 1) {
        TrailSparks(facing);
        if (actionTicks > 30) NextSequence();
        return;
    }
    if (sequenceIndex == 2) speedX = std::max(speedX - 0.5f, 0.0f);
}

void Oxtara::UpdateStoryBackDash708() {
    if (sequenceIndex == 2) speedX = std::min(speedX + 2.0f, 0.0f);
    if (!IsOnGround()) {
        TrailSparks(static_cast<int8_t>(-facing));
        speedY -= 0.5f;
        if (NextStepLands()) {
            speedY = 0.0f;
            Land();
            SelectSequence(2);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kOxtaraStoryIdle);
        return;
    }
    if (Entered(1)) {
        speedX = -14.0f;
        speedY = 4.0f;
        const int8_t back = static_cast<int8_t>(-facing);
        SpawnEffect(125, x, y + 80.0f, back, 1);
        SpawnEffect(126, x, y + 80.0f, back, 1);
        PlaySystemSe(31);
    }
}

void Oxtara::UpdateStoryLanding709() {
    switch (sequenceIndex) {
        case 0:
            ApplyGravity();
            if (NextStepLands()) {
                NextSequence();
                Land();
                speedY = 0.0f;
                return;
            }
            break;
        case 1:
            speedX -= 0.75f;
            if (speedX <= 0.0f) {
                speedX = 0.0f;
                if (++ActionCounter1() > 1) {
                    NextSequence();
                    speedX = -5.0f;  // a small hop back
                    speedY = 5.0f;
                }
            }
            break;
        case 2:
        case 3:
            speedY -= 0.25f;
            if (NextStepLands()) {
                ClearVelocity();
                Land();
                NextSequence();
                return;
            }
            break;
        default: break;
    }
    if (AdvanceFrame()) SetAction(kOxtaraStoryIdle);
}

// The shots an impact scatters by difficulty: none, 3, 5 or 7 backward,
// from `turn` off the first angle.
void Oxtara::ImpactFan(float turn) {
    static constexpr struct {
        int n;
        float first, step;
    } kShots[] = {{0, 0.0f, 0.0f}, {3, -45.0f, 45.0f}, {5, -30.0f, 30.0f}, {7, -30.0f, 20.0f}};
    const auto& fan = kShots[OxtaraDifficulty()];
    for (int k = 0; k < fan.n; ++k) {
        const float a = fan.first + turn - fan.step * static_cast<float>(k);
        Spawn(kDiveObject, 0.0f, 0.0f, {a, 10.0f, 7.0f});
    }
}

// The story form of spell card 607; the difficulty sets how many lines.
void Oxtara::UpdateVolley710() {
    if (sequenceIndex == 1) {
        if (actionTicks >= 120) {
            NextSequence();
            return;
        }
        if (actionTicks % 15 == 0) {
            const int32_t d = OxtaraDifficulty();
            if (d <= 1) ActionValue3() = std::clamp(ActionValue3(), -90.0f, 90.0f);
            const float c = ActionValue1();
            const float b = ActionValue3();
            static constexpr int kLines[] = {1, 2, 3, 4};
            if (c < static_cast<float>(kLines[d])) {
                float angle = 90.0f * c + b;
                if (d == 1) angle -= 45.0f;
                if (d == 2) angle = b + 120.0f * c;
                if (d == 0) angle = b;
                Spawn(kLine, 20.0f, 100.0f, {angle, 0.0f, 1.0f, 0.0f});
                if (c == 0.0f) Spawn(kLine, 20.0f, 100.0f, {d == 2 ? 0.0f : b, 0.0f, 0.0f, 0.0f});
                PlayCharacterSe(16);
                ActionValue1() += 1.0f;
            }
        }
    }
    if (sequenceIndex == 2 && actionTicks > 59) {
        NextSequence();
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kOxtaraStoryIdle);
        return;
    }
    if (Entered(1)) ActionValue3() = Aim();
}

// The story form of spell card 600, without a declaration.
void Oxtara::UpdatePillar711() {
    if (sequenceIndex == 5 && StartFallIfUnsupported()) return;
    if (sequenceIndex == 2 && actionTicks > 60) {
        NextSequence();
        gravity = 0.4f;
        return;
    }
    if (sequenceIndex == 3 || sequenceIndex == 4) {
        ApplyGravity();
        if (Lands()) SelectSequence(5);
        return;
    }
    if (AdvanceFrame()) {
        SetAction(kOxtaraStoryIdle);
        return;
    }
    if (Entered(1)) speedY = 0.0f;
    if (Entered(2)) {
        SpawnAt(kPillar, x, GetGroundHeight(), {0.0f, 0.0f, 0.0f});
        PlayCharacterSe(50);
    }
}

void Oxtara::UpdateDive720() {
    const int16_t s = sequenceIndex;
    const int32_t d = OxtaraDifficulty();
    if ((s == 0 || s == 6) && StartFallIfUnsupported()) return;
    if (s == 1 && y >= 1280.0f) {
        y = 1280.0f;
        ClearVelocity();
        NextSequence();  // off the top of the stage
        return;
    }
    if (s == 2) {
        // Later snaps at higher difficulty: where she will land.
        if (actionTicks == 15 * d && opponent) {
            x = opponent->x;
            ActionValue1() = x;
            SpawnAt(kDiveObject, x, 0.0f, {0.0f, 0.0f, 6.0f}, -1);
        }
        if (actionTicks >= 60) {
            NextSequence();
            Spawn(kDiveObject, 0.0f, 0.0f, {0.0f, 0.0f, 2.0f});
            speedY = -70.0f;
        }
    } else if (s == 3) {
        x = ActionValue1();
        Spawn(kDiveObject, 0.0f, 100.0f, {0.0f, 0.0f, 3.0f}, -1);
        if (HasLanded()) {
            NextSequence();
            Environment::ShakeCamera(8.0f);
            PlayCharacterSe(57);
            Land();
            Launch(-15.0f, 15.0f, 0.4f);
            Spawn(kDiveObject, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}, -1);
            for (int k = 0; k < 8; ++k) {
                const float a = static_cast<float>(45 * k + 30) + RandomFloat(30);
                Spawn(kDiveObject, 0.0f, 0.0f, {a, 25.0f, 1.0f}, a >= 0.0f && a <= 180.0f ? 1 : -1);
            }
            Spawn(kDiveObject, 50.0f, 0.0f, {0.0f, 35.0f, 4.0f}, 1, facing);
            Spawn(kDiveObject, 50.0f, 0.0f, {0.0f, 35.0f, 4.0f}, 1, static_cast<int8_t>(-facing));
            ImpactFan(0.0f);
            return;
        }
    } else if (s == 4 || s == 5) {
        if (d == 3 && GetWallSide() == facing) {
            speedX = speedY = gravity = 0.0f;
            SetAction(721);
            SelectSequence(3);
            remainingHits = 1;
            return;
        }
        speedX = std::min(speedX + 0.1f, 0.0f);
        ApplyGravity();
        if (Lands()) {
            SelectSequence(6);
            return;
        }
    }
    if (AdvanceFrame()) {
        SetAction(kOxtaraStoryIdle);
        return;
    }
    if (Entered(1)) {
        PlayCharacterSe(13);
        speedX = 0.0f;
        speedY = 40.0f;  // the climb
    }
}

void Oxtara::UpdateCharge721() {
    const int16_t s = sequenceIndex;
    if (s == 7 && StartFallIfUnsupported()) return;
    if (AdvanceFrame()) {
        SetAction(kOxtaraStoryIdle);
        return;
    }
    if (Entered(1)) {
        ActionCounter1() = 1;
        speedX = -30.0f;
        speedY = RandomFloat(12) + 10.0f;
        gravity = 0.3f;
        PlayCharacterSe(13);
        return;
    }
    if (Entered(4)) {
        SetVelocityFromAngle(0.0f, 50.0f);
        centreX = 0.0f;
        centreY = 80.0f;
        rotationZ = 0.0f;
        PlayCharacterSe(14);
        Spawn(kDiveObject, 0.0f, 0.0f, {0.0f, 0.0f, 9.0f});
        return;
    }
    switch (sequenceIndex) {
        case 1:
        case 2:
            ApplyGravity();
            if (sequenceIndex == 1) break;
            if (GetWallSide() == facing) {
                speedX = speedY = gravity = 0.0f;
                NextSequence();
                return;
            }
            if (Lands()) SelectSequence(7);
            break;
        case 4: {
            Spawn(kDiveObject, 50.0f, 80.0f, {0.0f, 0.0f, 10.0f}, -1);
            if (HasLanded()) {
                ResetParameters();
                Land();
                speedY = 0.0f;
                SelectSequence(7);
            }
            if (GetWallSide() == -facing) {
                ResetParameters();
                SelectSequence(5);
                Launch(-15.0f, 12.0f, 0.5f);
                Environment::ShakeCamera(8.0f);
                PlayCharacterSe(57);
                ImpactFan(-90.0f);
            }
            break;
        }
        case 5:
        case 6:
            ApplyGravity();
            if (!Lands())
                speedX = std::min(speedX + 0.1f, 0.0f);
            else
                SelectSequence(7);
            break;
        default: break;
    }
}

void Oxtara::UpdateVanish730() {
    const int16_t s = sequenceIndex;
    const int32_t d = OxtaraDifficulty();
    auto shot = [this](uint32_t m) {
        PlayCharacterSe(58);
        const float a = RandomFloat(360);
        Spawn(kVanishShot, 30.0f, 90.0f, {a, RandomFloat(m) * 0.1f + 4.0f, 0.0f});
    };
    if ((s == 1 || s == 2) && actionTicks <= 60) {
        const int32_t t = actionTicks;
        switch (d) {
            case 0:
                if (t % 10 == 0) shot(40);
                break;
            case 1:
                if (t % 6 == 0) shot(60);
                if (t % 10 == 0) shot(40);
                break;
            case 2:
                if (t % 4 == 0) shot(80);
                break;
            default:
                if (t % 3 == 0) shot(100);
                break;
        }
    }
    if ((s == 1 || s == 2) && actionTicks > 49) {
        if (Alpha() < 10) {
            SelectSequence(3);  // she has vanished
            SetAlpha(255);
            ClearVelocity();
            return;
        }
        SetAlpha(static_cast<uint8_t>(Alpha() - 10));
    }
    if (s == 3 && actionTicks == 45 && opponent) {
        x = opponent->x;
        y = opponent->y;
        PlayCharacterSe(59);
        static constexpr int kConverging[] = {10, 10, 15, 20};
        const float f = static_cast<float>(facing);
        for (int k = 0; k < kConverging[d]; ++k) {
            const float a = RandomFloat(360);
            const float sp = RandomFloat(12) + 18.0f;
            SpawnAt(kVanishShot, x + CosDeg(180.0f - a) * sp * 60.0f * f,
                    y + 100.0f + SinDeg(180.0f - a) * sp * 60.0f, {a, sp, 1.0f});
        }
    }
    if (s == 3 && actionTicks == 85) {
        PlayCharacterSe(60);
        static constexpr int kBurst[] = {0, 12, 18, 25};
        const float slowest = d == 3 ? 1.0f : 2.0f;
        for (int k = 0; k < kBurst[d]; ++k) {
            const float a = RandomFloat(360);
            Spawn(kVanishShot, 0.0f, 100.0f, {a, RandomFloat(10) + slowest, 5.0f});
        }
        for (int k = 0; k < 3; ++k) Spawn(kVanishShot, 0.0f, 100.0f, {0.0f, 0.0f, 2.0f});
        Spawn(kVanishShot, 0.0f, 100.0f, {0.0f, 0.0f, 4.0f});
        for (int k = 0; k < 8; ++k) {
            const float a = RandomFloat(360);
            Spawn(kVanishShot, 0.0f, 100.0f, {a, RandomFloat(22) + 8.0f, 3.0f});
        }
        SelectSequence(4);
        return;
    }
    if (AdvanceFrame()) {
        if (HasLanded()) {
            SetAction(kOxtaraStoryIdle);
        } else {
            SetAction(704);
            gravity = 0.3f;
        }
        return;
    }
    if (Entered(1)) {
        if (actionId == 730)
            Launch(12.0f, 18.0f, gravity);
        else
            Launch(20.0f, 12.0f, gravity);
    }
}

void Oxtara::UpdateFinale740() {
    if (sequenceIndex >= 1 && sequenceIndex <= 3) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(4);
            Land();
            ClearVelocity();
            return;
        }
    }
    if (sequenceIndex == 1 && speedY < 4.0f) NextSequence();
    if (AdvanceFrame()) {
        SetAction(741);
        facing = -1;
        return;
    }
    if (Entered(1)) {
        speedX = (640.0f - x) / 30.0f * static_cast<float>(facing);  // toward the centre
        speedY = 15.0f;
        gravity = 1.0f;
        CardDeclaration();
    }
}

// The finale repeats itself: a wait, a gathering over her, a burst.
void Oxtara::UpdateBarrage741() {
    const int16_t s = sequenceIndex;
    const int32_t d = OxtaraDifficulty();
    if (s >= 1 && s <= 3) {
        ApplyGravity();
        if (HasLanded()) {
            SelectSequence(4);
            Land();
            ClearVelocity();
            return;
        }
    }
    if (s == 1 || s == 2) {
        // She hovers, settling above the stage centre.
        speedY = std::max(speedY - gravity, 0.0f);
        speedX = (640.0f - x) / 20.0f * static_cast<float>(facing);
    }
    if (s == 2) {
        int16_t& phase = ActionCounter1();
        int16_t& timer = ActionCounter2();
        if (phase == 0) {
            if (++timer >= 60) {
                timer = 0;
                phase = 1;
            }
        } else if (phase == 1) {
            if (timer == 0) {
                PlayCharacterSe(61);
                Spawn(kBarrage, 0.0f, 230.0f, {0.0f, 0.0f, 7.0f});
            }
            if (actionTicks % 6 == 0) {
                const float a = RandomFloat(360);
                const float r = RandomFloat(600) + 100.0f;
                SpawnAt(kBarrage, x + CosDeg(-a) * r * static_cast<float>(facing),
                        y + 230.0f + SinDeg(-a) * r, {a, r, 5.0f});
            }
            if (timer == 0) {
                static constexpr struct {
                    int count;
                    float step;
                } kRing[] = {{6, 60.0f}, {8, 45.0f}, {10, 36.0f}, {12, 30.0f}};
                const float r0 = RandomFloat(360);
                for (int k = 0; k < kRing[d].count; ++k)
                    Spawn(kBarrage, 0.0f, 230.0f,
                          {r0 + kRing[d].step * static_cast<float>(k), 0.0f, 0.0f});
            }
            if (++timer >= 90) {
                timer = 0;
                phase = 2;
            }
        } else {
            if (timer == 0) {
                Environment::ShakeCamera(10.0f);
                PlayCharacterSe(62);
                for (int k = 0; k < 3; ++k) Spawn(kBarrage, 0.0f, 230.0f, {0.0f, 0.0f, 6.0f});
                static constexpr int kShots[] = {8, 12, 20, 30};
                const float slowest = d == 3 ? 2.0f : 3.0f;
                for (int k = 0; k < kShots[d]; ++k) {
                    const float a = RandomFloat(360);
                    Spawn(kBarrage, 0.0f, 230.0f, {a, RandomFloat(40) * 0.1f + slowest, 3.0f});
                }
            }
            if (++timer >= 30) {
                timer = 0;
                phase = 0;
            }
        }
    }
    if (AdvanceFrame()) {
        SetAction(741);
        TurnToOpponent();
        return;
    }
    if (Entered(1)) Launch(0.0f, 15.0f, 0.3f);
}

void Oxtara::UpdateDrop795() {
    if (sequenceIndex == 0 && StoryFallLands()) return;
    if (AdvanceFrame()) SetAction(kOxtaraStoryIdle);
}

void Oxtara::UpdateEntrance797() {
    const bool left = actionId == 797;
    if (sequenceIndex <= 2) {
        ApplyGravity();
        if (HasLanded()) {
            PlaySystemSe(30);
            SelectSequence(3);
            Land();
            speedY = 0.0f;
            return;
        }
    } else if (sequenceIndex == 3) {
        speedX -= 0.75f;
        if (speedX < 0.0f) {
            speedX = 0.0f;
            x = left ? 480.0f : 800.0f;
        }
        x = left ? std::min(x, 480.0f) : std::max(x, 800.0f);
    }
    if (AdvanceFrame()) SetAction(left ? int16_t{kActionStand} : kOxtaraStoryIdle);
}

}  // namespace dorna
