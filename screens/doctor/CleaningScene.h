// Doctor care: the chosen baby arrives sick (eyes shut, tears, a red forehead,
// a runny nose, three sore spots, crying) and wishes for the thermometer, the
// cold towel and the syrup in turn; the syrup cures it. After the cure the
// magnifying glass opens the germs mini-game and the rash cream soothes the
// sore spots; the tissue wipes the nose at any time. The screen is split by
// concern over screens/doctor/: build and layout, touch handling, thermometer
// and towel, syrup and the cure, cream and tissue, and the germs game.
#pragma once

#include <array>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "kit/BabyRig.h"
#include "kit/CareBaby.h"
#include "kit/HomeButton.h"
#include "kit/ProgressBar.h"
#include "kit/WishBubble.h"

namespace engine {
class Label;
class ParticleSystem;
}  // namespace engine

// Handles of the nodes the screen's logic touches after the build; the node
// tree owns them all.
struct CleaningNodes {
    engine::Sprite* background = nullptr;
    engine::Sprite* diaper = nullptr;
    engine::Sprite* hairPatch = nullptr;
    engine::Sprite* cryingMouth = nullptr;  // visible exactly while the baby is sick
    kit::Tears tears;
    engine::Sprite* wishThermometer = nullptr;
    engine::Sprite* wishTowel = nullptr;
    engine::Sprite* wishSyrup = nullptr;
    engine::Sprite* table = nullptr;

    engine::Sprite* thermometerPanel = nullptr;
    engine::Sprite* thermometer = nullptr;  // the one in hand
    engine::Sprite* thermometerTip = nullptr;
    engine::Sprite* armTarget = nullptr;
    engine::Sprite* thermometerScale = nullptr;
    engine::Sprite* thermometerBar = nullptr;
    engine::Sprite* armMark = nullptr;
    engine::Sprite* digitPanel = nullptr;
    engine::Label* reading = nullptr;

    std::array<engine::Sprite*, 3> spots{};        // tag 1..3, in the body
    std::array<engine::Sprite*, 3> spotArrows{};   // in the body
    engine::Sprite* creamClosed = nullptr;
    engine::Sprite* creamOpen = nullptr;

    engine::Sprite* runnyNose = nullptr;
    engine::Sprite* tissue = nullptr;
    engine::Sprite* tissueBoxFull = nullptr;
    engine::Sprite* tissueBoxEmpty = nullptr;

    engine::Sprite* coldTowel = nullptr;
    engine::Sprite* foreheadTowel = nullptr;
    engine::Sprite* foreheadArrow = nullptr;
    engine::Sprite* redForehead = nullptr;

    engine::Sprite* dim = nullptr;
    engine::Sprite* syrupGrid = nullptr;
    engine::Sprite* gridClose = nullptr;
    engine::Sprite* chosenBottle = nullptr;
    engine::Sprite* bottleOnly = nullptr;
    engine::Sprite* dropper = nullptr;
    engine::Sprite* emptyDropper = nullptr;
    engine::Sprite* drop = nullptr;
    engine::Sprite* dropperArrow = nullptr;
    engine::Sprite* syrupPanel = nullptr;

    engine::ParticleSystem* popBurst = nullptr;
    engine::ParticleSystem* sparkle = nullptr;

    engine::Sprite* germyMouth = nullptr;
    engine::Sprite* magnifier = nullptr;
    engine::Sprite* magnifierPanel = nullptr;
    engine::Sprite* germsBoard = nullptr;
    engine::Sprite* germBar = nullptr;
    engine::Sprite* germBarFill = nullptr;
    engine::Sprite* hair = nullptr;  // the tuft of the current board
};

// Everything of the screen that is not a node.
struct CleaningState {
    bool toolsEnabled = false;
    bool thermometerReady = true;
    bool towelFree = true;
    bool towelEnabled = false;
    bool syrupEnabled = false;
    bool dropperBusy = false;
    bool creamEnabled = false;
    bool germGameEnabled = false;
    int savedZ = 0;  // one value for every tool: the z-order of the tool last picked up

    float readingStart = 90.0f;
    int readingSteps = 10;
    float readingTarget = 0;
    float readingStepDelay = 0;
    float readingIncrement = 0;
    float readingValue = 90.0f;

    int germsKilled = 0;
    int walkLegs = 0;
    engine::Vec2 mouthPoint;        // where the glass rests while the board is open
    std::vector<int> soundPool;     // squish sounds not yet played in this cycle of three

    bool creamApplied = false;
    bool creamDone = false;
    int creamApplications = 0;
    int healedSpots = 0;
    int rubProgress = 0;
    engine::EffectId rubSound = 0;
    engine::Sprite* rubbingHand = nullptr;  // owned by the node tree
    engine::Vec2 tissueHome;
    engine::Vec2 tubeHome;
};

class CleaningScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static CleaningScene* create();
    bool init() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    // --- start and furniture ------------------------------------------------
    void ScaleThermametor();
    void Enabletoolstouch();
    void PlayPopUpSound();
    void PlayDropSound();
    void BabyGetshappy();
    void showbar();
    void hidebar();

    // --- thermometer and cold towel -----------------------------------------
    void IncreaseThermometerbgDigit();
    void ThermometerSceneEnded();
    void ApplyColdTowel();
    void ColdTowelActionCompleted();

    // --- syrup -----------------------------------------------------------------
    // Flavour 1..6; any other number changes no picture.
    void ChangeSyrupBottle(int flavour);
    void ShowSpoonArrow();
    void HideSpoonArrow();
    void ApplySpoon();
    void SpoonActionCompleted();

    // --- cream and tissue -----------------------------------------------------
    void applycream(engine::Vec2 worldPoint, int spotTag);
    void tissuecameback();

    // --- germs mini-game ------------------------------------------------------
    void CreateGermsMinigame();
    engine::Vec2 getrandomStartPoint();
    engine::Vec2 getrandomEndPoint();
    void movetoRandomPoint(engine::Sprite* germ);
    void MoveGermHorizontall(engine::Sprite* germ);
    void PlayGermsJumpSound();
    void KillGerms(engine::Vec2 point);
    void ShowGermBlast(engine::Sprite* germ);
    void PlayRandomSound();
    void GermsMiniGameCompleted();

    // --- read access (tests, benchmarks) -------------------------------------
    int baby() const { return baby_; }
    bool isSick() const;
    const CleaningNodes& nodes() const { return nodes_; }
    const CleaningState& state() const { return state_; }
    const kit::BabyRig& rig() const { return rig_; }
    const kit::WishBubble& wish() const { return wish_; }
    const kit::ProgressBar& bar() const { return bar_; }
    const kit::HomeButton& homeButton() const { return home_; }
    const engine::RefVector<engine::Sprite>& germs() const { return germs_; }
    const engine::RefVector<engine::Sprite>& creamBlobs() const { return creamBlobs_; }
    const engine::RefVector<engine::Sprite>& gridBottles() const { return gridBottles_; }
    const engine::RefVector<engine::Node>& popInItems() const { return popIn_; }

private:
    // Build (CleaningBuild.cpp), in build order.
    void buildBaby();
    void buildWishBubble();
    void buildThermometer();
    void buildSpotsAndCream();
    void buildTissue();
    void buildColdTowel();
    void buildSyrup();
    void buildFurniture();
    void buildGermsGame();
    void startTimelines();

    // Touch begins.
    void pickUpThermometer();
    void pickUpTissue();
    void pickUpCreamTube();
    void pickUpColdTowel();
    void pressGridBottle(engine::Vec2 p);
    void openSyrupGrid();
    void closeSyrupGrid();
    void pickUpDropper();
    void pickUpMagnifier();
    void startRubSound(engine::Vec2 p);

    // Touch moves.
    void dragTissue(engine::Vec2 p);
    void dragThermometer(engine::Vec2 p);
    void dragCreamTube(engine::Vec2 p);
    void rubCream(engine::Vec2 p);
    void dragColdTowel(engine::Vec2 p);
    void dragDropper(engine::Vec2 p);
    void dragMagnifier(engine::Vec2 p);

    // Touch ends.
    void putBackThermometer();
    void putBackCreamTube();
    void chooseGridBottle(engine::Vec2 p);
    void putBackDropper();
    void putBackColdTowel();
    void stopRubSound();
    void putBackMagnifier();

    // Steps shared by several treatments.
    void tuckInThermometer();
    void wipeNose();
    void openGermsBoard();
    void cure();
    // The task step of a finished treatment: when the bubble shows `done` and
    // the baby still cries, the bubble asks for `next`. True when it moved on.
    bool nextWish(engine::Sprite* done, engine::Sprite* next);
    // The baby's mouth opens in surprise at a tool, and closes when it goes
    // back; both only once the baby has stopped crying.
    void openMouth();
    void closeMouth();
    // Raises a picked-up tool above everything (z 5), remembering its z-order
    // in the one saved z-order; lowering gives it that saved value back.
    void raise(engine::Node* tool);
    void lower(engine::Node* tool);
    bool gridClosed() const;
    bool boardClosed() const;
    static bool inHand(const engine::Node* node) { return node && node->tag() == 1; }

    int baby_ = 1;
    CleaningState state_;
    CleaningNodes nodes_;
    kit::BabyRig rig_;
    kit::WishBubble wish_;
    kit::ProgressBar bar_;
    kit::HomeButton home_;

    engine::RefVector<engine::Sprite> germs_;
    engine::RefVector<engine::Sprite> creamBlobs_;
    engine::RefVector<engine::Sprite> gridBottles_;
    engine::RefVector<engine::Node> popIn_;
};
