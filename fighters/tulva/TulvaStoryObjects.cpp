// Tulva's system and story objects: the story glow 898, the bar thrower
// 900, the lightning-storm controller 910, the striking orb 920, the shots
// and warning beams 930 of the card-driven control and the scrolling
// backdrop 995. Most change with the match's difficulty level.
#include <algorithm>

#include "common/battle/Saturate.h"
#include "common/fighters/tulva/TulvaSteps.h"
#include "engine/MathUtil.h"
#include "fighters/tulva/Tulva.h"

namespace {

// The bar's growth step and length cap by difficulty level.
constexpr float kBarStep[4] = {0.025f, 0.04f, 0.06f, 0.05f};
constexpr float kBarCap[4] = {2.5f, 4.0f, 6.0f, 7.0f};

// The storm's bolts by pattern and level: how many, how far apart.
struct StormRow {
    int16_t count[4];
    int16_t period[4];
    float life;  // the bolt's fall (its p1)
};
constexpr StormRow kStorm[3] = {
    {{2, 3, 4, 5}, {45, 30, 30, 30}, 45.0f},
    {{4, 6, 8, 10}, {25, 20, 15, 13}, 15.0f},
    {{3, 4, 6, 8}, {40, 40, 40, 40}, 45.0f},
};

// The orb's life by level.
constexpr int32_t kOrbLife[4] = {360, 480, 540, 600};

}  // namespace

bool TulvaObject::StartStoryObject() {
    switch (actionId) {
        case 898:
            SelectParameterSequence();
            if (sequenceIndex == 1) SetScale(2.0f);
            return true;
        case 900:
            rotationZ = P(0);
            SelectParameterSequence();
            switch (sequenceIndex) {
                case 2:
                    scaleX = 0.0f;
                    remainingHits = 4;
                    SpawnWith(900, x, y, facing, 1, {0.0f, 1.0f, 0.0f}, 3, true);
                    SpawnWith(900, x, y, facing, 1, {0.0f, -1.0f, 0.0f}, 3, true);
                    break;
                case 3: SetScale(0.75f + 0.1f * RandomFloat(5)); break;
                case 4:
                    scaleY = 4.0f;
                    remainingHits = 1;
                    scaleX = 0.25f;
                    break;
                case 5: SpawnWith(900, x, y, facing, 1, {0.0f, 0.0f, 4.0f}, 3, true); break;
                case 7: remainingHits = 1; break;
                default: break;
            }
            return true;
        case 910:
            SelectParameterSequence();
            tulva_steps::StartPillar910(*this, [this] {
                SpawnWith(910, x, 0.0f, facing, -1, {0.0f, 0.0f, 6.0f}, 3, true);
            });
            if (sequenceIndex == 7) StartPiece();
            return true;
        case 920: StartStrikingOrb(false); return true;
        case 930:
            rotationZ = P(0);
            SelectParameterSequence();
            tulva_steps::StartBolt930(*this);
            return true;
        case 995:
            screenSpace = 1;
            if (P(2) > 0.0f) SelectParameterSequence();
            if (sequenceIndex == 1) SetScale(1.0f + 0.1f * RandomFloat(10));
            return true;
        default: return false;
    }
}

bool TulvaObject::UpdateStoryObject() {
    static constexpr ActionRow<TulvaObject> kRows[] = {
        {898, 898, &TulvaObject::Update898}, {900, 900, &TulvaObject::Update900},
        {910, 910, &TulvaObject::Update910}, {920, 920, &TulvaObject::Update920},
        {930, 930, &TulvaObject::Update930}, {995, 995, &TulvaObject::Update995},
    };
    return RunActionRow(*this, kRows);
}

void TulvaObject::DimRedGreen(uint32_t n) {
    const uint32_t r = color >> 16 & 0xFFu;
    if (r < n) return;
    const uint32_t g = color >> 8 & 0xFFu;
    color = (color & 0xFF0000FFu) | (r - n) << 16 | (g >= n ? g - n : 0) << 8;
}

void TulvaObject::Update898() {
    if (EndIfErased()) return;
    if (sequenceIndex == 0) {
        if (frameIndex == 4) {
            scaleX *= 0.995f;
            scaleY *= 0.9995f;
            if (FadeOutThrough(5)) return;
        }
    } else if (fighter && sequenceIndex <= 2) {
        x = fighter->x;
        y = fighter->y + 100.0f;
        const bool glow = sequenceIndex == 1;
        if (glow && actionTicks == 2) SetScale(1.0f);
        if (actionTicks > (glow ? 30 : 10)) {
            if (FadeOut(5)) return;
            DimRedGreen(glow ? 15 : 5);
        }
        SetScale(glow ? scaleX * 0.95f : scaleX + 0.01f);
    }
    AdvanceOrEnd();
}

void TulvaObject::MarkOwnerDown() {
    if (OwnerDown() && workCounters[0] == 0) workCounters[0] = 1;
}

bool TulvaObject::EndedOnEntering(int16_t s) {
    if (!alive) return true;
    if (!EnteredSequence(s)) return false;
    End();
    return true;
}

void TulvaObject::ThrowBar() {
    float v = 1.0f + 0.1f * RandomFloat(10);
    if (RandomInt(100) <= 50) v = -v;
    float a = P(0);
    if (target) a = -Atan2Deg(target->y + 100.0f - y, (target->x - x) * static_cast<float>(facing));
    SpawnHere(900, {v, a, 2.0f});
    SpawnHere(900, {0.0f, 0.0f, 6.0f});
}

void TulvaObject::UpdateThrownBar() {
    const int32_t level = MatchLevel();
    rotationZ += P(0);
    scaleX = std::min(kBarCap[level], scaleX + kBarStep[level]);
    CountHitAndRearm(0);
    CountGuardAndRearm(0);
    if (workCounters[0] == 1 || OwnerDown()) remainingHits = 0;
    SetBarHitRect();
    if (contactState != 0 && remainingHits > 0 && ++workCounters[1] >= 10)
        workCounters[1] = contactState = 0;
    if (remainingHits == 0 || actionTicks >= 300) {
        remainingHits = 0;
        scaleY *= 0.9f;
        if (scaleY <= 0.1f && FadeOutToBlue(10)) return;
    }
    x += 3.0f * facing * CosDeg(-P(1));
    y += 3.0f * SinDeg(-P(1));
}

void TulvaObject::Update900() {
    MarkOwnerDown();
    switch (sequenceIndex) {
        case 5:
            if (fighter && fighter->actionId != 710 && workCounters[0] == 0) workCounters[0] = 1;
            if (workCounters[0] == 1) {
                SetScale(scaleX * 0.9f);
                if (FadeOutToBlue(10)) return;
            } else {
                FollowOwner(100, 145);
                SetScale(scaleX * 0.9f);
            }
            break;
        case 4:
            if (!SitOnParentOrEnd()) return;
            scaleX *= 0.95f;
            if (AdvanceOrEnd()) return;
            if (frameTimer == 0 && frameIndex == 3) ThrowBar();
            EndedOnEntering(5);
            return;
        case 2:
            UpdateThrownBar();
            if (!alive) return;
            break;
        case 0:
            UpdateBarEnd(900, false, MatchLevel() == 3);
            EndedOnEntering(5);
            return;
        case 1:
            UpdateEndGlow();
            EndedOnEntering(5);
            return;
        case 3:
            UpdateSpark(0.9f, 0.9f);
            EndedOnEntering(5);
            return;
        case 6:
            SetScale(scaleX + 0.3f);
            if (FadeOutToBlue(10)) return;
            break;
        case 7:
            if (contactState != 0 || actionTicks >= 60) {
                remainingHits = 0;
                if (FadeOutToBlue(15)) return;
            }
            break;
        default: break;
    }
    if (!AdvanceOrEnd()) EndedOnEntering(5);
}

void TulvaObject::UpdateStormController() {
    if (OwnerDown()) {
        End();
        return;
    }
    const int32_t pattern = std::clamp(TruncToInt32(P(1)), 0, 2);
    const int32_t level = MatchLevel();
    const StormRow& row = kStorm[pattern];
    if (actionTicks % row.period[level] != 0) return;
    if (workCounters[0] >= row.count[level]) {
        End();
        return;
    }
    const int8_t f = RandomInt(100) <= 50 ? 1 : -1;
    float bx = x, by = 0.0f;
    if (pattern == 0) {
        bx = target ? target->x : x;
        by = GetGroundHeightAt(bx);
    } else if (pattern == 1) {
        bx = x + RandomFloat(600) - 300.0f;
        by = GetGroundHeight();
    } else {
        bx = RandomFloat(1280);
    }
    SpawnWith(910, bx, by, f, 1, {0.0f, row.life, 4.0f}, 3);
    ++workCounters[0];
}

void TulvaObject::StormBolt() {
    y *= 0.85f;
    scaleX *= 0.99f;
    scaleY *= 0.95f;
    if (actionTicks < P(1)) return;
    GroundBlast(910, {{5.0f, 1}, {1.0f, 1}, {2.0f, -1}}, 3.0f);
    if (MatchLevel() == 3)
        for (int32_t k = 0; k < 7; ++k) {
            const float a = -10.0f - RandomFloat(160);
            SpawnHere(910, {a, RandomFloat(25) + 10.0f, 7.0f});
        }
    Sound(13);
    End();
}

void TulvaObject::Update910() {
    if (EndIfErased()) return;
    switch (sequenceIndex) {
        case 0:
            UpdateStormController();
            if (!alive) return;
            break;
        case 4:
            StormBolt();
            if (!alive) return;
            break;
        case 1:
            if (GroundBolt(0.98f)) return;
            break;
        case 2:
            if (GroundFlare(20)) return;
            break;
        case 3:
            if (BoltSpark()) return;
            break;
        case 5:
            if (StrikeFlash()) return;
            break;
        case 6:
            if (GroundGlow()) return;
            break;
        case 7:
            if ((OwnerDown() && workCounters[0] == 0) || actionTicks >= 60) workCounters[0] = 1;
            if (OrbShot(false, 0.9f)) return;
            break;
        case 8: SetScale(scaleX + 0.05f); break;
        default: break;
    }
    if (!AdvanceOrEnd()) EndedOnEntering(2);
}

void TulvaObject::UpdateChaseOrb() {
    int16_t& ending = workCounters[0];
    if (OwnerIn(730, 730))
        FollowOwner(0, 100);
    else
        ending = 1;
    if (ending != 0) {
        remainingHits = 0;
        SetScale(scaleX * 0.95f);
        if (FadeOutToBlue(10)) return;
    } else {
        OrbSparkle(920);
        int16_t& tally = workCounters[1];
        const int32_t s = contactState;
        if (s == 6 || s == 4 || s == 8) {
            tally = static_cast<int16_t>(tally + (s == 6 ? 1 : s == 4 ? 2 : 20));
            remainingHits = 1;
            contactState = 0;
        } else if (s != 0 && ++tally >= 10) {
            tally = 0;
            contactState = 0;
            remainingHits = 1;
        }
        if (actionTicks + tally >= kOrbLife[MatchLevel()] || !OwnerIn(730, 730)) ending = 1;
    }
    if (!AdvanceOrEnd() && !EndedOnEntering(1)) EndedOnEntering(9);
}

void TulvaObject::Update920() {
    MarkOwnerDown();
    switch (sequenceIndex) {
        case 2: UpdateChaseOrb(); return;
        case 1:
            if (OrbColumn(730)) return;
            break;
        case 3:
            // As 859's: a shadow whose orb has gone fades.
            if (!parentObject) workCounters[0] = 1;
            if (workCounters[0] != 0 && FadeOutToBlue(10)) return;
            if (const TulvaObject* orb = parentObject) {
                if (orb->workCounters[0] == 1)
                    workCounters[0] = 1;
                else
                    OrbShadowAt(*orb);
            }
            break;
        case 9:
            if (OrbHalo()) return;
            break;
        default:
            if (OrbPiece()) return;
            break;
    }
    if (!AdvanceOrEnd() && !EndedOnEntering(1)) EndedOnEntering(9);
}

void TulvaObject::Update930() {
    MarkOwnerDown();
    switch (sequenceIndex) {
        case 0:
            if (OrbShot(true, 1.0f)) return;
            break;
        case 1: SetScale(scaleX + 0.05f); break;
        case 2:
            if (workCounters[0] == 0) {
                scaleY = std::min(0.25f, scaleY + 0.01f);
                if (actionTicks >= 60) {
                    Sound(1);
                    tulva_steps::StrikeBolt930(*this);
                    return;
                }
            } else {
                scaleY *= 0.98f;
                if (FadeOutToBlue(10)) return;
            }
            break;
        case 3:
            if (workCounters[0] == 0) {
                CountHitAndRearm(0);
                CountGuardAndRearm(0);
                if (actionTicks >= 30) workCounters[0] = 1;
            }
            if (workCounters[0] != 0) {
                remainingHits = 0;
                scaleY *= 0.98f;
                if (FadeOutToBlue(10)) return;
            }
            break;
        case 4:
            SetScale(scaleX + 0.5f);
            if (actionTicks >= 10 && FadeOutToBlue(10)) return;
            break;
        default: break;
    }
    if (!AdvanceOrEnd()) EndedOnEntering(2);
}

void TulvaObject::Update995() {
    if (!fighter) {
        End();
        return;
    }
    const uint32_t tint = static_cast<uint32_t>(fighter->sceneTint) & 0xFFu;
    color = (color & 0xFFFF0000u) | tint << 8 | tint;
    const bool fading = fighter->StorySceneFlag() != 0;
    if (sequenceIndex == 0) {
        workValues[0] -= 15.0f;
        SetSourcePosition(0.0f, workValues[0]);
        if (fading && FadeOut(5)) return;
    } else {
        if (fading && FadeOut(5)) return;
        y += 30.0f;
        if (y > 800.0f) {
            End();
            return;
        }
    }
    AdvanceOrEnd();
}
