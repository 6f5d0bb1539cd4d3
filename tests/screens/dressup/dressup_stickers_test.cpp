// Stickers: placing one from the strip, picking it up (mirrored) and putting
// it down, throwing it into the trash can, the cap on how many stay, and the
// eraser taking a touch before a sticker under it.
#include "DressupFixture.h"

namespace {

using dressuptest::DressupTest;
using engine::Sprite;
using engine::Vec2;
using namespace dressup;

// Tests start from openStickers and read positions in the 640 x 960 design space. A newly placed
// sticker comes to rest at its middle, {320, 480}, which is why many touches land there.
class StickersTest : public DressupTest {
protected:
    // Paint mode with the sticker strip on show and the panel resting.
    void openStickers() {
        openPaintMode();
        tapPanelIcon(kStickersIcon);
        // The icon tap leaves the panel raised, so this arrow tap lowers it to rest. Records are
        // cleared last, so the sounds of getting here don't count in a test.
        tapTool(h.centreOf(n().arrowButton));
        h.clearRecords();
    }
    // The newest sticker is at the back of the list. Null comes back only when the list is empty:
    // if a tap placed nothing while others stood, the previous sticker would be returned. The
    // pointer is borrowed, so a test that outlives the sticker's removal must hold a RefPtr
    // instead.
    Sprite* place(int sticker) {
        tapTool(stickerIcon(sticker));
        return dressup->placedStickers().empty() ? nullptr : dressup->placedStickers().back().get();
    }
    Vec2 trashIn() const {
        const engine::Size s = n().trashCan->contentSize();
        return {640 - s.width * 0.5f, 960 - s.height * 1.5f};
    }
    // Same height as trashIn but one full can width further right, past the screen's edge at 640.
    Vec2 trashAway() const {
        const engine::Size s = n().trashCan->contentSize();
        return {640 + s.width * 0.5f, 960 - s.height * 1.5f};
    }
};

TEST_F(StickersTest, ATapOnTheStripPlacesAStickerThatGrowsAndFliesToTheMiddle) {
    openStickers();
    const Vec2 at = stickerIcon(4);
    // A plain tap, with no wait after it, so the sticker can still be seen at its starting place
    // and at scale 0.6 before it flies.
    h.tap(at);
    EXPECT_EQ(h.effects().back(), "sounds/birthday_candle pick up.mp3");
    ASSERT_EQ(dressup->placedStickers().size(), 1u);
    Sprite* sticker = dressup->placedStickers().front();
    EXPECT_EQ(sticker->pictureName(), "PaintingScene/stickers/sticker_4.png");
    EXPECT_EQ(sticker->parent(), dressup);
    EXPECT_EQ(sticker->zOrder(), 3);
    EXPECT_TRUE(dressuptest::near(sticker->position(), at));
    EXPECT_FLOAT_EQ(sticker->scale(), 0.6f);
    EXPECT_EQ(dressup->currentSticker(), sticker);
    h.advance(0.3);
    EXPECT_EQ(sticker->position(), (Vec2{320, 480}));
    EXPECT_FLOAT_EQ(sticker->scale(), 1);
    EXPECT_EQ(n().toolPanel->position(), kPanelRest);
    // Painting goes on under the stickers, which are drawn over the canvas.
    EXPECT_EQ(paintedPixels(), 0);
}

TEST_F(StickersTest, ScrollingTheStripPlacesNothing) {
    openStickers();
    const Vec2 from = stickerIcon(3);
    h.down(from);
    h.move({from.x - 20, from.y});
    h.move({from.x - 40, from.y});
    h.up({from.x - 40, from.y});
    EXPECT_TRUE(dressup->placedStickers().empty());
    // With no sticker in hand, currentSticker is the placeholder, not null.
    EXPECT_EQ(dressup->currentSticker(), n().stickerPlaceholder);
}

TEST_F(StickersTest, APlacedStickerIsPickedUpMirroredAndPutDownAnywhere) {
    openStickers();
    Sprite* sticker = place(4);
    ASSERT_NE(sticker, nullptr);
    h.clearRecords();
    // Ten points off the sticker's centre on both axes, yet the move below expects it at the
    // finger itself, not at the finger plus that offset.
    h.down({330, 470});
    EXPECT_EQ(sticker->tag(), 1);
    EXPECT_EQ(sticker->opacity(), 135);
    EXPECT_TRUE(sticker->flipX());
    EXPECT_TRUE(st().controlTapped);
    h.advance(0.25);
    EXPECT_EQ(n().trashCan->position(), trashIn());
    h.move({200, 600});
    EXPECT_TRUE(dressuptest::near(sticker->position(), {200, 600}));
    h.move({250, 650});
    h.up({250, 650});
    EXPECT_EQ(sticker->tag(), 0);
    EXPECT_EQ(sticker->opacity(), 255);
    EXPECT_TRUE(dressuptest::near(sticker->position(), {250, 650}));
    // Held, nothing was painted, not even a dot where the finger landed.
    EXPECT_EQ(paintedPixels(), 0);
    h.advance(0.25);
    EXPECT_EQ(n().trashCan->position(), trashAway());
    // Each pick-up toggles the mirroring, so a second touch turns the picture back.
    h.tap({250, 650});
    EXPECT_FALSE(sticker->flipX());
    EXPECT_EQ(countPlayed("sounds/trash.mp3"), 0);
}

TEST_F(StickersTest, AStickerCarriedOverTheStripNeitherScrollsItNorPlacesAnother) {
    openStickers();
    Sprite* sticker = place(2);
    const Vec2 overTheStrip = stickerIcon(3);
    h.down({320, 480});
    h.move(overTheStrip);
    h.up(overTheStrip);
    ASSERT_EQ(dressup->placedStickers().size(), 1u);
    // Taken again where it lies over the strip and carried along it.
    const Vec2 offset = n().stickerStrip->contentOffset();
    h.down(overTheStrip);
    EXPECT_EQ(sticker->tag(), 1);
    for (float dx = 20; dx <= 200; dx += 20) h.move({overTheStrip.x + dx, overTheStrip.y});
    EXPECT_EQ(n().stickerStrip->contentOffset(), offset);
    EXPECT_TRUE(dressuptest::near(sticker->position(), {overTheStrip.x + 200, overTheStrip.y}));
    h.up({overTheStrip.x + 200, overTheStrip.y});
    // Time for any scrolling that carries on after the finger lifts to show in the offset.
    h.advance(0.5);
    EXPECT_EQ(n().stickerStrip->contentOffset(), offset);
    EXPECT_EQ(dressup->placedStickers().size(), 1u);
}

TEST_F(StickersTest, TheTopmostStickerUnderTheFingerIsTheOneTaken) {
    openStickers();
    Sprite* below = place(1);
    Sprite* above = place(2);
    // Both stickers rest on the same point, so only their stacking decides, and the later one lies
    // on top.
    h.down({320, 480});
    EXPECT_EQ(above->tag(), 1);
    EXPECT_EQ(below->tag(), 0);
    h.up({320, 480});
}

TEST_F(StickersTest, AStickerDraggedOntoTheTrashCanLeavesThePicture) {
    openStickers();
    Sprite* kept = place(5);
    // The RefPtr keeps the sticker alive once the list and the tree let go of it, so its parent
    // can still be read.
    const engine::RefPtr<Sprite> thrown = place(6);
    const int nodes = countNodes();
    h.down({320, 480});
    h.advance(0.25);
    h.move({400, 700});
    // The throw happens on this move, while the finger is still down; the rest of the drag must
    // not repeat the sound.
    h.move(trashIn());
    EXPECT_FALSE(thrown->isVisible());
    EXPECT_EQ(thrown->parent(), nullptr);
    EXPECT_EQ(countPlayed("sounds/trash.mp3"), 1);
    ASSERT_EQ(dressup->placedStickers().size(), 1u);
    EXPECT_EQ(dressup->placedStickers().front(), kept);
    h.move({300, 300});
    h.up({300, 300});
    EXPECT_EQ(countPlayed("sounds/trash.mp3"), 1);
    EXPECT_EQ(dressup->currentSticker(), n().stickerPlaceholder);
    EXPECT_EQ(countNodes(), nodes - 1);
    h.advance(0.25);
    EXPECT_EQ(n().trashCan->position(), trashAway());
    EXPECT_TRUE(kept->isVisible());
}

TEST_F(StickersTest, BeyondFiftyStickersTheOldestComesOff) {
    openStickers();
    const engine::RefPtr<Sprite> first = place(1);
    const int nodes = countNodes();
    // Adds 49 to the first, making 50; 1 + i % 6 keeps the picture number within 1 to 6.
    for (int i = 2; i <= 50; ++i) place(1 + i % 6);
    EXPECT_EQ(dressup->placedStickers().size(), 50u);
    EXPECT_EQ(first->parent(), dressup);
    place(6);
    EXPECT_EQ(dressup->placedStickers().size(), 50u);
    EXPECT_EQ(first->parent(), nullptr);
    // The count was taken with one sticker out, so 50 stickers make 49 more; the fifty-first adds
    // one node and removes one.
    EXPECT_EQ(countNodes(), nodes + 49);
}

TEST_F(StickersTest, TheEraserTakesTheTouchBeforeAStickerUnderIt) {
    openStickers();
    Sprite* sticker = place(3);
    tapPanelIcon(kPaintingIcon);
    tapTool(h.centreOf(n().arrowButton));
    // Read only after the panel has come to rest, since the eraser moves with it.
    const Vec2 eraser = h.centreOf(n().eraser);
    h.down({320, 480});
    h.move(eraser);
    h.up(eraser);
    ASSERT_TRUE(dressuptest::near(sticker->position(), eraser));
    // Taken after the drop, because the carry itself mirrored the sticker. The tag is back at 0
    // after any tap, so an unchanged flip is what proves it was not picked up.
    const bool flipped = sticker->flipX();
    h.tap(eraser);
    EXPECT_TRUE(st().eraserSelected);
    EXPECT_EQ(sticker->tag(), 0);
    EXPECT_EQ(sticker->flipX(), flipped);
}

}  // namespace
