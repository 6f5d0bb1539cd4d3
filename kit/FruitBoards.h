// The cutting boards of the fruit games, each a pop-up panel built at scale 0.
//
// A cut is a swipe down a marked line: the finger passes the line's top box
// (which arms the swipe) and later its bottom box. The armed state lasts until
// it is used, across touches, so a swipe may be made in two touches; moving up
// the line or across it below the top box never cuts.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Sprite.h"

namespace kit {

inline constexpr const char* kFruitBoardPicture = "momycare/appleminigame/mini game_fruit_bg.png";
inline constexpr const char* kCutSound = "sounds/NailParticles.mp3";

// The pictures of an apple or orange board.
struct CutFruitPictures {
    const char* whole;
    const char* half;   // both halves
    const char* piece;  // the four cut pieces, the second and fourth mirrored
};

inline constexpr CutFruitPictures kApplePictures{
    "momycare/appleminigame/apple_full.png", "momycare/appleminigame/apple_half.png",
    "momycare/appleminigame/apple_small piece.png"};
inline constexpr CutFruitPictures kOrangePictures{
    "momycare/fruitsminigame/orange/orange_full.png", "momycare/fruitsminigame/orange/orange_half.png",
    "momycare/fruitsminigame/orange/orange_quarter left.png"};

// Apple or orange: three cuts down one line that moves from the whole fruit to
// the left half, then to the right half.
class CutBoard {
public:
    static constexpr int kCuts = 3;

    // Adds the closed board to `layer` at `z`.
    void build(engine::Node* layer, int z, const CutFruitPictures& pictures);
    void remove();

    bool closeHit(engine::Vec2 designPoint) const;
    // One move of a swipe. Answers the new cut count when this move made a
    // cut (a count above 3 changes nothing on the board), else 0.
    int swipe(engine::Vec2 designPoint);

    engine::Sprite* panel() const { return nodes_.panel; }
    int cuts() const { return cuts_; }
    bool armed() const { return armed_; }

    struct Nodes {
        engine::Sprite* panel = nullptr;  // owned by the node tree
        engine::Sprite* close = nullptr;
        engine::Sprite* whole = nullptr;
        engine::Sprite* leftHalf = nullptr;
        engine::Sprite* rightHalf = nullptr;
        std::array<engine::Sprite*, 4> pieces{};
        engine::Sprite* line = nullptr;
        engine::Sprite* startBox = nullptr;
        engine::Sprite* endBox = nullptr;
    };
    const Nodes& nodes() const { return nodes_; }

private:
    void showCut(int count);

    Nodes nodes_;
    int cuts_ = 0;
    bool armed_ = false;
};

// Banana: four slanted lines cut in order; each cut shows a piece, moves on to
// the next line and changes the banana's picture.
class BananaBoard {
public:
    static constexpr int kLines = 4;
    enum class Cut { None, Made, Last };

    void build(engine::Node* layer, int z);
    void remove();

    // One move of a swipe on the current line.
    Cut swipe(engine::Vec2 designPoint);

    engine::Sprite* panel() const { return nodes_.panel; }
    int currentLine() const { return line_; }
    bool armed() const { return armed_; }
    bool active() const { return active_; }

    struct Nodes {
        engine::Sprite* panel = nullptr;  // owned by the node tree
        engine::Sprite* banana = nullptr;
        std::array<engine::Sprite*, kLines> lines{};
        std::array<engine::Sprite*, kLines> pieces{};
    };
    const Nodes& nodes() const { return nodes_; }

private:
    Nodes nodes_;
    int line_ = 0;
    bool armed_ = false;
    bool active_ = true;
};

}  // namespace kit
