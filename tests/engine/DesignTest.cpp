// Screen layouts: the file reader against hand-made bytes and the writer,
// malformed files, id objects hidden and anonymous shown, duplicate ids, the
// draw cursor, mirrored sprites, colours, reloading, and a layout drawn.
#include <gtest/gtest.h>

#include "engine/Design.h"
#include "engine/Package.h"
#include "engine/Renderer.h"
#include "engine/Resource.h"
#include "engine/TextureManager.h"
#include "tests/fixtures/Fixtures.h"
#include "tests/fixtures/Graphics.h"
#include "tools/Archive.h"
#include "tools/Formats.h"
#include "tools/Layout.h"
#include "tools/SampleGraphics.h"

using fixtures::BackBuffer;
using fixtures::Bytes;
using fixtures::CallLog;
using tools::LayoutObject;

namespace {

// Two images and one object of every type, by hand.
Bytes HandMade() {
    Bytes b;
    b.U32(0xABCD).U32(2);
    b.U32(5).Str("a.bmp").U32(1).U32(2).U32(3).U32(4);
    b.U32(0).U32(0).U32(0).U32(16).U32(8);  // empty name
    b.U32(7);
    b.U32(11).U8(0).U32(0).U32(static_cast<uint32_t>(-5)).U32(6).U32(1);  // sprite, mirrored
    b.U32(0).U8(1).U32(100).U32(200);                                     // anchor
    b.U32(12).U8(2).U32(1).U32(7).U32(8).U32(0);                          // gauge, direction 0
    b.U32(13).U8(5).U32(1).U32(9).U32(10).U32(1);                         // gauge, direction 3
    b.U32(14)
        .U8(6)
        .U32(1)
        .U32(20)
        .U32(30)
        .U32(10)
        .U32(14)
        .U32(9)
        .U32(static_cast<uint32_t>(-1))
        .U32(3)
        .U32(2);
    b.U32(11).U8(1).U32(1).U32(2);               // the same id again
    b.U32(0).U8(3).U32(5).U32(0).U32(0).U32(0);  // image index past the list
    return b;
}

TEST(DesignFile, HandMadeBytesParseAndTheWriterMatchesThem) {
    DesignFileData file;
    std::string error;
    const std::vector<uint8_t> bytes = HandMade().Get();
    ASSERT_TRUE(ParseDesignFile(bytes.data(), bytes.size(), &file, &error)) << error;
    EXPECT_EQ(file.unused, 0xABCDu);
    ASSERT_EQ(file.images.size(), 2u);
    EXPECT_EQ(file.images[0].name, "a.bmp");
    EXPECT_EQ(file.images[0].height, 4u);
    EXPECT_EQ(file.images[1].name, "");
    ASSERT_EQ(file.objects.size(), 7u);
    EXPECT_EQ(file.objects[0].x, -5);
    EXPECT_EQ(file.objects[0].flags, 1u);
    EXPECT_EQ(file.objects[1].y, 200);
    EXPECT_EQ(file.objects[3].type, 5);
    const DesignObjectRecord& n = file.objects[4];
    EXPECT_EQ(n.cellWidth, 10u);
    EXPECT_EQ(n.cellsPerRow, 9u);
    EXPECT_EQ(n.spacing, -1);
    EXPECT_EQ(n.digitCount, 3u);
    EXPECT_EQ(n.decimals, 2u);

    tools::Layout layout;
    layout.unused = 0xABCD;
    layout.images = {{"a.bmp", 1, 2, 3, 4}, {"", 0, 0, 16, 8}};
    layout.objects = {LayoutObject::Sprite(11, 0, -5, 6, true),
                      LayoutObject::Anchor(0, 100, 200),
                      LayoutObject::Gauge(12, 0, 1, 7, 8),
                      LayoutObject::Gauge(13, 3, 1, 9, 10, true),
                      LayoutObject::Number(14, 1, 20, 30, 10, 14, 9, -1, 3, 2),
                      LayoutObject::Anchor(11, 1, 2),
                      LayoutObject::Gauge(0, 1, 5, 0, 0)};
    EXPECT_EQ(tools::EncodeLayout(layout), bytes);
    layout.images[0].name.assign(260, 'x');
    EXPECT_THROW(tools::EncodeLayout(layout), std::invalid_argument);
}

TEST(DesignFile, MalformedFilesAreRefused) {
    const std::vector<uint8_t> good = HandMade().Get();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"short header", Bytes().U32(0).U16(1).Get()},
        {"image count past the end", Bytes().U32(0).U32(0x10000000).Get()},
        {"name of 260 bytes",
         Bytes().U32(0).U32(1).U32(260).Raw(std::vector<uint8_t>(276, 'a')).U32(0).Get()},
        {"name past the end",
         Bytes().U32(0).U32(1).U32(200).Raw(std::vector<uint8_t>(20, 'a')).Get()},
        {"no object count", Bytes().U32(0).U32(0).Get()},
        {"object count past the end",
         Bytes().U32(0).U32(0).U32(1000).U32(1).U8(1).U32(0).U32(0).Get()},
        {"unknown type",
         Bytes().U32(0).U32(0).U32(1).U32(1).U8(7).Raw(std::vector<uint8_t>(40, 0)).Get()},
        {"short number",
         Bytes().U32(0).U32(0).U32(1).U32(1).U8(6).Raw(std::vector<uint8_t>(32, 0)).Get()},
    };
    // Every proper prefix of a good file is short somewhere.
    for (size_t cut : {good.size() - 1, good.size() - 4, size_t{9}, size_t{30}})
        cases.push_back({"prefix", std::vector<uint8_t>(good.begin(), good.begin() + cut)});
    for (const Case& c : cases) {
        DesignFileData file;
        std::string error;
        EXPECT_FALSE(ParseDesignFile(c.bytes.data(), c.bytes.size(), &file, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // A name holding a zero byte ends there.
    std::vector<uint8_t> named =
        Bytes().U32(0).U32(1).U32(3).Str(std::string("a\0b", 3)).U32(0).U32(0).U32(0).U32(0).U32(0);
    DesignFileData file;
    ASSERT_TRUE(ParseDesignFile(named.data(), named.size(), &file, nullptr));
    EXPECT_EQ(file.images[0].name, "a");
}

class DesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fixtures::StartGraphicsOnLooseFiles(&error)) << error;
        fixtures::ClearBackBuffer();
    }
    void TearDown() override {
        if (inScene_) g_renderer.EndScene();
        layout_.Clear();
    }
    void BeginFrame() {
        ASSERT_TRUE(g_renderer.BeginScene());
        inScene_ = true;
        g_renderer.SetCullMode(1);
        g_renderer.SetAlphaMode(1, 1);
        g_renderer.SetBlendMode(1);
        g_renderer.SetTextureFilter(1);
    }
    void EndFrame() {
        if (inScene_) g_renderer.EndScene();
        inScene_ = false;
    }

    // Writes the layout and a 64 x 64 picture "p.bmp" whose pixel (x, y) is
    // 0xFF00xxyy, then loads the layout.
    bool Load(const tools::Layout& layout, const std::string& name = "screen/screen.dat") {
        std::vector<uint32_t> px(64 * 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                px[static_cast<size_t>(y) * 64 + x] = 0xFF000000u | (x * 4) << 8 | y * 4;
        std::string folder = name.substr(0, name.find_last_of('/') + 1);
        fixtures::WritePicture32(dir_.File(folder + "p.bmp"), 64, 64, px);
        fixtures::WriteBytes(dir_.File(name), tools::EncodeLayout(layout));
        return layout_.Load(dir_.File(name).c_str());
    }

    static tools::Layout Sprites(const std::vector<LayoutObject>& objects) {
        tools::Layout l;
        l.images = {{"p.bmp", 0, 0, 4, 4}};
        l.objects = objects;
        return l;
    }

    // Left edges (vertex 0 x + 0.5) of the quads drawn, in order.
    static std::vector<int> DrawnAt(const CallLog& log) {
        std::vector<int> xs;
        for (const auto& d : log.draws) xs.push_back(static_cast<int>(d.vertices[0].x + 0.5f));
        return xs;
    }

    fixtures::TempDir dir_;
    CDesignBase layout_;
    bool inScene_ = false;
};

TEST_F(DesignTest, IdObjectsStartHiddenAnonymousOnesShownFirstIdWins) {
    ASSERT_TRUE(Load(Sprites({LayoutObject::Sprite(0, 0, 10, 0), LayoutObject::Sprite(5, 0, 20, 0),
                              LayoutObject::Anchor(5, 1, 2), LayoutObject::Sprite(6, 0, 30, 0)})));
    ASSERT_EQ(layout_.ObjectCount(), 4u);
    CDesignObjectBase* anonymous = layout_.ObjectAt(0);
    EXPECT_EQ(anonymous->m_visible, 1);
    CDesignSprite* five = nullptr;
    layout_.FindObject(&five, 5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five, layout_.ObjectAt(1));  // the first of the two
    EXPECT_EQ(five->m_visible, 0);
    EXPECT_EQ(layout_.ObjectAt(2)->m_visible, 0);  // the second is hidden too
    CDesignNumber* wrongType = nullptr;
    layout_.FindObject(&wrongType, 6);
    EXPECT_EQ(wrongType, nullptr);
    CDesignObjectBase* none = reinterpret_cast<CDesignObjectBase*>(1);
    layout_.FindObject(&none, 99);
    EXPECT_EQ(none, nullptr);
    layout_.FindObject(&none, 0);
    EXPECT_EQ(none, nullptr);

    BeginFrame();
    CallLog log;
    layout_.Draw();  // without any set-up only the anonymous sprite
    EXPECT_EQ(DrawnAt(log), (std::vector<int>{10}));
    five->m_visible = 1;
    five->m_offsetX = 3;
    log.draws.clear();
    layout_.DrawOffset(100, 0);
    EXPECT_EQ(DrawnAt(log), (std::vector<int>{110, 123}));
}

TEST_F(DesignTest, DrawCursorDrawsEveryObjectOnceInFileOrder) {
    std::vector<LayoutObject> objects;
    for (int i = 0; i < 5; ++i) objects.push_back(LayoutObject::Sprite(0, 0, 10 * i, 0));
    objects.push_back(LayoutObject::Anchor(7, 0, 0));  // after the third sprite
    std::swap(objects[3], objects[5]);
    // Order: sprites 0, 10, 20, anchor 7, sprites 40, 30.
    ASSERT_TRUE(Load(Sprites(objects)));
    BeginFrame();
    CallLog log;
    layout_.DrawUpTo(7);
    EXPECT_EQ(DrawnAt(log), (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(layout_.Cursor(), 4u);
    layout_.Draw();
    EXPECT_EQ(DrawnAt(log), (std::vector<int>{0, 10, 20, 40, 30}));
    EXPECT_EQ(layout_.Cursor(), 0u);

    // An unknown id draws all that remains and rewinds.
    log.draws.clear();
    layout_.DrawUpTo(7);
    layout_.DrawUpTo(1234);
    EXPECT_EQ(DrawnAt(log), (std::vector<int>{0, 10, 20, 40, 30}));
    EXPECT_EQ(layout_.Cursor(), 0u);
    // So does an id that lies before the cursor.
    log.draws.clear();
    layout_.DrawUpTo(7);
    layout_.DrawOffsetUpTo(1, 0, 7);
    EXPECT_EQ(DrawnAt(log), (std::vector<int>{0, 10, 20, 41, 31}));
    EXPECT_EQ(layout_.Cursor(), 0u);
}

TEST_F(DesignTest, SpritesShowTheirRectangleWhereItLiesMirroredAboutThePosition) {
    tools::Layout l;
    l.images = {{"p.bmp", 10, 20, 8, 6}};
    l.objects = {LayoutObject::Sprite(0, 0, 100, 50), LayoutObject::Sprite(0, 0, 200, 50, true)};
    ASSERT_TRUE(Load(l));
    BeginFrame();
    CallLog log;
    layout_.Draw();
    ASSERT_EQ(log.draws.size(), 2u);
    const auto& plain = log.draws[0].vertices;
    EXPECT_FLOAT_EQ(plain[0].x,
                    109.5f);  // the rectangle's place in the picture, moved by (100, 50)
    EXPECT_FLOAT_EQ(plain[0].y, 69.5f);
    EXPECT_FLOAT_EQ(plain[3].x, 117.5f);
    const auto& mirrored = log.draws[1].vertices;
    EXPECT_FLOAT_EQ(mirrored[0].x, 189.5f);  // right edge at position - x
    EXPECT_FLOAT_EQ(mirrored[3].x, 181.5f);
    EXPECT_FLOAT_EQ(mirrored[0].u, 10 / 64.0f);  // the left texel column at the right
    EndFrame();
    BackBuffer bb;
    // Picture pixel (10, 20) at (110, 70); mirrored, picture column 10 at 189.
    EXPECT_EQ(bb.Pixel(110, 70), 0x002850u);
    EXPECT_EQ(bb.Pixel(189, 70), 0x002850u);
    EXPECT_EQ(bb.Pixel(182, 70), static_cast<uint32_t>(17 * 4) << 8 | 0x50);
}

TEST_F(DesignTest, GaugesAndNumbersDrawOnlyWithASource) {
    tools::Layout l;
    // The rectangles' x and y must not move a gauge's or a digit sheet's origin.
    l.images = {{"p.bmp", 16, 24, 32, 8}, {"digits.bmp", 40, 48, 0, 0}};
    l.objects = {LayoutObject::Gauge(1, 0, 0, 10, 10),
                 LayoutObject::Number(2, 1, 300, 10, 4, 4, 13, 1, 0, 0),
                 LayoutObject::Gauge(3, 2, 0, 10, 30, true)};
    ASSERT_TRUE(Load(l));
    CDesignGage* gauge = nullptr;
    CDesignNumber* number = nullptr;
    CDesignGage* mirrored = nullptr;
    layout_.FindObject(&gauge, 1);
    layout_.FindObject(&number, 2);
    layout_.FindObject(&mirrored, 3);
    ASSERT_TRUE(gauge && number && mirrored);
    EXPECT_EQ(gauge->m_gage.m_direction, 0);
    EXPECT_EQ(mirrored->m_gage.m_direction, 2);
    EXPECT_EQ(mirrored->m_gage.m_scaleX, -1.0f);
    EXPECT_EQ(number->m_number.m_cellsPerRow, 13);
    EXPECT_EQ(number->m_number.m_advance, 4.0f);
    EXPECT_EQ(number->m_number.m_spacing, 1.0f);
    EXPECT_EQ(number->m_number.m_sheet.m_originU, 0.0f);
    EXPECT_EQ(number->m_number.m_sheet.m_originV, 0.0f);
    gauge->m_visible = number->m_visible = mirrored->m_visible = 1;
    BeginFrame();
    {
        CallLog log;
        layout_.Draw();
        EXPECT_TRUE(log.draws.empty());  // no sources yet
    }
    int hp = 25;
    float seconds = 42.9f;
    gauge->m_gage.SetValue(new TGageValue<int*>(&hp, 0.0f, 100.0f));
    mirrored->m_gage.SetValue(new TGageValue<int*>(&hp, 0.0f, 100.0f));
    number->m_number.SetValue(new TNumberValue<float*>(&seconds));
    CallLog log;
    layout_.Draw();
    ASSERT_EQ(log.draws.size(), 4u);                         // a gauge, two digits, the other gauge
    EXPECT_FLOAT_EQ(log.draws[0].vertices[0].x, 9.5f + 24);  // right quarter of 32
    // The top-left 32 x 8 of the 64 x 64 picture, its right quarter shown.
    EXPECT_FLOAT_EQ(log.draws[0].vertices[0].u, 0.375f);
    EXPECT_FLOAT_EQ(log.draws[0].vertices[0].v, 0.0f);
    EXPECT_FLOAT_EQ(log.draws[0].vertices[3].u, 0.5f);
    EXPECT_FLOAT_EQ(log.draws[0].vertices[3].v, 0.125f);
    EXPECT_FLOAT_EQ(log.draws[1].vertices[0].x, 295.5f);  // last digit ends at 300
    EXPECT_FLOAT_EQ(log.draws[2].vertices[0].x, 290.5f);  // a step of 4 + spacing 1
    // Digit 2, then 4, from a sheet at (0, 0) of the (missing, so 256-wide) picture.
    EXPECT_FLOAT_EQ(log.draws[1].vertices[0].u, 2 * 4 / 256.0f);
    EXPECT_FLOAT_EQ(log.draws[1].vertices[0].v, 0.0f);
    EXPECT_FLOAT_EQ(log.draws[2].vertices[0].u, 4 * 4 / 256.0f);
    EXPECT_FLOAT_EQ(log.draws[3].vertices[1].x, 9.5f - 8);  // mirrored, filling from its edge
}

TEST_F(DesignTest, MissingPicturesAndBadIndicesGiveObjectsWithoutTexture) {
    tools::Layout l;
    l.images = {{"p.bmp", 0, 0, 4, 4}, {"missing.bmp", 0, 0, 4, 4}};
    l.objects = {LayoutObject::Sprite(0, 1, 0, 0), LayoutObject::Sprite(0, 9, 0, 0),
                 LayoutObject::Number(0, 77, 0, 0, 4, 4, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF)};
    ASSERT_TRUE(Load(l));
    ASSERT_EQ(layout_.ObjectCount(), 3u);
    ASSERT_EQ(layout_.Textures().size(), 2u);
    EXPECT_NE(layout_.Textures()[0], 0u);
    EXPECT_EQ(layout_.Textures()[1], 0u);
    auto* s = dynamic_cast<CDesignSprite*>(layout_.ObjectAt(0));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_sprite.m_texture, 0u);
    auto* bad = dynamic_cast<CDesignSprite*>(layout_.ObjectAt(1));
    EXPECT_EQ(bad->m_sprite.m_texture, 0u);
    EXPECT_EQ(bad->m_sprite.m_width, 0.0f);
    auto* n = dynamic_cast<CDesignNumber*>(layout_.ObjectAt(2));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->m_number.m_digitCount, 0);  // counts past the int range: as many as needed
    EXPECT_EQ(n->m_number.m_decimals, 0);
    int value = 5;
    n->m_number.SetValue(new TNumberValue<int*>(&value));
    BeginFrame();
    CallLog log;
    layout_.Draw();
    EXPECT_EQ(log.draws.size(), 3u);  // untextured, but drawn
}

TEST_F(DesignTest, ColoursReachEveryObjectButAnchors) {
    tools::Layout l = Sprites({LayoutObject::Sprite(0, 0, 0, 0), LayoutObject::Anchor(0, 5, 5),
                               LayoutObject::Gauge(0, 0, 0, 0, 0),
                               LayoutObject::Number(0, 0, 0, 0, 4, 4, 1, 0, 0, 0)});
    ASSERT_TRUE(Load(l));
    layout_.SetColor(0x80FFFFFF);
    layout_.MultiplyColor(0x80FFFFFF);
    auto* s = dynamic_cast<CDesignSprite*>(layout_.ObjectAt(0));
    auto* g = dynamic_cast<CDesignGage*>(layout_.ObjectAt(2));
    auto* n = dynamic_cast<CDesignNumber*>(layout_.ObjectAt(3));
    EXPECT_EQ(s->m_sprite.m_vertices[3].color, 0x40FFFFFFu);
    EXPECT_EQ(g->m_gage.m_vertices[0].color, 0x40FFFFFFu);
    EXPECT_EQ(n->m_number.m_sheet.m_vertices[2].color, 0x40FFFFFFu);
    layout_.SetColors(1, 2, 3, 4);
    EXPECT_EQ(s->m_sprite.m_vertices[3].color, 4u);
    s->SetScale(7, 8, 2);
    EXPECT_EQ(s->m_sprite.m_scaleX, 2.0f);
    EXPECT_EQ(s->m_sprite.m_scaleY, 2.0f);
}

TEST_F(DesignTest, ClearThenLoadKeepsOnlyTheSecondFile) {
    ASSERT_TRUE(Load(Sprites({LayoutObject::Sprite(1, 0, 0, 0), LayoutObject::Sprite(2, 0, 0, 0)}),
                     "one/one.dat"));
    ManagedHandle first = layout_.Textures()[0];
    ASSERT_NE(g_textureManager.Get(first), nullptr);
    layout_.Clear();
    EXPECT_EQ(g_textureManager.Get(first), nullptr);  // released
    EXPECT_EQ(layout_.ObjectCount(), 0u);
    ASSERT_TRUE(Load(Sprites({LayoutObject::Sprite(2, 0, 0, 0), LayoutObject::Sprite(3, 0, 0, 0)}),
                     "two/two.dat"));
    CDesignObjectBase* o = nullptr;
    layout_.FindObject(&o, 1);
    EXPECT_EQ(o, nullptr);
    layout_.FindObject(&o, 2);
    EXPECT_EQ(o, layout_.ObjectAt(0));
    layout_.FindObject(&o, 3);
    EXPECT_NE(o, nullptr);

    // A file that cannot be read, or is malformed, leaves the layout as it was.
    EXPECT_FALSE(layout_.Load(dir_.File("none.dat").c_str()));
    fixtures::WriteBytes(
        dir_.File("bad.dat"),
        Bytes().U32(0).U32(0).U32(1).U32(1).U8(9).Raw(std::vector<uint8_t>(16, 0)).Get());
    EXPECT_FALSE(layout_.Load(dir_.File("bad.dat").c_str()));
    EXPECT_FALSE(layout_.LastError().empty());
    EXPECT_EQ(layout_.ObjectCount(), 2u);
    CDesignBase empty;
    EXPECT_FALSE(empty.Load(dir_.File("bad.dat").c_str()));
    EXPECT_EQ(empty.ObjectCount(), 0u);
    EXPECT_TRUE(empty.Textures().empty());
}

TEST_F(DesignTest, SampleLayoutsLoadFromAnArchiveAndDraw) {
    std::vector<tools::ArchiveEntry> entries = tools::SampleGraphicsEntries();
    std::string error;
    for (tools::ArchiveEntry& e : entries)
        ASSERT_TRUE(tools::ConvertForPacking(&e.name, &e.data, &error)) << error;
    ASSERT_TRUE(tools::WriteArchive(dir_.File("sample.dat"), entries, &error)) << error;
    ASSERT_TRUE(LoadPackageDirectory(dir_.File("sample.dat").c_str()));
    g_useConvertedResources = true;

    CDesignBase title;
    ASSERT_TRUE(title.Load("data/scene/title/title.dat")) << title.LastError();
    for (uint32_t id : {150u, 140u, 130u, 120u, 110u, 300u, 200u, 210u, 400u, 410u, 420u}) {
        CDesignObjectBase* o = nullptr;
        title.FindObject(&o, id);
        EXPECT_NE(o, nullptr) << id;
    }
    for (ManagedHandle h : title.Textures()) EXPECT_NE(h, 0u);
    CDesignBase upper;
    ASSERT_TRUE(upper.Load("data/battle/battleUpper.dat")) << upper.LastError();
    CDesignGage* hp = nullptr;
    CDesignNumber* weather = nullptr;
    upper.FindObject(&hp, 10);
    upper.FindObject(&weather, 100);
    ASSERT_TRUE(hp && weather);
    // The story HUD's upper layout: the same bars and the opponent panel's.
    CDesignBase story;
    ASSERT_TRUE(story.Load("data/battle/battleUpperStory.dat")) << story.LastError();
    for (uint32_t id : {10u, 11u, 16u, 110u, 111u, 120u, 121u}) {
        CDesignObjectBase* o = nullptr;
        story.FindObject(&o, id);
        EXPECT_NE(o, nullptr) << id;
    }
    story.Clear();  // its textures go back before the device
    int life = 5000;
    float timer = 12.0f;
    hp->m_gage.SetValue(new TGageValue<int*>(&life, 0.0f, 10000.0f));
    weather->m_number.SetValue(new TNumberValue<float*>(&timer));
    hp->m_visible = weather->m_visible = 1;
    int32_t w = 0, h = 0;
    ManagedHandle font = g_textureManager.LoadFromFile("data/number/0000.bmp", &w, &h);
    EXPECT_NE(font, 0u);
    EXPECT_GE(h, 176);
    g_textureManager.Release(font);

    BeginFrame();
    title.Draw();
    upper.Draw();
    EndFrame();
    BackBuffer bb;
    // The rule across the bottom, both halves (the right one mirrored).
    EXPECT_EQ(bb.CountLit(64, 452, 576, 460), 512 * 8);
    EXPECT_EQ(bb.CountLit(0, 440, 640, 452), 0);
    // The left HP bar at half: its right half red to yellow, its left half
    // only the dark frame behind.
    EXPECT_GT(bb.Pixel(200, 24) >> 16, 0xC0u);
    EXPECT_LT(bb.Pixel(60, 24) >> 16, 0x40u);
    EXPECT_GT(bb.CountLit(300, 12, 330, 26), 20);  // "12"
    title.Clear();
    upper.Clear();
    g_useConvertedResources = false;
    g_packageIndex.Clear();
}

}  // namespace
