// The objects of Feldra's specials: the accelerating shots and edge ball of
// 214 (810), the edge ball, falling shots and beams of its second version
// (811), the exploding stream of its third (812), the sweeping blade of 236
// (815) and the growing beam of its second version (816), the circling
// shots of 421 (820) and the steered orb of its second version (821), the
// rush effects of 623 (825) and the flashes of its second version (826).
#include <algorithm>
#include <cmath>

#include "common/battle/BattleCamera.h"
#include "earlier/fighters/feldra/Feldra.h"
#include "engine/MathUtil.h"

namespace dorna {

bool FeldraObject::UpdateSkillObject() {
    switch (actionId) {
        case 810: UpdateFan810(); return true;
        case 811: UpdateEdgeBall811(); return true;
        case 812: UpdateStream812(); return true;
        case 815: UpdateBlade815(); return true;
        case 816: UpdateBeam816(); return true;
        case 820: UpdateCircler820(); return true;
        case 821: UpdateSteeredOrb821(); return true;
        case 825:
            SetSkillIndex(3);
            if (Seq() == 1) {
                SparkStep();
                if (alive <= 0) return true;
            }
            Move();
            if (!Step()) EntryEnd(1);
            return true;
        case 826:
            if (contactState == 5) {
                End();
                return true;
            }
            if (Seq() == 0) {
                SetScale(scaleX * 0.6f);
                if (actionTicks >= 10) {
                    // Its frame runs on, but it ends only once.
                    End();
                    Move();
                    AdvanceFrame();
                    return true;
                }
            } else if (Seq() <= 4) {
                SparkStep();
                if (alive <= 0) return true;
            }
            Finish();
            return true;
        default: return false;
    }
}

bool FeldraObject::ReachedScreenEdge() const {
    const BattleCamera& c = g_battleCamera;
    return x >= c.visibleRight || x <= c.visibleLeft || y >= c.visibleTop;
}

// Sequence 13 of 810 and 811: the ball's sparkles.
bool FeldraObject::SplitAtScreenEdge(int16_t child) {
    if (!ReachedScreenEdge()) return false;
    End();
    if (Feldra* o = Owner()) o->PlayCharacterSe(11);
    float a = 0.0f;
    if (opponent)
        a = -Atan2Deg(opponent->y + 100.0f - y, static_cast<float>(facing) * (opponent->x - x));
    Float(1) = a;
    const float seq = RandomFloat(4);
    for (int i = -1; i <= 1; ++i) Spawn(child, {a + 15.0f * static_cast<float>(i), 0.0f, seq});
    return true;
}

void FeldraObject::BallSparkleStep() {
    if (Fade(13)) return;
    SetScale(scaleX * 0.94f);
    speedY -= 0.1f;
}

void FeldraObject::UpdateFan810() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = Seq();
    if (s <= 3) {
        if (BreakOnOwnerHit(0, 0, 3)) {
            End();
            return;
        }
        if (contactState != 0 || actionTicks >= 180) {
            Burst(3, 810);
            return;
        }
        SetParameter(1, P(1) + 0.2f);
        Aim();
        rotationZ = P(0);
    } else if (s <= 7) {
        SparkStep();
    } else if (s <= 11) {
        if (!GlowStep()) return;
    } else if (s == 12) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        if (actionTicks % 3 == 0) Sparkle(13, -1);
        if (!SplitAtScreenEdge(810)) Aim();
    } else if (s == 13) {
        BallSparkleStep();
    }
    if (alive > 0) Finish();
}

void FeldraObject::UpdateEdgeBall811() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = Seq();
    if (s <= 3) {
        if (BreakOnOwnerHit(0, 1, 4)) {
            End();
            return;
        }
        int16_t& stopped = Short(0);
        auto sparkOut = [this] {
            const float a = RandomFloat(360);
            const float speed = RandomFloat(50) * 0.1f + 5.0f;
            Spawn(811, {a, speed, static_cast<float>(Seq() + 4)});
        };
        if (stopped == 0) {
            if (y <= GetGroundHeight()) {
                stopped = 1;
                SetParameter(1, 0.0f);
            }
            if (actionTicks % 5 == 0) sparkOut();
            if (x > 1380.0f || x < -100.0f || y > 1060.0f || y < -100.0f) {
                stopped = 1;
                SetParameter(1, 0.0f);
            }
            Aim();
        }
        if (stopped != 0) {
            if (Short(1) == 0) {
                Short(1) = 1;
                if (parent) {
                    auto* p = static_cast<FeldraObject*>(parent);
                    ++p->Short(1);
                }
                for (int i = 0; i < 8; ++i) sparkOut();
            }
            speedX = speedY = 0.0f;
            SetScale(scaleX * 0.95f);
            if (scaleX <= 0.3f && Fade(12)) return;
        }
    } else if (s <= 7) {
        SparkStep();
    } else if (s <= 11) {
        SetHitRect(TruncToInt32(-32.0f * scaleX), 10, 0, -10,
                   SaturateToInt16(TruncToInt32(rotationZ)), 0, 0);
        if (!parent) {
            End();
            return;
        }
        auto* shot = static_cast<FeldraObject*>(parent);
        CountGrazeAndRearm(20);
        x = shot->x + static_cast<float>(facing) * shot->speedX;
        y = shot->y + shot->speedY;
        const float dx = x - Float(0), dy = y - Float(1);
        scaleX = std::sqrt(dy * dy + dx * dx) * 0.03125f;
        rotationZ = -Atan2Deg(dy, static_cast<float>(facing) * dx);
        scaleY = 1.0f;
        if (remainingHits <= 0) shot->Short(0) = 1;
        if (shot->Short(0) == 1) {
            remainingHits = 0;
            if (Fade(10)) return;
        }
    } else if (s == 12) {
        if (OwnerHitCheck()) return;
        if (actionTicks % 3 == 0) Sparkle(13, -1);
        if (ReachedScreenEdge()) {
            End();
            if (Feldra* o = Owner()) o->PlayCharacterSe(15);
            Spawn(811, {P(0), 0.0f, 14.0f});
            return;
        }
        Aim();
    } else if (s == 13) {
        BallSparkleStep();
    } else if (s == 14) {
        int16_t& phase = Short(0);
        if (phase == 0 && (OwnerIn(-1) || Short(1) >= Short(4))) phase = 1;
        if (phase != 0) {
            ++phase;
            SetScale(scaleX * 0.98f);
            if (phase >= 15 && Fade(10)) return;
        }
    }
    if (alive <= 0) return;
    Move();
    Step();
}

void FeldraObject::UpdateStream812() {
    if (contactState == 5) {
        End();
        return;
    }
    switch (Seq()) {
        case 0: {
            if (BreakOnOwnerHit(0, 1, 0)) {
                End();
                return;
            }
            SetParameter(1, P(1) * 0.97f);
            Aim();
            speedY *= 0.25f;
            if (actionTicks >= 90) {
                const Feldra* o = Owner();
                const int32_t level = o ? o->RowSkillLevel(8) : 0;
                const float b = level >= 4 ? 5.0f : level == 3 ? 4.0f : 1.0f;
                Spawn(812, {0.0f, 0.0f, b});
                for (int i = 0; i < 2; ++i) {
                    const float a = RandomFloat(360);
                    const float speed = RandomFloat(50) * 0.1f + 5.0f;
                    Spawn(812, {a, speed, 2.0f});
                }
                for (int i = 0; i < 2; ++i) {
                    const float a = RandomFloat(360);
                    const float speed = RandomFloat(150) * 0.1f + 5.0f;
                    Spawn(812, {a, speed, 3.0f});
                }
                End();
                return;
            }
            break;
        }
        case 1:
            CountGrazeAndRearm(0);
            if (actionTicks >= 2) remainingHits = 0;
            SetScale(scaleX * 0.8f);
            if (actionTicks >= 10 && Fade(6)) return;
            break;
        case 2: SparkStep(); break;
        case 3:
            SetParameter(1, P(1) * 0.9f);
            Aim();
            SetScale(scaleX - 0.01f);
            if (actionTicks >= 15 && Fade(10)) return;
            break;
        case 4:
        case 5: {
            CountGrazeAndRearm(0);
            const int32_t from = Seq() == 4 ? 4 : 10;
            if (actionTicks >= from) {
                remainingHits = 0;
                SetScale(scaleX * 0.8f);
            }
            if (actionTicks >= 30 && Fade(6)) return;
            break;
        }
        default: break;
    }
    if (alive > 0) Finish();
}

void FeldraObject::UpdateBlade815() {
    SetSkillIndex(1);
    const Feldra* o = Owner();
    const bool ownerHit = OwnerIn(-1);
    const bool ownerSweeps = o && o->actionId >= 520 && o->actionId <= 523;
    const float f = static_cast<float>(facing);
    if (Seq() == 0) {
        if (ownerHit) {
            End();
            return;
        }
        if (ownerSweeps && o->frameIndex >= 1 && o->frameIndex <= 16 && Short(0) == 0) {
            x = o->x + 95.0f * f;
            y = o->y + 145.0f;
        } else {
            Short(0) = 1;
            if (Short(1) < 10) {
                ++Short(1);
                SetScale(scaleX * 0.9f);
            } else {
                SetScale(scaleX + 0.01f);
                if (Alpha() <= 15) {
                    End();
                    return;
                }
                SetAlpha(static_cast<uint8_t>(Alpha() - 15));
                SetColourByte(0, static_cast<uint8_t>(ColourByte(0) - 15));
                SetColourByte(8, static_cast<uint8_t>(ColourByte(8) - 15));
            }
        }
        Step();
        return;
    }
    if (Seq() != 1) {
        Step();
        return;
    }
    if (frameIndex > 1) {
        scaleY *= 0.85f;
        if (actionTicks >= 20)
            End();
        else
            Step();
        return;
    }
    if (ownerHit) {
        for (int i = 0; i < 12; ++i)
            SpawnEffect(201, x + static_cast<float>(i) * 130.0f * CosDeg(rotationZ) * f,
                        y + 130.0f * SinDeg(rotationZ), facing, 1);
        End();
        return;
    }
    auto fold = [this] {
        actionTicks = 0;
        SetFrame(2);
    };
    if (!ownerSweeps) {
        fold();
        return;
    }
    x = o->x + 95.0f * f;
    y = o->y + 145.0f;
    if (o->frameIndex >= 15 || o->frameIndex == 0) {
        fold();
        return;
    }
    Float(0) = std::min(Float(0) + 3.0f, 90.0f);
    rotationZ = SinDeg(Float(0)) * P(0);
    if (frameIndex >= 1) {
        Float(1) = std::min(Float(1) + 9.0f, 90.0f);
        scaleY = 2.0f * SinDeg(Float(1));
        if (contactState == 6) {
            remainingHits = static_cast<int8_t>(std::min(remainingHits + 1, 127));
            contactState = 0;
        } else if (contactState != 0 && ++Short(0) >= 10) {
            Short(0) = 0;
            contactState = 0;
        }
    }
    Step();
}

void FeldraObject::UpdateBeam816() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = Seq();
    const float t = static_cast<float>(actionTicks);
    if (s <= 3) {
        if (BreakOnOwnerHit(0, 0, 2)) {
            End();
            return;
        }
        if (contactState != 0 || actionTicks >= 180) {
            Burst(3, 816);
            return;
        }
        SetParameter(1, std::max(P(1) - 0.02f, 2.0f));
        Aim();
        rotationZ = P(0);
    } else if (s <= 7) {
        SparkStep();
    } else if (s <= 11) {
        if (!GlowStep()) return;
        SetAlpha(parent->Alpha());
    } else if (s == 12) {
        if (BreakOnOwnerHit(0, 3, 4)) {
            End();
            return;
        }
        if (Short(0) == 0)
            scaleX += scaleX < 6.0f ? 0.25f : 0.02f;
        else
            scaleX *= 0.92f;
        scaleY = scaleX;
        CountGrazeAndRearm(0);
        if (CountClashAndRearm(1)) {
            Short(0) = 1;
            remainingHits = 0;
        }
        if (remainingHits < 0) {
            SetScale(scaleX * 0.95f);
            if (Fade(10)) return;
        } else {
            if (actionTicks % 2 == 0) Spawn(816, {0.0f, scaleX, 15.0f});
            const Feldra* o = Owner();
            const int32_t level = o ? o->RowSkillLevel(5) : 0;
            const int32_t every = level <= 2 ? 3 : level == 3 ? 2 : 1;
            const float v = level <= 2 ? 4.0f : level == 3 ? 7.0f : 10.0f;
            if (actionTicks % every == 0) {
                const float tipX = x + static_cast<float>(facing) * scaleX * 100.0f;
                const float a = 27.0f * t;
                SpawnAt(816, tipX, y, {180.0f + 45.0f * SinDeg(a), v, 16.0f});
                SpawnAt(816, tipX, y, {180.0f + 45.0f * SinDeg(a + 180.0f), v, 16.0f});
            }
        }
        SetHitRect(0, TruncToInt32(5.0f * scaleY), TruncToInt32(100.0f * scaleX),
                   TruncToInt32(-5.0f * scaleY), SaturateToInt16(TruncToInt32(rotationZ)), 0, 0);
    } else if (s == 13) {
        SetScale(scaleX * 0.9f);
        if (scaleX <= 0.2f && Fade(10)) return;
    } else if (s == 14) {
        SetScale(scaleX + P(1));
        SetParameter(1, std::max(P(1) * 0.85f, 0.05f));
        if (actionTicks >= 10 && Fade(10)) return;
    } else if (s == 15) {
        scaleX += 0.15f;
        scaleY *= 0.9f;
        if (Fade(20)) return;
    } else if (s == 16) {
        int16_t& armed = Short(0);
        if (armed == 0) {
            if (BreakOnOwnerHit(0, 0, 2)) {
                End();
                return;
            }
            FadeIn(20, 235);
            if (Alpha() == 255) {
                armed = 1;
                remainingHits = 1;
            }
        } else {
            ++armed;
            SetParameter(1, P(1) * 0.9f);
            if (remainingHits > 0 && armed < 10) {
                if (BreakOnOwnerHit(0, 0, 2)) {
                    End();
                    return;
                }
            } else {
                remainingHits = 0;
                if (Fade(10)) return;
            }
        }
        if (P(1) < 1.0f) SetParameter(1, 1.0f);
        Aim();
    }
    if (alive <= 0 || OutOfStage(true)) return;
    Move();
    Step();
}

void FeldraObject::UpdateCircler820() {
    SetSkillIndex(2);
    const Feldra* o = Owner();
    auto place = [this] {
        const float angle = P(0) + 4.0f * static_cast<float>(Short(4));
        x = Float(0) + static_cast<float>(facing) * CosDeg(angle) * P(1);
        y = Float(1) + SinDeg(angle) * P(1);
    };
    auto rearm = [this] {
        CountGrazeAndRearm(0);
        if (contactState != 0 && ++Short(0) >= 20) Short(0) = contactState = 0;
    };
    const int32_t last = o && o->RowSkillLevel(2) >= 4 ? 90 : 60;
    switch (Seq()) {
        case 0:
        case 4:
            if (BreakOnOwnerHit(0, 0, 4)) {
                End();
                return;
            }
            ++Short(4);
            SetParameter(1, 150.0f + 150.0f * CosDegInt(9 * actionTicks));
            place();
            if (actionTicks >= 10) {
                NextSequence();
                return;
            }
            break;
        case 1:
            if (OwnerHitCheck()) return;
            Float(2) *= 0.94f;
            Float(0) += static_cast<float>(facing) * Float(2) * 7.5f;
            Float(1) += Float(2) * 15.0f;
            ++Short(4);
            place();
            if (actionTicks % 3 == 0) Sparkle(3, -1);
            rearm();
            if (actionTicks >= last) {
                NextSequence();
                return;
            }
            break;
        case 2:
        case 3:
            if (Fade(13)) return;
            SetScale(scaleX * 0.94f);
            if (Seq() == 3) speedY += 0.1f;
            break;
        case 5:
            if (OwnerHitCheck()) return;
            ++Short(4);
            place();
            if (actionTicks % 3 == 0) Sparkle(3, -1);
            rearm();
            if (!o || o->actionId != 540 || o->sequenceIndex == 0 || o->sequenceIndex == 3 ||
                actionTicks >= last) {
                SelectSequence(2);
                return;
            }
            break;
        default: break;
    }
    Move();
    Step();
}

void FeldraObject::UpdateSteeredOrb821() {
    const Feldra* o = Owner();
    const int16_t s = Seq();
    if (s == 0) {
        const bool held = o && o->actionId >= 545 && o->actionId <= 548 && o->sequenceIndex < 3;
        if (held) {
            if (actionTicks % 4 == 0) {
                const float a = RandomFloat(360);
                const float r = RandomFloat(125) + 50.0f;
                Spawn(821, {a, r, 3.0f}, true);
            }
            if (actionTicks % 6 == 0 && Float(0) < 5.0f) {
                SpawnAt(821, o->x + 55.0f * static_cast<float>(o->facing), o->y + 180.0f,
                        {P(0) + 144.0f - 72.0f * Float(0), 6.0f, 1.0f}, 1, true);
                Float(0) += 1.0f;
            }
            auto steer = [](float v, int32_t dir) {
                if (dir > 0) return std::min(v + 0.25f, 10.0f);
                if (dir < 0) return std::max(v - 0.25f, -10.0f);
                return StepTowardZero(v, 0.25f);
            };
            const int32_t along = o->stickX * o->facing;
            speedX = steer(speedX, along > 0 ? 1 : along < 0 ? -1 : 0);
            speedY = steer(speedY, o->stickY > 0 ? -1 : o->stickY < 0 ? 1 : 0);
        } else {
            Short(0) = 1;
        }
        if (Short(0) == 0) {
            SetScale(0.8f + 0.2f * SinDeg(3.0f * static_cast<float>(actionTicks)));
        } else {
            SetScale(scaleX * 0.9f);
            if (Fade(25)) return;
        }
    } else if (s == 1) {
        if (BreakOnOwnerHit(0, 0, 4)) {
            End();
            return;
        }
        if (actionTicks == 0) CreateTrail(990, 15.0f, 60, 1, 2);
        CountGrazeAndRearm(20);
        if (remainingHits <= 0) {
            speedX *= 0.95f;
            speedY *= 0.95f;
            SetScale(scaleX * 0.95f);
            if (scaleX < 0.1f) {
                End();
                return;
            }
            speedX *= 0.98f;
            speedY *= 0.98f;
            Float(0) = std::max(Float(0) - 25.0f, 0.0f);
            SetTrailAlpha(static_cast<uint8_t>(TruncToInt32(Float(0))));
        } else if (parent) {
            const float ahead = static_cast<float>(facing) * (x - parent->x);
            if (ahead < 0.0f) speedX = std::min(speedX + 0.2f, 6.0f);
            if (ahead > 0.0f) speedX = std::max(speedX - 0.2f, -6.0f);
            if (y > parent->y) speedY = std::max(speedY - 0.2f, -6.0f);
            if (y < parent->y) speedY = std::min(speedY + 0.2f, 6.0f);
        } else {
            if (++Short(0) >= 10) remainingHits = 0;
            speedX *= 0.98f;
            speedY *= 0.98f;
        }
    } else if (s == 3) {
        if (parent) {
            x = parent->x + CosDeg(P(0)) * P(1);
            y = parent->y + SinDeg(P(0)) * P(1);
            SetParameter(1, P(1) * 0.95f);
            if (Fade(5)) return;
        } else if (Fade(35)) {
            return;
        }
    }
    Move();
    Step();
}

}  // namespace dorna
