// Room decoration: the chosen baby in a cradle in a room the player furnishes
// from five categories (lamps, floors, cradles, curtains, walls) of five pieces.
// A category button shows its choices in the bar at the bottom; a chosen piece
// flies from the finger to its place and the baby reacts; the lamp darkens the
// room until the next touch. Split over screens/room/: the build, the pieces
// (choice lists, flights, installing) and the touch handlers with the light.
#pragma once

#include <array>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "kit/BabyRig.h"
#include "kit/HomeButton.h"
#include "screens/room/RoomLayout.h"

// Handles of the nodes the screen's logic touches after the build; the node
// tree owns them all. Arrays by category number - 1.
struct RoomNodes {
    engine::Sprite* choiceBar = nullptr;
    std::array<engine::Sprite*, room::kCategories> installed{};  // the piece in the room
    engine::Sprite* cradleFront = nullptr;                       // installed, over the baby
    std::array<engine::Sprite*, room::kCategories> flying{};     // the last piece chosen, null before
    engine::Sprite* flyingFront = nullptr;                       // the cradle front flying with it
    engine::Sprite* lampHitBox = nullptr;                        // child of the installed lamp
    engine::Sprite* nightOverlay = nullptr;
};

class RoomDecorationScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static RoomDecorationScene* create();
    bool init() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    // --- choices and pieces (RoomPieces.cpp) ---------------------------------
    // Shows the choice list of a category (1 lamps .. 5 walls); clicks from the second time on.
    void ShowGrid(int type);
    // Start the flight of choice `choice` of a category from `point` to its place.
    void ShowLampSelected(int choice, engine::Vec2 point);
    void ShowFloorSelected(int choice, engine::Vec2 point);
    void ShowCradleSelected(int choice, engine::Vec2 point);
    void ShowCurtainsSelected(int choice, engine::Vec2 point);
    void ShowWallsSelected(int choice, engine::Vec2 point);
    // Install the piece that has flown in at its place; the baby reacts.
    void ShowLamps();
    void ShowFloors();
    void ShowCradles();
    void ShowCurtains();
    void ShowWalls();

    // --- baby and furniture ---------------------------------------------------
    void BabyGetshappy();
    // A tilt, or a nod or hop that ends in a happy reaction.
    void rotatehead();
    void PlayPopUpSound();

    // --- read access (tests, benchmarks) --------------------------------------
    int baby() const { return baby_; }
    const RoomNodes& nodes() const { return nodes_; }
    const kit::BabyRig& rig() const { return rig_; }
    const kit::HomeButton& homeButton() const { return home_; }
    const engine::RefVector<engine::Sprite>& categoryButtons() const { return categoryButtons_; }
    const engine::RefVector<engine::Sprite>& choiceList(int category) const { return choiceLists_.at(category - 1); }
    // The list on show (null before the first ShowGrid) and its category (-1 before).
    const engine::RefVector<engine::Sprite>* currentList() const { return currentList_; }
    int currentCategory() const { return currentCategory_; }
    bool buttonsEnabled() const { return buttonsEnabled_; }
    engine::Sprite* installed(int category) const { return nodes_.installed.at(category - 1); }
    engine::Sprite* flying(int category) const { return nodes_.flying.at(category - 1); }
    // True while the light is off.
    bool isNight() const;

private:
    // Build (RoomDecorationScene.cpp), in build order.
    void buildBaby();
    void buildChoiceBar();
    void buildCategoryButtons();
    void buildRoom();
    void buildChoiceLists();

    // Pieces (RoomPieces.cpp).
    void choosePiece(int category, int choice, engine::Vec2 point);
    // Hides the flown piece and puts a new one of its choice in place of the installed one.
    engine::Sprite* installPiece(int category);
    // Puts `choice` of a category in the room at its place as the installed piece.
    engine::Sprite* putPiece(int category, int choice);
    // After installing: the night stays over the room, the baby reacts.
    void pieceInstalled();
    engine::Sprite* putLampHitBox(engine::Sprite* lamp);
    // A cradle front of `choice` whose bottom edge stands half its height below `base`.
    engine::Sprite* putCradleFront(int choice, engine::Vec2 base);
    void selectChoice(int category, int choice, engine::Vec2 point);

    // Touch (RoomTouch.cpp).
    void selectCategory(engine::Sprite* button);
    void releasePressed();
    void lightOff();
    void lightOn();

    int baby_ = 1;
    engine::Size winSize_;
    RoomNodes nodes_;
    kit::BabyRig rig_;
    kit::HomeButton home_;
    engine::RefVector<engine::Sprite> categoryButtons_;
    std::array<engine::RefVector<engine::Sprite>, room::kCategories> choiceLists_;
    const engine::RefVector<engine::Sprite>* currentList_ = nullptr;
    int currentCategory_ = -1;
    bool buttonsEnabled_ = false;
    bool barShownBefore_ = false;
};
