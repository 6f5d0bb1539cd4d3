// The SDL renderer backend draws the same picture as the engine's software
// renderer: exactly on SDL's software renderer (which it paints itself), and up
// to rounding on an accelerated one (here OpenGL through SDL's offscreen video
// driver; the test is skipped where no such renderer can be made).
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/media/RenderTexture.h"
#include "engine/render/TestPictures.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/ClippingNode.h"

using namespace engine;
using namespace enginetest;

namespace {

constexpr int kW = 64, kH = 96;

// A small scene exercising rotation, tint, opacity, blending and a clip.
RefPtr<Node> makeScene(Texture* halves, Texture* soft) {
    auto root = RefPtr<Node>(Node::create());
    auto* bg = Sprite::createBlank({kW, kH}, {20, 40, 60});
    bg->setAnchor({0, 0});
    root->addChild(bg);
    auto* a = Sprite::createWithTexture(halves, {0, 0, 20, 10});
    a->setPosition(20, 70);
    a->setRotation(90);
    root->addChild(a);
    auto* b = Sprite::createWithTexture(soft, {0, 0, 16, 16});
    b->setPosition(40, 30);
    b->setColor({255, 128, 0});
    b->setOpacity(160);
    root->addChild(b);
    auto* c = Sprite::createWithTexture(soft, {0, 0, 16, 16});
    c->setPosition(44, 34);
    c->setBlendFunc(BlendFunc::additive());
    root->addChild(c);
    auto* clip = ClippingNode::create({0, 0, 32, 48});
    auto* d = Sprite::createWithTexture(halves, {0, 0, 20, 10});
    d->setPosition(32, 48);
    clip->addChild(d);
    root->addChild(clip);
    return root;
}

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::instance().reset();
        halves = makeTexture(20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
        soft = makeTexture(16, 16, [](int x, int y) {
            const int d = std::abs(2 * x - 15) + std::abs(2 * y - 15);
            return Color4B{255, 255, 255, static_cast<uint8_t>(std::max(0, 255 - d * 8))};
        });
        scene = makeScene(halves.get(), soft.get());
        reference = RenderTexture::create(kW, kH, PixelFormat::RGB888);
        Renderer& r = reference->begin();
        scene->visit(r, AffineTransform::identity());
        reference->end();
    }
    void TearDown() override {
        scene.reset();
        Director::instance().reset();
    }
    // Largest difference of any channel between the reference and RGBA rows, and
    // how many pixels differ by more than `tolerance`.
    std::pair<int, int> compare(const uint8_t* rgba, int pitch, int tolerance) const {
        int worst = 0, off = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Color4B want = reference->pixelAt(x, y);
                const uint8_t* p = rgba + y * pitch + x * 4;
                const int d = std::max({std::abs(p[0] - want.r), std::abs(p[1] - want.g), std::abs(p[2] - want.b)});
                worst = std::max(worst, d);
                off += d > tolerance;
            }
        return {worst, off};
    }

    RefPtr<Texture> halves, soft;
    RefPtr<Node> scene;
    RefPtr<RenderTexture> reference;
};

// Mesa's GL driver keeps allocations it never frees (and unloads the code that
// made them); the leak checker is told to look away while GL work runs.
struct DriverLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
    DriverLeaksIgnored() { __lsan_disable(); }
    ~DriverLeaksIgnored() { __lsan_enable(); }
#endif
};

// SDL's offscreen video for the accelerated tests, started once and kept.
bool offscreenVideo() {
    static const bool ok = [] {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }();
    return ok;
}

// One frame of a node tree (drawScene does the same with the director's scene).
void drawFrame(SdlRenderer& r, Node* n) {
    r.beginFrame({0, 0, 0, 255});
    n->visit(r, AffineTransform::identity());
    r.endFrame(false);
}

TEST_F(SdlRendererTest, SoftwareRendererOfSdlGetsTheEnginesPictureExactly) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        SdlRenderer r(sdl, {kW, kH});
        EXPECT_FALSE(r.drawsDirectly());
        drawFrame(r, scene.get());
        const auto [worst, off] = compare(static_cast<const uint8_t*>(surface->pixels), surface->pitch, 0);
        EXPECT_EQ(worst, 0);
        EXPECT_EQ(off, 0);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST_F(SdlRendererTest, AcceleratedRendererGetsTheSamePictureUpToRounding) {
    [[maybe_unused]] DriverLeaksIgnored driver;
    if (!offscreenVideo()) GTEST_SKIP() << "no video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!sdl) {
        if (window) SDL_DestroyWindow(window);
        GTEST_SKIP() << "no accelerated renderer: " << SDL_GetError();
    }
    {
        SdlRenderer r(sdl, {kW, kH});
        EXPECT_TRUE(r.drawsDirectly());
        drawFrame(r, scene.get());
        std::vector<uint8_t> px(kW * kH * 4);
        ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), kW * 4), 0);
        // Rounding differs a little everywhere and more along the edges of
        // turned or filtered pictures; the picture itself must be the same.
        const auto [worst, off] = compare(px.data(), kW * 4, 6);
        EXPECT_LE(off, kW * kH / 50) << "worst difference " << worst;
        // The clip and the rotation are where they belong.
        const uint8_t* inside = px.data() + (kH - 1 - 45) * kW * 4 + 26 * 4;  // the clipped sprite's red half
        EXPECT_GT(inside[0], 200);
        const uint8_t* outside = px.data() + (kH - 1 - 50) * kW * 4 + 38 * 4;  // its green half, clipped away
        EXPECT_LT(outside[1], 80);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
}

TEST_F(SdlRendererTest, TexturesOutliveTheRendererSafely) {
    [[maybe_unused]] DriverLeaksIgnored driver;
    if (!offscreenVideo()) GTEST_SKIP() << "no video";
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    for (int round = 0; round < 2; ++round) {
        SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!sdl) break;
        {
            SdlRenderer r(sdl, {kW, kH});
            drawFrame(r, scene.get());
        }
        SDL_DestroyRenderer(sdl);
        // The textures keep a stale copy; the next renderer makes its own.
        EXPECT_NE(halves->backendCache, nullptr);
    }
    if (window) SDL_DestroyWindow(window);
}

}  // namespace
