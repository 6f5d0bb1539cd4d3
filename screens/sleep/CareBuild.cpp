// The Sleep-time screen's layout, one call per node in build order: the baby,
// the wish bubble, the room and lamp, the toys, the pacifiers, the feeder,
// the hint hands and the diaper, the crying face and the tissue.
#include "engine/media/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "screens/sleep/CareLayout.h"
#include "screens/sleep/CareScene.h"

using namespace care;

namespace {

// Shared by the feeder, mouth and diaper hint hands.
constexpr const char* kHand = "CareScene/hand.png";

// A hint hand that bobs up and down by `by` forever.
kit::Placed bobbing(kit::Placed hand, float by) {
    // The two relative moves cancel, so the hand is back at its start after each second. A
    // negative `by` makes it dip first, as the diaper hint does.
    return hand.run(kit::forever({kit::moveBy(0.5, {0, by}), kit::moveBy(0.5, {0, -by})}));
}

// The engine's smoke preset as the smell of a dirty diaper.
engine::ParticleSystem* makeDiaperSmell() {
    // The setters below replace the preset's values, so they must follow createSmoke.
    engine::ParticleSystem* s = engine::ParticleSystem::createSmoke();
    // A duration of -1 means the system emits until it is stopped.
    s->setDuration(-1);
    s->setPosVar({10, 0});
    // The cap leaves room for the usual load: 100 particles a second living 0.83 s on average
    // gives about 83 alive at once.
    s->setTotalParticles(118);
    s->setEmissionRate(100);
    s->setStartColor({0.8039f, 0.5216f, 0.2471f, 0.4902f});
    s->setEndColor({0.8039f, 0.5216f, 0.2471f, 0.2157f});
    s->setAngle(90);
    // More than 180 degrees either way, so particles leave in all directions; the slow start speed
    // lets the upward gravity set below turn them into a rising plume.
    s->setAngleVar(220.26f);
    s->setSpeed(8.05f);
    s->setSpeedVar(0);
    s->setGravity({0, 118});
    s->setRadialAccel(0);
    s->setRadialAccelVar(0);
    s->setTangentialAccel(0);
    s->setTangentialAccelVar(0);
    s->setLife(0.83f);
    // Lifetimes run from 0.43 to 1.23 s.
    s->setLifeVar(0.4f);
    s->setStartSize(10.11f);
    // As large as the start size itself, so particles begin anywhere between 0 and about 20 points
    // and then grow towards 30.
    s->setStartSizeVar(10.11f);
    s->setEndSize(30.32f);
    s->setEndSizeVar(0);
    s->setStartSpin(0);
    s->setStartSpinVar(142.11f);
    s->setEndSpin(0);
    s->setEndSpinVar(0);
    return s;
}

}  // namespace

// Has to run before buildHintsAndDiaper and buildCryingFace, which attach their nodes to
// rig_.body.
void CareScene::buildBaby() {
    CareNodes& n = nodes_;
    rig_ = kit::CareBaby::body(this, baby_, kBody, 0);
    n.shirt = kit::put(rig_.body, "CareScene/baby care_baby shirt.png", kShirt, 3);
    n.hairPatch = kit::CareBaby::addFace(rig_);
}

// The icons are children of the bubble, so they move and scale with it. Several reuse the pictures
// of the room's own objects, such as tools/2.png for the blanket, and so each has its own reducing
// scale.
void CareScene::buildWishBubble() {
    CareNodes& n = nodes_;
    bubble_.build(this, kWishBubble, 1);
    engine::Sprite* b = bubble_.bubble();
    n.milkWish = bubble_.addWish(kit::MilkGame::putMilkWishIcon(b));
    n.blanketWish = bubble_.addWish(kit::put(b, "CareScene/tools/2.png", kWishIcon, 1).scale(0.175f).hidden());
    n.toyWish = bubble_.addWish(kit::put(b, "CareScene/tools/toy_panel.png", kWishIcon, 1).scale(0.7f).hidden());
    n.pacifierWish = bubble_.addWish(kit::put(b, "CareScene/tools/5.png", kWishIcon, 1).scale(0.7f).hidden());
    n.diaperWish = bubble_.addWish(
        kit::put(b, "CareScene/diapper/baby care_diaper panel.png", kDiaperWishIcon, 1).scale(0.55f).hidden());
    n.tissueWish =
        bubble_.addWish(kit::put(b, "CareScene/tools/tissue box_filled.png", kWishIcon, 1).scale(0.5f).hidden());
}

void CareScene::buildRoom() {
    CareNodes& n = nodes_;
    home_.build(this, 0, {engine::Transition::SlideInFromLeft, 1.0});
    n.lightOff = kit::put(this, "CareScene/sleep time/baby sleep_light off.png", kit::winCentre(), 2).hidden();
    // The two lamp pictures share one place and start with opposite visibility. The room begins
    // lit, so the dark overlay above is hidden too; a change of light has to switch all three
    // together.
    n.lampOn = kit::put(this, "CareScene/sleep time/lamp_on.png", kLamp, 2);
    n.lampOff = kit::put(this, "CareScene/sleep time/lamp_off.png", kLamp, 2).hidden();
    // Only the height is scaled, and the anchor is the point that stays put, so changing the
    // vertical scale draws the blanket up or down from there.
    n.blanket = kit::put(this, "CareScene/tools/2.png", kBlanket, 1)
                    .anchor(kBlanketAnchor.x, kBlanketAnchor.y)
                    .scaleY(kBlanketLowered);
    // Placed at y 0 first because the height is known only once the picture is loaded; the next
    // line raises it by half that height, so its lower edge rests on the bottom of the screen.
    n.table = kit::put(this, "CareScene/table.png", {320, 0}, 1);
    n.table->setPosition(320, n.table->contentSize().height / 2);
    n.toyPanel = kit::put(this, "CareScene/tools/toy_panel.png", kToyPanel, 1);
    n.toyInHand = kit::put(this, "CareScene/toys/1.png", kToyInHand, 0)
                      .anchor(kToyInHandAnchor.x, kToyInHandAnchor.y)
                      .scale(kToyInHandScale)
                      .hidden();
    n.toyDropMarker = kit::put(this, "cleaningscene/thermometer/bandich_mark.png", kToyDropMarker, 1)
                          .hidden()
                          .run(kit::forever({kit::scaleTo(0.5, 0.8f), kit::scaleTo(0.5, 1.f)}));
}

void CareScene::buildToyList() {
    CareNodes& n = nodes_;
    n.toyListBackground = kit::put(this, "CareScene/scroll bar_bg.png", kToyListBackground, 8).hidden();
    n.toyListOk = kit::put(n.toyListBackground, "CareScene/toys/scroll_ok button.png", kToyListOk, 1);

    n.toyList = engine::ScrollView::create(kToyListView);
    n.toyList->setContentSize(kToyListContent);
    n.toyList->setDirection(engine::ScrollDirection::Vertical);
    n.toyList->setTouchEnabled(true);
    n.toyList->setPosition(kToyList);
    addChild(n.toyList, 8);
    n.toyList->setContentOffset(kToyListStart);
    // Positions grow upwards, so the loop counts down from 6 at the bottom to put toy 1 on top.
    // toys_ is filled in that order too: toys_[0] is toy 6, so identify a toy by its tag and not
    // by its index.
    float y = 0;
    for (int toy = 6; toy >= 1; --toy) {
        engine::Sprite* sprite =
            kit::put(nullptr, kit::pic("CareScene/toys/%d.png", toy), {kToyListX, y}, 0).scale(kToyListScale).tag(toy);
        // Made without a parent above, then added through the scroll view so that it scrolls with
        // the content.
        n.toyList->addChild(sprite);
        toys_.emplace_back(sprite);
        y += sprite->contentSize().height;
    }
    n.toyListHitArea = kit::putBox(this, kToyListHitSize, kToyListHitArea, 10);
    n.upArrow = kit::put(this, "CareScene/arrow_up.png", kUpArrow, 9).hidden();
    // The same upward arrow picture, flipped to point down.
    n.downArrow = kit::put(this, "CareScene/arrow_up.png", kDownArrow, 9).flipY().hidden();
    // Comes last, once the list's nodes exist. The scroll view itself was not created hidden,
    // unlike its background and the arrows.
    HideToyScrollview();
}

void CareScene::buildPacifiers() {
    CareNodes& n = nodes_;
    n.pacifierInMouth = kit::put(this, "CareScene/tools/6.png", kPacifierPlaceholder, 1)
                            .hidden()
                            .run(kit::forever({kit::scaleTo(0.5, 0.975f), kit::scaleTo(0.5, 1.f), kit::wait(1)}));
    n.pacifierBox = kit::put(this, "CareScene/tools/5.png", kPacifierBox, 1);
    // A second copy of the box picture for dragging, so the box in the room can stay where it is.
    n.draggedPacifierBox = kit::put(this, "CareScene/tools/5.png", kDraggedPacifierBox, 1).hidden();
    n.backdrop = kit::put(this, "dressupscene/blackbg.png", kit::winCentre(), 2).hidden();
    // Closed at scale 0, which also shrinks its children: the choices and the close button. Its z
    // of 4 keeps it above the backdrop at 2.
    n.pacifierGrid = kit::put(this, "CareScene/grid.png", kPacifierGrid, 4).scale(0).opacity(255);
    for (size_t i = 0; i < kGridPoints.size(); ++i) {
        // Choices count from 1: the point at index 0 gets picture 1.png and tag 1.
        const int choice = static_cast<int>(i) + 1;
        pacifiers_.emplace_back(
            kit::put(n.pacifierGrid, kit::pic("CareScene/choosni/%d.png", choice), kGridPoints[i], 0).tag(choice));
    }
    n.gridClose = kit::put(n.pacifierGrid, "CareScene/close.png", kGridClose, 0);
}

void CareScene::buildFeeder() {
    CareNodes& n = nodes_;
    // The call also fills milkReadyIcon through the pointer, as the bottle's call below does with
    // milkLevel.
    n.feederPanel = kit::MilkGame::putFeederPanel(this, kFeederPanel, 1, &n.milkReadyIcon);
    // Read back from the finished panel, so the stored home matches where it really stands.
    state_.feederHome = n.feederPanel->position();
    n.bottleInMouth = kit::MilkGame::putBottleInMouth(this, babyCare(baby_).bottleInMouth, 1, &n.milkLevel);
}

void CareScene::buildHintsAndDiaper() {
    CareNodes& n = nodes_;
    bar_.build(this, kBarBack, kBarFill, 9);
    bar_.setProgress(1);
    hidebar();
    // Two endless actions run together: the bob, and a 5 s cycle that leaves the hand invisible
    // for 3 s and then shows it for 2 s. The fades take 0 s, so it switches at once.
    n.feederHintHand = bobbing(kit::put(this, kHand, kFeederHintHand, 1).rotation(-130).opacity(0), 30)
                           .run(kit::forever({kit::wait(3), kit::fadeIn(0), kit::wait(2), kit::fadeOut(0)}));
    // Has no fade cycle of its own: it bobs at opacity 0 until something raises the opacity.
    n.mouthHintHand = bobbing(kit::put(this, kHand, kMouthHintHand, 1).rotation(-130).opacity(0), 30);

    n.diaperSmell = makeDiaperSmell();
    // The smell is a child of the scene and not of the body, so the body point is converted. This
    // happens once, here: moving the body later does not carry the smell along.
    n.diaperSmell->setPosition(rig_.body->convertToWorldSpace(kSmellOnBody));
    addChild(n.diaperSmell, 1);
    // Stopped straight away so that nothing is emitted until the system is started again.
    n.diaperSmell->stopSystem();
    n.diaperSparkle = engine::ParticleSystem::create("CareScene/tools/particle_texture.plist");
    n.diaperSparkle->setPosition(kDiaperSparkle);
    n.diaperSparkle->setStartSize(20);
    n.diaperSparkle->setEndSize(30);
    addChild(n.diaperSparkle, 10);
    n.diaperSparkle->stopSystem();

    n.diaperPanel = kit::put(this, "CareScene/diapper/baby care_diaper panel.png", kDiaperPanel, 1);
    // The clean and dirty diapers share one place on the body, with the clean one showing at
    // first. Their z of 1 puts them under the shirt at 3.
    n.cleanDiaper = kit::put(rig_.body, "CareScene/diapper/baby care_diaper small.png", kDiaper, 1);
    n.dirtyDiaper = kit::put(rig_.body, "CareScene/diapper/baby care_diaper small_dirty.png", kDiaper, 1).hidden();
    state_.diaperGameOpen = false;

    n.diaperChange = kit::put(this, babyCare(baby_).diaperChange, kDiaperChange, 3).opacity(255).scale(0);
    engine::Sprite* panel = n.diaperChange;
    // Inside the panel the z-orders form layers: open tapes at 1 go behind the big diaper at 2,
    // and closed tapes at 3 lie across it.
    n.rightTapeOpen =
        kit::put(panel, "CareScene/diapper/minigame/diaper change_minigame_diaper tape right_open.png", kRightTapeOpen, 1);
    n.leftTapeOpen =
        kit::put(panel, "CareScene/diapper/minigame/diaper change_minigame_diaper tape left_open.png", kLeftTapeOpen, 1);
    n.bigDiaper = kit::put(panel, "CareScene/diapper/minigame/diaper change_minigame_diaper big.png", kBigDiaper, 2);
    n.rightTapeClosed =
        kit::put(panel, "CareScene/diapper/minigame/diaper change_minigame_diaper tape right_close.png", kRightTapeClosed, 3)
            .hidden();
    n.leftTapeClosed =
        kit::put(panel, "CareScene/diapper/minigame/diaper change_minigame_diaper tape left_close.png", kLeftTapeClosed, 3)
            .hidden();
    n.diaperChangeClose = kit::put(panel, "CareScene/close.png", kDiaperChangeClose, 1);
    // A child of the scene, so the panel's zero scale does not hide it and it needs its own
    // hidden(). Its z of 4 draws it over the panel at 3.
    n.diaperHintHand = bobbing(kit::put(this, kHand, kDiaperHintHand, 4).hidden().rotation(220), -30);

    n.popBurst = engine::ParticleSystem::create("partical/pop.plist");
    n.popBurst->setPosition(kPopBurst);
    // These setters override the values loaded from the plist. At 250 points a second for 0.5 s
    // and without gravity, a particle flies roughly 125 points.
    n.popBurst->setSpeed(250);
    n.popBurst->setStartSize(10);
    n.popBurst->setEndSize(40);
    n.popBurst->setGravity({0, 0});
    n.popBurst->setLife(0.5f);
    // Each burst ends by itself after 1 s, unlike the endless smell.
    n.popBurst->setDuration(1);
    addChild(n.popBurst, 11);
    n.popBurst->stopSystem();
}

void CareScene::buildCryingFace() {
    CareNodes& n = nodes_;
    n.tears = kit::putTears(rig_.body, kit::CareBaby::tearPlaces(baby_));
    kit::CareBaby::addCryingMouth(rig_);
    n.sadLips = kit::put(rig_.body, "CareScene/babycare_lipssad.png", kSadLips, 3).hidden();
    // With the normal and the sad lips both hidden, the mouth at the start is left to what
    // addCryingMouth has added.
    rig_.normalLips->setVisible(false);
    n.milkOnMouth = kit::put(rig_.body, "CareScene/tools/milk on mouth.png", babyCare(baby_).milkOnMouth, 3).opacity(0);
}

void CareScene::buildTissue() {
    CareNodes& n = nodes_;
    // The tissue and both boxes share one place and z. The tissue is added first, so the filled
    // box is drawn over it.
    n.tissue = kit::put(this, "CareScene/tools/tissue paper.png", kTissue, 1).hidden();
    state_.tissueHome = n.tissue->position();
    n.tissueBox = kit::put(this, "CareScene/tools/tissue box_filled.png", kTissue, 1);
    n.emptyTissueBox = kit::put(this, "CareScene/tools/tissue box_panel_empty.png", kTissue, 1).hidden();
}
