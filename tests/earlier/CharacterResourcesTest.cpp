// A fighter's pattern file read into the earlier frame records (rings of
// sequences, aliases, replaced ids, boxes), and everything LoadResources
// reads from the game folder.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/battle/ObjectSeam.h"
#include "earlier/battle/Seams.h"
#include "engine/Package.h"
#include "tests/earlier/TestFighter.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tests/fixtures/ScopedSeam.h"
#include "tools/PatternFormat.h"

namespace dorna::resources_test {

using tools::PatternFrame;
using tools::PatternRecord;
using tools::PatternSequence;

PatternSequence Sequence(int16_t cancelLevel, int frames, int16_t firstDuration = 1) {
    PatternSequence s;
    s.cancelLevel = cancelLevel;
    s.secondLevel = static_cast<int16_t>(cancelLevel + 100);
    for (int i = 0; i < frames; ++i) {
        PatternFrame f;
        f.duration = static_cast<int16_t>(firstDuration + i);
        s.frames.push_back(f);
    }
    return s;
}

std::vector<uint8_t> Encode(std::vector<PatternRecord> records,
                            std::vector<std::string> images = {}) {
    tools::PatternFile file;
    file.earlier = true;
    file.version = 7;  // ignored by the earlier layout
    file.images = std::move(images);
    file.records = std::move(records);
    return tools::EncodePatternFile(file);
}

struct Loaded {
    SequenceMap map;
    SequenceStore store;
    ::TextureList textures;
    std::string error;
    bool ok = false;
    explicit Loaded(const std::vector<uint8_t>& bytes) {
        ok = LoadFighterPatternBytes(bytes.data(), bytes.size(), "t", nullptr, map, store, textures,
                                     &error);
    }
};

TEST(EarlierFighterPattern, RingsReplacedIdsAndAliases) {
    const std::vector<uint8_t> bytes = Encode({
        PatternRecord::Action(10, Sequence(1, 1)),
        PatternRecord::Continuation(Sequence(2, 2)),
        PatternRecord::Continuation(Sequence(3, 1)),
        PatternRecord::Action(20, Sequence(4, 1)),
        PatternRecord::Alias(30, 10),               // new id: 10's sequences
        PatternRecord::Alias(20, 10),               // 20 exists and keeps its own
        PatternRecord::Alias(31, 99),               // no such source: nothing
        PatternRecord::Action(20, Sequence(5, 1)),  // replaces the first 20
        PatternRecord::Alias(32, 40),               // resolved after every entry is read
        PatternRecord::Action(40, Sequence(6, 1)),
    });
    Loaded l(bytes);
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_EQ(l.store.size(), 6u) << "a replaced id's sequences stay in the store";

    const CharacterPatternData* first = l.map.at(10);
    ASSERT_NE(first->next, nullptr);
    const CharacterPatternData* second = first->next;
    const CharacterPatternData* third = second->next;
    EXPECT_EQ(first->previous, nullptr);
    EXPECT_EQ(second->previous, first);
    EXPECT_EQ(third->previous, second);
    EXPECT_EQ(third->next, first) << "the ring closes";
    EXPECT_EQ(second->cancelLevel, 2);
    EXPECT_EQ(second->secondLevel, 102);
    EXPECT_EQ(second->frames.size(), 2u);

    EXPECT_EQ(l.map.at(20)->cancelLevel, 5) << "the later entry of an id wins";
    EXPECT_EQ(l.map.at(20)->next, l.map.at(20));
    EXPECT_EQ(l.map.at(30), first);
    EXPECT_EQ(l.map.count(31), 0u);
    EXPECT_EQ(l.map.at(32), l.map.at(40));
}

// The ring of three as a fighter plays it: the third sequence's end leads
// back to the first and reports the end of the animation.
TEST(EarlierFighterPattern, ThirdSequenceOfARingWrapsAndEnds) {
    const std::vector<uint8_t> bytes = Encode({
        PatternRecord::Action(640, Sequence(0, 1)),
        PatternRecord::Continuation(Sequence(0, 1)),
        PatternRecord::Continuation(Sequence(0, 1)),
    });
    PlayerSetup setup;
    dornatest::TestFighter f(setup, {});
    ASSERT_TRUE(LoadFighterPatternBytes(bytes.data(), bytes.size(), "t", nullptr, f.ownSequenceMap,
                                        f.sequenceStore, f.ownTextures, nullptr));
    f.SetAction(640);
    const CharacterPatternData* first = f.currentSequence;
    EXPECT_FALSE(f.NextSequence());
    EXPECT_FALSE(f.NextSequence());
    EXPECT_EQ(f.sequenceIndex, 2);
    EXPECT_TRUE(f.NextSequence()) << "end of the animation";
    EXPECT_EQ(f.currentSequence, first);
    EXPECT_EQ(f.sequenceIndex, 0);
}

TEST(EarlierFighterPattern, FrameFieldsBoxesAndBlendCodes) {
    PatternSequence s = Sequence(0, 3);
    PatternFrame& hit = s.frames[0];
    for (size_t i = 0; i < hit.attackValues.size(); ++i)
        hit.attackValues[i] = static_cast<int16_t>(10 * i + 1);
    hit.knockBackX = 250;
    hit.knockBackY = -150;
    hit.hitSound = 7;
    hit.hitEffect = 8;
    hit.hitLevelField = 0x0305;
    hit.ownerFlagBits = 0x41;
    hit.frameFlags = 0x1000000 | 0x4;
    hit.attackFlags = 0x802;
    hit.pushBox = tools::PatternBox{-10, -80, 10, 0};
    hit.hurtBoxes = {{-5, -70, 5, 0}};
    hit.attackBoxes = {{{10, -50, 60, -30}, std::nullopt},
                       {{0, 0, 5, 5}, tools::PatternEdges{1, 2, 3, 4}}};
    // Blend codes 0..2 give modes 1..3; any other code names none.
    s.frames[1].renderType = 2;
    s.frames[1].blend.code = 1;
    s.frames[1].blend.scaleX = 150;
    s.frames[1].blend.alpha = 0x80;
    s.frames[2].renderType = 2;
    s.frames[2].blend.code = 3;
    Loaded l(Encode({PatternRecord::Action(300, s)}));
    ASSERT_TRUE(l.ok) << l.error;
    const std::vector<CharacterFrameData>& frames = l.map.at(300)->frames;
    ASSERT_EQ(frames.size(), 3u);

    const CharacterFrameData& f = frames[0];
    for (int i = 0; i < CharacterFrameData::kAttackValues; ++i)
        EXPECT_EQ(f.attackValues[i], 10 * i + 1) << i;
    EXPECT_FLOAT_EQ(f.knockBackX, 2.5f);
    EXPECT_FLOAT_EQ(f.knockBackY, -1.5f);
    EXPECT_EQ(f.hitSound, 7);
    EXPECT_EQ(f.hitEffect, 8);
    EXPECT_EQ(f.hitLevel, 5) << "only the low byte";
    EXPECT_EQ(f.comboFlags, 0x41);
    EXPECT_EQ(f.attackFlags, 0x802u);
    ASSERT_TRUE(f.pushBox);
    EXPECT_EQ(*f.pushBox, (FrameBox{-10, -80, 10, 0}));
    const std::vector<FrameBox> attack{{10, -50, 60, -30}, {0, 0, 5, 5}};
    EXPECT_EQ(f.attackBoxes, attack);
    EXPECT_EQ(f.hurtBoxes, attack) << "flag 0x1000000: the attack boxes hurt";
    ASSERT_EQ(f.attackBoxEdges.size(), 2u);
    EXPECT_FALSE(f.attackBoxEdges[0]);
    ASSERT_TRUE(f.attackBoxEdges[1]);
    EXPECT_EQ(*f.attackBoxEdges[1], (OrientedBoxEdges{1, 2, 3, 4}));

    ASSERT_TRUE(frames[1].blend);
    EXPECT_EQ(frames[1].blend->blendMode, kFrameBlendAdd);
    EXPECT_FLOAT_EQ(frames[1].blend->scaleX, 1.5f);
    EXPECT_FLOAT_EQ(frames[1].blend->scaleY, 1.5f);
    EXPECT_EQ(frames[1].blend->color >> 24, 0x80u);
    ASSERT_TRUE(frames[2].blend);
    EXPECT_EQ(frames[2].blend->blendMode, 0);
}

// Ids are 16-bit in the map: a larger id must not land on its low half, and
// its further sequences go with it.
TEST(EarlierFighterPattern, IdsOutside16BitsAreNotKept) {
    Loaded l(Encode({
        PatternRecord::Action(0x10005, Sequence(1, 1)),
        PatternRecord::Continuation(Sequence(2, 1)),
        PatternRecord::Alias(6, 0x10005),
        PatternRecord::Alias(0x10007, 5),
        PatternRecord::Action(5, Sequence(3, 1)),
    }));
    ASSERT_TRUE(l.ok) << l.error;
    ASSERT_EQ(l.map.size(), 1u);
    EXPECT_EQ(l.map.at(5)->cancelLevel, 3);
    EXPECT_EQ(l.map.at(5)->next, l.map.at(5));
}

TEST(EarlierFighterPattern, TruncatedFileKeepsWhatWasComplete) {
    std::vector<uint8_t> bytes = Encode({
        PatternRecord::Action(1, Sequence(1, 1)),
        PatternRecord::Action(2, Sequence(2, 2)),
    });
    bytes.resize(bytes.size() - 3);
    Loaded l(bytes);
    EXPECT_FALSE(l.ok);
    EXPECT_FALSE(l.error.empty());
    EXPECT_EQ(l.map.count(1), 1u);
    EXPECT_EQ(l.map.count(2), 0u);
}

// A deck that records what the fighter asked it to load.
class RecordingDeck : public IBattleDeck {
public:
    void SetDeck(const std::vector<uint16_t>&) override {}
    void LoadCards(int32_t characterId, bool storySet) override {
        loads.push_back({characterId, storySet ? 1 : 0});
    }
    void ResetDrawPile(bool) override {}
    int32_t DrawCard() override { return -1; }
    bool FindCard(int32_t, BattleCardInfo*) const override { return false; }
    bool IsPileEmpty() const override { return true; }
    int32_t PileCount() const override { return 0; }
    int32_t DeckSize() const override { return 0; }
    inline static std::vector<std::vector<int32_t>> loads;
};

class LoadResourcesTest : public ::testing::Test {
protected:
    LoadResourcesTest() {
        objects_->getCharacterName = [](int32_t id) -> const char* {
            return id == 4 ? "gil" : nullptr;
        };
        character_->createBattleDeck = []() -> IBattleDeck* { return new RecordingDeck; };
        RecordingDeck::loads.clear();
    }
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphics(&error)) << error;
        g_packageIndex.Clear();
    }
    void Picture(const std::string& path, int w, int h) {
        fixtures::WritePicture32(dir_.File(path), w, h,
                                 std::vector<uint32_t>(static_cast<size_t>(w * h), 0xFF00FF00u));
    }

    fixtures::TempDir dir_{true};
    fixtures::ScopedSeam<ObjectSeam> objects_{::g_objectSeam};
    fixtures::ScopedSeam<CharacterSeam> character_{g_characterSeam};
};

TEST_F(LoadResourcesTest, ReadsTheFightersFolder) {
    PatternSequence s = Sequence(0, 1);
    s.frames[0].textureIndex = 1;
    fixtures::WriteBytes(dir_.File("data/character/gil/gil.pat"),
                         Encode({PatternRecord::Action(0, s)}, {"a.bmp", "missing.bmp", "b.bmp"}));
    Picture("data/character/gil/a.bmp", 8, 8);
    Picture("data/character/gil/b.bmp", 8, 8);
    Picture("data/character/gil/face/face000.bmp", 32, 16);
    Picture("data/character/gil/back/spell000.bmp", 4, 4);
    Picture("data/character/gil/back/spell001.bmp", 4, 4);
    Picture("data/character/gil/back/spell003.bmp", 4, 4);  // after a gap: not read

    for (uint8_t side : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(side));
        PlayerSetup setup;
        setup.character = 4;
        setup.side = side;
        setup.opponentKind = side == 1 ? kControlStoryCards : kControlComputer;
        dornatest::TestFighter f(setup, {});
        f.LoadResources();

        ASSERT_EQ(f.ownTextures.size(), 3u);
        EXPECT_NE(f.ownTextures[0], 0u);
        EXPECT_EQ(f.ownTextures[1], 0u) << "a missing picture leaves 0 at its index";
        EXPECT_NE(f.ownTextures[2], 0u);
        ASSERT_EQ(f.ownSequenceMap.count(0), 1u);
        EXPECT_EQ(f.ownSequenceMap.at(0)->frames[0].textureIndex, 1);

        EXPECT_NE(f.faceTexture, 0u);
        EXPECT_EQ(f.faceSprite.m_scaleX, side == 1 ? -1.0f : 1.0f);
        EXPECT_EQ(f.spellBackgrounds.size(), 2u);
        ASSERT_EQ(RecordingDeck::loads.size(), side + 1u);
        EXPECT_EQ(RecordingDeck::loads.back(), (std::vector<int32_t>{4, side == 1 ? 1 : 0}))
            << "the story set in control mode 2";
    }
}

// A pattern file that is there but holds nothing is a missing one that says
// so: one line names the file and what is wrong, and the fighter counts as
// without pattern data (the match then refuses to start).
TEST_F(LoadResourcesTest, APatternFileHoldingNoSequenceIsNamedAndRefused) {
    const std::string path = "data/character/gil/gil.pat";
    const std::vector<uint8_t> header = Encode({});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* said;
    };
    const Case cases[] = {
        {"an empty file", {}, "the file is empty"},
        {"0 records", header, "holds no sequences"},
        {"images but 0 records", Encode({}, {"a.bmp"}), "holds no sequences"},
        {"only aliases", Encode({PatternRecord::Alias(1, 2), PatternRecord::Alias(3, 1)}),
         "holds no sequences"},
        {"an orphan continuation only", Encode({PatternRecord::Continuation(Sequence(0, 1))}),
         "holds no sequences"},
        {"a header cut short", {header.begin(), header.begin() + 2}, "pattern header cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::WriteBytes(dir_.File(path), c.bytes);
        PlayerSetup setup;
        setup.character = 4;
        dornatest::TestFighter f(setup, {});
        f.ownPatternsRead = true;
        testing::internal::CaptureStderr();
        f.LoadCharacterPatterns();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(f.ownPatternsRead);
        EXPECT_EQ(log, "pattern " + path + ": " + c.said + "\n");
    }
}

TEST_F(LoadResourcesTest, FighterWithoutFilesLoadsNothing) {
    PlayerSetup setup;
    setup.character = 9;  // no folder name
    dornatest::TestFighter f(setup, {});
    f.LoadResources();
    EXPECT_TRUE(f.ownTextures.empty());
    EXPECT_TRUE(f.ownSequenceMap.empty());
    EXPECT_EQ(f.faceTexture, 0u);
    EXPECT_TRUE(f.spellBackgrounds.empty());
    for (ManagedHandle h : f.sounds) EXPECT_EQ(h, 0u);
}

}  // namespace dorna::resources_test
