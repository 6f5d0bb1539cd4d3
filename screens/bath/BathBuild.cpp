// The bath screen's layout, one call per node in build order: the room, the
// baby, the shower, the tools on the tray, the toy panel, the duck and its
// hints, the zones and drops on the baby, the teeth tools, the shampoo, the
// mud and the explosion that popped bubbles throw.
#include <string>

#include "engine/media/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "screens/bath/BathLayout.h"
#include "screens/bath/BathScene.h"

using namespace bath;

namespace {

// Zone centres are in body space, so the box must be a child of the body, and then it follows the
// baby.
engine::Sprite* putZone(engine::Node* body, const Zone& zone, int z) {
    return kit::putBox(body, zone.size, zone.centre, z);
}

}  // namespace

// buildBaby has to run before buildZonesAndDrops and buildShampoo, since both attach nodes to
// rig_.body. init calls buildFurniture afterwards, because its pop-in list is filled from the
// nodes made here.
void BathScene::buildLayout() {
    nodes_.background = kit::put(this, "BathScene/bg.jpg", kBackground, 0);
    buildBaby();
    buildShower();
    buildTools();
    buildToyPanel();
    buildDuck();
    buildZonesAndDrops();
    buildTeethTools();
    buildShampoo();
    nodes_.mud = kit::put(this, "BathScene/bath_mudd.png", kMud, 0).opacity(255);
}

void BathScene::buildBaby() {
    rig_ = kit::BabyRig::bodyVariant(this, baby_, kBody, 0);
    rig_.body->setVisible(true);
    nodes_.teethDirt = kit::put(rig_.happyFace, "BathScene/character/teethdirt.png", kTeethDirtInHappyFace, 1);
}

void BathScene::buildShower() {
    BathNodes& n = nodes_;
    n.showerPanel = kit::put(this, "BathScene/tools/bath_shower_panel.png", kShower, 2).opacity(255);
    // An anchor x of 1.3 lies beyond the sprite's right edge, so the head hangs to the left of the
    // point it shares with the panel. A head 100 wide at x 547.7 would span 417.7 to 517.7.
    n.showerHead = kit::put(this, "BathScene/tools/1.png", kShower, 2)
                       .anchor(kShowerHeadAnchor.x, kShowerHeadAnchor.y)
                       .hidden();
    state_.showerOrigin = n.showerHead->position();
    n.sprayBox = kit::putBox(this, kSprayBoxSize, kSprayBoxRest, 2);

    n.water = engine::ParticleSystem::create("BathScene/particle/water.plist");
    n.water->setPosition(kWaterInShowerHead);
    n.showerHead->addChild(n.water, -1);
    // Stopped at once, so no water is emitted until the system is started again.
    n.water->stopSystem();
}

void BathScene::buildTools() {
    BathNodes& n = nodes_;
    n.soapDish = kit::put(this, "BathScene/tools/bath_soap dish.png", kSoapDish, 4);
    n.soap = kit::put(this, "BathScene/tools/2.png", kSoap, 4);
    soap_ = kit::Tool(n.soap);
    // The rest position is read here, before any drag can move the soap.
    state_.soapOrigin = soap_.origin();
    n.towel = kit::put(this, "BathScene/tools/3.png", kTowel, 4);
    towel_ = kit::Tool(n.towel);
    state_.towelOrigin = towel_.origin();
    n.towelInHand = kit::put(this, "BathScene/tools/4.png", kTowel, 4).hidden();

    n.tray = kit::put(this, "BathScene/tray.png", {320, 0}, 3);
    // The height is known only once the picture is loaded, so y is set in a second step. Half the
    // height puts the bottom edge at y 0: a tray 200 high is centred at y 100.
    n.tray->setPosition(320, n.tray->contentSize().height / 2);
}

void BathScene::buildToyPanel() {
    BathNodes& n = nodes_;
    // Built open so that design points convert into the panel, then closed.
    n.toyPanel = kit::put(this, "CareScene/scroll bar_bg.png", kToyPanel, 4);

    n.toyScroller = engine::ScrollView::create(kToyScrollerView);
    n.toyScroller->setDirection(engine::ScrollDirection::Vertical);
    n.toyScroller->setContentSize(kToyScrollerContent);
    n.toyScroller->setPosition(n.toyPanel->convertToNodeSpace(kToyScrollerDesign));
    n.toyPanel->addChild(n.toyScroller);
    n.toyScroller->setTouchEnabled(true);
    // The content is 1200 high and the view 450, so an offset of -600 first shows content heights
    // 600 to 1050.
    n.toyScroller->setContentOffset(kToyScrollerStartOffset);

    float y = kPanelToyFirstY;
    // Toy 6 goes in first at the bottom and toy 1 last at the top, so toy t stands at panelToys[6
    // - t].
    for (int toy = 6; toy >= 1; --toy) {
        engine::Sprite* sprite = kit::put(nullptr, kit::pic("BathScene/toys/%d.png", toy), {kPanelToyX, y}, 0).tag(toy);
        n.toyScroller->container()->addChild(sprite);
        n.panelToys.push_back(sprite);
        // The gap grows with the picture: a toy 80 high at y 50 puts the next one at 50 + 120 + 50
        // = 220.
        y += 1.5f * sprite->contentSize().height + 50.f;
    }

    // A child of the screen, not of the panel, so it keeps its size when the panel is scaled flat.
    n.panelHitBox = kit::putBox(this, kPanelHitBoxSize, kPanelHitBox, 1);
    n.okButton = kit::put(n.toyPanel, "CareScene/toys/scroll_ok button.png", kOkButtonInPanel, 1);
    n.upArrow = kit::put(n.toyPanel, "CareScene/arrow_up.png", kUpArrowInPanel, 0);
    n.downArrow = kit::put(n.toyPanel, "CareScene/arrow_up.png", n.toyPanel->convertToNodeSpace(kDownArrowDesign), 0)
                      .flipY();
    n.tubArea = kit::putBox(this, kTubAreaSize, kTubArea, 1);

    // This must stay last: at a y scale of 0 the panel's transform has no inverse, and the
    // convertToNodeSpace calls above could not give usable points.
    n.toyPanel->setScaleY(0.f);
}

void BathScene::buildDuck() {
    BathNodes& n = nodes_;
    n.duck = kit::put(this, "BathScene/toys/3.png", kDuck, 1)
                 .run(kit::forever({kit::wait(10), kit::scaleTo(0.5, 1.2f),
                                    engine::EaseBounceOut::create(kit::scaleTo(0.5, 1.0f))}));
    n.tubHintHand = kit::put(this, "CareScene/hand.png", kTubHintHand, 3)
                        .rotation(-130)
                        .hidden()
                        .run(kit::forever({kit::moveBy(0.5, {0, -20}), kit::moveBy(0.5, {0, 20})}));
    // Two loops run side by side. One shows the hand for 2 s after every 20 s of waiting, with
    // zero-length fades acting as switches; the other bobs it all the time and ends each round
    // where it began.
    n.duckHintHand = kit::put(this, "CareScene/hand.png", kDuckHintHand, 1)
                         .rotation(40)
                         .opacity(0)
                         .run(kit::forever({kit::wait(20), kit::fadeIn(0), kit::wait(2), kit::fadeOut(0)}))
                         .run(kit::forever({kit::moveBy(0.5, {0, -30}), kit::moveBy(0.5, {0, 30})}));
}

void BathScene::buildZonesAndDrops() {
    // The number of boxes depends on the baby: five for babies 1 and 4, six for 2 and 3.
    for (const Zone& zone : babyBath(baby_).soapZones) nodes_.soapZones.push_back(putZone(rig_.body, zone, 3));
    for (const Vec2& at : kDrops) drops_.emplace_back(kit::put(this, "BathScene/tools/drop.png", at, 0).scale(0));
}

void BathScene::buildTeethTools() {
    BathNodes& n = nodes_;
    n.toothbrush = kit::put(this, "BathScene/tools/5.png", kToothbrush, 4);
    state_.brushOrigin = n.toothbrush->position();
    n.brushInHand = kit::put(this, "BathScene/tools/6.png", kToothbrush, 4).hidden();
    // Placed in the space of the brush in hand, so the tip moves with it.
    n.brushTip = kit::putBox(n.brushInHand, kBrushTipSize, kBrushTipInBrush, 1);
    n.glass = kit::put(this, "BathScene/tools/mini game_glass.png", kGlass, 4).scale(kGlassScale);
    n.tiltedGlass = kit::put(this, "BathScene/tools/mini game_glass2.png", kTiltedGlass, 1)
                        .anchor(0, 0.4f)
                        .scale(kGlassScale)
                        .hidden();
    n.splash = kit::put(this, "BathScene/tools/water_splash.png", kSplash, 4).scale(0);
}

void BathScene::buildShampoo() {
    BathNodes& n = nodes_;
    n.shampooBottle = kit::put(this, "BathScene/tools/shampoo bottle.png", kShampooBottle, 3);
    // Where a baby has two hair zones they do not overlap: the crown ends at y 530.1 and the tuft
    // starts at 531.2.
    for (const Zone& zone : babyBath(baby_).hairZones) n.hairZones.push_back(putZone(rig_.body, zone, 1));
    // rubShampoo skips a zone while this opacity is 0, so rubbing makes no foam until pourShampoo
    // sets it to 255. dragShampoo converts its position from body space, so the parent must stay
    // the body.
    n.shampooOnHair = kit::put(rig_.body, "BathScene/tools/shampoo on hair.png", kShampooOnHairInBody, 3)
                          .scale(0)
                          .opacity(0);
}

void BathScene::buildExplosion() {
    engine::ParticleSystem* e = engine::ParticleSystem::createExplosion();
    e->setDuration(0.1f);
    e->setPosVar({0, 0});
    e->setTotalParticles(125);
    // At 100 particles a second for 0.1 s, a burst throws about 10, well under the limit of 125.
    e->setEmissionRate(100);
    e->setStartColor({0, 1, 0, 1});
    e->setEndColor({0, 1, 0, 1});
    e->setAngle(0);
    e->setAngleVar(360);
    e->setSpeed(75);
    e->setSpeedVar(100);
    e->setGravity({0, -250});
    e->setRadialAccel(0);
    e->setRadialAccelVar(0);
    e->setTangentialAccel(0);
    e->setTangentialAccelVar(0);
    // With no life variance, the last particle is gone about 0.55 s after a burst starts.
    e->setLife(0.45f);
    e->setLifeVar(0);
    e->setStartSize(10);
    e->setStartSizeVar(23);
    e->setEndSize(0);
    e->setEndSizeVar(0);
    e->setStartSpin(0);
    e->setEndSpin(0);
    e->setEndSpinVar(0);
    e->setPosition(kExplosion);
    addChild(e, 3);
    // Stopped here so that nothing bursts while the screen is being built.
    e->stopSystem();
    nodes_.explosion = e;
}
