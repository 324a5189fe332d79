// Tovik's spell cards. Built: 615, the ring of satellites that the orbit
// commands steer. The other spell actions are not built and the decision
// refuses their cards.
#include "engine/MathUtil.h"
#include "fighters/tovik/Tovik.h"

namespace {

constexpr int32_t kSpellBackground = 5;

}  // namespace

void Tovik::Declare(float dx, float dy) {
    StopTime(40);
    PlaySystemSe(23);
    Effect(115, dx, dy);
    UseHandCard(0, 0, 60);
    CutWeatherTimerOnSkillUse();
    AdvanceWeatherForecast();
}

bool Tovik::StartSpellCard() {
    switch (actionId) {
        case 615:
            contactState = 1;
            ClearVelocity();
            actionWork5 = 0;
            actionWork1 = actionWork4 = actionWork2 = 0;
            HoldFlag() = 1;
            return true;
        default: return false;
    }
}

bool Tovik::UpdateSpellCard() {
    switch (actionId) {
        case 615:
            Support();
            ShowSpellBackground(kSpellBackground, 2);
            if (AdvanceFrame()) SetAction(0);
            if (AtIn(0, 7) && actionId == 615) {
                PlayCharacterSe(24);
                orbitLifetime = 600;
                orbitCommand = 0;
                for (int i = 0; i < 4; ++i)
                    Spawn(865, 0.0f, 100.0f, {90.0f * i, 0.0f, static_cast<float>(i)}, -1);
                for (int a = 0; a < 360; a += 45) {
                    const float p = static_cast<float>(a + 30) + static_cast<float>(RandomInt(40));
                    Spawn(848, 0.0f, 0.0f, {p, 13.0f, 2.0f}, p > 180.0f ? -1 : 1);
                }
            }
            if (AtIn(0, 3) && actionId == 615) Declare(-36.0f, 83.0f);
            return true;
        default: return false;
    }
}
