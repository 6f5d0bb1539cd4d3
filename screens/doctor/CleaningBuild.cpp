// The doctor-care screen's layout, one call per node in build order: the room
// and the sick baby, the wish bubble, the table with the thermometer, the sore
// spots and the cream, the nose and the tissue, the cold towel, the syrup grid
// and dropper, the furniture, the particle effects and the germs game.
#include "engine/media/Label.h"
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "screens/doctor/CleaningLayout.h"
#include "screens/doctor/CleaningScene.h"

using namespace doctor;

namespace {
// Each step hangs its nodes on the layer or on the baby's body and keeps their handles in nodes_
// for the later play. buildBaby has to run before the steps for the spots, the towel and the
// germs, because they use rig_.body as a parent. Much of the set starts hidden, at scale 0 or at
// opacity 0, so it takes its place now and is revealed later. The crying, the wish bubble and the
// runny nose start by themselves.
constexpr const char* kCrying = "sounds/baby_cry.mp3";
// This picture and the next two serve both as a tool on the screen and as a wish in the bubble, so
// a change of path alters both.
constexpr const char* kThermometerPanel = "cleaningscene/thermometer/doctor care_thermo new_panel.png";
constexpr const char* kWetTowel = "cleaningscene/coldtowel/doctor scene_wet towel.png";
constexpr const char* kSyrupPanelPicture = "cleaningscene/syrup/syrupbottle_panel.png";
constexpr const char* kArrow = "cleaningscene/coldtowel/arrow_icon.png";

// Forever: grow to `big` in `up` seconds, back to `small` in `down`.
engine::Action* pulse(float big, float small, double up = kPulse, double down = kPulse) {
    // One round lasts `up` plus `down` seconds. The scale swings between the two values whichever
    // is larger, so pulse(0.5f, 0.6f) goes to 0.5 first and then to 0.6.
    return kit::forever({kit::scaleTo(up, big), kit::scaleTo(down, small)});
}
}  // namespace

void CleaningScene::buildBaby() {
    CleaningNodes& n = nodes_;
    n.background = kit::put(this, "CareScene/bg.jpg", kBackground, 0);
    rig_ = kit::CareBaby::body(this, baby_, kBody, 0);
    n.diaper = kit::put(rig_.body, "CareScene/diapper/baby care_diaper small.png", kDiaperInBody, 1);
    n.hairPatch = kit::CareBaby::addFace(rig_);
    n.tears = kit::putTears(rig_.body, kit::CareBaby::tearPlaces(baby_));
    // The open mouth twice: the surprised lips for later, and the crying mouth
    // that shows while the baby is sick.
    kit::CareBaby::addCryingMouth(rig_);
    // Hidden here because the copy made below is the mouth that shows at first.
    rig_.surprisedLips->setVisible(false);
    engine::Sprite* open = rig_.surprisedLips;
    // Picture and position are read from the surprised lips, so the two mouths coincide and one
    // can replace the other without a jump.
    n.cryingMouth = kit::put(rig_.body, open->pictureName(), open->position(), 3).scale(kit::CareBaby::kFaceScale);
    kit::sound::loop(kCrying);
    // Lifts the finished figure by kLift. The parts added to the body are placed in its space, so
    // they rise with it.
    rig_.body->setPosition(kBody + Vec2{0, kLift});
}

void CleaningScene::buildWishBubble() {
    CleaningNodes& n = nodes_;
    wish_.build(this, kWishBubble, 1);
    engine::Sprite* bubble = wish_.bubble();
    // The sound sits between the wait and the growth, so it is heard just as the bubble starts to
    // open.
    bubble->runAction(
        kit::seq({kit::wait(kWishFirstShows), kit::call([this] { PlayPopUpSound(); }), kit::scaleTo(kWishGrows, 1)}));
    // The one wish left visible, so the bubble opens with the thermometer; the towel and the syrup
    // are added hidden.
    n.wishThermometer =
        wish_.addWish(kit::put(bubble, kThermometerPanel, kWishThermometer, 0).scale(kWishThermometerScale));
    n.wishTowel = wish_.addWish(kit::put(bubble, kWetTowel, kWishTowel, 0).scale(kWishTowelScale).hidden());
    n.wishSyrup = wish_.addWish(kit::put(bubble, kSyrupPanelPicture, kWishSyrup, 0).scale(kWishSyrupScale).hidden());
}

void CleaningScene::buildThermometer() {
    CleaningNodes& n = nodes_;
    n.table = kit::put(this, "CareScene/table.png", {320, 0}, 1);
    // The height is known only once the picture is loaded, so the table is moved in a second step.
    // Half the height puts its lower edge on the bottom of the screen: a table 200 high gets y =
    // 100.
    n.table->setPosition(320, n.table->contentSize().height / 2);
    n.thermometerPanel = kit::put(this, kThermometerPanel, kThermometer, 3);
    n.thermometer =
        kit::put(this, "cleaningscene/thermometer/doctor care_thermo new_in hand.png", kThermometer, 3).hidden();
    // A child of the thermometer in hand, so the tip box follows every drag, while the arm target
    // below stays fixed on the layer.
    n.thermometerTip = kit::putBox(n.thermometer, kThermometerTipSize, kThermometerTipInHand, 1);
    n.armTarget = kit::putBox(this, kArmTargetSize, kArmTarget, 3);
    n.thermometerScale = kit::put(this, "cleaningscene/thermometer/theromscale.png", kThermometerScale, 0).hidden();
    n.thermometerBar =
        kit::put(this, "cleaningscene/thermometer/thermobar.png", kThermometerBar, 0).anchor(0.5f, 0).hidden();
    // Blinking switches visibility and leaves opacity alone, so at opacity 0 the mark stays unseen
    // until its opacity is raised.
    n.armMark = kit::put(this, "cleaningscene/thermometer/bandich_mark.png", kArmMark, 0)
                    .opacity(0)
                    .run(engine::RepeatForever::create(engine::Blink::create(0.5, 1)));
    n.digitPanel = kit::put(this, "cleaningscene/thermometer/doctor care_thermo digital number bg.png", kDigitPanel, 3)
                       .opacity(255)
                       .hidden();
    n.reading = engine::Label::createWithBMFont("cleaningscene/thermometer/thermometerfont.fnt", kFirstReadingText);
    n.reading->setPosition(kReadingLabelInPanel);
    n.reading->setColor(kReadingColour);
    // As a child of the hidden panel the reading shows and hides with it and needs no switch of
    // its own.
    n.digitPanel->addChild(n.reading, 1);
}

void CleaningScene::buildSpotsAndCream() {
    CleaningNodes& n = nodes_;
    for (int k = 1; k <= 3; ++k) {
        const Vec2 at = kWoundPoints[static_cast<size_t>(k - 1)];
        // Tags count from 1 and the arrays from 0: the third spot has tag 3, sits at index 2 and
        // is the mirrored one.
        n.spots[static_cast<size_t>(k - 1)] =
            kit::put(rig_.body, "cleaningscene/rashcream/wound.png", at, 3).tag(k).flipX(k == 3);
    }
    for (size_t k = 0; k < 3; ++k) {
        // The pulse is attached at once but is invisible at opacity 0; raising the opacity is
        // enough to show the arrow in motion.
        n.spotArrows[k] = kit::put(rig_.body, kArrow, kWoundPoints[k] + kSpotArrowFromWound, 3)
                              .opacity(0)
                              .run(pulse(0.5f, 0.6f));
    }
    n.creamClosed = kit::put(this, "cleaningscene/rashcream/rash_cream closed.png", kCreamTube, 3);
    // Recorded before the tube can be moved, as the place to return it to. The open tube shares
    // the spot, so swapping the two pictures causes no jump.
    state_.tubeHome = n.creamClosed->position();
    n.creamOpen = kit::put(this, "cleaningscene/rashcream/rash_cream open.png", kCreamTube, 3).hidden();
}

void CleaningScene::buildTissue() {
    CleaningNodes& n = nodes_;
    n.runnyNose = kit::put(this, "cleaningscene/tissue/nosey_drop.png", kRunnyNose, 0)
                      .scale(0)
                      .run(kit::seq({kit::wait(kNoseDelay), kit::scaleTo(kNoseGrows, 1)}));
    // The tissue and both boxes share one place. The tissue's higher z puts it in front, and the
    // full box is the only one of the three showing at first.
    n.tissue = kit::put(this, "cleaningscene/tissue/tissue paper_picked.png", kTissue, 1).hidden();
    state_.tissueHome = n.tissue->position();
    n.tissueBoxFull = kit::put(this, "cleaningscene/tissue/tissue box_filled.png", kTissue, 0);
    n.tissueBoxEmpty = kit::put(this, "cleaningscene/tissue/tissue box_empty.png", kTissue, 0).hidden();
}

void CleaningScene::buildColdTowel() {
    CleaningNodes& n = nodes_;
    n.coldTowel = kit::put(this, kWetTowel, kColdTowel, 2);
    n.foreheadTowel = kit::put(this, kWetTowel, kForeheadTowel, 2).hidden();
    n.foreheadArrow = kit::put(this, kArrow, kForeheadArrow, 2).hidden().run(pulse(0.9f, 1.f, kPulse, 0.7));
    // Belongs to the body, unlike the towels and the arrow above, which are placed on the layer.
    n.redForehead = kit::put(rig_.body, "cleaningscene/coldtowel/DoctorKids_level 3_red forehead.png",
                             kRedForeheadInBody, 1);
}

void CleaningScene::buildSyrup() {
    CleaningNodes& n = nodes_;
    // At z 3 the dimmer covers the table at 1 and stays under the syrup grid at 4.
    n.dim = kit::put(this, "dressupscene/blackbg.png", kCentre, 3).hidden();
    // Scale 0 also shrinks the close button and the bottles, which are its children, so the whole
    // grid opens and closes through this one node.
    n.syrupGrid = kit::put(this, "cleaningscene/syrup/grid/syrup minigame_bg.png", kSyrupGrid, 4).opacity(255).scale(0);
    n.gridClose = kit::put(n.syrupGrid, "CareScene/close.png", kGridCloseInGrid, 1);
    for (int k = 1; k <= kFlavourCount; ++k) {
        const Flavour& f = kFlavours[static_cast<size_t>(k - 1)];
        // Bottle k carries tag k and its flavour is kFlavours[k - 1]: tag 2 leads to index 1.
        gridBottles_.emplace_back(kit::put(n.syrupGrid, f.bottle, f.inGrid, 1).scale(kGridBottleScale).tag(k));
    }
    // The first flavour's pictures dress the bottles and the dropper, so their handles are valid
    // before any bottle is chosen.
    const Flavour& first = kFlavours[0];
    n.chosenBottle = kit::put(this, first.bottle, kSyrupPanel, 1).hidden();
    n.bottleOnly = kit::put(this, first.bottleOnly, kSyrupPanel, 1).hidden();
    n.dropper = kit::put(this, first.dropperFilled, kDropper, 2).hidden();
    const engine::Size dropper = n.dropper->contentSize();
    // Half the parent's size is its middle, {30, 100} for a dropper of 60 by 200. The z of -1
    // draws the empty dropper behind its parent, so the filled picture covers it.
    n.emptyDropper = kit::put(n.dropper, first.dropperEmpty, {dropper.width / 2, dropper.height / 2}, -1);
    n.drop = kit::put(n.dropper, first.drop, kDropInDropper, 2).opacity(0);
    n.dropperArrow = kit::put(this, kArrow, kDropperArrow, 2).scale(0.5f).hidden().run(pulse(0.6f, 0.5f));
    n.syrupPanel = kit::put(this, kSyrupPanelPicture, kSyrupPanel, 1);
}

void CleaningScene::buildFurniture() {
    CleaningNodes& n = nodes_;
    bar_.build(this, kBarFrame, kBarFill, 2);
    // The bar is filled while it is being built and then hidden, so it is already full when first
    // shown.
    bar_.setProgress(1);
    hidebar();

    n.popBurst = engine::ParticleSystem::create("partical/pop.plist");
    n.popBurst->setSpeed(250);
    n.popBurst->setStartSize(10);
    n.popBurst->setEndSize(40);
    n.popBurst->setGravity({0, 0});
    n.popBurst->setLife(0.5f);
    // Emission lasts one second and a particle about half a second, so a burst is gone after
    // roughly 1.5 seconds.
    n.popBurst->setDuration(1.0f);
    n.popBurst->setPosition(kCentre);
    addChild(n.popBurst, 4);
    // A new particle system starts emitting by itself; stopping it here keeps the burst for later.
    // The sparkle below is stopped for the same reason.
    n.popBurst->stopSystem();

    home_.build(this, 1, {.transition = engine::Transition::MoveInFromLeft, .duration = 0.2, .buttonSound = false});

    n.sparkle = engine::ParticleSystem::create("cleaningscene/choclateparticle.plist");
    // This pair of factors is the blending for colours already multiplied by their alpha.
    n.sparkle->setBlendFunc({engine::BlendFactor::One, engine::BlendFactor::OneMinusSrcAlpha});
    // Colour parts run from 0 to 1: these equal about 249, 117 and 235 of 255, a pink that turns
    // to pure red.
    n.sparkle->setStartColor({0.9765f, 0.4588f, 0.9216f, 1.0f});
    n.sparkle->setEndColor({1, 0, 0, 1});
    n.sparkle->setStartSize(10);
    n.sparkle->setEndSize(25);
    n.sparkle->setPosition(kCentre);
    addChild(n.sparkle, 3);
    n.sparkle->stopSystem();
}

void CleaningScene::buildGermsGame() {
    CleaningNodes& n = nodes_;
    n.germyMouth = kit::put(rig_.body, "cleaningscene/doctor scene_mouth with germs.png", kGermyMouthInBody, 1)
                       .scale(1.0f)
                       .hidden();
    n.magnifier = kit::put(this, "germsminigame/magnifying_tool.png", kMagnifier, 1).hidden();
    n.magnifierPanel = kit::put(this, "cleaningscene/magnifying glass_panel.png", kMagnifier, 1);
    // At z 5 the board lies above the syrup grid at 4, and it waits at scale 0 until the game
    // opens.
    n.germsBoard = kit::put(this, "germsminigame/JumpingInsect_minigame_bg.png", kGermsBoard, 5).scale(0);
    CreateGermsMinigame();
    // Sits on the layer at z 10, above the board but not part of it, so the board's scale does not
    // affect it and it is hidden separately.
    n.germBar = kit::put(this, "common/bar/1.png", kGermBar, 10).rotation(90).hidden();
    // The anchor at the lower edge keeps that end fixed while scaleY grows from 0, which is empty.
    // The fill inherits the frame's 90 degree turn, so it grows sideways on the screen.
    n.germBarFill = kit::put(n.germBar, "common/bar/2.png", kGermBarFillInBar, 1).anchor(0.5f, 0).scaleY(0);
}
