// The rubber duck that opens the toy panel, the panel's scrolling list of
// toys, and the toys that swim and rock in the tub (at most three).
#include <algorithm>

#include "engine/ui/ScrollView.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/RandomIdioms.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/bath/BathLayout.h"
#include "screens/bath/BathScene.h"

using namespace bath;
using engine::Sprite;

namespace {
constexpr const char* kToy = "BathScene/toys/%d.png";
constexpr const char* kToySound = "sounds/toysound%d.mp3";
constexpr const char* kDuckSound = "sounds/duck.mp3";
constexpr double kScrollSeconds = 0.5;
constexpr double kSwimBase = 40.0;
constexpr double kSwimSpread = 10.0;
constexpr float kRock = 3.f;
constexpr int kTubToyZ = 1;  // with the duck: below the tray (3) and the tools (4)

bool areaContains(const Sprite* area, Vec2 p) { return area->boundingBox().containsPoint(p); }
}  // namespace

// --- duck -------------------------------------------------------------------

void BathScene::pickUpDuck() {
    const BathNodes& n = nodes_;
    kit::sound::play(kDuckSound);
    n.duck->setTag(1);
    n.tubHintHand->setVisible(true);
    mouthSurprised();
    n.duckHintHand->setVisible(false);
}

void BathScene::releaseDuck() {
    const BathNodes& n = nodes_;
    n.duck->setTag(0);
    mouthNormal();
    n.tubHintHand->setVisible(false);
    if (areaContains(n.tubArea, n.duck->position())) openToyPanel();
    n.duck->setPosition(kDuck);
}

// --- toy panel ----------------------------------------------------------------

bool BathScene::pickUpPanelToy(const engine::Touch& touch) {
    const BathNodes& n = nodes_;
    const Vec2 p = touch.location;
    if (!n.toyScroller->isVisible() || !areaContains(n.panelHitBox, p)) return false;
    for (Sprite* toy : n.panelToys) {
        if (!kit::hits(toy, p)) continue;
        // A second finger taking another toy sends the first one back to the panel.
        if (state_.draggedToy) {
            state_.draggedToy->removeFromParent();
            state_.draggedToy = nullptr;
            if (state_.pickedPanelToy) state_.pickedPanelToy->setVisible(true);
        }
        n.toyScroller->claimTouch(touch.id);
        kit::sound::play(kit::sound::kToolPickUp);
        state_.pickedPanelToy = toy;
        createToyDraggable(toy->tag(), p);
        toy->setVisible(false);
        n.tubHintHand->setVisible(true);
        return true;
    }
    return false;
}

void BathScene::scrollToys(float dy) {
    nodes_.toyScroller->container()->runAction(kit::moveBy(kScrollSeconds, {0, dy}));
}

void BathScene::createToyDraggable(int toy, Vec2 point) {
    state_.draggedToy = kit::put(this, kit::pic(kToy, toy), point, 4).scale(1.0f).tag(toy);
}

void BathScene::releaseToy(Vec2 p) {
    Sprite* toy = state_.draggedToy;
    if (areaContains(nodes_.tubArea, toy->position())) createTubToys(toy->tag(), p);
    if (state_.pickedPanelToy) state_.pickedPanelToy->setVisible(true);
    toy->removeFromParent();
    state_.draggedToy = nullptr;
    nodes_.tubHintHand->setVisible(false);
}

// --- tub toys -----------------------------------------------------------------

void BathScene::createTubToys(int toyNumber, Vec2 point) {
    while (tubToys_.size() >= static_cast<size_t>(kMaxTubToys)) {
        tubToys_.front()->removeFromParent();
        tubToys_.erase(tubToys_.begin());
    }
    Sprite* toy = kit::put(this, kit::pic(kToy, toyNumber), point, kTubToyZ).scale(1.0f);

    // Odd toys swim right first, even ones left first and start mirrored.
    ++state_.tubToyCount;
    const float w = state_.winSize.width;
    const bool odd = state_.tubToyCount % 2 == 1;
    const float first = odd ? 0.2f * w : 0.8f * w;
    const float second = odd ? 0.8f * w : 0.2f * w;
    const bool startFlipped = !odd;
    const float y = point.y;
    const double there = kSwimBase + kit::random01() * kSwimSpread;
    const double back = kSwimBase + kit::random01() * kSwimSpread;
    toy->setFlipX(startFlipped);
    toy->runAction(kit::forever({kit::moveTo(there, {first, y}), kit::wait(0), engine::FlipX::create(!startFlipped),
                                 kit::moveTo(back, {second, y}), engine::FlipX::create(startFlipped)}));
    tubToys_.emplace_back(toy);
    toy->runAction(kit::forever({kit::rotateTo(1.5, kRock), kit::rotateTo(0.75, 0), kit::rotateTo(0.75, -kRock)}));

    orderTubToys();
}

// Lower toys are nearer the player: drawn in front of every toy above them.
// They all keep one z-order, below the tray and the tools, however many come
// and go, and take their order among themselves from arriving anew, highest
// first (at the same height the newer one stays in front).
void BathScene::orderTubToys() {
    std::vector<Sprite*> byHeight(tubToys_.begin(), tubToys_.end());
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [](const Sprite* a, const Sprite* b) { return a->position().y > b->position().y; });
    for (Sprite* toy : byHeight) toy->setZOrder(kTubToyZ);
}

bool BathScene::squeezeTubToy(Vec2 p) {
    for (const auto& toy : tubToys_) {
        if (!kit::hits(toy, p)) continue;
        toy->runAction(kit::seq({kit::scaleTo(0.1, 0.8f), kit::scaleTo(0.1, 1.0f)}));
        PlayRandomToySound();
        BabyGetshappy();
        return true;
    }
    return false;
}

void BathScene::PlayRandomToySound() {
    const int percent = static_cast<int>(kit::random01() * 100);
    kit::sound::play(kit::pic(kToySound, kit::variantOfTwo(percent)));
}
