// The first-birthday screen's layout, one call per node in build order: the
// room, the high chair and the baby, the party table, the seating's hint,
// tray and belt panel, the three choosers with the balloons, glasses and hat
// panels, the photo buttons, the cake tools and the cake game, the tissue,
// the wish bubble and the party particles.
#include "engine/core/Director.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "screens/birthday/BirthdayScene.h"

using namespace birthday;
using engine::Sprite;

namespace {

// Creates the screen's nodes and keeps them in nodes_, the choosers, figure_ and wish_ for the
// play methods to use. What appears later is built now but hidden, transparent, flat or stopped,
// so that play only has to reveal it. The order of calls matters: buildRoomAndBaby must come
// before buildCakeTools, which hangs a node on the baby's head, and so must buildPhotoButtons,
// whose camera button buildCakeTools shows. Nodes of equal z-order are drawn in the order they
// arrive, so moving a call can also change what covers what.
engine::Action* dropHintPulse() {
    // Each constant is both the seconds and the target scale of its step, so changing a size
    // changes the pace of the pulse too.
    return kit::forever({kit::scaleTo(kDropHintSmall, static_cast<float>(kDropHintSmall)),
                         kit::scaleTo(kDropHintLarge, static_cast<float>(kDropHintLarge))});
}

}  // namespace

void FirstBirthDayScene::buildRoomAndBaby() {
    BirthdayNodes& n = nodes_;
    n.background = kit::put(this, "FirstBirthday/bg.jpg", kBackground, 0);
    seating_.buildChair(this);
    figure_ = kit::DressupFigure::build(this, baby_, {.body = kit::HighChairSeating::kBabyHome, .bodyZ = 1, .headZ = 3,
                                                      .beforeHead = [this](Sprite* body) { seating_.dressBody(body); }});
    seating_.buildTrayOnChair(this);
    n.partyTable = kit::put(this, "FirstBirthday/table.png", {320, 0}, 2);
    // The height is known only once the picture is loaded, hence the second placing. With its
    // anchor at the centre, a table 300 high goes to y -150, its top edge level with the bottom of
    // the screen.
    n.partyTable->setPosition(320, -n.partyTable->contentSize().height / 2);
    figure_.rig.body->setScale(kit::HighChairSeating::kBodyScale);
    seating_.buildHintHand(this);
    seating_.buildTray(this);
    seating_.buildBeltPanel(this, baby_);
}

void FirstBirthDayScene::buildChoosers() {
    BirthdayNodes& n = nodes_;
    buildChooser(kBalloonChooser);
    n.tools[kBalloonsPanel] = kit::put(this, "FirstBirthday/birthday_baloons_panel.png", kToolPlaces[kBalloonsPanel], 2);
    n.blowParticles = engine::ParticleSystem::create("FirstBirthday/baloons/baloonblowparticle2.plist");
    n.blowParticles->setPosition(kBlowParticles);
    n.blowParticles->setScale(kBlowParticlesScale);
    addChild(n.blowParticles, 2);
    // Stopped at once so that nothing is blown while the screen opens; ShowBlowParticle sets
    // colour and place and starts it with resetSystem.
    n.blowParticles->stopSystem();
}

// The chooser is laid out at full size, so points given in design space land
// where they belong once it opens, and then closed.
void FirstBirthDayScene::buildChooser(ChooserKind kind) {
    BirthdayNodes& n = nodes_;
    BirthdayChooser& c = chooser(kind);
    const ChooserLayout& layout = kChooserLayouts[kind];
    c.panel = kit::put(this, "CareScene/scroll bar_bg.png", kChooser, 2);
    c.strip = engine::ScrollView::create(kChooserStripView);
    c.strip->setDirection(engine::ScrollDirection::Vertical);
    c.strip->setContentSize(layout.content);
    c.strip->setBounceable(true);
    c.strip->setPosition(c.panel->convertToNodeSpace(kChooserStripDesign));
    c.panel->addChild(c.strip);
    c.strip->setTouchEnabled(true);
    // Sets where the strip starts. tapChooserArrows later compares the container's y with
    // kStripLowest and 0 to decide whether a press may scroll.
    c.strip->setContentOffset({0, layout.containerY});
    float y = kIconsFirstY;
    for (int k = 0; k < kChoices; ++k) {
        // Icons are made from the highest item number down to 1, so icons[0] holds item kChoices
        // and an index is not an item number. The tag carries the item number instead.
        const int item = kChoices - k;
        // Made without a parent because the strip adopts it just below.
        Sprite* icon = kit::put(nullptr, kit::pic(layout.icon, item), {layout.x, kIconsSpread * y}, 0)
                           .scale(layout.iconScale)
                           .tag(item);
        c.strip->addChild(icon);
        c.icons[static_cast<size_t>(k)] = icon;
        // The step uses the picture's unscaled height, so iconScale does not affect the spacing.
        // With height 100, factor 0.5 and gap 10, y grows by 60, and kIconsSpread then stretches
        // that distance when the next icon is placed.
        y += layout.heightFactor * icon->contentSize().height + layout.gap;
    }
    // One hit area serves all the choosers: chooserIconAt tests it whatever the kind, so the
    // balloon chooser has to be built. It hangs on the scene, so it keeps its size when a panel is
    // scaled.
    if (kind == kBalloonChooser) n.chooserHitArea = kit::putBox(this, kChooserHitAreaSize, kChooserHitArea, 1);
    c.ok = kit::put(c.panel, "CareScene/toys/scroll_ok button.png", kChooserOk, 1);
    c.topArrow = kit::put(c.panel, "CareScene/arrow_up.png", kChooserTopArrow, 1);
    c.bottomArrow = kit::put(c.panel, "CareScene/arrow_up.png", c.panel->convertToNodeSpace(kChooserBottomArrowDesign), 1)
                        .flipY();
    // Zero in both directions, while closeChooser flattens only the height. The first opening
    // therefore grows in width as well, and later ones in height alone.
    c.panel->setScale(0);
}

void FirstBirthDayScene::buildGlassesAndHats() {
    BirthdayNodes& n = nodes_;
    ShowGlasses(kFirstGlasses);
    n.tools[kGlassesPanel] = kit::put(this, "FirstBirthday/panel_birthday glasses.png", kToolPlaces[kGlassesPanel], 2);
    // The pulse already runs while the hint is hidden, so making it visible is enough to show it
    // beating.
    n.glassesDropHint = kit::put(this, "cleaningscene/coldtowel/arrow_icon.png", kGlassesDropHint, 2).hidden().run(dropHintPulse());
    buildChooser(kGlassesChooser);
    n.tools[kHatPanel] = kit::put(this, "FirstBirthday/panel_hat.png", kToolPlaces[kHatPanel], 2);
    n.hatDropHint = kit::put(this, "cleaningscene/coldtowel/arrow_icon.png", kHatDropHint, 2).hidden().run(dropHintPulse());
    buildChooser(kHatChooser);
}

void FirstBirthDayScene::buildPhotoButtons() {
    BirthdayNodes& n = nodes_;
    const engine::Size win = engine::Director::instance().winSize();
    n.cameraButton = kit::put(this, "dressupscene/cambtn.png", kCameraButton, 2).scale(kCameraScale);
    n.titleText = kit::put(this, "mainscene/txt.png", kTitleText, 2).scale(kTitleScale).opacity(0);
    // Scaled by the window's own width and height, so a picture of 1 by 1 becomes exactly as large
    // as the window.
    n.flash = kit::put(this, "dressupscene/fad_out_img.png", kFlash, 5).scale(win.width, win.height).opacity(0);
    // Takes the two nodes as they are now, so both must be built before this line.
    photo_ = kit::Photo(n.titleText, n.flash);
    home_.build(this, 2);
}

void FirstBirthDayScene::buildCakeTools() {
    BirthdayNodes& n = nodes_;
    n.tools[kCakePanel] = kit::put(this, "FirstBirthday/panel_cake.png", kToolPlaces[kCakePanel], 2);
    n.servedTray = kit::put(this, "FirstBirthday/cakeminigame/tray_cake.png", kServedTray, 2).hidden();
    n.tapToEat = kit::put(this, "FirstBirthday/tap to eat_text.png", kTapToEat, 5)
                     .hidden()
                     .run(kit::forever({kit::fadeIn(kTapToEatFade), kit::fadeOut(kTapToEatFade)}));
    n.backdrop = kit::put(this, "dressupscene/blackbg.png", kit::winCentre(), 3).hidden();
    CreateCakeMiniGame();
    // The game starts closed.
    n.cakeBoard->setVisible(false);
    // Hiding has to follow CreateCakeMiniGame, as does showing the camera button, so that the
    // screen opens on the room whatever the call left visible.
    n.cake->setVisible(false);
    n.backdrop->setVisible(false);
    n.cameraButton->setVisible(true);
    // A child of the head, so the smear moves with the face; only its opacity has to change to
    // show it.
    n.mouthSmear = kit::put(figure_.rig.head, "CareScene/tools/milk on mouth.png", kMouthSmear, 2)
                       .opacity(0)
                       .scale(kMouthSmearScale);
}

void FirstBirthDayScene::buildTissue() {
    BirthdayNodes& n = nodes_;
    n.tissue = kit::put(this, "CareScene/tools/tissue paper.png", kTissueHome, 3).hidden();
    n.tools[kTissueBox] = kit::put(this, "FirstBirthday/panel_tissuebox.png", kToolPlaces[kTissueBox], 3);
    n.emptyTissueBox = kit::put(this, "FirstBirthday/panel_tissuebox_empty.png", kTissueHome, 3).hidden();
}

void FirstBirthDayScene::buildWishes() {
    BirthdayNodes& n = nodes_;
    wish_.build(this, kWishBubble, 2);
    // The icons are children of the bubble, so wish_.build must have run first. The value addWish
    // returns is kept to name this wish later.
    n.cakeWish = wish_.addWish(kit::put(wish_.bubble(), "FirstBirthday/panel_cake.png", kCakeWish, 1).scale(kWishIconScale).hidden());
    n.tissueWish = wish_.addWish(
        kit::put(wish_.bubble(), "FirstBirthday/panel_tissuebox.png", kTissueWish, 1).scale(kWishIconScale).hidden());
    ShowHat(kFirstHat);

    n.partyParticles = engine::ParticleSystem::create("FeedingTime/particle_texture.plist");
    engine::ParticleSystem* p = n.partyParticles;
    p->setPosition(kPartyParticles);
    p->setSpeed(250);
    p->setStartSize(10);
    p->setEndSize(40);
    p->setGravity({0, 0});
    p->setLife(0.5f);
    // Each burst ends by itself after a second, so tapChooserOk calls resetSystem for every new
    // one.
    p->setDuration(1);
    // The float divisor matters: 20 / 255.f is about 0.08, while whole-number division would give
    // 0.
    p->setStartColor({255 / 255.f, 20 / 255.f, 147 / 255.f, 1});
    p->setEndColor({255 / 255.f, 105 / 255.f, 180 / 255.f, 1});
    addChild(p, 4);
    p->stopSystem();
}
