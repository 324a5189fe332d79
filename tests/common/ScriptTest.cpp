#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Script.h"
#include "engine/FileAccess.h"
#include "tests/fixtures/Fixtures.h"

namespace {

using Words = TCommand1<std::string>;
using Pair = TCommand2<int32_t, int32_t>;
using Mixed = TCommand4<std::string, int32_t, float, float>;

// The default command keeps its whole line.
class LineCommand : public CCommandBase {
public:
    void Parse(char* text) override { line = text; }
    std::string line;
};

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        script_.RegisterCommand<Words>(1, "Label");
        script_.RegisterCommand<Pair>(2, "Sleep");
        script_.RegisterCommand<Mixed>(3, "Move");
        script_.RegisterCommand<Words>(4, "Bgm");
        script_.RegisterCommand<Words>(4, "PlayBgm");
        script_.RegisterCommand<LineCommand>(9, "");
    }
    void Load(const std::string& text) { script_.LoadFromText(text.data(), text.size()); }
    std::vector<CCommandBase*> All() {
        std::vector<CCommandBase*> out;
        while (CCommandBase* c = script_.NextCommand()) out.push_back(c);
        return out;
    }
    CScript script_;
};

TEST_F(ScriptTest, CommentsAndBlankLinesGiveNoCommands) {
    Load("# only\r\n\r\n\n#comments\n");
    EXPECT_EQ(script_.NextCommand(), nullptr);
    Load("");
    EXPECT_EQ(script_.NextCommand(), nullptr);
}

TEST_F(ScriptTest, KeywordsArgumentsAndDefaultLines) {
    Load(
        "Label:Start\r\nLabel :Start\nLabel: Start\nUnknown:more text, here\nplain text\n"
        "Label:\nSleep:3,,7\nSleep:,-4,x\nMove:name,12,1.5,-2.25\nSleep:99999999999,1\n"
        " #not a comment\nBgm:a.ogg\nPlayBgm:a.ogg\n");
    std::vector<CCommandBase*> c = All();
    ASSERT_EQ(c.size(), 13u);
    // A blank before the ':' also ends the keyword; one after it stays.
    EXPECT_EQ(static_cast<Words*>(c[0])->Arg<0>(), "Start");
    EXPECT_EQ(static_cast<Words*>(c[1])->Arg<0>(), "Start");
    EXPECT_EQ(static_cast<Words*>(c[2])->Arg<0>(), " Start");
    // Unknown keywords and lines without one keep the whole line.
    EXPECT_EQ(c[3]->m_id, 9);
    EXPECT_EQ(static_cast<LineCommand*>(c[3])->line, "Unknown:more text, here");
    EXPECT_EQ(static_cast<LineCommand*>(c[4])->line, "plain text");
    EXPECT_EQ(static_cast<Words*>(c[5])->Arg<0>(), "");
    // Empty fields vanish and later arguments move forward.
    EXPECT_EQ(static_cast<Pair*>(c[6])->Arg<0>(), 3);
    EXPECT_EQ(static_cast<Pair*>(c[6])->Arg<1>(), 7);
    EXPECT_EQ(static_cast<Pair*>(c[7])->Arg<0>(), -4);
    EXPECT_EQ(static_cast<Pair*>(c[7])->Arg<1>(), 0);  // no digits
    auto* move = static_cast<Mixed*>(c[8]);
    EXPECT_EQ(move->Arg<0>(), "name");
    EXPECT_EQ(move->Arg<1>(), 12);
    EXPECT_FLOAT_EQ(move->Arg<2>(), 1.5f);
    EXPECT_FLOAT_EQ(move->Arg<3>(), -2.25f);
    EXPECT_EQ(static_cast<Pair*>(c[9])->Arg<0>(), INT32_MAX);  // saturates
    EXPECT_EQ(static_cast<LineCommand*>(c[10])->line, " #not a comment");
    // One class under two keywords with one id: the same command.
    EXPECT_EQ(c[11]->m_id, 4);
    EXPECT_EQ(c[12]->m_id, 4);
    EXPECT_EQ(static_cast<Words*>(c[12])->Arg<0>(), "a.ogg");
}

TEST_F(ScriptTest, CommandsKnowTheirFileLine) {
    Load("# one\r\n\r\nSleep:1,2\rLabel:x\n\n\nplain\n");
    std::vector<CCommandBase*> c = All();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0]->m_line, 3);
    EXPECT_EQ(c[1]->m_line, 4);
    EXPECT_EQ(c[2]->m_line, 7);
}

TEST_F(ScriptTest, MissingArgumentsAreZeroOrEmpty) {
    script_.RegisterCommand<TCommand3<std::string, int32_t, bool>>(5, "Three");
    script_.RegisterCommand<TCommand4<uint8_t, uint8_t, uint8_t, uint8_t>>(6, "Bytes");
    Load("Three:\nBytes:256,257,-1\n");
    auto* three = static_cast<TCommand3<std::string, int32_t, bool>*>(script_.NextCommand());
    EXPECT_EQ(three->Arg<0>(), "");
    EXPECT_EQ(three->Arg<1>(), 0);
    EXPECT_FALSE(three->Arg<2>());
    auto* bytes =
        static_cast<TCommand4<uint8_t, uint8_t, uint8_t, uint8_t>*>(script_.NextCommand());
    EXPECT_EQ(bytes->Arg<0>(), 0);
    EXPECT_EQ(bytes->Arg<1>(), 1);
    EXPECT_EQ(bytes->Arg<2>(), 255);
    EXPECT_EQ(bytes->Arg<3>(), 0);
}

TEST_F(ScriptTest, TheFirstRegistrationOfAKeywordWins) {
    script_.RegisterCommand<Pair>(7, "Label");
    Load("Label:x\n");
    CCommandBase* c = script_.NextCommand();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_id, 1);
    EXPECT_EQ(static_cast<Words*>(c)->Arg<0>(), "x");
}

TEST_F(ScriptTest, WithoutADefaultClassUnknownLinesAreDropped) {
    CScript bare;
    bare.RegisterCommand<Pair>(2, "Sleep");
    const std::string text = "what\nSleep:1,2\nOther:3\n";
    bare.LoadFromText(text.data(), text.size());
    EXPECT_EQ(bare.CommandCount(), 1u);
}

TEST_F(ScriptTest, AFailedLoadKeepsTheCommandsAndCursor) {
    fixtures::TempDir dir(true);
    g_useConvertedResources = false;
    fixtures::WriteText(dir.File("a.txt"), "Label:one\nLabel:two\n");
    fixtures::WriteText(dir.File("b.txt"), "Sleep:1,2\n");
    ASSERT_TRUE(script_.Load("a.txt"));
    ASSERT_NE(script_.NextCommand(), nullptr);
    EXPECT_FALSE(script_.Load("missing.txt"));
    CCommandBase* second = script_.NextCommand();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(static_cast<Words*>(second)->Arg<0>(), "two");
    // A second file keeps the keywords and replaces the commands.
    ASSERT_TRUE(script_.Load("b.txt"));
    CCommandBase* c = script_.NextCommand();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->m_id, 2);
    EXPECT_EQ(script_.NextCommand(), nullptr);
    script_.Rewind();
    EXPECT_EQ(script_.NextCommand(), c);
}

}  // namespace
