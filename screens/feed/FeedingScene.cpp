// The Feed-time screen's build step in its order, the tools sliding onto the
// table and the furniture operations (sounds, bar).
#include "screens/feed/FeedingScene.h"

#include "app/Screen.h"
#include "app/ScreenRegistry.h"
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "kit/AnalyticsManager.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "screens/feed/FeedLayout.h"
#include "screens/selection/SelectionScene.h"

using namespace feed;

namespace {
constexpr const char* kComesIn = "sounds/tool_comes in-1.mp3";
constexpr const char* kDoneSound = "sounds/task complete task.mp3";
}  // namespace

engine::Scene* FeedingScene::scene() { return app::sceneWith<FeedingScene>(); }

FeedingScene* FeedingScene::create() { return engine::createWithInit<FeedingScene>(); }

bool FeedingScene::init() {
    if (!Layer::init()) return false;
    // A selection outside 1 to 4 becomes baby 1, which keeps the index into kLoadEvents in range.
    baby_ = validBaby(SelectionScene::characterseleted);
    kit::MilkGame::loadFrames();
    AnalyticsManager::getinstance()->SendAnalyticsInfo(loadEvent(baby_));

    nodes_.background = kit::put(this, "FeedingTime/feeding-time_bg.jpg", kBackground, 0);
    seating_.buildChair(this);
    buildBaby();
    seating_.buildTrayOnChair(this);
    nodes_.toolsPanel = kit::put(this, "FeedingTime/tools panel_feeding time.png", {kToolsPanelX, 0}, 2);
    // The height is known only once the sprite exists, so the panel is placed twice. Centred half
    // its height below the screen edge it is just out of sight: a height of 150 gives y = -75, and
    // ShowTableTools raises it to 75.
    nodes_.toolsPanel->setPosition(kToolsPanelX, -nodes_.toolsPanel->contentSize().height / 2);
    rig_.body->setScale(kit::HighChairSeating::kBodyScale);
    buildCryingFace();
    seating_.buildHintHand(this);
    seating_.buildTray(this);
    seating_.buildBeltPanel(this, baby_);
    buildBib();
    kit::sound::loop(kit::MilkGame::kCry);
    buildFeeder();
    buildFoodOnMouth();
    buildTissue();
    buildFruit();
    buildCookies();
    buildWishBubble();
    buildEffects();
    home_.build(this, 2, {engine::Transition::None, 0});
    // This call and the two after it pass on nodes_.backdrop, so they must follow the builds that
    // create it; earlier they would hand over a null pointer.
    connectMilkGame();
    fruit_.setOverlay(nodes_.backdrop);
    seating_.connect(rig_.body, {.backdrop = nodes_.backdrop,
                                 .toolComesIn = [this] { PlayToolComeinSound(); },
                                 .trayPlaced = [this] { ShowTableTools(); }});

    // The handlers use the node pointers without null checks, so touches come on only after the
    // whole build.
    setTouchEnabled(true);
    return true;
}

void FeedingScene::ShowTableTools() {
    const FeedNodes& n = nodes_;
    n.sparkle->resetSystem();
    kit::sound::play(kDoneSound);
    n.toolsPanel->runAction(kit::moveTo(kToolsPanelUp, {kToolsPanelX, n.toolsPanel->contentSize().height / 2}));
    const std::pair<engine::Sprite*, TableTool> tools[] = {
        {n.bibIcon, kBibIcon},
        {n.feederPanel, kFeederPanel},
        {n.cookiePanel, kCookiePanel},
        {fruit_.fruitPanel(), kFruitPanel},
        {n.tissueBox, kTissueBox},
    };
    // The waits run from 0.5 to 2.5 s in steps of 0.5 and a slide takes 0.3 s, so each tool is at
    // rest before the next one starts, and the last arrives at 2.8 s.
    for (const auto& [tool, place] : tools) {
        tool->runAction(kit::seq({kit::wait(place.wait), kit::call([this] { PlayToolComingSound(); }),
                                  kit::moveTo(kToolSlide, place.home)}));
    }
    // Turn 2 wishes for milk. It is the one turn the cycle's pause test lets through while the
    // tears run, so the first wish is not lost to the crying.
    cycle_.setTurn(2);
    cycle_.scheduleNext(0);
}

void FeedingScene::PlayToolComingSound() { kit::sound::play(kComesIn); }

void FeedingScene::PlayToolComeinSound() { kit::sound::play(kComesIn); }

void FeedingScene::PlayPopUpSound() { kit::sound::play(kit::sound::kPopUp); }

void FeedingScene::showbar() { bar_.showbar(); }

void FeedingScene::hidebar() { bar_.hidebar(); }

void FeedingScene::flash(engine::Sprite* hintHand) const {
    // The hand is shown by opacity, not visibility: the zero-length fades switch it on at once and
    // off again after 2 s. pickUpFeeder can therefore hide its own hand early by setting the
    // opacity to 0.
    hintHand->runAction(kit::seq({kit::fadeIn(0), kit::wait(kHintFlash), kit::fadeOut(0)}));
}
