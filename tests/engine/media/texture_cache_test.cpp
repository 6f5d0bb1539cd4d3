// The picture cache's memory budget: unused pictures go first, least recently
// used first; what does not fit is refused with one log line; and pictures
// that cannot be read say why.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "AssetDir.h"
#include "engine/core/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/platform/Log.h"

using namespace engine;
using enginetest::AssetDir;

namespace {

constexpr size_t kPicture = 64 * 64 * 4;  // one 64 x 64 picture decoded

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto png = enginetest::pngOf(64, 64, [](int x, int y) { return Color4B{uint8_t(x), uint8_t(y), 0, 255}; });
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) assets.write(name, png);
        cache().setBudget(2 * kPicture + kPicture / 2);  // room for two
    }
    void TearDown() override { cache().setBudget(TextureCache::kDefaultBudgetBytes); }
    static TextureCache& cache() { return TextureCache::instance(); }
    static bool held(const char* name) { return cache().find(name) != nullptr; }

    AssetDir assets;
};

TEST_F(TextureCacheTest, UnusedPicturesMakeRoomLeastRecentlyUsedFirst) {
    ASSERT_TRUE(cache().get("a.png"));
    ASSERT_TRUE(cache().get("b.png"));
    ASSERT_TRUE(cache().get("a.png"));  // a is now the more recent
    LogCapture log;
    ASSERT_TRUE(cache().get("c.png"));
    EXPECT_TRUE(held("a.png"));
    EXPECT_FALSE(held("b.png"));
    EXPECT_TRUE(held("c.png"));
    EXPECT_EQ(cache().byteSize(), 2 * kPicture);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextureCacheTest, PicturesInUseStayAndWhatDoesNotFitIsRefusedOnce) {
    RefPtr<Sprite> a = Sprite::create("a.png");
    ASSERT_TRUE(cache().get("b.png"));
    RefPtr<Sprite> c = Sprite::create("c.png");  // b, unused, makes room
    ASSERT_TRUE(c->texture());
    EXPECT_TRUE(held("a.png"));
    EXPECT_FALSE(held("b.png"));

    LogCapture log;
    RefPtr<Sprite> d = Sprite::create("d.png");
    EXPECT_EQ(d->texture(), nullptr);
    EXPECT_EQ(cache().get("d.png"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("d.png: not loaded, the pictures in use fill the picture budget"), std::string::npos)
        << log.lines()[0];
    EXPECT_LE(cache().byteSize(), cache().budget());

    // Once a node lets go, there is room again.
    a.reset();
    Director::instance().tick();  // the autorelease pool lets go of its references too
    EXPECT_NE(cache().get("d.png"), nullptr);
    EXPECT_FALSE(held("a.png"));
}

TEST_F(TextureCacheTest, APictureLargerThanTheWholeBudgetIsRefusedWithOneLogLine) {
    assets.write("big.png", enginetest::pngOf(128, 128, [](int, int) { return Color4B{1, 2, 3, 255}; }));
    LogCapture log;
    EXPECT_EQ(cache().get("big.png"), nullptr);
    EXPECT_EQ(cache().get("big.png"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("big.png: 128 x 128 needs 0.1 MB, more than the whole picture budget"),
              std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(cache().count(), 0u);
}

TEST_F(TextureCacheTest, GeneratedPicturesAreNeverEvicted) {
    const auto generated = makeRef<Texture>(64, 64, std::vector<uint8_t>(kPicture, 9), "generated");
    cache().add("generated", generated.get());
    ASSERT_TRUE(cache().get("a.png"));
    ASSERT_TRUE(cache().get("b.png"));  // a goes, not the generated picture
    EXPECT_EQ(cache().find("generated"), generated.get());
    EXPECT_FALSE(held("a.png"));
    // Short of memory: everything unused goes, but what nodes show and what was generated stay.
    EXPECT_EQ(cache().removeUnusedTextures(), kPicture);  // b
    EXPECT_FALSE(held("b.png"));
    EXPECT_EQ(cache().find("generated"), generated.get());
    RefPtr<Sprite> shown = Sprite::create("c.png");
    EXPECT_EQ(cache().removeUnusedTextures(), 0u);
    EXPECT_TRUE(held("c.png"));
    EXPECT_EQ(cache().byteSize(), 2 * kPicture);
}

// Pictures that cannot be read give an empty sprite, at once, and a log line
// that says why.
TEST_F(TextureCacheTest, UnreadablePicturesSayWhy) {
    const auto png = enginetest::pngOf(8, 8, [](int, int) { return Color4B{1, 2, 3, 255}; });
    assets.write("cut.png", std::vector<uint8_t>(png.begin(), png.end() - 6));
    ASSERT_EQ(::mkfifo((assets.root() / "fifo.png").c_str(), 0644), 0);
    std::filesystem::create_directories(assets.root() / "folder.png");
    const std::pair<const char*, const char*> cases[] = {
        {"cut.png", "cut.png: truncated PNG"},
        {"fifo.png", "fifo.png: unreadable, not a regular file"},
        {"folder.png", "folder.png: unreadable, a folder, not a file"},
        {"absent.png", "absent.png: missing"},
    };
    for (const auto& [name, logged] : cases) {
        LogCapture log;
        RefPtr<Sprite> s = Sprite::create(name);
        EXPECT_EQ(s->texture(), nullptr) << name;
        ASSERT_EQ(log.lines().size(), 1u) << name;
        EXPECT_NE(log.lines()[0].find(logged), std::string::npos) << log.lines()[0];
    }
}

}  // namespace
