#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/battle/Pattern.h"
#include "tests/fixtures/Fixtures.h"
#include "tools/PatternFormat.h"
#include "tools/SampleBattle.h"
#include "tools/SampleEarlierBexla.h"
#include "tools/SampleEarlierGilvane.h"
#include "tools/SampleGilvane.h"

namespace {

using fixtures::Bytes;
using tools::PatternFile;
using tools::PatternFrame;
using tools::PatternRecord;
using tools::PatternSequence;

Bytes& Name(Bytes& b, const std::string& name) {
    std::vector<uint8_t> field(128, 0);
    std::copy(name.begin(), name.end(), field.begin());
    return b.Raw(field);
}

Bytes& PutBox(Bytes& b, int32_t l, int32_t t, int32_t r, int32_t bottom) {
    return b.U32(static_cast<uint32_t>(l))
        .U32(static_cast<uint32_t>(t))
        .U32(static_cast<uint32_t>(r))
        .U32(static_cast<uint32_t>(bottom));
}

// A character-variant file written by hand from the layout: one image, one
// action (id 300) of one blended frame using every field.
std::vector<uint8_t> HandCharacterFile(uint8_t version) {
    Bytes b;
    b.U8(version).U16(1);
    Name(b, "body.bmp");
    b.U32(1);                                      // records
    b.U32(300).U16(1).U16(0xFFFE).U8(1).U32(1);    // movement lock 1, cancel -2, loop, 1 frame
    b.U32(2);                                      // texture index
    b.U16(10).U16(20).U16(30).U16(40);             // source rectangle
    b.U16(0xFFF6).U16(5).U16(7).U8(2);             // pivot -10, 5; duration 7; blended
    b.U16(1).U8(0x80).U8(0x11).U8(0x22).U8(0x33);  // additive, A R G B
    if (version >= 5)
        b.U16(150).U16(50);
    else
        b.U16(150);
    b.U16(10).U16(0xFFEC).U16(90);  // rotations 10, -20, 90
    for (uint32_t v = 1; v <= 15; ++v) b.U16(v * 11);
    b.U16(250).U16(0xFF38);      // knock-back 2.5, -2
    b.U16(12).U16(34);           // hit sound, hit effect
    b.U16(0x0203);               // hit level 3, high byte dropped
    b.U8(0x18);                  // owner flag bits
    b.U32(0x811).U32(0x40000E);  // frame flags, attack flags
    b.U8(1);
    PutBox(b, -20, -80, 20, 0);  // push box
    b.U8(1);
    PutBox(b, -15, -70, 15, 0);  // one hurt box
    b.U8(2);
    PutBox(b, 10, -50, 60, -30).U8(0);  // plain attack box
    PutBox(b, 0, 0, 5, 5).U8(1);
    b.U32(3).U32(0xFFFFFFFC).U32(7).U32(8);  // its edges
    if (version >= 4) {
        for (uint32_t v = 1; v <= 6; ++v) b.U32(v * 100);
        b.U16(7).U16(8).U16(0xFFFF);
    }
    return b.Get();
}

// The same file described to the writer.
PatternFile WriterCharacterFile(uint8_t version) {
    PatternFrame f;
    f.textureIndex = 2;
    f.sourceX = 10, f.sourceY = 20, f.sourceWidth = 30, f.sourceHeight = 40;
    f.pivotX = -10, f.pivotY = 5, f.duration = 7, f.renderType = 2;
    f.blend = {1, 0x80, 0x11, 0x22, 0x33, 150, 50, 10, -20, 90};
    for (int i = 0; i < 15; ++i) f.attackValues[i] = static_cast<int16_t>((i + 1) * 11);
    f.knockBackX = 250, f.knockBackY = -200;
    f.hitSound = 12, f.hitEffect = 34, f.hitLevelField = 0x0203, f.ownerFlagBits = 0x18;
    f.frameFlags = 0x811, f.attackFlags = 0x40000E;
    f.pushBox = tools::PatternBox{-20, -80, 20, 0};
    f.hurtBoxes = {{-15, -70, 15, 0}};
    f.attackBoxes = {{{10, -50, 60, -30}, std::nullopt},
                     {{0, 0, 5, 5}, tools::PatternEdges{3, -4, 7, 8}}};
    f.anchors = {100, 200, 300, 400, 500, 600};
    f.extras = {7, 8, -1};
    PatternSequence s;
    s.movementLock = 1, s.cancelLevel = -2, s.loop = 1;
    s.frames = {f};
    PatternFile file;
    file.version = version;
    file.images = {"body.bmp"};
    file.records = {PatternRecord::Action(300, s)};
    return file;
}

struct Loaded {
    SequenceMap map;
    CharacterSequenceQueue queue;
    TextureList textures;
    std::vector<std::string> paths;
    std::string error;
    bool ok = false;

    void Load(const std::vector<uint8_t>& bytes, const std::string& folder = "f",
              PatternFormat format = PatternFormat::Later) {
        ok = LoadCharacterPatternBytes(
            bytes.data(), bytes.size(), folder,
            [this](const std::string& path) {
                paths.push_back(path);
                return static_cast<ManagedHandle>(1000 + paths.size());
            },
            map, queue, textures, &error, format);
    }
};

TEST(PatternReader, HandWrittenCharacterFrameOfEachVersion) {
    for (uint8_t version : {3, 4, 5}) {
        SCOPED_TRACE(static_cast<int>(version));
        std::vector<uint8_t> bytes = HandCharacterFile(version);
        // The writer produces the same bytes, so reader and writer are each
        // held to the layout rather than to one another.
        EXPECT_EQ(tools::EncodePatternFile(WriterCharacterFile(version)), bytes);

        Loaded l;
        l.textures = {7, 8, 9};  // three images held before: indexes shift by 3
        l.Load(bytes, "alice");
        ASSERT_TRUE(l.ok) << l.error;
        EXPECT_EQ(l.paths, std::vector<std::string>{"data/character/alice/body.bmp"});
        EXPECT_EQ(l.textures, (TextureList{7, 8, 9, 1001}));
        ASSERT_EQ(l.map.count(300), 1u);
        const CharacterPatternData& s = *l.map[300];
        EXPECT_EQ(s.movementLock, 1);
        EXPECT_EQ(s.cancelLevel, -2);
        EXPECT_EQ(s.loop, 1);
        EXPECT_EQ(s.next, &s);
        EXPECT_EQ(s.previous, nullptr);
        ASSERT_EQ(s.frames.size(), 1u);
        const CharacterFrameData& f = s.frames[0];
        EXPECT_EQ(f.textureIndex, 5);
        EXPECT_EQ(f.sourceX, 10);
        EXPECT_EQ(f.sourceY, 20);
        EXPECT_EQ(f.sourceWidth, 30);
        EXPECT_EQ(f.sourceHeight, 40);
        EXPECT_EQ(f.pivotX, -10);
        EXPECT_EQ(f.pivotY, 5);
        EXPECT_EQ(f.duration, 7);
        EXPECT_EQ(f.renderType, 2);
        ASSERT_TRUE(f.blend);
        EXPECT_EQ(f.blend->blendMode, kFrameBlendAdd);
        EXPECT_EQ(f.blend->color, 0x80112233u);
        EXPECT_FLOAT_EQ(f.blend->scaleX, 1.5f);
        // Before version 5 one scale serves both axes.
        EXPECT_FLOAT_EQ(f.blend->scaleY, version >= 5 ? 0.5f : 1.5f);
        EXPECT_EQ(f.blend->rotationX, 10.0f);
        EXPECT_EQ(f.blend->rotationY, -20.0f);
        EXPECT_EQ(f.blend->rotationZ, 90.0f);
        EXPECT_EQ(f.damage, 11);
        EXPECT_EQ(f.proration, 22);
        EXPECT_EQ(f.secondDamage, 33);
        EXPECT_EQ(f.guardValue, 44);
        EXPECT_EQ(f.recoveryDelay, 55);
        EXPECT_EQ(f.staggerValue, 66);
        EXPECT_EQ(f.limitValue, 77);
        EXPECT_EQ(f.attackerHitStop, 88);
        EXPECT_EQ(f.defenderHitStop, 99);
        EXPECT_EQ(f.attackerGuardStop, 110);
        EXPECT_EQ(f.defenderGuardStop, 121);
        EXPECT_EQ(f.cardGaugeOnHit, 132);
        EXPECT_EQ(f.cardGaugeOnGuard, 143);
        EXPECT_EQ(f.airReaction, 154);
        EXPECT_EQ(f.groundReaction, 165);
        EXPECT_FLOAT_EQ(f.knockBackX, 2.5f);
        EXPECT_FLOAT_EQ(f.knockBackY, -2.0f);
        EXPECT_EQ(f.hitSound, 12);
        EXPECT_EQ(f.hitEffect, 34);
        EXPECT_EQ(f.hitLevel, 3);
        EXPECT_EQ(f.ownerFlagBits, 0x18);
        EXPECT_EQ(f.frameFlags, 0x811u);
        EXPECT_EQ(f.attackFlags, 0x40000Eu);
        ASSERT_TRUE(f.pushBox);
        EXPECT_EQ(*f.pushBox, (FrameBox{-20, -80, 20, 0}));
        EXPECT_EQ(f.hurtBoxes, (std::vector<FrameBox>{{-15, -70, 15, 0}}));
        EXPECT_EQ(f.attackBoxes, (std::vector<FrameBox>{{10, -50, 60, -30}, {0, 0, 5, 5}}));
        ASSERT_EQ(f.attackBoxEdges.size(), 2u);
        EXPECT_FALSE(f.attackBoxEdges[0]);
        ASSERT_TRUE(f.attackBoxEdges[1]);
        EXPECT_EQ(*f.attackBoxEdges[1], (OrientedBoxEdges{3, -4, 7, 8}));
        // Version 3 has no anchor points or extra values.
        if (version >= 4) {
            EXPECT_EQ(f.anchorPoints[0].x, 100);
            EXPECT_EQ(f.anchorPoints[0].y, 200);
            EXPECT_EQ(f.anchorPoints[2].y, 600);
            EXPECT_EQ(f.extraValues[2], -1);
        } else {
            EXPECT_EQ(f.anchorPoints[2].y, 0);
            EXPECT_EQ(f.extraValues[0], 0);
        }
    }
}

TEST(PatternReader, HandWrittenEffectFile) {
    Bytes b;
    b.U8(4).U16(2);
    Name(b, "a.bmp");
    Name(b, std::string(128, 'n'));  // no terminator: the name ends at 128 bytes
    b.U32(2);
    b.U32(5).U8(0).U32(2);
    b.U32(1).U16(1).U16(2).U16(3).U16(4).U16(5).U16(6).U16(0).U8(0);  // duration 0, half size
    b.U32(0).U16(0).U16(0).U16(8).U16(8).U16(0).U16(0).U16(3).U8(2);
    b.U16(7).U8(1).U8(2).U8(3).U8(4).U16(200).U16(0).U16(0).U16(0);  // unknown blend code 7
    b.U32(0xFFFFFFFF).U32(6).U32(5);                                 // alias 6 -> 5

    PatternFileHeader header;
    std::string error;
    ASSERT_TRUE(ReadPatternHeader(b.Get().data(), b.Get().size(), &header, &error)) << error;
    EXPECT_EQ(header.version, 4);
    EXPECT_EQ(header.imageNames, (std::vector<std::string>{"a.bmp", std::string(128, 'n')}));
    EffectSequenceMap map;
    EffectSequenceQueue queue;
    PatternRecordsResult r =
        ReadEffectPatternRecords(b.Get().data(), b.Get().size(), header, map, queue);
    ASSERT_TRUE(r.complete) << r.error;
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[6], map[5]);
    const PatternData& s = *map[5];
    ASSERT_EQ(s.frames.size(), 2u);
    EXPECT_EQ(s.frames[0].textureIndex, 1);  // kept as read
    EXPECT_EQ(s.frames[0].duration, 0);
    EXPECT_FALSE(s.frames[0].blend);
    ASSERT_TRUE(s.frames[1].blend);
    EXPECT_EQ(s.frames[1].blend->blendMode, 0);  // the reader sets none
    EXPECT_EQ(s.frames[1].blend->color, 0x01020304u);
    EXPECT_FLOAT_EQ(s.frames[1].blend->scaleY, 2.0f);
}

PatternSequence Seq(int frames, int16_t duration = 1, int32_t texture = 0) {
    PatternSequence s;
    for (int i = 0; i < frames; ++i) {
        PatternFrame f;
        f.duration = duration;
        f.textureIndex = texture;
        f.sourceWidth = static_cast<int16_t>(i + 1);  // tells frames apart
        s.frames.push_back(f);
    }
    return s;
}

PatternFile CharacterFile(std::vector<PatternRecord> records, uint8_t version = 5) {
    PatternFile f;
    f.version = version;
    f.records = std::move(records);
    return f;
}

TEST(PatternReader, AliasesResolveFromLastToFirst) {
    // Aliases are applied after all sequences, last record first: a forward
    // source resolves, a source that only an earlier alias defines does not,
    // and of two records for one alias the later wins.
    Loaded l;
    l.Load(tools::EncodePatternFile(CharacterFile({
        PatternRecord::Alias(20, 10),  // source defined later in the file
        PatternRecord::Alias(30, 20),  // 20 is defined by an earlier alias record
        PatternRecord::Alias(31, 32),  // 32 is defined by a later alias record
        PatternRecord::Alias(32, 10),
        PatternRecord::Alias(40, 10),
        PatternRecord::Alias(40, 11),  // later record for 40 wins
        PatternRecord::Alias(50, 99),  // missing source: ignored
        PatternRecord::Action(10, Seq(1)),
        PatternRecord::Action(11, Seq(2)),
    })));
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_EQ(l.map.at(20), l.map.at(10));
    EXPECT_EQ(l.map.count(30), 0u);
    EXPECT_EQ(l.map.at(31), l.map.at(10));
    EXPECT_EQ(l.map.at(40), l.map.at(11));
    EXPECT_EQ(l.map.count(50), 0u);
}

TEST(PatternReader, FighterFileOverCommonSet) {
    Loaded common;
    common.Load(tools::EncodePatternFile(CharacterFile({
        PatternRecord::Action(1, Seq(1)),
        PatternRecord::Action(2, Seq(2)),
        PatternRecord::Action(3, Seq(3)),
    })));
    ASSERT_TRUE(common.ok);
    const SequenceMap commonBefore = common.map;

    // A fighter starts from copies of the common map and texture list.
    Loaded fighter;
    fighter.map = common.map;
    fighter.textures = {11, 12};
    PatternFile file = CharacterFile({
        PatternRecord::Action(2, Seq(4, 1, 1)),  // replaces the common action 2
        PatternRecord::Alias(3, 2),              // the common entry of 3 stays
        PatternRecord::Alias(7, 2),
    });
    file.images = {"x.bmp", "y.bmp"};
    fighter.Load(tools::EncodePatternFile(file), "bob");
    ASSERT_TRUE(fighter.ok) << fighter.error;
    EXPECT_EQ(fighter.textures.size(), 4u);
    EXPECT_EQ(fighter.paths,
              (std::vector<std::string>{"data/character/bob/x.bmp", "data/character/bob/y.bmp"}));
    EXPECT_EQ(fighter.map.at(1), common.map.at(1));
    EXPECT_EQ(fighter.map.at(2)->frames.size(), 4u);
    EXPECT_EQ(fighter.map.at(2)->frames[0].textureIndex, 1 + 2);  // behind the two held images
    EXPECT_EQ(fighter.map.at(3), common.map.at(3));
    EXPECT_EQ(fighter.map.at(7), fighter.map.at(2));
    EXPECT_EQ(common.map, commonBefore);  // other fighters still see the common action 2
}

TEST(PatternReader, SequenceChainsRingForwardAndLineBackward) {
    Loaded l;
    l.Load(tools::EncodePatternFile(CharacterFile({
        PatternRecord::Action(5, Seq(1)),
        PatternRecord::Continuation(Seq(2)),
        PatternRecord::Alias(6, 5),  // aliases between continuations change nothing
        PatternRecord::Continuation(Seq(3)),
        PatternRecord::Action(8, Seq(1)),
    })));
    ASSERT_TRUE(l.ok) << l.error;
    CharacterPatternData* a = l.map.at(5);
    ASSERT_EQ(a->frames.size(), 1u);
    CharacterPatternData* b = a->next;
    CharacterPatternData* c = b->next;
    EXPECT_EQ(b->frames.size(), 2u);
    EXPECT_EQ(c->frames.size(), 3u);
    EXPECT_EQ(c->next, a);
    EXPECT_EQ(a->previous, nullptr);
    EXPECT_EQ(b->previous, a);
    EXPECT_EQ(c->previous, b);
    EXPECT_EQ(l.map.at(6), a);
    EXPECT_EQ(l.map.at(8)->next, l.map.at(8));
}

TEST(PatternReader, FlagCopiesAttackBoxesToHurtBoxes) {
    PatternSequence s = Seq(2);
    for (PatternFrame& f : s.frames) {
        f.hurtBoxes = {{1, 2, 3, 4}};
        f.attackBoxes = {{{10, 20, 30, 40}, std::nullopt}, {{50, 60, 70, 80}, std::nullopt}};
    }
    s.frames[0].frameFlags = kFrameHurtFromAttackBoxes;
    s.frames[1].hurtBoxes.clear();
    s.frames[1].frameFlags = kFrameHurtFromAttackBoxes | kFrameStanding;
    PatternSequence plain = Seq(1);
    plain.frames[0].hurtBoxes = {{1, 2, 3, 4}};
    plain.frames[0].attackBoxes = {{{10, 20, 30, 40}, std::nullopt}};

    Loaded l;
    l.Load(tools::EncodePatternFile(
        CharacterFile({PatternRecord::Action(1, s), PatternRecord::Action(2, plain)})));
    ASSERT_TRUE(l.ok) << l.error;
    const std::vector<FrameBox> attacks{{10, 20, 30, 40}, {50, 60, 70, 80}};
    EXPECT_EQ(l.map.at(1)->frames[0].hurtBoxes, attacks);
    EXPECT_EQ(l.map.at(1)->frames[1].hurtBoxes, attacks);  // even with a hurt-box count of 0
    EXPECT_EQ(l.map.at(2)->frames[0].hurtBoxes, (std::vector<FrameBox>{{1, 2, 3, 4}}));
}

TEST(PatternReader, BoxCountsAreUnsigned) {
    // A count byte of 200 is 200 boxes, not a negative number.
    PatternSequence s = Seq(1);
    s.frames[0].hurtBoxes.assign(200, tools::PatternBox{1, 2, 3, 4});
    s.frames[0].attackBoxes.assign(130, tools::PatternAttackBox{{5, 6, 7, 8}, std::nullopt});
    Loaded l;
    l.Load(tools::EncodePatternFile(CharacterFile({PatternRecord::Action(1, s)})));
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_EQ(l.map.at(1)->frames[0].hurtBoxes.size(), 200u);
    EXPECT_EQ(l.map.at(1)->frames[0].attackBoxes.size(), 130u);
    EXPECT_EQ(l.map.at(1)->frames[0].attackBoxEdges.size(), 130u);
}

TEST(PatternReader, OrphanContinuationIsSkipped) {
    Loaded l;
    l.Load(tools::EncodePatternFile(CharacterFile({
        PatternRecord::Continuation(Seq(4)),
        PatternRecord::Alias(3, 1),
        PatternRecord::Action(1, Seq(2)),
    })));
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_EQ(l.map.size(), 2u);
    EXPECT_EQ(l.map.at(1)->frames.size(), 2u);
    EXPECT_EQ(l.map.at(1)->next, l.map.at(1));
    EXPECT_EQ(l.queue.size(), 1u);
}

// The byte offset of the record count of a file without images.
constexpr size_t kRecordCountAt = 3;

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(v >> (8 * i));
}

TEST(PatternReader, MalformedHeadersChangeNothing) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> names = Bytes().U8(5).U16(2).Raw(std::vector<uint8_t>(200, 'a'));
    const Case cases[] = {
        {"empty", {}},
        {"short count", {5, 1}},
        {"negative image count", Bytes().U8(5).U16(0x8000).U32(0)},
        {"names past the end", names},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded l;
        l.textures = {4};
        l.map[1] = BlankCharacterSequence();
        l.Load(c.bytes);
        EXPECT_FALSE(l.ok);
        EXPECT_FALSE(l.error.empty());
        EXPECT_EQ(l.textures, TextureList{4});
        EXPECT_EQ(l.map.size(), 1u);
        EXPECT_TRUE(l.paths.empty());
    }
}

TEST(PatternReader, MalformedRecordsKeepTheCompleteSequences) {
    // Two good actions, then a third record that each case spoils.
    const std::vector<uint8_t> good = tools::EncodePatternFile(CharacterFile({
        PatternRecord::Action(1, Seq(2)),
        PatternRecord::Alias(9, 1),
        PatternRecord::Action(2, Seq(1)),
        PatternRecord::Continuation(Seq(3)),
    }));
    const size_t thirdRecord = good.size() -
                               tools::EncodePatternFile(CharacterFile({
                                                            PatternRecord::Continuation(Seq(3)),
                                                        }))
                                   .size() +
                               kRecordCountAt + 4;
    // Frame count field of the continuation: id, lock, cancel, loop.
    const size_t frameCountAt = thirdRecord + 4 + 2 + 2 + 1;

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    auto with = [&](const char* name, auto edit) {
        std::vector<uint8_t> b = good;
        edit(b);
        cases.push_back({name, b});
    };
    with("negative frame count", [&](auto& b) { PutU32(b, frameCountAt, 0xFFFFFFFF); });
    with("frame count over 32767", [&](auto& b) { PutU32(b, frameCountAt, 40000); });
    with("frame count past the end", [&](auto& b) { PutU32(b, frameCountAt, 1000); });
    with("cut inside a frame", [&](auto& b) { b.resize(b.size() - 5); });
    with("cut inside the header", [&](auto& b) { b.resize(frameCountAt + 2); });
    with("box count past the end", [&](auto& b) {
        // The hurt-box count of the last frame becomes 255.
        b.at(b.size() - 30 - 1 - 1) = 255;
    });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded l;
        l.Load(c.bytes);
        EXPECT_FALSE(l.ok);
        EXPECT_FALSE(l.error.empty());
        ASSERT_EQ(l.map.count(1), 1u);
        ASSERT_EQ(l.map.count(2), 1u);
        EXPECT_EQ(l.map.at(9), l.map.at(1));  // aliases read before the fault resolve
        // The spoiled continuation is dropped: action 2 stays a single sequence.
        EXPECT_EQ(l.map.at(2)->next, l.map.at(2));
        EXPECT_EQ(l.queue.size(), 2u);
    }

    // A count beyond the stored records keeps all of them; a negative one reads none.
    Loaded more;
    std::vector<uint8_t> b = good;
    PutU32(b, kRecordCountAt, 5);
    more.Load(b);
    EXPECT_FALSE(more.ok);
    EXPECT_EQ(more.queue.size(), 3u);
    EXPECT_EQ(more.map.at(2)->next->next, more.map.at(2));

    Loaded negative;
    PutU32(b, kRecordCountAt, 0x80000000u);
    negative.Load(b);
    EXPECT_FALSE(negative.ok);
    EXPECT_TRUE(negative.map.empty());
}

// Fighters' and effects' lookups alike.
template <class Map>
void ExpectMissingActionFallsBack(auto* blank) {
    // Loaded data lacking the action: a fault the debug build stops on.
    Map loaded;
    loaded[1] = blank;
    decltype(blank) s = nullptr;
    EXPECT_DEBUG_DEATH(s = FindSequence(loaded, 42), "");
    if (s) {
        EXPECT_EQ(s, blank);
    }
    // No pattern file, or one spoiled from its first record (an empty map):
    // the fallback in every build.
    Map none;
    s = FindSequence(none, 42);
    EXPECT_EQ(s, blank);
    ASSERT_EQ(s->frames.size(), 1u);
    EXPECT_EQ(s->frames[0].duration, 0);
    EXPECT_EQ(s->next, s);
    EXPECT_EQ(s->loop, 0);
}

TEST(PatternReader, MissingActionFallsBackToTheBlankSequence) {
    {
        SCOPED_TRACE("fighter");
        ExpectMissingActionFallsBack<SequenceMap>(BlankCharacterSequence());
    }
    {
        SCOPED_TRACE("effect");
        ExpectMissingActionFallsBack<EffectSequenceMap>(BlankEffectSequence());
    }
}

TEST(PatternRecords, FrameCopiesOwnTheirBlendRecord) {
    CharacterFrameData a;
    a.blend = std::make_unique<FrameBlendRecord>();
    a.blend->color = 0x12345678;
    a.pushBox = FrameBox{1, 2, 3, 4};
    CharacterFrameData b = a;
    ASSERT_TRUE(b.blend);
    EXPECT_NE(b.blend.get(), a.blend.get());
    EXPECT_EQ(b.blend->color, 0x12345678u);
    EXPECT_EQ(b.pushBox, a.pushBox);
}

TEST(SampleBattleData, CommonSetAndEffectsFollowTheFrameflagRules) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (tools::ArchiveEntry& e : tools::SampleBattleEntries()) files[e.name] = std::move(e.data);
    ASSERT_EQ(files.count("data/character/common/palette000.bmp"), 1u);

    Loaded common;
    common.Load(files.at("data/character/common/common.pat"), "common");
    ASSERT_TRUE(common.ok) << common.error;
    for (const std::string& path : common.paths) EXPECT_EQ(files.count(path), 1u) << path;

    // Every reaction the shared rules start exists, with enough sequences.
    auto chainLength = [&](int id) {
        const CharacterPatternData* first = common.map.at(id);
        int n = 1;
        for (const CharacterPatternData* s = first->next; s != first; s = s->next) ++n;
        return n;
    };
    std::vector<int> ids;
    for (int id = 0; id <= 10; ++id) ids.push_back(id);
    for (int id = 50; id <= 67; ++id) ids.push_back(id);
    for (int id = 70; id <= 78; ++id) ids.push_back(id);
    for (int id :
         {88, 89, 96, 97, 98, 99, 140, 143, 144, 145, 149, 180, 181, 197, 198, 199, 300, 800})
        ids.push_back(id);
    for (int id = 150; id <= 167; ++id) ids.push_back(id);
    for (int id = 200; id <= 226; ++id) ids.push_back(id);
    for (int id : ids) ASSERT_EQ(common.map.count(id), 1u) << id;
    for (int id : {71, 72, 74, 76, 78, 89, 143, 180, 181}) EXPECT_GE(chainLength(id), 2) << id;
    for (int id : {73, 75, 88, 96, 97, 99}) EXPECT_GE(chainLength(id), 4) << id;
    EXPECT_GE(chainLength(145), 6);
    EXPECT_GE(chainLength(201), 5);

    for (const auto& [id, first] : common.map) {
        for (const CharacterFrameData& f : first->frames) {
            SCOPED_TRACE(id);
            ASSERT_GE(f.textureIndex, 0);
            ASSERT_LT(static_cast<size_t>(f.textureIndex), common.textures.size());
            EXPECT_GT(f.duration, 0);
            EXPECT_FALSE(f.hurtBoxes.empty());
            if (id != 800) {
                EXPECT_TRUE(f.pushBox);
            }
            if (id == 0 || id == 10) {
                EXPECT_EQ(f.frameFlags & (kFrameStanding | kFrameCanGuard),
                          kFrameStanding | kFrameCanGuard);
            }
            if (id == 2) {
                EXPECT_EQ(f.frameFlags & (kFrameCrouching | kFrameCanGuard),
                          kFrameCrouching | kFrameCanGuard);
            }
            if (id >= 150 && id <= 167) {
                EXPECT_TRUE(f.frameFlags & kFrameCanGuard);
            }
        }
    }
    bool attackBox = false;
    for (const CharacterFrameData& f : common.map.at(300)->frames) {
        if (f.attackBoxes.empty()) continue;
        attackBox = true;
        EXPECT_GT(f.damage, 0);
        EXPECT_GE(f.staggerValue, 100);
        EXPECT_GT(f.proration, 0);
    }
    EXPECT_TRUE(attackBox);

    PatternFileHeader header;
    std::string error;
    const std::vector<uint8_t>& effect = files.at("data/effect/effect.pat");
    ASSERT_TRUE(ReadPatternHeader(effect.data(), effect.size(), &header, &error)) << error;
    for (const std::string& name : header.imageNames)
        EXPECT_EQ(files.count("data/effect/" + name), 1u) << name;
    EffectSequenceMap map;
    EffectSequenceQueue queue;
    ASSERT_TRUE(
        ReadEffectPatternRecords(effect.data(), effect.size(), header, map, queue).complete);
    for (int id : {100, 101, 102, 106, 112, 113, 50, 71, 130, 139, 150, 165, 200, 202})
        EXPECT_EQ(map.count(id), 1u) << id;
    // Every hit effect the attacks name exists.
    for (const auto& [id, first] : common.map)
        for (const CharacterFrameData& f : first->frames)
            if (!f.attackBoxes.empty()) {
                EXPECT_EQ(map.count(f.hitEffect), 1u) << id;
            }
}

// ---- The earlier game's files: the version byte changes nothing ----------

// An earlier character file written by hand from its layout: action 300 of
// one blended frame using every field (one blend scale, nothing after the
// attack boxes), then action 301 of one plain frame, whose place shows that
// no version-dependent bytes were read before it.
std::vector<uint8_t> HandEarlierCharacterFile(uint8_t version) {
    Bytes b;
    b.U8(version).U16(1);
    Name(b, "body.bmp");
    b.U32(2);                                      // records
    b.U32(300).U16(0xFFFE).U16(9).U8(1).U32(1);    // cancel level -2, second level 9, loop
    b.U32(0x10002);                                // texture index: the low 16 bits are kept
    b.U16(10).U16(20).U16(30).U16(40);             // source rectangle
    b.U16(0xFFF6).U16(5).U16(7).U8(2);             // pivot -10, 5; duration 7; blended
    b.U16(2).U8(0x80).U8(0x11).U8(0x22).U8(0x33);  // subtractive, A R G B
    b.U16(150);                                    // the one scale
    b.U16(10).U16(0xFFEC).U16(90);                 // rotations 10, -20, 90
    for (uint32_t v = 1; v <= 15; ++v) b.U16(v * 11);
    b.U16(250).U16(0xFF38);  // knock-back 2.5, -2
    b.U16(12).U16(34);       // hit sound, hit effect
    b.U16(0x0203).U8(0x18);  // hit level 3, owner flag bits
    b.U32(0x811).U32(0x40000E);
    b.U8(1);
    PutBox(b, -20, -80, 20, 0);  // push box
    b.U8(1);
    PutBox(b, -15, -70, 15, 0);  // one hurt box
    b.U8(2);
    PutBox(b, 10, -50, 60, -30).U8(0);
    PutBox(b, 0, 0, 5, 5).U8(1);
    b.U32(3).U32(0xFFFFFFFC).U32(7).U32(8);  // its edges
    b.U32(301).U16(4).U16(0).U8(0).U32(1);   // action 301
    b.U32(0).U16(0).U16(0).U16(8).U16(8).U16(0).U16(0).U16(6).U8(1);
    for (int v = 0; v < 15 + 2 + 2; ++v) b.U16(0);
    b.U16(0).U8(0).U32(0).U32(0).U8(0).U8(0).U8(0);
    return b.Get();
}

// Bexla's orbs take the sequence of their colour (0..2) and so do the pulse
// and streaks of their explosion: an object without it ends where it would
// spawn, and says so.
TEST(SampleEarlierBexla, OrbsAndTheirBurstsHaveTheSequenceOfEachColour) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (tools::ArchiveEntry& e : tools::SampleEarlierBexlaEntries())
        files[e.name] = std::move(e.data);
    Loaded bexla;
    bexla.Load(files.at("data/character/bexla/bexla.pat"), "bexla", PatternFormat::Earlier);
    ASSERT_TRUE(bexla.ok) << bexla.error;
    for (int id : {850, 853, 854, 860, 861}) {
        ASSERT_EQ(bexla.map.count(id), 1u) << id;
        EXPECT_GE(SequenceRingLength(bexla.map.at(id)), 3) << id;
    }
}

// Gilvane's cores keep her from harm while they stand and count the damage
// they take (both games' versus barrier 856, dorna's story core 910): every
// frame of the core's sequence can be struck, or she could not be hurt until
// it ends.
TEST(SampleGilvane, HerCoresCanBeStruckInBothGames) {
    constexpr uint32_t kDestructible = 0x40;
    const struct {
        std::vector<tools::ArchiveEntry> (*entries)();
        PatternFormat format;
        std::vector<int> cores;
    } games[] = {
        {tools::SampleGilvaneEntries, PatternFormat::Later, {856}},
        {tools::SampleEarlierGilvaneEntries, PatternFormat::Earlier, {856, 910}},
    };
    for (const auto& game : games) {
        std::map<std::string, std::vector<uint8_t>> files;
        for (tools::ArchiveEntry& e : game.entries()) files[e.name] = std::move(e.data);
        Loaded gilvane;
        gilvane.Load(files.at("data/character/gilvane/gilvane.pat"), "gilvane", game.format);
        ASSERT_TRUE(gilvane.ok) << gilvane.error;
        for (int id : game.cores) {
            ASSERT_EQ(gilvane.map.count(id), 1u) << id;
            const CharacterPatternData& core = *gilvane.map.at(id);
            ASSERT_FALSE(core.frames.empty()) << id;
            for (const CharacterFrameData& f : core.frames)
                EXPECT_NE(f.frameFlags & kDestructible, 0u) << id;
        }
    }
}

TEST(EarlierPatternReader, HandWrittenCharacterFileWhateverTheVersion) {
    for (uint8_t version : {0, 3, 5, 255}) {
        SCOPED_TRACE(static_cast<int>(version));
        const std::vector<uint8_t> bytes = HandEarlierCharacterFile(version);

        // The writer with the earlier flag produces the same bytes.
        PatternFile file = WriterCharacterFile(version);
        file.earlier = true;
        file.records[0].sequence.cancelLevel = -2;
        file.records[0].sequence.secondLevel = 9;
        file.records[0].sequence.frames[0].textureIndex = 0x10002;
        file.records[0].sequence.frames[0].blend.code = 2;
        PatternSequence plain;
        plain.cancelLevel = 4;
        plain.frames = {PatternFrame{}};
        plain.frames[0].sourceWidth = plain.frames[0].sourceHeight = 8;
        plain.frames[0].duration = 6;
        file.records.push_back(PatternRecord::Action(301, plain));
        EXPECT_EQ(tools::EncodePatternFile(file), bytes);

        Loaded l;
        l.Load(bytes, "alice", PatternFormat::Earlier);
        ASSERT_TRUE(l.ok) << l.error;
        EXPECT_EQ(l.paths, std::vector<std::string>{"data/character/alice/body.bmp"});
        const CharacterPatternData& s = *l.map.at(300);
        EXPECT_EQ(s.cancelLevel, -2);
        EXPECT_EQ(s.secondLevel, 9);
        EXPECT_EQ(s.movementLock, 0);
        EXPECT_EQ(s.loop, 1);
        ASSERT_EQ(s.frames.size(), 1u);
        const CharacterFrameData& f = s.frames[0];
        EXPECT_EQ(f.textureIndex, 2);
        EXPECT_EQ(f.duration, 7);
        ASSERT_TRUE(f.blend);
        EXPECT_EQ(f.blend->blendMode, kFrameBlendSubtract);
        EXPECT_EQ(f.blend->color, 0x80112233u);
        EXPECT_FLOAT_EQ(f.blend->scaleX, 1.5f);
        EXPECT_FLOAT_EQ(f.blend->scaleY, 1.5f);
        EXPECT_EQ(f.blend->rotationY, -20.0f);
        EXPECT_EQ(f.cardGaugeOnGuard, 143);
        EXPECT_FLOAT_EQ(f.knockBackY, -2.0f);
        EXPECT_EQ(f.hitLevel, 3);
        EXPECT_EQ(f.attackFlags, 0x40000Eu);
        EXPECT_EQ(f.attackBoxes, (std::vector<FrameBox>{{10, -50, 60, -30}, {0, 0, 5, 5}}));
        ASSERT_TRUE(f.attackBoxEdges[1]);
        EXPECT_EQ(*f.attackBoxEdges[1], (OrientedBoxEdges{3, -4, 7, 8}));
        EXPECT_EQ(f.anchorPoints[2].y, 0);
        EXPECT_EQ(f.extraValues[0], 0);

        const CharacterPatternData& next = *l.map.at(301);
        EXPECT_EQ(next.cancelLevel, 4);
        ASSERT_EQ(next.frames.size(), 1u);
        EXPECT_EQ(next.frames[0].duration, 6);
        EXPECT_EQ(next.frames[0].sourceWidth, 8);
    }
}

TEST(EarlierPatternReader, AliasesResolveInFileOrder) {
    // The records of AliasesResolveFromLastToFirst: in file order a source
    // that an earlier alias defines resolves, one that a later alias defines
    // does not, and of two records for one alias the first wins.
    PatternFile file = CharacterFile({
        PatternRecord::Alias(20, 10),
        PatternRecord::Alias(30, 20),
        PatternRecord::Alias(31, 32),
        PatternRecord::Alias(32, 10),
        PatternRecord::Alias(40, 10),
        PatternRecord::Alias(40, 11),
        PatternRecord::Alias(50, 99),
        PatternRecord::Alias(11, 10),  // 11 has sequences of its own: kept
        PatternRecord::Action(10, Seq(1)),
        PatternRecord::Action(11, Seq(2)),
    });
    file.earlier = true;
    Loaded l;
    l.Load(tools::EncodePatternFile(file), "f", PatternFormat::Earlier);
    ASSERT_TRUE(l.ok) << l.error;
    EXPECT_EQ(l.map.at(20), l.map.at(10));
    EXPECT_EQ(l.map.at(30), l.map.at(10));
    EXPECT_EQ(l.map.count(31), 0u);
    EXPECT_EQ(l.map.at(32), l.map.at(10));
    EXPECT_EQ(l.map.at(40), l.map.at(10));
    EXPECT_EQ(l.map.count(50), 0u);
    EXPECT_EQ(l.map.at(11)->frames.size(), 2u);
}

TEST(EarlierPatternReader, RepeatedIdAndContinuationsBuildTheLaterChain) {
    PatternFile file = CharacterFile({
        PatternRecord::Action(5, Seq(4)),
        PatternRecord::Action(5, Seq(1)),  // replaces the map entry
        PatternRecord::Continuation(Seq(2)),
        PatternRecord::Continuation(Seq(3)),
    });
    file.earlier = true;
    Loaded l;
    l.Load(tools::EncodePatternFile(file), "f", PatternFormat::Earlier);
    ASSERT_TRUE(l.ok) << l.error;
    const CharacterPatternData* a = l.map.at(5);
    EXPECT_EQ(a->frames.size(), 1u);
    EXPECT_EQ(a->next->frames.size(), 2u);
    EXPECT_EQ(a->next->next->frames.size(), 3u);
    EXPECT_EQ(a->next->next->next, a);  // a ring of three
    EXPECT_EQ(a->previous, nullptr);
    EXPECT_EQ(l.queue.size(), 4u);  // the replaced sequence stays in the store
}

TEST(EarlierPatternReader, EveryTruncationIsReportedAndKeepsCompleteSequences) {
    // A file cut at every length: never a read past the end, always a reason,
    // and only sequences whose every frame was read.
    const std::vector<uint8_t> whole = HandEarlierCharacterFile(5);
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
        Loaded l;
        l.Load(cut, "f", PatternFormat::Earlier);
        EXPECT_FALSE(l.ok);
        EXPECT_FALSE(l.error.empty());
        EXPECT_EQ(l.map.count(301), 0u);
        if (l.map.count(300)) {
            EXPECT_EQ(l.map.at(300)->frames.size(), 1u);
        }
        EXPECT_EQ(l.queue.size(), l.map.size());
    }
}

TEST(EarlierPatternReader, BadCountsAreRefused) {
    const std::vector<uint8_t> whole = HandEarlierCharacterFile(5);
    constexpr size_t kRecordsAt = 3 + 128;
    constexpr size_t kFrameCountAt = kRecordsAt + 4 + 4 + 2 + 2 + 1;
    struct Case {
        const char* name;
        size_t at;
        uint32_t value;
        bool firstKept;
    };
    const Case cases[] = {
        {"negative record count", kRecordsAt, 0xFFFFFFFF, false},
        {"record count past the records", kRecordsAt, 3, true},
        {"negative frame count", kFrameCountAt, 0x80000000u, false},
        {"frame count over 32767", kFrameCountAt, 32768, false},
        {"frame count past the end", kFrameCountAt, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = whole;
        PutU32(bytes, c.at, c.value);
        Loaded l;
        l.Load(bytes, "f", PatternFormat::Earlier);
        EXPECT_FALSE(l.ok);
        EXPECT_FALSE(l.error.empty());
        EXPECT_EQ(l.map.count(300), c.firstKept ? 1u : 0u);
    }
    std::vector<uint8_t> negativeImages = whole;
    negativeImages[2] = 0x80;  // picture count -32767
    Loaded l;
    l.Load(negativeImages, "f", PatternFormat::Earlier);
    EXPECT_FALSE(l.ok);
    EXPECT_TRUE(l.paths.empty());
}

TEST(EarlierPatternReader, HandWrittenEffectFileWhateverTheVersion) {
    for (uint8_t version : {1, 5}) {
        SCOPED_TRACE(static_cast<int>(version));
        Bytes b;
        b.U8(version).U16(1);
        Name(b, "a.bmp");
        b.U32(3);
        b.U32(7).U8(1).U32(2);  // loops, two frames
        b.U32(0).U16(1).U16(2).U16(3).U16(4).U16(5).U16(6).U16(3).U8(2);
        b.U16(0).U8(0xFF).U8(1).U8(2).U8(3).U16(50).U16(0).U16(0).U16(45);  // alpha, 0.5, z 45
        b.U32(0).U16(0).U16(0).U16(8).U16(8).U16(0).U16(0).U16(9).U8(0);
        b.U32(0xFFFFFFFE).U8(0).U32(1);  // a second sequence of 7
        b.U32(0).U16(0).U16(0).U16(8).U16(8).U16(0).U16(0).U16(4).U8(1);
        b.U32(0xFFFFFFFF).U32(8).U32(7);

        PatternFile file;
        file.characterVariant = false;
        file.earlier = true;
        file.version = version;
        file.images = {"a.bmp"};
        PatternSequence s;
        s.loop = 1;
        s.frames.resize(2);
        s.frames[0].sourceX = 1, s.frames[0].sourceY = 2, s.frames[0].sourceWidth = 3;
        s.frames[0].sourceHeight = 4, s.frames[0].pivotX = 5, s.frames[0].pivotY = 6;
        s.frames[0].duration = 3, s.frames[0].renderType = 2;
        s.frames[0].blend = {0, 0xFF, 1, 2, 3, 50, 0, 0, 0, 45};
        s.frames[1].sourceWidth = s.frames[1].sourceHeight = 8;
        s.frames[1].duration = 9, s.frames[1].renderType = 0;
        PatternSequence t;
        t.frames.resize(1);
        t.frames[0].sourceWidth = t.frames[0].sourceHeight = 8;
        t.frames[0].duration = 4;
        file.records = {PatternRecord::Action(7, s), PatternRecord::Continuation(t),
                        PatternRecord::Alias(8, 7)};
        EXPECT_EQ(tools::EncodePatternFile(file), b.Get());

        PatternFileHeader header;
        std::string error;
        ASSERT_TRUE(ReadPatternHeader(b.Get().data(), b.Get().size(), &header, &error,
                                      PatternFormat::Earlier))
            << error;
        EffectSequenceMap map;
        EffectSequenceQueue queue;
        PatternRecordsResult r =
            ReadEffectPatternRecords(b.Get().data(), b.Get().size(), header, map, queue);
        ASSERT_TRUE(r.complete) << r.error;
        const PatternData& first = *map.at(7);
        EXPECT_EQ(map.at(8), &first);
        ASSERT_EQ(first.frames.size(), 2u);
        ASSERT_TRUE(first.frames[0].blend);
        EXPECT_EQ(first.frames[0].blend->blendMode, kFrameBlendAlpha);
        EXPECT_FLOAT_EQ(first.frames[0].blend->scaleX, 0.5f);
        EXPECT_FLOAT_EQ(first.frames[0].blend->scaleY, 0.5f);
        EXPECT_EQ(first.frames[0].blend->rotationZ, 45.0f);
        EXPECT_EQ(first.frames[1].duration, 9);
        ASSERT_NE(first.next, &first);
        EXPECT_EQ(first.next->frames.at(0).duration, 4);
        EXPECT_EQ(first.next->next, &first);
    }
}

}  // namespace
