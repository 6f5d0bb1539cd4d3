// The fruit of Feed time: the chooser opened from the fruit panel, an apple
// cut and fed piece by piece until the fruit is built afresh and the tissue
// is wished; the chooser's and the board's close buttons; a stained mouth
// that stays stained; a drink during the last piece's chewing; one board at
// a time.
#include "FeedFixture.h"
#include "engine/platform/Random.h"
#include "kit/Touches.h"

namespace {

using engine::Vec2;
using feedtest::FeedTest;
using kit::Fruit;

TEST_F(FeedTest, AFruitWishIsAnsweredByAnAppleCutAndEatenPieceByPiece) {
    startFeed();
    firstFeed();
    wipe();
    // The random wish 40 s later asks for fruit.
    uint64_t seed = 1;
    while (engine::random::seed(seed), static_cast<int>(99 * engine::random::uniform01()) % 3 != 2) ++seed;
    engine::random::seed(seed);
    h.advance(40.8);
    ASSERT_EQ(wishShown(), "fruit");
    h.clearRecords();
    h.tap(at(feed->fruit().fruitPanel()));
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    EXPECT_TRUE(n().backdrop->isVisible());
    h.advance(0.25);
    EXPECT_FLOAT_EQ(feed->fruitChooser().panel()->scale(), 1);
    h.clearRecords();
    h.tap(at(feed->fruitChooser().icons()[0]));
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    h.advance(0.25);
    EXPECT_FLOAT_EQ(feed->fruit().board(Fruit::Apple)->scale(), 1);
    EXPECT_FLOAT_EQ(feed->fruitChooser().panel()->scale(), 0);
    EXPECT_TRUE(n().backdrop->isVisible());
    for (int i = 0; i < 3; ++i) swipe(feed->fruit().apple().nodes().startBox, feed->fruit().apple().nodes().endBox);
    EXPECT_FALSE(feed->fruit().fruitPanel()->isVisible());
    EXPECT_TRUE(feed->fruit().plate(Fruit::Apple).isShown());
    h.advance(1.3);
    EXPECT_FLOAT_EQ(feed->fruit().board(Fruit::Apple)->scale(), 0);
    EXPECT_FALSE(n().backdrop->isVisible());
    // Each piece eaten darkens the stain by 60, in white, while the baby chews.
    for (int piece = 1; piece <= 4; ++piece) {
        SCOPED_TRACE(piece);
        h.clearRecords();
        eatPiece(Fruit::Apple);
        EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/tool_pick_up.mp3", "sounds/mom care_eat.mp3"}));
        EXPECT_EQ(n().foodOnMouth->opacity(), 60 * piece);
        EXPECT_EQ(n().foodOnMouth->color(), feed::kWhite);
        h.advance(0.2);
        EXPECT_TRUE(rig().happyFace->isVisible());
        EXPECT_FALSE(rig().normalLips->isVisible());
        EXPECT_EQ(wishShown(), "fruit");
        h.advance(0.9);
    }
    // The last piece chewed: a fresh apple, the fruit wish answered, the tissue wished.
    EXPECT_TRUE(feed->fruit().fruitPanel()->isVisible());
    EXPECT_EQ(feed->fruit().fruitPanel()->position(), feed::kFruitPanel.home);
    EXPECT_FALSE(feed->fruit().plate(Fruit::Apple).isShown());
    EXPECT_EQ(feed->fruit().plate(Fruit::Apple).pieces().size(), 4u);
    EXPECT_EQ(feed->fruit().apple().cuts(), 0);
    EXPECT_EQ(feed->nextWish(), 1);
    h.advance(0.8);
    EXPECT_EQ(wishShown(), "tissue");
}

TEST_F(FeedTest, TheChooserAndTheBoardCloseWithTheirButtons) {
    startFeed();
    firstFeed();
    openChooser();
    h.tap(h.centreOf(feed->fruitChooser().closeButton()));
    EXPECT_FALSE(n().backdrop->isVisible());
    h.advance(0.25);
    EXPECT_FLOAT_EQ(feed->fruitChooser().panel()->scale(), 0);
    chooseFruit(Fruit::Orange);
    EXPECT_FLOAT_EQ(feed->fruit().board(Fruit::Orange)->scale(), 1);
    swipe(feed->fruit().orange().nodes().startBox, feed->fruit().orange().nodes().endBox);
    h.tap(h.centreOf(feed->fruit().orange().nodes().close));
    EXPECT_FALSE(n().backdrop->isVisible());
    h.advance(0.25);
    EXPECT_FLOAT_EQ(feed->fruit().board(Fruit::Orange)->scale(), 0);
    // Opened again, it goes on from the cut made.
    chooseFruit(Fruit::Orange);
    EXPECT_EQ(feed->fruit().orange().cuts(), 1);
}

TEST_F(FeedTest, AStainedMouthStaysStainedWhenAPieceIsEaten) {
    startFeed();
    firstFeed();
    ASSERT_EQ(n().foodOnMouth->opacity(), 255);
    cutApple();
    eatPiece(Fruit::Apple);
    EXPECT_EQ(n().foodOnMouth->opacity(), 255);
    h.advance(1.1);
    wipe();
    EXPECT_EQ(n().foodOnMouth->opacity(), 0);
}

TEST_F(FeedTest, ADrinkDuringTheLastPiecesChewingStillBringsAFreshFruit) {
    startFeed();
    firstFeed();
    wipe();
    h.advance(1);
    makeMilk();
    cutApple();
    for (int piece = 1; piece <= 3; ++piece) {
        eatPiece(Fruit::Apple);
        h.advance(1.1);
    }
    eatPiece(Fruit::Apple);
    h.advance(0.3);
    // The drink turns the mouth to the sucking one while the baby still chews.
    feederToMouth();
    ASSERT_TRUE(n().bottleInMouth->isVisible());
    h.advance(0.8);
    EXPECT_TRUE(feed->fruit().fruitPanel()->isVisible());
    EXPECT_EQ(feed->fruit().plate(Fruit::Apple).pieces().size(), 4u);
    EXPECT_FALSE(feed->fruit().plate(Fruit::Apple).isShown());
}

// The fruit panel peeks out below the open banana board: a tap there opens no
// chooser under the board, so no second board can be picked from it.
TEST_F(FeedTest, WhileTheBananaBoardIsOpenTheFruitPanelOpensNothing) {
    startFeed();
    firstFeed();
    chooseFruit(Fruit::Banana);
    const Vec2 peeking{461.9f, 60.f};
    ASSERT_TRUE(kit::hits(feed->fruit().fruitPanel(), peeking));
    ASSERT_FALSE(kit::hits(feed->fruit().board(Fruit::Banana), peeking));
    h.clearRecords();
    h.tap(peeking);
    h.advance(0.3);
    h.tap(at(feed->fruitChooser().icons()[0]));
    h.advance(0.3);
    EXPECT_FLOAT_EQ(feed->fruitChooser().panel()->scale(), 0);
    EXPECT_FLOAT_EQ(feed->fruit().board(Fruit::Apple)->scale(), 0);
    EXPECT_EQ(countPlayed("sounds/btnsound.mp3"), 0);
}

// One board at a time: the strip of a table tool that peeks out below an open
// board opens nothing, neither under it nor over it.
TEST_F(FeedTest, ATableToolPeekingOutBelowAnOpenBoardOpensNothing) {
    enum class Board { Milk, Apple };
    enum class Tool { FruitPanel, CookiePanel, Feeder };
    struct Case {
        const char* name;
        Board board;
        Tool tool;
        Vec2 peeking;
    };
    const Case cases[] = {
        {"fruit panel under the milk panel", Board::Milk, Tool::FruitPanel, {461.9f, 60.f}},
        {"cookie panel under the milk panel", Board::Milk, Tool::CookiePanel, {309.2f, 40.f}},
        {"feeder under the apple board", Board::Apple, Tool::Feeder, {194.1f, 50.f}},
        {"cookie panel under the apple board", Board::Apple, Tool::CookiePanel, {309.2f, 40.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFeed();
        firstFeed();
        wipe();  // a new bottle to make: the feeder opens the milk panel
        h.advance(1);
        const engine::Sprite* board = nullptr;
        if (c.board == Board::Milk) {
            openMilkPanel();
            board = mp().panel;
        } else {
            chooseFruit(Fruit::Apple);
            board = feed->fruit().board(Fruit::Apple);
        }
        ASSERT_FLOAT_EQ(board->scale(), 1);
        const engine::Sprite* tool = c.tool == Tool::FruitPanel    ? feed->fruit().fruitPanel()
                                     : c.tool == Tool::CookiePanel ? n().cookiePanel
                                                                   : n().feederPanel;
        ASSERT_TRUE(kit::hits(tool, c.peeking));
        ASSERT_FALSE(kit::hits(board, c.peeking));
        const Vec2 trayAt = n().cookieTray->position();
        h.clearRecords();
        if (c.tool == Tool::Feeder) {
            drag(c.peeking, fingerFor(mouth(), feed::kFeederCarry));
        } else {
            h.tap(c.peeking);
        }
        h.advance(0.6);
        EXPECT_FALSE(feed->fruitChooser().isOpen());
        EXPECT_FLOAT_EQ(feed->fruitChooser().panel()->scale(), 0);
        EXPECT_EQ(n().cookieTray->position(), trayAt);
        if (c.board == Board::Apple) {
            EXPECT_FLOAT_EQ(mp().panel->scale(), 0);
        }
        EXPECT_FLOAT_EQ(board->scale(), 1);
        EXPECT_TRUE(h.effects().empty());
    }
}

}  // namespace
