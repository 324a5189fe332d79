// Tulva's actions of the card-driven control (710..770) and her story
// actions (780..798): spinning bars, the lightning storm, the orb chase,
// the phase openings, the hovering circle, the rising stage, the drop from
// above and the fly-in.
#include <algorithm>

#include "common/fighters/tulva/TulvaSteps.h"
#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

namespace {

// Speeds of the orb chase (730, sequences 7 and 8) by difficulty level.
float ChaseLimit(int32_t level) { return level == 0 ? 4.0f : level == 3 ? 6.0f : 5.0f; }

}  // namespace

bool Tulva::StartStoryAction() {
    switch (actionId) {
        case 710:
        case 720: StartInPlace(); return true;
        case 730:
            StartInPlace();
            actionWork3 = 0;
            return true;
        case 740:
            ClearVelocity();
            actionWork4 = actionWork5 = actionWork2 = actionWork1 = 0;
            return true;
        case 780: ClearVelocity(); return true;
        case 781:
            floatWork1 = 13.0f;
            actionWork2 = actionWork1 = 0;
            flightAngle = 200.0f;
            return true;
        case 797:
        case 798:
            speedX = 10.0f;
            speedY = -5.0f;
            gravity = -0.12f;
            return true;
        default: return false;  // 770, 795: the shared start
    }
}

bool Tulva::UpdateStoryAction() {
    switch (actionId) {
        case 710:
        case 720: UpdateStormCast(); return true;
        case 730: UpdateOrbChase(); return true;
        case 740: UpdatePhaseMove(); return true;
        case 770: StoryDeclarationStep(10); return true;
        case 780: UpdateHoverCircle(); return true;
        case 781: UpdateRisingStage(); return true;
        case 795: StoryDropStep(false, true); return true;
        case 797:
        case 798: UpdateFlyIn(); return true;
        default: return false;
    }
}

bool Tulva::EndIntoPhase() {
    if (!AdvanceInto(kActionStoryCardPhase)) return false;
    TurnToOpponent();
    return true;
}

// 710 throws spinning bars; 720 calls the storm of the control's pattern.
void Tulva::UpdateStormCast() {
    if (EndIntoPhase()) return;
    if (actionId == 710) {
        if (EnteredFrame(0, 7)) {
            Spawn(900, 99.0f, 145.0f, {0.0f, 0.0f, 5.0f});
            PlayCharacterSe(13);
        }
        return;
    }
    if (sequenceIndex == 1 && actionTicks >= 120) {
        NextSequence();
        return;
    }
    if (EnteredSequence(1)) {
        Spawn(910, 0.0f, 0.0f, {0.0f, static_cast<float>(CardControlChoice()), 0.0f});
        SparkRing(0.0f, 0.0f);
    }
}

void Tulva::ChaseStep(float limit) {
    ++actionWork3;
    if (target) {
        const float t = Atan2Deg(target->y - y, (target->x - x) * static_cast<float>(facing));
        speedX += 0.5f * CosDeg(t);
        speedY += 0.5f * SinDeg(t);
    }
    speedX = std::clamp(speedX, -limit, limit);
    speedY = std::clamp(speedY, -limit, limit);
    TurnToOpponent();
}

void Tulva::UpdateOrbChase() {
    const int16_t s = sequenceIndex;
    if (s == 2 || s == 3) speedY -= gravity;
    if (s == 5 && actionTicks >= 60) {
        NextSequence();
        return;
    }
    if (s == 7 || s == 8) ChaseStep(ChaseLimit(MatchLevel()));
    if (s == 9 || s == 10) {
        ChaseStep(5.0f);
        if (speedX > 0.0f) {
            SelectSequence(7);
            return;
        }
    }
    if (actionWork3 >= 360 && s <= 10) {
        SetAction(704);
        gravity = 0.2f;
        return;
    }
    if (EndIntoPhase()) return;
    if (EnteredSequence(1)) {
        speedY = 10.0f;
        gravity = 0.5f;
        speedX = 4.0f - RandomFloat(8);
    }
    if (EnteredSequence(4)) ClearVelocity();
    if (EnteredSequence(5)) {
        Spawn(920, 0.0f, 100.0f, {0.0f, 0.0f, 1.0f}, -1);
        Spawn(920, 0.0f, 100.0f, {0.0f, 0.0f, 2.0f}, -1);
        // Each level adds a ring of twelve shots, slower and turned by 10.
        const int32_t rings = MatchLevel();
        for (int32_t r = 0; r < rings; ++r)
            for (int32_t j = 0; j < 12; ++j)
                Spawn(920, 0.0f, 100.0f,
                      {static_cast<float>(30 * j + 10 * r), 6.0f - 2.0f * static_cast<float>(r),
                       7.0f});
        PlayCharacterSe(13);
    }
    if (EnteredSequence(7)) TurnToOpponent();
}

void Tulva::UpdatePhaseMove() {
    if (sequenceIndex >= 1 && sequenceIndex <= 3) {
        ++actionWork1;
        if (actionWork1 >= 60) {
            tulva_steps::WinPhaseMove(*this);
            strikeInvulnerability = projectileInvulnerability = 60;
            return;
        }
        strikeInvulnerability = projectileInvulnerability = 2;
        speedY -= gravity;
    }
    const bool ended = AdvanceInto(kActionStoryCardPhase);
    if (EnteredSequence(1)) {
        facing = x < 640.0f ? 1 : -1;
        speedX = AbsFloat(640.0f - x) / 60.0f;
        speedY = 10.0f;
        gravity = 0.25f;
        actionWork1 = 0;
    }
    if (EnteredSequence(5)) actionWork1 = actionWork3 = 0;
    // The animation of 740 runs two frame steps an update. An end that the
    // second step reports ends the action too: ignored, the animation would
    // run on into its glide again and the phase move would never end.
    if (AdvanceFrame() && !ended) SetAction(kActionStoryCardPhase);
}

void Tulva::StepSceneColour() {
    const uint32_t red = (color >> 16) & 0xFFu;
    const uint32_t alpha = color & 0xFF000000u;
    if (red < 240) {
        const uint32_t g = (color >> 8) & 0xFFu, b = color & 0xFFu;
        color = alpha | (red + 15) << 16 | (g + 15) << 8 | (b + 15);
    } else {
        color = alpha | 0xFFFFFFu;
    }
}

void Tulva::UpdateHoverCircle() {
    if (sequenceIndex <= 3) {
        ++actionWork4;
        actionWork5 = static_cast<int16_t>(static_cast<float>(actionWork5) * 0.95f);
        actionWork2 += 2;
        const float sway = 20.0f * SinDeg(static_cast<float>(actionWork2));
        if (actionWork4 <= 180) {
            y = 100.0f + static_cast<float>(actionWork5) + sway;
        } else if (actionWork1 < 3) {
            y = 100.0f + sway;
        } else {
            y -= 1.0f;
            if (GetGroundHeight() >= y) {
                ClearVelocity();
                y = GetGroundHeight();
                SetAction(kActionStoryCardPhase);
                x = 800.0f;
            }
        }
        floatWork1 += 2.0f;
        x = 800.0f + CosDeg(floatWork1) * flightAngle;
        const float side = SinDeg(floatWork1) * static_cast<float>(facing);
        if (tulva_steps::TurnOnOrbit(*this, side)) return;
        if (actionWork1 > 0) {
            if (actionWork1 == 1) {
                actionWork1 = 2;
                SpawnObjectWith(898, 800.0f, -100.0f, facing, 1, {0.0f, 0.0f, 0.0f}, 3);
                SpawnObjectWith(898, 800.0f, -100.0f, facing, -1, {0.0f, 0.0f, 1.0f}, 3);
                SpawnObjectWith(898, 800.0f, -100.0f, facing, 1, {0.0f, 0.0f, 2.0f}, 3);
                PlayCharacterSe(23);
            }
            StepSceneColour();
            if (actionWork1 == 3) flightAngle = std::max(0.0f, flightAngle - 2.0f);
        }
    }
    AdvanceInto(kActionStoryCardPhase);
}

void Tulva::UpdateRisingStage() {
    sceneTint = static_cast<int16_t>(std::min(255, sceneTint + 1));
    if (sequenceIndex == 0) {
        if (actionTicks % 15 == 0) {
            const float p2 = 1.0f + RandomFloat(2);
            const int8_t f = RandomInt(100) < 50 ? -1 : 1;
            const float px = RandomFloat(640);
            SpawnObjectWith(995, px, -200.0f, f, 1, {0.0f, 0.0f, p2}, 3);
        }
    } else if (sequenceIndex == 1) {
        StorySceneFlag() = 1;
        FixCameraCentreX(1, 640.0f);
        FixCameraHeight(1, 0.0f);
        FixCameraScale(1, 1.0f);
        if (actionWork2 == 0) {
            flightAngle += floatWork1;
            floatWork1 -= 0.5f;
            stageOffsetY = flightAngle;
            if (flightAngle <= 0.0f) {
                flightAngle = 0.0f;
                actionWork2 = 1;
                stageOffsetY = 0.0f;
            }
        }
        SetStageOffset(0.0f, stageOffsetY);
        if (actionWork2 == 1) {
            SetAction(kActionStoryCardPhase);
            return;
        }
    }
    AdvanceFrame();
}

void Tulva::UpdateFlyIn() {
    const int16_t s = sequenceIndex;
    if (s <= 1) {
        if (speedY > 0.0f) {
            SelectSequence(2);
            SparkRing(55.0f, 0.0f, 15.0f);
            return;
        }
        // The negative gravity slows the descent into a rise.
        speedY -= gravity;
    } else if (s <= 3) {
        speedX *= 0.93f;
        if (speedX < 2.0f && ++actionWork1 >= 20) {
            SelectSequence(4);
            return;
        }
        gravity *= 0.95f;
        speedY -= gravity;
    } else if (s <= 5) {
        speedY -= 0.15f;
        speedX -= 0.1f;
        if (HasLanded()) {
            const bool left = actionId == 797;
            SetAction(left ? kActionLand : 709);
            x = left ? 480.0f : 800.0f;
            y = GetGroundHeight();
            ClearVelocity();
            return;
        }
    }
    AdvanceFrame();
}
