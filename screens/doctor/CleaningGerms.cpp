// The germs mini-game: the magnifying glass shows the germs in the cured
// baby's mouth and opens a board where eight germs jump up from behind a tuft
// of hair and one walks from side to side. Nine hits end the game; the board
// is then built afresh for the next one.
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/RandomIdioms.h"
#include "kit/Sound.h"
#include "kit/UtilitiesRandom.h"
#include "screens/doctor/CleaningLayout.h"
#include "screens/doctor/CleaningScene.h"

using namespace doctor;

namespace {
constexpr const char* kGerm = "germsminigame/germs/level 5_mini game_germ%d.png";
constexpr const char* kBurst = "germsminigame/germsdie/germ%d_die sprite.png";
constexpr const char* kKillSound = "sounds/doctor care_mouth germs_kill sound %d.mp3";
constexpr const char* kJumpSound = "sounds/doctor care_mouth germs_twang jump.mp3";
// Three passes over three kinds would give nine germs; CreateGermsMinigame() stops at
// kJumpingGerms.
constexpr int kKindsPerPass = 3;
constexpr int kPasses = 3;

engine::Sprite* asSprite(engine::Node* node) { return static_cast<engine::Sprite*>(node); }
}  // namespace

// --- the magnifying glass ----------------------------------------------------

void CleaningScene::pickUpMagnifier() {
    const CleaningNodes& n = nodes_;
    n.magnifier->setScale(kMagnifierRestScale);
    n.magnifier->runAction(kit::scaleTo(kPanelSeconds, 1));
    n.magnifier->setVisible(true);
    n.magnifierPanel->setVisible(false);
    n.magnifier->setTag(1);
    n.germyMouth->setVisible(true);
    // The lips and the happy face are stopped before they are hidden, as a reaction still running
    // on them could change them while the germy mouth is on show.
    rig_.normalLips->stopAllActions();
    rig_.happyFace->stopAllActions();
    rig_.normalLips->setVisible(false);
    rig_.happyFace->setVisible(false);
    raise(n.magnifier);
    kit::sound::play(kit::sound::kToolPickUp);
}

void CleaningScene::dragMagnifier(Vec2 p) {
    const CleaningNodes& n = nodes_;
    n.magnifier->setPosition(p + kToolGrip);
    // The germy mouth lies in the body, so the glass's position is taken into body space for the
    // test.
    const Vec2 glass = rig_.body->convertToNodeSpace(n.magnifier->position());
    if (n.germyMouth->boundingBox().containsPoint(glass)) openGermsBoard();
}

void CleaningScene::openGermsBoard() {
    const CleaningNodes& n = nodes_;
    n.magnifier->setPosition(state_.mouthPoint);
    // The glass is no longer in hand and rests over the mouth while the board is open.
    // GermsMiniGameCompleted() sends it home and enables the game again.
    n.magnifier->setTag(0);
    state_.germGameEnabled = false;
    n.dim->setVisible(true);
    n.germsBoard->runAction(kit::scaleTo(kPanelSeconds, 1));
    PlayGermsJumpSound();
    n.germBar->setVisible(true);
    n.germBarFill->setScaleY(0);
    lower(n.magnifier);
}

void CleaningScene::putBackMagnifier() {
    const CleaningNodes& n = nodes_;
    n.magnifier->setTag(0);
    n.magnifier->setPosition(kMagnifier);
    n.magnifier->setVisible(false);
    n.magnifierPanel->setVisible(true);
    n.germyMouth->setVisible(false);
    rig_.normalLips->setVisible(true);
    lower(n.magnifier);
}

// The loop's handle is not kept; the stopAll() in GermsMiniGameCompleted() is what ends it.
void CleaningScene::PlayGermsJumpSound() { kit::sound::loop(kJumpSound); }

// --- the board -----------------------------------------------------------------

void CleaningScene::CreateGermsMinigame() {
    engine::Sprite* board = nodes_.germsBoard;
    // The array holds the board's germs: it empties with the board, so no
    // germ of an old board stays hittable.
    board->removeAllChildren();
    germs_.clear();
    // The hair is at z 3 and the germs at z 1, so they rise from behind it. The handle must be
    // renewed here because the old tuft went with the old children.
    nodes_.hair = kit::put(board, "germsminigame/JumpingInsect_hair.png", kHairOnBoard, 3);
    for (int pass = 0; pass < kPasses; ++pass) {
        for (int kind = 1; kind <= kKindsPerPass; ++kind) {
            // The kinds come out as 1, 2, 3, 1, 2, 3, 1, 2, and the ninth turn is skipped. With
            // the walker that makes nine germs, as many as kGermsPerGame needs.
            if (germs_.size() >= static_cast<size_t>(kJumpingGerms)) continue;
            engine::Sprite* germ = kit::put(board, kit::pic(kGerm, kind), getrandomStartPoint(), 1).tag(kind);
            germs_.emplace_back(germ);
            movetoRandomPoint(germ);
        }
    }
    engine::Sprite* walker = kit::put(board, kit::pic(kGerm, kWalkingKind), kWalkLeft, 1).tag(kWalkingKind);
    germs_.emplace_back(walker);
    MoveGermHorizontall(walker);
    // Scale 0 is the closed state, from which openGermsBoard() grows the board.
    board->setScale(0);
}

Vec2 CleaningScene::getrandomStartPoint() {
    // The x runs from 117.1 up to about 377.7; a random value of 0.5 gives 247.38.
    return {kJumpLeft + static_cast<float>(kit::random01()) * kJumpWidth, kJumpBottom};
}

Vec2 CleaningScene::getrandomEndPoint() {
    return {kJumpLeft + static_cast<float>(kit::random01()) * kJumpWidth, kJumpTop};
}

void CleaningScene::movetoRandomPoint(engine::Sprite* germ) {
    const Vec2 from = getrandomStartPoint();
    // Only the height of the end point is used. Sharing the start's x makes the jump go straight
    // up and down.
    const Vec2 top{from.x, getrandomEndPoint().y};
    germ->setRotation(0);
    germ->setPosition(from);
    germ->setVisible(false);
    const double before = kit::random01() * kGermWaitBefore;
    const double after = kit::random01() * kGermWaitAfter;
    germ->runAction(kit::seq({kit::wait(before), kit::show(), kit::moveTo(kGermJumpUp, top),
                              kit::moveTo(kGermJumpDown, from), kit::hide(), kit::wait(after),
                              kit::callN([this](engine::Node* g) { movetoRandomPoint(asSprite(g)); })}));
}

void CleaningScene::MoveGermHorizontall(engine::Sprite* germ) {
    ++state_.walkLegs;
    // Odd legs go right and even legs left: the first leg makes the counter 1 and heads for x
    // 416.5, the second returns to 106.
    const Vec2 target = state_.walkLegs % 2 == 1 ? kWalkRight : kWalkLeft;
    germ->runAction(kit::seq({kit::moveTo(kGermWalk, target),
                              kit::callN([this](engine::Node* g) { MoveGermHorizontall(asSprite(g)); })}));
}

// --- hits and the end of a game ------------------------------------------------

void CleaningScene::KillGerms(Vec2 point) {
    CleaningNodes& n = nodes_;
    const Vec2 p = n.germsBoard->convertToNodeSpace(point);
    // At scale 0 the board has no usable inverse transform, so the converted point is not a
    // number.
    if (p.isNaN()) return;  // a closed board cannot be touched
    // The tuft shields whatever is behind it.
    if (n.hair && n.hair->boundingBox().containsPoint(p)) return;
    auto hit = germs_.end();
    for (auto it = germs_.begin(); it != germs_.end(); ++it) {
        if ((*it)->boundingBox().containsPoint(p)) {
            hit = it;
            break;
        }
    }
    if (hit == germs_.end()) return;

    engine::Sprite* germ = hit->get();
    // This ends the jump or walk together with its closing call, so the germ doesn't set off again
    // during its burst.
    germ->stopAllActions();
    germ->runAction(kit::seq({kit::scaleTo(kGermShrink, kBurstScale), kit::scaleTo(0, 0),
                              kit::callN([this](engine::Node* g) { ShowGermBlast(asSprite(g)); })}));
    PlayRandomSound();
    // Leaving the array makes the germ unhittable at once, while the board still owns the node and
    // lets the burst play. The iterator is invalid after this, which is why the pointer was taken
    // before.
    germs_.erase(hit);
    ++state_.germsKilled;
    // The bar fills by ninths: three hits give a scale of 0.33.
    n.germBarFill->setScaleY(static_cast<float>(state_.germsKilled) / static_cast<float>(kGermsPerGame));
    if (state_.germsKilled >= kGermsPerGame) {
        // The ninth hit empties the array, so no later touch can schedule a second ending. The
        // half second lets the last germ's 0.2-second action finish and its burst begin.
        n.magnifier->runAction(
            kit::seq({kit::wait(kGameEndsAfterLastHit), kit::call([this] { GermsMiniGameCompleted(); })}));
    }
}

void CleaningScene::ShowGermBlast(engine::Sprite* germ) {
    // A germ already taken off its board has no place to show a burst.
    if (!germ->parent()) return;
    // The germ's tag is its kind, which picks the matching burst picture.
    kit::put(germ->parent(), kit::pic(kBurst, germ->tag()), germ->position(), 3)
        .scale(kBurstScale)
        .run(kit::fadeOut(kBurstFades));
}

// Draws without putting back, so the three sounds each play once before one comes round again.
// With r at 0.5, 49 % 3 is 1 and sound 2 plays; {1, 3} are left, 49 % 2 is 1 and sound 3 follows.
void CleaningScene::PlayRandomSound() {
    std::vector<int>& pool = state_.soundPool;
    // An empty pool would make the remainder below a division by zero.
    if (pool.empty()) pool = {1, 2, 3};
    const float r = Utilities::Random::getInstance()->getRandomZerotoOne();
    const size_t index = static_cast<size_t>(static_cast<int>(r * 99)) % pool.size();
    const int v = pool[index];
    pool.erase(pool.begin() + static_cast<long>(index));
    if (pool.empty()) pool = {1, 2, 3};
    kit::sound::play(kit::pic(kKillSound, v));
}

void CleaningScene::GermsMiniGameCompleted() {
    const CleaningNodes& n = nodes_;
    state_.germsKilled = 0;
    n.germBar->setVisible(false);
    n.dim->setVisible(false);
    n.germsBoard->runAction(kit::scaleTo(kBoardCloses, 0));
    kit::sound::stopAll();
    n.germyMouth->setVisible(false);
    rig_.normalLips->setVisible(true);
    // The glass flies home from 1.0 to 1.2 seconds, while the next action shrinks it to its rest
    // scale over the same 0.2 seconds.
    n.magnifier->runAction(kit::seq({kit::wait(kGlassReturnsAfter), kit::moveTo(kGlassReturns, kMagnifier),
                                     kit::call([this] { BabyGetshappy(); }), kit::hide()}));
    n.magnifier->runAction(kit::seq({kit::wait(kGlassReturnsAfter), kit::scaleTo(kGlassReturns, kMagnifierRestScale)}));
    // The new board is built at 1.2 seconds, well after the old one has closed in 0.5, so the
    // germs aren't seen being swapped.
    n.magnifierPanel->runAction(
        kit::seq({kit::wait(kNextBoardAfter), kit::show(), kit::call([this] { CreateGermsMinigame(); })}));
    state_.germGameEnabled = true;
}
