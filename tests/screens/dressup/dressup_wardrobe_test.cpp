// The wardrobe: every item of every category on each baby, taking items off,
// the strips (tap or scroll, switching category), the next button and
// finishing dressing, the toys, the eyes and the home button.
#include "DressupFixture.h"
#include "engine/media/ParticleSystem.h"

namespace {

using dressuptest::DressupTest;
using engine::Sprite;
using engine::Vec2;
using namespace dressup;

struct Worn {
    const char* category;
    std::function<Sprite*(const DressupState&)> sprite;
    const char* pattern;
    std::function<engine::Node*(const kit::BabyRig&)> parent;
};

// Where items 1..6 go, by category (hats by baby), as the wardrobe's tables give them.
const Vec2 kShirtAt[6] = {{174.0f, 153.4f}, {175.6f, 140.6f}, {177.6f, 164.1f}, {178.0f, 148.5f}, {177.6f, 140.6f}, {173.6f, 149.1f}};
const Vec2 kPantsAt[6] = {{175.6f, 63.2f}, {175.0f, 65.5f}, {175.0f, 65.5f}, {175.6f, 64.8f}, {175.0f, 68.8f}, {175.0f, 68.8f}};
const Vec2 kShoesAt[6] = {{171.6f, 39.3f}, {173.7f, 39.6f}, {173.7f, 39.6f}, {171.6f, 37.7f}, {173.7f, 39.6f}, {173.7f, 39.6f}};
// Rows are babies 1 to 4 and columns items 1 to 6, so both indices are one less than the numbers
// used on the screen: baby 3 with hat 4 reads kHatAt[2][3], {153.7, 265.4}. Hat 3 stands at the
// same point on all four babies.
const Vec2 kHatAt[4][6] = {
    {{117.9f, 251.6f}, {153.8f, 221.2f}, {159.9f, 153.6f}, {161.6f, 290.5f}, {117.9f, 236.6f}, {163.7f, 219.6f}},
    {{119.9f, 207.8f}, {152.0f, 204.2f}, {159.9f, 153.6f}, {155.6f, 253.7f}, {115.9f, 207.8f}, {163.7f, 206.6f}},
    {{119.9f, 231.3f}, {153.8f, 216.0f}, {159.9f, 153.6f}, {153.7f, 265.4f}, {115.9f, 221.2f}, {165.7f, 216.4f}},
    {{128.0f, 226.1f}, {157.6f, 200.6f}, {159.9f, 153.6f}, {157.6f, 263.8f}, {114.1f, 211.1f}, {163.9f, 204.6f}},
};
// The sixth hat has its own picture for each baby, and these are the endings of the file names in
// baby order. They are compared letter for letter, so the small j of the second one matters.
const char* kPirate[4] = {"William", "jimmy", "Lola", "Sophia"};

// The size a hat has once it has finished growing. Three pairs of baby and hat are shrunk, for
// example hat 2 to 0.8 on baby 2 and to 0.875 on baby 4; the other pairs end at full size.
float hatScale(int baby, int hat) {
    if (baby == 2 && hat == 2) return 0.8f;
    if (baby == 2 && hat == 4) return 0.9f;
    if (baby == 4 && hat == 2) return 0.875f;
    return 1.f;
}

// Dresses each baby in item i of all four categories at once, then i + 1 over it without
// undressing. So the 24 rounds also check that a new item fully replaces the one before, including
// what came with it, such as the wand and the tail.
TEST_F(DressupTest, EveryItemOfEveryCategoryGoesOnEachBabyWhereItBelongs) {
    for (int baby = 1; baby <= 4; ++baby) {
        startDressup(baby);
        for (int i = 1; i <= 6; ++i) {
            SCOPED_TRACE("baby " + std::to_string(baby) + " item " + std::to_string(i));
            for (int k = 1; k <= 4; ++k) choose(k, i);
            // Longer than the quarter second an item takes to grow, so the scales below are final
            // and the hat has already hidden the hair.
            h.advance(0.3);
            const auto& s = st();
            const auto at = static_cast<size_t>(i - 1);
            EXPECT_EQ(s.wornShirt->pictureName(), kit::pic("dressupscene/dressupitems/shirts/%d.png", i));
            EXPECT_EQ(s.wornShirt->parent(), rig().body);
            // Shirt 2 lies under the pants, which are at 1; the other shirts lie over them at 2.
            // The shoes at 3 are above both.
            EXPECT_EQ(s.wornShirt->zOrder(), i == 2 ? 0 : 2);
            EXPECT_EQ(s.wornShirt->position(), kShirtAt[at]);
            EXPECT_FLOAT_EQ(s.wornShirt->scale(), 1);
            EXPECT_EQ(s.wornPants->pictureName(), kit::pic("dressupscene/dressupitems/pants/%d.png", i));
            EXPECT_EQ(s.wornPants->parent(), rig().body);
            EXPECT_EQ(s.wornPants->zOrder(), 1);
            EXPECT_EQ(s.wornPants->position(), kPantsAt[at]);
            EXPECT_EQ(s.wornShoes->pictureName(), kit::pic("dressupscene/dressupitems/shoes/%d.png", i));
            EXPECT_EQ(s.wornShoes->parent(), rig().body);
            EXPECT_EQ(s.wornShoes->zOrder(), 3);
            EXPECT_EQ(s.wornShoes->position(), kShoesAt[at]);
            // Hats 1 to 5 share one numbered picture among the babies; the sixth takes its name
            // from kPirate.
            const std::string hat = i == 6 ? std::string("dressupscene/dressupitems/hats/dress up_pirate_hat_") +
                                                 kPirate[baby - 1] + ".png"
                                           : kit::pic("dressupscene/dressupitems/hats/%d.png", i);
            EXPECT_EQ(s.wornHat->pictureName(), hat);
            EXPECT_EQ(s.wornHat->parent(), rig().head);
            EXPECT_EQ(s.wornHat->zOrder(), 1);
            EXPECT_EQ(s.wornHat->position(), kHatAt[baby - 1][at]);
            EXPECT_FLOAT_EQ(s.wornHat->scale(), hatScale(baby, i));
            for (const Sprite* worn : {s.wornShirt, s.wornPants, s.wornHat, s.wornShoes}) EXPECT_TRUE(worn->isVisible());
            // The wand belongs to shirt 4 and the tail to pants 3. Since all categories wear the
            // same number here, i stands for the shirt in this line and for the pants in the next.
            EXPECT_EQ(n().magicianWand->isVisible(), i == 4);
            EXPECT_EQ(n().crocodileTail->isVisible(), i == 3);
            EXPECT_FALSE(dressup->hairPiece()->isVisible());
        }
    }
}

TEST_F(DressupTest, AnItemGrowsInAQuarterSecondWithParticlesAHappyFaceAndAlternatingSounds) {
    startDressup();
    choose(kShirts, 1);
    // The tapped card dips to 0.9 while the item on the baby starts from nothing; both are back at
    // full size when checked 0.275 s later.
    EXPECT_FLOAT_EQ(item(kShirts, 1)->scale(), 0.9f);
    EXPECT_FLOAT_EQ(st().wornShirt->scale(), 0);
    EXPECT_TRUE(n().particles->isActive());
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/babyhappysound2.mp3", "sounds/task complete task.mp3",
                                                     "sounds/magic_wand_for pimples.mp3"}));
    h.advance(0.125);
    // Halfway through the growth: 0.125 of 0.25 s gives a scale of 0.5. The tolerance leaves room
    // for time moving in whole ticks.
    EXPECT_NEAR(st().wornShirt->scale(), 0.5f, 0.05f);
    h.advance(0.15);
    EXPECT_FLOAT_EQ(st().wornShirt->scale(), 1);
    EXPECT_FLOAT_EQ(item(kShirts, 1)->scale(), 1);
    EXPECT_TRUE(rig().happyFace->isVisible());
    EXPECT_FALSE(rig().normalLips->isVisible());

    // The same item again is a new sprite; the old one leaves the baby.
    const engine::RefPtr<Sprite> first = st().wornShirt;
    h.clearRecords();
    choose(kShirts, 1);
    // The reference held in first keeps the replaced sprite alive. Without it the new sprite could
    // be given the same address, and reading the old one's parent would touch freed memory.
    EXPECT_NE(st().wornShirt, first.get());
    EXPECT_EQ(first->parent(), nullptr);
    choose(kPants, 2);
    // The first choice, before the records were cleared, played sound 2. The alternation carries
    // on from there: sound 1 for the shirt, then sound 2 for the pants.
    EXPECT_EQ(countPlayed("sounds/babyhappysound1.mp3"), 1);
    EXPECT_EQ(countPlayed("sounds/babyhappysound2.mp3"), 1);
    EXPECT_EQ(h.effects().front(), "sounds/babyhappysound1.mp3");
    h.advance(1.5);
    EXPECT_FALSE(rig().happyFace->isVisible());
    EXPECT_TRUE(rig().normalLips->isVisible());
}

// Item 0 is the card that takes a category off. It is tried first on a baby who has chosen nothing
// yet, then on one wearing a shirt, pants and a hat with their extras.
TEST_F(DressupTest, ItemZeroTakesTheCategoryOffWithNoReaction) {
    startDressup(3);
    choose(kShirts, 0);
    choose(kPants, 0);
    choose(kHats, 0);
    choose(kShoes, 0);
    h.advance(0.5);
    EXPECT_EQ(countPlayed("sounds/babyhappysound2.mp3"), 0);
    EXPECT_EQ(countPlayed("sounds/task complete task.mp3"), 0);
    // One for each of the four cards: the wand sound belongs to any tap on a card, while the happy
    // and task sounds need a real item.
    EXPECT_EQ(countPlayed("sounds/magic_wand_for pimples.mp3"), 4);
    EXPECT_FALSE(n().particles->isActive());
    // Taking off does not count as a first choice, so the next button neither shows nor has a fade
    // waiting to run.
    EXPECT_EQ(n().nextButton->opacity(), 0);
    EXPECT_EQ(n().nextButton->runningActionCount(), 0);

    // Wand, tail and hat off with their items; Lola's hair comes back.
    choose(kShirts, 4);
    choose(kPants, 3);
    choose(kHats, 5);
    h.advance(0.3);
    EXPECT_TRUE(n().magicianWand->isVisible());
    EXPECT_TRUE(n().crocodileTail->isVisible());
    EXPECT_FALSE(dressup->hairPiece()->isVisible());
    choose(kShirts, 0);
    choose(kPants, 0);
    choose(kHats, 0);
    // Taking off hides the worn sprite but leaves the pointer in the state usable, which is why it
    // can be asked for its visibility here.
    EXPECT_FALSE(st().wornShirt->isVisible());
    EXPECT_FALSE(n().magicianWand->isVisible());
    EXPECT_FALSE(st().wornPants->isVisible());
    EXPECT_FALSE(n().crocodileTail->isVisible());
    EXPECT_FALSE(st().wornHat->isVisible());
    EXPECT_TRUE(dressup->hairPiece()->isVisible());
    // Other pants take the tail off too.
    choose(kPants, 3);
    choose(kPants, 1);
    EXPECT_FALSE(n().crocodileTail->isVisible());
}

TEST_F(DressupTest, AHatHidesLolasAndSophiasHairAQuarterSecondLaterAndNotTheOthers) {
    for (int baby : {1, 3, 4}) {
        SCOPED_TRACE(baby);
        startDressup(baby);
        // Baby 1 shows no hair piece at any time, so the same checks hold for him with false
        // throughout.
        const bool hair = baby != 1;
        choose(kHats, 2);
        EXPECT_EQ(dressup->hairPiece()->isVisible(), hair);
        h.advance(0.1);
        EXPECT_EQ(dressup->hairPiece()->isVisible(), hair);
        h.advance(0.1);
        EXPECT_FALSE(dressup->hairPiece()->isVisible());
        // A hat taken off at once after the next one went on keeps the hair on.
        choose(kHats, 4);
        h.ticks(2);
        // Two ticks are too short for the hiding set off by hat 4 to have happened. Taking the hat
        // off has to cancel it, or it would hide the hair of a bare head later; the half second
        // that follows gives a leftover one time to show itself.
        choose(kHats, 0);
        h.advance(0.5);
        EXPECT_EQ(dressup->hairPiece()->isVisible(), hair);
    }
}

TEST_F(DressupTest, ADraggedStripChoosesNothingButAShortSlideStillChooses) {
    struct Case {
        float travel;
        bool chosen;
    };
    // A third of the 60-point card is 20 points.
    for (const Case c : {Case{15, true}, Case{25, false}, Case{0, true}}) {
        SCOPED_TRACE(c.travel);
        startDressup();
        const Vec2 from = itemPoint(kShirts, 3);
        h.down(from);
        // The slide is made in two halves so that the whole travel is what counts. At 25 points
        // each half is 12.5, under the limit of 20, and yet the item must not be chosen.
        h.move({from.x - c.travel / 2, from.y});
        h.move({from.x - c.travel, from.y});
        h.up({from.x - c.travel, from.y});
        // Compares two truths, so one line covers both outcomes: at 15 and 0 points shirt 3 must
        // be worn, at 25 it must not be.
        EXPECT_EQ(st().wornShirt->pictureName() == "dressupscene/dressupitems/shirts/3.png", c.chosen);
    }
}

TEST_F(DressupTest, CategoryButtonsSwitchStripsAndAShownStripStaysWhereItIs) {
    startDressup();
    h.tap(categoryButton(kHats));
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    for (int k = 1; k <= 4; ++k) {
        // Categories count from 1 and the vectors from 0. A strip that is not shown must also
        // refuse touches, so it cannot take taps meant for the one on show.
        EXPECT_EQ(dressup->grids()[static_cast<size_t>(k - 1)]->isVisible(), k == kHats);
        EXPECT_EQ(strip(k)->isTouchEnabled(), k == kHats);
        EXPECT_EQ(dressup->categoryButtons()[static_cast<size_t>(k - 1)]->childByTag(1)->isVisible(), k == kHats);
    }
    // A short slide in from the right.
    EXPECT_EQ(strip(kHats)->contentOffset(), (Vec2{100, 0}));
    h.advance(0.1);
    // The slide takes 0.2 s, so after half of it 50 of the 100 points are left. The next wait
    // brings the total to 0.25 s, past the end.
    EXPECT_NEAR(strip(kHats)->contentOffset().x, 50, 2);
    h.advance(0.15);
    EXPECT_EQ(strip(kHats)->contentOffset(), (Vec2{0, 0}));

    // Scrolled, then its button again: no slide and no reset.
    strip(kHats)->setContentOffset({-120, 0});
    h.tap(categoryButton(kHats));
    h.advance(0.3);
    // Waits longer than a slide lasts: had the button started one again, the strip would stand at
    // 0 by now and the child would lose their place.
    EXPECT_EQ(strip(kHats)->contentOffset(), (Vec2{-120, 0}));
    // An item past the screen's edge is reached by scrolling.
    choose(kHats, 6);
    EXPECT_EQ(st().wornHat->pictureName(), "dressupscene/dressupitems/hats/dress up_pirate_hat_William.png");
}

TEST_F(DressupTest, TheNextButtonComesInAfterTheFirstItemAndFinishesDressing) {
    startDressup();
    Sprite* next = n().nextButton;
    // Before the first item the button is transparent but already in the scene. The tap must be
    // ignored without even a button sound.
    h.tap(kNextButton);
    EXPECT_TRUE(h.effects().empty());
    choose(kPants, 2);
    EXPECT_EQ(countPlayed("sounds/task complete task.mp3"), 1);
    h.advance(0.5);
    EXPECT_GT(next->opacity(), 0);
    EXPECT_LT(next->opacity(), 255);
    // Still fading in: the tap does nothing.
    h.tap(kNextButton);
    EXPECT_FALSE(st().dressingFinished);
    // A second choice while it fades in starts it over rather than stacking its loops.
    choose(kShirts, 2);
    // The count stays at two after the restart. If the second choice added its actions to the
    // running ones, the number would grow with each item chosen during the fade.
    EXPECT_EQ(next->runningActionCount(), 2);
    h.advance(1.1);
    EXPECT_EQ(next->opacity(), 255);
    // Fully in: further choices leave it alone.
    h.clearRecords();
    choose(kShoes, 2);
    // This sound goes with the button coming in, so its absence shows that the entrance was not
    // played again.
    EXPECT_EQ(countPlayed("sounds/task complete task.mp3"), 0);
    EXPECT_EQ(next->runningActionCount(), 2);

    h.advance(1.5);
    h.clearRecords();
    h.tap(kNextButton);
    EXPECT_EQ(next->opacity(), 0);
    EXPECT_TRUE(st().dressingFinished);
    // Finishing sets three flags at once. Their effects are checked further down: no more
    // choosing, a football that ignores taps, and a head that comes to rest.
    EXPECT_FALSE(st().toysEnabled);
    EXPECT_TRUE(st().wobbleStopped);
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/btnsound.mp3", "sounds/cheer.mp3"}));
    // A tap on an item while the strip folds away chooses nothing and keeps the next button away.
    h.advance(0.1);
    // The shoes were chosen last, so theirs is the strip that is folding, and the tap lands on it
    // 0.1 s into the fold.
    const std::string shoesBefore = st().wornShoes->pictureName();
    h.tap(itemPoint(kShoes, 5));
    EXPECT_EQ(st().wornShoes->pictureName(), shoesBefore);
    EXPECT_EQ(next->opacity(), 0);
    h.advance(0.15);
    // The strip folds sideways: its width goes to 0 and its height is kept.
    EXPECT_FLOAT_EQ(dressup->grids()[kShoes - 1]->scaleX(), 0);
    EXPECT_FLOAT_EQ(dressup->grids()[kShoes - 1]->scaleY(), 1);
    // The buttons leave last to first, 0.3 s apart.
    const auto& buttons = dressup->categoryButtons();
    h.advance(0.3);  // 0.55 s
    EXPECT_FLOAT_EQ(buttons[3]->scale(), 0);
    // The fourth button is gone by 0.55 s and the third has not started. With steps of 0.3 s the
    // rest are gone by 0.85, 1.15 and 1.45 s at the latest, which is what the checks at 1.25 and
    // 1.5 s rely on.
    EXPECT_FLOAT_EQ(buttons[2]->scale(), 1);
    h.advance(0.7);  // 1.25 s
    EXPECT_FLOAT_EQ(buttons[1]->scale(), 0);
    EXPECT_GT(buttons[0]->scale(), 0);
    h.advance(0.25);  // 1.5 s
    EXPECT_FLOAT_EQ(buttons[0]->scale(), 0);
    EXPECT_FLOAT_EQ(n().cameraButton->scale(), 0);
    h.advance(0.3);  // 1.8 s
    EXPECT_FLOAT_EQ(n().cameraButton->scale(), 1);
    EXPECT_FLOAT_EQ(n().paintButton->scale(), 1);
    // One pop for the folding strip, four for the buttons, two for camera and paint.
    EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 7);

    // Nothing more is chosen, the toys stay still and the head stops rocking.
    const std::string shoes = st().wornShoes->pictureName();
    h.tap(itemPoint(kShoes, 4));
    EXPECT_EQ(st().wornShoes->pictureName(), shoes);
    h.tap(kFootball);
    EXPECT_EQ(n().football->tag(), 1);
    EXPECT_EQ(n().football->runningActionCount(), 0);
    // The flag does not stop the head at once. The wait lets the rocking under way run out, and
    // the head must end upright, not at the angle it had when dressing finished.
    h.advance(4.1);
    EXPECT_EQ(rig().head->runningActionCount(), 0);
    EXPECT_FLOAT_EQ(rig().head->rotation(), 0);
}

TEST_F(DressupTest, QuickChoicesLeaveNoActionsBehind) {
    startDressup(4);
    engine::ActionManager& actions = engine::Director::instance().actionManager();
    // The first choice brings in the next button, whose loops keep running. They have to be in the
    // count before it is taken as the level to return to.
    choose(kShirts, 1);
    choose(kHats, 1);
    h.advance(3);
    const size_t settled = actions.size();
    // Each item replaced while it is still growing.
    for (int k = 1; k <= 4; ++k) {
        for (int round = 0; round < 10; ++round) {
            // Ten rounds give items 1 to 6 and then 1 to 4, so neighbouring choices always differ
            // and a sprite is replaced each time.
            choose(k, 1 + round % 6);
            h.ticks(2);
        }
    }
    h.advance(3);
    // The count covers the whole action manager, so an action still held for a sprite that has
    // left the baby would show up here.
    EXPECT_EQ(actions.size(), settled);
}

TEST_F(DressupTest, TheFootballBouncesOnceATapUntilItLands) {
    startDressup();
    Sprite* ball = n().football;
    h.tap(kFootball);
    // The tag is the ball's lock: 1 means it can be tapped, 0 that it is in the air. It returns to
    // 1 on landing.
    EXPECT_EQ(ball->tag(), 0);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    h.advance(0.6);
    EXPECT_TRUE(dressuptest::near(ball->position(), {119.7f, 456.0f}, 0.5f));
    // The shadow shrinks with height: 0.6 at the top of the first bounce, 240 points up, and 0.9
    // at the top of the second, 50 points up.
    EXPECT_NEAR(n().footballShadow->scale(), 0.6f, 0.01f);
    h.advance(0.55);
    EXPECT_TRUE(dressuptest::near(ball->position(), {119.7f, 216.0f}, 1.5f));
    h.tap(kFootball);  // still bouncing: nothing
    EXPECT_EQ(countPlayed("sounds/btnsound.mp3"), 1);
    h.advance(0.4);
    EXPECT_TRUE(dressuptest::near(ball->position(), {119.7f, 266.0f}, 1.5f));
    EXPECT_NEAR(n().footballShadow->scale(), 0.9f, 0.01f);
    h.advance(0.4);
    EXPECT_EQ(ball->position(), kFootball);
    EXPECT_FLOAT_EQ(n().footballShadow->scale(), 1);
    EXPECT_EQ(ball->tag(), 1);
    h.tap(kFootball);
    EXPECT_EQ(countPlayed("sounds/btnsound.mp3"), 2);
}

TEST_F(DressupTest, TheLetterBlockJumpsWhenItsLargerHitAreaIsTapped) {
    startDressup();
    const float half = n().letterBlock->contentSize().width / 2;
    // The block's edge is one half width from its centre. A point at 1.3 half widths misses the
    // picture and can be caught only by the separate hit area, which also carries the tag.
    const Vec2 besideTheBlock{kLetterBlock.x + half * 1.3f, kLetterBlock.y};
    h.tap(besideTheBlock);
    EXPECT_EQ(n().letterBlockHitArea->tag(), 0);
    h.advance(0.5);
    EXPECT_TRUE(dressuptest::near(n().letterBlock->position(), {78.1f, 465.1f}, 0.5f));
    h.tap(besideTheBlock);
    EXPECT_EQ(countPlayed("sounds/btnsound.mp3"), 1);
    h.advance(0.35);
    EXPECT_EQ(n().letterBlock->position(), kLetterBlock);
    EXPECT_EQ(n().letterBlockHitArea->tag(), 1);
    EXPECT_EQ(n().letterBlockHitArea->position(), kLetterBlock);
}

TEST_F(DressupTest, PupilsFollowTheFingerWithThisScreensGainsAndReturnInASecond) {
    for (int baby : {1, 4}) {
        SCOPED_TRACE(baby);
        startDressup(baby);
        const Vec2 p{600, 900};
        h.down({300, 600});
        h.move(p);
        const Vec2 local = rig().pupilPivot->convertToNodeSpace(p);
        // Sophia's eyes move less: 0.6 of the usual way across and 0.5 of it up and down.
        const float fx = baby == 4 ? 0.6f : 1.f, fy = baby == 4 ? 0.5f : 1.f;
        // The finger's place, seen from the pupils' pivot, is scaled from the 640 by 960 screen to
        // a small range. A finger 320 right and 480 up moves the pupils by 12.5 and 6.25, and
        // Sophia's by 7.5 and 3.125.
        EXPECT_TRUE(dressuptest::near(rig().pupils->position(), {local.x / 640 * 25 * fx, local.y / 960 * 12.5f * fy}, 0.05f));
        h.up(p);
        h.advance(0.5);
        EXPECT_GT(rig().pupils->position().length(), 0.1f);
        h.advance(0.55);
        EXPECT_EQ(rig().pupils->position(), (Vec2{0, 0}));
    }
}

TEST_F(DressupTest, TheHomeButtonSlidesBackToActivitySelection) {
    startDressup();
    engine::Transition seen = engine::Transition::None;
    double duration = 0;
    // The listener writes to local variables by reference, so it has to be removed before the test
    // ends; the director outlives them.
    const int listener = engine::Director::instance().addReplaceListener([&](const auto& info) {
        seen = info.transition;
        duration = info.duration;
    });
    h.tap(kit::HomeButton::kPosition);
    EXPECT_EQ(h.effects().front(), "sounds/btnsound.mp3");
    EXPECT_EQ(seen, engine::Transition::SlideInFromLeft);
    EXPECT_DOUBLE_EQ(duration, 0.2);
    engine::Director::instance().removeReplaceListener(listener);
    h.advance(0.3);
    EXPECT_EQ(h.screenName(), "SceneSelection");
}

}  // namespace
