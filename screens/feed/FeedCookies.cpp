// The cookies of Feed time: the cookie panel brings the tray down and the
// baby names the cookie it wants; a cookie taken from the tray and carried to
// the mouth is eaten bite by bite when it is the one named, and refused with
// a shake of the head when it is not.
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/feed/FeedLayout.h"
#include "screens/feed/FeedingScene.h"

using namespace feed;

namespace {
constexpr const char* kPickUpSound = "sounds/birthday_candle pick up.mp3";
constexpr const char* kEatSound = "sounds/mom care_eat.mp3";
constexpr const char* kWrongSound = "sounds/wrongcookie.mp3";
constexpr float kShake = 3;
constexpr double kShakeStep = 0.1;
}  // namespace

void FeedingScene::openCookieTray() {
    engine::Sprite* tray = nodes_.cookieTray;
    kit::sound::play(kit::sound::kToolPickUp);
    PlayToolComingSound();
    tray->stopAllActions();
    tray->runAction(kit::moveTo(kTrayMove, {tray->contentSize().width / 2 - kTrayInset, 960 / 2 - kTrayOpenBelowMiddle}));
    cycle_.setTurn(3);
    // Every wish still pending is dropped for the named cookie.
    stopAllActions();
    cycle_.scheduleNext(kNamedCookieAfter);
}

void FeedingScene::closeCookieTray() {
    kit::sound::play(kit::sound::kToolPickUp);
    sendTrayUp();
}

void FeedingScene::sendTrayUp() {
    engine::Sprite* tray = nodes_.cookieTray;
    tray->stopAllActions();
    PlayToolComingSound();
    const engine::Size size = tray->contentSize();
    tray->runAction(kit::moveTo(kTrayMove, {size.width / 2 - kTrayInset, 960 + size.height}));
}

void FeedingScene::takeCookie(engine::Sprite* cookie) {
    FeedNodes& n = nodes_;
    if (n.cookieInHand) n.cookieInHand->removeFromParent();
    n.cookieInHand = kit::put(this, kit::pic("FeedingTime/cookies/cookie_%d.png", cookie->tag()),
                              cookie->parent()->convertToWorldSpace(cookie->position()), 3)
                         .tag(1);
    kit::sound::play(kPickUpSound);
    state_.pickedCookie = cookie->tag();
}

void FeedingScene::dragCookie(Vec2 p) {
    nodes_.cookieInHand->setPosition(p);
    if (!kit::hits(rig_.normalLips, p)) return;
    if (state_.pickedCookie != state_.wishedCookie) {
        refuseCookie();
    } else {
        eatCookie();
    }
}

void FeedingScene::refuseCookie() {
    engine::Sprite* cookie = nodes_.cookieInHand;
    cookie->setTag(0);
    cookie->setVisible(false);
    rig_.head->stopAllActions();
    rig_.head->runAction(kit::seq({kit::rotateTo(kShakeStep, kShake), kit::rotateTo(kShakeStep, -kShake),
                                   kit::rotateTo(kShakeStep, kShake), kit::rotateTo(kShakeStep, -kShake),
                                   kit::rotateTo(0, 0)}));
    kit::sound::play(kWrongSound);
}

void FeedingScene::eatCookie() {
    const FeedNodes& n = nodes_;
    sendTrayUp();
    state_.wishedCookie = 0;
    n.cookieInHand->setTag(0);
    n.cookieInHand->setPosition(rig_.head->convertToWorldSpace(rig_.normalLips->position()));
    n.cookieInHand->runAction(kit::scaleTo(kSwallow, 0.f));
    chew([this] { CookieEated(); }, false);
    kit::sound::play(kEatSound);
    n.foodOnMouth->setColor(kCookieStain[static_cast<size_t>(state_.pickedCookie - 1)]);
    n.foodOnMouth->runAction(kit::fadeIn(kStainFadeIn));
}

void FeedingScene::CookieEated() {
    bubble_.fulfil(nodes_.cookieWish, kBubbleClose);
    rotatehead();
    cycle_.setTurn(1);
    cycle_.scheduleNext(0);
}
