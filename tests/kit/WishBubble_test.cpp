// The wish bubble: showing one wish, fulfilling it, a late close never
// undoing a newer wish, and a wish's picture swapped for a new sprite.
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "kit/Place.h"
#include "kit/WishBubble.h"
#include "support/ScreenTest.h"

namespace {

engine::Scene* bareScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Layer::create());
    return scene;
}

// A bubble with two wishes, the milk picture visible and the tissue hidden, so a test can tell
// which one show() leaves on.
class WishBubbleTest : public support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(h.start(&bareScene));
        // Built before the wishes are added, since their pictures become children of the bubble's
        // own sprite.
        bubble.build(h.screen(), {407.3f, 690.1f}, 1);
        milk = bubble.addWish(kit::put(bubble.bubble(), "common/homebtn.png", {87, 84}, 2));
        tissue = bubble.addWish(kit::put(bubble.bubble(), "common/homebtn.png", {83, 87}, 1).hidden());
    }
    kit::WishBubble bubble;
    engine::Sprite* milk = nullptr;
    engine::Sprite* tissue = nullptr;
};

TEST_F(WishBubbleTest, BuiltClosedWithItsAnchorAtTheBottomLeft) {
    ASSERT_NE(bubble.bubble(), nullptr);
    EXPECT_EQ(bubble.bubble()->scale(), 0.f);
    EXPECT_EQ(bubble.bubble()->anchor(), (engine::Vec2{0, 0}));
    EXPECT_EQ(bubble.bubble()->position(), (engine::Vec2{407.3f, 690.1f}));
}

TEST_F(WishBubbleTest, ShowHidesTheOthersAndGrowsFromZero) {
    bubble.show(tissue, 0.7);
    EXPECT_TRUE(bubble.shows(tissue));
    EXPECT_FALSE(bubble.shows(milk));
    EXPECT_EQ(bubble.bubble()->scale(), 0.f);
    // Half of the 0.7 s: the scale must lie strictly between 0 and 1. The next 0.4 s bring the
    // total to 0.75 s, past the end.
    h.advance(0.35);
    EXPECT_GT(bubble.bubble()->scale(), 0.f);
    EXPECT_LT(bubble.bubble()->scale(), 1.f);
    h.advance(0.4);
    EXPECT_EQ(bubble.bubble()->scale(), 1.f);
}

TEST_F(WishBubbleTest, OnlyTheShownWishIsFulfilled) {
    bubble.show(milk, 0.2);
    h.advance(0.3);
    // The tissue is not the wish on show, so the answer is refused and the bubble stays at full
    // size.
    EXPECT_FALSE(bubble.fulfil(tissue, 0.25));
    EXPECT_EQ(bubble.bubble()->scale(), 1.f);
    EXPECT_TRUE(bubble.fulfil(milk, 0.25));
    EXPECT_FALSE(bubble.shows(milk));
    h.advance(0.3);
    EXPECT_EQ(bubble.bubble()->scale(), 0.f);
    EXPECT_FALSE(bubble.fulfil(milk, 0.25));  // a second answer to the same wish does nothing
}

TEST_F(WishBubbleTest, ANewWishWinsOverAClosingStillUnderWay) {
    bubble.show(milk, 0.2);
    h.advance(0.3);
    // This closing would run until 1.0 s from here. The new wish comes 0.1 s in and is open at 0.3
    // s; the test then waits until 1.3 s, past the old closing's end, to see that it did not
    // shrink the bubble.
    bubble.close(1.0);
    h.advance(0.1);
    bubble.show(tissue, 0.2);
    h.advance(1.2);
    EXPECT_EQ(bubble.bubble()->scale(), 1.f);
    EXPECT_TRUE(bubble.shows(tissue));
}

TEST_F(WishBubbleTest, ASwappedPictureTakesTheOldOnesPlaceAndTheOldOneLeaves) {
    engine::Sprite* named = kit::put(bubble.bubble(), "common/homebtn.png", {80, 93}, 0);
    // Counted with the new sprite already in the bubble, so one child fewer afterwards means that
    // the replaced tissue sprite was removed.
    const size_t children = bubble.bubble()->children().size();
    EXPECT_EQ(bubble.replaceWish(tissue, named), named);
    // The new picture takes the tissue's slot in the list and is not appended; `tissue` must not
    // be used after this.
    EXPECT_EQ(bubble.wishes(), (std::vector<engine::Sprite*>{milk, named}));
    EXPECT_EQ(bubble.bubble()->children().size(), children - 1);
    // The new picture is one of the bubble's wishes: showing another hides it.
    bubble.show(milk, 0.2);
    EXPECT_FALSE(named->isVisible());
    bubble.show(named, 0.2);
    EXPECT_TRUE(bubble.shows(named));
    // No time has passed since show(): a wish can be fulfilled while its bubble is still growing.
    EXPECT_TRUE(bubble.fulfil(named, 0.2));
    // A picture the list does not hold is added.
    engine::Sprite* extra = kit::put(bubble.bubble(), "common/homebtn.png", {80, 93}, 0);
    bubble.replaceWish(nullptr, extra);
    // The milk, the swapped picture and this one: with no old picture to replace, the list grows
    // by one.
    EXPECT_EQ(bubble.wishes().size(), 3u);
}

}  // namespace
