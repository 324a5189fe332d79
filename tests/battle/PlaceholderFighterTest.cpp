// The sample data's placeholder fighter loads as a battle loads a fighter,
// with a sequence for every action the fighter framework can start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CharacterManager.h"
#include "battle/ShellSeam.h"
#include "tests/battle/TestFighter.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tools/SampleBattle.h"

namespace {

std::vector<int32_t> FrameworkActions() {
    std::vector<int32_t> ids;
    auto range = [&](int a, int b) {
        for (int id = a; id <= b; ++id) ids.push_back(id);
    };
    range(0, 10);
    range(50, 67);
    range(70, 78);
    range(88, 89);
    range(96, 99);
    range(112, 113);
    ids.push_back(115);
    range(140, 167);
    range(180, 181);
    range(197, 226);
    range(300, 301);
    range(690, 698);
    range(700, 799);
    ids.push_back(800);
    range(1002, 1260);
    return ids;
}

TEST(PlaceholderFighter, LoadsWithEveryFrameworkAction) {
    fixtures::TempDir dir(true);
    std::string error;
    ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
    for (const tools::ArchiveEntry& e : tools::SamplePlaceholderFighterEntries("placeholder"))
        fixtures::WriteBytes(dir.File(e.name), e.data);
    testfighter::Registration reg;
    // Only the fighter's own file this time.
    g_commonPatterns.map.clear();
    g_commonPatterns.queue.clear();
    g_commonPatterns.textures.clear();
    const auto savedName = g_battleShellSeam.getCharacterName;
    g_battleShellSeam.getCharacterName = [](int32_t) { return "placeholder"; };
    {
        CharacterManager manager;
        PlayerSetup setup;
        setup.side = 1;
        setup.palette = 1;
        manager.LoadCharacter(0, setup, false);
        Character* c = manager.GetCharacter(0);
        ASSERT_NE(c, nullptr);
        for (int32_t id : FrameworkActions()) {
            const CharacterPatternData* s = FindSequence(*c->sequenceMap, id);
            ASSERT_NE(s, BlankCharacterSequence()) << "action " << id;
            ASSERT_FALSE(s->frames.empty()) << "action " << id;
        }
        int sequences201 = 1;
        for (auto* s = FindSequence(*c->sequenceMap, 201); s->next && s->next->previous;
             s = s->next)
            ++sequences201;
        EXPECT_GE(sequences201, 5) << "the back dash's wall sequence";
        // The shared objects hold the last sequence their rules select (the
        // weather dust's particle, the gauge's burst, the emblem's second
        // layers, ...): past it a particle would go round to its emitter.
        const struct {
            int32_t id, last;
        } shared[] = {{1002, 1}, {1006, 1}, {1007, 3}, {1010, 1}, {1016, 3},
                      {1020, 8}, {1110, 1}, {1201, 3}, {1202, 6}, {1203, 6}};
        for (const auto& o : shared) {
            const CharacterPatternData* first = FindSequence(*c->sequenceMap, o.id);
            EXPECT_EQ(SequencePlaceInRing(first, o.last), o.last) << "object " << o.id;
        }
        const CharacterFrameData& stand = FindSequence(*c->sequenceMap, 0)->frames[0];
        EXPECT_EQ(stand.frameFlags & 0x11u, 0x11u) << "standing, can guard";
        EXPECT_TRUE(stand.pushBox.has_value());
        EXPECT_FALSE(stand.hurtBoxes.empty());
        EXPECT_TRUE(FindSequence(*c->sequenceMap, 150)->frames[0].frameFlags & 0x10u);
        bool attacks = false;
        for (const CharacterFrameData& f : FindSequence(*c->sequenceMap, 300)->frames)
            attacks = attacks || !f.attackBoxes.empty();
        EXPECT_TRUE(attacks);
        for (ManagedHandle h : c->ownTextures) EXPECT_NE(h, 0u) << "every sheet loads";
        EXPECT_NE(c->faceTexture, 0u);
        EXPECT_EQ(c->faceSprite.m_scaleX, -1.0f) << "mirrored for side 1";
        EXPECT_EQ(c->spellBackgrounds.size(), 1u);
    }
    g_battleShellSeam.getCharacterName = savedName;
}

}  // namespace
