// The fruit-cutting mini-games: an apple, a banana and an orange, each cut on
// its own board by swiping along marked lines, then fed piece by piece from a
// plate to the eater's mouth. When the fourth piece has been chewed the fruit
// is built afresh and the host screen moves on to its next wish.
//
// Mom care and Feed time both play them. Each screen keeps one FruitGames,
// hands it what differs (FruitLayout) and what the screen itself provides
// (FruitHost: its layer, dark overlay, the eater's mouth, the eater's reaction
// and what follows a finished fruit), exposes the operations under their game
// names and calls the touch steps from its own handlers in its own order.
// Every touch step may run on every touch: a closed board (scale 0) and a
// hidden plate are never hit.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/core/Sprite.h"
#include "kit/FruitBoards.h"
#include "kit/FruitPlate.h"

namespace kit {

enum class Fruit { Apple = 1, Banana = 2, Orange = 3 };

// Where the games stand on the host screen.
struct FruitLayout {
    engine::Vec2 fruitPanel;  // the tray item that opens the host's fruit chooser
    int fruitPanelZ = 1;
    int boardZ = 4;
    engine::Vec2 plate;
    int plateZ = 2;
    std::array<engine::Vec2, 4> slots;  // design space
    // Feed time lays a dropped piece on slot 3 or 4 flipped again, and a
    // dropped apple piece this many plate points below its slot.
    bool flipRightSlotsOnDrop = false;
    float appleDropLowering = 0;
    // Mom care puts its overlay back to this z-order when an apple or orange
    // board closes; Feed time leaves its backdrop's z alone.
    std::optional<int> overlayRestZ;
};

// What the host screen provides. Every node belongs to the host's tree.
struct FruitHost {
    engine::Node* layer = nullptr;
    engine::Sprite* overlay = nullptr;  // shown by the host's chooser, hidden when a board closes
    engine::Node* mouth = nullptr;      // a piece whose centre reaches its bounding box is eaten
    // The eater's reaction to one piece. It must call `chewed` once the chewing
    // is over (the fruit's eaten operation); calling it again later is harmless.
    std::function<void(Fruit, std::function<void()> chewed)> bite;
    // The last piece of `fruit` has been chewed and the fruit built afresh.
    std::function<void(Fruit)> finished;
};

class FruitGames {
public:
    static constexpr const char* kFruitPanelPicture = "momycare/tools/appletable.png";
    static constexpr const char* kEatSound = "sounds/mom care_eat.mp3";
    static constexpr double kCloseSeconds = 0.2;
    static constexpr double kLastCutPause = 1.0;

    FruitGames() = default;
    FruitGames(FruitLayout layout, FruitHost host) : layout_(std::move(layout)), host_(std::move(host)) {}

    // --- the games' operations -------------------------------------------------
    // Each replaces its fruit's board and plate with fresh ones (closed board,
    // hidden plate, four pieces, nothing cut). The apple's also replaces the
    // fruit panel; the others show it. Build all three in the order apple, banana, orange.
    void CreateFruitsMiniGame();
    void CreateBananaMinigame();
    void CreateOrangeMinigame();
    // Called when a piece of the fruit has been chewed: once none is left, the
    // fruit is built afresh and the host told.
    void AppleEated();
    void BananaEated();
    void OrangeEated();

    // Opens a fruit's board at once (the host's chooser picked it).
    void open(Fruit fruit) const;
    // A board is on screen: open, or still opening or closing.
    bool boardUp() const;
    // For a host that builds its dark overlay after the games (Feed time).
    void setOverlay(engine::Sprite* overlay) { host_.overlay = overlay; }

    // --- touch steps ---------------------------------------------------------------
    // Touch began: the fruit panel (shown) is tapped, so the host opens its
    // chooser. Not while a board is up: one fruit is played at a time, and a
    // chooser opened then would lie hidden under the board.
    bool fruitPanelTapped(engine::Vec2 designPoint) const;
    // Touch began: the close buttons of the apple and orange boards.
    bool closeApple(engine::Vec2 designPoint);
    bool closeOrange(engine::Vec2 designPoint);
    // Touch began: a piece of the fruit's plate is taken.
    bool pickPiece(Fruit fruit, engine::Vec2 designPoint);
    // Touch moved: cutting.
    void cutApple(engine::Vec2 designPoint);
    void cutOrange(engine::Vec2 designPoint);
    void cutBanana(engine::Vec2 designPoint);
    // Touch moved: the fruit's carried pieces, and eating.
    void dragPieces(Fruit fruit, engine::Vec2 designPoint);
    // Touch ended: the fruit's carried pieces go back to the plate.
    void dropPieces(Fruit fruit);

    // --- read access -----------------------------------------------------------------
    engine::Sprite* fruitPanel() const { return fruitPanel_; }
    engine::Sprite* board(Fruit fruit) const;
    const CutBoard& apple() const { return apple_; }
    const CutBoard& orange() const { return orange_; }
    const BananaBoard& banana() const { return banana_; }
    const FruitPlate& plate(Fruit fruit) const;
    const FruitLayout& layout() const { return layout_; }

private:
    FruitPlate& plateOf(Fruit fruit);
    PlateLayout plateLayout(Fruit fruit) const;
    void rebuild(Fruit fruit);
    void eaten(Fruit fruit);
    void cut(CutBoard& board, Fruit fruit, engine::Vec2 p);
    void closeBoard(engine::Sprite* board);
    void restOverlay() const;
    void showFruitPanel() const;

    FruitLayout layout_;
    FruitHost host_;
    engine::Sprite* fruitPanel_ = nullptr;  // owned by the node tree
    CutBoard apple_;
    CutBoard orange_;
    BananaBoard banana_;
    FruitPlate applePlate_;
    FruitPlate bananaPlate_;
    FruitPlate orangePlate_;
};

}  // namespace kit
