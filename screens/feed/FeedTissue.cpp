// The tissue of Feed time: taken from its box once the baby has drunk, it
// wipes the stain of milk, cookie or fruit off the mouth; a clean mouth while
// the tissue is wished brings a new bottle to make and, 40 s later, a wish
// drawn at random.
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "kit/Sound.h"
#include "screens/feed/FeedLayout.h"
#include "screens/feed/FeedingScene.h"

using namespace feed;

namespace {
constexpr const char* kTowelSound = "sounds/towel.mp3";
constexpr const char* kDoneSound = "sounds/task complete task.mp3";

uint8_t down(uint8_t v, uint8_t by) { return v > by ? static_cast<uint8_t>(v - by) : 0; }
uint8_t up(uint8_t v, uint8_t by) { return v < 255 - by ? static_cast<uint8_t>(v + by) : 255; }
}  // namespace

void FeedingScene::pickUpTissue() {
    const FeedNodes& n = nodes_;
    kit::sound::loop(kTowelSound);
    n.tissue->setVisible(true);
    n.tissue->setTag(1);
    n.emptyTissueBox->setVisible(true);
    n.tissueBox->setVisible(false);
    n.tissue->setZOrder(3);
    n.tissueStain->setColor(n.foodOnMouth->color());
}

void FeedingScene::dragTissue(Vec2 p) {
    const FeedNodes& n = nodes_;
    n.tissue->setPosition(p + kTissueCarry);
    engine::Sprite* food = n.foodOnMouth;
    if (food->opacity() == 0 || !n.tissue->boundingBox().containsPoint(rig_.head->convertToWorldSpace(food->position())))
        return;
    // Stops at 0 whatever the opacity the food reached: a stain faded part way still wipes clean.
    food->setOpacity(down(food->opacity(), kWipePerMove));
    n.tissueStain->setOpacity(up(n.tissueStain->opacity(), kWipePerMove));
    if (food->opacity() == 0) finishWiping();
}

void FeedingScene::finishWiping() {
    const FeedNodes& n = nodes_;
    if (bubble_.fulfil(n.tissueWish, kBubbleCloseTissue)) {
        cycle_.setTurn(4);
        cycle_.scheduleNext(kWishAfterWipe);
        state_.feederEnabled = true;
        CreateFeederMiniGame();
    }
    // Both movements play from the place above the baby.
    n.tissue->setPosition(kWipeDone);
    n.tissue->runAction(kit::repeat(4, {kit::moveBy(0.15, {20, 0}), kit::moveBy(0.15, {-20, 0})}));
    n.tissue->runAction(kit::seq({kit::wait(0), kit::moveBy(0.3, {400, 0}), kit::call([this] { tissuecameback(); })}));
    n.tissue->setTag(0);
    milk_.stopEffects();  // a crying baby is still heard
    n.sparkle->resetSystem();
    kit::sound::play(kDoneSound);
    rotatehead();
}

void FeedingScene::dropTissue() {
    nodes_.tissue->setTag(0);
    milk_.stopEffects();  // a crying baby is still heard
    tissuecameback();
}

void FeedingScene::tissuecameback() {
    const FeedNodes& n = nodes_;
    n.tissueStain->setOpacity(0);
    n.tissue->setPosition(state_.tissueHome);
    n.tissue->setVisible(false);
    n.emptyTissueBox->setVisible(false);
    n.tissueBox->setVisible(true);
    n.tissueBox->runAction(kit::seq({kit::scaleTo(0.1, 1.f, 0.95f), kit::scaleTo(0.1, 1.f, 1.f)}));
    n.tissue->setTag(0);
}
