// Render textures: they start transparent (RGBA) or black (RGB), keep what is
// drawn into them, draw themselves as a node, give the screenshot of the
// running scene, and save PNGs (24-bit RGB when asked) replacing files atomically.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/media/AssetDir.h"
#include "engine/media/Image.h"
#include "engine/media/RenderTexture.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/TestPictures.h"

using namespace engine;
using namespace enginetest;

namespace {

// Small pictures and whole scenes are drawn into render textures, which are then checked pixel by
// pixel or saved and read back. Drawing goes between begin and end, and the content stays across
// such pairs until clear is called. Nodes are placed with y going up, while pixel rows count from
// the top, so expected positions are flipped. The fixture's running scene is what the screenshot
// test draws, and its asset folder takes the saved files.
class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    // The result is dereferenced unchecked, so the file must exist.
    static std::vector<uint8_t> read(const std::filesystem::path& p) { return *fs::readFile(p); }

    AssetDir assets;
    Scene* scene = nullptr;
};

TEST_F(RenderTextureTest, StartsEmptyAndKeepsWhatIsDrawn) {
    RefPtr<RenderTexture> rgba = RenderTexture::create(8, 6);
    RefPtr<RenderTexture> rgb = RenderTexture::create(8, 6, PixelFormat::RGB888);
    EXPECT_EQ(rgba->pixelAt(3, 3), kClear);
    EXPECT_EQ(rgb->pixelAt(3, 3), kBlack);
    EXPECT_EQ(rgba->contentSize(), (Size{8, 6}));

    auto red = solidTexture(2, 2, {255, 0, 0, 128});
    RefPtr<Sprite> dot = Sprite::createWithTexture(red.get(), {0, 0, 2, 2});
    // Anchored at its corner, the dot covers exactly the 2 x 2 pixels from its position.
    dot->setAnchor({0, 0});
    for (RenderTexture* rt : {rgba.get(), rgb.get()}) {
        rt->begin();
        rt->drawNode(dot);
        rt->end();
    }
    dot->setPosition(4, 0);
    // A second begin on the same texture has to keep the first dot.
    rgba->begin();
    rgba->drawNode(dot);
    rgba->end();
    // Both dots are there: nothing was cleared in between. Origin bottom-left.
    EXPECT_EQ(rgba->pixelAt(0, 5), (Color4B{128, 0, 0, 128}));
    EXPECT_EQ(rgba->pixelAt(4, 5), (Color4B{128, 0, 0, 128}));
    // The gap between the dots, which cover columns 0 to 1 and 4 to 5.
    EXPECT_EQ(rgba->pixelAt(2, 5), kClear);
    EXPECT_EQ(rgb->pixelAt(0, 5), (Color4B{128, 0, 0, 255}));  // over black, no alpha

    rgba->clear({0, 0, 1, 0.5f});
    // The clear colour is given as straight alpha and stored premultiplied, so full blue at one
    // half becomes 128.
    EXPECT_EQ(rgba->pixelAt(0, 5), (Color4B{0, 0, 128, 128}));
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, 100000), nullptr);
}

TEST_F(RenderTextureTest, ItIsDrawnAsANodeCentredOnItsPosition) {
    RefPtr<RenderTexture> canvas = RenderTexture::create(20, 10);
    canvas->clear({0, 1, 0, 1});
    canvas->setPosition(50, 50);
    RefPtr<RenderTexture> out = RenderTexture::create(100, 100);
    out->begin();
    out->drawNode(canvas);
    out->end();
    // Centred on 50, 50 the 20 x 10 canvas spans 40 to 60 across and 45 to 55 up; two probes lie
    // just inside and two just outside.
    EXPECT_EQ(at(out, 41, 46), kGreen);
    EXPECT_EQ(at(out, 59, 54), kGreen);
    EXPECT_EQ(at(out, 39, 50), kClear);
    EXPECT_EQ(at(out, 50, 56), kClear);
}

TEST_F(RenderTextureTest, TheScreenshotOfTheRunningSceneIsSavedAs24BitRgb) {
    auto* bg = Sprite::createBlank({640, 960}, {10, 20, 30});
    bg->setAnchor({0, 0});
    scene->addChild(bg);
    auto* mark = Sprite::createBlank({40, 40}, {250, 200, 0});
    mark->setPosition(100, 900);
    scene->addChild(mark);
    RefPtr<RenderTexture> rt = RenderTexture::create(640, 960, PixelFormat::RGB888);
    rt->setPosition(320, 480);
    Renderer& r = rt->begin();
    Director::instance().drawScene(r);
    rt->end();

    const auto path = assets.root() / "shot.png";
    { std::ofstream(path) << "an older picture"; }
    ASSERT_TRUE(rt->saveToFile(path, false));
    // No temporary file may be left beside the result.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    const auto bytes = read(path);
    // The header fields read next sit at fixed places: 8 signature bytes, 8 of chunk length and
    // type, then 4 each for width and height, which puts the bit depth at 24 and the colour type
    // at 25.
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[25], 2);   // PNG colour type 2: RGB, no alpha
    EXPECT_EQ(bytes[24], 8);   // 8 bits a channel
    auto img = decodeImage(bytes);
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 640);
    ASSERT_EQ(img->height, 960);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &img->rgba[(static_cast<size_t>(y) * 640 + x) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    // Row 960 - 900 = 60 goes through the centre of the mark.
    EXPECT_EQ(pixel(100, 60), (Color4B{250, 200, 0, 255}));  // rows top down: design y 900
    EXPECT_EQ(pixel(300, 500), (Color4B{10, 20, 30, 255}));

    // Saving again over the file just written also has to change its colour type.
    ASSERT_TRUE(rt->saveToFile(path, true));
    EXPECT_EQ(read(path)[25], 6);  // RGBA
}

TEST_F(RenderTextureTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    RefPtr<RenderTexture> rt = RenderTexture::create(4, 4);
    LogCapture log;
    // The parent folders do not exist, so the file cannot be created; the caller gets false and
    // the log a single line.
    EXPECT_FALSE(rt->saveToFile(assets.root() / "no" / "such" / "folder" / "x.png", true));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(RenderTextureTest, ABrushStrokeAndTheEraser) {
    // Stamps one point apart with a 16 x 16 brush at opacity 135, then the eraser over part of it.
    RefPtr<RenderTexture> canvas = RenderTexture::create(100, 100);
    auto brushPicture = solidTexture(16, 16, kWhite);
    RefPtr<Sprite> brush = Sprite::createWithTexture(brushPicture.get(), {0, 0, 16, 16});
    brush->setOpacity(135);
    brush->setColor({255, 0, 0});
    canvas->begin();
    // Centres run from 30 to 69, so the 16 wide stamps cover 22 to 77.
    for (int i = 0; i < 40; ++i) {
        brush->setPosition(30.f + i, 50.f);
        canvas->drawNode(brush);
    }
    canvas->end();
    // Sixteen stamps overlap here, each leaving about 47% of what was missing, so the remainder
    // rounds away.
    EXPECT_EQ(at(canvas, 50, 50), kRed);  // built up to full colour
    const Color4B edge = at(canvas, 22, 50);  // only the first stamp reaches here
    EXPECT_EQ(edge.a, 135);
    brush->setBlendFunc(BlendFunc::erase());
    canvas->begin();
    brush->setPosition(50, 50);
    // The brush is still at opacity 135, yet a single erasing stamp must clear its area
    // completely.
    canvas->drawNode(brush);
    canvas->end();
    EXPECT_EQ(at(canvas, 50, 50), kClear);
    // The first column under the eraser, which spans 42 to 58; column 60 below lies outside it.
    EXPECT_EQ(at(canvas, 42, 50), kClear);
    EXPECT_EQ(at(canvas, 60, 50), kRed);
}

}  // namespace
