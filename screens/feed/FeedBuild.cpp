// The Feed-time screen's layout, one call per node in build order: the baby
// (the high chair's pieces are the seating's), the crying face, the bib, the feeder and the milk, the
// stain on the mouth, the tissue, the cookies, the wish bubble, the sparkle
// and the backdrop.
#include "engine/media/ParticleSystem.h"
#include "engine/media/ProgressTimer.h"
#include "kit/Actions.h"
#include "kit/DressupFigure.h"
#include "kit/Place.h"
#include "screens/feed/FeedLayout.h"
#include "screens/feed/FeedingScene.h"

using namespace feed;

namespace {

// Creates the nodes of the feeding screen and leaves them in their starting state, mostly hidden,
// transparent or parked off the left edge. Pointers go into nodes_, rig_ and state_, through which
// the cookie and fruit code later moves and shows them. buildBaby has to run before the methods
// that hang tears, bib, bottle or stain on the rig's body and head.
constexpr const char* kHand = "CareScene/hand.png";
constexpr const char* kBib = "FeedingTime/bib/bib_big.png";
constexpr const char* kTissuePaper = "CareScene/tools/tissue paper.png";
constexpr const char* kTissueBoxPicture = "FirstBirthday/panel_tissuebox.png";

// A hint hand that bobs 30 points up and back forever, invisible until it is flashed.
kit::Placed bobbingHint(engine::Node* layer, Vec2 at) {
    // The two moves are relative and cancel out, so the hand is back at its starting point after
    // each one-second round and never drifts.
    return kit::put(layer, kHand, at, 4)
        .rotation(-130)
        .opacity(0)
        .run(kit::forever({kit::moveBy(0.5, {0, 30}), kit::moveBy(0.5, {0, -30})}));
}

}  // namespace

void FeedingScene::buildBaby() {
    kit::DressupFigure figure = kit::DressupFigure::build(
        this, baby_,
        {.body = kit::HighChairSeating::kBabyHome,
         .bodyZ = 1,
         .headZ = kHeadZ,
         .blink = false,
         .beforeHead = [this](engine::Sprite* body) { seating_.dressBody(body); }});
    // The figure is a local value; the rig and hair piece are kept in members because the later
    // build steps and the feeding code work through them.
    rig_ = figure.rig;
    nodes_.hairPiece = figure.hairPiece;
    // Crying: the eyes stay shut until the first drink.
    rig_.eyelids->setOpacity(255);
}

void FeedingScene::buildCryingFace() {
    FeedNodes& n = nodes_;
    n.tears = kit::putTears(rig_.body, {kLeftTears, kRightTears});
    rig_.surprisedLips =
        kit::put(rig_.head, kit::pic("BathScene/character/%d/lipssurprise.png", baby_), kMouth, 3).scale(kFaceScale);
    // Hidden, not removed: dragCookie and eatCookie still use this sprite to find the mouth.
    rig_.normalLips->setVisible(false);
}

// The bib needs separate sprites because their parents differ: the worn one moves with the body,
// while the icon and the dragged one belong to the screen.
void FeedingScene::buildBib() {
    FeedNodes& n = nodes_;
    n.bibOnBaby = kit::put(rig_.body, kBib, kBibOnBaby, 4).hidden();
    n.bibIcon = kit::put(this, "FeedingTime/bib/panel_bib icon.png", offLeft(kBibIcon.home), 3);
    n.draggedBib = kit::put(this, kBib, kDraggedBib, 3).hidden();
    n.bibHintHand = bobbingHint(this, kBibHintHand);
}

void FeedingScene::buildFeeder() {
    FeedNodes& n = nodes_;
    // The helper returns the panel and fills milkReadyIcon through the pointer; the bottle call
    // below does the same for milkLevel.
    n.feederPanel = kit::MilkGame::putFeederPanel(this, offLeft(kFeederPanel.home), 3, &n.milkReadyIcon);
    n.bottleInMouth = kit::MilkGame::putBottleInMouth(rig_.body, kBottleInMouth, 8, &n.milkLevel);
    n.bottleInMouth->setScale(kBottleInMouthScale);
    // Takes the resting place from the layout, not from the panel, which is still parked off the
    // left edge here.
    state_.feederHome = kFeederPanel.home;
    setUpMilkGame();
    CreateFeederMiniGame();
    bar_.build(this, kBarBack, kBarFill, 9);
    bar_.setProgress(1);
    hidebar();
    n.feederHintHand = bobbingHint(this, kFeederHintHand);
    state_.feederEnabled = true;
}

// The stain starts fully transparent. biteFruit raises its opacity piece by piece and eatCookie
// fades it in, each setting its own colour.
void FeedingScene::buildFoodOnMouth() {
    nodes_.foodOnMouth =
        kit::put(rig_.head, "CareScene/tools/milk on mouth.png", kFoodOnMouth, 2).opacity(0).scale(kFoodOnMouthScale);
    // Until this turns true, a tap on the fruit panel flashes the feeder hint instead of opening
    // the chooser.
    state_.hasFed = false;
}

void FeedingScene::buildTissue() {
    FeedNodes& n = nodes_;
    n.tissue = kit::put(this, kTissuePaper, kTissueBox.home, 3).hidden();
    const engine::Size tissue = n.tissue->contentSize();
    // A child of the tissue, so it follows every drag. Its position is in the tissue's own
    // coordinates: on a tissue 100 by 60 it sits at 50, 30, the middle.
    n.tissueStain = kit::put(n.tissue, kTissuePaper, {tissue.width / 2, tissue.height / 2}, 0).opacity(0);
    n.tissueBox = kit::put(this, kTissueBoxPicture, offLeft(kTissueBox.home), 3);
    // Already waits at the home position, unlike the full box, which starts off the left edge.
    n.emptyTissueBox = kit::put(this, "FirstBirthday/panel_tissuebox_empty.png", kTissueBox.home, 3).hidden();
    state_.tissueHome = n.tissue->position();
    state_.tissueEnabled = true;
}

void FeedingScene::buildCookies() {
    FeedNodes& n = nodes_;
    n.cookiePanel = kit::put(this, "FeedingTime/panel_cookies.png", offLeft(kCookiePanel.home), 3);
    n.cookieTray = kit::put(this, "FeedingTime/cookies/cookies_tray.png", {0, 0}, 2);
    const engine::Size tray = n.cookieTray->contentSize();
    // Parks the tray above the screen, at the same spot sendTrayUp returns it to: a tray 400 high
    // gets y 1360. The x matches the one in openCookieTray, so the tray only moves up and down.
    n.cookieTray->setPosition(tray.width / 2 - kTrayInset, 960 + tray.height);
    n.cookieTrayOk = kit::put(n.cookieTray, "CareScene/toys/scroll_ok button.png", kCookieTrayOk, 1);
    // Cookies count from 1, and the number is both picture number and tag. takeCookie reads the
    // tag to choose the picture in hand, and eatCookie subtracts 1 from it to find the stain
    // colour.
    for (int cookie = 1; cookie <= kCookies; ++cookie) {
        cookies_.emplace_back(kit::put(n.cookieTray, kit::pic("FeedingTime/cookies/cookie_%d.png", cookie),
                                       {kCookieX, kCookieY[static_cast<size_t>(cookie - 1)]}, 1)
                                  .tag(cookie));
    }
    // 0 stands for no cookie. As tags start at 1, a cookie taken while nothing is wished for can
    // never match.
    state_.pickedCookie = state_.wishedCookie = 0;
}

void FeedingScene::buildWishBubble() {
    FeedNodes& n = nodes_;
    // The bubble must exist first, since its sprite is the parent of the wish icons. The pointers
    // kept in nodes_ are what eaten food later hands to fulfil.
    bubble_.build(this, kWishBubble, 2);
    engine::Sprite* b = bubble_.bubble();
    n.milkWish = bubble_.addWish(kit::MilkGame::putMilkWishIcon(b));
    n.milkWish->setVisible(false);
    n.tissueWish = bubble_.addWish(kit::put(b, kTissueBoxPicture, kTissueWishIcon, 1).scale(0.77f).hidden());
    n.fruitWish = bubble_.addWish(kit::put(b, "momycare/tools/appletable.png", kFruitWishIcon, 0).scale(0.7f).hidden());
    n.cookieWish =
        bubble_.addWish(kit::put(b, "FeedingTime/cookies/cookie_1.png", kCookieWishIcon, 0).scale(0.9f).hidden());
    setUpWishCycle();
}

void FeedingScene::buildEffects() {
    FeedNodes& n = nodes_;
    n.sparkle = engine::ParticleSystem::create("FeedingTime/particle_texture.plist");
    n.sparkle->setPosition(kSparkle);
    // Particles grow from 10 to 40 over a life of about half a second, and emission lasts one
    // second, so a burst is gone after roughly a second and a half.
    n.sparkle->setSpeed(250);
    n.sparkle->setStartSize(10);
    n.sparkle->setEndSize(40);
    n.sparkle->setGravity({0, 0});
    n.sparkle->setLife(0.5f);
    n.sparkle->setDuration(1);
    n.sparkle->setStartColor({1.f, 20.f / 255.f, 147.f / 255.f, 1.f});
    n.sparkle->setEndColor({1.f, 105.f / 255.f, 180.f / 255.f, 1.f});
    addChild(n.sparkle, 4);
    // Stopped right away so that no burst shows while the screen is being built.
    n.sparkle->stopSystem();
    // At depth 4 it covers the tools at 3 but stays under the fruit chooser and boards at 5.
    // fruitBegan shows it when the chooser opens.
    n.backdrop = kit::put(this, "dressupscene/blackbg.png", kit::winCentre(), 4).hidden();
}
