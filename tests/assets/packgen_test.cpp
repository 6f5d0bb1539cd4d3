// What the generator draws and writes: pictures, sounds, codecs, particle files,
// sprite sheets, fonts, and the incremental write with pruning.
#include <gtest/gtest.h>

#include <algorithm>

#include <pugixml.hpp>

#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "Decode.h"
#include "packgen/Codec.h"
#include "packgen/Fonts.h"
#include "packgen/Manifest.h"
#include "packgen/Pack.h"
#include "packgen/Particles.h"
#include "packgen/Pictures.h"
#include "packgen/Sheets.h"
#include "packgen/Sounds.h"

namespace {

namespace fs = std::filesystem;
using namespace packgen;

// Parses one manifest text and keeps it alive with its pack.
struct Planned {
    // Members are initialised in declaration order and the pack is built from the manifest member,
    // so manifest must stay declared before pack.
    explicit Planned(const std::string& text) : manifest(Manifest::parse({{"t.txt", text}})), pack(manifest) {}
    Manifest manifest;
    Pack pack;
    // Matches the whole path exactly and throws when it is absent, so a misspelt path fails the
    // test with its name instead of yielding a bad index.
    std::size_t indexOf(const std::string& path) const {
        for (std::size_t i = 0; i < pack.files().size(); ++i)
            if (pack.files()[i].path == path) return i;
        throw std::runtime_error("not planned: " + path);
    }
    Bytes bytes(const std::string& path) const { return pack.generate(indexOf(path)); }
    // value() throws when the bytes do not decode, so callers only ever see a decoded picture.
    assettest::Picture picture(const std::string& path) const { return assettest::decodePicture(bytes(path)).value(); }
};

struct TempDir {
    // The process id keeps parallel test processes apart and the counter keeps folders within one
    // process apart. Leftovers under the same name are cleared, but the folder is not created
    // here; the code under test has to do that.
    TempDir() : path(fs::temp_directory_path() / ("packgen_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++))) {
        fs::remove_all(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
    static inline int counter = 0;
};

// Flattens the top dictionary of a plist into text by key. A plist stores each value as the
// element right after its key, hence the step to the next sibling. Text that is not valid XML
// gives an empty map, and a repeated key keeps its last value.
std::map<std::string, std::string> plistDict(const std::string& xml, pugi::xml_document& doc) {
    std::map<std::string, std::string> out;
    if (!doc.load_string(xml.c_str())) return out;
    auto dict = doc.child("plist").child("dict");
    for (auto key = dict.child("key"); key; key = key.next_sibling("key")) out[key.text().get()] = key.next_sibling().text().get();
    return out;
}

TEST(PackPictures, ShapesAreTransparentOutsideAndBackgroundsOpaque) {
    Planned p("picture \"a.png\" 60x40 ellipse #ff0000 \"a\"\n"
              "picture \"bg.jpg\" 64x96 background #336699 \"bg\"\n"
              "picture \"bg.png\" 64x96 background #336699\n");
    auto a = p.picture("a.png");
    EXPECT_EQ(a.width, 60);
    EXPECT_EQ(a.height, 40);
    // The corner of the bounding box lies outside the ellipse and (30, 20) is its centre, so one
    // must be clear and the other solid.
    EXPECT_EQ(a.alphaAt(0, 0), 0);
    EXPECT_EQ(a.alphaAt(30, 20), 255);
    auto jpg = p.bytes("bg.jpg");
    ASSERT_GE(jpg.size(), 3u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);  // a real JPEG, as the name says
    auto bg = p.picture("bg.png");
    // Samples every seventh pixel both ways. The assertion stops at the first clear pixel instead
    // of reporting hundreds.
    for (int y = 0; y < bg.height; y += 7)
        for (int x = 0; x < bg.width; x += 7) ASSERT_EQ(bg.alphaAt(x, y), 255);
}

TEST(PackPictures, LabelsAreDrawnUnlessSwitchedOff) {
    Planned p("picture \"l.png\" 120x60 rect #4080c0 \"HELLO\"\n"
              "picture \"n.png\" 120x60 rect #4080c0 \"HELLO\" nolabel\n");
    auto labelled = p.picture("l.png"), plain = p.picture("n.png");
    // The plain one is one flat colour inside its outline; the label adds white ink.
    int differing = 0;
    // Steps of four bytes visit the red channel only. That is enough here: the fill has red 0x40,
    // while white ink has 0xFF.
    for (std::size_t i = 0; i < plain.rgba.size(); i += 4)
        if (labelled.rgba[i] != plain.rgba[i]) ++differing;
    EXPECT_GT(differing, 100);
    // The byte offset of the red channel at column 60, row 30 of a picture 120 wide; it must be
    // the red of #4080c0.
    EXPECT_EQ(plain.rgba[(30 * 120 + 60) * 4], 0x40);
}

// Labels grow with the picture, stay inside the box they are given, and are
// left off where even the smallest readable size does not fit.
TEST(PackPictures, LabelsAreSizedToThePictureAndKeptToTheirBox) {
    Planned p("picture \"small.png\" 90x90 round \"toy\"\n"
              "picture \"big.png\" 400x400 round \"toy\"\n"
              "picture \"strip.png\" 440x440 round \"blanket\" labelat=220,410,300,40\n"
              "picture \"tiny.png\" 30x12 rect \"much too long\"\n");
    // Works out a label's place from the item alone, without drawing. The path must be in the
    // manifest, as the search result is used unchecked.
    auto placed = [&](const std::string& path) {
        const auto items = p.manifest.items();
        const auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.path == path; });
        return labelPlacement(resolvePicture(*it));
    };
    const auto small = placed("small.png"), big = placed("big.png"), strip = placed("strip.png");
    ASSERT_TRUE(small && big && strip);
    // The label size has a floor of 16 and a ceiling of 40 pixels here, and must grow between the
    // 90 and 400 pixel pictures.
    EXPECT_GE(small->px, 16);
    EXPECT_GT(big->px, small->px);
    EXPECT_LE(big->px, 40);
    // The first two labelat numbers are the centre of the box and the last two its size: 410 with
    // height 40 spans 390 to 430, and the width may not pass 300.
    EXPECT_GE(strip->y, 390);
    EXPECT_LE(strip->y + strip->h, 430);
    EXPECT_LE(strip->w, 300);
    EXPECT_FALSE(placed("tiny.png"));
}

// The Bath toys: the shape and its label drawn in the part of the picture a
// clipping list shows; the rest is transparent.
TEST(PackPictures, AnAreaKeepsTheShapeAndLabelInside) {
    Planned p("picture \"t.png\" 96x96 rect #3080f0 \"boat\" area=28,10,68,76\n");
    auto t = p.picture("t.png");
    // The area starts at column 28, so columns 0 to 27 must be clear over the full height.
    for (int y = 0; y < 96; y += 3)
        for (int x = 0; x < 28; x += 3) ASSERT_EQ(t.alphaAt(x, y), 0) << x << "," << y;
    // The middle of the area: 28 + 68/2 is 62 and 10 + 76/2 is 48.
    EXPECT_EQ(t.alphaAt(62, 48), 255);
    const auto label = labelPlacement(resolvePicture(p.manifest.items().front()));
    ASSERT_TRUE(label);
    EXPECT_GE(label->x, 28);
    // The area's right edge is 28 + 68 = 96, which is also the picture's edge.
    EXPECT_LE(label->x + label->w, 96);
}

TEST(PackPictures, HolesAreTransparentWhereTheyAreAskedFor) {
    // Holes at picture points, y up: one low on the left, one high on the right.
    Planned p("picture \"c.png\" 200x100 rect #c08040 holes=40,25,10,8;160,75,12,9 nolabel\n");
    auto c = p.picture("c.png");
    // alphaAt counts y from the bottom like the manifest does, so the hole centres are passed
    // unchanged.
    EXPECT_EQ(c.alphaAt(40, 25), 0);
    EXPECT_EQ(c.alphaAt(160, 75), 0);
    EXPECT_EQ(c.alphaAt(40, 75), 255);   // mirrored spots stay solid: y really is up
    EXPECT_EQ(c.alphaAt(160, 25), 255);
    EXPECT_EQ(c.alphaAt(40, 40), 255);   // just outside the first hole's rim
}

TEST(PackPictures, PupilsAreTwoDarkDotsSpacedLikeEyes) {
    Planned p("picture \"p.png\" 114x24 pupils #202020 spacing=45\n");
    auto pic = p.picture("p.png");
    // The spacing is measured from the middle to each dot: 57 is half of 114, so the dots sit at
    // 12 and 102, 90 apart.
    for (int x : {57 - 45, 57 + 45}) {
        EXPECT_EQ(pic.alphaAt(x, 12), 255) << x;
        // The raw pixels run from the top row down, unlike alphaAt: y 12 in a picture 24 high is
        // row 24 - 1 - 12 = 11.
        EXPECT_LT(pic.rgba[(static_cast<std::size_t>(11) * 114 + x - 3) * 4], 80) << x;
    }
    EXPECT_EQ(pic.alphaAt(57, 12), 0);  // nothing between the eyes
}

TEST(PackSounds, WavDataOfTheDeclaredLengthWhateverTheExtension) {
    Planned p("sound \"s/pop %d.mp3\" 1..2 wave=sine tone=900 to=300 ms=90\n"
              "sound \"s/loop.mp3\" wave=noise tone=2000 ms=400 env=flat tremolo=6 loop\n"
              "music \"s/music.mp3\" ms=2000 notes=60,64,67,72\n");
    // Both variants come from one manifest line with the same settings, so only their number can
    // make the samples differ.
    auto one = assettest::decodeWav(p.bytes("s/pop 1.mp3")).value();
    auto two = assettest::decodeWav(p.bytes("s/pop 2.mp3")).value();
    EXPECT_EQ(one.channels, 1);
    EXPECT_EQ(one.bits, 16);
    EXPECT_NEAR(one.seconds(), 0.09, 0.001);
    EXPECT_NE(one.pcm, two.pcm);  // numbered variants sound different
    auto loop = assettest::decodeWav(p.bytes("s/loop.mp3")).value();
    EXPECT_NEAR(loop.seconds(), 0.4, 0.001);
    EXPECT_LT(std::abs(loop.pcm.front()), 200);  // no click where the loop joins
    EXPECT_LT(std::abs(loop.pcm.back()), 200);
    // Counts clearly audible samples, since pure silence would also pass the two checks on quiet
    // ends.
    int loud = 0;
    for (auto s : loop.pcm) loud += std::abs(s) > 2000;
    EXPECT_GT(loud, 100);
    auto music = assettest::decodeWav(p.bytes("s/music.mp3")).value();
    EXPECT_NEAR(music.seconds(), 2.0, 0.001);
}

TEST(PackCodec, Base64AndGzipRoundTrip) {
    // Lengths 0 to 5 cover empty input and each remainder modulo 3, and so each amount of base64
    // padding.
    for (std::size_t n = 0; n < 6; ++n) {
        Bytes data;
        // The values run 240, 247, 254 and then wrap to 5 and 12, mixing high and low bytes.
        for (std::size_t i = 0; i < n; ++i) data.push_back(static_cast<std::uint8_t>(0xF0 + i * 7));
        EXPECT_EQ(base64Decode(base64Encode(data)).value(), data) << n;
        EXPECT_EQ(gunzip(gzip(data)).value(), data) << n;
    }
    // Two bytes fall one short of a group of three, which costs one padding sign.
    EXPECT_EQ(base64Encode({'M', 'a'}), "TWE=");
    EXPECT_FALSE(base64Decode("TW*=").has_value());
    EXPECT_FALSE(gunzip({1, 2, 3, 4, 5}).has_value());
    // The header is intact but the stream stops halfway, so gunzip has to report failure rather
    // than hand back the part it could unpack.
    Bytes truncated = gzip(Bytes(1000, 7));
    truncated.resize(truncated.size() / 2);
    EXPECT_FALSE(gunzip(truncated).has_value());
}

TEST(PackParticles, SeparateAndEmbeddedTextures) {
    Planned p("particles \"fx/water.plist\" water maxParticles=90\n"
              "particles \"fx/pop.plist\" sparkle embed color=#ff000080\n");
    pugi::xml_document d1, d2;
    auto waterBytes = p.bytes("fx/water.plist");
    auto water = plistDict(std::string(waterBytes.begin(), waterBytes.end()), d1);
    EXPECT_EQ(water["maxParticles"], "90");
    // The texture is named without its folder, because it is looked up beside the plist.
    EXPECT_EQ(water["textureFileName"], "water.png");
    // Uses count() because indexing the map would insert the missing key.
    EXPECT_EQ(water.count("textureImageData"), 0u);
    // The manifest line gives no angle, so this value comes from the water kind itself.
    EXPECT_EQ(water["angle"], "225");
    EXPECT_EQ(p.picture("fx/water.png").width, 64);

    auto popBytes = p.bytes("fx/pop.plist");
    auto pop = plistDict(std::string(popBytes.begin(), popBytes.end()), d2);
    // Colour channels are stored as fractions of one: ff becomes 1 and 00 becomes 0.
    EXPECT_EQ(pop["startColorRed"], "1");
    EXPECT_EQ(pop["startColorGreen"], "0");
    // An embedded texture is a PNG that was gzipped and then base64 encoded, so the steps are
    // undone in reverse order.
    auto png = gunzip(base64Decode(pop["textureImageData"]).value());
    ASSERT_TRUE(png.has_value());
    auto texture = assettest::decodePicture(*png);
    ASSERT_TRUE(texture.has_value());
    EXPECT_EQ(texture->width, 64);
    for (const auto& f : p.pack.files()) EXPECT_NE(f.path, "fx/pop.png");  // embedded: no file of its own
}

// Parses "{{x,y},{w,h}}" or "{a,b}" into its numbers.
std::vector<double> numbers(const std::string& s) {
    std::vector<double> out;
    std::string cleaned;
    // Turning the punctuation into spaces drops the nesting: "{{2,3},{40,30}}" reads as 2, 3, 40,
    // 30, and the caller has to know which place means what.
    for (char c : s) cleaned.push_back((c == '{' || c == '}' || c == ',') ? ' ' : c);
    std::istringstream in(cleaned);
    // Reading ends at the end of the text or at the first word that is not a number; an empty text
    // gives an empty list.
    for (double v; in >> v;) out.push_back(v);
    return out;
}

TEST(PackSheets, RotatedFramesAreStoredClockwiseAndTrimmedFramesTight) {
    Planned p("sheet \"s/sheet.plist\" frames=\"f%d.png\" 1..2 40x30 triangle rotate nolabel\n"
              "sheet \"s/trim.plist\" frames=\"t%d.png\" 1..3 50x40 ellipse trim nolabel\n");
    auto texture = p.picture("s/sheet.png");
    auto xmlBytes = p.bytes("s/sheet.plist");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(std::string(xmlBytes.begin(), xmlBytes.end()).c_str()));
    // Takes the first dictionary nested in the top one, which has to be the one holding the
    // frames.
    auto frames = doc.child("plist").child("dict").child("dict");
    std::map<std::string, pugi::xml_node> byName;
    for (auto key = frames.child("key"); key; key = key.next_sibling("key")) byName[key.text().get()] = key.next_sibling("dict");
    ASSERT_EQ(byName.size(), 2u);

    // Reference: the frame drawn on its own.
    Item frameItem{&p.manifest.entries()[0], 1, {2}, "f2.png"};
    Image reference = renderPicture(resolvePicture(frameItem));
    // Returns the element after the key, whatever its type, or an empty node when the key is
    // missing.
    auto field = [](pugi::xml_node dict, const char* name) {
        for (auto key = dict.child("key"); key; key = key.next_sibling("key"))
            if (std::string(key.text().get()) == name) return key.next_sibling();
        return pugi::xml_node();
    };
    auto f2 = byName["f2.png"];
    // Plist booleans are empty elements named true or false, so the element name is compared, not
    // its text.
    EXPECT_STREQ(field(f2, "rotated").name(), "true");
    EXPECT_STREQ(field(byName["f1.png"], "rotated").name(), "false");
    auto rect = numbers(field(f2, "frame").text().get());
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_EQ(rect[2], 40);  // the frame's own size, not the stored one
    EXPECT_EQ(rect[3], 30);
    // Stored 30 wide, 40 high: texture (x + col, y + row) = source (row, 29 - col), rows from the top.
    const int x0 = static_cast<int>(rect[0]), y0 = static_cast<int>(rect[1]);
    // Mismatches are counted and checked once, because a wrong turn could otherwise report up to
    // 1200 pixels.
    int mismatches = 0;
    for (int row = 0; row < 40; ++row)
        for (int col = 0; col < 30; ++col) {
            // For row 0 and column 0 the source is row 29, column 0: the bottom left corner lands
            // at the top left, which is a clockwise quarter turn.
            const auto* t = &texture.rgba[(static_cast<std::size_t>(y0 + row) * texture.width + x0 + col) * 4];
            const auto* s = &reference.pixels()[(static_cast<std::size_t>(29 - col) * 40 + row) * 4];
            if (t[3] != s[3]) ++mismatches;
        }
    EXPECT_EQ(mismatches, 0);

    auto trimBytes = p.bytes("s/trim.plist");
    auto trimTexture = p.picture("s/trim.png");
    pugi::xml_document trimDoc;
    ASSERT_TRUE(trimDoc.load_string(std::string(trimBytes.begin(), trimBytes.end()).c_str()));
    auto trimFrames = trimDoc.child("plist").child("dict").child("dict");
    int nonZeroOffsets = 0;
    for (auto key = trimFrames.child("key"); key; key = key.next_sibling("key")) {
        auto dict = key.next_sibling("dict");
        auto r = numbers(field(dict, "frame").text().get());
        auto src = numbers(field(dict, "sourceColorRect").text().get());
        auto off = numbers(field(dict, "offset").text().get());
        auto size = numbers(field(dict, "sourceSize").text().get());
        // Trimming must leave the declared size in place, since the offset is measured against it.
        EXPECT_EQ(size, (std::vector<double>{50, 40}));
        EXPECT_LT(r[2], 50);  // trimmed
        // The offset runs from the centre of the full 50x40 frame to the centre of the part kept.
        // A part at x 5 with width 30 has its centre at 20, giving -5.
        EXPECT_DOUBLE_EQ(off[0], src[0] + src[2] / 2 - 25);
        // The source rectangle counts y downwards and the offset upwards, so the subtraction is
        // reversed: a centre 12 from the top gives 20 - 12 = 8.
        EXPECT_DOUBLE_EQ(off[1], 20 - (src[1] + src[3] / 2));
        // At least one frame must be off centre, or the two formulas would be tested on zeros
        // alone.
        nonZeroOffsets += off[0] != 0 || off[1] != 0;
        // Tight: the first and last rows and columns of the region hold ink.
        auto alpha = [&](int col, int row) {
            return trimTexture.rgba[(static_cast<std::size_t>(r[1] + row) * trimTexture.width + r[0] + col) * 4 + 3];
        };
        // Each counter collects the pixels with ink along one edge; a zero means that edge could
        // have been cut closer.
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int c = 0; c < r[2]; ++c) top += alpha(c, 0) > 0, bottom += alpha(c, static_cast<int>(r[3]) - 1) > 0;
        for (int row = 0; row < r[3]; ++row) left += alpha(0, row) > 0, right += alpha(static_cast<int>(r[2]) - 1, row) > 0;
        EXPECT_TRUE(top && bottom && left && right) << key.text().get();
    }
    EXPECT_GT(nonZeroOffsets, 0);
}

TEST(PackFonts, EveryCharacterHasARectangleOnThePage) {
    Planned p("font \"f/digits.fnt\" px=36 chars=\"0123456789 .\" texture=digits_page.png\n");
    auto fntBytes = p.bytes("f/digits.fnt");
    std::istringstream in(std::string(fntBytes.begin(), fntBytes.end()));
    auto page = p.picture("f/digits_page.png");
    std::string line;
    int chars = 0, lineHeight = 0, base = 0;
    while (std::getline(in, line)) {
        std::map<std::string, int> v;
        std::istringstream words(line);
        std::string tag, word;
        words >> tag;
        // Keeps the pairs whose value is a number; a value opening with a quote is passed over
        // because stoi would throw on it.
        while (words >> word)
            if (auto eq = word.find('='); eq != std::string::npos && word[eq + 1] != '"') v[word.substr(0, eq)] = std::stoi(word.substr(eq + 1));
        if (tag == "common") {
            lineHeight = v["lineHeight"];
            base = v["base"];
            EXPECT_EQ(v["scaleW"], page.width);
        } else if (tag == "page") {
            // The file name is quoted and therefore not in the map, so the raw line is searched.
            EXPECT_NE(line.find("file=\"digits_page.png\""), std::string::npos);
        } else if (tag == "char") {
            ++chars;
            EXPECT_LE(v["x"] + v["width"], page.width);
            EXPECT_LE(v["y"] + v["height"], page.height);
            // Relies on the common line coming before the char lines, as lineHeight is still 0
            // until that line is read.
            EXPECT_LE(v["yoffset"] + v["height"], lineHeight);
            EXPECT_GT(v["xadvance"], 0);
            // A space moves the pen but leaves no ink, so it is exempt from the pixel count.
            if (v["id"] != ' ') {
                int ink = 0;
                for (int y = 0; y < v["height"]; ++y)
                    for (int x = 0; x < v["width"]; ++x)
                        ink += page.rgba[(static_cast<std::size_t>(v["y"] + y) * page.width + v["x"] + x) * 4 + 3] > 0;
                EXPECT_GT(ink, 0) << v["id"];
            }
        }
    }
    // Ten digits, the space and the full stop.
    EXPECT_EQ(chars, 12);
    EXPECT_GT(lineHeight, 30);
    EXPECT_GT(base, 0);
    EXPECT_LT(base, lineHeight);
}

TEST(PackWrite, WritesOnlyChangesAndPrunesOnlyItsOwnFiles) {
    TempDir out;
    Planned first("picture \"a/one.png\" 8x8 rect\npicture \"a/two.png\" 8x8 rect\n");
    auto r1 = first.pack.write(out.path, true, 4);
    EXPECT_EQ(r1.written, 2);
    // The same plan over an untouched folder must find both files current and write neither.
    auto r2 = first.pack.write(out.path, true, 4);
    EXPECT_EQ(r2.written, 0);
    EXPECT_EQ(r2.unchanged, 2);

    // The path still exists but its content is wrong, so a check for existence alone would miss
    // it.
    std::ofstream(out.path / "a/one.png") << "damaged";
    // A foreign file in the same folder as generated ones, which the later pruning has to leave
    // alone.
    std::ofstream(out.path / "a/mine.txt") << "not the tool's";
    auto r3 = first.pack.write(out.path, true, 1);
    EXPECT_EQ(r3.written, 1);
    EXPECT_TRUE(assettest::decodePicture(assettest::readFile(out.path / "a/one.png").value()).has_value());

    // This plan never mentions a/two.png, so it cannot learn from its own entries that the file
    // was generated earlier.
    Planned second("picture \"a/one.png\" 8x8 rect\n");
    auto r4 = second.pack.write(out.path, true, 2);
    EXPECT_EQ(r4.removed, 1);
    EXPECT_FALSE(fs::exists(out.path / "a/two.png"));
    EXPECT_TRUE(fs::exists(out.path / "a/one.png"));
    EXPECT_TRUE(fs::exists(out.path / "a/mine.txt"));
}

}  // namespace
