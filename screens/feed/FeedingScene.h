// Feed time: the baby cries on the floor until the player carries it into the
// high chair, fastens its belts and puts the tray on (the shared high-chair
// seating); then the bib, the
// feeder panel, the cookie panel, the fruit panel and the tissue box slide
// onto the table and the baby's wishes ask for milk (made in the milk game),
// the tissue, a cookie from the cookie tray and a fruit from the fruit games.
// The screen is split by concern over screens/feed/: build and layout, touch
// handling, the wish cycle and the baby's reactions, the milk and the bib,
// the tissue, the cookies.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "kit/BabyRig.h"
#include "kit/CareBaby.h"
#include "kit/FruitChooser.h"
#include "kit/FruitGames.h"
#include "kit/HighChairSeating.h"
#include "kit/HomeButton.h"
#include "kit/MilkGame.h"
#include "kit/ProgressBar.h"
#include "kit/WishBubble.h"
#include "kit/WishCycle.h"

namespace engine {
class ParticleSystem;
class ProgressTimer;
}  // namespace engine

// Handles of the nodes the screen's logic touches after the build; the node
// tree owns them all.
struct FeedNodes {
    engine::Sprite* background = nullptr;
    // On the baby (the chair's pieces on it are the seating's).
    engine::Sprite* hairPiece = nullptr;
    kit::Tears tears;
    engine::Sprite* bibOnBaby = nullptr;
    engine::Sprite* bottleInMouth = nullptr;
    engine::ProgressTimer* milkLevel = nullptr;
    engine::Sprite* foodOnMouth = nullptr;  // the stain milk, cookies and fruit leave
    // The table.
    engine::Sprite* toolsPanel = nullptr;
    engine::Sprite* bibIcon = nullptr;
    engine::Sprite* draggedBib = nullptr;
    engine::Sprite* bibHintHand = nullptr;
    engine::Sprite* feederPanel = nullptr;
    engine::Sprite* milkReadyIcon = nullptr;
    engine::Sprite* feederHintHand = nullptr;
    engine::Sprite* tissue = nullptr;
    engine::Sprite* tissueStain = nullptr;  // on the tissue: what it wiped off
    engine::Sprite* tissueBox = nullptr;
    engine::Sprite* emptyTissueBox = nullptr;
    engine::Sprite* cookiePanel = nullptr;
    engine::Sprite* cookieTray = nullptr;
    engine::Sprite* cookieTrayOk = nullptr;
    engine::Sprite* cookieInHand = nullptr;  // replaced by every cookie taken from the tray
    // The wishes' pictures in the bubble.
    engine::Sprite* milkWish = nullptr;
    engine::Sprite* tissueWish = nullptr;
    engine::Sprite* fruitWish = nullptr;
    engine::Sprite* cookieWish = nullptr;  // replaced by every cookie wish
    engine::ParticleSystem* sparkle = nullptr;
    engine::Sprite* backdrop = nullptr;
};

// Everything of the screen that is not a node (the milk game's steps and
// `nextWish` live in their kit pieces).
struct FeedState {
    bool feederEnabled = true;
    bool hasFed = false;  // the baby has drunk once
    bool tissueEnabled = true;
    int pickedCookie = 0;  // the cookie in the hand
    int wishedCookie = 0;  // the cookie the baby asked for
    engine::Vec2 feederHome, tissueHome;
};

class FeedingScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static FeedingScene* create();
    bool init() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    // --- the high chair and the table ------------------------------------------
    void MidBeltMoveComplete();
    void RightBeltMoveComplete();
    void LeftBeltMoveComplete();
    void ShowTableTools();
    void PlayToolComingSound();
    void PlayToolComeinSound();
    void PlayPopUpSound();
    void showbar();
    void hidebar();

    // --- wishes and the baby ------------------------------------------------
    void ShowRandomThinking();
    void BabyGetshappy();
    void rotatehead();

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

    // --- fruit ----------------------------------------------------------------
    void CreateFruitsMiniGame();
    void CreateBananaMinigame();
    void CreateOrangeMinigame();
    void AppleEated();
    void BananaEated();
    void OrangeEated();

    // --- tissue and cookies ---------------------------------------------------
    void tissuecameback();
    void CookieEated();

    // --- read access (tests, benchmarks) ------------------------------------
    int baby() const { return baby_; }
    int nextWish() const { return cycle_.turn(); }
    const FeedNodes& nodes() const { return nodes_; }
    const FeedState& state() const { return state_; }
    const kit::BabyRig& rig() const { return rig_; }
    const kit::ProgressBar& bar() const { return bar_; }
    const kit::HomeButton& homeButton() const { return home_; }
    const kit::WishBubble& wishBubble() const { return bubble_; }
    const kit::MilkGame& milk() const { return milk_; }
    const engine::RefVector<engine::Sprite>& cookies() const { return cookies_; }
    const kit::HighChairSeating& seating() const { return seating_; }
    const kit::FruitGames& fruit() const { return fruit_; }
    const kit::FruitChooser& fruitChooser() const { return chooser_; }

private:
    // Build (FeedBuild.cpp), in build order.
    void buildBaby();
    void buildCryingFace();
    void buildSeating();
    void buildBib();
    void buildFeeder();
    void buildFoodOnMouth();
    void buildTissue();
    void buildFruit();
    void buildCookies();
    void buildWishBubble();
    void buildEffects();
    void setUpWishCycle();
    void setUpMilkGame();
    void connectMilkGame();

    // Seating (FeedSeating.cpp) and fruit (FeedFruit.cpp), in the handlers' order.
    void seatingBegan(engine::Vec2 p);
    void seatingMoved(engine::Vec2 p);
    void seatingEnded();
    void seatingHint(bool shown);
    void fruitBegan(engine::Vec2 p);
    void fruitMoved(engine::Vec2 p);
    void fruitEnded();
    bool appleBoardOpen() const;
    bool fruitBoardUp() const;
    bool anotherBoardUp() const;

    // Touch begins (FeedTouch.cpp and the file of each concern).
    void pickUpBib();
    void pickUpFeeder();
    void pickUpTissue();
    void takeCookie(engine::Sprite* cookie);
    void openCookieTray();
    void closeCookieTray();

    // Touch moves.
    void dragBib(engine::Vec2 p);
    void dragTissue(engine::Vec2 p);
    void dragCookie(engine::Vec2 p);

    // Touch ends.
    void dropBib();
    void dropFeeder();
    void dropTissue();

    // Timelines and states.
    void finishWiping();
    void eatCookie();
    void refuseCookie();
    void nameCookie();
    void showCookieWish(engine::Sprite* icon);
    void cryForMilk();
    void chew(const std::function<void()>& chewed, bool apart);
    void biteFruit(std::function<void()> chewed);
    void fruitEaten();
    void sendTrayUp();
    void flash(engine::Sprite* hintHand) const;
    bool cryingForMilk() const;

    bool milkPanelOpen() const { return milk_.isOpen(); }
    static bool dragged(const engine::Node* node) { return node && node->tag() == 1; }

    int baby_ = 1;
    FeedState state_;
    FeedNodes nodes_;
    kit::BabyRig rig_;
    kit::ProgressBar bar_;
    kit::HomeButton home_;
    kit::WishBubble bubble_;
    kit::WishCycle cycle_;
    kit::HighChairSeating seating_;
    kit::MilkGame milk_;
    kit::FruitGames fruit_;
    kit::FruitChooser chooser_;

    engine::RefVector<engine::Sprite> cookies_;
};
