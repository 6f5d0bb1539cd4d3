// Sprite sheets and frame animation: frame rectangles, offsets and original
// sizes in each sheet layout, a rotated frame drawn upright, a trimmed frame
// put back in its box, sprites from frame names, frame animations with and
// without restoring the original frame (also inside repeat-forever), and
// broken sheets.
#include <gtest/gtest.h>

#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/media/Animation.h"
#include "engine/media/AssetDir.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/SpriteSheet.h"
#include "engine/platform/Log.h"
#include "engine/render/TestPictures.h"

using namespace engine;
using namespace enginetest;

namespace {

// a.png: 10 x 6 red, trimmed out of 16 x 12 with offset (2, -1).
// b.png: 8 x 4 upright (left half green, right half blue), stored turned clockwise at (20, 0).
// c.png: 8 x 8 white.
const char* kSheetFrames = R"(<key>frames</key><dict>
<key>a.png</key><dict><key>frame</key><string>{{0,0},{10,6}}</string><key>offset</key><string>{2,-1}</string>
  <key>rotated</key><false/><key>sourceColorRect</key><string>{{5,4},{10,6}}</string><key>sourceSize</key><string>{16,12}</string></dict>
<key>b.png</key><dict><key>frame</key><string>{{20,0},{8,4}}</string><key>offset</key><string>{0,0}</string>
  <key>rotated</key><true/><key>sourceSize</key><string>{8,4}</string></dict>
<key>c.png</key><dict><key>frame</key><string>{{40,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
  <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string>
  <key>size</key><string>{64,32}</string></dict>)";

// Paints the stored 64 x 32 picture that the sheet's rectangles point into. Frame b lies on its
// side there, so its 8 x 4 upright picture fills 4 columns and 8 rows: stored row 1 is upright
// column 1 and green, stored row 5 is upright column 5 and blue. Everything between the frames is
// clear, so a frame cut out at the wrong place shows up as a missing colour.
Color4B sheetTexel(int x, int y) {
    if (x < 10 && y < 6) return kRed;
    if (x >= 20 && x < 24 && y < 8) return y < 4 ? kGreen : kBlue;  // upright x = stored y
    if (x >= 40 && x < 48 && y < 8) return kWhite;
    return kClear;
}

// Each test starts with the three-frame sheet already in the shared frame cache and an empty
// running scene. Still pictures are checked by drawing a node off screen and reading pixels;
// animations are checked by stepping the director by hand, which only moves nodes that hang in the
// scene.
class SpriteSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The picture goes next to the plist because the sheet names it as plain "sheet.png",
        // without a folder.
        assets.write("anim/sheet.png", pngOf(64, 32, sheetTexel));
        assets.write("anim/sheet.plist", plist(kSheetFrames));
        // At 4 x 4 this picture differs in size from all three frames, so the content size alone
        // tells whether the original came back.
        assets.write("anim/orig.png", pngOf(4, 4, [](int, int) { return kBlack; }));
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        // A fatal failure here keeps the test body from running, so the tests can count on the
        // three frames being loaded.
        ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("anim/sheet.plist"));
    }
    // Advances the director's clock without waiting. Eighteen ticks make 0.3 s in the animation
    // test, so one tick is a sixtieth of a second and a 0.1 s frame lasts six.
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) Director::instance().tick();
    }
    // Draws one node into a fresh 100 x 100 picture. The node need not be in the scene, and the
    // tests put it at (50, 50) so that there is clear space on every side to sample.
    RefPtr<RenderTexture> draw(Node* n) {
        RefPtr<RenderTexture> rt = RenderTexture::create(100, 100);
        rt->begin();
        rt->drawNode(n);
        rt->end();
        return rt;
    }

    AssetDir assets;
    Scene* scene = nullptr;
};

TEST_F(SpriteSheetTest, FramesHaveTheirRectanglesOffsetsAndSizes) {
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    EXPECT_EQ(cache.count(), 3u);
    SpriteFrame* a = cache.spriteFrameByName("a.png");
    SpriteFrame* b = cache.spriteFrameByName("b.png");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->rect(), (Rect{0, 0, 10, 6}));
    EXPECT_EQ(a->offset(), (Vec2{2, -1}));
    EXPECT_EQ(a->originalSize(), (Size{16, 12}));
    EXPECT_FALSE(a->isRotated());
    // The rectangle keeps the upright size of 8 x 4 even though the stored area is 4 wide and 8
    // high; only the rotated flag tells the two apart.
    EXPECT_EQ(b->rect(), (Rect{20, 0, 8, 4}));
    EXPECT_TRUE(b->isRotated());
    // Frames of one sheet share a single texture rather than each holding a cut-out copy.
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(cache.spriteFrameByName("nope.png"), nullptr);
    // Loading again changes nothing.
    EXPECT_TRUE(cache.addSpriteFramesWithFile("anim/sheet.plist"));
    EXPECT_EQ(cache.count(), 3u);
}

TEST_F(SpriteSheetTest, EverySheetLayoutReadsTheSameFrames) {
    // Two picture names are given on purpose: realTextureFileName has to win over textureFileName.
    // The aliases array is empty and must not disturb the frame.
    const std::string v3 = plist(R"(<key>frames</key><dict>
<key>b.png</key><dict><key>textureRect</key><string>{{20,0},{8,4}}</string><key>spriteOffset</key><string>{1,2}</string>
  <key>textureRotated</key><true/><key>spriteSourceSize</key><string>{10,6}</string><key>spriteSize</key><string>{8,4}</string>
  <key>aliases</key><array/></dict></dict>
<key>metadata</key><dict><key>format</key><integer>3</integer><key>realTextureFileName</key><string>real.png</string>
  <key>textureFileName</key><string>other.png</string></dict>)");
    // This layout spells out each number under its own key. The original height is given as -6 and
    // has to come out as 6, and with no rotation key the frame counts as upright.
    const std::string v0 = plist(R"(<key>frames</key><dict>
<key>b.png</key><dict><key>x</key><integer>20</integer><key>y</key><integer>0</integer><key>width</key><integer>8</integer>
  <key>height</key><integer>4</integer><key>offsetX</key><real>1</real><key>offsetY</key><real>2</real>
  <key>originalWidth</key><integer>10</integer><key>originalHeight</key><integer>-6</integer></dict></dict>
<key>metadata</key><dict><key>format</key><integer>0</integer></dict>)");
    // There is no metadata here at all, so neither a format number nor a picture name can be
    // required for a sheet to parse.
    const std::string v1 = plist(R"(<key>frames</key><dict>
<key>b.png</key><dict><key>frame</key><string>{{20,0},{8,4}}</string><key>offset</key><string>{1,2}</string>
  <key>sourceSize</key><string>{10,6}</string></dict></dict>)");
    // The text is held by reference, so the three strings above must outlive the table.
    struct Case {
        const char* name;
        const std::string& text;
        bool rotated;
        const char* texture;
    } cases[] = {{"format 3", v3, true, "real.png"}, {"format 0", v0, false, ""}, {"format 1", v1, false, ""}};
    for (const Case& c : cases) {
        // The parser works on the bytes alone. No picture has to exist and the frame cache is not
        // involved, which is why these sheets can name pictures that were never written.
        auto sheet = parseSpriteSheet(std::span(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size()));
        ASSERT_TRUE(sheet) << c.name;
        ASSERT_EQ(sheet->frames.size(), 1u) << c.name;
        const SheetFrame& f = sheet->frames[0];
        EXPECT_EQ(f.name, "b.png");
        EXPECT_EQ(f.rect, (Rect{20, 0, 8, 4})) << c.name;
        EXPECT_EQ(f.offset, (Vec2{1, 2})) << c.name;
        EXPECT_EQ(f.originalSize, (Size{10, 6})) << c.name;
        EXPECT_EQ(f.rotated, c.rotated) << c.name;
        EXPECT_EQ(sheet->textureFile, c.texture) << c.name;
    }
}

TEST_F(SpriteSheetTest, ARotatedFrameIsDrawnUpright) {
    RefPtr<Sprite> s = createSpriteWithFrameName("b.png");
    // The size is that of the upright picture, not of the 4 x 8 area it occupies in the sheet.
    EXPECT_EQ(s->contentSize(), (Size{8, 4}));
    EXPECT_EQ(s->pictureName(), "b.png");
    s->setPosition(50, 50);
    auto rt = draw(s);
    // Upright: x 46..54, y 48..52; left half green, right half blue.
    EXPECT_EQ(at(rt, 47, 49), kGreen);
    EXPECT_EQ(at(rt, 49, 51), kGreen);
    EXPECT_EQ(at(rt, 51, 49), kBlue);
    EXPECT_EQ(at(rt, 53, 51), kBlue);
    // Drawn without turning it back, the stored 4 x 8 area would cover x 48..52 and y 46..54 and
    // so reach this point. Clear here, together with green at x 47, shows that the frame was
    // really turned.
    EXPECT_EQ(at(rt, 50, 53), kClear);
    EXPECT_EQ(at(rt, 45, 50), kClear);
}

TEST_F(SpriteSheetTest, ATrimmedFrameSitsInItsOriginalBox) {
    RefPtr<Sprite> s = createSpriteWithFrameName("a.png");
    // Layout sees the untrimmed 16 x 12, so trimming a picture does not change how it is placed.
    EXPECT_EQ(s->contentSize(), (Size{16, 12}));
    s->setPosition(50, 50);
    // The offset is measured between the centres of box and picture, with y upwards: (16 - 10) / 2
    // + 2 = 5 across and (12 - 6) / 2 - 1 = 2 up, which puts the red area at x 47..57, y 46..52.
    auto rt = draw(s);
    // The box spans (42, 44)..(58, 56); the 10 x 6 picture sits at (5, 2) in it.
    EXPECT_EQ(at(rt, 47, 46), kRed);
    EXPECT_EQ(at(rt, 56, 51), kRed);
    EXPECT_EQ(at(rt, 46, 46), kClear);
    EXPECT_EQ(at(rt, 57, 51), kClear);
    EXPECT_EQ(at(rt, 50, 52), kClear);
}

TEST_F(SpriteSheetTest, AnimationShowsEachFrameForItsDelayAndCanRestore) {
    const std::vector<std::string> names{"a.png", "b.png", "c.png"};
    // Both rounds play the same animation and differ only in what the sprite shows once it has
    // ended.
    for (bool restore : {false, true}) {
        Sprite* s = Sprite::create("anim/orig.png");
        scene->addChild(s);
        Animation* anim = Animation::createWithFrameNames(names, 0.1f);
        anim->setRestoreOriginalFrame(restore);
        EXPECT_NEAR(anim->duration(), 0.3, 1e-12);
        s->runAction(Animate::create(anim));
        // With six ticks to a frame, ticks 3, 9 and 15 fall in the middle of a frame, where
        // rounding of the time step cannot matter. Tick 17 is the last one before the end and must
        // still show c, not yet the original.
        const struct {
            int tick;
            const char* shown;
        } steps[] = {{3, "a.png"}, {9, "b.png"}, {15, "c.png"}, {17, "c.png"}};
        int now = 0;
        for (const auto& step : steps) {
            // Steps hold absolute ticks, so only the difference from the previous step is run.
            ticks(step.tick - now);
            now = step.tick;
            EXPECT_EQ(s->pictureName(), step.shown) << "tick " << step.tick;
        }
        ticks(1);  // 0.3 s: the end
        EXPECT_EQ(s->pictureName(), restore ? "anim/orig.png" : "c.png");
        // The content size has to follow the picture: 4 x 4 once the original is back, 8 x 8 if c
        // stays.
        EXPECT_EQ(s->contentSize(), restore ? (Size{4, 4}) : (Size{8, 8}));
        // A finished animation leaves the sprite's list of actions by itself.
        EXPECT_EQ(s->runningActionCount(), 0);
        s->removeFromParent();
    }
}

TEST_F(SpriteSheetTest, AnimationLoopsInsideRepeatForeverAndRestoresWhenStopped) {
    Sprite* s = Sprite::create("anim/orig.png");
    scene->addChild(s);
    Animation* anim = Animation::createWithFrameNames(std::vector<std::string>{"a.png", "b.png"}, 0.1f);
    anim->setRestoreOriginalFrame(true);
    s->runAction(RepeatForever::create(Animate::create(anim)));
    // One loop of two frames takes 12 ticks. Tick 15 is 3 into the second loop and shows a again;
    // 63 = 5 * 12 + 3 and 69 = 5 * 12 + 9 check that the loops have not drifted after five rounds.
    const struct {
        int tick;
        const char* shown;
    } steps[] = {{3, "a.png"}, {9, "b.png"}, {15, "a.png"}, {21, "b.png"}, {63, "a.png"}, {69, "b.png"}};
    int now = 0;
    for (const auto& step : steps) {
        ticks(step.tick - now);
        now = step.tick;
        EXPECT_EQ(s->pictureName(), step.shown) << "tick " << step.tick;
    }
    // The stop comes in the middle of a loop, while b is showing. The original must be back at
    // once, without another tick.
    s->stopAllActions();
    EXPECT_EQ(s->pictureName(), "anim/orig.png");
}

TEST_F(SpriteSheetTest, BrokenSheetsAndMissingFramesAreLoggedOnce) {
    // The text breaks off inside a key, so the XML itself is cut short.
    assets.write("bad/garbage.plist", std::string("<plist><dict><key>frames</key><dict><key>x"));
    // A sound sheet, but the sheet.png it names does not exist in this folder.
    assets.write("bad/nopicture.plist", plist(kSheetFrames));
    // The first four rectangles are unusable in different ways: a negative size, a value that is
    // not a number, one far too large, and one with too few numbers. The last is well formed and
    // merely points outside its picture.
    assets.write("bad/absurd.plist", plist(R"(<key>frames</key><dict>
<key>neg.png</key><dict><key>frame</key><string>{{-5,0},{-8,4}}</string></dict>
<key>nan.png</key><dict><key>frame</key><string>{{nan,0},{8,4}}</string></dict>
<key>big.png</key><dict><key>frame</key><string>{{1e30,0},{8,4}}</string></dict>
<key>short.png</key><dict><key>frame</key><string>{{1,2}}</string></dict>
<key>far.png</key><dict><key>frame</key><string>{{5000,5000},{8,4}}</string></dict></dict>)"));
    // The sheet names no picture, so the one with the same base name beside it is used.
    assets.write("bad/absurd.png", pngOf(2, 2, [](int, int) { return kRed; }));
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    for (const char* path : {"bad/missing.plist", "bad/garbage.plist", "bad/nopicture.plist"}) {
        // A new capture for each path makes the count of one line apply to that path alone.
        LogCapture log;
        EXPECT_FALSE(cache.addSpriteFramesWithFile(path)) << path;
        EXPECT_EQ(log.lines().size(), 1u) << path;
    }
    // Only the frame with readable geometry is kept; one far outside its picture draws nothing.
    EXPECT_TRUE(cache.addSpriteFramesWithFile("bad/absurd.plist"));
    EXPECT_EQ(cache.spriteFrameByName("neg.png"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("nan.png"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("big.png"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("short.png"), nullptr);
    RefPtr<Sprite> far = createSpriteWithFrameName("far.png");
    far->setPosition(50, 50);
    EXPECT_EQ(at(draw(far), 50, 50), kClear);

    LogCapture log;
    RefPtr<Sprite> s = createSpriteWithFrameName("nowhere.png");
    // An unknown frame name still gives a sprite, empty and of zero size, so callers need not
    // expect null.
    EXPECT_EQ(s->contentSize(), (Size{}));
    EXPECT_EQ(log.lines().size(), 1u);
    Animation* anim = Animation::createWithFrameNames(std::vector<std::string>{"a.png", "nowhere.png", "c.png"}, 0.1f);
    // The missing frame is left out and the other two remain, which also shortens the animation.
    EXPECT_EQ(anim->frames().size(), 2u);
    // The total is now two: one line from the sprite above and one from the animation.
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
