// Sleep time: a hungry, crying baby whose wishes appear in a thought bubble,
// answered with the tools on the table: milk made in the milk game and fed
// from the feeder panel, the tissue, a toy from the toy list, the blanket, a
// pacifier from the grid, a diaper change, and the lamp that darkens the
// room. The screen is split by concern over screens/sleep/: build and layout,
// touch handling, the wish cycle, the milk, the toys, the diaper and the other
// tools.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "kit/BabyRig.h"
#include "kit/CareBaby.h"
#include "kit/HomeButton.h"
#include "kit/MilkGame.h"
#include "kit/ProgressBar.h"
#include "kit/WishBubble.h"
#include "kit/WishCycle.h"

namespace engine {
class ParticleSystem;
class ProgressTimer;
class ScrollView;
}  // namespace engine

// Handles of the nodes the screen's logic touches after the build; the node
// tree owns them all.
struct CareNodes {
    engine::Sprite* background = nullptr;
    // On the baby.
    engine::Sprite* shirt = nullptr;
    engine::Sprite* hairPatch = nullptr;
    engine::Sprite* sadLips = nullptr;
    engine::Sprite* milkOnMouth = nullptr;
    engine::Sprite* cleanDiaper = nullptr;
    engine::Sprite* dirtyDiaper = nullptr;
    kit::Tears tears;
    // The wishes' pictures in the bubble.
    engine::Sprite* milkWish = nullptr;
    engine::Sprite* blanketWish = nullptr;
    engine::Sprite* toyWish = nullptr;
    engine::Sprite* pacifierWish = nullptr;
    engine::Sprite* diaperWish = nullptr;
    engine::Sprite* tissueWish = nullptr;
    // The lamp.
    engine::Sprite* lightOff = nullptr;
    engine::Sprite* lampOn = nullptr;
    engine::Sprite* lampOff = nullptr;
    // Toys.
    engine::Sprite* blanket = nullptr;
    engine::Sprite* table = nullptr;
    engine::Sprite* toyPanel = nullptr;
    engine::Sprite* toyInHand = nullptr;  // replaced whenever a toy comes to the hand
    engine::Sprite* toyDropMarker = nullptr;
    engine::Sprite* toyListBackground = nullptr;
    engine::Sprite* toyListOk = nullptr;
    engine::ScrollView* toyList = nullptr;
    engine::Sprite* toyListHitArea = nullptr;
    engine::Sprite* upArrow = nullptr;
    engine::Sprite* downArrow = nullptr;
    engine::Sprite* flyingToy = nullptr;  // a chosen toy on its way to the hand
    // Pacifiers.
    engine::Sprite* pacifierInMouth = nullptr;  // replaced by every choice
    engine::Sprite* pacifierBox = nullptr;
    engine::Sprite* draggedPacifierBox = nullptr;
    engine::Sprite* backdrop = nullptr;
    engine::Sprite* pacifierGrid = nullptr;
    engine::Sprite* gridClose = nullptr;
    // Milk.
    engine::Sprite* feederPanel = nullptr;
    engine::Sprite* milkReadyIcon = nullptr;
    engine::Sprite* bottleInMouth = nullptr;
    engine::ProgressTimer* milkLevel = nullptr;
    engine::Sprite* feederHintHand = nullptr;
    engine::Sprite* mouthHintHand = nullptr;
    // Diaper.
    engine::ParticleSystem* diaperSmell = nullptr;
    engine::ParticleSystem* diaperSparkle = nullptr;
    engine::Sprite* diaperPanel = nullptr;
    engine::Sprite* diaperChange = nullptr;
    engine::Sprite* rightTapeOpen = nullptr;
    engine::Sprite* leftTapeOpen = nullptr;
    engine::Sprite* bigDiaper = nullptr;
    engine::Sprite* rightTapeClosed = nullptr;
    engine::Sprite* leftTapeClosed = nullptr;
    engine::Sprite* diaperChangeClose = nullptr;
    engine::Sprite* diaperHintHand = nullptr;
    engine::ParticleSystem* popBurst = nullptr;
    // Tissue.
    engine::Sprite* tissue = nullptr;
    engine::Sprite* tissueBox = nullptr;
    engine::Sprite* emptyTissueBox = nullptr;
};

// Everything of the screen that is not a node (the milk game's steps and the
// wish count live in their kit pieces).
struct CareState {
    bool feederEnabled = true;
    bool toysEnabled = false;
    bool tissueEnabled = false;
    bool pacifierEnabled = false;
    bool diaperEnabled = false;
    bool blanketEnabled = false;
    bool lampReady = false;
    bool diaperGameOpen = false;
    bool toyInHand = false;
    engine::Vec2 touchStart, touchEnd;
    engine::Vec2 tissueHome, feederHome;
};

class CareScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static CareScene* create();
    bool init() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    // --- wishes and the baby ------------------------------------------------
    void ShowRandomThinking();
    void BabyGetshappy();

    // --- furniture ----------------------------------------------------------
    void ShowToyScrollview();
    void HideToyScrollview();
    void showbar();
    void hidebar();
    void PlayPopUpSound();
    void ScaleFirstTool();

    // --- milk ---------------------------------------------------------------
    void CreateFeederMiniGame();
    void ShowMilkPourParticle();
    void StopMilkPourParticle();
    void ShowWaterPourParticle();
    void StopWaterPourParticle();
    void PlayWaterPourSound();
    void PlayGlassonTableSound();
    void StartNippleDrag();
    void StartFeederDrag();
    void GiveMilkToBaby();
    void FeederSceneCompleted();
    static engine::Action* Animation(int count, std::string_view format, float delay, bool restore, bool forever);

    // --- tools --------------------------------------------------------------
    void createChoosni(int n);
    void HideChoosni();
    void CreateToy(int n, engine::Vec2 p);
    void ShowToy();
    void tissuecameback();
    void DiaapperMinigameCompleted();

    // --- read access (tests, benchmarks) ------------------------------------
    int baby() const { return baby_; }
    const CareNodes& nodes() const { return nodes_; }
    const CareState& state() const { return state_; }
    const kit::BabyRig& rig() const { return rig_; }
    const kit::ProgressBar& bar() const { return bar_; }
    const kit::HomeButton& homeButton() const { return home_; }
    const kit::WishBubble& wishBubble() const { return bubble_; }
    const kit::WishCycle& wishes() const { return cycle_; }
    int wishCount() const { return cycle_.turn(); }
    const kit::MilkGame& milk() const { return milk_; }
    const engine::RefVector<engine::Sprite>& toys() const { return toys_; }
    const engine::RefVector<engine::Sprite>& pacifiers() const { return pacifiers_; }
    const engine::RefVector<engine::Node>& openingNodes() const { return opening_; }

private:
    // Build (CareBuild.cpp), in build order.
    void buildBaby();
    void buildWishBubble();
    void buildRoom();
    void buildToyList();
    void buildPacifiers();
    void buildFeeder();
    void buildHintsAndDiaper();
    void buildCryingFace();
    void buildTissue();
    void startOpening();
    void setUpWishCycle();
    void setUpMilkGame();
    void connectMilkGame();

    // Touch begins (CareTouch.cpp and the file of each concern).
    void pickUpTissue();
    void tapBlanket();
    void pickUpToyPanel();
    void pickUpPacifierBox();
    void sendPacifierAway();
    void lightOn();
    void lightOff();
    void pickUpDiaperPanel();
    void closeDiaperChange();
    void closeTape(bool right);
    void choosePacifier(engine::Sprite* choice);
    void closePacifierGrid();
    void rattleToy();
    void scrollToyList(float dy);
    void pickUpFeeder();

    // Touch moves.
    void dragDiaperPanel(engine::Vec2 p);
    void dragTissue(engine::Vec2 p);

    // Touch ends.
    void dropPacifierBox();
    void dropFeeder();
    void dropToyPanel();
    void dropDiaperPanel();
    void dropTissue();
    void chooseToy(engine::Vec2 end);

    // Timelines and states.
    void openToyList();
    void openDiaperChange();
    void finishDiaperChange();
    void finishWiping();
    void makeDiaperDirty();
    void startCryingForMilk();
    void rattle(engine::Sprite* toy);
    engine::Sprite* replaceToyInHand(int toy);

    // Stops every sound effect; a crying baby goes on crying.
    void stopEffects() const;
    bool crying() const;
    // From the build and the ninth wish until the drink ends only the milk
    // answers a wish; any other would cover the milk wish.
    bool waitingForMilk() const;

    bool lampOn() const;
    bool noPopUpOpen() const;
    bool lampSwitchable() const;
    static bool dragged(const engine::Node* node) { return node && node->tag() == 1; }

    int baby_ = 1;
    CareState state_;
    CareNodes nodes_;
    kit::BabyRig rig_;
    kit::ProgressBar bar_;
    kit::HomeButton home_;
    kit::WishBubble bubble_;
    kit::WishCycle cycle_;
    kit::MilkGame milk_;

    engine::RefVector<engine::Sprite> toys_;
    engine::RefVector<engine::Sprite> pacifiers_;
    engine::RefVector<engine::Node> opening_;
};
