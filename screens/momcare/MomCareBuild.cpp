// The mom-care screen's layout, one call per node in build order: the room
// and the cat, the towel and the sweat, the stethoscope and the heart, the
// cream, the bar, sparkle, home button and overlay, the x-ray, the dialogue
// and hint, the fruit chooser and games, and the wish bubble.
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/RandomIdioms.h"
#include "screens/momcare/MomCareLayout.h"
#include "screens/momcare/MotherCareScene.h"
#include "screens/momcare/XraySkeleton.h"

using namespace momcare;

// Has to run before the towel, stethoscope and cream steps, since the sweat, the target mark and
// the cream blob are all children of the body. Children are placed in the body's own space and
// stretch with it as it breathes.
void MotherCareScene::buildCat() {
    MomCareNodes& n = nodes_;
    n.background = kit::put(this, "momycare/bg.jpg", kBackground, 0);
    // Breathing: only the height changes, 2% up over 2 seconds and back over 1.5, so one breath
    // takes 3.5 seconds.
    n.body = kit::put(this, "momycare/cat_body.png", kBody, 0)
                 .run(kit::forever({kit::scaleTo(2, 1.f, 1.02f), kit::scaleTo(1.5, 1.f, 1.f)}));
    // One blink cycle lasts 3 + 0.1 + 0.5 + 0.1 = 3.7 seconds. eyesShut() pauses this loop and
    // forces the lids opaque, and eyesOpen() resumes it.
    n.eyelids = kit::put(n.body, "momycare/cat mommy_eyelids.png", kEyelidsInBody, 1)
                    .opacity(0)
                    .run(kit::forever({kit::wait(3), kit::fadeIn(0.1), kit::wait(0.5), kit::fadeOut(0.1)}));
    // The anchor is the middle of the right edge, so the tail swings about that end, and z -1
    // draws it behind the body.
    n.tail = kit::put(n.body, "momycare/cat_tail.png", kTailInBody, -1).anchor(kTailAnchor.x, kTailAnchor.y).hidden();
    n.eatingFace = kit::put(n.body, "momycare/mom_eat.png", kFaceInBody, 0).hidden();
    n.sadFace = kit::put(n.body, "momycare/mom_sad.png", kFaceInBody, 0).hidden();
    // Needs n.tail, as it runs the wag on it. Each wag ends by calling RotateTail() again, so one
    // call keeps it going.
    RotateTail();
}

void MotherCareScene::buildTowel() {
    MomCareNodes& n = nodes_;
    const Size win = state_.winSize;
    n.tray = kit::put(this, "momycare/tools/tray.png", {320, 0}, 1).opacity(255);
    // The height is known only once the sprite exists, hence the second placing: at half its
    // height, a centred sprite stands with its lower edge on y 0. A tray 120 high would go to y
    // 60.
    n.tray->setPosition(320, n.tray->contentSize().height / 2);
    n.towelPanel = kit::put(this, "momycare/tools/towel_panel.png", kTowelHome, 1);
    state_.towelHome = kTowelHome;
    n.towel = kit::put(this, "momycare/tools/Bath_towel2.png", {kTowelFraction.x * win.width, kTowelFraction.y * win.height},
                       1)
                  .hidden();
    createSweat();
    n.foreheadArrow = kit::put(this, "cleaningscene/coldtowel/arrow_icon.png", kForeheadArrow, 2)
                          .hidden()
                          .run(kit::forever({kit::scaleTo(0.5, 0.9f), kit::scaleTo(0.7, 1.f)}));
}

void MotherCareScene::buildStethoscope() {
    MomCareNodes& n = nodes_;
    const Size win = state_.winSize;
    n.stethoscopePanel = kit::put(this, "momycare/tools/stetho_panel.png", kStethoscopePanel, 1);
    n.stethoscope = kit::put(this, "momycare/tools/stethoscope.png", kStethoscopeHome, 1)
                        .anchor(kStethoscopeAnchor.x, kStethoscopeAnchor.y)
                        .hidden();
    state_.stethoscopeHome = kStethoscopeHome;
    const Size s = n.stethoscope->contentSize();
    // The box is a child of the stethoscope and travels with it. For a picture 200 high it sits at
    // 0.965 * 200 = 193, close to the top.
    n.chestPiece = kit::putBox(n.stethoscope, kChestPieceBox, {s.width / 2, kChestPieceHeightFraction * s.height}, 0);
    n.heart = kit::put(this, "momycare/tools/heart.png", {kHeartFraction.x * win.width, kHeartFraction.y * win.height}, 0)
                  .hidden()
                  .run(kit::forever({kit::scaleTo(0.5, 1.3f), kit::scaleTo(0.5, 1.f)}));
    n.targetMark = kit::put(n.body, "common/bandich_mark.png", kTargetMarkInBody, 1).hidden();
}

void MotherCareScene::buildCream() {
    MomCareNodes& n = nodes_;
    // The closed and open tubes share one home, and only the closed one shows at first;
    // onTouchesBegan() lets the cream be picked up only while the closed one is visible.
    n.creamClosed = kit::put(this, "momycare/tools/rash_cream closed.png", kCreamHome, 1);
    n.creamOpen = kit::put(this, "momycare/tools/rash_cream open.png", kCreamHome, 1).hidden();
    state_.creamHome = kCreamHome;
    n.creamBlob = kit::put(n.body, "momycare/tools/rash cream_ splash.png", kSoreSpotInBody, 0).hidden();
    // The two moves cancel out, so the hand rubs to and fro without drifting from its place.
    n.rubbingHand = kit::put(this, "cleaningscene/rashcream/hand_for cream.png", kRubbingHand, 1)
                        .hidden()
                        .run(kit::forever({kit::moveBy(0.25, {50, 0}), kit::moveBy(0.25, {-50, 0})}));
}

void MotherCareScene::buildFurniture() {
    MomCareNodes& n = nodes_;
    const Size win = state_.winSize;
    bar_.build(this, {kBarFrameFraction.x * win.width, kBarFrameFraction.y * win.height},
               Vec2{kBarFillFraction.x * win.width, kBarFillFraction.y * win.height} + kBarFillShift, 2);
    n.sparkle = engine::ParticleSystem::create("common/mothercareparticle.plist");
    n.sparkle->setPosition(kSparkle);
    addChild(n.sparkle, 10);
    // Stopped at once so that nothing sparkles on entry; celebrate() restarts it with
    // resetSystem().
    n.sparkle->stopSystem();
    home_.build(this, 0);
    n.overlay = kit::put(this, "dressupscene/blackbg.png", kDimOverlay, kOverlayRestZ).hidden();
}

void MotherCareScene::buildXray() {
    MomCareNodes& n = nodes_;
    n.xrayTool = kit::put(this, "momycare/xray/xray.png", kXrayHome, 2);
    state_.xrayHome = kXrayHome;
    // Anchored at its lower left corner, so its position means that corner and not its centre.
    n.xrayWindow = kit::put(this, "momycare/xray/xraywindow.png", kXrayHome, 0).anchor(0, 0).hidden();
    const Size w = n.xrayWindow->contentSize();
    // Turns the wanted centre into the matching corner position by taking off half the size. A
    // window of 200 by 300 gives (320.794, 194.61).
    state_.revealPoint = {kRevealCentre.x - w.width / 2, kRevealCentre.y - w.height / 2};
    // Added after the window, so it draws over the window's glass.
    n.xray = XraySkeleton::create();
    if (n.xray) addChild(n.xray, 0);
}

void MotherCareScene::buildFruit() {
    MomCareNodes& n = nodes_;
    state_.dialogueNumber = kit::chooseOneOf(2) + 1;
    // Scale 0 makes closed() in the touch handlers count the dialogue as closed, so the tools can
    // be used from the start.
    n.dialogue = kit::put(this, kit::pic("momycare/dialogue/%d.png", state_.dialogueNumber), kDialogue, 4)
                     .opacity(0)
                     .scale(0);
    n.hintHand = kit::put(this, "CareScene/hand.png", kHintHand, 1).hidden().rotation(kHintHandRotation);
    chooser_.build(this, 4);

    // The host takes the overlay and the eating face as they are now, so buildFurniture() and
    // buildCat() must have run before this.
    kit::FruitHost host;
    host.layer = this;
    host.overlay = n.overlay;
    host.mouth = n.eatingFace;
    host.bite = [this](kit::Fruit, std::function<void()> chewed) {
        sadFace(false);
        engine::Sprite* face = nodes_.eatingFace;
        // Stops a bite still in progress, or two sequences would switch the same face on and off
        // against each other. The new one flashes it 4 times in 4 * 0.25 = 1 second, ends with it
        // hidden and then calls chewed.
        face->stopAllActions();
        face->runAction(kit::seq({kit::repeat(4, {kit::wait(0.125), kit::show(), kit::wait(0.125), kit::hide()}),
                                  kit::call(std::move(chewed))}));
    };
    host.finished = [this](kit::Fruit) { fruitFinished(); };
    fruit_ = kit::FruitGames(kFruitLayout, host);
    CreateFruitsMiniGame();
    CreateBananaMinigame();
    CreateOrangeMinigame();
}

// The bubble is built first because both wish pictures become its children. They share one spot
// and start hidden; the returned sprites are what the wish code later hands to wish_ to show or
// fulfil.
void MotherCareScene::buildWishBubble() {
    MomCareNodes& n = nodes_;
    wish_.build(this, kBubble, 0);
    n.bubbleTowel = wish_.addWish(
        kit::put(wish_.bubble(), "momycare/tools/towel_panel.png", kWishInBubble, 0).scale(kWishScale).hidden());
    n.bubbleFruit = wish_.addWish(
        kit::put(wish_.bubble(), "momycare/tools/appletable.png", kWishInBubble, 0).scale(kWishScale).hidden());
}

// Puts a full, opaque set of drops on the body, removing any old ones first, as init() already
// comes here twice: through buildTowel() and through ShowSwetThinking(). kWipeFull is worked out
// from this opacity and drop count, so a change to either must be carried over to it. kSweatDrops
// must not exceed the number of points.
void MotherCareScene::createSweat() {
    for (const auto& drop : drops_) drop->removeFromParent();
    drops_.clear();
    for (int i = 0; i < kSweatDrops; ++i) {
        drops_.emplace_back(kit::put(nodes_.body, "BathScene/tools/drop.png", kSweatPoints[static_cast<size_t>(i)], 0)
                                .scale(kDropScale)
                                .opacity(255));
    }
}
