// The mom-care screen's build step in its order, the cat's idle motions and
// reactions, her wish cycle and the furniture.
#include "screens/momcare/MotherCareScene.h"

#include "app/Screen.h"
#include "engine/core/Director.h"
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "kit/PopIn.h"
#include "kit/RandomIdioms.h"
#include "kit/Sound.h"
#include "screens/momcare/MomCareLayout.h"

using namespace momcare;

engine::Scene* MotherCareScene::scene() { return app::sceneWith<MotherCareScene>(); }

MotherCareScene* MotherCareScene::create() { return engine::createWithInit<MotherCareScene>(); }

bool MotherCareScene::init() {
    if (!Layer::init()) return false;
    state_.winSize = engine::Director::instance().winSize();
    state_.towelEnabled = true;
    state_.stethoscopeFree = true;
    state_.creamEnabled = true;
    state_.creamApplied = false;
    state_.xrayEnabled = true;
    state_.wipeProgress = 0;

    buildCat();
    buildTowel();
    buildStethoscope();
    buildCream();
    buildFurniture();
    buildXray();
    buildFruit();
    buildWishBubble();

    const MomCareNodes& n = nodes_;
    popIn_ = {n.towelPanel, n.stethoscopePanel, fruit_.fruitPanel(), n.creamClosed, n.xrayTool};
    kit::popIn(popIn_, {.step = kPopInStep, .offset = 0}, [this] { PlayPopUpSound(); });
    ShowSwetThinking();

    setTouchEnabled(true);
    return true;
}

// --- the cat ------------------------------------------------------------------

void MotherCareScene::RotateTail() {
    const int percent = static_cast<int>(kit::random01() * 100);
    state_.tailAngle = percent % 2 == 1 ? kTailWag : -kTailWag;
    const float angle = state_.tailAngle;
    nodes_.tail->runAction(kit::seq({kit::wait(3), kit::rotateBy(0.5, angle), kit::rotateBy(0.5, -angle),
                                     kit::call([this] { RotateTail(); })}));
}

void MotherCareScene::playcatsound() {}

void MotherCareScene::sadFace(bool shown) { nodes_.sadFace->setVisible(shown); }

// The eyes stay shut (blink paused) while she is wiped or creamed.
void MotherCareScene::eyesShut() {
    nodes_.eyelids->pause();
    nodes_.eyelids->setOpacity(255);
}

void MotherCareScene::eyesOpen() {
    nodes_.eyelids->resume();
    nodes_.eyelids->setOpacity(0);
}

// A treatment is done: sparkles and a chime.
void MotherCareScene::celebrate() {
    nodes_.sparkle->resetSystem();
    kit::sound::play(kDoneSound);
}

// --- wishes ---------------------------------------------------------------------

void MotherCareScene::ShowSwetThinking() {
    wish_.show(nodes_.bubbleTowel, kBubbleGrow);
    createSweat();
    state_.wipeProgress = 0;
}

void MotherCareScene::ShowFruitMiniGameThinking() {
    sadFace(true);
    wish_.show(nodes_.bubbleFruit, kBubbleGrow);
}

void MotherCareScene::nextWishIn(double seconds, Wish wish) {
    stopActionByTag(kWishTimerTag);
    engine::Action* timer = kit::seq({kit::wait(seconds), kit::call([this, wish] { (this->*wish)(); })});
    timer->setTag(kWishTimerTag);
    runAction(timer);
    comingWish_ = wish;
}

bool MotherCareScene::wishComing(Wish wish) const { return comingWish_ == wish && actionByTag(kWishTimerTag); }

void MotherCareScene::fruitFinished() {
    sadFace(false);
    // She has eaten: a fruit wish is answered, as the towel answers the sweat.
    wish_.fulfil(nodes_.bubbleFruit, kBubbleClose);
    // Fresh sweat already on its way stays on time, or a child who goes on
    // feeding her would never see the towel wished again.
    if (wishComing(&MotherCareScene::ShowSwetThinking)) return;
    nextWishIn(kWishGap, &MotherCareScene::ShowSwetThinking);
}

// --- furniture -------------------------------------------------------------------

void MotherCareScene::showbar() { bar_.showbar(); }

void MotherCareScene::hidebar() { bar_.hidebar(); }

void MotherCareScene::PlayPopUpSound() { kit::sound::play(kit::sound::kPopUp); }
