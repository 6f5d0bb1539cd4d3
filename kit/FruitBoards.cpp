/*
 * Runs the two cutting boards: build() lays out the panel with its hidden pieces, swipe() turns
 * finger moves into cuts, and remove() takes the panel away. Each board keeps an armed flag
 * between moves, set by a line's start box and used up by its end box. CutBoard moves a single
 * line along the fruit, while BananaBoard steps through four lines of its own and stops accepting
 * swipes after the last.
 */
#include "kit/FruitBoards.h"

#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"

namespace kit {

namespace {

using engine::Vec2;

constexpr Vec2 kBoardPosition{326.0f, 455.5f};
constexpr Vec2 kCloseInBoard{559.5f, 665.1f};
constexpr const char* kClosePicture = "CareScene/close.png";
constexpr const char* kLinePicture = "momycare/appleminigame/line_cutting.png";
constexpr engine::Size kBox{70.f, 70.f};

// Apple and orange, x positions in the board (all at half its height).
constexpr float kLeftHalfX = 154.9f;
constexpr float kRightHalfX = 434.3f;
constexpr std::array<float, 4> kPieceX{86.3f, 210.1f, 372.9f, 494.6f};
constexpr float kLineShiftX = -7.f;
constexpr Vec2 kStartBoxInLine{9.0f, 256.6f};
constexpr Vec2 kEndBoxInLine{9.0f, 5.1f};

// Banana.
constexpr const char* kBananaPicture = "momycare/fruitsminigame/banana/banana_%d.png";
constexpr const char* kBananaLinePicture = "momycare/fruitsminigame/banana/line_banana.png";
constexpr const char* kBananaPiecePicture = "momycare/fruitsminigame/banana/banana_small piece.png";
constexpr Vec2 kBanana{281.7f, 330.3f};
struct BananaLine {
    Vec2 at;
    float rotation;
};
constexpr std::array<BananaLine, BananaBoard::kLines> kBananaLines{{
    {{441.6f, 423.5f}, -52.5f}, {{374.5f, 352.6f}, -42.5f}, {{297.9f, 280.5f}, -35.f}, {{193.0f, 227.8f}, -32.5f}}};
// Entry i is the piece shown when line i is cut, so both tables must keep the same order.
constexpr std::array<Vec2, BananaBoard::kLines> kBananaPieces{
    {{343.7f, 500.0f}, {289.5f, 439.1f}, {221.4f, 374.1f}, {153.5f, 324.3f}}};
constexpr Vec2 kBananaStartBox{4.0f, 169.6f};
constexpr Vec2 kBananaEndBox{-2.9f, 12.0f};
constexpr int kStartBoxTag = 1;
constexpr int kEndBoxTag = 2;

engine::Sprite* board(engine::Node* layer, int z) {
    // At scale 0 the panel can't be seen until the caller scales it up.
    return put(layer, kFruitBoardPicture, kBoardPosition, z).scale(0).opacity(255);
}

}  // namespace

// --- apple and orange ----------------------------------------------------------

void CutBoard::build(engine::Node* layer, int z, const CutFruitPictures& pictures) {
    Nodes& n = nodes_;
    n.panel = board(layer, z);
    const engine::Size size = n.panel->contentSize();
    const float midY = size.height / 2;
    n.close = put(n.panel, kClosePicture, kCloseInBoard, 0);
    n.whole = put(n.panel, pictures.whole, {size.width / 2, midY}, 0);
    n.leftHalf = put(n.panel, pictures.half, {kLeftHalfX, midY}, 0).hidden();
    n.rightHalf = put(n.panel, pictures.half, {kRightHalfX, midY}, 0).hidden();
    for (size_t i = 0; i < n.pieces.size(); ++i) {
        // Pieces 1 and 3, counted from 0, are the right-hand ones of their halves and are
        // mirrored.
        n.pieces[i] = put(n.panel, pictures.piece, {kPieceX[i], midY}, 0).hidden().flipX(i % 2 == 1);
    }
    n.line = put(n.panel, kLinePicture, {size.width / 2 + kLineShiftX, midY}, 0);
    // The boxes are children of the line, so they follow it when showCut() moves it to another
    // half.
    n.startBox = putBox(n.line, kBox, kStartBoxInLine, 1);
    n.endBox = putBox(n.line, kBox, kEndBoxInLine, 1);
    cuts_ = 0;
    armed_ = false;
}

void CutBoard::remove() {
    if (nodes_.panel) nodes_.panel->removeFromParent();
    // Clearing the handles matters because the panel's children go with it. The cut count and
    // armed flag stay as they are until the next build().
    nodes_ = {};
}

bool CutBoard::closeHit(Vec2 p) const { return hits(nodes_.close, p); }

// A move in the start box arms and answers 0. A later move in the end box cuts, disarms and
// answers the new count, so the next cut needs the start box again.
int CutBoard::swipe(Vec2 p) {
    if (hits(nodes_.startBox, p)) armed_ = true;
    if (!armed_ || !hits(nodes_.endBox, p)) return 0;
    armed_ = false;
    ++cuts_;
    sound::play(kCutSound);
    showCut(cuts_);
    return cuts_;
}

void CutBoard::showCut(int count) {
    const Nodes& n = nodes_;
    switch (count) {
        case 1:
            n.whole->setVisible(false);
            n.leftHalf->setVisible(true);
            n.rightHalf->setVisible(true);
            // The line goes to the middle of the half to be cut next: here the left one, after cut
            // 2 the right one.
            n.line->setPosition(n.leftHalf->position());
            break;
        case 2:
            n.leftHalf->setVisible(false);
            n.pieces[0]->setVisible(true);
            n.pieces[1]->setVisible(true);
            n.line->setPosition(n.rightHalf->position());
            break;
        case 3:
            n.rightHalf->setVisible(false);
            n.pieces[2]->setVisible(true);
            n.pieces[3]->setVisible(true);
            n.line->setVisible(false);
            break;
        // Further swipes still raise the count, but the board already shows all four pieces.
        default:
            break;
    }
}

// --- banana ----------------------------------------------------------------------

void BananaBoard::build(engine::Node* layer, int z) {
    Nodes& n = nodes_;
    n.panel = board(layer, z);
    n.banana = put(n.panel, pic(kBananaPicture, 1), kBanana, 0);
    for (size_t i = 0; i < n.lines.size(); ++i) {
        n.lines[i] = put(n.panel, kBananaLinePicture, kBananaLines[i].at, 0)
                         .rotation(kBananaLines[i].rotation)
                         .visible(i == 0);
        // swipe() finds the boxes by these tags, so no handles are kept for them in Nodes.
        putBox(n.lines[i], kBox, kBananaStartBox, 1).tag(kStartBoxTag);
        putBox(n.lines[i], kBox, kBananaEndBox, 1).tag(kEndBoxTag);
    }
    for (size_t i = 0; i < n.pieces.size(); ++i) n.pieces[i] = put(n.panel, kBananaPiecePicture, kBananaPieces[i], 0).hidden();
    line_ = 0;
    armed_ = false;
    active_ = true;
}

void BananaBoard::remove() {
    if (nodes_.panel) nodes_.panel->removeFromParent();
    nodes_ = {};
}

BananaBoard::Cut BananaBoard::swipe(Vec2 p) {
    // Before build() and after remove() the line handles are null, and this check keeps them from
    // being used.
    if (!active_ || !nodes_.panel) return Cut::None;
    const size_t k = static_cast<size_t>(line_);
    engine::Sprite* line = nodes_.lines[k];
    if (hits(line->childByTag(kStartBoxTag), p)) armed_ = true;
    if (!armed_ || !hits(line->childByTag(kEndBoxTag), p)) return Cut::None;

    armed_ = false;
    line->setVisible(false);
    nodes_.pieces[k]->setVisible(true);
    // The last line has no successor, so the guard keeps the index inside the array.
    if (k + 1 < nodes_.lines.size()) nodes_.lines[k + 1]->setVisible(true);
    ++line_;
    // Pictures count from 1: the first cut makes line_ 1 and shows picture 2.
    nodes_.banana->setPicture(pic(kBananaPicture, line_ + 1));
    sound::play(kCutSound);
    if (line_ < kLines) return Cut::Made;
    // After the fourth cut line_ is 4, one past the end, so it goes back to 3 and currentLine()
    // stays a valid index. The board then ignores swipes until build() sets active_ again.
    line_ = kLines - 1;
    active_ = false;
    nodes_.banana->setVisible(false);
    return Cut::Last;
}

}  // namespace kit
