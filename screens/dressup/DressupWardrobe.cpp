// The wardrobe: the category buttons and their item strips, choosing an item
// with a tap (a drag only scrolls), putting it on the baby, the next button
// that finishes dressing, and the two toys that bounce when tapped.
#include <string>

#include "engine/media/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/dressup/DressupScene.h"

using namespace dressup;
using engine::Sprite;

namespace {

// Fits a tapped item onto the baby and moves the screen on once dressing is done. The strip's
// offset is noted when a touch begins and compared when it ends, and only a tap reaches the create
// method for that category, which swaps the worn sprite through putOn and brings in the next
// button. Worn sprites, strip offsets and the finished flag live in state_, shared with the touch
// handlers. finishDressing sets that flag, after which no further item can be chosen.
constexpr bool validItem(int item) { return item >= 1 && item <= kClothes; }

// The finger moved the strip by less than a third of the item: a tap, not a scroll.
bool wasTap(Vec2 begin, Vec2 end, const Sprite* item) {
    // The limit scales with the item: for one 90 wide, a strip that moved 29 still gives a tap,
    // while 30 counts as a scroll.
    return (end - begin).length() < item->contentSize().width / 3;
}

}  // namespace

// --- category buttons and strips ---------------------------------------------

bool DressupScene::tapCategoryButton(Vec2 p) {
    // The button's tag is the category number given to ShowGrid. The first button hit ends the
    // search, so overlapping buttons never open two strips.
    for (const auto& button : categoryButtons_) {
        if (!kit::hits(button, p)) continue;
        button->childByTag(kSelectedMarkTag)->setVisible(true);
        ShowGrid(button->tag());
        for (const auto& other : categoryButtons_) {
            if (other != button) other->childByTag(kSelectedMarkTag)->setVisible(false);
        }
        kit::sound::play(kit::sound::kButton);
        return true;
    }
    return false;
}

// Categories count from 1 and the arrays from 0, so category 3 shows grids_[2]. A number out of
// range leaves the open strip as it is. Strips of hidden grids also stop taking touches, otherwise
// they could scroll unseen under the open one.
void DressupScene::ShowGrid(int category) {
    if (category < 1 || category > kCategories) return;
    for (int k = 1; k <= kCategories; ++k) {
        Sprite* grid = grids_[static_cast<size_t>(k - 1)];
        engine::ScrollView* strip = nodes_.strips[static_cast<size_t>(k - 1)];
        if (k != category) {
            grid->setVisible(false);
            strip->setTouchEnabled(false);
            continue;
        }
        const bool wasVisible = grid->isVisible();
        grid->setVisible(true);
        strip->setTouchEnabled(true);
        // Tapping the category already open skips the slide, so the player keeps their place in
        // the strip.
        if (!wasVisible) {
            // A short slide in from the right, ending at the strip's left end.
            strip->setContentOffset(kStripSlideFrom);
            strip->container()->runAction(kit::moveTo(kGridMoveSeconds, {0, 0}));
        }
    }
}

// Stores where the strip stood when the finger came down on an item; chooseItem measures the
// scroll from there. A touch that hits no item leaves the earlier value in place.
void DressupScene::noteItemTouched(Vec2 p) {
    for (size_t g = 0; g < grids_.size(); ++g) {
        if (!grids_[g]->isVisible()) continue;
        for (Sprite* item : nodes_.items[g]) {
            if (kit::hits(item, p)) state_.stripOffsetAtBegin = nodes_.strips[g]->container()->position();
        }
    }
}

void DressupScene::chooseItem(Vec2 p) {
    // The strips fold away as dressing finishes; a touch ending during the fold chooses nothing.
    if (state_.dressingFinished) return;
    for (size_t g = 0; g < grids_.size(); ++g) {
        if (!grids_[g]->isVisible()) continue;
        for (Sprite* item : nodes_.items[g]) {
            if (!kit::hits(item, p)) continue;
            state_.stripOffsetAtEnd = nodes_.strips[g]->container()->position();
            // What is compared is the strip's position, not the finger's, so the test depends on
            // how far the strip really scrolled.
            if (!wasTap(state_.stripOffsetAtBegin, state_.stripOffsetAtEnd, item)) continue;
            item->setScale(0.9f);
            item->runAction(kit::scaleTo(kItemTapSeconds, 1.f));
            // g counts from 0 while the category constants count from 1, hence the + 1.
            switch (g + 1) {
                case kShirts: createshirt(item->tag()); break;
                case kPants: createpant(item->tag()); break;
                case kHats: createhat(item->tag()); break;
                case kShoes: createshoes(item->tag()); break;
                default: break;
            }
            kit::sound::play(kChooseSound);
        }
    }
}

// --- putting items on -----------------------------------------------------------

void DressupScene::putOn(Sprite*& worn, engine::Node* parent, const std::string& picture, Vec2 at, int z, float scale) {
    // The old item is never shown again: its running actions go with it.
    worn->removeFromParent(true);
    // worn is a reference to the pointer in state_, so this assignment also makes the state point
    // at the new sprite instead of the one just removed.
    worn = kit::put(parent, picture, at, z);
    celebrate();
    // Starting from nothing, the item grows to the scale passed in, which for hats differs by baby
    // and hat.
    worn->setScale(0);
    worn->runAction(kit::scaleTo(kPutOnSeconds, scale));
}

void DressupScene::celebrate() { nodes_.particles->resetSystem(); }

// Item 0 takes the shirt off by hiding it. The sprite stays in place because putOn calls
// removeFromParent on whatever was worn before and so needs a valid pointer.
void DressupScene::createshirt(int item) {
    if (item == 0) {
        state_.wornShirt->setVisible(false);
        nodes_.magicianWand->setVisible(false);
        return;
    }
    // Guards the table lookup below: item 1 reads entry 0, and anything above kClothes would read
    // past the end.
    if (!validItem(item)) return;
    nodes_.magicianWand->setVisible(item == kShirtWithWand);
    putOn(state_.wornShirt, figure_.rig.body, kit::pic(kShirt, item), kShirtsAt[item - 1],
          item == kShirtBehind ? kShirtBehindZ : kShirtZ, 1.f);
    BabyGetshappy();
    ShowNextButton();
}

// The tail is settled before the early returns, so taking the pants off with item 0 hides it too.
void DressupScene::createpant(int item) {
    nodes_.crocodileTail->setVisible(item == kPantsWithTail);
    if (item == 0) {
        state_.wornPants->setVisible(false);
        return;
    }
    if (!validItem(item)) return;
    putOn(state_.wornPants, figure_.rig.body, kit::pic(kPant, item), kPantsAt[item - 1], kPantsZ, 1.f);
    BabyGetshappy();
    ShowNextButton();
}

// Handles the hat together with the hair beneath it, which is touched only for a baby that has a
// hair piece. Position and scale come from that baby's own tables, since one hat sits differently
// on each head.
void DressupScene::createhat(int item) {
    Sprite* hair = figure_.hairPiece;
    const bool hasHair = kit::DressupFigure::hasHairPiece(baby_);
    if (item == 0) {
        state_.wornHat->setVisible(false);
        if (hasHair) {
            // A hat taken off just after it went on must not lose the hair to its pending hide.
            hair->stopAllActions();
            hair->setVisible(true);
        }
        return;
    }
    if (!validItem(item)) return;
    const BabyDressup& b = babyDressup(baby_);
    const std::string picture = item == kPirateHat ? std::string(b.pirateHat) : kit::pic(kHat, item);
    putOn(state_.wornHat, figure_.rig.head, picture, b.hats[item - 1], kHatZ, b.hatScales[item - 1]);
    if (hasHair) {
        // An earlier hat may have hidden the hair, so it is shown again first and then hidden
        // after a short wait, while the new hat is growing over it.
        hair->setVisible(true);
        hair->runAction(kit::seq({kit::wait(kHairOffSeconds), kit::hide()}));
    }
    BabyGetshappy();
    celebrate();
    ShowNextButton();
}

// Follows the same pattern as the pants: 0 hides, a number out of range changes nothing, and a
// valid one replaces the pair on the body.
void DressupScene::createshoes(int item) {
    if (item == 0) {
        state_.wornShoes->setVisible(false);
        return;
    }
    if (!validItem(item)) return;
    putOn(state_.wornShoes, figure_.rig.body, kit::pic(kShoe, item), kShoesAt[item - 1], kShoesZ, 1.f);
    BabyGetshappy();
    ShowNextButton();
}

// --- next button ------------------------------------------------------------------

void DressupScene::ShowNextButton() {
    Sprite* next = nodes_.nextButton;
    if (next->opacity() == 255) return;
    // A second choice while the button is still fading in starts its coming-in
    // over instead of stacking a second set of loops that fight over its scale.
    next->stopAllActions();
    // One second of fading, then six quick pulses of 0.2 seconds each, 2.2 seconds in all.
    // onTouchesBegan accepts the button only at opacity 255, so a tap during the fade does
    // nothing.
    next->runAction(kit::seq({kit::fadeIn(1), kit::repeat(6, {kit::scaleTo(0.1, 0.8f), kit::scaleTo(0.1, 1.f)})}));
    // A separate endless loop of three seconds: two of rest, then one slow pulse.
    next->runAction(kit::forever({kit::wait(2), kit::scaleTo(0.5, 0.8f), kit::scaleTo(0.5, 1.f)}));
    kit::sound::play(kNextSound);
}

void DressupScene::finishDressing() {
    DressupNodes& n = nodes_;
    kit::sound::play(kit::sound::kButton);
    // Opacity 0 also switches the button off, because onTouchesBegan asks for 255; a second tap
    // cannot run this method again.
    n.nextButton->setOpacity(0);
    for (const auto& grid : grids_) {
        if (!grid->isVisible()) continue;
        // Only the width shrinks to 0 while the height stays at 1, so the strip folds sideways.
        grid->runAction(kit::seq({kit::call([this] { PlayPopUpSound(); }), kit::scaleTo(kFoldSeconds, 0.f, 1.f)}));
    }
    const int count = static_cast<int>(categoryButtons_.size());
    // The last button leaves first: with four buttons, index 3 waits one step and index 0 waits
    // four.
    for (int j = count - 1; j >= 0; --j) {
        categoryButtons_[static_cast<size_t>(j)]->runAction(
            kit::seq({kit::wait((count - j) * kButtonsLeaveStep), kit::call([this] { PlayPopUpSound(); }),
                      kit::scaleTo(kPopSeconds, 0.f)}));
    }
    state_.toysEnabled = false;
    // Set at once rather than when the fold ends, because the grids stay visible while folding and
    // chooseItem would still find items in them.
    state_.dressingFinished = true;
    for (Sprite* button : {n.cameraButton, n.paintButton}) {
        button->runAction(kit::seq({kit::wait(kPhotoButtonsAfter), kit::call([this] { PlayPopUpSound(); }),
                                    kit::scaleTo(kPopSeconds, 1.f)}));
    }
    state_.wobbleStopped = true;
    kit::sound::play(kCheerSound);
}

// --- toys -------------------------------------------------------------------------

void DressupScene::bounceFootball() {
    DressupNodes& n = nodes_;
    // onTouchesBegan bounces the ball only while its tag is 1, so clearing it keeps a second
    // bounce from starting on top of this one.
    n.football->setTag(0);
    const float x = kFootball.x, rest = kFootball.y;
    n.football->runAction(kit::seq({kit::moveTo(0.6, {x, 456.0f}), kit::moveTo(0.54, {x, rest}), kit::moveTo(0.4, {x, 266.0f}),
                                    kit::moveTo(0.36, {x, rest}), kit::call([this] { FootBallMoveCompleted(); })}));
    // Uses the same four durations as the ball, 1.9 seconds in total, so the shadow is smallest at
    // the top of each bounce and full size at each landing. Change both together.
    n.footballShadow->runAction(
        kit::seq({kit::scaleTo(0.6, 0.6f), kit::scaleTo(0.54, 1.f), kit::scaleTo(0.4, 0.9f), kit::scaleTo(0.36, 1.f)}));
    kit::sound::play(kit::sound::kButton);
}

void DressupScene::bounceLetterBlock() {
    DressupNodes& n = nodes_;
    // The tag sits on the hit area while the block itself is what moves, so this is the node whose
    // tag onTouchesBegan checks.
    n.letterBlockHitArea->setTag(0);
    n.letterBlock->runAction(kit::seq({kit::moveTo(0.5, kLetterBlockUp), kit::moveTo(0.3, kLetterBlock),
                                       kit::call([this] { BlockToyMoveCompleted(); })}));
    kit::sound::play(kit::sound::kButton);
}
