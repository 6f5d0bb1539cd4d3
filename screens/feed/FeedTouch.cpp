// The Feed-time screen's three touch handlers. Each runs its tests in a fixed
// order on the first touch of the set; a test that passes runs its branch and
// the later tests still run.
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/feed/FeedLayout.h"
#include "screens/feed/FeedingScene.h"

using namespace feed;

namespace {
constexpr kit::EyeFollow kEyes{.gainX = 15.f, .gainY = 10.f, .returnSeconds = kReturnEyes};
}  // namespace

void FeedingScene::onTouchesBegan(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const FeedNodes& n = nodes_;
    const FeedState& s = state_;

    // Leaving stops every sound effect of the screen before the click.
    if (!milkPanelOpen()) home_.tapped(p);
    seatingBegan(p);
    // The bib stays on the table while the milk panel or the apple board is up.
    if (kit::hits(n.bibIcon, p) && !milkPanelOpen() && !appleBoardOpen()) pickUpBib();
    // Passing these tests is not enough to lift the panel: pickUpFeeder flashes the bib's hint
    // hand and leaves the panel's tag alone until the bib is on the baby.
    if (n.feederPanel->isVisible() && s.feederEnabled && !milkPanelOpen() && !fruitBoardUp() && kit::hits(n.feederPanel, p))
        pickUpFeeder();
    milk_.touchBegan(p);
    if (kit::hits(n.tissueBox, p) && n.tissueBox->isVisible() && s.tissueEnabled && !milkPanelOpen()) {
        // Before the first drink there is nothing to wipe, so the hint hand points to the feeder
        // instead.
        if (s.hasFed) pickUpTissue();
        else flash(n.feederHintHand);
    }
    fruitBegan(p);
    for (const auto& cookie : cookies_) {
        if (!kit::hits(cookie, p)) continue;
        takeCookie(cookie);
        // One touch takes one cookie, even where two overlap; a second would replace the first in
        // cookieInHand.
        break;
    }
    if (kit::hits(n.cookiePanel, p) && !anotherBoardUp()) {
        if (s.hasFed) openCookieTray();
        else flash(n.feederHintHand);
    }
    if (kit::hits(n.cookieTrayOk, p)) closeCookieTray();
}

void FeedingScene::onTouchesMoved(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    const FeedNodes& n = nodes_;

    rig_.followEyes(p, kEyes);
    seatingMoved(p);
    if (n.draggedBib->isVisible()) dragBib(p);
    milk_.touchMoved(*touch);
    // The tag is 1 from pickUpFeeder to dropFeeder. With the carry of (-25, 75), a finger at (200,
    // 100) holds the panel at (175, 175), clear of the fingertip.
    if (dragged(n.feederPanel)) n.feederPanel->setPosition(p + kFeederCarry);
    if (dragged(n.tissue)) dragTissue(p);
    fruitMoved(p);
    if (dragged(n.cookieInHand)) dragCookie(p);
}

void FeedingScene::onTouchesEnded(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const FeedNodes& n = nodes_;

    rig_.returnEyes(kEyes);
    seatingEnded();
    // dragBib hides the dragged bib as soon as it reaches the baby, so lifting the finger after
    // that skips the drop.
    if (n.draggedBib->isVisible()) dropBib();
    if (dragged(n.feederPanel)) dropFeeder();
    milk_.touchEnded();
    // finishWiping clears the tag, so a tissue that has wiped the mouth clean plays its exit
    // undisturbed by the lift.
    if (dragged(n.tissue)) dropTissue();
    fruitEnded();
    if (dragged(n.cookieInHand)) {
        n.cookieInHand->setTag(0);
        n.cookieInHand->setVisible(false);
    }
}
