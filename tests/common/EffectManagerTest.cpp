#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/battle/EffectManager.h"
#include "tests/fixtures/Fixtures.h"
#include "tools/PatternFormat.h"

namespace {

using tools::PatternFile;
using tools::PatternFrame;
using tools::PatternRecord;
using tools::PatternSequence;

// A sequence whose frames have the given durations; the first frame's
// source x marks the sequence (tag) so a test can tell sequences apart.
PatternSequence Seq(int16_t tag, std::vector<int16_t> durations, bool loop = false) {
    PatternSequence s;
    s.loop = loop ? 1 : 0;
    for (int16_t d : durations) {
        PatternFrame f;
        f.duration = d;
        f.sourceX = tag;
        f.textureIndex = 0;
        s.frames.push_back(f);
    }
    return s;
}

std::vector<uint8_t> EffectFile(std::vector<PatternRecord> records,
                                std::vector<std::string> images = {}) {
    PatternFile file;
    file.characterVariant = false;
    file.images = std::move(images);
    file.records = std::move(records);
    return tools::EncodePatternFile(file);
}

// An effect that logs its calls; Update animates and ends with the action.
struct EffectProbe : EffectAnimationObject {
    static inline std::vector<std::string>* log = nullptr;
    static inline std::function<void(EffectProbe&)> onUpdate;
    void StartAction() override {
        if (log)
            log->push_back("start " + std::to_string(actionId) + " frame " +
                           std::to_string(currentFrame ? currentFrame->sourceX : -1) + " x " +
                           std::to_string(static_cast<int>(x)));
    }
    void Update() override {
        if (log) log->push_back("update " + std::to_string(actionId));
        if (onUpdate) onUpdate(*this);
    }
    void Draw() override {
        if (log) log->push_back("draw " + std::to_string(actionId));
    }
    int16_t Tag() const { return currentFrame ? currentFrame->sourceX : -1; }
};

class EffectManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        EffectProbe::log = &log;
        EffectProbe::onUpdate = nullptr;
    }
    void TearDown() override {
        EffectProbe::log = nullptr;
        EffectProbe::onUpdate = nullptr;
    }
    bool Load(const std::vector<uint8_t>& bytes) {
        std::string error;
        return LoadEffectPatternBytes(
            bytes.data(), bytes.size(), "data/effect/",
            [this](const std::string& path) {
                paths.push_back(path);
                return static_cast<ManagedHandle>(100 + paths.size());
            },
            manager.Textures(), manager.Sequences(), manager.SequenceQueue(), &error);
    }
    EffectProbe* Create(int32_t id, int8_t layer = 1, AnimationObject* owner = nullptr) {
        return manager.CreateObject(id, 30.0f, 40.0f, 1, layer, owner);
    }
    std::vector<std::string> log, paths;
    CEffectManager<EffectProbe> manager;
};

TEST_F(EffectManagerTest, AliasesAndChainsOfTheReader) {
    // Action 5 with two further sequences, then two aliases of 7 (the later
    // is applied first and wins), then action 9.
    ASSERT_TRUE(Load(EffectFile(
        {PatternRecord::Action(5, Seq(50, {1})), PatternRecord::Continuation(Seq(51, {1})),
         PatternRecord::Continuation(Seq(52, {1})), PatternRecord::Alias(7, 5),
         PatternRecord::Alias(7, 9), PatternRecord::Action(9, Seq(90, {1}))},
        {"a.bmp", "b.bmp"})));
    EXPECT_EQ((std::vector<std::string>{"data/effect/a.bmp", "data/effect/b.bmp"}), paths);
    EXPECT_EQ((TextureList{101, 102}), manager.Textures());
    const EffectSequenceMap& map = manager.Sequences();
    ASSERT_EQ(3u, map.size());
    PatternData* first = map.at(5);
    EXPECT_EQ(first, first->next->next->next);
    EXPECT_EQ(nullptr, first->previous);
    EXPECT_EQ(first->next, first->next->next->previous);
    EXPECT_EQ(map.at(9), map.at(7));
}

TEST_F(EffectManagerTest, NavigationThroughChainsAndFrames) {
    ASSERT_TRUE(Load(EffectFile(
        {PatternRecord::Action(5, Seq(50, {2, 2})), PatternRecord::Continuation(Seq(51, {1})),
         PatternRecord::Continuation(Seq(52, {1})), PatternRecord::Action(6, Seq(60, {1})),
         PatternRecord::Action(8, Seq(80, {1}, true))})));
    EffectProbe* three = Create(5);
    EXPECT_EQ(2, three->frameCount);
    EXPECT_EQ(2, three->frameDuration);

    // Three sequences: false, false, true and back on the first.
    three->actionTicks = 9;
    EXPECT_FALSE(three->NextSequence());
    EXPECT_EQ(51, three->Tag());
    EXPECT_EQ(1, three->sequenceIndex);
    EXPECT_EQ(0, three->actionTicks);
    EXPECT_FALSE(three->NextSequence());
    EXPECT_TRUE(three->NextSequence());
    EXPECT_EQ(50, three->Tag());
    EXPECT_EQ(0, three->sequenceIndex);
    EXPECT_EQ(2, three->frameCount);

    // PreviousSequence at the first only restarts frame 0.
    three->SetFrame(1);
    three->actionTicks = 4;
    three->PreviousSequence();
    EXPECT_EQ(0, three->frameIndex);
    EXPECT_EQ(4, three->actionTicks);
    EXPECT_EQ(0, three->sequenceIndex);

    // SelectSequence (3) wraps to the first but keeps the index.
    three->SelectSequence(3);
    EXPECT_EQ(50, three->Tag());
    EXPECT_EQ(3, three->sequenceIndex);
    three->SelectSequence(2);
    EXPECT_EQ(52, three->Tag());
    three->PreviousSequence();
    EXPECT_EQ(51, three->Tag());
    EXPECT_EQ(1, three->sequenceIndex);
    three->SelectSequence(0);
    EXPECT_EQ(50, three->Tag());
    EXPECT_EQ(0, three->sequenceIndex);

    // One sequence: stays, index and ticks 0, frame 0, true.
    EffectProbe* one = Create(6);
    one->sequenceIndex = 3;
    one->actionTicks = 5;
    EXPECT_TRUE(one->NextSequence());
    EXPECT_EQ(0, one->sequenceIndex);
    EXPECT_EQ(0, one->actionTicks);
    EXPECT_EQ(60, one->Tag());

    // A one-frame sequence: NextFrame is true every call without the loop
    // flag and never with it.
    EffectProbe* looping = Create(8);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(one->NextFrame());
        EXPECT_FALSE(looping->NextFrame());
    }
    three->SetFrame(0);
    EXPECT_FALSE(three->NextFrame());
    EXPECT_TRUE(three->NextFrame());
    three->PreviousFrame();
    EXPECT_EQ(1, three->frameIndex);
}

TEST_F(EffectManagerTest, CutFrameShortGoesOnAsTheFramesEndWouldHave) {
    // Two sequences of three frames, then a looping one of two.
    ASSERT_TRUE(Load(EffectFile({PatternRecord::Action(5, Seq(50, {9, 9, 9})),
                                 PatternRecord::Continuation(Seq(51, {9, 9, 9})),
                                 PatternRecord::Action(8, Seq(80, {9, 9}, true))})));
    EffectProbe* e = Create(5);
    e->actionTicks = 4;
    // Mid-sequence: one frame on, in the same sequence.
    EXPECT_FALSE(e->CutFrameShort());
    EXPECT_EQ(0, e->sequenceIndex);
    EXPECT_EQ(1, e->frameIndex);
    EXPECT_EQ(0, e->frameTimer);
    EXPECT_EQ(4, e->actionTicks);
    // The last frame: on into the next sequence's first frame.
    e->SetFrame(2);
    EXPECT_FALSE(e->CutFrameShort());
    EXPECT_EQ(1, e->sequenceIndex);
    EXPECT_EQ(0, e->frameIndex);
    EXPECT_EQ(51, e->Tag());
    EXPECT_EQ(0, e->actionTicks);
    // The last sequence's last frame: the chain came round.
    e->SetFrame(2);
    EXPECT_TRUE(e->CutFrameShort());
    EXPECT_EQ(0, e->sequenceIndex);
    EXPECT_EQ(50, e->Tag());
    // A looping sequence's last frame starts it over, as its end would.
    EffectProbe* looping = Create(8);
    looping->SetFrame(1);
    EXPECT_FALSE(looping->CutFrameShort());
    EXPECT_EQ(0, looping->frameIndex);
    EXPECT_EQ(0, looping->sequenceIndex);
}

TEST_F(EffectManagerTest, CreateRunsStartActionOnThePlacedFirstFrame) {
    ASSERT_TRUE(Load(EffectFile({PatternRecord::Action(5, Seq(50, {3}))})));
    AnimationObject* owner = Create(5);
    log.clear();
    EffectProbe* p = Create(5, -1, owner);
    EXPECT_EQ((std::vector<std::string>{"start 5 frame 50 x 30"}), log);
    EXPECT_EQ(owner, p->owner);
    EXPECT_EQ(&manager.Textures(), p->textures);
    EXPECT_EQ(-1, p->layer);
    EXPECT_EQ(1, p->alive);
}

TEST_F(EffectManagerTest, UpdateSweepsAndSpawnsJoinTheSameTick) {
    ASSERT_TRUE(Load(EffectFile({PatternRecord::Action(1, Seq(10, {1})), PatternRecord::Alias(2, 1),
                                 PatternRecord::Alias(3, 1), PatternRecord::Alias(4, 1)})));
    Create(1, 1);
    Create(2, 7);  // a layer never drawn is still updated and swept
    Create(3, 2);
    EffectProbe::onUpdate = [this](EffectProbe& p) {
        if (p.actionId == 1) Create(4, 2);
        if (p.actionId == 2) p.alive = 0;
    };
    EffectProbe::log = nullptr;
    std::vector<std::string> updates;
    EffectProbe::onUpdate = [&, spawn = EffectProbe::onUpdate](EffectProbe& p) {
        updates.push_back("update " + std::to_string(p.actionId));
        spawn(p);
    };
    manager.Update();
    EXPECT_EQ((std::vector<std::string>{"update 1", "update 2", "update 3", "update 4"}), updates);
    EXPECT_EQ(3u, manager.Objects().size());
    EffectProbe::log = &log;
    log.clear();
    manager.Draw(2);
    EXPECT_EQ((std::vector<std::string>{"draw 3", "draw 4"}), log);
}

TEST_F(EffectManagerTest, ForgetOwnerChangesOnlyMatchingLinks) {
    ASSERT_TRUE(Load(EffectFile({PatternRecord::Action(5, Seq(50, {1}))})));
    EffectProbe* a = Create(5);
    EffectProbe* b = Create(5);
    EffectProbe* ofA = Create(5, 1, a);
    EffectProbe* ofB = Create(5, 1, b);
    manager.ForgetOwner(a);
    EXPECT_EQ(nullptr, ofA->owner);
    EXPECT_EQ(b, ofB->owner);
    EXPECT_EQ(4u, manager.Objects().size());
}

TEST_F(EffectManagerTest, LoadFromDiskPreallocatesAndReleaseKeepsSequences) {
    fixtures::TempDir dir(true);
    fixtures::WriteBytes(dir.File("data/effect/effect.pat"),
                         EffectFile({PatternRecord::Action(5, Seq(50, {1}))}));
    fixtures::WriteBytes(dir.File("data/other/effect.pat"),
                         EffectFile({PatternRecord::Action(5, Seq(55, {1})),
                                     PatternRecord::Action(6, Seq(60, {1}))}));

    CEffectManager<EffectProbe> none;
    none.Load("data/effect/effect.pat", 0);
    EXPECT_EQ(0u, none.PoolSlots());
    none.CreateObject(5, 0, 0, 1, 1, nullptr);
    EXPECT_EQ(1u, none.PoolSlots());

    CEffectManager<EffectProbe> m;
    m.Load("data/missing.pat", 4);  // no sequences, but the pool is filled
    EXPECT_TRUE(m.Sequences().empty());
    EXPECT_EQ(4u, m.PoolSlots());
    m.Load("data/effect/effect.pat", 4);
    ASSERT_EQ(1u, m.Sequences().size());
    m.CreateObject(5, 0, 0, 1, 1, nullptr);
    m.Release();
    EXPECT_TRUE(m.Objects().empty());
    EXPECT_EQ(1u, m.Sequences().size());
    // A second file adds; its id 5 replaces the first file's.
    m.Load("data/other/effect.pat", 0);
    EXPECT_EQ(2u, m.Sequences().size());
    EXPECT_EQ(2u, m.SequenceQueue().size() - 1);
    EXPECT_EQ(55, m.CreateObject(5, 0, 0, 1, 1, nullptr)->Tag());
}

TEST_F(EffectManagerTest, DamagedFileKeepsCompleteSequences) {
    std::vector<uint8_t> bytes = EffectFile(
        {PatternRecord::Action(5, Seq(50, {1})), PatternRecord::Action(6, Seq(60, {1, 1}))});
    bytes.resize(bytes.size() - 3);
    EXPECT_FALSE(Load(bytes));
    EXPECT_EQ(1u, manager.Sequences().size());
    EXPECT_EQ(1u, manager.Sequences().count(5));
}

TEST_F(EffectManagerTest, FileSpoiledInItsFirstRecordLeavesEffectsBlankInEveryBuild) {
    std::vector<uint8_t> bytes = EffectFile({PatternRecord::Action(5, Seq(50, {1, 1}))});
    // The frame count after the record count, the id and the loop flag.
    constexpr size_t kFrameCountAt = 3 + 4 + 4 + 1;
    for (int i = 0; i < 4; ++i)
        bytes.at(kFrameCountAt + i) = static_cast<uint8_t>(40000 >> (8 * i));
    EXPECT_FALSE(Load(bytes));
    ASSERT_TRUE(manager.Sequences().empty());
    // As with a missing file: the blank sequence, which ends on its first step.
    EffectProbe* e = Create(5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->currentSequence, BlankEffectSequence());
    EXPECT_TRUE(e->AdvanceFrame());
}

TEST_F(EffectManagerTest, EarlierManagerReadsTheEarlierLayout) {
    // Version 5 and a blended frame: the later layout would read a second
    // scale there, the earlier one has a single scale for both axes.
    PatternSequence blended = Seq(50, {2});
    blended.frames[0].renderType = 2;
    blended.frames[0].blend.scaleX = 200;
    PatternFile file;
    file.characterVariant = false;
    file.earlier = true;
    file.version = 5;
    file.records = {PatternRecord::Action(5, blended), PatternRecord::Action(6, Seq(60, {3}))};
    fixtures::TempDir dir(true);
    fixtures::WriteBytes(dir.File("data/effect/effect.pat"), tools::EncodePatternFile(file));

    CEffectManager<EffectProbe> m(PatternFormat::Earlier);
    m.Load("data/effect/effect.pat", 0);
    ASSERT_EQ(2u, m.Sequences().size());
    ASSERT_TRUE(m.Sequences().at(5)->frames.at(0).blend);
    EXPECT_FLOAT_EQ(2.0f, m.Sequences().at(5)->frames[0].blend->scaleX);
    EXPECT_FLOAT_EQ(2.0f, m.Sequences().at(5)->frames[0].blend->scaleY);
    EXPECT_EQ(60, m.CreateObject(6, 0, 0, 1, 1, nullptr)->Tag());
}

}  // namespace
