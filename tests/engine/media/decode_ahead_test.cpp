// Pictures decoded ahead on worker threads: the cache hands over what a load
// would have given, a run goes the same whether they were ready in time or
// not (broken pictures and a full budget included), and warm pictures never
// take the cache past its budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AssetDir.h"
#include "engine/core/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"

using namespace engine;
using enginetest::AssetDir;

namespace {

constexpr size_t kPicture = 64 * 64 * 4;

TextureCache& cache() { return TextureCache::instance(); }

// Turns the workers off again whatever a test does.
struct Workers {
    explicit Workers(int n) { cache().setDecodeThreads(n); }
    ~Workers() {
        cache().setDecodeThreads(0);
        cache().setBudget(TextureCache::kDefaultBudgetBytes);
    }
};

std::vector<uint8_t> picture(int seed, int side = 64) {
    return enginetest::pngOf(side, side, [seed](int x, int y) {
        return Color4B{uint8_t(x * seed), uint8_t(y + seed), uint8_t(seed), uint8_t(255 - (x + y) % 128)};
    });
}

// A PNG whose header is sound and whose image data is not: it passes every
// check before decoding and fails in the decoder.
std::vector<uint8_t> badBody() {
    std::vector<uint8_t> png = picture(9);
    for (size_t i = 8; i + 8 < png.size(); i += 12 + ((size_t{png[i]} << 24) | (png[i + 1] << 16) | (png[i + 2] << 8) | png[i + 3])) {
        if (std::string(png.begin() + static_cast<long>(i) + 4, png.begin() + static_cast<long>(i) + 8) != "IDAT") continue;
        for (size_t k = i + 10; k < i + 40 && k < png.size(); ++k) png[k] ^= 0x5A;
        break;
    }
    return png;
}

class DecodeAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 6; ++i) assets.write("p" + std::to_string(i) + ".png", picture(i + 1));
        assets.write("big.png", picture(7, 128));
        assets.write("badbody.png", badBody());
        const auto good = picture(8);
        assets.write("cut.png", std::vector<uint8_t>(good.begin(), good.end() - 9));
    }
    AssetDir assets;
};

TEST_F(DecodeAheadTest, APictureDecodedAheadIsTheOneALoadGives) {
    std::vector<std::vector<uint8_t>> loaded;
    for (int i = 0; i < 6; ++i) {
        Texture* t = cache().get("p" + std::to_string(i) + ".png");
        ASSERT_TRUE(t);
        loaded.emplace_back(t->pixels(), t->pixels() + t->byteSize());
    }
    cache().clear();

    Workers workers(2);
    const std::vector<std::string_view> paths = {"p0.png", "p1.png", "p2.png", "p3.png", "p4.png", "p5.png"};
    cache().decodeAhead(paths);
    cache().finishDecoding();
    EXPECT_EQ(cache().warmCount(), 6u);
    EXPECT_EQ(cache().count(), 0u);
    for (int i = 0; i < 6; ++i) {
        Texture* t = cache().get(paths[static_cast<size_t>(i)]);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->name(), paths[static_cast<size_t>(i)]);
        EXPECT_EQ(std::vector<uint8_t>(t->pixels(), t->pixels() + t->byteSize()), loaded[static_cast<size_t>(i)]);
        EXPECT_EQ(cache().warmCount(), 5u - static_cast<size_t>(i));  // handed over, not loaded again
    }
    EXPECT_EQ(cache().byteSize(), 6 * kPicture);
}

// One run of loads, holds and releases under a budget of two and a half
// pictures, recorded step by step: what each load gave, the log, what the
// cache holds.
struct Step {
    std::string name;
    bool hold = false;     // a sprite keeps the picture in use
    bool release = false;  // every held sprite lets go first
};

std::vector<std::string> play(const std::vector<Step>& steps, const std::function<void()>& beforeEachStep) {
    cache().clear();
    cache().setBudget(2 * kPicture + kPicture / 2);
    std::vector<std::string_view> all;
    for (const Step& s : steps) all.push_back(s.name);
    cache().decodeAhead(all);
    std::vector<std::string> record;
    std::vector<RefPtr<Sprite>> held;
    LogCapture log;
    for (const Step& s : steps) {
        beforeEachStep();
        if (s.release) {
            held.clear();
            Director::instance().tick();  // the pool lets go too; warm pictures come in here
        }
        Texture* t = cache().get(s.name);
        if (t && s.hold) held.push_back(Sprite::createWithTexture(t, {0, 0, 1, 1}));
        record.push_back(s.name + (t ? " loaded" : " null") + " count " + std::to_string(cache().count()) + " bytes " +
                         std::to_string(cache().byteSize()));
        EXPECT_LE(cache().byteSize() + cache().warmBytes(), cache().budget()) << s.name;
    }
    for (const std::string& line : log.lines()) record.push_back(line);
    held.clear();
    return record;
}

TEST_F(DecodeAheadTest, ARunGoesTheSameWhetherPicturesWereReadyInTimeOrNot) {
    const std::vector<Step> steps = {
        {"p0.png", true},        {"absent.png"},   {"p1.png"},          {"cut.png"},  {"badbody.png"},
        {"big.png"},             {"p2.png", true}, {"p3.png"},          {"p1.png"},   {"p4.png", true},
        {"p5.png", false, true}, {"p4.png"},       {"absent.png"},      {"p0.png"},   {"badbody.png"},
    };
    const auto plain = play(steps, [] {});
    // Broken pictures say why once; some pictures did not fit.
    EXPECT_TRUE(std::any_of(plain.begin(), plain.end(),
                            [](const std::string& l) { return l.find("fill the picture budget") != std::string::npos; }));
    for (const char* why : {"absent.png: missing", "cut.png: truncated PNG", "badbody.png:", "big.png: 128 x 128"})
        EXPECT_EQ(std::count_if(plain.begin(), plain.end(),
                                [&](const std::string& l) { return l.find(why) != std::string::npos; }),
                  1)
            << why;

    Workers workers(2);
    // Every picture ready before each step, then the workers racing the loads.
    EXPECT_EQ(play(steps, [] { cache().finishDecoding(); }), plain);
    EXPECT_EQ(play(steps, [] {}), plain);
    EXPECT_EQ(play(steps, [] { Director::instance().tick(); }), plain);
}

TEST_F(DecodeAheadTest, WarmPicturesGiveWayToWhatTheGameLoads) {
    Workers workers(1);
    cache().setBudget(2 * kPicture + kPicture / 2);
    const std::vector<std::string_view> ahead = {"p0.png", "p1.png", "p2.png", "p3.png"};
    cache().decodeAhead(ahead);
    cache().finishDecoding();
    // Only what the budget leaves is decoded and kept.
    EXPECT_EQ(cache().warmCount(), 2u);
    EXPECT_LE(cache().warmBytes(), cache().budget());

    // Two pictures in use: the warm ones go to make room, the loads succeed.
    RefPtr<Sprite> a = Sprite::create("p4.png");
    RefPtr<Sprite> b = Sprite::create("p5.png");
    ASSERT_TRUE(a->texture());
    ASSERT_TRUE(b->texture());
    EXPECT_EQ(cache().warmCount(), 0u);
    EXPECT_LE(cache().byteSize() + cache().warmBytes(), cache().budget());

    // No room left: nothing more is decoded ahead.
    cache().decodeAhead(ahead);
    cache().finishDecoding();
    EXPECT_EQ(cache().warmCount(), 0u);

    // Short of memory, clearing, or no workers: nothing stays warm.
    a.reset();
    b.reset();
    Director::instance().tick();
    cache().decodeAhead(ahead);
    cache().finishDecoding();
    EXPECT_GT(cache().warmCount(), 0u);
    EXPECT_GT(cache().removeUnusedTextures(), 0u);
    EXPECT_EQ(cache().warmCount(), 0u);
    cache().decodeAhead(ahead);
    cache().setDecodeThreads(0);
    EXPECT_EQ(cache().warmCount(), 0u);
    EXPECT_EQ(cache().warmBytes(), 0u);
    cache().decodeAhead(ahead);  // no workers: nothing happens
    EXPECT_EQ(cache().warmCount(), 0u);
}

// Work still queued when the workers stop or the cache is cleared is dropped
// without waiting for it, and nothing of it arrives later.
TEST_F(DecodeAheadTest, StoppingDropsWhatIsUnfinished) {
    for (int round = 0; round < 20; ++round) {
        Workers workers(2);
        const std::vector<std::string_view> ahead = {"p0.png", "p1.png", "p2.png", "p3.png", "p4.png", "p5.png"};
        cache().decodeAhead(ahead);
        if (round % 2) cache().clear();
        Director::instance().tick();
        if (round % 2 == 0) cache().setDecodeThreads(0);
        cache().finishDecoding();
        EXPECT_EQ(cache().count(), 0u);
        EXPECT_EQ(cache().warmCount(), 0u) << round;
        cache().clear();
    }
}

}  // namespace
