// The pack against the game: every asset path the game's code names is declared
// in the manifest, every declared file was generated into the build's pack and
// decodes, and the rig pictures fit together.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <map>
#include <sstream>

#include "Decode.h"
#include "packgen/Codec.h"
#include "packgen/LiteralScanner.h"
#include "packgen/Manifest.h"
#include "packgen/Pack.h"

namespace {

namespace fs = std::filesystem;

// Checks the built asset pack against both the manifest and the game's sources. The fixture loads
// the manifest once and derives from it the list of expected files; the tests then read the real
// files from the build folder and decode them with readers separate from the generator's. Two
// environment variables locate the source and build trees, and an unset one yields an empty path
// that the fixture reports before each test.
fs::path envPath(const char* name) {
    const char* v = std::getenv(name);
    return v ? fs::path(v) : fs::path();
}

// The suite's set-up runs once and only records what went wrong; SetUp then turns that into a
// readable failure for each test. The static members are shared, so tests should treat them as
// read-only.
class PackCoverage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        source = envPath("NESTLING_SOURCE_DIR");
        packRoot = envPath("NESTLING_BUILD_DIR") / "assets";
        if (source.empty()) return;
        // If either constructor throws, pack stays null and the message is kept for SetUp to
        // print.
        try {
            manifest = std::make_unique<packgen::Manifest>(packgen::Manifest::loadFolder(source / "assets/manifest"));
            pack = std::make_unique<packgen::Pack>(*manifest);
        } catch (const std::exception& e) {
            loadError = e.what();
        }
    }
    static void TearDownTestSuite() {
        // The pack was built from *manifest, so it is released first.
        pack.reset();
        manifest.reset();
    }
    void SetUp() override {
        ASSERT_FALSE(source.empty()) << "NESTLING_SOURCE_DIR is not set";
        ASSERT_FALSE(envPath("NESTLING_BUILD_DIR").empty()) << "NESTLING_BUILD_DIR is not set";
        ASSERT_TRUE(pack) << "the manifest does not load: " << loadError;
    }

    // Gives nullopt both for a file that is absent and for one that does not decode; callers that
    // need to tell these apart read the bytes themselves.
    static std::optional<assettest::Picture> picture(const std::string& path) {
        auto bytes = assettest::readFile(packRoot / path);
        return bytes ? assettest::decodePicture(*bytes) : std::nullopt;
    }

    static inline fs::path source, packRoot;
    static inline std::string loadError;
    static inline std::unique_ptr<packgen::Manifest> manifest;
    static inline std::unique_ptr<packgen::Pack> pack;
};

// A plist dict is a flat run of key and value elements, so each key is paired with the sibling
// after it. A repeated key keeps its last value. Looking up an absent key with [] gives a null
// node, whose text reads as an empty string instead of crashing.
std::map<std::string, pugi::xml_node> dictOf(pugi::xml_node dict) {
    std::map<std::string, pugi::xml_node> out;
    for (auto key = dict.child("key"); key; key = key.next_sibling("key")) out[key.text().get()] = key.next_sibling();
    return out;
}

// Flattens plist geometry: "{{2,4},{30,40}}" becomes 2, 4, 30, 40. Fractions are cut towards zero,
// and reading stops at the first thing that is not a number, so callers check the count.
std::vector<int> numbersIn(const std::string& s) {
    std::string cleaned;
    for (char c : s) cleaned.push_back((c == '{' || c == '}' || c == ',') ? ' ' : c);
    std::istringstream in(cleaned);
    std::vector<int> out;
    for (double v; in >> v;) out.push_back(static_cast<int>(v));
    return out;
}

TEST_F(PackCoverage, EveryAssetLiteralInTheGameIsDeclared) {
    // Literals are compared with the manifest's declared ones as written in the code, and all
    // misses are gathered into one report so that a single run lists everything to add.
    auto missing = packgen::findUndeclaredAssets(source, {"app", "kit", "screens"}, pack->declaredLiterals());
    std::string report;
    for (const auto& m : missing) report += "  " + m.file + ":" + std::to_string(m.line) + ": \"" + m.literal + "\"\n";
    EXPECT_TRUE(missing.empty()) << "asset paths no manifest entry declares (add them to assets/manifest/*.txt):\n"
                                 << report;
}

TEST_F(PackCoverage, EveryDeclaredFileWasGeneratedAndDecodes) {
    ASSERT_FALSE(pack->files().empty());
    for (const auto& f : pack->files()) {
        SCOPED_TRACE(f.path + " (" + f.entry->where() + ")");
        auto bytes = assettest::readFile(packRoot / f.path);
        // A fatal assertion here ends the whole test, so files after the first absent one are not
        // looked at; the EXPECT checks below let the loop go on.
        ASSERT_TRUE(bytes.has_value()) << "not generated into " << packRoot;
        switch (f.kind) {
            case packgen::OutputKind::Picture:
            case packgen::OutputKind::ParticleTexture:
            case packgen::OutputKind::SheetTexture:
            case packgen::OutputKind::FontPage: {
                auto pic = assettest::decodePicture(*bytes);
                ASSERT_TRUE(pic.has_value()) << "does not decode";
                // A width of 0 means no expected size is known, so only decoding is checked.
                if (f.width) {
                    EXPECT_EQ(pic->width, f.width);
                    EXPECT_EQ(pic->height, f.height);
                }
                const bool jpeg = fs::path(f.path).extension() == ".jpg";
                // JPEG data starts with FF D8. The comparison works both ways: a .jpg must start
                // so, and any other extension must not. Indexing is in range because the bytes
                // have already decoded as a picture.
                EXPECT_EQ((*bytes)[0] == 0xFF && (*bytes)[1] == 0xD8, jpeg) << "content does not match the extension";
                break;
            }
            case packgen::OutputKind::Sound: {
                auto wav = assettest::decodeWav(*bytes);
                ASSERT_TRUE(wav.has_value()) << "not 16-bit PCM WAV";
                EXPECT_GE(wav->seconds(), 0.05);
                EXPECT_LE(wav->seconds(), 30.0);
                break;
            }
            case packgen::OutputKind::Particles: {
                pugi::xml_document doc;
                ASSERT_TRUE(doc.load_buffer(bytes->data(), bytes->size()));
                auto d = dictOf(doc.child("plist").child("dict"));
                for (const char* key : {"maxParticles", "duration", "emitterType", "particleLifespan", "startParticleSize",
                                        "startColorRed", "gravityx", "speed", "angle", "blendFuncSource", "textureFileName"})
                    EXPECT_TRUE(d.count(key)) << key;
                // Without a companion file the texture travels inside the plist as base64 over
                // gzip over a picture, so all three layers are undone here. With one, the plist
                // must name that file, without its folder.
                if (f.companion.empty()) {
                    auto png = packgen::gunzip(packgen::base64Decode(d["textureImageData"].text().get()).value_or(packgen::Bytes{}));
                    ASSERT_TRUE(png.has_value()) << "embedded texture is not gzip";
                    EXPECT_TRUE(assettest::decodePicture(*png).has_value());
                } else {
                    EXPECT_EQ(fs::path(f.companion).filename().string(), d["textureFileName"].text().get());
                }
                break;
            }
            case packgen::OutputKind::Sheet: {
                pugi::xml_document doc;
                ASSERT_TRUE(doc.load_buffer(bytes->data(), bytes->size()));
                auto top = dictOf(doc.child("plist").child("dict"));
                auto meta = dictOf(top["metadata"]);
                EXPECT_EQ(std::string(meta["format"].text().get()), "2");
                EXPECT_EQ(fs::path(f.companion).filename().string(), meta["textureFileName"].text().get());
                auto texture = picture(f.companion);
                ASSERT_TRUE(texture.has_value());
                auto frames = dictOf(top["frames"]);
                // Equal counts together with the lookup of each name below rule out extra frames
                // as well as absent ones.
                EXPECT_EQ(frames.size(), f.frames.size());
                for (const auto& name : f.frames) {
                    ASSERT_TRUE(frames.count(name)) << name;
                    auto fr = dictOf(frames[name]);
                    auto r = numbersIn(fr["frame"].text().get());
                    ASSERT_EQ(r.size(), 4u);
                    // A plist boolean is the element itself, <true/> or <false/>, so its name is
                    // read and not its text.
                    const bool rotated = std::string(fr["rotated"].name()) == "true";
                    // The frame gives the size before rotation, so a rotated one takes up its
                    // height across and its width down. A rotated {{10,20},{30,40}} needs a
                    // texture at least 10 + 40 = 50 wide and 20 + 30 = 50 high.
                    EXPECT_LE(r[0] + (rotated ? r[3] : r[2]), texture->width) << name;
                    EXPECT_LE(r[1] + (rotated ? r[2] : r[3]), texture->height) << name;
                }
                break;
            }
            case packgen::OutputKind::Font: {
                std::istringstream in(std::string(bytes->begin(), bytes->end()));
                std::string line;
                // Starting declared at -1 makes a font without a "chars count=" line fail, since
                // the number of counted characters cannot be negative.
                int chars = 0, declared = -1;
                auto page = picture(f.companion);
                ASSERT_TRUE(page.has_value());
                while (std::getline(in, line)) {
                    if (line.rfind("page ", 0) == 0) {
                        EXPECT_NE(line.find("file=\"" + fs::path(f.companion).filename().string() + "\""), std::string::npos);
                    }
                    // 12 is the length of "chars count=". The two prefixes cannot both match a
                    // line, so the header is not counted as a character.
                    if (line.rfind("chars count=", 0) == 0) declared = std::stoi(line.substr(12));
                    if (line.rfind("char id=", 0) == 0) ++chars;
                }
                EXPECT_EQ(chars, declared);
                EXPECT_GT(chars, 0);
                break;
            }
        }
    }
}

// Eye openings of the face carriers, where the pupil pivots sit (picture points, y
// up): the bath body carries its face at scale 1, the menu head and the care body at
// 1.15, the dress-up head at 0.875.
TEST_F(PackCoverage, FaceCarriersLeaveTheEyesOpenOverThePupils) {
    struct Carrier {
        const char* pattern;
        // Indexed by baby number minus one; pixels of the unscaled picture, with y counted from
        // the bottom as alphaAt expects.
        float pivotX[4], pivotY[4];
        float faceScale;
    };
    const Carrier carriers[] = {
        {"BathScene/character/%d.png", {230.5f, 230.5f, 230.5f, 230.5f}, {367.3f, 367.3f, 367.3f, 372.3f}, 1.0f},
        {"dressupscene/character/%d/1.png", {191.8f, 191.8f, 194.8f, 189.8f}, {133.3f, 133.3f, 133.3f, 141.4f}, 1.15f},
        {"character/%d.png", {192.6f, 192.6f, 192.6f, 191.6f}, {426.9f, 426.9f, 426.9f, 434.4f}, 1.15f},
        {"dressupscene/newcharacter/%d/1.png", {158.0f, 158.0f, 158.0f, 158.0f}, {104.5f, 104.5f, 104.5f, 104.5f}, 0.875f},
    };
    for (const auto& c : carriers)
        for (int n = 1; n <= 4; ++n) {
            const std::string path = packgen::expandPattern(c.pattern, {n});
            auto carrier = picture(path);
            auto pupils = picture(packgen::expandPattern("BathScene/character/%d/2.png", {n}));
            ASSERT_TRUE(carrier && pupils) << path;
            // The pupils picture's dots, relative to its centre, scaled like the face.
            const float spacing = 45 * c.faceScale;
            for (float side : {-1.0f, 1.0f}) {
                // For baby 1 of the second carrier, spacing is 45 × 1.15 = 51.75, so the eyes are
                // probed at x = 140 and x = 243 (140.05 and 243.55 cut down), both at y = 133.
                const int x = static_cast<int>(c.pivotX[n - 1] + side * spacing);
                const int y = static_cast<int>(c.pivotY[n - 1]);
                EXPECT_EQ(carrier->alphaAt(x, y), 0) << path << " eye at " << x << "," << y;
                // The opening must end within 40 pixels above the pivot; this distance is not
                // scaled with the face.
                EXPECT_EQ(carrier->alphaAt(x, y + 40), 255) << path << " above the eye";
                // The pupils picture is probed at its own size, so the offset is the plain 45. An
                // opaque dot here shows that the spacing used for the carrier matches the picture
                // that sits behind it.
                const int px = static_cast<int>(pupils->width / 2 + side * 45), py = pupils->height / 2;
                EXPECT_EQ(pupils->alphaAt(px, py), 255) << "pupil dot of baby " << n;
            }
        }
}

}  // namespace
