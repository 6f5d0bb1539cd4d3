// The wish cycle of Feed time: the screen sets which wish comes next (the
// tissue, the milk, a named cookie) and any other turn draws one at random
// among the milk with crying, cookies in general and fruit. A wish falling
// due while the milk panel is open is lost. Also the baby's happy reaction,
// its head motion and its chewing.
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/RandomIdioms.h"
#include "kit/Sound.h"
#include "screens/feed/FeedLayout.h"
#include "screens/feed/FeedingScene.h"

using namespace feed;

namespace {

// Indices of the wishes in the cycle.
enum : int { kTissue, kMilk, kNamedCookie, kMilkCrying, kAnyCookie, kFruit };
// The turn that wishes for milk (the tools have come in).
constexpr int kMilkTurn = 2;

constexpr const char* kWishSound = "sounds/wish_bubble.mp3";

}  // namespace

void FeedingScene::setUpWishCycle() {
    const FeedNodes& n = nodes_;
    cycle_.build(&bubble_,
                 {.timeline = this,
                  .paused = [this] { return milkPanelOpen() || (cryingForMilk() && cycle_.turn() != kMilkTurn); },
                  .popSound = [this] { PlayPopUpSound(); },
                  .uniform = [] { return kit::random01(); },
                  .growSeconds = kBubbleGrow,
                  .counting = false},
                 {
                     {n.tissueWish, {}},
                     {n.milkWish, {}},
                     {nullptr, [this] { nameCookie(); }},
                     {n.milkWish, [this] { cryForMilk(); }},
                     {nullptr,
                      [this] {
                          showCookieWish(kit::put(bubble_.bubble(), "FeedingTime/panel_cookies.png", kCookieWishIcon, 0)
                                             .scale(0.9f));
                      }},
                     {n.fruitWish, {}},
                 },
                 // nextWish 1, 2 and 3; any other value draws one of three.
                 {kit::WishTurn{{kTissue}}, kit::WishTurn{{kMilk}}, kit::WishTurn{{kNamedCookie}}},
                 kit::WishTurn{{kMilkCrying, kAnyCookie, kFruit}});
    cycle_.setTurn(0);
}

void FeedingScene::ShowRandomThinking() { cycle_.ShowRandomThinking(); }

// From the build, and from a cry for milk, until the drink: the tears run.
// Meanwhile only the milk is wished; any other wish falling due is lost, so
// the milk wish stays in the bubble and no second cry starts over the first.
bool FeedingScene::cryingForMilk() const { return nodes_.tears.running(); }

// The cookie wish's picture is a new sprite each time; the bubble's list follows it.
void FeedingScene::showCookieWish(engine::Sprite* icon) {
    icon->setVisible(true);
    nodes_.cookieWish = bubble_.replaceWish(nodes_.cookieWish, icon);
}

void FeedingScene::nameCookie() {
    const int cookie = cycle_.drawOneOf(kCookies) + 1;
    showCookieWish(
        kit::put(bubble_.bubble(), kit::pic("FeedingTime/cookies/cookie_%d.png", cookie), kCookieWishIcon, 0).scale(0.9f));
    state_.wishedCookie = cookie;
    kit::sound::play(kWishSound);
}

void FeedingScene::cryForMilk() {
    state_.feederEnabled = true;
    CreateFeederMiniGame();
    nodes_.tears.setVisible(true);
    rig_.setMouth(kit::Mouth::Surprised);
    rig_.eyelids->stopAllActions();
    rig_.eyelids->setOpacity(255);
    kit::sound::loop(kit::MilkGame::kCry);
}

void FeedingScene::BabyGetshappy() {
    // A crying baby is not happy.
    if (rig_.surprisedLips->isVisible()) return;
    rig_.happyReaction();
}

void FeedingScene::rotatehead() {
    const kit::HeadMotion motion = rig_.tiltNodOrHop(kHeadRest, kit::HighChairSeating::kSeatPoint);
    if (motion == kit::HeadMotion::Nod || motion == kit::HeadMotion::Hop) BabyGetshappy();
}

// The happy face and the lips take turns four times, then `chewed`: at the
// end of the happy face's flicker (a cookie), or on a timeline of its own
// (`apart`, a fruit piece), so that a drink or a cry for milk stopping the
// mouth's flicker does not lose the end of the fruit.
//
// While the crying mouth shows (a baby crying for milk eats a fruit piece or
// a cookie) the flicker shows neither face: the crying mouth stays alone.
void FeedingScene::chew(const std::function<void()>& chewed, bool apart) {
    const auto step = [] { return kit::wait(kChewStep); };
    const auto showUnlessCrying = [this](engine::Sprite* face) {
        return kit::call([this, face] { face->setVisible(!rig_.surprisedLips->isVisible()); });
    };
    engine::Action* flicker = kit::repeat(kChews, {step(), showUnlessCrying(rig_.happyFace), step(), kit::hide()});
    if (apart) {
        rig_.happyFace->runAction(flicker);
        nodes_.foodOnMouth->runAction(kit::seq({kit::wait(kChews * 2 * kChewStep), kit::call(chewed)}));
    } else {
        rig_.happyFace->runAction(kit::seq({flicker, kit::call(chewed)}));
    }
    rig_.normalLips->runAction(kit::repeat(kChews, {step(), kit::hide(), step(), showUnlessCrying(rig_.normalLips)}));
}
