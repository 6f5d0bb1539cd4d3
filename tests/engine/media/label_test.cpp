// Bitmap-font labels: glyph layout with offsets, advances, kerning, lines and
// alignment; characters the font lacks are skipped; UTF-8 text; drawing with
// the label's colour; broken fonts give an empty label and one log line.
#include <gtest/gtest.h>

#include "engine/media/AssetDir.h"
#include "engine/media/Label.h"
#include "engine/media/RenderTexture.h"
#include "engine/platform/Log.h"
#include "engine/render/TestPictures.h"

using namespace engine;
using namespace enginetest;

namespace {

// Checks bitmap-font labels from font text to pixels, using a tiny font whose metrics are simple
// enough to work out by hand. The fixture writes this text and a plain white page picture into a
// temporary asset folder; tests then create labels by font path and compare glyph rectangles,
// label size, drawn pixels or log lines. Positions have y pointing up while yoffset counts down
// from the top of the line, so a glyph's bottom is 16 - yoffset - height on a single line.
// Changing a number here changes the expected rectangles throughout.
const char* kFont = R"(info face="Test" size=16 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1
common lineHeight=16 base=13 scaleW=64 scaleH=16 pages=1 packed=0
page id=0 file="digits 0.png"
chars count=4
char id=65   x=0     y=0     width=8     height=10    xoffset=1     yoffset=2     xadvance=10    page=0  chnl=15
char id=66   x=10    y=0     width=6     height=8     xoffset=0     yoffset=4     xadvance=7     page=0  chnl=15
char id=32   x=0     y=0     width=0     height=0     xoffset=0     yoffset=0     xadvance=5     page=0  chnl=15
char id=233  x=20    y=0     width=4     height=4     xoffset=0     yoffset=0     xadvance=5     page=0  chnl=15
kernings count=1
kerning first=65  second=66  amount=-2
)";

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The picture lies beside the .fnt file, as the page line names it without a folder, and
        // the space in its name exercises quoted values. White lets a label's colour come through
        // unchanged.
        assets.write("fonts/digits 0.png", pngOf(64, 16, [](int, int) { return kWhite; }));
        assets.write("fonts/test.fnt", std::string(kFont));
    }
    AssetDir assets;
};

TEST_F(LabelTest, GlyphsArePlacedByOffsetAdvanceAndKerning) {
    RefPtr<Label> l = Label::createWithBMFont("fonts/test.fnt", "AB");
    ASSERT_NE(l->font(), nullptr);
    EXPECT_EQ(l->text(), "AB");
    // Width is the sum of advances and kerning: 10 - 2 + 7 = 15. Height is one line of 16.
    EXPECT_EQ(l->contentSize(), (Size{15, 16}));
    EXPECT_EQ(l->anchor(), (Vec2{0.5f, 0.5f}));
    ASSERT_EQ(l->glyphs().size(), 2u);
    // A starts at its xoffset of 1, and its bottom is 16 - 2 - 10 = 4.
    EXPECT_EQ(l->glyphs()[0].quad, (Rect{1, 4, 8, 10}));
    EXPECT_EQ(l->glyphs()[0].texRect, (Rect{0, 0, 8, 10}));
    EXPECT_EQ(l->glyphs()[1].quad, (Rect{8, 4, 6, 8}));  // pulled 2 closer by kerning
}

TEST_F(LabelTest, LinesAlignmentMissingGlyphsAndUtf8) {
    struct Case {
        const char* text;
        TextAlignment align;
        Size size;
        // A skipped Z does not break the A-B kerning, so AZB measures the same as AB. With two
        // lines the first moves up by 16, and the lone B, 7 wide in a label of 15, starts at 0,
        // (15 - 7) / 2 = 4 or 15 - 7 = 8 by alignment. In "B B" the space adds 5, putting the
        // second B at 7 + 5 = 12. The literal before the last B is split because B is a hex digit
        // and would extend the \xFF escape. Empty text still keeps one line's height.
        std::vector<Rect> quads;
    } cases[] = {
        {"AZB", TextAlignment::Left, {15, 16}, {{1, 4, 8, 10}, {8, 4, 6, 8}}},  // Z is not in the font
        {"AB\nB", TextAlignment::Left, {15, 32}, {{1, 20, 8, 10}, {8, 20, 6, 8}, {0, 4, 6, 8}}},
        {"AB\nB", TextAlignment::Center, {15, 32}, {{1, 20, 8, 10}, {8, 20, 6, 8}, {4, 4, 6, 8}}},
        {"AB\nB", TextAlignment::Right, {15, 32}, {{1, 20, 8, 10}, {8, 20, 6, 8}, {8, 4, 6, 8}}},
        {"B B", TextAlignment::Left, {19, 16}, {{0, 4, 6, 8}, {12, 4, 6, 8}}},
        {"\xC3\xA9\xFF" "B", TextAlignment::Left, {12, 16}, {{0, 12, 4, 4}, {5, 4, 6, 8}}},  // é, a bad byte, B
        {"", TextAlignment::Left, {0, 16}, {}},
    };
    for (const Case& c : cases) {
        RefPtr<Label> l = Label::createWithBMFont("fonts/test.fnt", c.text, c.align);
        EXPECT_EQ(l->contentSize(), c.size) << c.text;
        std::vector<Rect> quads;
        // The space has a glyph of zero size; it is left out so that the lists above name visible
        // glyphs only.
        for (const auto& g : l->glyphs())
            if (!g.quad.isEmpty()) quads.push_back(g.quad);
        EXPECT_EQ(quads, c.quads) << c.text;
    }
    // Changing the text lays it out again.
    RefPtr<Label> l = Label::createWithBMFont("fonts/test.fnt", "A");
    l->setText("BB");
    EXPECT_EQ(l->text(), "BB");
    // Two advances of 7, with no kerning for the pair B-B.
    EXPECT_EQ(l->contentSize(), (Size{14, 16}));
}

TEST_F(LabelTest, TheLabelDrawsItsGlyphsInItsColour) {
    RefPtr<Label> l = Label::createWithBMFont("fonts/test.fnt", "AB");
    l->setColor({1, 41, 40});
    // With the anchor at the lower left corner, glyph rectangles simply shift by (10, 10): A
    // covers x 11 to 19 and y 14 to 24, B covers x 18 to 24 and y 14 to 22.
    l->setAnchor({0, 0});
    l->setPosition(10, 10);
    RefPtr<RenderTexture> rt = RenderTexture::create(40, 40);
    rt->begin();
    rt->drawNode(l);
    rt->end();
    EXPECT_EQ(at(rt, 12, 20), (Color4B{1, 41, 40, 255}));  // inside A
    EXPECT_EQ(at(rt, 10, 20), kClear);                    // A's left offset
    // x = 20 is past A's right edge at 19, so this pixel can only come from B.
    EXPECT_EQ(at(rt, 20, 15), (Color4B{1, 41, 40, 255}));  // inside B
    EXPECT_EQ(at(rt, 21, 23), kClear);                    // above B
}

TEST_F(LabelTest, BrokenFontsGiveAnEmptyLabelAndOneLogLine) {
    // Each file breaks in its own way: no page line, a page id of 99, a page picture that does not
    // exist, and binary data instead of text.
    assets.write("fonts/nopage.fnt", std::string("common lineHeight=16 base=13\nchar id=65 x=0 y=0 width=8 height=8\n"));
    assets.write("fonts/badpage.fnt", std::string("common lineHeight=16\npage id=99 file=\"x.png\"\n"));
    assets.write("fonts/missingpicture.fnt", std::string("common lineHeight=16\npage id=0 file=\"gone.png\"\n"));
    // The explicit length keeps the zero bytes, where a plain C string would end after five; 16
    // counts the literal's closing zero too.
    assets.write("fonts/binary.fnt", std::string("BMF\x03\x01\x00\x00\x00garbage", 16));
    for (const char* path : {"fonts/none.fnt", "fonts/nopage.fnt", "fonts/badpage.fnt", "fonts/missingpicture.fnt", "fonts/binary.fnt"}) {
        LogCapture log;
        RefPtr<Label> a = Label::createWithBMFont(path, "AB");
        // A second label from the same broken font must add no further log line.
        RefPtr<Label> b = Label::createWithBMFont(path, "AB");
        EXPECT_EQ(a->font(), nullptr) << path;
        EXPECT_EQ(a->contentSize(), (Size{})) << path;
        EXPECT_TRUE(a->glyphs().empty());
        EXPECT_EQ(log.lines().size(), 1u) << path;
    }
    // Absurd numbers are bounded, not believed.
    auto font = parseBitmapFont("common lineHeight=99999999999\npage id=0 file=\"a.png\"\n"
                                "char id=65 x=-5 y=0 width=99999999999 height=-3 xadvance=-99999999999\n"
                                "char id=4294967296 x=0\nkerning first=65 second=x amount=1\n");
    // Out-of-range numbers do not make the whole font fail; the checks below show what becomes of
    // them.
    ASSERT_TRUE(font);
    EXPECT_LE(font->lineHeight, 100000.f);
    // Only id 65 remains: 4294967296 is 2^32, which would turn into 0 if cut to 32 bits, and is
    // dropped.
    ASSERT_EQ(font->glyphs.size(), 1u);
    // The negative height comes out as zero.
    EXPECT_EQ(font->glyphs.at(65).rect.size.height, 0.f);
    // A kerning line whose second id is not a number is dropped.
    EXPECT_TRUE(font->kernings.empty());
}

}  // namespace
