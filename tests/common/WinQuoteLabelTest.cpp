// The win quote's label choice both games' battles make: the family drawn
// from the budget, the labels counted, one picked.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/battle/BattleSteps.h"

namespace {

struct LabelCase {
    const char* what;
    std::set<std::string> labels;
    bool unboundedU;               // every "bexlaU<n>" exists (128 and more)
    std::vector<uint32_t> draws;   // the generator's answers, in turn
    std::string chosen;            // "" none
    std::vector<uint32_t> limits;  // the n of each draw asked for
};

TEST(WinQuoteLabel, FamilyAndLabelFollowTheDrawsAndTheLabelsPresent) {
    const std::set<std::string> all = {"bexlaR0", "bexlaR1", "bexlaU0", "bexla0",
                                       "bexla1",  "bexla2",  "common0", "common1"};
    const LabelCase cases[] = {
        {"R drawn at once", all, false, {0, 1}, "bexlaR1", {10, 2}},
        {"R passed, U drawn from 9", all, false, {1, 5, 0}, "bexlaU0", {10, 9, 1}},
        {"R and U passed, the name family from 3",
         all,
         false,
         {1, 6, 2, 2},
         "bexla2",
         {10, 9, 3, 3}},
        // A draw of n itself passes the name family too; the budget is then
        // spent and the common family is taken without a draw.
        {"every family passed", all, false, {1, 6, 3, 0}, "common0", {10, 9, 3, 2}},
        {"a drawn family without labels keeps the budget",
         {"bexlaU0", "common0"},
         false,
         {0, 3, 0},
         "bexlaU0",
         {10, 10, 1}},
        {"128 labels or more are not a family",
         {"common0", "common1"},
         true,
         {1, 0, 3, 5, 1},
         "common1",
         {10, 9, 9, 6, 2}},
        {"only common labels",
         {"common0", "common1"},
         false,
         {0, 0, 0, 0, 1},
         "common1",
         {10, 10, 10, 10, 2}},
        {"no labels at all", {}, false, {0, 0, 0, 0}, "", {10, 10, 10, 10}},
        {"a pick of n is held to the last label", all, false, {0, 2}, "bexlaR1", {10, 2}},
    };
    for (const LabelCase& c : cases) {
        std::vector<uint32_t> limits;
        size_t next = 0;
        std::string current;
        const std::string chosen = battle_steps::ChooseWinQuoteLabel(
            "bexla",
            [&](const char* label) {
                const std::string l = label;
                const bool ok =
                    c.labels.count(l) != 0 || (c.unboundedU && l.rfind("bexlaU", 0) == 0);
                if (ok) current = l;
                return ok;
            },
            [&](uint32_t n) {
                limits.push_back(n);
                return next < c.draws.size() ? c.draws[next++] : 0u;
            });
        EXPECT_EQ(chosen, c.chosen) << c.what;
        EXPECT_EQ(limits, c.limits) << c.what;
        // The script is left at the chosen label (jumped to last).
        if (!c.chosen.empty()) {
            EXPECT_EQ(current, c.chosen) << c.what;
        }
    }
}

}  // namespace
