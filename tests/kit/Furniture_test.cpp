// Shared furniture: home button, progress bar, pop-in, tools, panels, hit
// tests and the random idioms.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/platform/Random.h"
#include "kit/Actions.h"
#include "kit/HomeButton.h"
#include "kit/Panel.h"
#include "kit/Place.h"
#include "kit/PopIn.h"
#include "kit/ProgressBar.h"
#include "kit/RandomIdioms.h"
#include "kit/Sound.h"
#include "kit/Tool.h"
#include "kit/Touches.h"
#include "support/ScreenTest.h"

namespace {

using engine::Vec2;

engine::Scene* bareScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setName("TestLayer");
    scene->addChild(layer);
    return scene;
}

class FurnitureTest : public support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(h.start(&bareScene));
        layer = h.screen();
    }
    engine::Node* layer = nullptr;
};

struct ExitCase {
    kit::ScreenExit exit;
};

class HomeButtonTest : public FurnitureTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(HomeButtonTest, TapLeavesForActivitySelectionWithTheScreensTransition) {
    const kit::ScreenExit exit = GetParam().exit;
    kit::HomeButton home;
    home.build(layer, 4, exit);
    ASSERT_NE(home.sprite(), nullptr);
    EXPECT_EQ(home.sprite()->position(), kit::HomeButton::kPosition);
    EXPECT_EQ(home.sprite()->zOrder(), 4);

    // The starting values show whether the listener ran. One of the cases really uses this
    // transition, so the impossible duration of -1 is what gives a missing call away there.
    engine::Transition seen = engine::Transition::SlideInFromLeft;
    double seenDuration = -1;
    engine::Director::instance().addReplaceListener([&](const engine::Director::ReplaceInfo& info) {
        seen = info.transition;
        seenDuration = info.duration;
    });
    // A miss must return false and change nothing: the one screen entered so far is still the bare
    // scene.
    EXPECT_FALSE(home.tapped({300, 300}));
    EXPECT_TRUE(h.screensEntered().size() == 1);
    EXPECT_TRUE(home.tapped(kit::HomeButton::kPosition));
    EXPECT_EQ(h.screenName(), "SceneSelection");
    EXPECT_EQ(seen, exit.transition);
    EXPECT_DOUBLE_EQ(seenDuration, exit.duration);
    const auto played = h.effects();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sounds/btnsound.mp3"), exit.buttonSound ? 1 : 0);
    // Longer than the longest transition listed, 1.0 s, so the new screen is checked again after
    // the change has finished.
    h.advance(1.5);
    EXPECT_EQ(h.screenName(), "SceneSelection");
}

// The last case repeats the one before it with the button sound off, so the sound is seen to
// depend on that flag and not on the transition.
INSTANTIATE_TEST_SUITE_P(Transitions, HomeButtonTest,
                         ::testing::Values(ExitCase{{engine::Transition::None, 0}},
                                           ExitCase{{engine::Transition::SlideInFromLeft, 1.0}},
                                           ExitCase{{engine::Transition::MoveInFromLeft, 0.2}},
                                           ExitCase{{engine::Transition::MoveInFromLeft, 0.2, false}}));

TEST_F(FurnitureTest, ProgressBarStartsHiddenAndEmpty) {
    kit::ProgressBar bar;
    bar.build(layer, {596.4f, 502.1f}, {63.75f, 373.3f}, 2);
    EXPECT_EQ(bar.frame()->pictureName(), "common/bar/1.png");
    EXPECT_EQ(bar.fill()->pictureName(), "common/bar/2.png");
    EXPECT_FALSE(bar.frame()->isVisible());
    EXPECT_FALSE(bar.fill()->isVisible());
    // Anchored at the middle of its foot, the fill grows upwards when its height is scaled.
    // Progress goes into scaleY, so 0.4 gives 0.4 of the height while scaleX stays 1.
    EXPECT_EQ(bar.fill()->anchor(), Vec2(0.5f, 0.f));
    EXPECT_EQ(bar.progress(), 0.f);
    EXPECT_EQ(bar.fill()->scaleX(), 1.f);

    bar.showbar();
    bar.setProgress(0.4f);
    EXPECT_TRUE(bar.frame()->isVisible());
    EXPECT_TRUE(bar.fill()->isVisible());
    EXPECT_FLOAT_EQ(bar.fill()->scaleY(), 0.4f);
    bar.hidebar();
    EXPECT_FALSE(bar.frame()->isVisible());
    EXPECT_FALSE(bar.fill()->isVisible());
}

TEST_F(FurnitureTest, PopInStaggersItemsAndRestoresTheirScale) {
    struct Case {
        kit::PopInTiming timing;
        std::vector<double> soundTimes;
    };
    // The first number is the gap between items and the second the wait before the first one:
    // {0.3, 0.3} gives 0.3, 0.6 and 0.9, while {0.7, 0.0} starts at once and gives 0, 0.7 and 1.4.
    const Case cases[] = {
        {{0.3, 0.3}, {0.3, 0.6, 0.9}},
        {{0.7, 0.0}, {0.0, 0.7, 1.4}},
        {{0.5, 0.0}, {0.0, 0.5, 1.0}},
    };
    for (const Case& c : cases) {
        // The harness runs on through all the cases, so the recorded sounds are cleared and times
        // are taken relative to t0.
        h.clearRecords();
        const double t0 = h.time();
        engine::RefVector<engine::Sprite> items;
        // Three different sizes, so an item that grew to a fixed 1 instead of its own scale would
        // be noticed.
        const float scales[] = {1.f, 0.8f, 1.2f};
        for (float s : scales) items.emplace_back(kit::put(layer, "common/homebtn.png", {100, 100}, 1).scale(s));
        std::vector<engine::Node*> grown;
        kit::popIn(items, c.timing, [] { kit::sound::play(kit::sound::kPopUp); },
                   [&](engine::Node* n) { grown.push_back(n); });
        // All items shrink as soon as popIn is called, before any wait, so none shows at full size
        // while it waits its turn.
        for (const auto& item : items) EXPECT_EQ(item->scale(), 0.f);
        // The last item starts at the last sound time and needs 0.2 s more to reach its full size.
        h.advance(c.soundTimes.back() + 0.2);
        const auto played = h.timedEffects();
        ASSERT_EQ(played.size(), c.soundTimes.size());
        for (size_t i = 0; i < played.size(); ++i) {
            // Actions first step on the tick after they start, so nothing sounds before one tick.
            EXPECT_NEAR(played[i].time - t0, std::max(c.soundTimes[i], 1.0 / 60), 1e-6);
            EXPECT_EQ(played[i].file, "sounds/bubleblow.mp3");
            EXPECT_FLOAT_EQ(items[i]->scale(), scales[i]);
        }
        EXPECT_EQ(grown.size(), 3u);
        for (const auto& item : items) item->removeFromParent();
    }
}

TEST_F(FurnitureTest, PopInGrowsOverAFifthOfASecond) {
    engine::Sprite* item = kit::put(layer, "common/homebtn.png", {100, 100}, 1);
    // Index 1 with a gap of 0.5 and no first wait starts at 0.5 s. Growth is even: half size at
    // 0.6 s, full size at 0.7 s.
    kit::popInItem(item, 1, {0.5, 0.0}, {});
    h.advance(0.5);
    EXPECT_EQ(item->scale(), 0.f);
    h.advance(0.1);
    EXPECT_NEAR(item->scale(), 0.5f, 1e-4);
    h.advance(0.1);
    EXPECT_EQ(item->scale(), 1.f);
}

TEST_F(FurnitureTest, ToolIsCarriedUpLeftOfTheFingerAndReturnsAtOnce) {
    kit::Tool soap(kit::put(layer, "common/homebtn.png", {88.9f, 110.9f}, 4));
    EXPECT_EQ(soap.origin(), Vec2(88.9f, 110.9f));
    EXPECT_TRUE(soap.hit({88.9f, 110.9f}));
    EXPECT_FALSE(soap.inHand());

    soap.pickUp();
    EXPECT_TRUE(soap.inHand());
    EXPECT_EQ(h.effects().back(), "sounds/tool_pick_up.mp3");
    const engine::EffectId loop = kit::sound::loop("sounds/soap.mp3");
    // The loop must really have started, or the empty list at the end would prove nothing.
    ASSERT_NE(loop, 0u);
    kit::sound::loop("sounds/towel.mp3");

    soap.follow({300, 400});
    // The tool is held 75 to the left of the finger and 75 above it: (300, 400) gives (225, 475).
    // The small offset halves that to 37.5 each way.
    EXPECT_EQ(soap.sprite()->position(), Vec2(225, 475));
    soap.follow({300, 400}, kit::kSmallHandOffset);
    EXPECT_EQ(soap.sprite()->position(), Vec2(262.5f, 437.5f));

    soap.release();
    EXPECT_FALSE(soap.inHand());
    EXPECT_EQ(soap.sprite()->position(), soap.origin());
    // Every effect stops, not only the tool's own.
    EXPECT_TRUE(h.audio().loopingEffects().empty());
}

TEST_F(FurnitureTest, PanelOpensAndClosesWithItsBackdrop) {
    engine::Sprite* backdrop = kit::put(layer, "dressupscene/blackbg.png", {320, 480}, 2).hidden();
    engine::Sprite* dialogue = kit::put(layer, "selection/ratedialogue/rate us_dlg_bg_v2.png", {320, 480}, 3).scale(0);
    engine::Sprite* button = kit::put(dialogue, "selection/ratedialogue/later.png", {144.2f, 78.4f}, 1);
    const kit::Panel panel(dialogue, backdrop);
    EXPECT_TRUE(panel.isFullyClosed());
    // The dialogue is centred on (320, 480) and its children count from its lower left corner, 250
    // left and 190 down. The button's centre therefore comes to (214.2, 368.4) at full size.
    const Vec2 buttonAtFullSize{320 - 250 + 144.2f, 480 - 190 + 78.4f};
    // A closed panel's children cannot be hit.
    EXPECT_FALSE(kit::hits(button, buttonAtFullSize));

    panel.open(0.5);
    EXPECT_TRUE(backdrop->isVisible());
    h.advance(0.25);
    // Halfway through, the panel is neither closed nor open, so one answer cannot be taken as the
    // opposite of the other.
    EXPECT_FALSE(panel.isFullyClosed());
    EXPECT_FALSE(panel.isFullyOpen());
    h.advance(0.25);
    EXPECT_TRUE(panel.isFullyOpen());
    EXPECT_TRUE(kit::hits(button, buttonAtFullSize));

    panel.close(0.5);
    // The backdrop goes at once, while the dialogue still needs its half second to shrink.
    EXPECT_FALSE(backdrop->isVisible());
    h.advance(0.5);
    EXPECT_TRUE(panel.isFullyClosed());
}

TEST_F(FurnitureTest, HitsUseTheParentsSpaceAndMissEmptyPictures) {
    // The holder's scale of 2 tests the conversion: the touch (110, 290) becomes (5, 95) in the
    // holder's space, inside the child.
    engine::Sprite* holder = kit::put(layer, "common/homebtn.png", {200, 200}, 1).scale(2);
    engine::Sprite* child = kit::put(holder, "common/homebtn.png", {50, 50}, 1);
    // The child covers the holder's content exactly: design (100..300, 100..300).
    EXPECT_TRUE(kit::hits(child, {110, 290}));
    EXPECT_FALSE(kit::hits(child, {310, 200}));
    // A picture that cannot be found still gives a node, but an empty one that no touch can hit.
    // The log names the file.
    engine::Sprite* missing = kit::put(layer, "no/such/picture.png", {200, 200}, 1);
    EXPECT_FALSE(kit::hits(missing, {200, 200}));
    EXPECT_FALSE(kit::hits(nullptr, {200, 200}));
    EXPECT_TRUE(h.log().contains("no/such/picture.png"));
}

// One number fills each %d in the path, and text without one comes back unchanged, including a
// lone percent sign.
TEST(Pic, ReplacesEveryPlaceholder) {
    EXPECT_EQ(kit::pic("selection/%d.png", 3), "selection/3.png");
    EXPECT_EQ(kit::pic("BathScene/character/%d/%d.png", 4), "BathScene/character/4/4.png");
    EXPECT_EQ(kit::pic("sounds/btnsound.mp3", 2), "sounds/btnsound.mp3");
    EXPECT_EQ(kit::pic("100%", 2), "100%");
}

TEST(RandomIdioms, ChooseOneOfTakesThePercentModuloK) {
    for (uint64_t seed : {1u, 7u, 99u}) {
        engine::random::seed(seed);
        std::vector<int> expected;
        for (int i = 0; i < 50; ++i) expected.push_back(static_cast<int>(engine::random::uniform01() * 100) % 3);
        // The same seed replays the same fractions, so each choice can be compared with the
        // formula. For k = 3 the odds are not quite even: of the percents 0 to 99, 34 give 0 and
        // 33 each give 1 and 2.
        engine::random::seed(seed);
        for (int i = 0; i < 50; ++i) EXPECT_EQ(kit::chooseOneOf(3), expected[static_cast<size_t>(i)]);
    }
    // The seed is shared by the whole program. Going back to the system's numbers keeps later
    // tests from running on this sequence.
    engine::random::useSystem();
}

TEST(RandomIdioms, VariantOfTwoAlternatesOneAndTwo) {
    const struct {
        long value;
        int variant;
    } cases[] = {{0, 1}, {1, 2}, {2, 1}, {99, 2}, {-3, 2}};
    for (const auto& c : cases) EXPECT_EQ(kit::variantOfTwo(c.value), c.variant) << c.value;
}

TEST(RandomIdioms, SeededDrawsRepeat) {
    engine::random::seed(5);
    const double a = kit::random01();
    const engine::Color3B ca = kit::randomColor();
    // Both draws take from one sequence, so after reseeding they must be repeated in the same
    // order to match.
    engine::random::seed(5);
    EXPECT_EQ(kit::random01(), a);
    EXPECT_EQ(kit::randomColor(), ca);
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 1.0);
    engine::random::useSystem();
}

}  // namespace
