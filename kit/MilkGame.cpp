// The milk-making panel: its build, its parts' touches in their order and the
// timelines of pouring, fitting and shaking.
#include "kit/MilkGame.h"

#include <algorithm>

#include "engine/media/Animation.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/SpriteFrameCache.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/ProgressBar.h"
#include "kit/Sound.h"
#include "kit/Touches.h"

namespace kit {
namespace {

using engine::Vec2;

constexpr const char* kPanel = "CareScene/milk/mini game_milk_bg.png";
constexpr const char* kClose = "CareScene/close.png";
constexpr const char* kEmptyBottle = "CareScene/milk/milk bottle_empty.png";
constexpr const char* kPatch = "CareScene/milk/milk bottle_empty_patch.png";
constexpr const char* kFilledBottle = "CareScene/milk/milkbottle_filled.png";
constexpr const char* kNippleOnBottle = "CareScene/milk/nipple_without shadow.png";
constexpr const char* kPowder = "CareScene/milk/milk.png";
constexpr const char* kWater = "CareScene/milk/water in bottle.png";
constexpr const char* kMilk = "CareScene/milk/milk in bottle.png";
constexpr const char* kBoxClosed = "CareScene/milk/milk_box1.png";
constexpr const char* kBoxOpen = "CareScene/milk/milk_box2.png";
constexpr const char* kNipple = "CareScene/milk/nipple.png";
constexpr const char* kWaterBottle = "CareScene/milk/water bottle.png";
constexpr const char* kCap = "CareScene/milk/water bottle_cap.png";
constexpr const char* kHand = "CareScene/hand.png";
constexpr const char* kStream = "BathScene/particle/water.plist";

constexpr const char* kPourMilkSound = "sounds/milk pouring.mp3";
constexpr const char* kPourWaterSound = "sounds/water pouring sound.mp3";
constexpr const char* kGlassSound = "sounds/glass_on table.mp3";
constexpr const char* kShakeSound = "sounds/milk bottle shaking.mp3";

// Panel space.
constexpr Vec2 kClosePos{560.4f, 674.7f};
constexpr Vec2 kBottle{202.4f, 279.3f};
constexpr Vec2 kStreamPos{180.5f, 370.1f};
constexpr Vec2 kWaterFallPos{189.5f, 350.1f};
constexpr Vec2 kBox{434.3f, 337.4f};
constexpr Vec2 kNipplePos{325.3f, 192.6f};
constexpr Vec2 kWaterBottlePos{398.9f, 342.1f};
// One panel width (640) to the right of its place, where the bottle waits until the powder is in.
constexpr Vec2 kWaterBottleOffPanel{640.f + 398.9f, 342.1f};
constexpr Vec2 kWaterBottleLetGo{430.7f, 311.6f};
constexpr Vec2 kCapHintPos{398.9f, 542.2f};
// Added to the bottle mouth, so the tilted water bottle pours from a little right of and below it.
constexpr Vec2 kWaterPourFromMouth{25.f, -35.f};
constexpr float kOffPanelLeft = -640.f;
// Bottle space.
constexpr Vec2 kCapOnBottle{50.1f, 184.3f};
constexpr Vec2 kNippleOnBottlePos{61.0f, 216.3f};
constexpr Vec2 kInBottle{62.1f, 77.6f};
constexpr float kPowderX = 61.3f;
constexpr float kPowderBottom = 48.038f;

// The finger's offsets while dragging the panel's parts.
constexpr Vec2 kCarry{-30.f, 30.f};
constexpr Vec2 kCarryNipple{-40.f, 40.f};

constexpr double kWaterFrameDelay = 1.0 / 7.0;
constexpr float kFlick = 30.f;       // an upward step bigger than this shakes
constexpr uint8_t kShakeStep = 5;    // opacity per flick: 51 flicks from 0 to 255

// The sum is worked out as int and then clamped, so a byte can't wrap: 253 + 5 gives 255, not 2.
// down() does the same at the other end, 3 - 5 giving 0.
uint8_t up(uint8_t v, uint8_t by) { return static_cast<uint8_t>(std::min(255, v + by)); }
uint8_t down(uint8_t v, uint8_t by) { return static_cast<uint8_t>(std::max(0, v - by)); }
// Tag 1 marks a part as held by the finger. A null node counts as not held.
bool inHand(const engine::Node* node) { return node && node->tag() == 1; }

}  // namespace

bool MilkGame::loadFrames() { return engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kFrames); }

// Frame names are numbered from 1 to count. With forever set, the result never finishes, so it
// must be run on its own and not as a step of a sequence.
engine::Action* MilkGame::Animation(int count, std::string_view format, float delay, bool restore, bool forever) {
    engine::Animation* animation = engine::Animation::create({}, delay);
    for (int i = 1; i <= count; ++i) animation->addFrameWithName(pic(format, i));
    animation->setRestoreOriginalFrame(restore);
    engine::Animate* animate = engine::Animate::create(animation);
    if (!forever) return animate;
    return engine::RepeatForever::create(animate);
}

// Must run before CreateFeederMiniGame(), which puts the panel on s_.layer without testing it.
void MilkGame::setup(const MilkScreen& screen, const MilkVariant& variant) {
    s_ = screen;
    variant_ = variant;
}

// Takes the panel's current place and scale into account. The panel must exist, which the touch
// handlers test first.
Vec2 MilkGame::inPanel(Vec2 designPoint) const { return n_.panel->convertToNodeSpace(designPoint); }

// Throws away the old panel, if there is one, and builds a new one with the game back at its
// start. The panel stays at scale 0 until open() is called.
void MilkGame::CreateFeederMiniGame() {
    if (variant_.cryOnBuild) sound::loop(kCry);
    // A bottle being shaken goes with its panel; its progress bar must not stay behind.
    if (inHand(n_.emptyBottle) && s_.bar) s_.bar->hidebar();
    if (n_.panel) n_.panel->removeFromParent();
    // Milk made but not drunk goes with its panel: the feeder panel stops
    // offering the small bottle (and stops pulsing) until the new one is made.
    if (s_.milkReadyIcon && s_.milkReadyIcon->isVisible()) {
        s_.milkReadyIcon->setVisible(false);
        if (s_.feederPanel) {
            // The pulse may be stopped anywhere between 0.95 and 1, so the scale is set back by
            // hand.
            s_.feederPanel->stopAllActions();
            s_.feederPanel->setScale(1);
        }
    }
    MilkPanelNodes& n = n_;
    // The old parts went with the old panel. Clearing their pointers matters at once, because
    // putPowderBox() would otherwise remove a box that is already gone.
    n = {};
    n.panel = put(s_.layer, kPanel, kPanelPosition, variant_.panelZ).scale(0).opacity(255);
    n.close = put(n.panel, kClose, kClosePos, 0);
    n.emptyBottle = put(n.panel, kEmptyBottle, kBottle, 0);

    n.powderStream = engine::ParticleSystem::create(kStream);
    n.powderStream->setPosition(kStreamPos);
    // With no launch speed and a downward pull, the grains simply fall. The stream stays stopped
    // until the box is tilted.
    n.powderStream->setSpeed(0);
    n.powderStream->setGravity({0, -150});
    n.panel->addChild(n.powderStream, 0);
    n.powderStream->stopSystem();

    n.waterFall = engine::createSpriteWithFrameName(pic(kWaterFrame, 1));
    n.waterFall->setPosition(kWaterFallPos);
    n.panel->addChild(n.waterFall, 0);
    // The two frames alternate without end, even while the water is invisible. Pouring then needs
    // no more than a change of opacity.
    n.waterFall->runAction(Animation(2, kWaterFrame, static_cast<float>(kWaterFrameDelay), false, true));
    n.waterFall->setOpacity(0);

    // Lies at the same place as the empty bottle and is added after it, so it covers it until the
    // nipple is picked up.
    n.bottlePatch = put(n.panel, kPatch, kBottle, 0);
    const engine::Size bottle = n.emptyBottle->contentSize();
    // The contents are children of the empty bottle and move with it. Shaking sets the parent's
    // opacity to 0 while they stay in view, so opacity must not pass down to children.
    n.filledBottle = put(n.emptyBottle, kFilledBottle, {bottle.width / 2, bottle.height / 2}, 0).opacity(0);
    n.fittedNipple = put(n.emptyBottle, kNippleOnBottle, kNippleOnBottlePos, 0).hidden();
    // Anchored at its lower edge, so that growing from 0.7 to full height in dropPowder() raises
    // the top and leaves the bottom still.
    n.powder = put(n.emptyBottle, kPowder, {0, 0}, 1).anchor(0.5f, 0.f).scaleY(0.7f).opacity(0);
    n.powder->setPosition(kPowderX, kPowderBottom - n.powder->contentSize().height / 2);
    n.waterLevel = engine::ProgressTimer::create(engine::Sprite::create(kWater));
    n.waterLevel->setBarChangeRate({0, 1});
    n.waterLevel->setMidpoint({1, 0});
    n.waterLevel->setPercentage(0);
    n.waterLevel->setPosition(kInBottle);
    n.emptyBottle->addChild(n.waterLevel, 1);
    n.milk = put(n.emptyBottle, kMilk, kInBottle, 1).opacity(0);

    putPowderBox(kBoxClosed, false);
    n.powderBox->setOpacity(255);
    n.nipple = put(n.panel, kNipple, kNipplePos, 0);
    const engine::Size nipple = n.nipple->contentSize();
    n.nippleGlow = put(n.nipple, kNippleOnBottle, {nipple.width / 2, nipple.height / 2}, 0).opacity(0);
    n.cappedBottle = put(n.panel, kWaterBottle, kWaterBottleOffPanel, 0);
    n.cap = put(n.cappedBottle, kCap, kCapOnBottle, 1);
    // A second cap on the panel itself, because the first is a child of the capped bottle and
    // vanishes when that is hidden.
    n.flyingCap = put(n.panel, kCap, kCapOnBottle, 1).hidden();
    n.openBottle = put(n.panel, kWaterBottle, kWaterBottlePos, 0).hidden();
    n.capHintHand = put(n.panel, kHand, kCapHintPos, 3)
                        .hidden()
                        .rotation(-130)
                        .run(forever({moveBy(0.5, {0, -30}), moveBy(0.5, {0, 30})}));

    // Back to the starting steps. nippleStep and shakeStep are later switched on by the timelines,
    // through StartNippleDrag() and StartFeederDrag().
    steps_ = {};
    steps_.milkPending = true;
    if (variant_.hideBackdropOnBuild && s_.backdrop) s_.backdrop->setVisible(false);
}

// Changes the picture by replacing the sprite, which also puts the box back at kBox and drops any
// action on the old one. Pointers to the old box must not be kept. The parameter hides the helper
// function of the same name in here.
void MilkGame::putPowderBox(const char* picture, bool inHand) {
    if (n_.powderBox) n_.powderBox->removeFromParent();
    n_.powderBox = put(n_.panel, picture, kBox, 0).tag(inHand ? 1 : 0);
}

void MilkGame::open() const {
    if (s_.backdrop) s_.backdrop->setVisible(true);
    if (n_.panel) n_.panel->runAction(scaleTo(0.2, 1.f));
}

// False while the panel is still growing, and again as soon as it starts to shrink.
bool MilkGame::isOpen() const { return n_.panel && n_.panel->scale() >= 1.f; }

void MilkGame::stopEffects() const {
    // Stops everything, then restarts the loops that should go on, judged by what is visible:
    // tears for crying, the bottle in the mouth for sucking.
    sound::stopAll();
    if (s_.leftTears && s_.leftTears->isVisible()) sound::loop(kCry);
    if (s_.bottleInMouth && s_.bottleInMouth->isVisible()) sound::loop(kSucking);
}

// --- touches ---------------------------------------------------------------------

void MilkGame::touchBegan(Vec2 p) {
    MilkPanelNodes& n = n_;
    if (!n.panel) return;
    // The tests from here on are separate, not a chain of else, so one press may act on several
    // overlapping parts.
    if (steps_.shakeStep && hits(n.emptyBottle, p)) {
        if (s_.bar) s_.bar->showbar();
        // The handle is kept so that touchEnded() can stop this one loop and leave the others
        // playing.
        shakeSound_ = sound::loop(kShakeSound);
        n.filledBottle->setOpacity(255);
        n.emptyBottle->setOpacity(0);
        n.emptyBottle->setTag(1);
    }
    if (steps_.powderStep && hits(n.powderBox, p)) {
        putPowderBox(kBoxOpen, true);
        sound::play(sound::kToolPickUp);
    }
    // Tested before the cap on purpose or not, the order counts: the cap's press shows this bottle
    // at the capped one's place, and a later test could let the same press pick it up too.
    if (steps_.waterStep && n.openBottle->isVisible() && hits(n.openBottle, p)) {
        n.openBottle->setTag(1);
        sound::play(sound::kToolPickUp);
    }
    // The cap counts only while its bottle is on show: once off, the bottle it sat on is hidden.
    if (steps_.waterStep && n.cap->isVisible() && n.cappedBottle->isVisible() && hits(n.cap, p)) {
        n.cappedBottle->setVisible(false);
        n.openBottle->setVisible(true);
        // The cap's position is in the bottle's space, so it goes through world space into the
        // panel's, and the flying cap starts exactly where the fixed one was.
        n.flyingCap->setPosition(inPanel(n.cappedBottle->convertToWorldSpace(n.cap->position())));
        // Up 45 in 0.2 s, a pause of 0.2 s, then a full panel width to the left in 0.35 s: gone
        // after 0.75 s.
        n.flyingCap->runAction(seq({moveBy(0.2, {0, 45}), wait(0.2), moveBy(0.35, {kOffPanelLeft, 0}), hide()}));
        n.flyingCap->setVisible(true);
        n.capHintHand->setVisible(false);
        sound::play(sound::kToolPickUp);
    }
    if (steps_.nippleStep && hits(n.nipple, p)) {
        n.nipple->setTag(1);
        // The nipple stays as the thing dragged and hit-tested, but its child picture is what
        // shows while it is carried.
        n.nipple->setOpacity(0);
        n.nippleGlow->setOpacity(255);
        n.bottlePatch->setVisible(false);
        sound::play(sound::kToolPickUp);
    }
    if (hits(n.close, p)) {
        sound::play(sound::kButton);
        if (s_.backdrop) s_.backdrop->setVisible(false);
        // The panel is shrunk, not removed, so the steps and the bottle's contents are still there
        // when open() brings it back.
        n.panel->runAction(scaleTo(0.2, 0.f));
    }
}

void MilkGame::touchMoved(const engine::Touch& touch) {
    MilkPanelNodes& n = n_;
    if (!n.panel) return;
    const Vec2 p = touch.location;
    if (inHand(n.powderBox)) {
        // The offset is added before the conversion, so the part sits 30 left of and 30 above the
        // finger in design space.
        n.powderBox->setPosition(inPanel(p + kCarry));
        // The drop happens as soon as the box covers the bottle mouth, without waiting for the
        // finger to lift. dropPowder() clears the tag, so further moves neither drag the box nor
        // drop it again.
        if (n.powderBox->boundingBox().containsPoint(kBottleMouth)) dropPowder();
    }
    if (inHand(n.openBottle)) {
        n.openBottle->setPosition(inPanel(p + kCarry));
        if (n.openBottle->boundingBox().containsPoint(kBottleMouth)) dropWater();
    }
    if (inHand(n.nipple)) {
        n.nipple->setPosition(inPanel(p + kCarryNipple));
        // The fitted nipple's place is in the bottle's space, so it is brought into the panel's
        // before the two are compared.
        const Vec2 fitted = inPanel(n.emptyBottle->convertToWorldSpace(n.fittedNipple->position()));
        if (n.nipple->boundingBox().containsPoint(fitted)) fitNipple();
    }
    if (inHand(n.emptyBottle)) shake(touch);
}

// Puts back whatever is still held. A part that has reached its goal has tag 0 by now, so its
// timeline is left alone.
void MilkGame::touchEnded() {
    MilkPanelNodes& n = n_;
    if (!n.panel) return;
    if (inHand(n.powderBox)) putPowderBox(kBoxClosed, false);
    if (inHand(n.openBottle)) {
        n.openBottle->setPosition(kWaterBottleLetGo);
        n.openBottle->setTag(0);
    }
    if (inHand(n.nipple)) {
        n.nipple->setTag(0);
        n.nipple->setOpacity(255);
        n.nippleGlow->setOpacity(0);
        n.nipple->setPosition(kNipplePos);
    }
    if (inHand(n.emptyBottle)) {
        n.emptyBottle->setTag(0);
        if (s_.bar) s_.bar->hidebar();
        // The bottle goes home, but the opacities of milk, water and powder stay, so shaking
        // resumes where it paused.
        n.emptyBottle->setPosition(kBottle);
        n.filledBottle->setOpacity(0);
        n.emptyBottle->setOpacity(255);
        // Only the shaking stops: a crying baby is still heard.
        sound::stop(shakeSound_);
    }
}

// --- the steps ---------------------------------------------------------------------

void MilkGame::dropPowder() {
    MilkPanelNodes& n = n_;
    n.powderBox->setTag(0);
    n.powderBox->setPosition(kBottleMouth);
    // Tilted after 1 s, pouring until 4 s, upright at 4.5 s, and off to the left from 4.75 to 5.75
    // s.
    n.powderBox->runAction(seq({rotateTo(1, -90), call([this] { ShowMilkPourParticle(); }), wait(3),
                                call([this] { StopMilkPourParticle(); }), rotateTo(0.5, 0), wait(0.25),
                                moveTo(1, {kOffPanelLeft, kBottleMouth.y}), hide()}));
    // Runs beside the fade below, both waiting out the 1 s tilt, so the powder rises and appears
    // exactly while the box pours.
    n.powder->runAction(seq({wait(1), scaleTo(3, 1.f, 1.f)}));
    n.powder->runAction(seq({wait(1), fadeIn(3)}));
    // Cleared at once, not at the end, so the box can't be grabbed during its timeline.
    steps_.powderStep = false;
    // The wait of 4.5 s matches the moment the box is upright again. The bottle lands at 5.5 s,
    // when the hand over its cap appears.
    n.cappedBottle->runAction(
        seq({wait(4.5), moveTo(1, kWaterBottlePos), call([this] { PlayGlassonTableSound(); })}));
}

// The same timeline as the powder's, with the sound and the falling water starting after the 1 s
// tilt.
void MilkGame::dropWater() {
    MilkPanelNodes& n = n_;
    n.openBottle->setTag(0);
    const Vec2 at = kBottleMouth + kWaterPourFromMouth;
    n.openBottle->setPosition(at);
    n.openBottle->runAction(seq({rotateTo(1, -90), call([this] { PlayWaterPourSound(); }),
                                 call([this] { ShowWaterPourParticle(); }), wait(3),
                                 call([this] { StopWaterPourParticle(); }), rotateTo(0.5, 0), wait(0.25),
                                 moveTo(1, {kOffPanelLeft, at.y}), hide()}));
    // The level rises from 1 to 4 s, in step with the pouring, and the nipple can be picked up
    // from then on, while the water bottle is still leaving.
    n.waterLevel->runAction(
        seq({wait(1), engine::ProgressFromTo::create(3, 0, 100), call([this] { StartNippleDrag(); })}));
    steps_.waterStep = false;
}

// Swaps the dragged nipple for the one fixed in the bottle, which moves with it from here on.
void MilkGame::fitNipple() {
    MilkPanelNodes& n = n_;
    n.nipple->setTag(0);
    steps_.nippleStep = false;
    n.fittedNipple->setVisible(true);
    n.nipple->setOpacity(0);
    n.nippleGlow->setOpacity(0);
    sound::play(sound::kButton);
    // Two hops of 1 s each. Shaking is allowed after these 2 s, so a press can't pull the bottle
    // away in mid-hop.
    n.emptyBottle->runAction(seq({moveBy(0.5, {0, 100}), moveBy(0.5, {0, -100}), moveBy(0.5, {0, 100}),
                                  moveBy(0.5, {0, -100}), call([this] { StartFeederDrag(); })}));
}

// The bottle follows each move, but mixing advances only on a fast upward one.
void MilkGame::shake(const engine::Touch& touch) {
    MilkPanelNodes& n = n_;
    n.emptyBottle->setPosition(inPanel(touch.location + variant_.shakeOffset));
    // A rise of exactly 30 between two touch positions is not enough. Full opacity means the milk
    // is done.
    if (touch.location.y - touch.previousLocation.y <= kFlick || n.milk->opacity() == 255) return;
    // Milk comes in as water and powder go out. After 10 flicks from the start the milk is at 50
    // and the bar at 50 / 255, about 0.2.
    n.milk->setOpacity(up(n.milk->opacity(), kShakeStep));
    n.waterLevel->setOpacity(down(n.waterLevel->opacity(), kShakeStep));
    n.powder->setOpacity(down(n.powder->opacity(), kShakeStep));
    if (s_.bar) s_.bar->setProgress(static_cast<float>(n.milk->opacity()) / 255.f);
    if (n.milk->opacity() == 255) milkMade();
}

// Ends the panel's game and hands over to the feeder panel on the table, which now offers the
// finished bottle.
void MilkGame::milkMade() {
    sound::play(kDone);
    if (s_.onMilkMade) s_.onMilkMade();
    steps_.shakeStep = false;
    // Lets go of the bottle while the finger is still down: later moves don't shake it, and
    // touchEnded() leaves the filled look alone while the panel shrinks.
    n_.emptyBottle->setTag(0);
    if (s_.bar) s_.bar->hidebar();
    steps_.milkPending = false;
    if (s_.backdrop) s_.backdrop->setVisible(false);
    n_.panel->runAction(scaleTo(0.5, 0.f));
    sound::stopAll();
    // A screen that gives no criesOnceMade test gets the crying; otherwise its answer decides.
    if (!s_.criesOnceMade || s_.criesOnceMade()) sound::loop(kCry);
    if (s_.milkReadyIcon) s_.milkReadyIcon->setVisible(true);
    // Repeats without end, so the panel's actions have to be stopped by FeederSceneCompleted() or
    // by the next build.
    if (s_.feederPanel) s_.feederPanel->runAction(forever({scaleTo(0.5, 0.95f), scaleTo(0.5, 1.f)}));
    if (s_.feederHintHand) {
        if (variant_.feederHint == HintReturn::MadeVisible) s_.feederHintHand->setVisible(true);
        else s_.feederHintHand->setOpacity(255);
    }
}

void MilkGame::ShowMilkPourParticle() {
    if (n_.powderStream) n_.powderStream->start();
    sound::play(kPourMilkSound);
}

void MilkGame::StopMilkPourParticle() {
    if (n_.powderStream) n_.powderStream->stopSystem();
}

void MilkGame::ShowWaterPourParticle() {
    // A fade of no length switches the water on in one step, and the frame animation already
    // running gives it movement.
    if (n_.waterFall) n_.waterFall->runAction(fadeIn(0));
}

void MilkGame::StopWaterPourParticle() {
    if (n_.waterFall) n_.waterFall->runAction(fadeOut(0));
}

void MilkGame::PlayWaterPourSound() { sound::play(kPourWaterSound); }

void MilkGame::PlayGlassonTableSound() {
    // The hint waits for this landing, since the bottle is off the panel before it.
    if (n_.capHintHand) n_.capHintHand->setVisible(true);
    sound::play(kGlassSound);
}

void MilkGame::StartNippleDrag() { steps_.nippleStep = true; }

void MilkGame::StartFeederDrag() {
    steps_.shakeStep = true;
    // Empties the bar before the first shake, as it may still show the progress of an earlier
    // bottle.
    if (s_.bar) s_.bar->setProgress(0);
}

}  // namespace kit
