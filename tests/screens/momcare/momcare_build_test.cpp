// The mom-care screen as built: its nodes in order, the pop-in, the first
// wish, the cat's idle motions, touches from the first frame and the home
// button.
#include "MomCareFixture.h"
#include "engine/media/ParticleSystem.h"
#include "screens/selection/SceneSelection.h"

namespace {

using momcaretest::MomCareTest;
using momcaretest::near;
using engine::Vec2;
using kit::Fruit;

// What one picture's node must look like once the tools have popped in. A parent of "layer" is
// checked against the screen itself and also puts the row in the build order; any other value is
// checked against the cat's body.
struct NodeRow {
    const char* picture;
    const char* parent;  // "layer", "body" or a picture
    int z;
    Vec2 position;  // in the parent
    bool visible;
};

// The screen's pictures in build order (one row per node the layout names).
const NodeRow kRows[] = {
    {"momycare/bg.jpg", "layer", 0, {320, 480}, true},
    {"momycare/cat_body.png", "layer", 0, {338.0f, 510.2f}, true},
    {"momycare/cat mommy_eyelids.png", "body", 1, {150.4f, 559.7f}, true},
    {"momycare/cat_tail.png", "body", -1, {178.8f, 178.1f}, false},
    {"momycare/mom_eat.png", "body", 0, {157.4f, 485.9f}, false},
    {"momycare/mom_sad.png", "body", 0, {157.4f, 485.9f}, false},
    {"momycare/tools/tray.png", "layer", 1, {320, 90}, true},
    {"momycare/tools/towel_panel.png", "layer", 1, {86.7f, 78.5f}, true},
    {"momycare/tools/Bath_towel2.png", "layer", 1, {108.8f, 86.4f}, false},
    {"BathScene/tools/drop.png", "body", 0, {207.9f, 489.3f}, true},
    {"cleaningscene/coldtowel/arrow_icon.png", "layer", 2, {338.0f, 769.8f}, false},
    {"momycare/tools/stetho_panel.png", "layer", 1, {193.0f, 65.8f}, true},
    {"momycare/tools/stethoscope.png", "layer", 1, {192.9f, 165.7f}, false},
    {"momycare/tools/heart.png", "layer", 0, {561.675f, 442.9f}, false},
    {"common/bandich_mark.png", "body", 1, {254.0f, 219.2f}, false},
    {"momycare/tools/rash_cream closed.png", "layer", 1, {437.7f, 75.0f}, true},
    {"momycare/tools/rash_cream open.png", "layer", 1, {437.7f, 75.0f}, false},
    {"momycare/tools/rash cream_ splash.png", "body", 0, {274.0f, 179.2f}, false},
    {"cleaningscene/rashcream/hand_for cream.png", "layer", 1, {495.0f, 254.9f}, false},
    {"common/bar/1.png", "layer", 2, {596.36f, 502.147f}, false},
    {"common/bar/2.png", "layer", 2, {596.21f, 373.3f}, false},
    {"common/homebtn.png", "layer", 0, {59.1f, 798.0f}, true},
    {"dressupscene/blackbg.png", "layer", 0, {320, 480}, false},
    {"momycare/xray/xray.png", "layer", 2, {567.4f, 96.5f}, true},
    {"momycare/xray/xraywindow.png", "layer", 0, {567.4f, 96.5f}, false},
    {"CareScene/hand.png", "layer", 1, {437.7f, 175.0f}, false},
    {"momycare/tools/appletable.png", "layer", 1, {318.6f, 104.2f}, true},
    {"CareScene/thinking.png", "layer", 0, {397.3f, 703.0f}, true},
};

// Walks the table once, after the pop-in. The order of the "layer" rows matters, since each must
// stand later among the screen's children than the one before; body rows are checked for parent,
// z, position and visibility but not for order.
TEST_F(MomCareTest, EveryNodeStandsWhereTheLayoutPutsItInBuildOrder) {
    startMomCare();
    const auto& children = mom->children();
    // A node that is not a child of the screen gives children.size(), which would still pass the
    // greater-than check below, so the parent is compared as well.
    auto indexOf = [&](const engine::Node* node) {
        return std::find(children.begin(), children.end(), node) - children.begin();
    };
    // Starts at -1 so that a first row at index 0 passes. Indices need only grow, not be
    // consecutive, so nodes without a row may stand in between.
    long lastLayerIndex = -1;
    for (const NodeRow& row : kRows) {
        SCOPED_TRACE(row.picture);
        const engine::Sprite* s = h.findByPicture(row.picture);
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->isBlank());
        // Copied into a std::string because == on two const char* would compare addresses, not
        // text.
        const std::string parent = row.parent;
        if (parent == "layer") {
            EXPECT_EQ(s->parent(), mom);
            EXPECT_GT(indexOf(s), lastLayerIndex);
            lastLayerIndex = indexOf(s);
        } else {
            EXPECT_EQ(s->parent(), n().body);
        }
        EXPECT_EQ(s->zOrder(), row.z);
        EXPECT_TRUE(near(s->position(), row.position));
        EXPECT_EQ(s->isVisible(), row.visible);
    }
    // The x-ray layer comes right after the window; the chooser, the three
    // boards and the wish bubble last.
    EXPECT_EQ(indexOf(n().xray), indexOf(n().xrayWindow) + 1);
    EXPECT_EQ(n().xray->zOrder(), 0);
    EXPECT_EQ(indexOf(n().dialogue), indexOf(n().xray) + 1);
    EXPECT_EQ(n().dialogue->zOrder(), 4);
    EXPECT_EQ(n().dialogue->opacity(), 0);
    EXPECT_EQ(n().dialogue->scale(), 0);
    EXPECT_EQ(mom->chooser().panel()->zOrder(), 4);
    // The boards and plates exist from the start: each board waits at scale 0, and each plate
    // already holds its four pieces while not yet shown.
    for (Fruit f : {Fruit::Apple, Fruit::Banana, Fruit::Orange}) {
        EXPECT_EQ(fruit().board(f)->zOrder(), 4);
        EXPECT_EQ(fruit().board(f)->scale(), 0);
        EXPECT_FALSE(fruit().plate(f).isShown());
        EXPECT_EQ(fruit().plate(f).pieces().size(), 4u);
    }
    EXPECT_EQ(mom->drops().size(), 11u);
    EXPECT_EQ(n().sparkle->zOrder(), 10);
    EXPECT_FALSE(n().sparkle->isActive());
    // The chest piece sits near the stethoscope's top, where it hangs from.
    EXPECT_TRUE(near(n().chestPiece->position(), {60, 193}));
    // Works out to (332.794, 276.11).
    EXPECT_TRUE(near(st().revealPoint, {420.794f - 88, 344.61f - 68.5f}));
}

// Starts without the pop-in, so the scales can be read at 0 before any time passes and each pop's
// sound can be timed from the build.
TEST_F(MomCareTest, ToolsPopInHalfASecondApartAndTheFirstWishIsTheTowel) {
    startMomCare(false);
    const double built = h.time();
    const auto& items = mom->popInItems();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].get(), n().towelPanel);
    EXPECT_EQ(items[1].get(), n().stethoscopePanel);
    EXPECT_EQ(items[2].get(), fruit().fruitPanel());
    EXPECT_EQ(items[3].get(), n().creamClosed);
    EXPECT_EQ(items[4].get(), n().xrayTool);
    for (const auto& item : items) EXPECT_EQ(item->scale(), 0);
    EXPECT_TRUE(n().bubbleTowel->isVisible());
    EXPECT_FALSE(n().bubbleFruit->isVisible());
    h.advance(momcaretest::kAllPoppedIn);
    for (const auto& item : items) EXPECT_EQ(item->scale(), 1);
    EXPECT_EQ(mom->wish().bubble()->scale(), 1);
    std::vector<double> pops;
    for (const auto& e : h.timedEffects())
        if (e.file == "sounds/bubleblow.mp3") pops.push_back(e.time);
    ASSERT_EQ(pops.size(), 5u);
    // The first, with no wait before it, plays at the actions' first step, a tick after the build.
    for (size_t i = 0; i < pops.size(); ++i)
        EXPECT_NEAR(pops[i] - built, std::max(0.5 * static_cast<double>(i), 1.0 / 60), 1e-9);
}

TEST_F(MomCareTest, TouchesWorkFromTheFirstFrames) {
    startMomCare(false);
    // Six ticks are 0.1 s. The two asserts below stop the test if the panel is not really caught
    // between hidden and full size, as the rest would then prove nothing.
    h.ticks(6);  // the towel panel is still growing
    ASSERT_GT(n().towelPanel->scale(), 0);
    ASSERT_LT(n().towelPanel->scale(), 1);
    h.down(at(n().towelPanel));
    EXPECT_EQ(n().towelPanel->tag(), 1);
    EXPECT_TRUE(n().towel->isVisible());
    h.up({300, 300});
    // Put back in the middle of its pop-in, the panel still ends full size.
    h.advance(1);
    EXPECT_EQ(n().towelPanel->scale(), 1);
}

TEST_F(MomCareTest, TheCatBreathesBlinksAndWagsHerTail) {
    startMomCare();
    float tallest = 1;
    bool shut = false;
    float tailTurned = 0;
    // Eight seconds, sampled at every tick. The peaks and the shut eyelids are kept as they pass,
    // because the motions may be at any phase when the loop ends.
    for (int i = 0; i < 60 * 8; ++i) {
        h.ticks(1);
        tallest = std::max(tallest, n().body->scaleY());
        shut = shut || n().eyelids->opacity() == 255;
        tailTurned = std::max(tailTurned, std::abs(n().tail->rotation()));
    }
    EXPECT_NEAR(tallest, 1.02f, 1e-3);
    EXPECT_TRUE(shut);
    EXPECT_NEAR(tailTurned, 15.f, 0.5f);
    // The sign depends on which way the tail is swinging at that moment, so only the size of the
    // angle is compared.
    EXPECT_EQ(std::abs(st().tailAngle), 15.f);
    // The tail keeps turning while hidden, which is why its rotation could be measured above.
    EXPECT_FALSE(n().tail->isVisible());
}

TEST_F(MomCareTest, ActivitySelectionLeadsStraightHereAndHomeLeadsBackAtOnce) {
    ASSERT_TRUE(h.start("SceneSelection"));
    h.tap(support::ScreenHarness::centreOf(h.findByPicture("selection/1.png")));
    h.advance(1.3);
    ASSERT_EQ(h.screenName(), "MotherCareScene");
    // This test does not go through startMomCare, so it must set mom itself before using n(),
    // fruit() or chooseFruit(), which all read through it.
    mom = h.screenAs<MotherCareScene>();
    h.advance(momcaretest::kAllPoppedIn);
    // Even in the middle of a fruit board.
    chooseFruit(Fruit::Banana);
    ASSERT_EQ(fruit().board(Fruit::Banana)->scale(), 1);
    // Cleared so that the first effect recorded afterwards is the home button's, not one left from
    // choosing the fruit.
    h.clearRecords();
    h.tap(kit::HomeButton::kPosition);
    // No time is advanced after the tap: the change must be complete at once, without a
    // transition. From here only the director and the harness are asked, as mom's screen has been
    // replaced.
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    EXPECT_EQ(h.screenName(), "SceneSelection");
    EXPECT_EQ(h.effects().front(), "sounds/btnsound.mp3");
}

}  // namespace
