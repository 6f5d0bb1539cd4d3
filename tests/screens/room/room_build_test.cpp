// The room-decoration screen as it is built: the room with choice 1 of every
// category, the buttons and the choice lists, what differs per baby, the
// timelines that run from the start and the home button.
#include "RoomFixture.h"

namespace {

using roomtest::RoomTest;
using engine::Sprite;
using engine::Vec2;

// One expected starting piece. The z values stack the room from the back: walls at -1, floors and
// curtains at 0, the cradle at 1 and the lamp at 3, which leaves 2 for the baby's body.
struct Row {
    int category;
    const char* picture;
    Vec2 position;
    int z;
};

TEST_F(RoomTest, TheRoomStartsWithChoiceOneOfEveryCategoryInItsPlace) {
    // Not settled, so the checks see the room exactly as built, before any time has passed.
    startRoom(1, false);
    const Row rows[] = {
        {room::Lamps, "roomdecoration/lamps/1.png", {74.3f, 425.1f}, 3},
        {room::Floors, "roomdecoration/floors/1.png", {318.4f, 173.8f}, 0},
        {room::Cradles, "roomdecoration/cradle/1.png", {318, 428}, 1},
        {room::Curtains, "roomdecoration/curtains/1.png", {327.6f, 735.7f}, 0},
        {room::Walls, "roomdecoration/walls/1.jpg", {319.5f, 601.4f}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.picture);
        const Sprite* piece = room->installed(row.category);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->parent(), room);
        EXPECT_EQ(piece->pictureName(), row.picture);
        EXPECT_EQ(piece->position(), row.position);
        EXPECT_EQ(piece->zOrder(), row.z);
        // Choice 1 is put straight into its place, so no flight is pending for any category.
        EXPECT_EQ(room->flying(row.category), nullptr);
    }
    // The cradle's front stands on the cradle's bottom edge, squashed.
    const Sprite* front = n().cradleFront;
    EXPECT_EQ(front->pictureName(), "roomdecoration/cradle/front1.png");
    // The anchor is the middle of the bottom edge, so y is where the front stands. The height is
    // the unscaled one: a front 100 high stands at 428 - 50 = 378 and, squashed to 0.85, reaches
    // up to 463.
    EXPECT_EQ(front->position(), (Vec2{318, 428 - front->contentSize().height / 2}));
    EXPECT_EQ(front->anchor(), (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(front->scaleY(), 0.85f);
    EXPECT_EQ(front->zOrder(), 3);
    EXPECT_TRUE(front->isVisible());
    // The lamp's hit box rides on the lamp.
    const Sprite* box = n().lampHitBox;
    EXPECT_EQ(box->parent(), room->installed(room::Lamps));
    EXPECT_EQ(box->contentSize(), (engine::Size{150, 150}));
    // The box is a child of the lamp, so this position is in the lamp's own space, not the
    // screen's.
    EXPECT_EQ(box->position(), (Vec2{93.7f, 467.9f}));
    EXPECT_EQ(box->zOrder(), 10);
    // Hidden means not drawn; the box still marks where the finger finds the lamp.
    EXPECT_FALSE(box->isVisible());
    // Night is off, its overlay over the room but under the buttons.
    const Sprite* night = n().nightOverlay;
    EXPECT_EQ(night->pictureName(), "dressupscene/blackbg.png");
    EXPECT_EQ(night->position(), (Vec2{320, 480}));
    // The lamp and the cradle front have z 3 too, so z alone does not put the overlay above them;
    // the order among equal z decides that.
    EXPECT_EQ(night->zOrder(), 3);
    EXPECT_FALSE(night->isVisible());
    EXPECT_FALSE(room->isNight());
    EXPECT_EQ(room->homeButton().sprite()->position(), (Vec2{59.1f, 798.0f}));
    EXPECT_EQ(room->homeButton().sprite()->zOrder(), 4);
}

TEST_F(RoomTest, CategoryButtonsAndChoiceListsFollowTheirTables) {
    // Settled, because the buttons start at scale 0 and are expected at full size below.
    startRoom();
    const Vec2 buttons[] = {{585.0f, 730.1f}, {583.9f, 612.3f}, {585.0f, 493.4f}, {585.1f, 375.2f}, {584.3f, 258.5f}};
    ASSERT_EQ(room->categoryButtons().size(), 5u);
    for (int c = 1; c <= 5; ++c) {
        SCOPED_TRACE(c);
        const Sprite* button = room->categoryButtons()[static_cast<size_t>(c - 1)];
        EXPECT_EQ(button->pictureName(), "roomdecoration/buttons/normal/" + std::to_string(c) + ".png");
        EXPECT_EQ(button->position(), buttons[c - 1]);
        // Tags count from 1 while the tables count from 0, so category c sits at index c - 1. The
        // same holds for the choices and j further down.
        EXPECT_EQ(button->tag(), c);
        EXPECT_EQ(button->zOrder(), 4);
        EXPECT_FLOAT_EQ(button->scale(), 1);
        // Tag 1 marks the highlight on each button, whatever the button's category.
        const auto* highlight = dynamic_cast<const Sprite*>(button->childByTag(1));
        ASSERT_NE(highlight, nullptr);
        EXPECT_EQ(highlight->pictureName(), "roomdecoration/buttons/selected/" + std::to_string(c) + ".png");
        EXPECT_EQ(highlight->position(), (Vec2{button->contentSize().width / 2, button->contentSize().height / 2}));
        EXPECT_EQ(highlight->zOrder(), 1);
        EXPECT_EQ(highlight->isVisible(), c == room::Lamps);

        const auto& list = room->choiceList(c);
        ASSERT_EQ(list.size(), 5u);
        for (int j = 1; j <= 5; ++j) {
            const Sprite* choice = list[static_cast<size_t>(j - 1)];
            EXPECT_EQ(choice->parent(), n().choiceBar);
            EXPECT_EQ(choice->tag(), j);
            EXPECT_EQ(choice->zOrder(), 0);
            // All five lists hang on the same bar at overlapping places, so just the current
            // category's choices may be visible.
            EXPECT_EQ(choice->isVisible(), c == room::Lamps);
        }
    }
    // The lamps have x positions of their own, while the walls stand 110 apart from 80: choice 3
    // is at 309.9 for lamps and at 300 for walls.
    const float lampX[] = {93.0f, 202.0f, 309.9f, 416.9f, 518.0f};
    const float rowX[] = {80, 190, 300, 410, 520};
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(room->choiceList(room::Lamps)[static_cast<size_t>(j - 1)]->position(), (Vec2{lampX[j - 1], 91.7f}));
        EXPECT_EQ(room->choiceList(room::Walls)[static_cast<size_t>(j - 1)]->position(), (Vec2{rowX[j - 1], 90}));
    }
    EXPECT_EQ(room->choiceList(room::Cradles)[2]->pictureName(), "roomdecoration/cradle/grid/3.png");
    // This compares addresses: the current list must be the category's own list, not a copy with
    // equal contents.
    EXPECT_EQ(room->currentList(), &room->choiceList(room::Lamps));
    EXPECT_EQ(room->currentCategory(), room::Lamps);
    EXPECT_TRUE(room->buttonsEnabled());
}

// The parameter is startRoom's inTick; the timeline must run the same from either start.
class RoomTimelineTest : public RoomTest, public ::testing::WithParamInterface<bool> {};

// The buttons pop in 0.3 s apart; the bar waits 1.5 s below the screen, pops
// and slides up; however the screen is reached.
TEST_P(RoomTimelineTest, ButtonsPopInAndTheChoiceBarSlidesUpAfterOneAndAHalfSeconds) {
    startRoom(1, false, GetParam());
    const Sprite* bar = n().choiceBar;
    EXPECT_EQ(bar->position(), (Vec2{319.9f, -85.1f}));
    EXPECT_EQ(bar->zOrder(), 4);
    for (const auto& button : room->categoryButtons()) EXPECT_FLOAT_EQ(button->scale(), 0);
    // Buttons that have not grown yet are not hit.
    h.tap(buttonAt(room::Walls));
    EXPECT_EQ(room->currentCategory(), room::Lamps);

    // 1.45 s stops just short of the bar's 1.5 s wait. The next 0.35 s make 1.8 s, past the end of
    // its rise at 1.7 s.
    h.advance(1.45);
    EXPECT_FLOAT_EQ(bar->position().y, -85.1f);
    h.advance(0.35);
    // It rises by 170.3 points, to just above the bottom edge.
    EXPECT_NEAR(bar->position().y, -85.1f + 170.3f, 1e-3);
    for (const auto& button : room->categoryButtons()) EXPECT_FLOAT_EQ(button->scale(), 1);

    std::vector<double> pops;
    for (const auto& e : h.timedEffects()) {
        if (e.file == "sounds/bubleblow.mp3") pops.push_back(e.time);
    }
    // Stops the test on a wrong count, since the lines below index up to pops[5].
    ASSERT_EQ(pops.size(), 6u);  // five buttons and the bar
    // Times are taken from the first pop, so the moment of the start drops out: the buttons are
    // due at 0, 0.3, 0.6, 0.9 and 1.2 s.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(pops[i] - pops[0], 0.3 * static_cast<double>(i), 0.02);
    EXPECT_NEAR(pops[5] - pops[0], 1.5, 0.02);
    // The first list shows without a click.
    EXPECT_EQ(countPlayed("sounds/btnsound.mp3"), 0);
}

INSTANTIATE_TEST_SUITE_P(Reached, RoomTimelineTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InsideATick" : "BetweenTicks"; });

// What differs from baby to baby besides the pictures; the places of body and head are the same
// for all and stand in the test itself.
struct BabyCase {
    int baby;
    const char* event;
    Vec2 eyelids;
    Vec2 pupilPivot;
};

class RoomBabyTest : public RoomTest, public ::testing::WithParamInterface<BabyCase> {};

TEST_P(RoomBabyTest, TheChosenBabyLiesInTheCradleWithItsOwnFace) {
    const BabyCase& c = GetParam();
    startRoom(c.baby, false);
    // Comparing the whole list also rules out a second event. Settling would have forgotten what
    // the build recorded.
    EXPECT_EQ(h.analytics(), std::vector<std::string>{c.event});
    // This local hides the fixture's n() for the rest of the test.
    const std::string n = std::to_string(c.baby);
    EXPECT_EQ(rig().body->pictureName(), "dressupscene/character/" + n + "/2.png");
    EXPECT_EQ(rig().head->pictureName(), "dressupscene/character/" + n + "/1.png");
    EXPECT_EQ(rig().body->parent(), room);
    EXPECT_EQ(rig().body->zOrder(), 2);
    EXPECT_EQ(rig().body->position(), (Vec2{303.6f, 461.7f}));
    EXPECT_FLOAT_EQ(rig().body->scale(), 0.5f);
    EXPECT_EQ(rig().head->parent(), rig().body);
    // Given in the body's space, so the body's scale of 0.5 halves it on screen: 159.2 becomes
    // 79.6 points.
    EXPECT_EQ(rig().head->position(), (Vec2{159.2f, 202.6f}));
    EXPECT_EQ(rig().head->anchor(), (Vec2{0.5f, 0}));
    EXPECT_EQ(rig().eyelids->position(), c.eyelids);
    EXPECT_EQ(rig().pupilPivot->position(), c.pupilPivot);
    EXPECT_EQ(rig().happyFace->pictureName(), "character/expression/happy/" + n + ".png");
    // It stirs once as the room is built.
    EXPECT_GT(rig().head->runningActionCount() + rig().body->runningActionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Babies, RoomBabyTest,
                         ::testing::Values(BabyCase{1, "BabyWilliam_RoomDeco_Load", {186.4f, 127.8f}, {191.8f, 133.3f}},
                                           BabyCase{2, "BabyJimmy_RoomDeco_Load", {188.4f, 127.8f}, {191.8f, 133.3f}},
                                           BabyCase{3, "BabyLola_RoomDeco_Load", {188.4f, 126.2f}, {194.8f, 133.3f}},
                                           BabyCase{4, "BabySophia_RoomDeco_Load", {184.3f, 134.3f}, {189.8f, 141.4f}}));

// Factors on the two gains: 0.6 and 0.5 turn 15 and 10 into 9 and 5.
struct EyesCase {
    int baby;
    float shrinkX;
    float shrinkY;
};
class RoomEyesTest : public RoomTest, public ::testing::WithParamInterface<EyesCase> {};

// The pupils follow the finger with gains 15 and 10 (less for Sophia) and glide back in 1 s.
TEST_P(RoomEyesTest, PupilsFollowTheFingerAndGlideBackInOneSecond) {
    startRoom(GetParam().baby);
    const Vec2 finger{620, 40};
    // The finger must be measured in the pivot's space, which carries the scale and place of the
    // nodes above it.
    const Vec2 inPivot = rig().pupilPivot->convertToNodeSpace(finger);
    h.down({300, 300});
    h.move(finger);
    // A finger 320 points right of the pivot in that space shifts the pupils by 320 / 640 * 15 =
    // 7.5 points, or 4.5 with a factor of 0.6.
    const Vec2 expected{inPivot.x / 640 * 15 * GetParam().shrinkX, inPivot.y / 960 * 10 * GetParam().shrinkY};
    EXPECT_TRUE(roomtest::near(rig().pupils->position(), expected, 0.01f));
    h.up(finger);
    // Half-way through the glide the pupils must still be off centre; the 0.55 s after it bring
    // the total to 1.05 s, just past its end.
    h.advance(0.5);
    EXPECT_GT(rig().pupils->position().length(), 0.05f);
    h.advance(0.55);
    EXPECT_EQ(rig().pupils->position(), (Vec2{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Babies, RoomEyesTest, ::testing::Values(EyesCase{1, 1, 1}, EyesCase{4, 0.6f, 0.5f}));

// Home leaves at once, with no transition, even with a piece in the air.
TEST_F(RoomTest, HomeButtonLeavesForActivitySelectionAtOnce) {
    startRoom();
    // Starts as a transition other than the expected one, so None can only have come from the
    // listener.
    engine::Transition seen = engine::Transition::SlideInFromLeft;
    engine::Director::instance().addReplaceListener(
        [&](const engine::Director::ReplaceInfo& info) { seen = info.transition; });
    choose(room::Lamps, 3);
    h.tap(kit::HomeButton::kPosition);
    // Checked before any further time is advanced, which is what proves that leaving is immediate.
    EXPECT_EQ(h.screenName(), "SceneSelection");
    EXPECT_EQ(seen, engine::Transition::None);
    EXPECT_EQ(h.effects().back(), "sounds/btnsound.mp3");
    // Longer than the 0.7 s flight, so the moment the lamp would have landed passes on the new
    // screen. From here the test asks h, because room still points to the screen that was left.
    h.advance(1);
    EXPECT_EQ(h.screenName(), "SceneSelection");
}

}  // namespace
