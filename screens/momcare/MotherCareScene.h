// Mom care: the cat mother in the middle of the room. The player wipes the
// sweat off her face with the towel, listens to her heart with the
// stethoscope, creams a sore spot, looks at her skeleton through the x-ray
// window and cuts fruit for her on the fruit boards; her wish bubble
// alternates between the towel and the fruit, 40 s apart. The screen is split
// by concern over screens/momcare/: build, touch handling, the treatments
// (towel, stethoscope, cream), the x-ray and the fruit.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "kit/FruitChooser.h"
#include "kit/FruitGames.h"
#include "kit/HomeButton.h"
#include "kit/ProgressBar.h"
#include "kit/WishBubble.h"

namespace engine {
class ParticleSystem;
}
class XraySkeleton;

// Handles of the nodes the screen's logic touches after the build; the node
// tree owns them all.
struct MomCareNodes {
    engine::Sprite* background = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* eyelids = nullptr;  // in the body
    engine::Sprite* tail = nullptr;
    engine::Sprite* eatingFace = nullptr;  // the mouth that takes the fruit
    engine::Sprite* sadFace = nullptr;
    engine::Sprite* tray = nullptr;
    engine::Sprite* towelPanel = nullptr;  // in hand (tag 1) while the towel is
    engine::Sprite* towel = nullptr;
    engine::Sprite* foreheadArrow = nullptr;
    engine::Sprite* stethoscopePanel = nullptr;
    engine::Sprite* stethoscope = nullptr;
    engine::Sprite* chestPiece = nullptr;  // in the stethoscope, its bounding box only
    engine::Sprite* heart = nullptr;
    engine::Sprite* targetMark = nullptr;  // in the body
    engine::Sprite* creamClosed = nullptr;
    engine::Sprite* creamOpen = nullptr;
    engine::Sprite* creamBlob = nullptr;  // in the body, on the sore spot
    engine::Sprite* rubbingHand = nullptr;
    engine::ParticleSystem* sparkle = nullptr;
    engine::Sprite* overlay = nullptr;
    engine::Sprite* xrayTool = nullptr;
    engine::Sprite* xrayWindow = nullptr;  // anchored at its bottom-left corner
    XraySkeleton* xray = nullptr;
    engine::Sprite* dialogue = nullptr;
    engine::Sprite* hintHand = nullptr;
    engine::Sprite* bubbleTowel = nullptr;
    engine::Sprite* bubbleFruit = nullptr;
};

// Everything of the screen that is not a node.
struct MomCareState {
    engine::Size winSize;
    bool towelEnabled = false;
    bool stethoscopeFree = false;  // false during the heart check
    bool creamEnabled = false;
    bool creamApplied = false;  // the blob is on the spot, not yet rubbed in
    bool xrayEnabled = false;
    float wipeProgress = 0;  // 3 per opacity step taken off a drop
    float tailAngle = 0;
    int dialogueNumber = 1;
    engine::EffectId rubSound = 0;
    engine::Vec2 towelHome, stethoscopeHome, creamHome, xrayHome;
    engine::Vec2 revealPoint;  // where the window snaps over the target
};

class MotherCareScene : public engine::Layer {
public:
    // The action tag of the wait for the next wish.
    static constexpr int kWishTimerTag = 40;

    static engine::Scene* scene();
    static MotherCareScene* create();
    bool init() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    // --- the cat and her wishes ------------------------------------------------
    void RotateTail();
    void ShowSwetThinking();
    void ShowFruitMiniGameThinking();
    void playcatsound();

    // --- treatments ----------------------------------------------------------------
    // Wipes the drops under the towel. The point is not used: the towel is there.
    void removedrops(engine::Vec2 point);
    void applystethoscope();
    void endstethoscopechekup();
    void showstethoscopmark();
    void hidestethoscopmark();
    void xrayscenended();

    // --- fruit (the shared fruit games under this screen's names) ---------------------
    void CreateFruitsMiniGame() { fruit_.CreateFruitsMiniGame(); }
    void CreateBananaMinigame() { fruit_.CreateBananaMinigame(); }
    void CreateOrangeMinigame() { fruit_.CreateOrangeMinigame(); }
    void AppleEated() { fruit_.AppleEated(); }
    void BananaEated() { fruit_.BananaEated(); }
    void OrangeEated() { fruit_.OrangeEated(); }

    // --- furniture -----------------------------------------------------------------------
    void showbar();
    void hidebar();
    void PlayPopUpSound();

    // --- read access (tests, benchmarks, the player's dumps) ---------------------------
    const MomCareNodes& nodes() const { return nodes_; }
    const MomCareState& state() const { return state_; }
    const engine::RefVector<engine::Sprite>& drops() const { return drops_; }
    const kit::FruitGames& fruit() const { return fruit_; }
    const kit::FruitChooser& chooser() const { return chooser_; }
    const kit::WishBubble& wish() const { return wish_; }
    const kit::ProgressBar& bar() const { return bar_; }
    const kit::HomeButton& homeButton() const { return home_; }
    const engine::RefVector<engine::Node>& popInItems() const { return popIn_; }

private:
    // Build (MomCareBuild.cpp), in build order.
    void buildCat();
    void buildTowel();
    void buildStethoscope();
    void buildCream();
    void buildFurniture();
    void buildXray();
    void buildFruit();
    void buildWishBubble();
    void createSweat();

    // Touch begins.
    void pickUpTowel();
    void pickUpStethoscope();
    void pickUpCream();
    bool pickUpXray();  // true when the window was taken into the hand
    void tapDialogue();
    void tapFruitPanel();
    void pickFruit(kit::Fruit fruit);
    void closeChooser();
    void startRubSound();

    // Touch moves.
    void dragTowel(engine::Vec2 p);
    void dragStethoscope(engine::Vec2 p);
    void rubCream(engine::Vec2 p);
    void dragCream(engine::Vec2 p);
    void dragXray(engine::Vec2 p);
    void moveFruit(engine::Vec2 p);

    // Touch ends.
    void putBackTowel(engine::Vec2 p);
    void putBackStethoscope();
    void putBackCream();
    void putBackXray();
    void stopRubSound();

    void sweatDone();
    void towelOnTray();
    void creamRubbedIn();
    void reveal();
    void fruitFinished();
    using Wish = void (MotherCareScene::*)();
    // Replaces the wait for the next wish (and only that: a heart check under
    // way still ends).
    void nextWishIn(double seconds, Wish wish);
    // The wait for the next wish runs and brings `wish`.
    bool wishComing(Wish wish) const;
    void eyesShut();
    void eyesOpen();
    void sadFace(bool shown);
    void celebrate();
    bool xrayInHand() const;

    MomCareState state_;
    MomCareNodes nodes_;
    kit::ProgressBar bar_;
    kit::HomeButton home_;
    kit::WishBubble wish_;
    kit::FruitChooser chooser_;
    kit::FruitGames fruit_;
    engine::RefVector<engine::Sprite> drops_;
    engine::RefVector<engine::Node> popIn_;
    Wish comingWish_ = nullptr;  // what the wait for the next wish brings
};
