// Ulmeth's object class: the common start of every object action and the
// dispatch (ids no block takes go to the shared object actions), the
// notation the object files share, and the shared objects: the story
// scenery 970, the trail emitter 980, the earth pieces 989, the crouch
// companion 990, the guard spark 998 and the carrier 999.
#include <algorithm>

#include "common/battle/Environment.h"
#include "engine/MathUtil.h"
#include "fighters/ulmeth/Ulmeth.h"

void UlmethObject::StartAction() {
    ClearActionWork(false);
    switch (actionId) {
        case 970: Start970(); return;
        case 980: StartTrailEmitter(); return;
        case 989: Start989(); return;
        case 990: Start990(); return;
        case 998:
            rotationZ = 0.0f;
            rotationX = -40.0f * facing;
            rotationY = 60.0f;
            SelectParameterSequence();
            return;
        case 999: SelectParameterSequence(); return;
        default: break;
    }
    if (StartNormalObject() || StartSkillObject() || StartSpellObject() || StartStoryObject())
        return;
    ResetForAction();
}

void UlmethObject::Update() {
    switch (actionId) {
        case 970: Update970(); return;
        case 980:
            UpdateTrailEmitter();
            if (alive > 0) AdvanceOrEnd();
            return;
        case 989: Update989(); return;
        case 990: Update990(); return;
        case 998: Update998(); return;
        case 999: Update999(); return;
        default: break;
    }
    if (UpdateNormalObject() || UpdateSkillObject() || UpdateSpellObject() || UpdateStoryObject())
        return;
    HandleCommonAction();
}

// ---- Shared notation ----------------------------------------------------------

Ulmeth* UlmethObject::Owner() const { return fighter; }

bool UlmethObject::FadeBy(int32_t n, bool atN, bool red, bool green, bool blue) {
    const int32_t a = Alpha();
    if (a < n || (atN && a == n)) {
        End();
        return true;
    }
    const auto lower = [this, n](int shift) {
        const uint32_t v = (color >> shift & 0xFFu) - static_cast<uint32_t>(n);
        color = (color & ~(0xFFu << shift)) | (v & 0xFFu) << shift;
    };
    lower(24);
    if (red) lower(16);
    if (green) lower(8);
    if (blue) lower(0);
    return false;
}

void UlmethObject::RockPiece(int16_t id, float px, float minAngle) {
    const float a = minAngle - RandomFloat(60);
    const float s = 5.0f + RandomFloat(10);
    const float q = RandomInt(10) >= 6 ? 4.0f : 3.0f;
    Piece(id, px, y, 1, {a, s, q});
}

void UlmethObject::EarthWave(int32_t fan, float step, float base, int32_t rocks, float near,
                             int16_t id, bool steep) {
    for (int32_t i = 0; i < fan; ++i) {
        const float a = step * static_cast<float>(i) + base + RandomFloat(10);
        const float s = 10.0f + RandomFloat(20);
        Piece(id, x + 100.0f * facing, y, SinDeg(a) > 0.0f ? -1 : 1, {a, s, 2.0f});
    }
    for (int32_t i = 0; i < rocks; ++i) {
        // The point is drawn after the piece's own values.
        const float a = (steep ? -36.0f : -30.0f) - RandomFloat(60);
        const float s = 5.0f + RandomFloat(10);
        const float q = RandomInt(10) >= 6 ? 4.0f : 3.0f;
        const float px = x + facing * (near + RandomFloat(200));
        Piece(id, px, y, 1, {a, s, q});
    }
}

void UlmethObject::PassContactWhileIn(int16_t action) {
    Ulmeth* o = Owner();
    if (o && o->actionId == action) {
        if (contactState != 0 && workCounters[0] == 0) {
            o->contactState = contactState;
            workCounters[0] = 1;
        }
    } else {
        remainingHits = 0;
    }
}

// ---- 970: story scenery ------------------------------------------------------------

void UlmethObject::Start970() {
    SelectParameterSequence();
    const int16_t seq = sequenceIndex;
    if (seq == 0 || seq == 1) {
        rotationZ = RandomFloat(360);
        workValues[0] = RandomFloat(12) - 6.0f;
        SetScale(0.5f + 0.1f * RandomFloat(15));
        if (Ulmeth* o = Owner()) {
            workValues[1] = o->AnchorStageX();
            workValues[2] = o->AnchorStageY();
        }
    }
    if (seq == 3) SetAlpha(0);
    if (seq == 5 || seq >= 7) screenSpace = 1;
}

void UlmethObject::Update970() {
    const int16_t seq = sequenceIndex;
    Ulmeth* o = Owner();
    if (seq == 0 || seq == 1) {
        SetP(1, P(1) * 0.95f);
        ScaleBy(0.98f);
        rotationZ += workValues[0];
        if (o && o->IsInHitReaction()) workCounters[0] = 2;
        if (workCounters[0] == 0) {
            if (Alpha() <= 240) {
                SetAlpha(static_cast<uint8_t>(Alpha() + 15));
            } else {
                SetAlpha(255);
                workCounters[0] = 1;
            }
        }
        if (workCounters[0] == 1)
            workCounters[0] = 2;
        else if (workCounters[0] == 2 && FadeBy(5, true))
            return;
        x = workValues[1] + facing * CosDeg(-P(0)) * P(1);
        y = workValues[2] + SinDeg(-P(0)) * P(1);
    } else if (seq == 2) {
        y = std::min(y + workValues[0], 1280.0f);
        workValues[0] += 1.5f;
        scaleX += 0.05f;
        scaleY += 0.02f;
        SetGroundHeight(0.0f, 1280.0f, y);
        if (actionTicks >= 60) {
            SetGroundHeight(0.0f, 1280.0f, 0.0f);
            End();
            return;
        }
    } else if (seq == 3) {
        workValues[0] = std::min(workValues[0] + 1.5f, 10.0f);
        ShakeCamera(workValues[0]);
        SetAlpha(Alpha() > 250 ? 255 : static_cast<uint8_t>(std::min(Alpha() + 5, 255)));
        scaleY += 0.05f;
        if (actionTicks == 120) {
            SpawnWith(970, 640.0f, 0.0f, 1, -2, {0.0f, 0.0f, 2.0f}, 3);
            ShakeCamera(20.0f);
        }
        if (actionTicks >= 180) {
            End();
            return;
        }
    } else if (seq == 5) {
        if (actionTicks % 40 == 0) {
            const float px = 320.0f + RandomFloat(640);
            const int8_t f = RandomInt(100) > 50 ? -1 : 1;
            SpawnWith(970, px, -640.0f, f, 1, {0.0f, 0.0f, 6.0f}, 3);
        }
    } else if (seq == 6) {
        y += 75.0f;
        if (y > 640.0f && FadeBy(8)) return;
    } else if (seq >= 7 && seq <= 10) {
        if (y <= 0.0f && workCounters[0] == 0 && seq <= 9) {
            workCounters[0] = 1;
            SpawnWith(970, 0.0f, 511.0f, 1, -2, {0.0f, 0.0f, static_cast<float>(seq + 1)}, 3);
        }
        if (y <= -512.0f) {
            End();
            return;
        }
        y -= 0.375f;
        if (seq == 10) y = std::max(y, 0.0f);
    }
    AdvanceOrEnd();
}

// ---- 989: earth pieces ------------------------------------------------------------

void UlmethObject::Start989() {
    SelectParameterSequence();
    const auto mask = [this] {
        SetMaskSprite(995);
        if (maskSprite) maskSprite->scaleX = maskSprite->scaleY = 10.0f;
    };
    const auto spin = [this](int32_t n, int32_t half) {
        workValues[0] = RandomFloat(static_cast<uint32_t>(n)) - static_cast<float>(half);
    };
    switch (sequenceIndex) {
        case 1:
            mask();
            EarthWave(7, 20.0f, -70.0f, 8, 20.0f);
            break;
        case 2:
            rotationZ = RandomFloat(360);
            spin(9, 4);
            break;
        case 3:
        case 4:
            rotationZ = RandomFloat(360);
            SetScale(0.75f + 0.1f * RandomFloat(5));
            spin(9, 4);
            VelocityFromParameters();
            break;
        case 5:
        case 6:
            shadow = 1;
            shadowOffset = y - 6.0f;
            if (Owner()) RegisterWithParent(Owner());
            remainingHits = 1;
            workCounters[0] = 0;
            break;
        case 7: workValues[0] = 0.5f; break;
        case 8:
        case 10:
        case 11:
            shadow = 1;
            shadowOffset = y - 6.0f;
            remainingHits = 1;
            workCounters[0] = 0;
            break;
        case 9:
            workCounters[0] = 0;
            mask();
            remainingHits = 1;
            EarthWave(3, 30.0f, -30.0f, 5, 20.0f);
            break;
        case 12:
            remainingHits = 1;
            EarthWave(7, 20.0f, -70.0f, 8, 100.0f);
            break;
        case 14:
            VelocityFromParameters();
            SetScale(0.75f + 0.01f * RandomFloat(50));
            rotationZ = RandomFloat(20);
            break;
        default: break;
    }
}

void UlmethObject::Update989() {
    Ulmeth* o = Owner();
    const int16_t seq = sequenceIndex;
    const auto fallAndFade = [this] {
        speedY -= 0.5f;
        y += speedY;
        return FadeBy(7);
    };
    switch (seq) {
        case 1:
        case 9:
            if (seq == 9) PassContactWhileIn(304);
            if (frameIndex <= 6) {
                if (o && seq == 1) {
                    x = o->x;
                    y = o->y;
                }
            } else if (fallAndFade()) {
                return;
            }
            break;
        case 2:
            if (FadeBy(7)) return;
            GrowBy(0.01f);
            rotationZ += workValues[0];
            workValues[0] *= 0.92f;
            VelocityFromParameters();
            SetP(1, P(1) * 0.94f);
            x += facing * speedX;
            y += 0.25f * speedY;
            break;
        case 3:
        case 4:
            if (FadeBy(7)) return;
            rotationZ += workValues[0];
            workValues[0] *= 0.95f;
            speedY -= 0.5f;
            if (speedY < 0.0f && GetGroundHeight() >= y) speedY *= -0.85f;
            Move();
            break;
        case 5:
        case 6:
        case 10:
        case 11:
            PassContactWhileIn(seq <= 6 ? 302 : 309);
            if (frameIndex >= 5 && FadeBy(10)) return;
            break;
        case 7:
            workValues[0] *= 0.85f;
            GrowBy(workValues[0]);
            // The piece follows the stance-2 strike that made it; elsewhere
            // it is disarmed.
            if (o && o->actionId == 303 && o->sequenceIndex == 0 && o->contactState == 0) {
                x = o->AnchorStageX();
                y = o->AnchorStageY();
            } else {
                remainingHits = 0;
            }
            if (frameIndex == 1 && FadeBy(25)) return;
            break;
        case 8:
            if (o && o->actionId == 304) {
                x = o->x + P(0);
                y = o->y + P(1);
            }
            PassContactWhileIn(304);
            if (frameIndex >= 10 && FadeBy(10)) return;
            break;
        case 12:
            if (frameIndex >= 7) {
                if (FadeBy(10)) return;
            } else if (!o || o->actionId != 303) {
                SetFrame(7);
                return;
            } else if (contactState != 0) {
                o->contactState = contactState;
            }
            break;
        case 13:
            if (!o || o->actionId != 332 || o->sequenceIndex > 2) {
                End();
                return;
            }
            facing = o->facing;
            x = o->x;
            y = o->y;
            break;
        case 14:
            speedX *= 0.98f;
            speedY += 0.25f;
            ScaleBy(0.98f);
            if (FadeBy(10)) return;
            Move();
            break;
        default: break;
    }
    if (seq == 1 && o && o->hitStop != 0) return;
    if (AdvanceOrEnd()) return;
    const bool ends = sequenceIndex == 6 || sequenceIndex == 7 || sequenceIndex == 9 ||
                      sequenceIndex == 11 || sequenceIndex == 12;
    if (ends && EnteredSequence() && sequenceIndex != seq) End();
}

// ---- 990: crouch companion --------------------------------------------------------

void UlmethObject::Start990() {
    SelectParameterSequence();
    shadowOffset = -6.0f;
    if (parameterCount == 0) return;  // card 219's emblem, no companion
    const int16_t seq = sequenceIndex;
    if (seq == 1 || seq == 4) SetAlpha(0);
    if (seq == 4) SpawnWith(990, x, y, facing, -1, {0.0f, 0.0f, 1.0f}, 3, true);
    if (seq == 8) SpawnWith(990, x, y, facing, -1, {0.0f, 0.0f, 7.0f}, 3, true);
}

void UlmethObject::Update990() {
    Ulmeth* o = Owner();
    if (parameterCount == 0) {
        // Made without parameters by card 219 it is the emblem behind him
        // while the card fires (its sequences 4 and 5): it goes with them, or
        // each use would leave one more for the round.
        if (!o || o->actionId != 619 || o->sequenceIndex < 4 || o->sequenceIndex > 5) {
            End();
            return;
        }
        x = o->x - 80.0f * o->facing;
        y = o->y + 130.0f;
        AdvanceFrame();
        return;
    }
    const int16_t seq = sequenceIndex;
    if (seq <= 6 && o) {
        x = o->x;
        facing = o->facing;
        y = GetGroundHeight();
    }
    const auto show = [this](bool on) {
        shadow = on ? 1 : 0;
        SetAlpha(on ? 255 : 0);
    };
    if (seq >= 1 && seq <= 6 && o) {
        const bool rising = o->actionId == 3;
        const bool crouching = o->actionId == 1;
        const bool low = o->Stance() == 2;
        // Sequences 1..3 and 4..6 are two forms of the same three states.
        const int16_t base = seq <= 3 ? 1 : 4;
        const int16_t n = static_cast<int16_t>(seq - base);  // 0 up, 1 low, 2 rising
        if (rising) {
            if (n == 0) {
                SelectSequence(static_cast<int16_t>(base + 2));
                show(true);
                return;
            }
            if (n == 1) {
                NextSequence();
                show(true);
                return;
            }
        } else if (crouching) {
            if (n != 0) {
                SelectSequence(base);
                show(true);
                return;
            }
        } else if (low) {
            if (n != 1) SelectSequence(static_cast<int16_t>(base + 1));
            show(true);
            return;
        } else if (seq == 5) {
            if (Alpha() != 0) {
                show(false);
                SpawnWith(990, x, y, facing, -1, {0.0f, 0.0f, 8.0f}, 3);
            }
        } else {
            show(false);
        }
    } else if (seq == 7 || seq == 8) {
        ScaleBy(0.995f);
        const int32_t b = color & 0xFF;
        if (b > 0) {
            color = (color & ~0xFFu) | static_cast<uint32_t>(std::max(b - 10, 0));
        } else {
            if (static_cast<int32_t>(color >> 16 & 0xFF) < 8) {
                End();
                return;
            }
            for (const int shift : {24, 16, 8}) {
                const int32_t v = static_cast<int32_t>(color >> shift & 0xFF) - 8;
                color = (color & ~(0xFFu << shift)) | static_cast<uint32_t>(std::max(v, 0))
                                                          << shift;
            }
        }
    }
    AdvanceFrame();
    if (EnteredFrame(1, 3) && Alpha() == 255 && o) o->PlayCharacterSe(18);
    if (EnteredSequence(4) && seq != 4) {
        show(false);
        SelectSequence(2);
    } else if (EnteredSequence(7) && seq != 7) {
        show(false);
        SelectSequence(5);
    }
}

// ---- 998: guard spark ---------------------------------------------------------------

void UlmethObject::Update998() {
    rotationZ += 15.0f;
    Ulmeth* o = Owner();
    if (sequenceIndex == 0) {
        if (workCounters[0] == 0) {
            const int16_t a = o ? o->actionId : 0;
            if (o && a >= 150 && a <= 158) {
                const float dx = a == 158 ? 50.0f : 40.0f;
                const float dy = a <= 153 ? 58.0f : a <= 157 ? 148.0f : 121.0f;
                x = o->x + dx * facing;
                y = o->y + dy;
            } else {
                workCounters[0] = 1;
                if (o) o->GuardLatch() = 0;
            }
            if (actionTicks % 5 == 0) SpawnWith(998, x, y, facing, 1, {0.0f, 0.0f, 1.0f}, 3);
        } else {
            ScaleBy(0.95f);
            if (FadeBy(10)) return;
        }
    } else if (sequenceIndex == 1) {
        rotationZ += 10.0f;
        GrowBy(0.05f);
        if (FadeBy(15, false, false, true, true)) return;
    }
    AdvanceOrEnd();
}

// ---- 999: carrier -----------------------------------------------------------------

void UlmethObject::Update999() {
    const int16_t seq = sequenceIndex;
    if (seq == 0 || seq == 1) {
        if (Ulmeth* o = Owner()) o->x = x;
        if (x > 1480.0f || x < -200.0f) {
            End();
            return;
        }
        if (seq == 1) speedY -= gravity;
    }
    Move();
    if (AdvanceOrEnd()) return;
    if (EnteredSequence(1) && seq != 1) {
        speedX = speedY = 15.0f;
        gravity = 0.2f;
    }
}
