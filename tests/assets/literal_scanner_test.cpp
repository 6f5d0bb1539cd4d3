// The string-literal scanner that feeds the asset coverage check.
#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "packgen/LiteralScanner.h"

namespace {

using packgen::findStringLiterals;
using packgen::looksLikeAssetPath;

// Exercises the scanner that pulls string literals out of C++ source and the filter that decides
// which of them name assets. The sample packs the awkward lexical cases into eleven lines, and the
// expected list pairs each literal with the line it starts on. Later tests cover line counting,
// input that breaks off, the path filter, and finally the whole search over a small source tree
// written to the temp folder.
constexpr const char* kSample = R"src(// "commented.png"
#include "kit/Rig.h"
/* "block.png"
   still a comment */
auto a = "BathScene/toys/%d.png";
char q = '"'; auto b = "sounds/soap.mp3";
int n = 1'000'000; auto c = u8"mainscene/bg.jpg";
auto d = R"x(raw "quoted".plist)x";
auto e = "Bath" /* joined */ "Scene/tray.png";
auto f = "esc\"aped.png"; char s = '\'';
auto g = "/sdcard/shot.png";
)src";

TEST(LiteralScanner, FindsLiteralsAsTheCompilerSeesThem) {
    auto found = findStringLiterals(kSample);
    std::vector<std::pair<std::string, int>> got;
    for (const auto& l : found) got.emplace_back(l.text, l.line);
    std::vector<std::pair<std::string, int>> want = {
        {"kit/Rig.h", 2},          {"BathScene/toys/%d.png", 5}, {"sounds/soap.mp3", 6},
        {"mainscene/bg.jpg", 7},   {"raw \"quoted\".plist", 8},  {"BathScene/tray.png", 9},
        {"esc\"aped.png", 10},     {"/sdcard/shot.png", 11},
    };
    EXPECT_EQ(got, want);
}

TEST(LiteralScanner, CountsLinesInsideRawStringsAndBlockComments) {
    auto found = findStringLiterals("auto a = R\"(one\ntwo)\";\n/*\n\n*/ auto b = \"x.png\";");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].text, "one\ntwo");
    EXPECT_EQ(found[1].line, 5);
}

TEST(LiteralScanner, UnterminatedInputEndsCleanly) {
    // An unclosed string, plain or raw, still counts as one literal, while an unclosed comment
    // hides everything after it.
    EXPECT_EQ(findStringLiterals("auto a = \"open.png").size(), 1u);
    EXPECT_TRUE(findStringLiterals("/* never closed \"a.png\"").empty());
    EXPECT_EQ(findStringLiterals("R\"x(no end").size(), 1u);
}

TEST(LiteralScanner, AssetPathShapes) {
    struct Case {
        const char* text;
        bool asset;
    };
    // The extension matters regardless of case, but it needs a name before it, and a path starting
    // with a slash is not an asset.
    const Case cases[] = {
        {"BathScene/bg.jpg", true},
        {"sounds/baby bath_bubble pop %d.mp3", true},
        {"BathScene/particle/water.plist", true},
        {"cleaningscene/thermometer/thermometerfont.fnt", true},
        {"a.wav", true},
        {"music.ogg", true},
        {"UPPER.PNG", true},
        {"/sdcard/Nestling2ScreenShot.png", false},  // a file the game writes
        {".png", false},
        {"folder/.png", false},
        {"kit/Rig.h", false},
        {"png", false},
        {"MainMenu_Screen_Load", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(looksLikeAssetPath(c.text), c.asset) << c.text;
}

TEST(LiteralScanner, ReportsUndeclaredAssetsInGameFoldersOnly) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder; the
    // removal below clears anything left under the same id.
    const fs::path root = fs::temp_directory_path() / ("literal_scan_" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto write = [&](const fs::path& rel, const std::string& text) {
        // An output stream does not create folders, so they are made first. The temporary stream
        // closes at the end of its statement, so the file is complete before the search reads it.
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    write("app/Splash.cpp", "auto a = \"splash/bg.png\";\nauto b = \"splash/missing.png\";\n");
    write("kit/deep/Rig.h", "\n\nconst char* k = \"BathScene/character/%d.png\";\n");
    write("screens/bath/Bath.cpp", "auto t = \"BathScene/toys/3.png\"; auto u = \"sounds/nope.mp3\";\n");
    // This file is in a searched folder but is not source code, and the next one is source outside
    // the listed folders; neither may be reported.
    write("screens/bath/notes.txt", "\"ignored.png\"\n");
    write("tests/Fixture.cpp", "\"fixture/only.png\"\n");

    const std::set<std::string> declared = {"splash/bg.png", "BathScene/toys/3.png"};
    auto missing = packgen::findUndeclaredAssets(root, {"app", "kit", "screens"}, declared);
    std::vector<std::tuple<std::string, int, std::string>> got;
    for (const auto& m : missing) got.emplace_back(m.file, m.line, m.literal);
    // The vectors are compared in order, so the results must follow app, kit, screens. The %d
    // pattern is reported as written, not expanded.
    std::vector<std::tuple<std::string, int, std::string>> want = {
        {"app/Splash.cpp", 2, "splash/missing.png"},
        {"kit/deep/Rig.h", 3, "BathScene/character/%d.png"},
        {"screens/bath/Bath.cpp", 1, "sounds/nope.mp3"},
    };
    EXPECT_EQ(got, want);
    fs::remove_all(root);
}

}  // namespace
