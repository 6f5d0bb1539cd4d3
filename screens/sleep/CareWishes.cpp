// The wish cycle of Sleep time: tissue first, then toy, blanket or pacifier
// drawn from the host's random number, a dirty diaper on the fourth and the
// eighth wish, and on the ninth the baby cries for milk again. A wish falling
// due while the lamp is off, or while the baby waits for its milk, is lost.
// Also the happy reaction and the crying.
#include "engine/media/ParticleSystem.h"
#include "kit/Actions.h"
#include "kit/Sound.h"
#include "kit/UtilitiesRandom.h"
#include "screens/sleep/CareLayout.h"
#include "screens/sleep/CareScene.h"

using namespace care;

namespace {

// Indices of the wishes in the cycle.
enum : int { kTissue, kToy, kBlanket, kPacifier, kDiaper, kMilk };

const std::vector<kit::WishTurn>& turns() {
    static const kit::WishTurn any{{kToy, kBlanket, kPacifier}};
    static const std::vector<kit::WishTurn> list{
        {{kTissue}}, any, any, {{kDiaper}}, any, any, any, {{kDiaper}}, {{kMilk}},
    };
    return list;
}

}  // namespace

void CareScene::setUpWishCycle() {
    const CareNodes& n = nodes_;
    cycle_.build(&bubble_,
                 {.timeline = this,
                  .paused = [this] { return !lampOn() || waitingForMilk(); },
                  .popSound = [this] { PlayPopUpSound(); },
                  .uniform = [] { return static_cast<double>(Utilities::Random::getInstance()->getRandomZerotoOne()); },
                  .growSeconds = 0.7,
                  .counting = true},
                 {
                     {n.tissueWish, {}},
                     {n.toyWish, {}},
                     {n.blanketWish, {}},
                     {n.pacifierWish, {}},
                     {n.diaperWish, [this] { makeDiaperDirty(); }},
                     {n.milkWish, [this] { startCryingForMilk(); }},
                 },
                 turns());
}

void CareScene::ShowRandomThinking() { cycle_.ShowRandomThinking(); }

void CareScene::makeDiaperDirty() {
    const CareNodes& n = nodes_;
    n.diaperSmell->start();
    n.dirtyDiaper->setVisible(true);
    n.dirtyDiaper->setOpacity(0);
    n.dirtyDiaper->runAction(kit::fadeIn(0.5));
    state_.diaperGameOpen = false;
    // A happy reaction still under way would bring the normal lips back beside the sad ones.
    rig_.setMouth(kit::Mouth::Normal);
    n.sadLips->setVisible(true);
    rig_.normalLips->setVisible(false);
}

void CareScene::startCryingForMilk() {
    const CareNodes& n = nodes_;
    kit::sound::stopAll();
    CreateFeederMiniGame();
    state_.feederEnabled = true;
    state_.toysEnabled = state_.tissueEnabled = state_.pacifierEnabled = false;
    state_.diaperEnabled = state_.blanketEnabled = false;
    n.tears.setVisible(true);
    rig_.setMouth(kit::Mouth::Surprised);
    rig_.eyelids->stopAllActions();
    rig_.eyelids->setOpacity(255);
    n.pacifierInMouth->setVisible(false);
    HideToyScrollview();
}

// The tools but the feeder are off exactly while the milk is wished or drunk.
bool CareScene::waitingForMilk() const { return !state_.tissueEnabled; }

// The tears run from the build and the ninth wish until the drinking starts.
bool CareScene::crying() const { return nodes_.tears.running(); }

// The screen's own stop-alls end what a tool was sounding, not the baby's
// crying or drinking, which go on while it cries or drinks.
void CareScene::stopEffects() const { milk_.stopEffects(); }

void CareScene::BabyGetshappy() {
    // While the baby cries or has a dirty diaper it is not happy.
    if (rig_.surprisedLips->isVisible() || nodes_.sadLips->isVisible()) return;
    rig_.happyReaction();
}
