// Shampoo: the bottle is carried to the hair and poured, and rubbing the hair
// works the shampoo into foam.
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/bath/BathLayout.h"
#include "screens/bath/BathScene.h"

using namespace bath;

namespace {
constexpr const char* kClosedBottle = "BathScene/tools/shampoo bottle.png";
constexpr const char* kOpenBottle = "BathScene/tools/shampoo bottle_open.png";
constexpr const char* kLatherSound = "sounds/soap.mp3";
constexpr const char* kDropSound = "sounds/level 2_cream sound.mp3";
}  // namespace

engine::Sprite* BathScene::replaceShampooBottle(const char* picture) {
    if (nodes_.shampooBottle) nodes_.shampooBottle->removeFromParent();
    nodes_.shampooBottle = kit::put(this, picture, kShampooBottle, 3);
    return nodes_.shampooBottle;
}

void BathScene::pickUpShampoo() {
    kit::sound::play(kit::sound::kToolPickUp);
    replaceShampooBottle(kOpenBottle)->setTag(1);
    mouthSurprised();
    closeToyPanel();
}

void BathScene::dragShampoo(Vec2 p) {
    engine::Sprite* bottle = nodes_.shampooBottle;
    bottle->setPosition(p.x - kit::kHandOffset, p.y + kit::kHandOffset);
    const Vec2 hair = rig_.body->convertToWorldSpace(nodes_.shampooOnHair->position());
    if (bottle->boundingBox().containsPoint(hair)) pourShampoo();
}

// The bottle tips over the head for 1 s and is then back on the table; the
// shampoo lands on the hair at full strength half-way through.
void BathScene::pourShampoo() {
    engine::Sprite* bottle = nodes_.shampooBottle;
    engine::Sprite* shampoo = nodes_.shampooOnHair;
    bottle->setTag(0);
    bottle->setPosition(kShampooPouring);
    state_.bottleReady = false;
    bottle->runAction(kit::seq({kit::rotateTo(0.5, -90), kit::wait(0.5), kit::call([this] { ShowTableShampoo(); })}));
    shampoo->setScale(0);
    shampoo->setOpacity(255);
    shampoo->runAction(kit::seq({kit::wait(0.5), kit::call([this] { PlayShampooDropSound(); }), kit::scaleTo(0.5, 1.0f)}));
}

void BathScene::ShowTableShampoo() {
    state_.bottleReady = true;
    replaceShampooBottle(kClosedBottle);
    mouthNormal();
}

void BathScene::PlayShampooDropSound() {
    nodes_.shampooBottle->runAction(kit::seq({kit::scaleTo(0.2, 0.95f), kit::scaleTo(0.2, 1.0f)}));
    kit::sound::play(kDropSound);
}

void BathScene::releaseShampoo() {
    mouthNormal();
    nodes_.shampooBottle->setTag(0);
    replaceShampooBottle(kClosedBottle);
}

void BathScene::startLathering() {
    state_.lathering = true;
    state_.latherSound = kit::sound::loop(kLatherSound);
}

// 255 rubs work the shampoo in completely; the foam stays until the shower rinses it.
void BathScene::rubShampoo(Vec2 p) {
    engine::Sprite* shampoo = nodes_.shampooOnHair;
    for (engine::Sprite* zone : nodes_.hairZones) {
        if (!kit::hits(zone, p) || shampoo->opacity() == 0) continue;
        shampoo->setOpacity(shampoo->opacity() - 1);
        CreateShampooBubble(p);
    }
}
