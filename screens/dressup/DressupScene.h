// Dress-up: the chosen baby is dressed from four scrolling strips of shirts,
// pants, hats and shoes, next to a football and a letter block that bounce
// when tapped. Once dressed, the camera takes a photo for the gallery and the
// paint button opens paint mode: pencils of seven colour families and a
// rainbow pencil paint over the whole picture, an eraser, a trash icon that
// clears the canvas, stickers to place, mirror, move and throw away, and a
// camera in the tool panel. The screen is split by concern over
// screens/dressup/: build, touch dispatch, wardrobe and toys, painting,
// stickers and the photo.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "kit/DressupFigure.h"
#include "kit/HomeButton.h"
#include "kit/Photo.h"
#include "screens/dressup/DressupLayout.h"

namespace engine {
class ParticleSystem;
class RenderTexture;
class ScrollView;
struct Touch;
}  // namespace engine

// Handles of the nodes the screen's logic touches after the build; the node
// tree owns them all.
struct DressupNodes {
    engine::Sprite* background = nullptr;
    engine::Sprite* crocodileTail = nullptr;  // in the body, with pants 3
    engine::Sprite* magicianWand = nullptr;   // in the body, with shirt 4
    std::array<engine::ScrollView*, dressup::kCategories> strips{};  // child kStripTag of each grid
    // Items 0..6 of each strip, index [category - 1][item].
    std::array<std::array<engine::Sprite*, dressup::kItemsPerStrip>, dressup::kCategories> items{};
    engine::Sprite* letterBlock = nullptr;
    engine::Sprite* letterBlockHitArea = nullptr;  // hidden, 1.5 times the block; its tag 1 means tappable
    engine::Sprite* footballShadow = nullptr;
    engine::Sprite* football = nullptr;  // tag 1: tappable
    engine::ParticleSystem* particles = nullptr;
    engine::Sprite* nextButton = nullptr;  // opacity 255 once it has come in
    engine::Sprite* cameraButton = nullptr;
    engine::Sprite* titleText = nullptr;  // shows only while a photo is taken
    engine::Sprite* flash = nullptr;
    engine::Sprite* paintButton = nullptr;

    engine::RenderTexture* canvas = nullptr;
    engine::Sprite* toolPanel = nullptr;
    std::array<engine::Sprite*, dressup::kPencils> pencils{};  // tag = pencil number
    engine::Sprite* eraser = nullptr;
    engine::Sprite* arrowButton = nullptr;  // tag: kArrowRaises while the panel rests, kArrowLowers raised
    engine::Sprite* panelBottom = nullptr;
    engine::Sprite* shadeStrip = nullptr;
    // The five shades of pencils 2..8, index [pencil - 2]; tag = shade number.
    std::array<std::vector<engine::Sprite*>, dressup::kPencils - 1> shadeSets;
    std::array<engine::Sprite*, dressup::kPanelIcons> panelIcons{};  // tag 1, 2, 4, 5
    engine::ScrollView* stickerStrip = nullptr;
    std::vector<engine::Sprite*> stickerIcons;  // tag = sticker number
    engine::Sprite* stickerPlaceholder = nullptr;
    engine::Sprite* stripHitArea = nullptr;      // hidden; where drags never paint
    engine::Sprite* trashCan = nullptr;
    engine::Sprite* pencilRowHitArea = nullptr;  // hidden; pencils answer only inside it
    engine::Sprite* backButton = nullptr;
};

// Everything of the screen that is not a node.
struct DressupState {
    bool toysEnabled = true;
    bool wobbleStopped = false;
    bool dressingFinished = false;  // the next button was tapped
    engine::Vec2 stripOffsetAtBegin, stripOffsetAtEnd;
    // What each category wears now (a placeholder at scale 0 until a first choice).
    engine::Sprite* wornShirt = nullptr;
    engine::Sprite* wornPants = nullptr;
    engine::Sprite* wornHat = nullptr;
    engine::Sprite* wornShoes = nullptr;

    bool eraserSelected = false;
    bool rainbowSelected = true;
    bool paintArmed = false;    // set at every touch end, cleared by taps on controls
    bool controlTapped = true;  // a tap on a control this touch: no paint dot
    int rainbowRed = 255, rainbowGreen = 0, rainbowBlue = 0;
    int rainbowStep = 0;
    engine::Color3B chosenColour{0, 0, 0};
    int selectedPencil = 2;
    const std::vector<engine::Sprite*>* currentShadeSet = nullptr;
    engine::Vec2 stickerOffsetAtBegin, stickerOffsetAtEnd;
};

class DressupScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static DressupScene* create();
    bool init() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    // --- wardrobe and toys ---------------------------------------------------
    // Shows the grid of a category (1..4) and hides the others.
    void ShowGrid(int category);
    // Put the item of that index (0 takes the category off, 1..6) on the baby.
    void createshirt(int item);
    void createpant(int item);
    void createhat(int item);
    void createshoes(int item);
    void BabyGetshappy();
    // Brings the next button in, once.
    void ShowNextButton();
    // One head wobble; re-arms itself until dressing is finished.
    void rotatehead();
    void FootBallMoveCompleted();
    void BlockToyMoveCompleted();
    void PlayPopUpSound();
    void PlayToolComingSound();

    // --- painting, stickers and photo ------------------------------------------
    // One stroke segment from the touch's previous location to its current one.
    void PaintCanvas(const engine::Touch& touch);
    // One step of the rainbow; the touch is not used.
    engine::Color3B generateRandomColor(const engine::Touch& touch);
    // Shade `shade` of pencil `pencil`; pairs outside the table change nothing.
    void setbrushcolor(int pencil, int shade);
    void SelectPencilShades(const std::vector<engine::Sprite*>& shades);
    // Clears the canvas and takes every placed sticker off the picture.
    void ClearCavas();
    // Opens the baby's eyes for good and saves the screen to the gallery.
    void takeScreenshot();

    // --- read access (tests, benchmarks, the player's dumps) -----------------
    int baby() const { return baby_; }
    const DressupNodes& nodes() const { return nodes_; }
    const DressupState& state() const { return state_; }
    const kit::BabyRig& rig() const { return figure_.rig; }
    engine::Sprite* hairPiece() const { return figure_.hairPiece; }
    const kit::HomeButton& homeButton() const { return home_; }
    const engine::RefVector<engine::Sprite>& categoryButtons() const { return categoryButtons_; }
    const engine::RefVector<engine::Sprite>& grids() const { return grids_; }
    const engine::RefVector<engine::Sprite>& placedStickers() const { return placedStickers_; }
    engine::Sprite* currentSticker() const { return currentSticker_.get(); }
    engine::Sprite* brush() const { return brush_.get(); }
    engine::Sprite* clearingSheet() const { return clearingSheet_.get(); }

private:
    // Build (DressupBuild.cpp), in build order.
    void buildBaby();
    void buildCategoryButtons();
    void buildToys();
    void buildPlaceholders();
    void buildGrids();
    void buildPhotoButtons();
    void buildPaintTools();
    void buildToolPanel();
    void buildStickerStrip();

    // Touch begins, in dispatch order.
    bool tapCategoryButton(engine::Vec2 p);
    void noteItemTouched(engine::Vec2 p);
    void finishDressing();
    void tapCameraButton();
    void openPaintMode();
    void closePaintMode();
    void bounceFootball();
    void bounceLetterBlock();
    bool tapPencil(engine::Vec2 p);
    bool tapShade(engine::Vec2 p);
    void tapEraser();
    void tapArrow();
    bool tapPanelIcon(engine::Vec2 p);
    bool stickerStripShows(engine::Vec2 p) const;
    void noteStickerIconTouched(engine::Vec2 p);
    bool pickUpSticker(const engine::Touch& touch);
    void paintDot(engine::Vec2 p);

    // Touch moves.
    bool mayPaint(engine::Vec2 p) const;
    void throwAwayStickerOverTrash();

    // Touch ends.
    void chooseItem(engine::Vec2 p);
    void dropSticker();
    void placeSticker(engine::Vec2 p);

    // Shared steps.
    void putOn(engine::Sprite*& worn, engine::Node* parent, const std::string& picture, engine::Vec2 at, int z,
               float scale);
    void celebrate();
    void shootPhoto();
    void lowerShadeStrip();
    void panelTo(engine::Vec2 at, double seconds);
    void moveTrashCan(float xFromRightEdge);
    void removeSticker(engine::Sprite* sticker);
    engine::Color3B brushColourForDot() const;
    bool shadeStripIsUp() const;
    bool shadeStripIsDown() const;
    bool panelRests() const;

    int baby_ = 1;
    DressupState state_;
    DressupNodes nodes_;
    kit::DressupFigure figure_;
    kit::HomeButton home_;
    kit::Photo photo_;
    engine::RefVector<engine::Sprite> categoryButtons_;
    engine::RefVector<engine::Sprite> grids_;
    engine::RefPtr<engine::Sprite> brush_;          // not in the tree: stamped into the canvas
    engine::RefPtr<engine::Sprite> clearingSheet_;  // not in the tree: wipes the canvas
    engine::RefVector<engine::Sprite> placedStickers_;
    // The last placed or picked-up sticker; held so one thrown away while still
    // under the finger stays valid until the finger lifts.
    engine::RefPtr<engine::Sprite> currentSticker_;
};
