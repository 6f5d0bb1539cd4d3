// Choosing pieces: the category buttons and the choice bar, the flight of a
// chosen piece from the finger to its place, installing it (the cradle with
// its front, the lamp with its hit box) and the baby's reaction.
#include "RoomFixture.h"

namespace {

using roomtest::RoomTest;
using engine::Sprite;
using engine::Vec2;

struct CategoryCase {
    int category;
    const char* piece;  // choice 4 of the category
    Vec2 place;
    int z;
};

class RoomCategoryTest : public RoomTest, public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(RoomCategoryTest, AChosenPieceFliesFromTheFingerToItsPlaceAndReplacesTheOldOne) {
    const CategoryCase& c = GetParam();
    startRoom(2);
    showCategory(c.category);
    EXPECT_EQ(room->currentCategory(), c.category);
    for (int other = 1; other <= 5; ++other) {
        const bool current = other == c.category;
        EXPECT_EQ(room->categoryButtons()[static_cast<size_t>(other - 1)]->childByTag(1)->isVisible(), current);
        for (const auto& choice : room->choiceList(other)) EXPECT_EQ(choice->isVisible(), current) << other;
    }
    const Sprite* old = room->installed(c.category);
    const int happyBefore = rig().happyCount;
    const Vec2 finger = choiceAt(c.category, 4);
    h.down(finger);
    EXPECT_FLOAT_EQ(room->choiceList(c.category)[3]->scale(), 1.1f);
    h.up(finger);
    EXPECT_FLOAT_EQ(room->choiceList(c.category)[3]->scale(), 1.0f);
    EXPECT_EQ(h.effects().back(), "sounds/magic_wand_for pimples.mp3");

    const Sprite* flying = room->flying(c.category);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(flying->pictureName(), c.piece);
    EXPECT_EQ(flying->parent(), room);
    EXPECT_EQ(flying->zOrder(), c.z);
    EXPECT_EQ(flying->tag(), 4);
    EXPECT_TRUE(roomtest::near(flying->position(), finger, 0.01f));
    EXPECT_FLOAT_EQ(flying->scale(), 0.1f);

    h.advance(roomtest::kMidFlight);
    EXPECT_GT(flying->scale(), 0.2f);
    EXPECT_LT(flying->scale(), 0.9f);
    EXPECT_EQ(room->installed(c.category), old);
    h.advance(roomtest::kLanded - roomtest::kMidFlight);
    EXPECT_FALSE(flying->isVisible());
    EXPECT_EQ(flying->position(), c.place);
    const Sprite* piece = room->installed(c.category);
    EXPECT_EQ(piece->pictureName(), c.piece);
    EXPECT_EQ(piece->position(), c.place);
    EXPECT_EQ(piece->zOrder(), c.z);
    EXPECT_FLOAT_EQ(piece->scale(), 1);
    // Exactly one piece of each category stays in the room.
    EXPECT_EQ(onLayer(c.piece), 2);  // the installed one and the hidden flown one
    for (int j : {1, 2, 3, 5}) EXPECT_EQ(onLayer(kit::pic(room::categoryInfo(c.category).piece, j)), 0) << j;
    // The baby reacted: it tilts, or nods or hops with a happy face.
    EXPECT_GT(rig().head->runningActionCount() + rig().body->runningActionCount(), 0);
    EXPECT_GE(rig().happyCount, happyBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Categories, RoomCategoryTest,
    ::testing::Values(CategoryCase{room::Lamps, "roomdecoration/lamps/4.png", {74.3f, 425.1f}, 3},
                      CategoryCase{room::Floors, "roomdecoration/floors/4.png", {318.4f, 173.8f}, 0},
                      CategoryCase{room::Cradles, "roomdecoration/cradle/4.png", {318, 428}, 1},
                      CategoryCase{room::Curtains, "roomdecoration/curtains/4.png", {327.6f, 735.7f}, 0},
                      CategoryCase{room::Walls, "roomdecoration/walls/4.jpg", {319.5f, 601.4f}, -1}));

// The first list (lamps) showed silently at the build; every later showing clicks.
TEST_F(RoomTest, EveryCategoryChangeAfterTheFirstListClicks) {
    startRoom();
    h.tap(buttonAt(room::Walls));
    h.tap(buttonAt(room::Lamps));
    h.tap(buttonAt(room::Lamps));
    EXPECT_EQ(countPlayed("sounds/btnsound.mp3"), 3);
    EXPECT_EQ(room->currentCategory(), room::Lamps);
    EXPECT_TRUE(room->choiceList(room::Lamps)[0]->isVisible());
    EXPECT_FALSE(room->choiceList(room::Walls)[0]->isVisible());
}

TEST_F(RoomTest, ChoosingAgainDuringAFlightDropsTheFirstPieceAndItsInstallation) {
    startRoom();
    choose(room::Curtains, 2);
    h.advance(0.3);
    choose(room::Curtains, 5);
    EXPECT_EQ(onLayer("roomdecoration/curtains/2.png"), 0);
    h.advance(0.5);  // the first flight would have landed by now
    EXPECT_EQ(room->installed(room::Curtains)->pictureName(), "roomdecoration/curtains/1.png");
    h.advance(0.25);
    EXPECT_EQ(room->installed(room::Curtains)->pictureName(), "roomdecoration/curtains/5.png");
    EXPECT_EQ(onLayer("roomdecoration/curtains/1.png"), 0);
    EXPECT_EQ(onLayer("roomdecoration/curtains/5.png"), 2);
}

TEST_F(RoomTest, ACradleFlyingWithItsFrontIsInstalledFivePointsRightAndHigher) {
    startRoom();
    const Sprite* oldFront = n().cradleFront;
    choose(room::Cradles, 3);
    const Sprite* front = n().flyingFront;
    ASSERT_NE(front, nullptr);
    const float half = front->contentSize().height / 2;
    EXPECT_EQ(front->pictureName(), "roomdecoration/cradle/front3.png");
    EXPECT_EQ(front->zOrder(), 3);
    EXPECT_EQ(front->tag(), 3);
    EXPECT_EQ(front->anchor(), (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(front->scaleY(), 0.1f);
    EXPECT_TRUE(roomtest::near(front->position(), choiceAt(room::Cradles, 3), 0.01f));

    h.advance(roomtest::kBeforeLanding);
    EXPECT_EQ(n().cradleFront, oldFront);
    h.advance(roomtest::kLanded - roomtest::kBeforeLanding);
    EXPECT_EQ(front->position(), (Vec2{318, 428 - half}));
    EXPECT_FLOAT_EQ(front->scaleX(), 1);
    EXPECT_FLOAT_EQ(front->scaleY(), 0.85f);
    EXPECT_FALSE(front->isVisible());

    const Sprite* installed = n().cradleFront;
    EXPECT_EQ(installed->pictureName(), "roomdecoration/cradle/front3.png");
    EXPECT_EQ(installed->position(), (Vec2{323, 433 - half}));
    EXPECT_EQ(installed->anchor(), (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(installed->scaleY(), 0.85f);
    EXPECT_EQ(installed->zOrder(), 3);
    EXPECT_TRUE(installed->isVisible());
    EXPECT_EQ(onLayer("roomdecoration/cradle/front1.png"), 0);
    // The front is drawn over the baby, the cradle behind it.
    EXPECT_GT(drawIndex(installed), drawIndex(rig().body));
    EXPECT_LT(drawIndex(room->installed(room::Cradles)), drawIndex(rig().body));

    // Choosing again replaces the flying front too.
    choose(room::Cradles, 5);
    EXPECT_EQ(onLayer("roomdecoration/cradle/front3.png"), 1);  // the installed one
    EXPECT_EQ(n().flyingFront->pictureName(), "roomdecoration/cradle/front5.png");
}

TEST_F(RoomTest, ANewLampBringsItsOwnHitBoxThatSwitchesTheLight) {
    startRoom();
    choose(room::Lamps, 2);
    h.advance(roomtest::kLanded);
    const Sprite* lamp = room->installed(room::Lamps);
    const Sprite* box = n().lampHitBox;
    EXPECT_EQ(box->parent(), lamp);
    EXPECT_EQ(box->contentSize(), (engine::Size{150, 150}));
    EXPECT_EQ(box->position(), (Vec2{93.7f, 467.9f}));
    EXPECT_EQ(box->zOrder(), 10);
    EXPECT_FALSE(box->isVisible());
    h.tap(lampAt());
    EXPECT_TRUE(room->isNight());
}

// A touch that begins on a choice and ends elsewhere chooses nothing and lets the choice go.
TEST_F(RoomTest, ATouchThatSlidesOffAChoiceChoosesNothing) {
    startRoom();
    const Sprite* choice = room->choiceList(room::Lamps)[1];
    h.down(choiceAt(room::Lamps, 2));
    h.move({320, 400});
    EXPECT_FLOAT_EQ(choice->scale(), 1.1f);
    h.up({320, 400});
    EXPECT_FLOAT_EQ(choice->scale(), 1.f);
    EXPECT_EQ(room->flying(room::Lamps), nullptr);
    EXPECT_EQ(countPlayed("sounds/magic_wand_for pimples.mp3"), 0);
    // Lifting on a choice chooses it, wherever the touch began.
    h.down({320, 400});
    h.up(choiceAt(room::Lamps, 5));
    ASSERT_NE(room->flying(room::Lamps), nullptr);
    EXPECT_EQ(room->flying(room::Lamps)->tag(), 5);
}

// Nods and hops end in a happy reaction (sounds 2, 1, 2, ... by count); tilts do not.
TEST_F(RoomTest, TheBabyNodsOrHopsHappilyOrTiltsItsHead) {
    startRoom();
    const int firstCount = rig().happyCount;
    int tilts = 0, nods = 0, hops = 0;
    for (int i = 0; i < 40; ++i) {
        const int before = rig().happyCount;
        room->rotatehead();
        h.advance(0.125);
        const bool tilted = std::abs(rig().head->rotation()) > 1;
        const bool nodded = rig().head->position().y < room::kHeadRest.y - 1;
        const bool hopped = rig().body->position().y > room::kBodyRest.y + 1;
        EXPECT_EQ(tilted + nodded + hopped, 1) << i;
        EXPECT_EQ(rig().happyCount - before, tilted ? 0 : 1) << i;
        tilts += tilted;
        nods += nodded;
        hops += hopped;
        h.advance(1.5);
    }
    EXPECT_GT(tilts, 0);
    EXPECT_GT(nods, 0);
    EXPECT_GT(hops, 0);
    const std::vector<std::string> played = h.effects();
    ASSERT_EQ(played.size(), static_cast<size_t>(nods + hops));
    for (size_t k = 0; k < played.size(); ++k) {
        const int count = firstCount + 1 + static_cast<int>(k);
        EXPECT_EQ(played[k], "sounds/babyhappysound" + std::to_string(count % 2 + 1) + ".mp3") << k;
    }
}

}  // namespace
