// The three side choosers (balloons, glasses, hats) as one kind of thing:
// opening, closing, their icons, arrows and OK buttons; and the balloons:
// blown up from the chooser under the finger, carried, left floating or
// popped.
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/Touch.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/birthday/BirthdayScene.h"

using namespace birthday;
using engine::Sprite;
using engine::Vec2;

namespace {

// The choosers' opening and closing carry this tag, so stopping one never
// cancels the hide-and-show a photo runs on the chooser.
constexpr int kChooserScaleTag = 11;
// A floating balloon's bob; a balloon let go again keeps one bob, and its
// growing goes on.
constexpr int kBobTag = 12;

void scaleChooser(Sprite* panel, float scaleY, double seconds) {
    panel->stopActionByTag(kChooserScaleTag);
    engine::Action* scale = kit::scaleTo(seconds, 1.f, scaleY);
    scale->setTag(kChooserScaleTag);
    panel->runAction(scale);
}

}  // namespace

// --- choosers -------------------------------------------------------------------

Sprite* FirstBirthDayScene::chooserIconAt(ChooserKind kind, const engine::Touch& touch) {
    BirthdayChooser& c = chooser(kind);
    if (!c.strip->isVisible() || !nodes_.chooserHitArea->boundingBox().containsPoint(touch.location)) return nullptr;
    for (Sprite* icon : c.icons) {
        if (!kit::hits(icon, touch.location)) continue;
        // What the finger takes out of the strip is carried, not the strip scrolled.
        c.strip->claimTouch(touch.id);
        return icon;
    }
    return nullptr;
}

void FirstBirthDayScene::openChooser(ChooserKind kind) { scaleChooser(chooser(kind).panel, 1.f, kChooserSeconds); }

void FirstBirthDayScene::closeChooser(ChooserKind kind) { scaleChooser(chooser(kind).panel, 0.f, kChooserSeconds); }

// Flat at once, so nothing of it answers even later in the same touch.
void FirstBirthDayScene::closeChooserAtOnce(ChooserKind kind) {
    Sprite* panel = chooser(kind).panel;
    panel->stopActionByTag(kChooserScaleTag);
    panel->setScale(1.f, 0.f);
}

void FirstBirthDayScene::closeOtherChoosersAtOnce(ChooserKind kind) {
    for (int k = 0; k < kChoosers; ++k)
        if (k != kind) closeChooserAtOnce(static_cast<ChooserKind>(k));
}

// Balloons and glasses: the bottom arrow shows lower icons, one step at a
// time. The hat chooser's arrows run the other way round and take every press.
void FirstBirthDayScene::tapChooserArrows(ChooserKind kind, Vec2 p) {
    BirthdayChooser& c = chooser(kind);
    const bool steps = kind != kHatChooser;
    engine::Node* container = c.strip->container();
    auto scroll = [&](float by) {
        if (!steps) {
            container->runAction(kit::moveBy(kArrowSeconds, {0, by}));
            return;
        }
        c.arrowsReady = false;
        container->runAction(kit::seq({kit::moveBy(kArrowSeconds, {0, by}), kit::call([this, kind] {
                                           kind == kBalloonChooser ? BaloonMoveCompleted() : GlassesMoveCompleted();
                                       })}));
    };
    const bool topLowers = kind == kHatChooser;
    for (Sprite* arrow : {c.bottomArrow, c.topArrow}) {
        if ((steps && !c.arrowsReady) || !kit::hits(arrow, p)) continue;
        kit::sound::play(kit::sound::kToolPickUp);
        const float y = container->position().y;
        const bool lowers = (arrow == c.topArrow) == topLowers;
        if (lowers && y > kStripLowest) scroll(-kArrowStep);
        if (!lowers && y < 0) scroll(kArrowStep);
    }
}

void FirstBirthDayScene::BaloonMoveCompleted() { chooser(kBalloonChooser).arrowsReady = true; }

void FirstBirthDayScene::GlassesMoveCompleted() { chooser(kGlassesChooser).arrowsReady = true; }

bool FirstBirthDayScene::tapChooserOk(ChooserKind kind, Vec2 p) {
    if (!kit::hits(chooser(kind).ok, p)) return false;
    kit::sound::play(kind == kBalloonChooser ? kit::sound::kToolPickUp : kTaskSound);
    kit::sound::play(kChimeSound);
    nodes_.partyParticles->resetSystem();
    closeChooser(kind);
    nodes_.cameraButton->setVisible(true);
    return true;
}

// --- balloons --------------------------------------------------------------------

void FirstBirthDayScene::tapBalloonsPanel() {
    nodes_.tools[kBalloonsPanel]->setScale(0.8f);
    kit::sound::play(kit::sound::kToolPickUp);
    closeOtherChoosersAtOnce(kBalloonChooser);
    openChooser(kBalloonChooser);
    nodes_.cameraButton->setVisible(false);
}

void FirstBirthDayScene::CreateBaloonDraggable(int balloon, Vec2 p) {
    Sprite* b = kit::put(this, kit::pic(kBalloon, balloon), p, 2)
                    .scale(kBalloonBlownFrom)
                    .tag(balloon)
                    .run(kit::scaleTo(kBlowSeconds, 1.f));
    placedBalloons_.emplace_back(b);
    state_.blowSound = kit::sound::play(kBlowSound);
    state_.blownBalloon = b;
    if (placedBalloons_.size() > kMaxBalloons) letOldestBalloonFlyAway();
}

void FirstBirthDayScene::ShowBlowParticle(int balloon, Vec2 p) {
    const engine::Color3B c = kBalloonColours[static_cast<size_t>(balloon >= 1 && balloon <= kChoices ? balloon - 1 : 0)];
    const engine::Color4F colour{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f};
    engine::ParticleSystem* particles = nodes_.blowParticles;
    particles->setStartColor(colour);
    particles->setEndColor(colour);
    particles->setPosition(p);
    particles->resetSystem();
}

void FirstBirthDayScene::takeBalloon(Vec2 p) {
    for (auto it = placedBalloons_.rbegin(); it != placedBalloons_.rend(); ++it) {
        if (!kit::hits(*it, p)) continue;
        (*it)->setOpacity(kHeldBalloon);
        state_.grabPoint = p;
        return;
    }
}

void FirstBirthDayScene::moveHeldBalloons(Vec2 p) {
    for (Sprite* b : placedBalloons_)
        if (b->opacity() == kHeldBalloon) b->setPosition(p + kBalloonHandOffset);
}

// True when the balloon popped.
bool FirstBirthDayScene::letGoOfBalloon(Vec2 p) {
    Sprite* balloon = nullptr;
    for (auto it = placedBalloons_.rbegin(); it != placedBalloons_.rend() && !balloon; ++it)
        if ((*it)->opacity() == kHeldBalloon) balloon = *it;
    if (!balloon) return false;
    BirthdayState& s = state_;
    s.releasePoint = p;
    const Vec2 d = s.releasePoint - s.grabPoint;
    if (std::abs(d.x) < kPopTravel || std::abs(d.y) < kPopTravel) {
        kit::sound::play(kPopSound);
        // A popped balloon is blown no more.
        if (s.blownBalloon == balloon) {
            kit::sound::stop(s.blowSound);
            s.blownBalloon = nullptr;
        }
        ShowBlowParticle(balloon->tag(), s.releasePoint);
        removeBalloon(balloon);
        rotatehead();
        return true;
    }
    balloon->setOpacity(255);
    balloon->stopActionByTag(kBobTag);
    engine::Action* bob = kit::forever({kit::moveBy(kBobSeconds, {0, kBob}), kit::moveBy(kBobSeconds, {0, -kBob})});
    bob->setTag(kBobTag);
    balloon->runAction(bob);
    balloon->setZOrder(1);
    rotatehead();
    return false;
}

void FirstBirthDayScene::letOldestBalloonFlyAway() {
    for (const auto& held : placedBalloons_) {
        Sprite* balloon = held.get();
        if (balloon->opacity() == kHeldBalloon) continue;
        const engine::RefPtr<Sprite> keep = balloon;
        std::erase_if(placedBalloons_, [balloon](const auto& b) { return b.get() == balloon; });
        if (state_.blownBalloon == balloon) state_.blownBalloon = nullptr;
        balloon->stopAllActions();
        const float top = engine::Director::instance().winSize().height + balloon->contentSize().height;
        balloon->runAction(kit::seq({kit::moveTo(kFlyAwaySeconds, {balloon->position().x, top}), engine::RemoveSelf::create()}));
        return;
    }
}

void FirstBirthDayScene::removeBalloon(Sprite* balloon) {
    const engine::RefPtr<Sprite> keep = balloon;  // it may be the last reference
    std::erase_if(placedBalloons_, [balloon](const auto& b) { return b.get() == balloon; });
    balloon->removeFromParent();
}
