// Picture loading: good pictures decode premultiplied and are shared; broken,
// truncated and absurdly sized ones give an empty sprite and one log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

using namespace engine;
namespace fsys = std::filesystem;

namespace {

// Loads pictures both through Sprite::create, which goes by asset name and the shared texture
// cache, and through decodeImage directly, then checks pixels, sizes and error texts. The fixture
// points the asset root at a folder of its own and empties the cache around each test; a test
// writes files there and creates sprites by name. The last test needs neither folder nor cache: it
// hands ever longer prefixes of one encoded picture to the decoder.
std::vector<uint8_t> smallPng() {
    // 2 x 1: opaque red, half-transparent white.
    const uint8_t px[8] = {255, 0, 0, 255, 128, 128, 128, 128};
    return encodePng(2, 1, px, true);
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at once out of each other's folder; tests
        // within one process reuse the name after TearDown removes it.
        root = fsys::temp_directory_path() / ("nestling-img-" + std::to_string(::getpid()));
        fsys::create_directories(root);
        fs::setAssetRoot(root);
        TextureCache::instance().clear();
        Director::instance().reset();
    }
    void TearDown() override {
        // The director is reset before the cache is cleared, so nodes it still holds let go of
        // their textures first.
        Director::instance().reset();
        TextureCache::instance().clear();
        fsys::remove_all(root);
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(root / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    fsys::path root;
};

TEST_F(ImageTest, PicturesDecodePremultipliedAndAreSharedBetweenSprites) {
    write("a.png", smallPng());
    RefPtr<Sprite> s1 = Sprite::create("a.png");
    RefPtr<Sprite> s2 = Sprite::create("a.png");
    EXPECT_EQ(s1->contentSize(), (Size{2, 1}));
    ASSERT_NE(s1->texture(), nullptr);
    // The same pointer twice shows that the second sprite got the cached texture, not a second
    // decode.
    EXPECT_EQ(s1->texture(), s2->texture());
    // Four bytes per pixel: px[4] is the red and px[7] the alpha of the second pixel.
    const uint8_t* px = s1->texture()->pixels();
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[4], 128);  // stored as white at half alpha, premultiplied back on load
    EXPECT_EQ(px[7], 128);
}

TEST_F(ImageTest, BrokenPicturesGiveAnEmptySpriteAndOneLogLine) {
    auto png = smallPng();
    // A valid PNG header claiming 100000 x 100000.
    std::vector<uint8_t> huge = png;
    // PNG stores its integers with the high byte first, so 100000 becomes 00 01 86 A0.
    auto be32 = [&](size_t at, uint32_t v) {
        huge[at] = uint8_t(v >> 24); huge[at + 1] = uint8_t(v >> 16); huge[at + 2] = uint8_t(v >> 8); huge[at + 3] = uint8_t(v);
    };
    // The width sits at byte 16, after the 8-byte signature and the header chunk's 4-byte length
    // and 4-byte type; the height follows at 20.
    be32(16, 100000);
    be32(20, 100000);
    write("huge.png", huge);
    write("truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2));
    write("garbage.png", std::vector<uint8_t>(300, 0xAB));
    write("empty.png", {});

    for (const char* name : {"huge.png", "truncated.png", "garbage.png", "empty.png", "absent.png"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        RefPtr<Sprite> s = Sprite::create(name);
        // The second request for the same name must fail quietly: the single log line expected
        // below covers both sprites.
        RefPtr<Sprite> again = Sprite::create(name);
        EXPECT_EQ(s->texture(), nullptr);
        EXPECT_EQ(s->contentSize(), (Size{0, 0}));
        // An empty sprite must not be hit even at its own position, so its zero-sized box contains
        // no point there.
        EXPECT_FALSE(s->boundingBox().containsPoint(s->position()));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(name));
    }
}

TEST_F(ImageTest, PngRoundTripWithoutAlphaKeepsColours) {
    const uint8_t px[4] = {10, 200, 30, 255};
    // The pixels are passed as not premultiplied. At alpha 255 premultiplying changes nothing, so
    // the colours must come back exactly.
    auto bytes = encodePng(1, 1, px, false);
    auto img = decodeImage(bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->rgba[0], 10);
    EXPECT_EQ(img->rgba[1], 200);
    EXPECT_EQ(img->rgba[3], 255);
}

}  // namespace

namespace {

// A file cut anywhere either still decodes or says in words why it does not.
TEST(ImageDecode, AFileCutAnywhereSaysWhy) {
    std::vector<uint8_t> px(16 * 16 * 4);
    // 37 is odd, so the low byte runs through all 256 values before repeating, which gives the
    // compressor varied data.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 37);
    const auto png = encodePng(16, 16, px.data(), true);
    // Covers each proper prefix from one byte up to one byte short of the whole file.
    for (size_t cut = 1; cut < png.size(); ++cut) {
        std::string why;
        if (decodeImage(std::span(png.data(), cut), &why)) continue;
        ASSERT_GE(why.size(), 4u) << "cut at " << cut << " of " << png.size() << ": '" << why << "'";
        for (char c : why) ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "cut at " << cut << ": '" << why << "'";
        // The closing IEND chunk is 12 bytes: length, type and CRC with no data. These cuts leave
        // only part of it, so a refusal must call the file truncated.
        if (cut > png.size() - 12) {
            EXPECT_NE(why.find("truncated PNG"), std::string::npos) << why;
        }
    }
}

}  // namespace
