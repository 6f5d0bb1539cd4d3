// The fruit games on a host other than Mom care, with Feed time's
// differences: pieces dropped back on the right slots are flipped again and
// dropped apple pieces sit lower; the backdrop keeps its z-order; the host's
// reaction decides when a piece has been chewed; a finished fruit is rebuilt
// before the host hears of it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Layer.h"
#include "kit/FruitChooser.h"
#include "kit/FruitGames.h"
#include "kit/Place.h"
#include "support/ScreenTest.h"

namespace {

using engine::Vec2;
using kit::Fruit;

engine::Scene* bareScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Layer::create());
    return scene;
}

constexpr kit::FruitLayout kFeedLike{
    .fruitPanel = {461.9f, 92.0f},
    .fruitPanelZ = 3,
    .boardZ = 5,
    .plate = {461.9f, 92.0f},
    .plateZ = 3,
    .slots = {{{501.0f, 112.3f}, {475.0f, 106.4f}, {446.0f, 107.2f}, {421.0f, 109.4f}}},
    .flipRightSlotsOnDrop = true,
    .appleDropLowering = 20,
    .overlayRestZ = std::nullopt,
};

class FruitGamesTest : public support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(h.start(&bareScene));
        engine::Node* layer = h.screen();
        backdrop = kit::put(layer, "dressupscene/blackbg.png", {320, 480}, 4).hidden();
        mouth = kit::put(layer, "common/homebtn.png", {320, 600}, 1);
        kit::FruitHost host;
        host.layer = layer;
        host.overlay = backdrop;
        host.mouth = mouth;
        host.bite = [this](Fruit f, std::function<void()> chewed) {
            bites.push_back(f);
            pending = std::move(chewed);
        };
        host.finished = [this](Fruit f) {
            finished.push_back(f);
            piecesWhenFinished = games.plate(f).pieces().size();
        };
        games = kit::FruitGames(kFeedLike, host);
        games.CreateFruitsMiniGame();
        games.CreateBananaMinigame();
        games.CreateOrangeMinigame();
        chooser.build(layer, 5);
    }

    static Vec2 at(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }
    void swipe(const engine::Node* from, const engine::Node* to) {
        h.down(at(from));
        h.move(at(from));
        h.move(at(to));
        h.up(at(to));
    }
    void openAndCutApple() {
        backdrop->setVisible(true);
        games.open(Fruit::Apple);
        h.ticks(1);
        for (int i = 0; i < 3; ++i) {
            h.down(at(games.apple().nodes().startBox));
            h.move(at(games.apple().nodes().startBox));
            games.cutApple(at(games.apple().nodes().startBox));
            games.cutApple(at(games.apple().nodes().endBox));
            h.up(at(games.apple().nodes().endBox));
        }
        h.advance(1.3);
    }
    // A piece carried onto the mouth (the touch steps are the host's to call).
    void carryToMouth(Fruit f) {
        const Vec2 start = support::ScreenHarness::centreOf(games.plate(f).pieces().front());
        games.pickPiece(f, start);
        games.dragPieces(f, at(mouth) + Vec2{75, -75});
    }

    kit::FruitGames games;
    kit::FruitChooser chooser;
    engine::Sprite* backdrop = nullptr;
    engine::Sprite* mouth = nullptr;
    std::vector<Fruit> bites;
    std::vector<Fruit> finished;
    std::function<void()> pending;
    size_t piecesWhenFinished = 0;
};

TEST_F(FruitGamesTest, TheLastCutLeavesTheBackdropsZAlone) {
    openAndCutApple();
    EXPECT_EQ(games.apple().cuts(), 3);
    EXPECT_FALSE(backdrop->isVisible());
    EXPECT_EQ(backdrop->zOrder(), 4);
    EXPECT_EQ(games.board(Fruit::Apple)->zOrder(), 5);
    EXPECT_EQ(games.fruitPanel()->zOrder(), 3);
    EXPECT_TRUE(games.plate(Fruit::Apple).isShown());
}

TEST_F(FruitGamesTest, DroppedPiecesAreFlippedOnTheRightSlotsAndApplePiecesSitLower) {
    openAndCutApple();
    const kit::FruitPlate& plate = games.plate(Fruit::Apple);
    engine::Sprite* first = plate.pieces()[0];
    engine::Sprite* last = plate.pieces()[3];
    // Slot 1 keeps its flip; the apple piece sits 20 plate points below its slot, after every drop.
    for (int drop = 0; drop < 2; ++drop) {
        games.pickPiece(Fruit::Apple, support::ScreenHarness::centreOf(first));
        games.dragPieces(Fruit::Apple, {100, 700});
        games.dropPieces(Fruit::Apple);
        EXPECT_FALSE(first->flipX());
        const Vec2 expected = plate.slotInPlate(0) - Vec2{0, 20};
        EXPECT_NEAR(first->position().x, expected.x, 1e-3);
        EXPECT_NEAR(first->position().y, expected.y, 1e-3);
    }
    // A slot-1 piece carried and dropped back into slot 4 is flipped there.
    last->setFlipX(false);
    games.pickPiece(Fruit::Apple, support::ScreenHarness::centreOf(last));
    games.dragPieces(Fruit::Apple, {100, 700});
    games.dropPieces(Fruit::Apple);
    EXPECT_TRUE(last->flipX());
}

TEST_F(FruitGamesTest, TheHostsChewingDecidesWhenAFruitIsDoneAndTheFruitIsRebuiltFirst) {
    openAndCutApple();
    carryToMouth(Fruit::Apple);
    ASSERT_EQ(bites, std::vector<Fruit>{Fruit::Apple});
    ASSERT_TRUE(pending);
    EXPECT_EQ(h.effects().back(), "sounds/mom care_eat.mp3");
    pending();  // three pieces left: nothing yet
    EXPECT_TRUE(finished.empty());
    for (int i = 0; i < 3; ++i) carryToMouth(Fruit::Apple);
    EXPECT_EQ(bites.size(), 4u);
    EXPECT_TRUE(finished.empty());  // still chewing
    const engine::RefPtr<engine::Sprite> oldPlate = games.plate(Fruit::Apple).plate();  // held: no address reuse
    pending();
    ASSERT_EQ(finished, std::vector<Fruit>{Fruit::Apple});
    EXPECT_EQ(piecesWhenFinished, 4u);
    EXPECT_NE(games.plate(Fruit::Apple).plate(), oldPlate.get());
    EXPECT_EQ(h.findAllByPicture(kit::FruitPlate::kPicture).size(), 3u);  // the old one is gone
    EXPECT_TRUE(games.fruitPanel()->isVisible());
    EXPECT_EQ(games.fruitPanel()->position(), kFeedLike.fruitPanel);
    // A late second call of an old chewing changes nothing.
    pending();
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(FruitGamesTest, TheChooserPicksTheFruitWhoseIconWasTappedOncePerOpening) {
    for (size_t i = 0; i < 3; ++i) {
        chooser.open();
        h.advance(0.2);
        const Vec2 icon = support::ScreenHarness::centreOf(chooser.icons()[i]);
        const auto picked = chooser.pick(icon);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(static_cast<size_t>(*picked), i + 1);
        // On its way out it answers nothing: no second board, no overlay taken away.
        h.ticks(2);
        ASSERT_GT(chooser.panel()->scale(), 0.5f);
        EXPECT_FALSE(chooser.pick(icon).has_value());
        EXPECT_FALSE(chooser.pick(support::ScreenHarness::centreOf(chooser.icons()[(i + 1) % 3])).has_value());
        EXPECT_FALSE(chooser.closeTapped(support::ScreenHarness::centreOf(chooser.closeButton())));
        h.advance(0.2);
    }
    chooser.open();
    h.advance(0.2);
    EXPECT_FALSE(chooser.pick({5, 5}).has_value());
    EXPECT_TRUE(chooser.closeTapped(support::ScreenHarness::centreOf(chooser.closeButton())));
    h.advance(0.2);
    EXPECT_EQ(chooser.panel()->scale(), 0);
    EXPECT_FALSE(chooser.pick(support::ScreenHarness::centreOf(chooser.icons()[0])).has_value());
}

TEST_F(FruitGamesTest, OpeningABoardOutlastsAClosingStillUnderWay) {
    backdrop->setVisible(true);
    games.open(Fruit::Orange);
    h.ticks(1);
    ASSERT_TRUE(games.closeOrange(support::ScreenHarness::centreOf(games.orange().nodes().close)));
    h.ticks(3);
    games.open(Fruit::Orange);
    h.advance(0.5);
    EXPECT_EQ(games.board(Fruit::Orange)->scale(), 1);
}

}  // namespace
