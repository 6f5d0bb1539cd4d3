// The toys of Sleep time: the toy panel dragged to the baby's hand opens the
// toy list; a toy tapped in the list flies into the hand and rattles there.
#include "engine/core/IntervalActions.h"
#include "engine/ui/ScrollView.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "screens/sleep/CareLayout.h"
#include "screens/sleep/CareScene.h"

using namespace care;
using engine::Sprite;

namespace {
// A toy passes through three stages here: a picture in the list, a flying sprite, and the sprite
// in the hand. Carrying the panel to the marker opens the list, chooseToy turns a tap into a toy
// number, CreateToy launches the flight, and ShowToy swaps the flying sprite for one in the hand.
// The number travels as the sprite's tag, and state_.toyInHand is true only once a chosen toy has
// landed.
constexpr const char* kToy = "CareScene/toys/%d.png";
constexpr const char* kRattleSound = "sounds/baby care_rattle1.mp3";
constexpr double kScrollSeconds = 0.5;
}  // namespace

void CareScene::pickUpToyPanel() {
    const CareNodes& n = nodes_;
    n.toyPanel->setTag(1);
    n.toyPanel->setZOrder(2);
    n.toyDropMarker->setVisible(true);
    kit::sound::play(kit::sound::kToolPickUp);
}

void CareScene::dropToyPanel() {
    const CareNodes& n = nodes_;
    n.toyDropMarker->setVisible(false);
    n.toyPanel->setTag(0);
    n.toyPanel->setPosition(kToyPanel);
    n.toyPanel->setZOrder(1);
}

// Called in the middle of a drag, so it also does the work of dropToyPanel: the later touch end
// finds the tag cleared and skips it.
void CareScene::openToyList() {
    const CareNodes& n = nodes_;
    ShowToyScrollview();
    n.toyPanel->setPosition(kToyPanel);
    n.toyPanel->setTag(0);
    n.toyPanel->setZOrder(1);
    n.toyDropMarker->setVisible(false);
    // A fresh hand: the last toy is put away until one is chosen from the list.
    replaceToyInHand(1)->setVisible(true);
}

Sprite* CareScene::replaceToyInHand(int toy) {
    CareNodes& n = nodes_;
    // The old sprite leaves the scene before the pointer is overwritten; otherwise it would stay
    // on screen with nothing left to remove it.
    if (n.toyInHand) n.toyInHand->removeFromParent();
    n.toyInHand = kit::put(this, kit::pic(kToy, toy), kToyInHand, 0)
                      .anchor(kToyInHandAnchor.x, kToyInHandAnchor.y)
                      .scale(kToyInHandScale);
    return n.toyInHand;
}

// Moves by a relative step and checks no limit; the arrow tests in onTouchesBegan do that
// beforehand.
void CareScene::scrollToyList(float dy) {
    nodes_.toyList->container()->runAction(kit::moveBy(kScrollSeconds, {0, dy}));
}

void CareScene::chooseToy(Vec2 end) {
    const CareNodes& n = nodes_;
    if (!n.toyList->isVisible() || !n.toyListHitArea->boundingBox().containsPoint(end)) return;
    // The hit area is compared in screen coordinates, but the toys move with the scrolling
    // container, so they need the point in its space.
    const Vec2 inList = n.toyList->container()->convertToNodeSpace(end);
    const float travel = state_.touchEnd.y - state_.touchStart.y;
    // Copied: choosing a toy changes nothing in the list, but stays safe if it ever did.
    const engine::RefVector<Sprite> toys = toys_;
    for (const auto& toy : toys) {
        const float half = toy->contentSize().height / 2;
        // A vertical travel of half a toy's height or more counts as scrolling. For a toy 100
        // high, a travel of 30 chooses it and one of 60 does not.
        if (toy->boundingBox().containsPoint(inList) && travel > -half && travel < half) {
            CreateToy(toy->tag(), end);
            kit::sound::play(kit::sound::kButton);
        }
    }
}

void CareScene::CreateToy(int toy, Vec2 p) {
    CareNodes& n = nodes_;
    // Blocks rattling by touch while the new toy is in the air.
    state_.toyInHand = false;
    cycle_.answer(n.toyWish, kBubbleClose, kit::NextWish::IfAnswered, kNextWish);
    // A second choice during the one-second flight replaces the first, so one toy flies at a time.
    if (n.flyingToy) n.flyingToy->removeFromParent();
    n.flyingToy = kit::put(this, kit::pic(kToy, toy), p, 9).scale(kToyListScale).tag(toy);
    n.flyingToy->runAction(kit::seq({kit::together({kit::scaleTo(1, kToyInHandScale),
                                                    engine::JumpTo::create(1, kToyCatch, kToyJump, 1)}),
                                     kit::call([this] { ShowToy(); })}));
}

void CareScene::ShowToy() {
    CareNodes& n = nodes_;
    if (!n.flyingToy) return;
    state_.toyInHand = true;
    kit::sound::play(kRattleSound);
    // The tag must be read before the flying sprite is removed on the next line.
    rattle(replaceToyInHand(n.flyingToy->tag()));
    n.flyingToy->removeFromParent();
    n.flyingToy = nullptr;
    BabyGetshappy();
}

void CareScene::rattleToy() {
    kit::sound::play(kRattleSound);
    rattle(nodes_.toyInHand);
}

void CareScene::rattle(Sprite* toy) {
    // The angles are absolute, not added up, so repeated taps do not turn the toy further and
    // further. One rattle takes 0.8 s.
    toy->runAction(kit::seq({kit::rotateTo(0.2, 7), kit::rotateTo(0.1, 0), kit::rotateTo(0.1, -7), kit::rotateTo(0.2, 7),
                             kit::rotateTo(0.1, 0), kit::rotateTo(0.1, -7)}));
}
