// First birthday: the chosen baby is dragged into the decorated high chair
// and belted in, the tray goes on, and a party table comes up with a hat,
// party glasses, balloons, a cake and a tissue box. The player builds a cake
// from a base, a cream and candles, serves it and feeds it bite by bite (the
// cream smears the baby's mouth, the tissue wipes it), blows up balloons that
// float or pop, puts glasses and hats on the baby and takes photos. The
// screen is split by concern over screens/birthday/: the build, the touch
// dispatch, the party (table, wishes, photo), the cake, the choosers and
// balloons, glasses and hats, and the tissue.
#pragma once

#include <array>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "kit/DressupFigure.h"
#include "kit/HighChairSeating.h"
#include "kit/HomeButton.h"
#include "kit/Photo.h"
#include "kit/WishBubble.h"
#include "screens/birthday/BirthdayLayout.h"

namespace engine {
class ParticleSystem;
class RenderTexture;
class ScrollView;
struct Touch;
}  // namespace engine

// One of the three side choosers: a panel closed to a flat line, a vertical
// strip of five icons, an OK button and two arrows that scroll the strip.
struct BirthdayChooser {
    engine::Sprite* panel = nullptr;
    engine::ScrollView* strip = nullptr;
    std::array<engine::Sprite*, birthday::kChoices> icons{};  // in build order: items 5..1
    engine::Sprite* ok = nullptr;
    engine::Sprite* topArrow = nullptr;
    engine::Sprite* bottomArrow = nullptr;
    bool arrowsReady = true;  // no arrow scroll running (balloons and glasses only)
};

// Handles of the nodes the screen's logic touches after the build; the node
// tree owns them all.
struct BirthdayNodes {
    engine::Sprite* background = nullptr;
    engine::Sprite* partyTable = nullptr;
    // Hat panel, glasses panel, balloons panel, cake panel, tissue box. The hat
    // and glasses panels are replaced while they are carried, so these change.
    std::array<engine::Sprite*, birthday::kTools> tools{};

    engine::Sprite* cameraButton = nullptr;
    engine::Sprite* titleText = nullptr;
    engine::Sprite* flash = nullptr;
    engine::Sprite* backdrop = nullptr;
    engine::Sprite* cakeWish = nullptr;
    engine::Sprite* tissueWish = nullptr;
    engine::ParticleSystem* partyParticles = nullptr;

    // The cake game.
    engine::Sprite* cakeBoard = nullptr;
    engine::Sprite* cakeOk = nullptr;
    std::array<engine::Sprite*, birthday::kCakeKinds> cakeButtons{};  // tag = category
    std::array<engine::Sprite*, birthday::kCakeKinds> baseIcons{};    // tag = kind
    std::array<engine::Sprite*, birthday::kCakeKinds> creamIcons{};
    std::array<engine::Sprite*, birthday::kCakeKinds> candleIcons{};
    engine::Sprite* cake = nullptr;      // null once served
    engine::Sprite* eatingArea = nullptr;
    engine::Sprite* cream = nullptr;     // on the cake; null while the cake has none
    engine::Sprite* dropArea = nullptr;  // on the cake
    engine::RenderTexture* biteCanvas = nullptr;
    engine::Sprite* draggedCandle = nullptr;  // tag = candle kind
    engine::Sprite* servedTray = nullptr;
    engine::Sprite* tapToEat = nullptr;
    engine::Sprite* mouthSmear = nullptr;

    // Choosers, balloons, glasses, hats.
    std::array<BirthdayChooser, birthday::kChoosers> choosers{};
    engine::Sprite* chooserHitArea = nullptr;
    engine::ParticleSystem* blowParticles = nullptr;
    engine::Sprite* glassesDropHint = nullptr;
    engine::Sprite* hatDropHint = nullptr;
    engine::Sprite* headGlasses = nullptr;   // the pair that shows when the next one lands
    engine::Sprite* wornGlasses = nullptr;   // the pair on the face now; null before the first
    engine::Sprite* draggedGlasses = nullptr;
    engine::Sprite* headHat = nullptr;
    engine::Sprite* wornHat = nullptr;
    engine::Sprite* draggedHat = nullptr;

    engine::Sprite* tissue = nullptr;  // tag 1 while in hand
    engine::Sprite* emptyTissueBox = nullptr;
};

// Everything of the screen that is not a node.
struct BirthdayState {
    int wishCounter = 0;
    int currentCategory = birthday::kBases;
    const std::array<engine::Sprite*, birthday::kCakeKinds>* currentIcons = nullptr;
    int baseType = 1;
    int creamType = 1;
    bool cakeReady = false;  // served and can be eaten
    engine::Vec2 grabPoint, releasePoint;
    engine::EffectId blowSound = 0;                 // the last blow played...
    const engine::Sprite* blownBalloon = nullptr;   // ...and the balloon it blows
};

class FirstBirthDayScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static FirstBirthDayScene* create();
    bool init() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    // --- the party (BirthdayParty.cpp) --------------------------------------
    // The party table and its five tools come up.
    void ShowTableTools();
    // The wish bubble pops up with the cake wish.
    void ShowRandomThinking();
    // A tilt, or a nod or bounce that ends in a happy reaction.
    void rotatehead();
    void BabyGetshappy();
    // Saves the screen to the gallery.
    void takeScreenshot();
    void PlayToolComeinSound();
    void PlayPopUpSound();
    void PlayPutonSound();
    // The seating's belt call-backs.
    void MidBeltMoveComplete();
    void RightBeltMoveComplete();
    void LeftBeltMoveComplete();

    // --- the cake (BirthdayCake.cpp) -------------------------------------------
    // A fresh board and cake; the game opens.
    void CreateCakeMiniGame();
    // 1 bases, 2 creams, 3 candles: that icon row; 4 takes the decorations off.
    void ShowGrid(int category);
    void ShowBase(int base);
    void ShowCream(int cream);
    // A new candle of that kind under the finger.
    void ShowCandle(int candle, engine::Vec2 p);

    // --- balloons, glasses, hats, tissue ----------------------------------------
    void CreateBaloonDraggable(int balloon, engine::Vec2 p);
    void ShowBlowParticle(int balloon, engine::Vec2 p);
    void BaloonMoveCompleted();
    void GlassesMoveCompleted();
    // The glasses or hat that shows on the baby when the next one lands.
    void ShowGlasses(int glasses);
    void ShowHat(int hat);
    void tissuecameback();

    // --- read access (tests, benchmarks, the player's dumps) ---------------------
    int baby() const { return baby_; }
    const BirthdayNodes& nodes() const { return nodes_; }
    const BirthdayState& state() const { return state_; }
    const kit::BabyRig& rig() const { return figure_.rig; }
    engine::Sprite* hairPiece() const { return figure_.hairPiece; }
    const kit::HighChairSeating& seating() const { return seating_; }
    const kit::WishBubble& wishBubble() const { return wish_; }
    const kit::HomeButton& homeButton() const { return home_; }
    const engine::RefVector<engine::Sprite>& placedBalloons() const { return placedBalloons_; }
    engine::Sprite* biteMark() const { return biteMark_.get(); }
    bool cakeGameOpen() const;
    // The candles planted on the cake being decorated.
    int plantedCandles() const;

private:
    // Build (BirthdayBuild.cpp), in build order.
    void buildRoomAndBaby();
    void buildChoosers();
    void buildChooser(birthday::ChooserKind kind);
    void buildGlassesAndHats();
    void buildPhotoButtons();
    void buildCakeTools();
    void buildTissue();
    void buildWishes();

    // The party (BirthdayParty.cpp).
    void tapCameraButton();

    // The cake (BirthdayCake.cpp).
    void openCakeGame();
    bool tapCakeButton(engine::Vec2 p);
    bool tapCakeIcon(engine::Vec2 p);
    void serveCake();
    void biteCake(engine::Vec2 p);
    void wishForCakeLater();
    void dragCandle(engine::Vec2 p);
    bool dropCandle(engine::Vec2 p);
    void plantCandle(engine::Vec2 inCake);
    void removeCakeGame();

    // Choosers and balloons (BirthdayBalloons.cpp).
    BirthdayChooser& chooser(birthday::ChooserKind kind) { return nodes_.choosers[kind]; }
    engine::Sprite* chooserIconAt(birthday::ChooserKind kind, const engine::Touch& touch);
    void openChooser(birthday::ChooserKind kind);
    void closeChooser(birthday::ChooserKind kind);
    void closeChooserAtOnce(birthday::ChooserKind kind);
    void closeOtherChoosersAtOnce(birthday::ChooserKind kind);
    void tapChooserArrows(birthday::ChooserKind kind, engine::Vec2 p);
    bool tapChooserOk(birthday::ChooserKind kind, engine::Vec2 p);
    void tapBalloonsPanel();
    void takeBalloon(engine::Vec2 p);
    void moveHeldBalloons(engine::Vec2 p);
    bool letGoOfBalloon(engine::Vec2 p);
    void letOldestBalloonFlyAway();
    void removeBalloon(engine::Sprite* balloon);

    // Glasses and hats (BirthdayDressing.cpp).
    void pickGlasses(engine::Sprite* icon);
    void tapGlassesOnFace();
    void takeGlassesPanel();
    void dragGlassesPanel(engine::Vec2 p);
    void putBackGlassesPanel();
    void putOnGlasses();
    void pickHat(engine::Sprite* icon);
    void takeHatPanel();
    void dragHatPanel(engine::Vec2 p);
    void putBackHatPanel();
    void putOnHat();
    engine::Sprite* replaceTool(birthday::Tool tool, const std::string& picture, engine::Vec2 at, int z);
    engine::Sprite* wearNext(engine::Sprite*& worn, engine::Sprite* next);

    // The tissue (BirthdayTissue.cpp).
    void takeTissue();
    void wipe(engine::Vec2 p);
    void letGoOfTissue();

    int baby_ = 1;
    BirthdayState state_;
    BirthdayNodes nodes_;
    kit::DressupFigure figure_;
    kit::HighChairSeating seating_;
    kit::WishBubble wish_;
    kit::HomeButton home_;
    kit::Photo photo_;
    engine::RefVector<engine::Sprite> placedBalloons_;
    engine::RefPtr<engine::Sprite> biteMark_;  // not in the tree: stamped into the bite canvas
};
