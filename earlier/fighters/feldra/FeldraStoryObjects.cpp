// The objects of Feldra's card-driven actions and control: the spiral shots
// and their source (900), the ball that pops at the screen edge (901) and its
// shots (902), the circling shots of the barrage (920) and the aura of the
// final phase (922).
#include <algorithm>

#include "common/battle/BattleCamera.h"
#include "earlier/fighters/feldra/Feldra.h"
#include "engine/MathUtil.h"

namespace dorna {

bool FeldraObject::UpdateStoryObject() {
    switch (actionId) {
        case 900: UpdateSpiralIn900(); return true;
        case 901: UpdatePopBall901(); return true;
        case 902: UpdateShot902(); return true;
        case 920: UpdateCircler920(); return true;
        case 922: UpdateAura922(); return true;
        default: return false;
    }
}

bool FeldraObject::OwnerDown() const {
    const Feldra* o = Owner();
    return o && o->health <= 0;
}

void FeldraObject::UpdateSpiralIn900() {
    const Feldra* o = Owner();
    auto place = [this] {
        x = Float(0) + CosDeg(-P(0)) * P(1);
        y = Float(1) + SinDeg(-P(0)) * P(1);
    };
    switch (Seq()) {
        case 0:
            if (Short(0) == 0) {
                FadeIn(10, 245);
                if (Alpha() == 255) {
                    Short(0) = 1;
                    remainingHits = 1;
                }
            }
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            if (OwnerDown()) {
                SelectSequence(2);
                return;
            }
            SetParameter(0, P(0) - 2.0f);
            SetParameter(1, P(1) - 3.0f);
            if (P(1) <= 150.0f) {
                if (Feldra::BattleLevel() == 0) {
                    SelectSequence(2);
                    Short(0) = 0;
                    return;
                }
                SetParameter(1, 150.0f);
                remainingHits = 1;
                NextSequence();
                if (opponent)
                    Float(3) = -Atan2Deg(opponent->y + 100.0f - Float(1),
                                         static_cast<float>(facing) * (opponent->x - Float(0)));
            }
            place();
            if (actionTicks % 6 == 0) Sparkle(3, -1);
            break;
        case 1:
            CountGrazeAndRearm(0);
            CountClashAndRearm(0);
            if (contactState != 0 && ++Short(0) >= 10) {
                remainingHits = 1;
                Short(0) = 0;
                contactState = 0;
            }
            if (OwnerDown()) {
                SelectSequence(2);
                return;
            }
            Float(4) = std::min(Float(4) + 0.5f, 5.0f);
            SetVelocityFromAngle(Float(3), Float(4));
            Float(0) += static_cast<float>(facing) * speedX;
            Float(1) += speedY;
            SetParameter(0, P(0) - 4.0f);
            place();
            if (actionTicks >= 300) {
                SelectSequence(2);
                return;
            }
            if (actionTicks % 6 == 0) Sparkle(3, -1);
            break;
        case 2:
            speedX = speedY = 0.0f;
            if (Fade(13)) return;
            SetScale(scaleX * 0.96f);
            break;
        case 3:
            if (Fade(13)) return;
            SetScale(scaleX * 0.94f);
            speedY += 0.1f;
            break;
        case 4: {
            int16_t& phase = Short(0);
            if (phase == 0) {
                FadeIn(10, 245);
                if (Alpha() == 255) phase = 1;
            }
            if (phase == 1 && (!o || o->actionId != 710 || o->sequenceIndex >= 2)) phase = 2;
            if (phase == 2) {
                SetScale(scaleX * 0.95f);
                if (Fade(13)) return;
            } else if (o) {
                facing = o->facing;
                x = o->x + (speedX + 50.0f) * static_cast<float>(facing);
                y = o->y + 170.0f + speedY;
            }
            break;
        }
        case 5:
            if (Fade(15)) return;
            SetScale(scaleX + 0.2f);
            break;
        default: break;
    }
    Move();
    Step();
}

void FeldraObject::UpdatePopBall901() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (Seq()) {
        case 0: {
            if (OwnerDown() || health <= -700) {
                Spawn(901, {0.0f, 0.0f, 5.0f});
                End();
                return;
            }
            if (actionTicks % 7 == 0) Sparkle(3, -1);
            const BattleCamera& c = g_battleCamera;
            if (ReachedScreenEdge() || y <= 0.0f) {
                if (x >= c.visibleRight || x <= c.visibleLeft) speedX = -speedX;
                if (y >= c.visibleTop || y <= 0.0f) speedY = -speedY;
                SetParameter(0, -Atan2Deg(speedY, speedX));
                if (Feldra* f = Owner()) f->PlayCharacterSe(11);
                float s = 0.0f;
                for (int k = 0; k <= 30; k += 15) {
                    s = RandomFloat(50) * 0.1f;
                    Spawn(902, {P(0) - 15.0f + static_cast<float>(k), s, 0.0f});
                }
                Spawn(901, {P(0) + 15.0f, s, 5.0f});
                Spawn(901, {P(0) + 15.0f, s, 4.0f});
                End();
                return;
            }
            Aim();
            SetParameter(1, P(1) + 0.05f);
            break;
        }
        case 2:
            speedX = speedY = 0.0f;
            if (Fade(13)) return;
            SetScale(scaleX * 0.96f);
            break;
        case 3:
            if (Fade(13)) return;
            SetScale(scaleX * 0.94f);
            speedY -= 0.1f;
            break;
        case 4:
            if (Fade(10)) return;
            SetScale(scaleX * 0.98f);
            break;
        case 5:
            if (Fade(20)) return;
            SetScale(scaleX + 0.3f);
            break;
        default: break;
    }
    Finish();
}

void FeldraObject::UpdateShot902() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = Seq();
    if (s <= 3) {
        if (OwnerDown() || contactState != 0) {
            Burst(3, 902);
            return;
        }
        SetParameter(1, P(1) + 0.05f);
        Aim();
        rotationZ = P(0);
    } else if (s <= 7) {
        SparkStep();
    } else if (s <= 11) {
        if (!GlowStep()) return;
    }
    if (alive > 0) Finish();
}

void FeldraObject::UpdateCircler920() {
    auto circle = [this] {
        x = Float(0) + static_cast<float>(facing) * CosDeg(-P(0)) * P(1);
        y = Float(1) + SinDeg(-P(0)) * P(1);
        SetParameter(1, std::max(P(1) - 3.0f, 100.0f));
        SetParameter(0, P(0) + 4.0f);
    };
    const int16_t s = Seq();
    if (s <= 1 && OwnerDown()) {
        SelectSequence(2);
        speedX = speedY = 0.0f;
        return;
    }
    if (s == 0) {
        circle();
        FadeIn(4, 251);
        if (Alpha() == 255) {
            remainingHits = 1;
            NextSequence();
            return;
        }
    } else if (s == 1) {
        if (actionTicks % 10 == 0) {
            const float a = RandomFloat(360);
            const float speed = RandomFloat(50) * 0.1f + 5.0f;
            Spawn(800, {a, speed, 4.0f});
        }
        CountGrazeAndRearm(0);
        CountClashAndRearm(0);
        circle();
        if (actionTicks >= 120) {
            NextSequence();
            return;
        }
    } else if (s == 2) {
        SetScale(scaleX * 0.99f);
        if (Fade(10)) return;
    }
    Step();
}

void FeldraObject::UpdateAura922() {
    if (contactState == 5) {
        End();
        return;
    }
    const Feldra* o = Owner();
    const bool inPhase = o && o->actionId == 731;
    switch (Seq()) {
        case 0:
            if (!inPhase) {
                End();
                return;
            }
            x = o->x;
            y = o->y;
            scaleX = (1.0f - Float(1)) * 0.95f + 0.05f;
            scaleY = (1.0f - Float(0)) * 0.95f + 0.05f;
            if (Float(0) > 0.0f) Float(0) *= 0.9f;
            if (actionTicks >= 20) Float(0) = 0.0f;
            if (actionTicks >= 30 && Float(1) > 0.0f) Float(1) *= 0.9f;
            if (actionTicks % 120 == 60) {
                Float(1) = 0.0f;
                SpawnAt(922, x, y, {0.0f, 0.0f, 1.0f}, -1);
            }
            break;
        case 1:
            if (!inPhase) {
                End();
                return;
            }
            x = o->x;
            y = o->y;
            SetScale(scaleX + Float(0));
            Float(0) *= 0.95f;
            if (Fade(6)) return;
            break;
        case 2:
            if (!inPhase || o->sequenceIndex != 0) {
                End();
                return;
            }
            SetScale(scaleX + 0.01f);
            break;
        case 3:
            if (o) {
                x = o->x + static_cast<float>(facing) * CosDeg(-P(0)) * P(1);
                y = o->y + 100.0f + SinDeg(-P(0)) * P(1);
            }
            SetParameter(1, P(1) * 0.97f);
            SetScale(scaleX * 0.99f);
            if (actionTicks >= 20 && Fade(10)) return;
            break;
        case 4:
            SetScale(scaleX + Float(0));
            Float(0) *= 0.95f;
            if (actionTicks >= 20 && Fade(10)) return;
            break;
        default: break;
    }
    Step();
}

}  // namespace dorna
