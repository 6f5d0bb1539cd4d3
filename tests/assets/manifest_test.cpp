// Manifest parsing, expansion and the checks that run before anything is written.
#include <gtest/gtest.h>

#include "packgen/Manifest.h"
#include "packgen/Pack.h"

namespace {

using packgen::Kind;
using packgen::Manifest;
using packgen::ManifestError;

// Checks manifests in two stages: parsing with expansion, then planning, where a Pack is built
// from the parsed manifest. Most texts go through one helper that names them "test.txt", so the
// locations expected in entries and errors start with that name. Malformed lines must be refused
// by the parse itself, while bad values may surface as late as the Pack's construction. Both
// arrive as ManifestError and are matched by a fragment of the message. Nothing is generated or
// written here.
Manifest parseOne(const std::string& text) { return Manifest::parse({{"test.txt", text}}); }

TEST(Manifest, ParsesEntriesWithQuotedPathsRangesAndAlternatives) {
    auto m = parseOne(
        "# a comment line\n"
        "define skin #f0c0a0|#a07050\n"
        "picture \"BathScene/tools/bath_soap dish.png\" 130x56 ellipse #a0d0e0 \"dish\"   # trailing comment\n"
        "picture \"BathScene/character/%d.png\" 1..2 462x660 baby $skin hair=#000000 \"baby %d\" holes=1,2,3,4|5,6,7,8;9,10,11,12\n"
        "sound \"sounds/baby bath_bubble pop %d.mp3\" 1..2 wave=sine tone=900 ms=90 loop\n");
    // Three entries become five items: one for the dish and two for each 1..2 range. The comment
    // and the define add none.
    ASSERT_EQ(m.entries().size(), 3u);
    auto items = m.items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].path, "BathScene/tools/bath_soap dish.png");
    EXPECT_EQ(items[0].value("label"), "dish");
    EXPECT_EQ(items[0].value("shape"), "ellipse");
    EXPECT_EQ(items[1].path, "BathScene/character/1.png");
    EXPECT_EQ(items[2].path, "BathScene/character/2.png");
    EXPECT_EQ(items[1].value("color"), "#f0c0a0");
    EXPECT_EQ(items[2].value("color"), "#a07050");
    EXPECT_EQ(items[2].value("label"), "baby 2");
    // A bar separates alternatives and a semicolon separates groups within one alternative, so the
    // second item receives two holes, not one.
    EXPECT_EQ(items[1].value("holes"), "1,2,3,4");
    EXPECT_EQ(items[2].value("holes"), "5,6,7,8;9,10,11,12");
    EXPECT_EQ(items[2].value("hair"), "#000000");  // one alternative serves every item
    EXPECT_EQ(items[3].entry->kind, Kind::Sound);
    EXPECT_EQ(items[4].path, "sounds/baby bath_bubble pop 2.mp3");
    EXPECT_TRUE(items[4].has("loop"));
    EXPECT_EQ(items[4].value("missing", "fallback"), "fallback");
    EXPECT_EQ(items[1].entry->where(), "test.txt:4");
}

TEST(Manifest, SeveralRangesExpandRowMajorAndDefinesCrossFiles) {
    // The last range runs fastest, like the inner of two loops. The second text holds only a
    // define and must add no items.
    auto m = Manifest::parse({{"a.txt", "picture \"cream/%d/%d.png\" 1..2 3..4 10x10 #111111|#222222|#333333\n"},
                              {"b.txt", "define c #123456\n"}});
    auto items = m.items();
    std::vector<std::string> paths;
    for (const auto& i : items) paths.push_back(i.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"cream/1/3.png", "cream/1/4.png", "cream/2/3.png", "cream/2/4.png"}));
    // Four items share three colours: the last has flat index 3, and 3 modulo 3 is 0, which gives
    // the first colour again.
    EXPECT_EQ(items[3].value("color"), "#111111");  // alternatives cycle over the flat index
    EXPECT_NO_THROW(parseOne("define c #123456\npicture \"x.png\" 4x4 $c"));
}

TEST(Manifest, ASheetIsOneItemWhoseRangesNameFrames) {
    // The range belongs to the frame pattern, so 1..3 yields three frames inside a single item
    // instead of three items.
    auto m = parseOne("sheet \"samples/sheet.plist\" frames=\"walk%d.png\" 1..3 20x20\n");
    auto items = m.items();
    ASSERT_EQ(items.size(), 1u);
    packgen::Pack pack(m);
    // The declared names must cover the plist, the texture beside it, the unexpanded pattern and
    // the expanded frame names.
    auto declared = pack.declaredLiterals();
    for (const char* name : {"samples/sheet.plist", "samples/sheet.png", "walk%d.png", "walk1.png", "walk3.png"})
        EXPECT_TRUE(declared.count(name)) << name;
}

TEST(Manifest, BadLinesNameTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"texture \"a.png\" 4x4", "unknown kind 'texture'"},
        {"picture a.png 4x4", "expected a quoted path"},
        {"picture \"a.png 4x4", "unterminated quote"},
        {"picture \"a.png\" 4x4 sparkle=1", "unknown key 'sparkle'"},
        {"picture \"a.png\" 4x4 shiny", "unknown word 'shiny'"},
        {"picture \"a%d.png\" 4x4", "1 %d in \"a%d.png\" but 0 range(s)"},
        {"picture \"a.png\" 1..3 4x4", "0 %d in \"a.png\" but 1 range(s)"},
        {"picture \"a%d.png\" 3..1 4x4", "empty range"},
        {"picture \"a.png\" 4x4 $nothing", "unknown define $nothing"},
        {"picture \"/abs/a.png\" 4x4", "path must be relative"},
        {"picture \"../a.png\" 4x4", "path must be relative"},
        {"picture \"a.png\" 4x4 8x8", "'size' given twice"},
        {"define x #fff\ndefine x #000", "define x already given at test.txt:1"},
        {"sheet \"s%d.plist\" frames=\"f.png\" 1..2 4x4", "a sheet path cannot hold %d"},
        {"sheet \"s.plist\" 4x4", "a sheet needs frames="},
    };
    // A case that is wrongly accepted is recorded without leaving the loop, so the remaining cases
    // still run.
    for (const auto& c : cases) {
        try {
            parseOne(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ManifestError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test: the message must open with the file name.
            EXPECT_EQ(std::string(e.what()).rfind("test.txt:", 0), 0u) << e.what();
        }
    }
}

TEST(Manifest, BadValuesFailWhenThePackIsPlanned) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"picture \"a.png\" ellipse", "needs a size"},
        {"picture \"a.png\" 4x4 #12345", "bad colour"},
        {"picture \"a.png\" 0x4", "outside"},
        {"picture \"a.png\" 4x4 holes=1,2,3", "groups of 4"},
        {"picture \"a.png\" 4x4 holes=1,2,0,3", "positive radii"},
        {"picture \"a.mp3\" 4x4", "does not suit a picture"},
        {"sound \"a.png\"", "does not suit a sound"},
        {"sound \"a.mp3\" env=odd", "unknown env"},
        {"sound \"a.mp3\" tone=high", "not a number"},
        {"music \"a.mp3\" ms=2000", "needs notes"},
        {"music \"a.mp3\" notes=60,200", "MIDI numbers"},
        {"particles \"a.plist\" water gravity=3", "unknown particle key 'gravity'"},
        {"particles \"a.plist\" water texture=sub/t.png", "beside the plist"},
        {"font \"f.fnt\" chars=\"aa\"", "twice"},
        {"picture \"a.png\" 4x4\npicture \"a.png\" 8x8", "already made by test.txt:1"},
        {"particles \"p/water.plist\" water\npicture \"p/water.png\" 4x4", "already made by test.txt:1"},
    };
    for (const auto& c : cases) {
        // Parsing and planning share one try block, so a case passes whichever of the two refuses
        // it; generate() is never reached.
        try {
            auto m = parseOne(c.text);
            packgen::Pack pack(m);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ManifestError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << " -> " << e.what();
        }
    }
}

}  // namespace
