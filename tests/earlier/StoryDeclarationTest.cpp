// The story declarations of the card-driven opponents set the phase-won flag
// that the phase's end reads: a card declared and then beaten counts as
// captured in the score data. A fighter that kept a flag of its own counted
// none.
#include <gtest/gtest.h>

#include <vector>

#include "earlier/battle/Seams.h"
#include "tests/earlier/GilvaneWorld.h"
#include "tests/earlier/HovraWorld.h"
#include "tests/earlier/KessinWorld.h"
#include "tests/earlier/VashelWorld.h"
#include "tests/earlier/ZimoraWorld.h"
#include "tests/fixtures/ScopedSeam.h"

namespace {

std::vector<int32_t>* g_successes = nullptr;

// Runs `action` of a card-driven fighter with a phase card in front until it
// declares, then ends the phase; the cards the score data counted as
// captured.
template <class World>
std::vector<int32_t> CapturedAfter(int16_t action) {
    fixtures::ScopedSeam<dorna::CharacterSeam> seam{dorna::g_characterSeam};
    std::vector<int32_t> successes;
    g_successes = &successes;
    seam->countCardSuccess = [](int32_t, int32_t, int32_t card, int32_t) {
        g_successes->push_back(card);
    };
    World w;
    auto& f = *w.a;
    f.controlMode = dorna::kControlStoryCards;
    f.hand.push_back({3, 0, {}});
    f.hand.push_back({4, 0, {}});
    f.RefreshHandCount();
    f.SetAction(action);
    for (int t = 0; t < 400 && f.actionId == action && !f.phaseWon; ++t) World::Step(f);
    EXPECT_EQ(f.phaseWon, 1);
    EXPECT_TRUE(f.AdvanceStoryCardPhase());
    EXPECT_EQ(f.phaseWon, 0) << "the next phase starts undeclared";
    g_successes = nullptr;
    return successes;
}

TEST(EarlierStoryDeclaration, EveryDeclarationCountsItsCardAsCaptured) {
    const std::vector<int32_t> captured = {3};
    EXPECT_EQ(CapturedAfter<dornatest::VashelWorld>(770), captured) << "Vashel";
    EXPECT_EQ(CapturedAfter<dornatest::GilvaneWorld>(770), captured) << "Gilvane";
    EXPECT_EQ(CapturedAfter<dornatest::KessinWorld>(770), captured) << "Kessin";
    EXPECT_EQ(CapturedAfter<dornatest::HovraWorld>(770), captured) << "Hovra";
    EXPECT_EQ(CapturedAfter<dornatest::ZimoraWorld>(770), captured) << "Zimora 770";
    EXPECT_EQ(CapturedAfter<dornatest::ZimoraWorld>(750), captured) << "Zimora 750";
}

}  // namespace
