// The objects of Feldra's spell cards: curving shots (850, 853), the source
// of weaving shots (851), the draining curse and its souls (852), the
// lantern that rains shots (854), the sigil and its exploding souls (855),
// the edge-seeking ball (856), the great and held beams (857) and the
// spiral (858).
#include <algorithm>

#include "earlier/fighters/feldra/Feldra.h"
#include "engine/MathUtil.h"

namespace dorna {

namespace {

// A soul circling the opponent is drawn in front on the near half of its
// orbit (the angle's remainder by 360 keeps the dividend's sign).
int8_t SoulLayer(float orbit) {
    const int32_t r = TruncToInt32(orbit) % 360;
    if (orbit >= 0.0f) return r < 180 ? 1 : -1;
    return r < -180 ? 1 : -1;
}

}  // namespace

bool FeldraObject::UpdateSpellObject() {
    switch (actionId) {
        case 850:
        case 853: UpdateCurving(); return true;
        case 851: UpdateSource851(); return true;
        case 852:
        case 855: UpdateWanderer(); return true;
        case 854: UpdateLantern854(); return true;
        case 856: UpdateEdgeBall856(); return true;
        case 857: UpdateGreatBeam857(); return true;
        case 858: UpdateSpiral858(); return true;
        default: return false;
    }
}

// The fragment several ids drop (852 and 855 sequence 2, 851 and 854 the
// same): it falls ever faster as it fades.
void FeldraObject::FragmentStep() {
    if (Fade(13)) return;
    Aim();
    speedY += Float(0);
    Float(0) += 0.2f;
}

void FeldraObject::UpdateCurving() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = Seq();
    if (s <= 3) {
        if (actionId == 850) {
            if (actionTicks >= 90) {
                Burst(3, 850);
                return;
            }
            SetParameter(0, P(0) + Float(0));
            Float(0) *= 0.99f;
            SetParameter(1, P(1) * 0.99f);
        } else if (actionTicks < 90) {
            SetParameter(0, P(0) + Float(0));
            Float(0) *= 0.99f;
            SetParameter(1, P(1) * 0.99f);
        } else {
            SetParameter(1, P(1) + 0.3f);
            if (remainingHits <= 0) {
                Burst(3, 853);
                return;
            }
            if (OutOfStage()) return;
        }
        Aim();
        rotationZ = P(0);
    } else if (s <= 7) {
        SparkStep();
    } else if (s <= 11) {
        if (!GlowStep()) return;
    }
    if (alive <= 0) return;
    Move();
    Step();
}

void FeldraObject::UpdateSource851() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t s = Seq();
    if (s == 1) {
        if (x > 1480.0f || x < -200.0f) {
            End();
            return;
        }
        if (remainingHits > 0) {
            speedX += 0.05f;
            speedY =
                SinDeg(3.0f * static_cast<float>(actionTicks)) * Float(1) + SinDeg(-P(0)) * 5.0f;
        }
        CountGrazeAndRearm(10);
        if (remainingHits <= 0) {
            Spawn(851, {360.0f, RandomFloat(7) + 7.0f, 2.0f});
            End();
            return;
        }
    } else if (s == 2) {
        FragmentStep();
    } else if (s == 4) {
        int16_t& phase = Short(0);
        if (phase == 0) {
            SetScale(1.0f - Float(0));
            Float(0) *= 0.85f;
            if (Float(0) <= 0.005f) {
                Float(0) = 0.0f;
                phase = 1;
            }
        }
        if (phase == 2) SetScale(scaleX * 0.8f);
        if (phase <= 1) {
            const Feldra* o = Owner();
            if (o && (o->actionId == 601 || o->actionId == 651) && o->sequenceIndex == 1) {
                facing = o->facing;
                x = o->x + (speedX + 105.0f) * static_cast<float>(facing);
                y = o->y + 146.0f + speedY;
            } else {
                phase = 2;
            }
            if (actionTicks % 5 == 0) {
                const float a = 30.0f - RandomFloat(60);
                const float speed = RandomFloat(40) * 0.1f + 2.0f;
                Spawn(851, {a, speed, 1.0f});
            }
        }
    }
    if (alive <= 0) return;
    Move();
    Step();
}

// 852's curse and 855's sigil share the wandering shot; the sigil brings
// eight exploding souls instead of draining.
void FeldraObject::UpdateWanderer() {
    if (contactState == 5) {
        End();
        return;
    }
    const int16_t id = actionId;
    const bool sigil = id == 855;
    const Feldra* o = Owner();
    auto onOpponent = [this] {
        if (!opponent) return;
        x = opponent->x;
        y = opponent->y + 100.0f;
    };
    auto pulse = [this] {
        const float t = 6.0f * static_cast<float>(actionTicks);
        scaleX = 1.0f + 0.25f * SinDeg(t);
        scaleY = 1.0f + 0.25f * SinDeg(t + 45.0f);
    };
    switch (Seq()) {
        case 0:
            if (x > 1480.0f || x < -200.0f) {
                End();
                return;
            }
            if (actionTicks % 2 == 0) {
                const float a = RandomFloat(360);
                const float speed = RandomFloat(10);
                Spawn(id, {a, speed, 1.0f});
            }
            CountGrazeAndRearm(0);
            if (contactState == 1 || contactState == 7) {
                onOpponent();
                SetAlpha(0);
                layer = -1;
                SelectSequence(4);
                if (Feldra* f = Owner()) f->PlayCharacterSe(53);
                if (sigil)
                    for (int i = 0; i < 8; ++i) {
                        const float k = static_cast<float>(i);
                        Spawn(855, {45.0f * k, 40.0f * k + 40.0f, 3.0f}, true);
                    }
                return;
            }
            if (remainingHits <= 0) {
                Spawn(id, {360.0f, RandomFloat(7) + 7.0f, 2.0f});
                End();
                return;
            }
            Aim();
            break;
        case 1:
            if (Fade(13)) return;
            Aim();
            break;
        case 2: FragmentStep(); break;
        case 3:
            if (sigil) {
                SetParameter(0, P(0) + 2.0f);
                if (!parent) {
                    if (Fade(5)) return;
                    break;
                }
                Float(2) *= 0.95f;
                Float(1) = 200.0f - Float(2);
                if (opponent) {
                    x = opponent->x + static_cast<float>(facing) * CosDeg(-P(0)) * Float(1);
                    y = opponent->y + SinDeg(-P(0)) * Float(1) * 0.2f + 100.0f;
                }
                layer = SoulLayer(P(0));
                const auto* curse = static_cast<const FeldraObject*>(parent);
                if (static_cast<float>(actionTicks) >= P(1) || curse->workCounters[0] == 1) {
                    for (int i = 0; i < 6; ++i) {
                        const float a = RandomFloat(360);
                        const float speed = RandomFloat(50) * 0.1f + 5.0f;
                        Spawn(855, {a, speed, 5.0f});
                    }
                    for (int i = 0; i < 8; ++i) {
                        const float a = RandomFloat(360);
                        const float speed = RandomFloat(125) * 0.1f + 5.0f;
                        Spawn(855, {a, speed, 6.0f});
                    }
                    End();
                    return;
                }
                FadeIn(10, 245);
                break;
            }
            Float(0) += Float(1);
            if (!parent) {
                if (Fade(5)) return;
                break;
            }
            if (opponent) {
                x = opponent->x + static_cast<float>(facing) * CosDeg(-Float(0)) * P(0);
                y = opponent->y + SinDeg(-Float(0)) * P(0) * 0.2f + P(1);
            }
            layer = SoulLayer(Float(0));
            if (actionTicks >= Short(0) ||
                static_cast<const FeldraObject*>(parent)->workCounters[0] == 1) {
                if (Fade(5)) return;
            } else {
                FadeIn(10, 245);
            }
            break;
        case 4: {
            onOpponent();
            pulse();
            int16_t& stopped = Short(0);
            if (stopped == 0) {
                if (sigil) {
                    FadeIn(20, 235);
                    if (actionTicks >= 360) {
                        if (Feldra* f = Owner()) f->PlayCharacterSe(54);
                        Spawn(855, {0.0f, 0.0f, 7.0f});
                        Spawn(855, {0.0f, 0.0f, 8.0f});
                        for (int i = 0; i < 16; ++i) {
                            const float a = RandomFloat(360);
                            const float speed = RandomFloat(25) + 7.0f;
                            Spawn(855, {a, speed, 9.0f});
                        }
                        End();
                        return;
                    }
                    if ((opponent && opponent->health <= 0) || BreakOnOwnerHit(0, 0, 0))
                        stopped = 1;
                } else {
                    if (opponent && opponent->health <= 0) stopped = 1;
                    if (opponent) {
                        int16_t& h = opponent->health;
                        if (h >= 7)
                            h = static_cast<int16_t>(h - 6);
                        else if (h >= 1)
                            h = 1;
                    }
                    FadeIn(20, 235);
                    const bool spellStart = o && o->actionId >= 600 && o->actionId <= 689 &&
                                            o->sequenceIndex == 0 && o->frameIndex == 0;
                    if (opponent && opponent->health <= 1)
                        stopped = 1;
                    else if (BreakOnOwnerHit(0, 0, 0) || actionTicks >= 300 || spellStart)
                        stopped = 1;
                    if (actionTicks % 15 == 0) {
                        const float r = RandomFloat(175) + 100.0f;
                        const float h = RandomFloat(150) + 50.0f;
                        Spawn(852, {r, h, 3.0f}, true);
                    }
                }
            }
            if (stopped == 1) {
                scaleX = scaleY;
                if (Fade(5)) return;
            }
            break;
        }
        case 5:
            rotationZ += Float(0);
            Float(0) *= 0.95f;
            speedX *= 0.97f;
            speedY -= 0.15f;
            if (actionTicks >= 15 && Fade(10)) return;
            break;
        case 6:
            SetParameter(1, P(1) * 0.95f);
            Aim();
            if (actionTicks >= 15) {
                SetScale(scaleX * 0.98f);
                if (Fade(10)) return;
            }
            break;
        case 7:
            if (actionTicks >= 2) remainingHits = 0;
            SetScale(scaleX - 0.005f);
            if (actionTicks >= 20 && Fade(2)) return;
            break;
        case 8:
            SetScale(scaleX + 0.2f);
            if (Fade(15)) return;
            break;
        case 9:
            rotationZ += Float(0);
            Float(0) *= 0.95f;
            speedY += Float(1);
            if (actionTicks >= 60) {
                Float(1) -= 0.01f;
                if (Fade(2)) return;
            }
            break;
        default: break;
    }
    Move();
    Step();
}

void FeldraObject::UpdateLantern854() {
    if (contactState == 5) {
        End();
        return;
    }
    const Feldra* o = Owner();
    switch (Seq()) {
        case 1: {
            // A rain shot: gone below the stage; while armed it sinks ever
            // faster and sways along the screen whatever its facing.
            const bool armed = remainingHits > 0;
            if (y > 1000.0f) {
                End();
                return;
            }
            if (armed) {
                speedY += 0.05f;
                speedX = static_cast<float>(facing) *
                         (CosDeg(-P(0)) * 5.0f +
                          SinDeg(3.0f * static_cast<float>(actionTicks)) * Float(1));
            }
            CountGrazeAndRearm(10);
            break;
        }
        case 2: FragmentStep(); break;
        case 3:
            Aim();
            SetParameter(1, std::max(P(1) - 0.5f, 0.5f));
            speedY *= 0.2f;
            rotationZ += Float(1);
            SetScale(scaleX + 0.02f);
            if (Alpha() <= 5) {
                End();
                return;
            }
            SetAlpha(static_cast<uint8_t>(Alpha() - 5));
            break;
        case 4: {
            int16_t& phase = Short(0);
            if (phase == 0) {
                SetScale(1.0f - Float(0));
                Float(0) *= 0.85f;
                if (Float(0) <= 0.005f) {
                    Float(0) = 0.0f;
                    phase = 1;
                }
            }
            if (phase == 2) SetScale(scaleX * 0.8f);
            [&] {
                if (phase > 1) return;
                if (++Short(1) >= 210) {
                    phase = 2;
                    return;
                }
                if (BreakOnOwnerHit(0, 0, 0)) {
                    phase = 2;
                    return;
                }
                if ((o && o->health <= 0) || (opponent && opponent->health <= 0)) phase = 2;
                if (actionTicks >= 20 && actionTicks % 4 == 0) {
                    const float a = -60.0f - RandomFloat(60);
                    const float speed = RandomFloat(120) * 0.1f + 10.0f;
                    const float px = x + 100.0f - RandomFloat(200);
                    SpawnAt(854, px, y, {a, speed, 1.0f});
                    const float spin = RandomFloat(6) + 5.0f * static_cast<float>(actionTicks);
                    SpawnAt(854, x, y, {spin, 25.0f, 3.0f},
                            spin >= 0.0f && spin <= 180.0f ? 1 : -1);
                }
            }();
            if (opponent) {
                const float f = static_cast<float>(facing);
                if (opponent->x < x) speedX -= f * 0.1f;
                if (opponent->x > x) speedX += f * 0.1f;
                speedX = std::clamp(speedX, -2.0f, 2.0f);
            }
            break;
        }
        default: break;
    }
    if (alive <= 0) return;
    Move();
    Step();
}

void FeldraObject::UpdateEdgeBall856() {
    if (contactState == 5) {
        End();
        return;
    }
    const Feldra* o = Owner();
    const bool ownerDown = o && o->health <= 0;
    const int16_t s = Seq();
    if (s <= 3) {
        if (ownerDown || contactState != 0 || actionTicks >= 180) {
            Burst(3, 856);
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
        if (ownerDown) {
            End();
            return;
        }
        if (actionTicks % 3 == 0) Sparkle(13, -1);
        if (SplitAtScreenEdge(856)) return;
        Aim();
    } else if (s == 13) {
        BallSparkleStep();
    }
    if (alive > 0) Finish();
}

void FeldraObject::UpdateGreatBeam857() {
    if (contactState == 5) {
        End();
        return;
    }
    const Feldra* o = Owner();
    const int16_t s = Seq();
    if (s <= 3) {
        if (o && o->health <= 0) {
            End();
            return;
        }
        if (contactState != 0 || actionTicks >= 180) {
            Burst(3, 857);
            return;
        }
        SetParameter(1, std::max(P(1) - 0.02f, 2.0f));
        Aim();
        rotationZ = P(0);
    } else if (s <= 7) {
        SparkStep();
    } else if (s <= 11) {
        if (!GlowStep()) return;
    } else if (s == 12) {
        if (Short(0) == 0) {
            if (o && o->health <= 0) {
                remainingHits = 0;
                Short(0) = 1;
            }
            SetScale(std::min(scaleX + 0.5f, 10.0f));
            CountGrazeAndRearm(0);
            CountClashAndRearm(3);
            SetHitRect(0, TruncToInt32(5.0f * scaleY), TruncToInt32(100.0f * scaleX),
                       TruncToInt32(-5.0f * scaleY), SaturateToInt16(TruncToInt32(rotationZ)), 0,
                       0);
        }
        if (Short(0) == 1) {
            scaleX *= 0.98f;
            scaleY *= 0.85f;
            if (Fade(10)) return;
        }
    } else if (s == 13) {
        SetScale(scaleX * 0.98f);
        if (scaleX <= 0.55f && Fade(10)) return;
    } else if (s == 14) {
        int16_t& phase = Short(0);
        const bool held = o && (o->actionId == 607 || o->actionId == 657) && o->sequenceIndex <= 1;
        if (held && phase <= 1) {
            if (phase == 0) {
                scaleY = std::min(scaleY + 0.1f, 1.0f);
                if (actionTicks >= 20) phase = 1;
            }
            if (phase == 1) {
                scaleX = (1.0f - Float(0)) * 0.9f + 0.1f;
                Float(0) *= 0.9f;
            }
            facing = o->facing;
            x = o->x + (speedX - 20.0f) * static_cast<float>(facing);
            y = o->y + speedY;
        } else {
            phase = 2;
            scaleX *= 0.9f;
            if (Fade(10)) return;
        }
    } else if (s == 15) {
        SetScale(scaleX + P(1));
        SetParameter(1, std::max(P(1) * 0.85f, 0.05f));
        if (actionTicks >= 10 && Fade(10)) return;
    }
    if (OutOfStage(true)) return;
    Move();
    Step();
}

void FeldraObject::UpdateSpiral858() {
    const Feldra* o = Owner();
    const int16_t s = Seq();
    if (s == 1) {
        int16_t& armed = Short(0);
        bool armedNow = false;
        if (armed == 0) {
            FadeIn(5, 250);
            if (Alpha() == 255) {
                remainingHits = 1;
                armed = 1;
                armedNow = true;
            }
        }
        if (armed != 0 && !armedNow) {
            CountGrazeAndRearm(0);
            if (actionTicks % 3 == 0) Sparkle(3, -1);
            if (contactState != 0 && ++Short(1) >= 10) {
                Short(1) = 0;
                contactState = 0;
                remainingHits = 1;
            }
        }
        SetParameter(1, P(1) - 2.0f);
        if ((o && o->health <= 0) || (opponent && opponent->health <= 0)) {
            NextSequence();
            return;
        }
        ++Short(4);
        const float a = 6.0f * static_cast<float>(Short(4)) + P(0);
        x = Float(0) + static_cast<float>(facing) * CosDeg(a) * P(1);
        y = Float(1) + SinDeg(a) * P(1);
        if (P(1) <= 100.0f) {
            NextSequence();
            return;
        }
    } else if (s == 2 || s == 3) {
        if (Fade(13)) return;
        SetScale(scaleX * 0.94f);
        if (s == 3) speedY += 0.1f;
    }
    Move();
    Step();
}

}  // namespace dorna
