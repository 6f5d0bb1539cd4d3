// Golden pixels of the software renderer: placement by anchor, rotation and
// flips, tint and opacity, blend functions, clipping, sampling, and edges
// shared by two quads drawn exactly once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TestPictures.h"
#include "engine/ui/ClippingNode.h"

using namespace engine;
using namespace enginetest;

namespace {

::testing::AssertionResult near(Color4B got, Color4B want, int tolerance = 1) {
    // The channels widen to int before the subtraction, so a darker result gives a negative
    // difference instead of wrapping. The default tolerance of 1 forgives rounding; passing 0
    // demands the exact value.
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b) || off(got.a, want.a))
        return ::testing::AssertionFailure() << "got " << got << ", want " << want;
    return ::testing::AssertionSuccess();
}

// Gives each test a fresh 100 x 100 target. The probes read through at() count y upwards, like
// node positions, while pixelAt() takes buffer rows.
class SoftwareRendererTest : public ::testing::Test {
protected:
    // Resetting the director keeps state from an earlier test out of this one. A failed ASSERT
    // here makes gtest skip the test body, so the tests use rt without checking it.
    void SetUp() override {
        Director::instance().reset();
        rt = RenderTexture::create(100, 100);
        ASSERT_NE(rt, nullptr);
    }
    void TearDown() override {
        rt.reset();
        Director::instance().reset();
    }
    // Draws one node into the render texture.
    void paint(Node* node) {
        // Nothing is cleared here: the node is painted over what the target already holds. Tests
        // that loop over cases therefore call clear() before each paint, and the blend tests use
        // that to lay down a background first.
        rt->begin();
        rt->drawNode(node);
        rt->end();
    }
    // The sprite shows its whole texture, and the returned reference keeps it alive although it
    // has no parent.
    RefPtr<Sprite> sprite(Texture* t) {
        return Sprite::createWithTexture(t, {0, 0, t->size().width, t->size().height});
    }

    RefPtr<RenderTexture> rt;
};

TEST_F(SoftwareRendererTest, AnchorPlacesThePictureAroundItsPosition) {
    auto red = solidTexture(10, 10, kRed);
    // With the position at (50, 50), the 10 x 10 picture spans 50..60 for anchor (0, 0), 45..55
    // for (0.5, 0.5) and 40..50 for (1, 1), on both axes. Each pair of probes has one point within
    // that span and one beyond it.
    struct Case {
        Vec2 anchor;
        Vec2 inside, outside;
    } cases[] = {
        {{0, 0}, {55, 55}, {45, 45}},
        {{0.5f, 0.5f}, {46, 46}, {56, 56}},
        {{1, 1}, {45, 45}, {55, 55}},
    };
    for (const Case& c : cases) {
        rt->clear({0, 0, 0, 0});
        auto s = sprite(red.get());
        s->setAnchor(c.anchor);
        s->setPosition(50, 50);
        paint(s);
        EXPECT_TRUE(near(at(rt, c.inside.x, c.inside.y), kRed)) << "anchor " << c.anchor.x;
        EXPECT_TRUE(near(at(rt, c.outside.x, c.outside.y), kClear)) << "anchor " << c.anchor.x;
    }
    // Exactly the 10 x 10 pixels from (50, 50) for anchor (0, 0): edges are exact.
    rt->clear({0, 0, 0, 0});
    auto s = sprite(red.get());
    s->setAnchor({0, 0});
    s->setPosition(50, 50);
    paint(s);
    // Pixels 50 and 59 are the first and last covered; 49 and 60 are their outer neighbours. An
    // edge off by one pixel fails one of the four checks.
    EXPECT_TRUE(near(at(rt, 50, 50), kRed));
    EXPECT_TRUE(near(at(rt, 59, 59), kRed));
    EXPECT_TRUE(near(at(rt, 60, 55), kClear));
    EXPECT_TRUE(near(at(rt, 49, 55), kClear));
}

TEST_F(SoftwareRendererTest, UnscaledPicturesArePlacedTexelForTexel) {
    // Columns of one texel each (red, green, blue, white, repeated); odd rows half transparent.
    const Color4B cols[4] = {kRed, kGreen, kBlue, kWhite};
    // Used twice: to fill the texture and, further down, to say what each texel should look like
    // on the target.
    auto texel = [&](int x, int y) {
        Color4B c = cols[x % 4];
        if (y % 2) c.a = 128;
        return c;
    };
    auto stripes = makeTexture(8, 4, texel);
    // The colours tell columns apart and the alpha tells odd rows from even ones, so a wrong turn
    // or a missing flip puts a visibly different texel under some probe.
    struct Case {
        float rotation;
        bool flipX, flipY;
    } cases[] = {{0, false, false}, {0, true, false}, {0, false, true}, {90, false, false}, {180, false, false}, {270, true, false}};
    for (const Case& c : cases) {
        rt->clear({0, 0, 0, 0});
        auto s = sprite(stripes.get());
        // Centred on (44, 50), the 8 x 4 picture spans 40..48 by 48..52, and 42..46 by 46..54
        // after a quarter turn. Its edges fall on whole pixels either way, which is what allows a
        // tolerance of 0 below.
        s->setPosition(44, 50);
        s->setRotation(c.rotation);
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        paint(s);
        // The sprite has no parent, so its parent space is the target's. The expected places
        // follow from the node's own transform, which has to agree with the renderer about turns
        // and flips.
        const AffineTransform t = s->nodeToParentTransform();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                // The texel's centre in the node's space (y up), then on the target.
                const Vec2 p = t.apply(Vec2{x + 0.5f, 4.f - (y + 0.5f)});
                const Color4B want = texel(x, y);
                // The target holds premultiplied colour. Adding 127 before dividing by 255 rounds
                // to nearest: 255 at alpha 128 gives 32767 / 255, that is 128.
                const Color4B pm{static_cast<uint8_t>((want.r * want.a + 127) / 255), static_cast<uint8_t>((want.g * want.a + 127) / 255),
                                 static_cast<uint8_t>((want.b * want.a + 127) / 255), want.a};
                EXPECT_TRUE(near(at(rt, p.x, p.y), pm, 0))
                    << "rotation " << c.rotation << " flip " << c.flipX << c.flipY << " texel " << x << "," << y;
            }
    }
}

TEST_F(SoftwareRendererTest, RotationTurnsClockwiseAndFlipsMirror) {
    // Left half red, right half green.
    auto halves = makeTexture(20, 10, [](int x, int) { return x < 10 ? kRed : kGreen; });
    auto s = sprite(halves.get());
    s->setPosition(50, 50);
    s->setRotation(90);  // clockwise: the left end goes up
    paint(s);
    // Turned upright, the 20 x 10 picture covers x 45..55 and y 40..60, with red in the upper
    // half. Without the turn (57, 50) would be green, so the last probe shows that the old outline
    // is gone.
    EXPECT_TRUE(near(at(rt, 50, 56), kRed));
    EXPECT_TRUE(near(at(rt, 50, 43), kGreen));
    EXPECT_TRUE(near(at(rt, 57, 50), kClear));

    rt->clear({0, 0, 0, 0});
    // A new sprite, so the 90 degree turn above does not carry over.
    auto f = sprite(halves.get());
    f->setPosition(50, 50);
    f->setFlipX(true);
    paint(f);
    EXPECT_TRUE(near(at(rt, 44, 50), kGreen));
    EXPECT_TRUE(near(at(rt, 55, 50), kRed));

    // A turn of 30 degrees: the centre keeps its colour, the corners move.
    rt->clear({0, 0, 0, 0});
    auto r = sprite(solidTexture(40, 10, kBlue).get());
    r->setPosition(50, 50);
    r->setRotation(30);
    paint(r);
    EXPECT_TRUE(near(at(rt, 50, 50), kBlue));
    // The middle of the left end starts 20 left of the centre and lands about 17.3 left and 10 up,
    // near (32.7, 60). A turn the other way would cover (33, 40) instead, which the next check
    // rules out.
    EXPECT_TRUE(near(at(rt, 33, 60), kBlue));  // the left end, turned up
    EXPECT_TRUE(near(at(rt, 33, 40), kClear));
}

TEST_F(SoftwareRendererTest, TintAndOpacityModulateThePicture) {
    auto white = solidTexture(10, 10, kWhite);
    // Opacity scales colour and alpha alike, since the result is premultiplied: green at opacity
    // 51 gives (0, 51, 0, 51). Tint multiplies the colour alone, so full opacity leaves (100, 200,
    // 50) as it is.
    struct Case {
        Color3B tint;
        uint8_t opacity;
        Color4B want;  // premultiplied, over transparent
    } cases[] = {
        {{255, 0, 0}, 255, {255, 0, 0, 255}},
        {{255, 255, 255}, 128, {128, 128, 128, 128}},
        {{0, 255, 0}, 51, {0, 51, 0, 51}},
        {{100, 200, 50}, 255, {100, 200, 50, 255}},
        {{255, 255, 255}, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        rt->clear({0, 0, 0, 0});
        auto s = sprite(white.get());
        s->setPosition(50, 50);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        paint(s);
        EXPECT_TRUE(near(at(rt, 50, 50), c.want)) << int(c.opacity);
    }
}

TEST_F(SoftwareRendererTest, BlendFunctionsOverAnOpaqueBackground) {
    // A half-transparent red texel (premultiplied 128, 0, 0, 128) over opaque blue.
    auto halfRed = solidTexture(10, 10, {255, 0, 0, 128});
    using F = BlendFactor;
    // Each channel is source times its factor plus destination times its factor, capped at 255.
    // Premultiplied blending keeps 255 * 127 / 255 = 127 of the blue and adds red 128. alpha()
    // multiplies the already premultiplied red by alpha again, 128 * 128 / 255 = 64, and its alpha
    // becomes 64 + 127 = 191. Additive reaches 64 + 255 in alpha and is capped.
    struct Case {
        BlendFunc blend;
        Color4B want;
    } cases[] = {
        {BlendFunc::premultiplied(), {128, 0, 127, 255}},
        {BlendFunc::alpha(), {64, 0, 127, 191}},
        {BlendFunc::additive(), {64, 0, 255, 255}},
        {{F::One, F::One}, {128, 0, 255, 255}},
        {{F::Zero, F::OneMinusSrcAlpha}, {0, 0, 127, 127}},
        {BlendFunc::erase(), {0, 0, 0, 0}},
        {{F::DstColor, F::Zero}, {0, 0, 0, 128}},
        {{F::One, F::Zero}, {128, 0, 0, 128}},
    };
    for (const Case& c : cases) {
        // clear() takes channels from 0 to 1, unlike the byte colours used for tints and expected
        // pixels.
        rt->clear({0, 0, 1, 1});
        auto s = sprite(halfRed.get());
        s->setPosition(50, 50);
        s->setBlendFunc(c.blend);
        paint(s);
        EXPECT_TRUE(near(at(rt, 50, 50), c.want)) << int(c.blend.src) << "," << int(c.blend.dst);
        // The sprite covers 45..55, so this pixel must keep the background under every blend
        // function.
        EXPECT_TRUE(near(at(rt, 70, 70), kBlue));
    }
}

TEST_F(SoftwareRendererTest, EraseClearsTheWholeQuadOfARenderTexture) {
    // A brush that is transparent except for its centre: (zero, zero) still
    // clears its whole square, transparent texels included.
    auto brush = makeTexture(16, 16, [](int x, int y) {
        return (x >= 6 && x < 10 && y >= 6 && y < 10) ? kWhite : kClear;
    });
    rt->clear({1, 0, 0, 1});
    auto s = sprite(brush.get());
    s->setPosition(50, 50);
    // Erasing multiplies both source and destination by zero, so this opacity must not show in the
    // first half. It matters in the second, where the sprite is painted again with normal
    // blending.
    s->setOpacity(135);
    s->setBlendFunc(BlendFunc::erase());
    paint(s);
    // The 16 x 16 brush covers pixels 42 to 57 on both axes; 41 and 58 are the first ones it must
    // leave alone.
    EXPECT_TRUE(near(at(rt, 50, 50), kClear, 0));
    EXPECT_TRUE(near(at(rt, 42, 42), kClear, 0));  // a transparent corner of the brush
    EXPECT_TRUE(near(at(rt, 57, 57), kClear, 0));
    EXPECT_TRUE(near(at(rt, 41, 50), kRed, 0));    // just outside
    EXPECT_TRUE(near(at(rt, 58, 50), kRed, 0));

    // The same brush with normal blending paints only where it is opaque.
    rt->clear({1, 0, 0, 1});
    s->setBlendFunc(BlendFunc::premultiplied());
    paint(s);
    EXPECT_TRUE(near(at(rt, 42, 42), kRed, 0));
    // White at opacity 135 adds 135 to each channel and keeps 120 of the red background: 135 + 120
    // = 255 in red and alpha, 135 in green and blue.
    EXPECT_TRUE(near(at(rt, 50, 50), {255, 135, 135, 255}));
}

TEST_F(SoftwareRendererTest, ClippingNodeDrawsOnlyInsideItsRectangle) {
    auto clip = RefPtr<ClippingNode>(ClippingNode::create({20, 30, 40, 20}));
    auto big = sprite(solidTexture(100, 100, kGreen).get());
    big->setPosition(50, 50);
    clip->addChild(big);
    paint(clip);
    // The rectangle starts at (20, 30) and is 40 x 20, so it holds x 20 to 59 and y 30 to 49. The
    // start is inside and the far edge is not: 59 is drawn, 60 is not.
    EXPECT_TRUE(near(at(rt, 20, 30), kGreen));
    EXPECT_TRUE(near(at(rt, 59, 49), kGreen));
    EXPECT_TRUE(near(at(rt, 60, 40), kClear));
    EXPECT_TRUE(near(at(rt, 19, 40), kClear));
    EXPECT_TRUE(near(at(rt, 30, 50), kClear));

    // The custom draw step moves the rectangle before each drawing; nested clips intersect.
    rt->clear({0, 0, 0, 0});
    clip->setBeforeDraw([](ClippingNode& n) { n.setClipRect({0, 0, 30, 100}); });
    auto inner = RefPtr<ClippingNode>(ClippingNode::create({20, 0, 80, 100}));
    // The sprite must leave its old parent before it joins the inner clip; the local reference
    // keeps it alive in between.
    big->removeFromParent();
    inner->addChild(big);
    clip->addChild(inner);
    paint(clip);
    // The outer clip now allows x 0..30 and the inner one 20..100, leaving 20..30. The probe at 15
    // lies only in the outer, 35 only in the inner. Height 80 was outside the original rectangle,
    // so green here also proves that the callback ran before the drawing.
    EXPECT_TRUE(near(at(rt, 25, 80), kGreen));
    EXPECT_TRUE(near(at(rt, 15, 80), kClear));
    EXPECT_TRUE(near(at(rt, 35, 80), kClear));
}

TEST_F(SoftwareRendererTest, QuadsSharingAnEdgeDrawItsPixelsOnce) {
    // Two half-transparent quads side by side, turned 17 degrees: no pixel may get both.
    auto half = solidTexture(20, 30, {255, 255, 255, 128});
    // Turning the parent rather than the sprites gives both quads one common transform, so their
    // shared edge stays the same line.
    auto parent = RefPtr<Node>(Node::create());
    parent->setPosition(50, 50);
    parent->setRotation(17);
    // Each quad is 20 wide, so centres at -10 and 10 make them meet at x = 0 in the parent's
    // space.
    for (float x : {-10.f, 10.f}) {
        auto* s = Sprite::createWithTexture(half.get(), {0, 0, 20, 30});
        s->setPosition(x, 0);
        parent->addChild(s);
    }
    paint(parent);
    int covered = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const uint8_t a = rt->pixelAt(x, y).a;
            // A pixel painted by both quads would reach 128 + 128 * 127 / 255, about 192, so any
            // alpha other than 0 or 128 gives a double hit away.
            ASSERT_TRUE(a == 0 || a == 128) << x << "," << y << " alpha " << int(a);
            covered += a == 128;
        }
    // A turned outline cuts through pixels, so the count only comes near the area of 1200.
    EXPECT_NEAR(covered, 40 * 30, 40);

    // A quad that is not a parallelogram is split in two triangles, also without overlap.
    rt->clear({0, 0, 0, 0});
    // The cast is unchecked: it holds only as long as render textures paint with a
    // SoftwareRenderer.
    SoftwareRenderer& r = static_cast<SoftwareRenderer&>(rt->begin());
    // Corners come in pairs along opposite sides. The sides (80, 10) and (50, 15) differ, so no
    // single parallelogram fits; pixels along the diagonal between the triangles are the ones at
    // risk of being painted twice.
    r.drawSolid({{10, 10}, {90, 20}, {20, 80}, {70, 95}}, {255, 255, 255, 128}, BlendFunc::premultiplied());
    rt->end();
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_TRUE(rt->pixelAt(x, y).a == 0 || rt->pixelAt(x, y).a == 128);
    EXPECT_TRUE(near(at(rt, 50, 50), {128, 128, 128, 128}));
}

TEST_F(SoftwareRendererTest, ScaledPicturesAreSampledSmoothlyUnlessTurnedOff) {
    // Black | white, two texels, stretched to 100 points.
    auto bw = makeTexture(2, 1, [](int x, int) { return x == 0 ? kBlack : kWhite; });
    auto s = sprite(bw.get());
    s->setPosition(50, 50);
    // The two texels become 50 points wide each, with centres at x = 25 and 75. Colour ramps
    // between the centres and stays flat beyond them, hence pure black at 10, pure white at 90 and
    // roughly half at 50.
    s->setScale(50, 10);
    paint(s);
    const Color4B left = at(rt, 10, 50), mid = at(rt, 50, 50), right = at(rt, 90, 50);
    EXPECT_TRUE(near(left, kBlack));
    EXPECT_TRUE(near(right, kWhite));
    EXPECT_GT(mid.r, 100);
    EXPECT_LT(mid.r, 155);
    EXPECT_LT(at(rt, 40, 50).r, at(rt, 60, 50).r);

    // The setting belongs to the texture, so the same sprite picks it up on its next drawing.
    // Without smoothing the colour jumps at x = 50, between pixels 49 and 50.
    bw->setSmooth(false);
    rt->clear({0, 0, 0, 0});
    paint(s);
    EXPECT_TRUE(near(at(rt, 49, 50), kBlack, 0));
    EXPECT_TRUE(near(at(rt, 50, 50), kWhite, 0));
}

TEST_F(SoftwareRendererTest, BadGeometryDrawsNothingAndNeverCrashes) {
    auto red = solidTexture(10, 10, kRed);
    SoftwareRenderer& r = static_cast<SoftwareRenderer&>(rt->begin());
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    r.drawTexture(*red, {0, 0, 10, 10}, false, {{nan, 0}, {10, 0}, {0, 10}, {10, 10}}, kWhite, BlendFunc::premultiplied());
    r.drawTexture(*red, {0, 0, 10, 10}, false, {{-inf, 0}, {inf, 0}, {0, inf}, {inf, inf}}, kWhite, BlendFunc::premultiplied());
    r.drawTexture(*red, {0, 0, 10, 10}, false, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}, kWhite, BlendFunc::premultiplied());
    // A texture rectangle far outside the picture samples nothing outside it.
    r.drawTexture(*red, {5000, -5000, 1e9f, 10}, false, {{0, 0}, {10, 0}, {0, 10}, {10, 10}}, kWhite, BlendFunc::premultiplied());
    // These corners are finite but far beyond the range of int, so they must be cut to the target
    // before becoming pixel indices. This quad is also what turns the probed pixels red.
    r.drawTexture(*red, {0, 0, 10, 10}, false, {{-1e30f, -1e30f}, {1e30f, -1e30f}, {-1e30f, 1e30f}, {1e30f, 1e30f}},
                  kWhite, BlendFunc::premultiplied());
    r.popClip();  // an unbalanced pop is ignored
    // A clip with a NaN edge has to let nothing through: the green quad that follows would
    // otherwise replace the red checked at the end.
    r.pushClip({nan, 0, 10, 10});
    r.drawSolid({{0, 0}, {100, 0}, {0, 100}, {100, 100}}, kGreen, BlendFunc::premultiplied());
    r.popClip();
    rt->end();
    EXPECT_TRUE(near(at(rt, 50, 50), kRed));  // the huge quad covers everything
    EXPECT_TRUE(near(at(rt, 5, 5), kRed));
}

TEST_F(SoftwareRendererTest, TargetSpaceIsStretchedOverTheBuffer) {
    // A 50 x 75 pixel view of the 100 x 150 point design space.
    std::vector<uint8_t> px(50 * 75 * 4, 0);
    SoftwareRenderer r;
    // The renderer writes straight into px, so the vector must not be resized while drawing goes
    // on. Both axes scale by 0.5 here: x 0..50 in points becomes pixel columns 0 to 24.
    r.setTarget(px.data(), 50, 75, {100, 150});
    r.drawSolid({{0, 0}, {50, 0}, {0, 150}, {50, 150}}, kRed, BlendFunc::premultiplied());
    // Indexes the buffer directly, 50 pixels of 4 bytes to a row. The quad spans the full height,
    // so the probes do not depend on which way y runs.
    auto pixel = [&](int x, int y) { return Color4B{px[(y * 50 + x) * 4], px[(y * 50 + x) * 4 + 1], px[(y * 50 + x) * 4 + 2], px[(y * 50 + x) * 4 + 3]}; };
    EXPECT_TRUE(near(pixel(24, 74), kRed));
    EXPECT_TRUE(near(pixel(25, 0), kClear));
}

}  // namespace
