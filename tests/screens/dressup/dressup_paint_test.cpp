// Paint mode: in and out, the pencils, shades and eraser, strokes read back
// from the canvas's pixels (colour, stamps one point apart, the eraser's
// square, the rainbow), clearing, when a touch paints and when not, and the
// arrow raising the panel at its first tap however the panel came to rest.
#include "DressupFixture.h"
#include "engine/core/Touch.h"

namespace {

using dressuptest::DressupTest;
using engine::Color4B;
using engine::Sprite;
using engine::Vec2;
using namespace dressup;

constexpr Color4B kClear{0, 0, 0, 0};

engine::Touch moveFrom(Vec2 previous, Vec2 now) {
    engine::Touch t;
    t.location = now;
    t.previousLocation = previous;
    return t;
}

class PaintTest : public DressupTest {
protected:
    // Picks pencil p's shade s; the shade strip goes down again, so the canvas can be painted.
    void pickColour(int p, int s) {
        tapTool(pencil(p));
        tapTool(shade(s));
    }
    // A horizontal stroke at height y in moves of 10 points.
    void paintAcross(float y, float from = 100, float to = 300) {
        h.down({from, y});
        for (float x = from + 10; x <= to; x += 10) h.move({x, y});
        h.up({to, y});
    }
    static Color4B opaque(engine::Color3B c) { return {c.r, c.g, c.b, 255}; }
};

TEST_F(PaintTest, ThePaintButtonBringsTheToolPanelAndBackPutsItAway) {
    finishDressing();
    h.clearRecords();
    h.tap(h.centreOf(n().paintButton));
    EXPECT_EQ(h.analytics(), std::vector<std::string>{"BabyWilliam_Dressup_Paint_Btn"});
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    EXPECT_FALSE(dressup->homeButton().sprite()->isVisible());
    EXPECT_TRUE(n().backButton->isVisible());
    h.advance(0.35);
    EXPECT_EQ(n().paintButton->position(), (Vec2{238.0f, -n().paintButton->contentSize().height / 2 - 30}));
    EXPECT_EQ(n().cameraButton->position(), (Vec2{400.8f, -n().cameraButton->contentSize().height / 2 - 30}));
    EXPECT_EQ(n().toolPanel->position(), kPanelRest);

    // The back button stands where the home button was: only it answers now.
    h.clearRecords();
    h.tap(kBackButton);
    EXPECT_EQ(h.screenName(), "DressupScene");
    h.advance(0.35);
    EXPECT_EQ(h.screenName(), "DressupScene");
    // The panel still rests as the finger lands: the paint-mode sound, but no dot.
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/btnsound.mp3", "sounds/magic_wand_for pimples.mp3"}));
    EXPECT_EQ(paintedPixels(), 0);
    EXPECT_FALSE(n().backButton->isVisible());
    EXPECT_TRUE(dressup->homeButton().sprite()->isVisible());
    EXPECT_EQ(n().paintButton->position(), kPaintButton);
    EXPECT_EQ(n().cameraButton->position(), kCameraButton);
    EXPECT_EQ(n().toolPanel->position(), kPanelPutAway);
    // Nothing paints once the panel is away; the picture stays.
    paintAcross(500);
    EXPECT_EQ(paintedPixels(), 0);
}

struct ColourCase {
    int pencil, shade;
    engine::Color3B colour;
};

TEST_F(PaintTest, AStrokePaintsInTheChosenShadeAtFullStrength) {
    const ColourCase cases[] = {
        {3, 5, {255, 189, 175}}, {6, 1, {34, 84, 238}}, {8, 3, {130, 130, 130}}, {2, 4, {247, 196, 114}}};
    openPaintMode();
    float y = 300;
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.pencil * 10 + c.shade);
        pickColour(c.pencil, c.shade);
        EXPECT_EQ(st().selectedPencil, c.pencil);
        EXPECT_EQ(st().chosenColour, c.colour);
        paintAcross(y);
        EXPECT_TRUE(dressuptest::colourNear(canvasAt({200, y}), opaque(c.colour)));
        EXPECT_EQ(canvasAt({200, y + 12}), kClear);  // the brush is 16 points across
        y += 100;
    }
    EXPECT_EQ(canvasAt({500, 700}), kClear);
}

TEST_F(PaintTest, APencilTapTakesItsOwnColourAndRaisesItsShades) {
    openPaintMode();
    tapTool(pencil(5));
    EXPECT_EQ(st().chosenColour, (engine::Color3B{0, 208, 59}));
    EXPECT_FALSE(st().rainbowSelected);
    EXPECT_EQ(n().pencils[4]->position().y, 62.0f);
    for (int p : {1, 2, 3, 4, 6, 7, 8}) EXPECT_EQ(n().pencils[static_cast<size_t>(p - 1)]->position().y, 32.0f) << p;
    EXPECT_EQ(n().shadeStrip->position().y, 247.0f);
    for (int p = 2; p <= 8; ++p)
        for (const Sprite* s : n().shadeSets[static_cast<size_t>(p - 2)]) EXPECT_EQ(s->isVisible(), p == 5) << p;
    EXPECT_EQ(st().currentShadeSet, &n().shadeSets[3]);
    EXPECT_EQ(countPlayed("sounds/tool_comes in-1.mp3"), 1);
    EXPECT_EQ(countPlayed("sounds/birthday_candle pick up.mp3"), 1);
    // The strip is up: the finger leaves a dot where it lands but paints no stroke until a shade is picked.
    paintAcross(500);
    EXPECT_GT(canvasAt({100, 500}).a, 0);
    EXPECT_EQ(canvasAt({200, 500}), kClear);

    // Pencil 1 brings the strip down with a sound; again, with none.
    h.clearRecords();
    tapTool(pencil(1));
    EXPECT_TRUE(st().rainbowSelected);
    EXPECT_EQ(n().shadeStrip->position().y, -247.0f);
    EXPECT_EQ(countPlayed("sounds/tool_comes in-1.mp3"), 1);
    h.clearRecords();
    tapTool(pencil(1));
    EXPECT_EQ(countPlayed("sounds/tool_comes in-1.mp3"), 0);
}

TEST_F(PaintTest, StampsLieOnePointApartAlongTheMoveAndAStillFingerDrawsNothing) {
    openPaintMode();
    tapTool(h.centreOf(n().eraser));
    EXPECT_TRUE(st().eraserSelected);
    EXPECT_EQ(dressup->brush()->blendFunc(), engine::BlendFunc::erase());
    EXPECT_EQ(n().eraser->position(), kEraserUp);
    engine::RenderTexture* canvas = n().canvas;
    const engine::Color4F green{0, 1, 0, 1};
    canvas->clear(green);

    dressup->PaintCanvas(moveFrom({300, 300}, {300, 300}));
    EXPECT_EQ(paintedPixels(), 640 * 960);

    // 10.2 points of travel: 11 stamps, from the finger (y 110.2) down to y 100.2.
    dressup->PaintCanvas(moveFrom({300, 100}, {300, 110.2f}));
    EXPECT_EQ(canvasAt({300, 92.5f}).a, 0);     // reached by the lowest stamp's square
    EXPECT_EQ(canvasAt({300, 91.5f}).a, 255);   // a twelfth stamp would reach here
    EXPECT_EQ(canvasAt({300, 117.5f}).a, 0);
    EXPECT_EQ(canvasAt({300, 118.5f}).a, 255);
    // The eraser clears the brush's whole square, corners too.
    EXPECT_EQ(canvasAt({292.5f, 117.5f}).a, 0);
    EXPECT_EQ(canvasAt({307.5f, 92.5f}).a, 0);
    EXPECT_EQ(canvasAt({291.5f, 100}).a, 255);
    EXPECT_EQ(canvasAt({308.5f, 100}).a, 255);
    EXPECT_EQ(paintedPixels(), 640 * 960 - 16 * 26);
}

TEST_F(PaintTest, TheEraserTakesPaintOffAndAPencilPaintsAgain) {
    openPaintMode();
    pickColour(3, 3);
    paintAcross(500);
    ASSERT_EQ(canvasAt({200, 500}).a, 255);
    tapTool(h.centreOf(n().eraser));
    for (int p = 1; p <= 8; ++p) EXPECT_EQ(n().pencils[static_cast<size_t>(p - 1)]->position().y, 32.0f) << p;
    paintAcross(500, 150, 250);
    EXPECT_EQ(canvasAt({200, 500}), kClear);
    EXPECT_EQ(canvasAt({120, 500}).a, 255);
    pickColour(4, 3);
    EXPECT_FALSE(st().eraserSelected);
    EXPECT_EQ(n().eraser->position(), kEraserDown);
    EXPECT_EQ(dressup->brush()->blendFunc(), engine::BlendFunc::premultiplied());
    paintAcross(500, 150, 250);
    EXPECT_TRUE(dressuptest::colourNear(canvasAt({200, 500}), {254, 212, 0, 255}));
}

TEST_F(PaintTest, TheRainbowStepsOncePerMoveAndComesBackAfter1531Steps) {
    startDressup();
    const engine::Touch unused;
    struct Step {
        int calls;
        engine::Color3B colour;
    };
    // Red, to magenta, blue, cyan, green, yellow and back to red.
    const Step steps[] = {{1, {255, 0, 1}},      {254, {255, 0, 254}},  {255, {255, 0, 254}}, {256, {254, 0, 254}},
                          {509, {1, 0, 254}},    {510, {1, 0, 254}},    {511, {1, 1, 254}},   {764, {1, 254, 254}},
                          {766, {1, 254, 253}},  {1019, {1, 254, 0}},   {1021, {2, 254, 0}},  {1274, {255, 254, 0}},
                          {1276, {255, 253, 0}}, {1529, {255, 0, 0}},   {1531, {255, 0, 0}},  {1532, {255, 0, 1}}};
    int done = 0;
    engine::Color3B c{};
    for (const Step& s : steps) {
        while (done < s.calls) {
            c = dressup->generateRandomColor(unused);
            ++done;
        }
        EXPECT_EQ(c, s.colour) << "after " << s.calls << " calls";
    }
    EXPECT_EQ(st().rainbowStep, 1);
}

TEST_F(PaintTest, TheRainbowPencilPaintsEachMoveInTheNextColour) {
    openPaintMode();
    ASSERT_TRUE(st().rainbowSelected);
    const engine::Touch unused;
    // Well into the cycle (blue with a little green), then one stroke of three moves.
    for (int i = 0; i < 600; ++i) dressup->generateRandomColor(unused);
    h.down({100, 500});
    h.move({110, 500});
    h.move({120, 500});
    h.move({130, 500});
    h.up({130, 500});
    EXPECT_EQ(st().rainbowStep, 603);
    EXPECT_EQ(dressup->brush()->color(), (engine::Color3B{1, 93, 254}));
    EXPECT_TRUE(dressuptest::colourNear(canvasAt({121, 500}), {1, 92, 254, 255}, 4));
}

TEST_F(PaintTest, ATapPaintsOneDotInTheColourOfTheToolInHand) {
    openPaintMode();
    pickColour(6, 2);
    h.tap({300, 500});
    const Color4B dot = canvasAt({300, 500});
    EXPECT_NEAR(dot.a, 135, 1);
    EXPECT_NEAR(dot.r, 0, 1);
    EXPECT_NEAR(dot.g, 153 * 135 / 255, 2);
    EXPECT_NEAR(dot.b, 255 * 135 / 255, 2);
    EXPECT_EQ(countPlayed("sounds/magic_wand_for pimples.mp3"), 1);
    // Not over the pencil row.
    h.tap({300, 60});
    EXPECT_EQ(canvasAt({300, 60}).a, 0);
}

TEST_F(PaintTest, TouchesThatBeginOnAControlNeitherDotNorPaint) {
    startDressup();
    EXPECT_FALSE(st().paintArmed);
    EXPECT_TRUE(st().controlTapped);
    openPaintMode();
    tapTool(pencil(7));
    // Pressed on a shade and dragged across the canvas.
    const Vec2 from = shade(2);
    h.down(from);
    for (float y = from.y; y < 700; y += 20) h.move({from.x, y});
    h.up({from.x, 700});
    EXPECT_EQ(paintedPixels(), 0);
    EXPECT_EQ(st().chosenColour, (engine::Color3B{199, 43, 238}));
    // The next touch paints.
    h.advance(0.4);
    paintAcross(500);
    EXPECT_GT(paintedPixels(), 0);
}

TEST_F(PaintTest, ARaisedPanelStopsPaintingAndStickerModeStillPaintsOutsideTheStrip) {
    openPaintMode();
    pickColour(3, 1);
    tapTool(h.centreOf(n().arrowButton));
    EXPECT_EQ(n().arrowButton->tag(), 2);
    EXPECT_EQ(n().toolPanel->position(), kPanelRaised);
    paintAcross(500);
    EXPECT_EQ(paintedPixels(), 0);
    tapTool(panelIcon(kStickersIcon));
    EXPECT_TRUE(n().stickerStrip->isVisible());
    for (const Sprite* p : n().pencils) EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(n().eraser->isVisible());
    paintAcross(500);
    EXPECT_EQ(paintedPixels(), 0);
    tapTool(h.centreOf(n().arrowButton));
    EXPECT_EQ(n().toolPanel->position(), kPanelRest);
    paintAcross(500);
    EXPECT_TRUE(dressuptest::colourNear(canvasAt({200, 500}), {178, 19, 19, 255}));
    // Back to the pencils.
    tapPanelIcon(kPaintingIcon);
    EXPECT_FALSE(n().stickerStrip->isVisible());
    for (const Sprite* p : n().pencils) EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(n().eraser->isVisible());
}

TEST_F(PaintTest, TheTrashIconClearsTheCanvasAndTakesTheStickersOffButNotTheClothes) {
    openPaintMode();
    paintAcross(500);
    tapPanelIcon(kStickersIcon);
    tapTool(h.centreOf(n().arrowButton));
    tapTool(stickerIcon(2));
    tapTool(stickerIcon(5));
    ASSERT_EQ(dressup->placedStickers().size(), 2u);
    const engine::RefPtr<Sprite> sticker = dressup->placedStickers().front();
    const int before = countNodes();
    tapPanelIcon(kTrashIcon);
    EXPECT_EQ(paintedPixels(), 0);
    EXPECT_TRUE(dressup->placedStickers().empty());
    EXPECT_EQ(sticker->parent(), nullptr);
    EXPECT_EQ(countNodes(), before - 2);
    EXPECT_TRUE(st().wornShirt->isVisible());
    EXPECT_EQ(st().wornShirt->parent(), rig().body);
}

// However the raised panel was sent back to rest, one tap on the arrow raises it again.
enum class BackToRest { PlacingASticker, TheRainbowPencil, AColouredPencil, BackAndPaintAgain };

class ArrowAfterRestTest : public PaintTest, public ::testing::WithParamInterface<BackToRest> {};

TEST_P(ArrowAfterRestTest, OneArrowTapRaisesThePanelAgain) {
    openPaintMode();
    if (GetParam() == BackToRest::PlacingASticker) {
        tapPanelIcon(kStickersIcon);
    } else {
        tapTool(h.centreOf(n().arrowButton));
    }
    ASSERT_EQ(n().toolPanel->position(), kPanelRaised);
    switch (GetParam()) {
        case BackToRest::PlacingASticker: tapTool(stickerIcon(3)); break;
        case BackToRest::TheRainbowPencil: tapTool(pencil(1)); break;
        case BackToRest::AColouredPencil: tapTool(pencil(5)); break;
        case BackToRest::BackAndPaintAgain:
            tapTool(kBackButton);
            tapTool(h.centreOf(n().paintButton));
            break;
    }
    ASSERT_EQ(n().toolPanel->position(), kPanelRest);
    tapTool(h.centreOf(n().arrowButton));
    EXPECT_EQ(n().toolPanel->position(), kPanelRaised);
}

INSTANTIATE_TEST_SUITE_P(Ways, ArrowAfterRestTest,
                         ::testing::Values(BackToRest::PlacingASticker, BackToRest::TheRainbowPencil,
                                           BackToRest::AColouredPencil, BackToRest::BackAndPaintAgain),
                         [](const auto& info) {
                             switch (info.param) {
                                 case BackToRest::PlacingASticker: return "PlacingASticker";
                                 case BackToRest::TheRainbowPencil: return "TheRainbowPencil";
                                 case BackToRest::AColouredPencil: return "AColouredPencil";
                                 case BackToRest::BackAndPaintAgain: break;
                             }
                             return "BackAndPaintAgain";
                         });

}  // namespace
