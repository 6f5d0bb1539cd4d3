/*
 * Takes three fruits through one course: a board opens, swipes cut the fruit, the last cut closes
 * the board and shows the plate, and pieces dragged to the mouth empty it. Apple and orange share
 * the cut and closeBoard paths, while the banana has its own board type and closing. Once a plate
 * is empty, eaten rebuilds that fruit and then tells the host. The fruit panel is common to all
 * three: a last cut hides it and a rebuild brings it back.
 */
#include "kit/FruitGames.h"

#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"

namespace kit {

namespace {
constexpr const char* kApplePiece = "momycare/appleminigame/apple - bite size piece.png";
constexpr const char* kBananaPiece = "momycare/fruitsminigame/banana/banana_piece in plate.png";
constexpr const char* kOrangePiece = "momycare/fruitsminigame/orange/orange piece_in plate.png";
}  // namespace

// --- building ------------------------------------------------------------------

PlateLayout FruitGames::plateLayout(Fruit fruit) const {
    return {.position = layout_.plate,
            .z = layout_.plateZ,
            .slots = layout_.slots,
            .flipRightSlotsOnDrop = layout_.flipRightSlotsOnDrop,
            .dropLowering = fruit == Fruit::Apple ? layout_.appleDropLowering : 0.f};
}

void FruitGames::CreateFruitsMiniGame() {
    if (fruitPanel_) fruitPanel_->removeFromParent();
    apple_.remove();
    applePlate_.remove();
    fruitPanel_ = put(host_.layer, kFruitPanelPicture, layout_.fruitPanel, layout_.fruitPanelZ);
    apple_.build(host_.layer, layout_.boardZ, kApplePictures);
    applePlate_.build(host_.layer, kApplePiece, plateLayout(Fruit::Apple));
}

void FruitGames::CreateBananaMinigame() {
    banana_.remove();
    bananaPlate_.remove();
    banana_.build(host_.layer, layout_.boardZ);
    bananaPlate_.build(host_.layer, kBananaPiece, plateLayout(Fruit::Banana));
    showFruitPanel();
}

void FruitGames::CreateOrangeMinigame() {
    orange_.remove();
    orangePlate_.remove();
    orange_.build(host_.layer, layout_.boardZ, kOrangePictures);
    orangePlate_.build(host_.layer, kOrangePiece, plateLayout(Fruit::Orange));
    showFruitPanel();
}

void FruitGames::rebuild(Fruit fruit) {
    switch (fruit) {
        case Fruit::Apple: CreateFruitsMiniGame(); break;
        case Fruit::Banana: CreateBananaMinigame(); break;
        case Fruit::Orange: CreateOrangeMinigame(); break;
    }
}

// Undoes the hiding done at the last cut. The apple's rebuild does without it because it puts up a
// new panel.
void FruitGames::showFruitPanel() const {
    if (fruitPanel_) fruitPanel_->setVisible(true);
}

// --- opening and closing -----------------------------------------------------------

engine::Sprite* FruitGames::board(Fruit fruit) const {
    switch (fruit) {
        case Fruit::Apple: return apple_.panel();
        case Fruit::Banana: return banana_.panel();
        case Fruit::Orange: return orange_.panel();
    }
    return nullptr;
}

void FruitGames::open(Fruit fruit) const {
    engine::Sprite* panel = board(fruit);
    if (!panel) return;
    // A closing still under way would otherwise shut the board again.
    panel->stopAllActions();
    panel->runAction(scaleTo(0, 1.f));
}

bool FruitGames::boardUp() const {
    for (const Fruit fruit : {Fruit::Apple, Fruit::Banana, Fruit::Orange}) {
        const engine::Sprite* panel = board(fruit);
        // Any scale above zero counts, so a fully cut board still blocks the fruit panel during
        // its pause and while it shrinks.
        if (panel && panel->scale() > 0.f) return true;
    }
    return false;
}

bool FruitGames::fruitPanelTapped(engine::Vec2 p) const {
    return fruitPanel_ && fruitPanel_->isVisible() && hits(fruitPanel_, p) && !boardUp();
}

void FruitGames::closeBoard(engine::Sprite* panel) {
    sound::play(sound::kButton);
    panel->runAction(scaleTo(kCloseSeconds, 0.f));
    // The overlay goes at once, while the board still takes kCloseSeconds to shrink.
    if (host_.overlay) host_.overlay->setVisible(false);
    restOverlay();
}

void FruitGames::restOverlay() const {
    if (host_.overlay && layout_.overlayRestZ) host_.overlay->setZOrder(*layout_.overlayRestZ);
}

bool FruitGames::closeApple(engine::Vec2 p) {
    if (!apple_.closeHit(p)) return false;
    closeBoard(apple_.panel());
    return true;
}

bool FruitGames::closeOrange(engine::Vec2 p) {
    if (!orange_.closeHit(p)) return false;
    closeBoard(orange_.panel());
    return true;
}

// --- cutting -----------------------------------------------------------------------

void FruitGames::cutApple(engine::Vec2 p) { cut(apple_, Fruit::Apple, p); }
void FruitGames::cutOrange(engine::Vec2 p) { cut(orange_, Fruit::Orange, p); }

void FruitGames::cut(CutBoard& board, Fruit fruit, engine::Vec2 p) {
    // Everything below belongs to the last cut. The plate appears and the fruit panel vanishes
    // immediately, the overlay hides after 1.0 s, and the board is gone after 1.0 + 0.2 = 1.2 s.
    if (board.swipe(p) != CutBoard::kCuts) return;
    // The cut fruit stays in view for a moment before the board closes.
    board.panel()->runAction(seq({wait(kLastCutPause), scaleTo(kCloseSeconds, 0.f)}));
    if (fruitPanel_) fruitPanel_->setVisible(false);
    if (host_.overlay) {
        host_.overlay->runAction(seq({wait(kLastCutPause), hide()}));
        restOverlay();
    }
    plateOf(fruit).show();
}

// Unlike cut, this has no pause: the overlay hides and the board starts shrinking on the last cut
// itself. The overlay's z-order is left as it is.
void FruitGames::cutBanana(engine::Vec2 p) {
    if (banana_.swipe(p) != BananaBoard::Cut::Last) return;
    if (host_.overlay) host_.overlay->setVisible(false);
    banana_.panel()->runAction(scaleTo(kCloseSeconds, 0.f));
    bananaPlate_.show();
    if (fruitPanel_) fruitPanel_->setVisible(false);
}

// --- pieces and eating -----------------------------------------------------------------

FruitPlate& FruitGames::plateOf(Fruit fruit) {
    switch (fruit) {
        case Fruit::Banana: return bananaPlate_;
        case Fruit::Orange: return orangePlate_;
        // Apple leaves the switch to reach the final return, so a reference comes back on every
        // path.
        case Fruit::Apple: break;
    }
    return applePlate_;
}

// The cast lets both versions share one switch; plateOf changes nothing, and the result is const
// again for the caller.
const FruitPlate& FruitGames::plate(Fruit fruit) const { return const_cast<FruitGames*>(this)->plateOf(fruit); }

bool FruitGames::pickPiece(Fruit fruit, engine::Vec2 p) { return plateOf(fruit).pick(p); }

void FruitGames::dragPieces(Fruit fruit, engine::Vec2 p) {
    // drag answers a piece only when one has just been swallowed, so the sound and the bite happen
    // once per piece and not on every move.
    if (!plateOf(fruit).drag(p, host_.mouth)) return;
    sound::play(kEatSound);
    std::function<void()> chewed;
    switch (fruit) {
        case Fruit::Apple: chewed = [this] { AppleEated(); }; break;
        case Fruit::Banana: chewed = [this] { BananaEated(); }; break;
        case Fruit::Orange: chewed = [this] { OrangeEated(); }; break;
    }
    // With a bite hook the host decides when chewed runs; without one it runs here, so the fourth
    // piece rebuilds the fruit before this call returns. The callback holds `this`, so the object
    // must stay at its address until the host has called it.
    if (host_.bite) {
        host_.bite(fruit, std::move(chewed));
    } else {
        chewed();
    }
}

void FruitGames::dropPieces(Fruit fruit) { plateOf(fruit).drop(); }

void FruitGames::AppleEated() { eaten(Fruit::Apple); }
void FruitGames::BananaEated() { eaten(Fruit::Banana); }
void FruitGames::OrangeEated() { eaten(Fruit::Orange); }

void FruitGames::eaten(Fruit fruit) {
    // Pieces leave the list when swallowed, not when chewed. After the rebuild the plate holds
    // four again, so a late or repeated call stops here.
    if (!plateOf(fruit).isEmpty()) return;
    // The rebuild comes first so that the host's finished hook already finds a closed board and a
    // full, hidden plate.
    rebuild(fruit);
    if (host_.finished) host_.finished(fruit);
}

}  // namespace kit
