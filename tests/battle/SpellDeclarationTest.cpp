// The spell card declaration the fighters share: the opponent's time stop,
// the card taken from the hand by its cost, and the forecast advanced only
// when the action asks for it.
#include <gtest/gtest.h>

#include "battle/SpellDeclaration.h"
#include "battle/WeatherIds.h"
#include "common/battle/Environment.h"
#include "tests/battle/TestFighter.h"

namespace {

using testfighter::MakeFighter;
using testfighter::Registration;

TEST(SpellDeclaration, StopsTimeUsesTheFrontCardAndAdvancesTheForecastOnRequest) {
    Registration registration;
    auto f = MakeFighter(0);
    const int32_t savedForecast = g_forecastWeather;
    const int32_t savedActive = g_activeWeather;
    g_activeWeather = kWeatherNone;
    for (bool forecast : {true, false}) {
        f->hand.clear();
        f->hand.push_back(HandCard{203, 2, {}});
        f->hand.push_back(HandCard{203, 2, {}});
        f->hand.push_back(HandCard{100, 1, {}});
        f->handCount = 3;
        f->pendingTimeStop = 0;
        f->usedCards.clear();
        g_forecastWeather = 3;
        DeclareSpellCard(*f, 100.0f, 50.0f, forecast);
        EXPECT_EQ(f->pendingTimeStop, kSpellDeclareStopFrames);
        ASSERT_EQ(f->hand.size(), 1u) << "the card's cost of two leaves the hand";
        EXPECT_EQ(f->hand.front().id, 100);
        EXPECT_EQ(f->handCount, 1);
        ASSERT_EQ(f->usedCards.size(), 1u);
        EXPECT_EQ(f->usedCards.front(), 203);
        EXPECT_EQ(g_forecastWeather, forecast ? 4 : 3);
    }
    g_forecastWeather = savedForecast;
    g_activeWeather = savedActive;
}

}  // namespace
