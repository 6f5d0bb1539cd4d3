// The fruit chooser and the three fruit games as the cat mother plays them:
// the cuts of each board, closing a board early, one board at a time,
// carrying pieces to her mouth and the fresh fruit after the fourth piece.
#include "MomCareFixture.h"
#include "kit/Place.h"
#include "kit/Touches.h"

namespace {

using momcaretest::MomCareTest;
using momcaretest::near;
using engine::Vec2;
using kit::Fruit;

constexpr const char* kCut = "sounds/NailParticles.mp3";

TEST_F(MomCareTest, TheFruitPanelOpensTheChooserWhoseIconsOpenTheBoards) {
    startMomCare();
    h.tap(at(fruit().fruitPanel()));
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    EXPECT_TRUE(n().overlay->isVisible());
    EXPECT_EQ(n().overlay->zOrder(), 2);
    h.advance(0.2);
    EXPECT_EQ(mom->chooser().panel()->scale(), 1);

    h.clearRecords();
    h.tap(at(mom->chooser().icons()[2]));
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    h.ticks(1);
    EXPECT_EQ(fruit().board(Fruit::Orange)->scale(), 1);
    EXPECT_EQ(fruit().board(Fruit::Apple)->scale(), 0);
    h.advance(0.2);
    EXPECT_EQ(mom->chooser().panel()->scale(), 0);
    EXPECT_TRUE(n().overlay->isVisible());

    // The chooser's own close button takes the overlay down with it.
    h.tap(at(fruit().orange().nodes().close));
    h.advance(0.3);
    openChooser();
    h.clearRecords();
    h.tap(at(mom->chooser().closeButton()));
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    EXPECT_FALSE(n().overlay->isVisible());
    EXPECT_EQ(n().overlay->zOrder(), 0);
    h.advance(0.2);
    EXPECT_EQ(mom->chooser().panel()->scale(), 0);
}

// The fruit panel peeks out below an open board: tapping it opens no chooser
// (which would lie hidden under the board), and the places of the other
// fruits' icons open no second board.
class OneBoardAtATimeTest : public MomCareTest, public ::testing::WithParamInterface<Fruit> {};

TEST_P(OneBoardAtATimeTest, WhileABoardIsOpenTheFruitPanelOpensNothing) {
    startMomCare();
    chooseFruit(GetParam());
    const Vec2 peeking{318.6f, 70.f};
    ASSERT_TRUE(kit::hits(fruit().fruitPanel(), peeking));
    ASSERT_FALSE(kit::hits(fruit().board(GetParam()), peeking));
    h.clearRecords();
    h.tap(peeking);
    h.advance(0.3);
    for (const engine::Sprite* icon : mom->chooser().icons()) h.tap(at(icon));
    h.advance(0.3);
    EXPECT_EQ(mom->chooser().panel()->scale(), 0);
    EXPECT_EQ(countPlayed("sounds/btnsound.mp3"), 0);
    for (const Fruit other : {Fruit::Apple, Fruit::Banana, Fruit::Orange}) {
        if (other == GetParam()) continue;
        EXPECT_EQ(fruit().board(other)->scale(), 0) << static_cast<int>(other);
    }
    // Once the fruit is cut and its board gone, nothing is left on screen.
    cut(GetParam());
    h.advance(1.5);
    for (const Fruit f : {Fruit::Apple, Fruit::Banana, Fruit::Orange}) EXPECT_EQ(fruit().board(f)->scale(), 0);
    EXPECT_FALSE(n().overlay->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Fruits, OneBoardAtATimeTest, ::testing::Values(Fruit::Apple, Fruit::Banana, Fruit::Orange),
                         [](const auto& info) {
                             return info.param == Fruit::Apple ? "Apple" : info.param == Fruit::Banana ? "Banana" : "Orange";
                         });

class CutBoardTest : public MomCareTest, public ::testing::WithParamInterface<Fruit> {
protected:
    const kit::CutBoard& board() const { return GetParam() == Fruit::Apple ? fruit().apple() : fruit().orange(); }
};

TEST_P(CutBoardTest, ThreeSwipesDownTheLineCutTheFruitAndTheBoardClosesASecondLater) {
    startMomCare();
    chooseFruit(GetParam());
    const auto& b = board().nodes();
    const Vec2 top = at(b.startBox);
    const Vec2 bottom = at(b.endBox);

    // Across the lower part of the line, or upwards, is no cut.
    h.down({bottom.x - 150, bottom.y});
    h.move({bottom.x - 150, bottom.y});
    h.move(bottom);
    h.up(bottom);
    EXPECT_EQ(board().cuts(), 0);
    EXPECT_FALSE(board().armed());
    h.down(bottom);
    h.move(bottom);
    h.move(top);
    h.up(top);
    EXPECT_EQ(board().cuts(), 0);
    // Passing the top box armed the swipe, which lasts until it is used.
    EXPECT_TRUE(board().armed());
    h.clearRecords();
    h.down(bottom);
    h.move(bottom);
    h.up(bottom);
    EXPECT_EQ(board().cuts(), 1);
    EXPECT_FALSE(board().armed());
    EXPECT_FALSE(b.whole->isVisible());
    EXPECT_TRUE(b.leftHalf->isVisible());
    EXPECT_TRUE(b.rightHalf->isVisible());
    EXPECT_EQ(b.line->position(), b.leftHalf->position());
    EXPECT_EQ(h.effects(), std::vector<std::string>{kCut});

    h.down(at(b.startBox));
    h.move(at(b.startBox));
    h.up(at(b.startBox));
    EXPECT_TRUE(board().armed());
    h.down(at(b.endBox));
    h.move(at(b.endBox));
    h.up(at(b.endBox));
    EXPECT_EQ(board().cuts(), 2);
    EXPECT_FALSE(b.leftHalf->isVisible());
    EXPECT_TRUE(b.pieces[0]->isVisible() && b.pieces[1]->isVisible());
    EXPECT_FALSE(b.pieces[2]->isVisible());
    EXPECT_TRUE(b.pieces[1]->flipX());
    EXPECT_EQ(b.line->position(), b.rightHalf->position());

    swipe(b.startBox, b.endBox);
    EXPECT_EQ(board().cuts(), 3);
    EXPECT_FALSE(b.rightHalf->isVisible());
    EXPECT_TRUE(b.pieces[2]->isVisible() && b.pieces[3]->isVisible());
    EXPECT_FALSE(b.line->isVisible());
    EXPECT_FALSE(fruit().fruitPanel()->isVisible());
    EXPECT_TRUE(fruit().plate(GetParam()).isShown());
    EXPECT_EQ(n().overlay->zOrder(), 0);
    EXPECT_EQ(countPlayed(kCut), 3);
    h.advance(0.95);
    EXPECT_EQ(board().panel()->scale(), 1);
    EXPECT_TRUE(n().overlay->isVisible());
    h.advance(0.1);
    EXPECT_FALSE(n().overlay->isVisible());
    h.advance(0.2);
    EXPECT_EQ(board().panel()->scale(), 0);
    // Only one plate waits at a time: the fruit panel is gone until it is eaten.
    h.tap(at(fruit().fruitPanel()));
    h.advance(0.3);
    EXPECT_EQ(mom->chooser().panel()->scale(), 0);
}

TEST_P(CutBoardTest, TheCloseButtonKeepsTheCutsForNextTime) {
    startMomCare();
    chooseFruit(GetParam());
    swipe(board().nodes().startBox, board().nodes().endBox);
    ASSERT_EQ(board().cuts(), 1);
    h.clearRecords();
    h.tap(at(board().nodes().close));
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    EXPECT_FALSE(n().overlay->isVisible());
    EXPECT_EQ(n().overlay->zOrder(), 0);
    h.advance(0.2);
    EXPECT_EQ(board().panel()->scale(), 0);
    // Closed, the board cannot be cut.
    swipe(board().nodes().startBox, board().nodes().endBox);
    EXPECT_EQ(board().cuts(), 1);
    chooseFruit(GetParam());
    EXPECT_EQ(board().panel()->scale(), 1);
    EXPECT_TRUE(board().nodes().leftHalf->isVisible());
    swipe(board().nodes().startBox, board().nodes().endBox);
    EXPECT_EQ(board().cuts(), 2);
}

INSTANTIATE_TEST_SUITE_P(Fruits, CutBoardTest, ::testing::Values(Fruit::Apple, Fruit::Orange),
                         [](const auto& info) { return info.param == Fruit::Apple ? "Apple" : "Orange"; });

TEST_F(MomCareTest, TheBananaIsCutLineByLineAndItsBoardClosesAtTheFourthCut) {
    startMomCare();
    chooseFruit(Fruit::Banana);
    const auto& b = fruit().banana().nodes();
    // The second line is not the current one: nothing happens.
    swipe(b.lines[1]->childByTag(1), b.lines[1]->childByTag(2));
    EXPECT_EQ(fruit().banana().currentLine(), 0);
    EXPECT_FALSE(b.lines[1]->isVisible());
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(b.lines[static_cast<size_t>(k)]->isVisible());
        swipe(b.lines[static_cast<size_t>(k)]->childByTag(1), b.lines[static_cast<size_t>(k)]->childByTag(2));
        EXPECT_FALSE(b.lines[static_cast<size_t>(k)]->isVisible());
        EXPECT_TRUE(b.pieces[static_cast<size_t>(k)]->isVisible());
        EXPECT_EQ(b.banana->pictureName(), kit::pic("momycare/fruitsminigame/banana/banana_%d.png", k + 2));
    }
    EXPECT_EQ(countPlayed(kCut), 4);
    EXPECT_FALSE(fruit().banana().active());
    EXPECT_EQ(fruit().banana().currentLine(), 3);
    EXPECT_FALSE(b.banana->isVisible());
    EXPECT_FALSE(n().overlay->isVisible());
    EXPECT_FALSE(fruit().fruitPanel()->isVisible());
    EXPECT_TRUE(fruit().plate(Fruit::Banana).isShown());
    h.advance(0.2);
    EXPECT_EQ(fruit().board(Fruit::Banana)->scale(), 0);
}

TEST_F(MomCareTest, PiecesGrowWhenCarriedAndGoBackToTheFirstFreeSlots) {
    startMomCare();
    chooseFruit(Fruit::Apple);
    cutApple();
    h.advance(1.5);
    const kit::FruitPlate& plate = fruit().plate(Fruit::Apple);
    engine::Sprite* first = plate.pieces()[0];
    engine::Sprite* second = plate.pieces()[1];
    EXPECT_FLOAT_EQ(first->scale(), 1.22f);
    EXPECT_TRUE(near(at(first), {358.7f, 112.3f}));
    EXPECT_TRUE(plate.pieces()[2]->flipX());

    h.clearRecords();
    h.down(support::ScreenHarness::centreOf(second));
    EXPECT_EQ(second->tag(), 1);
    EXPECT_FLOAT_EQ(second->scale(), 2.2f);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    h.move({500, 600});
    EXPECT_TRUE(near(at(second), {425, 675}));
    h.up({500, 600});
    EXPECT_EQ(second->tag(), 0);
    EXPECT_FLOAT_EQ(second->scale(), 1.22f);
    EXPECT_TRUE(near(at(second), {334.8f, 106.4f}));

    // The first eaten, the second dropped lands on the first slot.
    ASSERT_TRUE(feedOne(Fruit::Apple));
    EXPECT_EQ(h.effects().back(), "sounds/mom care_eat.mp3");
    EXPECT_TRUE(near(at(first), at(n().eatingFace), 0.5f));
    h.down(support::ScreenHarness::centreOf(second));
    h.move({500, 600});
    h.up({500, 600});
    EXPECT_TRUE(near(at(second), {358.7f, 112.3f}));
    EXPECT_FALSE(second->flipX());
    h.advance(0.3);
    EXPECT_EQ(first->scale(), 0);
}

TEST_F(MomCareTest, FourPiecesFedToHerMouthBringAFreshFruitAndTheSweatWish) {
    startMomCare();
    wipeAll();
    h.advance(40.5);
    ASSERT_TRUE(n().sadFace->isVisible());
    chooseFruit(Fruit::Orange);
    cutOrange();
    h.advance(1.5);
    // Held, so that a fresh node can never take an old one's address.
    const engine::RefPtr<engine::Sprite> oldPlate = fruit().plate(Fruit::Orange).plate();
    const engine::RefPtr<engine::Sprite> oldBoard = fruit().board(Fruit::Orange);

    ASSERT_TRUE(feedOne(Fruit::Orange));
    EXPECT_FALSE(n().sadFace->isVisible());
    int flickers = 0;
    bool shown = false;
    for (int i = 0; i < 61; ++i) {
        h.ticks(1);
        if (n().eatingFace->isVisible() && !shown) ++flickers;
        shown = n().eatingFace->isVisible();
    }
    EXPECT_EQ(flickers, 4);
    EXPECT_FALSE(n().eatingFace->isVisible());
    EXPECT_EQ(fruit().plate(Fruit::Orange).plate(), oldPlate.get());  // three are left

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(feedOne(Fruit::Orange));
    h.advance(0.9);
    EXPECT_EQ(fruit().plate(Fruit::Orange).plate(), oldPlate.get());  // still chewing
    h.advance(0.2);
    // A fresh orange, ready for next time.
    EXPECT_NE(fruit().plate(Fruit::Orange).plate(), oldPlate.get());
    EXPECT_NE(fruit().board(Fruit::Orange), oldBoard.get());
    EXPECT_FALSE(fruit().plate(Fruit::Orange).isShown());
    EXPECT_EQ(fruit().plate(Fruit::Orange).pieces().size(), 4u);
    EXPECT_EQ(fruit().orange().cuts(), 0);
    EXPECT_TRUE(fruit().orange().nodes().whole->isVisible());
    EXPECT_EQ(fruit().board(Fruit::Orange)->scale(), 0);
    EXPECT_TRUE(fruit().fruitPanel()->isVisible());
    EXPECT_FALSE(n().sadFace->isVisible());
    // Her fruit wish is answered: the bubble closes until fresh sweat comes 40 s later.
    EXPECT_FALSE(n().bubbleFruit->isVisible());
    h.advance(0.2);
    EXPECT_EQ(mom->wish().bubble()->scale(), 0);
    h.advance(39.8);
    EXPECT_TRUE(n().bubbleTowel->isVisible());
    EXPECT_EQ(mom->drops().size(), 11u);
}

}  // namespace
