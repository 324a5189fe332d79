// Hovra's objects: the common start and the dispatch, the steps its ids
// share, the shots, pillars and runners of its normals and first specials
// (800..817), and the common objects 980 (trail emitter), 998 (guard
// spark) and 999 (dust puff).
#include <algorithm>

#include "common/battle/Environment.h"
#include "common/fighters/hovra/HovraSteps.h"
#include "earlier/fighters/hovra/Hovra.h"

namespace dorna {

using namespace content;

namespace {

// Every id StartAction and Update know; any other only animates.
bool HovraKnowsObject(int16_t id) {
    switch (id) {
        case 800:
        case 801:
        case 810:
        case 811:
        case 812:
        case 813:
        case 815:
        case 816:
        case 817:
        case 818:
        case 821:
        case 848:
        case 900:
        case 901:
        case 910:
        case 920:
        case 921:
        case 930:
        case 940:
        case 980:
        case 998:
        case 999: return true;
        default: return id >= 850 && id <= 858;
    }
}

}  // namespace

// ---- Shared steps -----------------------------------------------------------

bool HovraObject::Fade(int n, int m, uint32_t channels) {
    if (Alpha() <= m) {
        End();
        return true;
    }
    SetAlpha(static_cast<uint8_t>(Alpha() - n));
    if (channels & kRed) SetChannel(16, static_cast<uint8_t>(Channel(16) - n));
    if (channels & kGreen) SetChannel(8, static_cast<uint8_t>(Channel(8) - n));
    if (channels & kBlue) SetChannel(0, static_cast<uint8_t>(Channel(0) - n));
    return false;
}

bool HovraObject::Animate() {
    if (!AdvanceFrame()) return false;
    End();
    return true;
}

bool HovraObject::Bounds(float top) {
    if (x > 1380.0f || x < -100.0f || y > top || y < -100.0f) {
        End();
        return true;
    }
    return false;
}

void HovraObject::EmitScattered(int16_t id, float r, std::initializer_list<float> p, int8_t l) {
    const uint32_t span = static_cast<uint32_t>(2.0f * r);
    const float dy = static_cast<float>(HovraRandom(span)) - r;
    const float dx = static_cast<float>(HovraRandom(span)) - r;
    Emit(id, x + dx, y + dy, p, l);
}

void HovraObject::EmitFromRing(int16_t id, float a, float d, float speed, float seq, int8_t l,
                               bool child) {
    Emit(id, x + CosDeg(180.0f - a) * d * static_cast<float>(facing), y + SinDeg(180.0f - a) * d,
         {a, speed, seq}, l, child);
}

bool HovraObject::OwnerIn(int16_t a) const { return Owner() && Owner()->actionId == a; }

bool HovraObject::OwnerAt(int16_t a, int16_t s, int16_t f) const {
    const Hovra* o = Owner();
    return o && o->actionId == a && o->sequenceIndex == s && o->frameIndex == f;
}

bool HovraObject::OwnerDown() const { return !Owner() || Owner()->health < 1; }

int32_t HovraObject::OwnerLevel(int slot) const { return Owner() ? Owner()->SkillLevel(slot) : 0; }

void HovraObject::Attach() {
    const Hovra* o = Owner();
    if (!o) return;
    facing = o->facing;
    x = o->x + speedX * static_cast<float>(facing);
    y = o->y + speedY;
}

// ---- Start ------------------------------------------------------------------

void HovraObject::StartAction() {
    ClearActionWork();
    if (!HovraKnowsObject(actionId)) return;
    if (StartShotObject() || StartSkillObject() || StartSpellObject() || StartStoryObject()) return;
}

bool HovraObject::StartShotObject() {
    const int16_t id = actionId;
    if (id == 980) {
        StartTrailEmitter();
        return true;
    }
    if (id == 998) {
        rotationZ = 0.0f;
        rotationY = 60.0f;
        return true;
    }
    if (id != 800 && id != 801 && id != 810 && id != 811 && id != 812 && id != 816 && id != 817 &&
        id != 999)
        return false;
    if (id == 810) {
        skillSlot = 0;
        remainingHits = 1;
        rotationZ = P(0);
        Vel();
    }
    if (id == 800 || id == 801 || id == 811 || id == 812) remainingHits = 1;
    if (id == 811) skillSlot = 1;
    if (id == 812) skillSlot = 2;
    if (id == 816) {
        skillSlot = 5;
        rotationZ = P(0);
    }
    if (id == 817) {
        skillSlot = 6;
        rotationZ = P(0);
    }
    SelectSequence(TruncToInt32(P(2)));
    const int16_t s = sequenceIndex;
    auto pieces = [this] {
        for (int i = 0; i < 4; ++i)
            Emit(810, x, y,
                 {static_cast<float>(HovraRandom(360)), static_cast<float>(HovraRandom(8) + 4),
                  3.0f});
    };
    switch (id) {
        case 800:
            if (s == 0) {
                speedX = P(0);
                speedY = P(1);
            }
            if (s == 3) Vel();
            if (s == 5) {
                SetScale(static_cast<float>(HovraRandom(10)) * 0.1f + 1.0f);
                rotationZ = static_cast<float>(HovraRandom(360));
                F(0) = static_cast<float>(HovraRandom(40)) * 0.1f - 2.0f;
            }
            break;
        case 801:
            if (s == 0) {
                speedX = P(0);
                speedY = P(1);
            }
            if (s == 1 || s == 4) Vel();
            break;
        case 810:
            if (s == 1 || s == 5) pieces();
            if (s == 2) {
                rotationX = static_cast<float>(HovraRandom(360));
                rotationY = static_cast<float>(HovraRandom(360));
            }
            if (s == 3) {
                F(0) = static_cast<float>(HovraRandom(100)) * 0.1f - 5.0f;
                rotationZ = static_cast<float>(HovraRandom(360));
                SetScale(static_cast<float>(HovraRandom(10)) * 0.1f + 1.0f);
            }
            break;
        case 811:
            if (s == 0 || s == 3 || s == 4) {
                Vel();
                F(0) = speedX <= 0.0f ? 0.15f : -0.15f;
            }
            if (s == 1) {
                rotationZ = static_cast<float>(HovraRandom(360));
                SetScale(static_cast<float>(HovraRandom(10)) * 0.05f + 1.0f);
            }
            if (s == 2) rotationX = 80.0f;
            break;
        case 812:
            if (s == 0) {
                speedX = P(0);
                speedY = P(1);
                F(0) = speedY <= 0.0f ? 0.1f : -0.1f;
            }
            if (s == 2) Vel();
            break;
        case 816:
            if (s == 0) {
                remainingHits = 1;
                Vel();
            }
            if (s == 1) speedY = 5.0f;
            if (s == 2) {
                rotationZ = static_cast<float>(HovraRandom(360));
                SetScale(static_cast<float>(HovraRandom(10)) * 0.05f + 1.0f);
            }
            if (s == 3) rotationX = 80.0f;
            break;
        case 817:
            if (s == 1 || s == 2 || s == 4 || s == 5) {
                SetScale(static_cast<float>(HovraRandom(50)) * 0.01f + 1.0f);
                F(0) = static_cast<float>(HovraRandom(10) - 5);
                if (s == 5) SetAlpha(0);
            }
            if (s == 3) remainingHits = 1;
            break;
        case 999:
            if (s == 0 || s == 1) {
                rotationZ = static_cast<float>(HovraRandom(360));
                SetScale(static_cast<float>(HovraRandom(50)) * 0.01f + 1.0f);
                F(0) = static_cast<float>(HovraRandom(10) - 5);
            }
            break;
        default: break;
    }
    return true;
}

// ---- Update -----------------------------------------------------------------

void HovraObject::Update() {
    const int16_t id = actionId;
    if (!HovraKnowsObject(id)) {
        AdvanceFrame();
        return;
    }
    const bool ownContacts =
        id == 813 || id == 818 || id == 848 || id == 900 || id == 901 || id == 980 || id == 998;
    if (!ownContacts && contactState == 5) {
        End();
        return;
    }
    switch (id) {
        case 800: UpdateShot800(); return;
        case 801: UpdateShot801(); return;
        case 810: UpdateShot810(); return;
        case 811: UpdatePillar811(); return;
        case 812: UpdateRunner812(); return;
        case 816: UpdateShot816(); return;
        case 817: UpdateOrbs817(); return;
        case 980:
            UpdateTrailEmitter();
            if (alive > 0) Animate();
            return;
        case 998: UpdateGuardSpark998(); return;
        case 999: UpdatePuff999(); return;
        default: break;
    }
    if (UpdateSkillObject() || UpdateSpellObject() || UpdateStoryObject()) return;
    AdvanceFrame();
}

void HovraObject::UpdateShot800() {
    constexpr uint32_t kRG = kRed | kGreen, kBG = kBlue | kGreen;
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 0, 5)) {
                End();
                return;
            }
            rotationZ += 5.0f;
            speedY -= 1.5f;
            if (Lands() && speedY < 0.0f) speedY = std::min(-speedY, 30.0f);
            CountClashAndRearm(3);
            CountGrazeAndRearm(0);
            if (contactState != 0) {
                Emit(800, x, y, {0.0f, 0.0f, 1.0f});
                Emit(800, x, y, {0.0f, 0.0f, 2.0f});
                End();
                return;
            }
            break;
        case 1:
            Grow(-0.01f);
            if (Fade(8, 8, kRG)) return;
            break;
        case 2:
            Grow(0.06f);
            if (Fade(12, 12, kRG)) return;
            break;
        case 3:
            if (BreakOnOwnerHit(0, 2, 3)) {
                End();
                return;
            }
            if (contactState != 0) {
                if (Owner()) Owner()->PlayCharacterSe(4);
                Emit(800, x, y, {0.0f, 0.0f, 4.0f});
                float a = 0.0f, v = 0.0f;
                for (int i = 0; i < 6; ++i) {
                    a = static_cast<float>(HovraRandom(360));
                    v = static_cast<float>(HovraRandom(10) + 5);
                    Emit(800, x, y, {a, v, 5.0f});
                }
                Emit(800, x, y, {a, v, 6.0f});
                End();
                return;
            }
            break;
        case 4:
            Shrink(0.95f);
            if (Fade(15, 15, kBG)) return;
            break;
        case 5:
            Grow(0.01f);
            rotationZ += F(0);
            SetP(1, std::max(P(1) - 0.5f, 1.0f));
            Vel();
            if (Fade(8, 8, kBG)) return;
            break;
        case 6:
            Grow(0.15f);
            if (Fade(20, 20, kBG)) return;
            break;
        case 7:
            Grow(0.15f);
            if (Fade(15, 15, kBG)) return;
            break;
        default: break;
    }
    if (Bounds()) return;
    Move();
    Animate();
}

void HovraObject::UpdateShot801() {
    constexpr uint32_t kBG = kBlue | kGreen;
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(1, 3, 5)) {
                End();
                return;
            }
            speedX = speedX > 2.5f ? speedX - 1.0f : 2.5f;
            speedY -= 0.6f;
            Emit(801, x, y, {static_cast<float>(HovraRandom(360)), 10.0f, 4.0f});
            if (actionTicks > 29) {
                if (Owner()) Owner()->PlayCharacterSe(5);
                for (int a = 0; a < 360; a += 20)
                    Emit(801, x, y, {static_cast<float>(a), 17.0f, 1.0f});
                Emit(801, x, y, {340.0f, 17.0f, 3.0f});
                End();
                return;
            }
            break;
        case 1:
            if (BreakOnOwnerHit(0, 1, 0)) {
                End();
                return;
            }
            if (P(1) > 2.0f) SetP(1, P(1) - 1.0f);
            Vel();
            if (hovra::ShotShrinksAway(*this)) return;
            break;
        case 3:
            Grow(0.3f);
            if (Fade(20, 20, kBG)) return;
            break;
        case 4:
            SetP(1, P(1) * 0.95f);
            Vel();
            if (Fade(20, 20, kBG)) return;
            break;
        default: break;
    }
    Move();
    if (Animate()) return;
    if (EnteredSequence(2)) End();
}

void HovraObject::UpdateShot810() {
    constexpr uint32_t kBG = kBlue | kGreen;
    const int16_t s = sequenceIndex;
    switch (s) {
        case 0:
        case 4:
            if (BreakOnOwnerHit(1, 3, 5)) {
                End();
                return;
            }
            if (actionTicks % 5 == 0) {
                Emit(810, x, y, {0.0f, 0.0f, s == 0 ? 1.0f : 5.0f, 0.0f});
                Emit(810, x, y, {0.0f, 0.0f, 2.0f, 0.0f});
            }
            if (hovra::ShotLifetimeEnds(*this)) return;
            break;
        case 1:
        case 5:
            Grow(-0.05f);
            if (Fade(20, 20, kBG)) return;
            break;
        case 2:
            Grow(0.4f);
            if (Fade(15, 15, kBG)) return;
            break;
        case 3:
            SetP(1, P(1) * 0.95f);
            F(0) *= 0.995f;
            rotationZ += F(0);
            Grow(0.01f);
            if (Fade(10, 10, kBG)) return;
            Vel();
            break;
        default: break;
    }
    if (Bounds()) return;
    Move();
    Animate();
}

void HovraObject::UpdatePillar811() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 3 || s == 4) {
        if (contactState == 6) {
            contactState = 0;
            ++remainingHits;
        } else if (contactState == 4 && S(0) < 5) {
            contactState = 0;
            ++remainingHits;
            ++S(0);
        }
        if ((s == 0 || s == 3) && actionTicks == 6 && OwnerLevel(1) >= 4)
            Emit(811, x + static_cast<float>(facing) * 100.0f, y,
                 {0.0f, 0.0f, s == 0 ? 3.0f : 4.0f});
    } else if (s == 1) {
        SetP(1, P(1) * 0.9f);
        Vel();
        if (Fade(10, 9)) return;
        x += static_cast<float>(facing) * speedX;
        y += speedY * 0.25f;
    } else if (s == 2) {
        Grow(0.4f);
        if (Fade(30, 30, kBlue | kGreen)) return;
    }
    if (Animate()) return;
    if (EnteredSequence(1) || EnteredSequence(4) || EnteredSequence(5)) End();
}

void HovraObject::UpdateRunner812() {
    auto knockAway = [this] {
        SelectSequence(4);
        speedX = -4.0f;
        speedY = 10.0f;
        remainingHits = 0;
    };
    switch (sequenceIndex) {
        case 0:
        case 1:
            if (BreakOnOwnerHit(0, 2, 0)) {
                End();
                return;
            }
            if (speedY > 3.0f) F(0) = -0.1f;
            if (speedY < -3.0f) F(0) = 0.1f;
            speedY += F(0);
            if (health < 0 || contactState != 0) {
                knockAway();
                return;
            }
            break;
        case 2:
        case 3:
            if (Owner() && Owner()->IsInHitReaction()) {
                for (int i = 0; i < 2; ++i) SpawnEffect(201, x, y, facing, 1);
                End();
                return;
            }
            if (health < 0 || contactState != 0) {
                knockAway();
                return;
            }
            if (sequenceIndex == 2) {
                speedY -= 0.3f;
                if (Lands()) {
                    y = GetGroundHeight();
                    NextSequence();
                    speedY = 0.0f;
                    speedX = static_cast<float>(HovraRandom(4) + 6);
                    return;
                }
            } else if (GetGroundHeight() > y) {
                knockAway();
                return;
            } else if (GetGroundHeight() < y) {
                SelectSequence(2);
                return;
            }
            break;
        case 4:
        case 5:
            if (hovra::MassSettles(*this, GetGroundHeight())) return;
            break;
        case 7:
            if (Fade(30, 30, kBlue | kGreen)) return;
            break;
        default: break;
    }
    Move();
    if (Bounds()) return;
    Animate();
}

void HovraObject::UpdateShot816() {
    switch (sequenceIndex) {
        case 0:
            if (BreakOnOwnerHit(0, 0, 3)) {
                End();
                return;
            }
            CountGrazeAndRearm(5);
            CountClashAndRearm(3);
            if (S(0) == 0) {
                if (contactState != 0) {
                    S(0) = 1;
                    SetScale(3.0f);
                    return;
                }
                if (actionTicks % 10 == 0) EmitScattered(816, 25.0f, {0.0f, 0.0f, 1.0f}, -1);
                if (actionTicks > 89) {
                    S(0) = 1;
                    SetScale(3.0f);
                    return;
                }
            } else {
                Shrink(0.9f);
                if (Fade(15, 14)) return;
            }
            Vel();
            SetP(1, std::max(P(1) * 0.96f, 0.5f));
            Move();
            break;
        case 1:
            if (Fade(13, 12)) return;
            Shrink(0.94f);
            speedY -= 0.1f;
            Move();
            break;
        case 2:
            SetP(1, P(1) * 0.9f);
            Vel();
            if (Fade(10, 9)) return;
            x += static_cast<float>(facing) * speedX;
            y += speedY * 0.25f;
            break;
        case 3:
            Grow(0.4f);
            if (Fade(20, 20, kBlue | kGreen)) return;
            break;
        default: break;
    }
    if (Bounds()) return;
    Animate();
}

void HovraObject::UpdateOrbs817() {
    const int16_t s = sequenceIndex;
    auto drift = [this] {
        rotationZ += F(0);
        F(0) *= 0.95f;
        Grow(0.005f);
        SetP(1, std::max(P(1) - 0.25f, 0.0f));
        Vel();
    };
    switch (s) {
        case 0: {
            const Hovra* o = Owner();
            const float r = o ? o->workFloats[0] : 0.0f;
            if (o) {
                x = o->x + CosDeg(P(0)) * r;
                y = o->y + SinDeg(P(0)) * r + 100.0f;
            }
            if (actionTicks % 8 == 0)
                Emit(817, x, y,
                     {static_cast<float>(HovraRandom(360)), static_cast<float>(HovraRandom(5) + 5),
                      1.0f});
            if (r <= 0.0f) {
                End();
                return;
            }
            break;
        }
        case 1:
        case 2:
            rotationZ += F(0);
            F(1) += 0.1f;
            F(0) *= 0.95f;
            Grow(0.005f);
            SetP(1, std::max(P(1) - 0.25f, 0.0f));
            Vel();
            speedY += F(1);
            if (actionTicks > 1 && Fade(10, 9)) return;
            Move();
            break;
        case 3:
            if (BreakOnOwnerHit(0, 0, 4)) {
                End();
                return;
            }
            Vel();
            SetP(1, std::max(P(1) - 0.5f, 1.0f));
            if (actionTicks < 60 && remainingHits > 0) {
                if (actionTicks % 2 == 0)
                    Emit(817, x, y,
                         {static_cast<float>(HovraRandom(360)),
                          static_cast<float>(HovraRandom(5) + 2), 4.0f});
                Move();
            } else {
                End();
                return;
            }
            break;
        case 4:
            drift();
            if (Fade(8, 7)) return;
            Move();
            break;
        case 5:
            drift();
            if (actionTicks <= 10) {
                SetAlpha(Alpha() > 220 ? 255 : static_cast<uint8_t>(Alpha() + 30));
            } else if (Fade(5, 4)) {
                return;
            }
            Move();
            break;
        default: break;
    }
    Animate();
}

void HovraObject::UpdateGuardSpark998() {
    rotationZ += 5.0f;
    Hovra* o = Owner();
    if (sequenceIndex == 0 && o) {
        const int16_t a = o->actionId;
        const float dx = a >= 154 && a <= 157 ? 57.0f : a == 158 ? 100.0f : 94.0f;
        x = o->x + static_cast<float>(facing) * dx;
        y = o->y + 60.0f;
        if (a < 150 || a > 158) {
            NextSequence();
            o->GuardSparkShown() = 0;
        }
    }
    if (sequenceIndex == 1 && Fade(10, 9)) return;
    Animate();
}

void HovraObject::UpdatePuff999() {
    const int16_t s = sequenceIndex;
    if (s == 0 || s == 1) {
        rotationZ += F(0);
        F(1) += 0.1f;
        F(0) *= 0.95f;
        Grow(0.005f);
        SetP(1, std::max(P(1) * 0.95f, s == 0 ? 1.0f : 0.0f));
        Vel();
        speedY += F(1);
        if (s == 0 && actionTicks > 4 && Fade(3, 2)) return;
        if (s == 1 && actionTicks >= 2 && Fade(12, 11)) return;
        Move();
    }
    Animate();
}

}  // namespace dorna
