// The x-ray: the hint before the cream, the window in hand and what is seen
// through its glass (read back from the drawn pixels), the reveal, the
// dialogue and putting the window down early.
#include "MomCareFixture.h"
#include "engine/media/ParticleSystem.h"
#include "kit/Place.h"

namespace {

using momcaretest::Frame;
using momcaretest::MomCareTest;
using momcaretest::near;
using engine::Rect;
using engine::Vec2;
using kit::Fruit;

class XrayTest : public MomCareTest {
protected:
    // The cream rubbed in and the window taken into the hand.
    void takeWindow() {
        creamAndRub();
        h.clearRecords();
        h.down(at(n().xrayTool));
    }
    void windowTo(Vec2 corner) { h.move(xrayFingerFor(corner)); }
    Rect glass() const { return {XraySkeleton::point, XraySkeleton::kGlass}; }
};

TEST_F(XrayTest, BeforeTheCreamIsRubbedInTheToolPointsAtTheCream) {
    startMomCare();
    h.tap(at(n().xrayTool));
    EXPECT_EQ(n().xrayTool->tag(), 0);
    EXPECT_TRUE(n().xrayTool->isVisible());
    EXPECT_FALSE(n().xrayWindow->isVisible());
    EXPECT_TRUE(h.effects().empty());
    h.advance(0.2);
    EXPECT_FLOAT_EQ(n().creamClosed->scale(), 1.1f);
    EXPECT_TRUE(n().hintHand->isVisible());
    h.advance(0.05);
    EXPECT_TRUE(near(n().hintHand->position(), {437.7f, 195.0f}));
    h.advance(0.85);
    EXPECT_FLOAT_EQ(n().creamClosed->scale(), 1.f);
    EXPECT_FALSE(n().hintHand->isVisible());
    EXPECT_TRUE(near(n().hintHand->position(), momcare::kHintHand));
    // With the cream on but not yet rubbed in, still only the hint.
    putCreamOn();
    h.up({600, 900});
    h.tap(at(n().xrayTool));
    EXPECT_EQ(n().xrayTool->tag(), 0);
}

TEST_F(XrayTest, TheWindowFollowsTheFingerWithTheGlassPointAtItsCorner) {
    startMomCare();
    takeWindow();
    EXPECT_EQ(n().xrayTool->tag(), 1);
    EXPECT_FALSE(n().xrayTool->isVisible());
    EXPECT_TRUE(n().xrayWindow->isVisible());
    EXPECT_TRUE(n().sadFace->isVisible());
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/tool_pick_up.mp3",
                                                      "sounds/lots of candies_xray tool_scanning.mp3"}));
    EXPECT_TRUE(looping("sounds/lots of candies_xray tool_scanning.mp3"));
    h.move({300, 500});
    EXPECT_TRUE(near(n().xrayWindow->position(), {255, 545}));
    EXPECT_TRUE(near(XraySkeleton::point, {280, 570}));
    const momcaretest::Frame drawn;  // the rectangle is set as the layer is drawn
    EXPECT_EQ(n().xray->clipRect(), glass());

    // Put down early: back on the tray, the glass back in its corner, the cream still on.
    h.up({300, 500});
    EXPECT_EQ(n().xrayTool->tag(), 0);
    EXPECT_TRUE(n().xrayTool->isVisible());
    EXPECT_FALSE(n().xrayWindow->isVisible());
    EXPECT_EQ(XraySkeleton::point, (Vec2{0, 0}));
    EXPECT_EQ(n().xrayWindow->position(), st().xrayHome);
    EXPECT_FALSE(n().sadFace->isVisible());
    EXPECT_TRUE(h.audio().loopingEffects().empty());
    h.down(at(n().xrayTool));
    EXPECT_EQ(n().xrayTool->tag(), 1);
}

struct RevealCase {
    Vec2 corner;  // of the window
    bool reveals;
};
class RevealTest : public XrayTest, public ::testing::WithParamInterface<RevealCase> {};

// The whole window picture, not only its glass, has to cover the circle's centre.
TEST_P(RevealTest, TheRevealNeedsTheWindowOverTheCircleCentre) {
    startMomCare();
    takeWindow();
    windowTo(GetParam().corner);
    EXPECT_EQ(!st().xrayEnabled, GetParam().reveals);
}

constexpr float kWindowW = 176, kWindowH = 137;
INSTANTIATE_TEST_SUITE_P(
    Corners, RevealTest,
    ::testing::Values(RevealCase{{420.8f - 1, 344.6f - 1}, true},                       // bottom-left corner
                      RevealCase{{420.8f - kWindowW + 1, 344.6f - kWindowH + 1}, true},  // top-right corner
                      RevealCase{{420.8f + 2, 300}, false}, RevealCase{{200, 344.6f - kWindowH - 2}, false},
                      RevealCase{{420.8f - kWindowW - 2, 300}, false}));

TEST_F(XrayTest, RevealSnapsBlinksAndBringsUpTheDialogue) {
    startMomCare();
    takeWindow();
    windowTo({360, 300});
    ASSERT_FALSE(st().xrayEnabled);
    EXPECT_EQ(n().xrayWindow->position(), st().revealPoint);
    EXPECT_EQ(XraySkeleton::point, st().revealPoint + XraySkeleton::kGlassInWindow);
    EXPECT_EQ(n().xrayTool->tag(), 0);
    EXPECT_TRUE(h.audio().loopingEffects().empty());
    EXPECT_EQ(h.effects().back(), "sounds/x_ray_revel.mp3");
    // Further moves and lifting the finger change nothing now.
    h.move({100, 800});
    h.up({100, 800});
    EXPECT_EQ(n().xrayWindow->position(), st().revealPoint);

    int toggles = 0;
    bool shown = true;
    for (int i = 0; i < 119; ++i) {
        h.ticks(1);
        if (n().xrayWindow->isVisible() != shown) ++toggles;
        shown = n().xrayWindow->isVisible();
        EXPECT_EQ(XraySkeleton::point, st().revealPoint + XraySkeleton::kGlassInWindow);
    }
    EXPECT_EQ(toggles, 8);  // four times hidden and shown again
    h.ticks(1);
    EXPECT_TRUE(st().xrayEnabled);
    EXPECT_FALSE(n().xrayWindow->isVisible());
    EXPECT_TRUE(n().xrayTool->isVisible());
    EXPECT_EQ(XraySkeleton::point, (Vec2{0, 0}));
    EXPECT_EQ(h.effects().back(), "sounds/cheer.mp3");
    EXPECT_TRUE(n().sparkle->isActive());
    EXPECT_TRUE(n().overlay->isVisible());
    EXPECT_EQ(n().overlay->zOrder(), 3);
    EXPECT_EQ(n().dialogue->opacity(), 255);
    EXPECT_FALSE(n().creamBlob->isVisible());
    EXPECT_FLOAT_EQ(n().creamBlob->scale(), 1.f);
    EXPECT_TRUE(st().creamEnabled);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(n().dialogue->scale(), 1.f);
    h.advance(0.2);
    EXPECT_FLOAT_EQ(n().dialogue->scale(), 0.7f);
    h.advance(0.2);
    EXPECT_FLOAT_EQ(n().dialogue->scale(), 1.f);
    h.advance(0.4);
    EXPECT_EQ(n().xrayWindow->position(), st().xrayHome);

    // A second reveal in a row is impossible: the cream has to go on again.
    h.tap(at(n().xrayTool));  // the dialogue is up: the tools rest
    EXPECT_EQ(n().xrayTool->tag(), 0);
    h.tap(kit::winCentre());
    EXPECT_FALSE(n().overlay->isVisible());
    h.advance(0.3);
    EXPECT_EQ(n().dialogue->scale(), 0);
    h.clearRecords();
    h.tap(at(n().xrayTool));
    EXPECT_EQ(n().xrayTool->tag(), 0);
    EXPECT_TRUE(h.effects().empty());
    EXPECT_GT(n().hintHand->runningActionCount(), 0);
}

TEST_F(XrayTest, TheDialogueTappedWhileItBouncesInStaysClosed) {
    startMomCare();
    takeWindow();
    windowTo({360, 300});
    h.up({0, 0});
    h.advance(2.0 + 0.1);
    ASSERT_GT(n().dialogue->scale(), 0);
    ASSERT_LT(n().dialogue->scale(), 1);
    h.tap(kit::winCentre());
    h.advance(1);
    EXPECT_EQ(n().dialogue->scale(), 0);
    EXPECT_FALSE(n().overlay->isVisible());
    // The tools are free again.
    h.down(at(n().towelPanel));
    EXPECT_EQ(n().towelPanel->tag(), 1);
}

// What the glass shows, read back from the drawn frame: with the window at
// each place, the see-through layer changes only pixels inside the glass;
// there it shows the skeleton over the cat and looks like nothing over the
// room, and around the window nothing changes.
struct GlassCase {
    const char* name;
    Vec2 corner;
    std::vector<Vec2> onBody;  // design points inside the glass over the cat
    std::vector<Vec2> onRoom;  // inside the glass over the room only
};
class GlassTest : public XrayTest, public ::testing::WithParamInterface<GlassCase> {};

TEST_P(GlassTest, TheSkeletonIsSeenOnlyThroughTheGlass) {
    startMomCare();
    takeWindow();
    const GlassCase& c = GetParam();
    windowTo(c.corner);
    ASSERT_TRUE(st().xrayEnabled) << "the window must stay clear of the target";
    const Frame seen;
    n().xray->setVisible(false);
    const Frame withoutLayer;
    n().xray->setVisible(true);
    n().xrayWindow->setVisible(false);
    const Vec2 saved = XraySkeleton::point;
    XraySkeleton::point = {0, 0};
    const Frame noWindow;
    XraySkeleton::point = saved;
    n().xrayWindow->setVisible(true);

    const Rect g = glass();
    const Rect window{n().xrayWindow->position(), n().xrayWindow->contentSize()};
    int changed = 0, outside = 0, aroundWindow = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 640; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, 959.5f - static_cast<float>(y)};
            if (seen.at(p) != withoutLayer.at(p)) {
                ++changed;
                if (!g.containsPoint(p)) ++outside;
            }
            const bool nearWindow = p.x > window.minX() - 2 && p.x < window.maxX() + 2 && p.y > window.minY() - 2 &&
                                    p.y < window.maxY() + 2;
            if (!nearWindow && seen.at(p) != noWindow.at(p)) ++aroundWindow;
        }
    }
    EXPECT_GT(changed, 126 * 87 / 2);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(aroundWindow, 0);
    for (const Vec2& p : c.onBody) {
        const uint32_t body = noWindow.at(p);
        const uint32_t bone = seen.at(p);
        EXPECT_GT(body >> 16, 0xC0u) << "the cat is there";  // her orange fur
        EXPECT_LT(bone >> 16, 0x60u) << "the skeleton shows";  // dark x-ray blue
    }
    for (const Vec2& p : c.onRoom) EXPECT_EQ(seen.at(p), noWindow.at(p));
}

INSTANTIATE_TEST_SUITE_P(
    Places, GlassTest,
    ::testing::Values(GlassCase{"belly", {230, 330}, {{318, 398}, {300, 370}}, {}},
                      GlassCase{"room", {20, 500}, {}, {{108, 568}, {60, 540}, {160, 600}}},
                      GlassCase{"edge", {120, 300}, {{262, 370}}, {{160, 360}, {200, 400}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(XrayTest, AtRestTheGlassLiesUnderTheTrayAndShowsNothing) {
    startMomCare();
    EXPECT_EQ(XraySkeleton::point, (Vec2{0, 0}));
    const Frame atRest;
    n().xray->setVisible(false);
    const Frame without;
    EXPECT_EQ(atRest.differences(without), 0);
    // The circle pulses all the same, unseen.
    float least = 1, most = 0;
    for (int i = 0; i < 130; ++i) {
        h.ticks(1);
        least = std::min(least, n().xray->circle()->scale());
        most = std::max(most, n().xray->circle()->scale());
    }
    EXPECT_NEAR(least, 0.6f, 1e-3);
    EXPECT_NEAR(most, 1.f, 1e-3);
}

TEST_F(XrayTest, ANewScreenStartsWithTheGlassInItsCorner) {
    startMomCare();
    takeWindow();
    windowTo({100, 500});
    ASSERT_NE(XraySkeleton::point, (Vec2{0, 0}));
    // Left with the window in one hand while another finger taps home.
    h.down(kit::HomeButton::kPosition, 2);
    ASSERT_EQ(h.screenName(), "SceneSelection");
    ASSERT_TRUE(h.startInTick("MotherCareScene"));
    EXPECT_EQ(XraySkeleton::point, (Vec2{0, 0}));
    EXPECT_EQ(XraySkeleton::_circle, h.screenAs<MotherCareScene>()->nodes().xray->circle());
}

}  // namespace
