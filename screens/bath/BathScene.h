// Bath time: the chosen baby in the tub with soap, shower, towel, shampoo,
// toothbrush and glass, coloured bubbles to pop and a rubber duck that opens a
// panel of tub toys. The screen is split by concern over screens/bath/:
// build and layout, touch handling, lather and floating bubbles, washing
// (drops, teeth, drinking, shampoo) and toys.
#pragma once

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "kit/BabyRig.h"
#include "kit/HomeButton.h"
#include "kit/ProgressBar.h"
#include "kit/Tool.h"

namespace engine {
class ParticleSystem;
class ScrollView;
}  // namespace engine

// Handles of the nodes the screen's logic touches after the build; the node
// tree owns them all.
struct BathNodes {
    engine::Sprite* background = nullptr;
    engine::Sprite* teethDirt = nullptr;  // in the happy face
    engine::Sprite* showerPanel = nullptr;
    engine::Sprite* showerHead = nullptr;
    engine::Sprite* sprayBox = nullptr;  // where the water lands
    engine::ParticleSystem* water = nullptr;
    engine::Sprite* soapDish = nullptr;
    engine::Sprite* soap = nullptr;
    engine::Sprite* towel = nullptr;
    engine::Sprite* towelInHand = nullptr;
    engine::Sprite* tray = nullptr;
    engine::Sprite* toyPanel = nullptr;
    engine::ScrollView* toyScroller = nullptr;
    std::vector<engine::Sprite*> panelToys;  // toys 6..1, tag = toy number
    engine::Sprite* panelHitBox = nullptr;
    engine::Sprite* okButton = nullptr;
    engine::Sprite* upArrow = nullptr;
    engine::Sprite* downArrow = nullptr;
    engine::Sprite* tubArea = nullptr;
    engine::Sprite* duck = nullptr;
    engine::Sprite* tubHintHand = nullptr;
    engine::Sprite* duckHintHand = nullptr;
    std::vector<engine::Sprite*> soapZones;  // in the body
    engine::Sprite* toothbrush = nullptr;
    engine::Sprite* brushInHand = nullptr;
    engine::Sprite* brushTip = nullptr;
    engine::Sprite* glass = nullptr;
    engine::Sprite* tiltedGlass = nullptr;
    engine::Sprite* splash = nullptr;
    engine::Sprite* shampooBottle = nullptr;  // replaced on every pick-up and return
    std::vector<engine::Sprite*> hairZones;   // in the body
    engine::Sprite* shampooOnHair = nullptr;
    engine::Sprite* mud = nullptr;
    engine::ParticleSystem* explosion = nullptr;
};

// Everything of the screen that is not a node.
struct BathState {
    engine::Size winSize;
    int soapBubbleCount = 0;  // lather made by the soap minus lather rinsed away
    int dropCount = 0;        // drops wiped since the last shower
    float showerProgress = 0;
    int brushCount = 0;  // foam bubbles of the toothbrush since the last rinse
    float brushProgress = 0;
    bool brushTurn = true;  // true: the toothbrush can be taken; false: the glass
    bool bottleReady = true;
    bool lathering = false;
    engine::EffectId latherSound = 0;
    int tubToyCount = 0;
    engine::Sprite* draggedToy = nullptr;      // owned by the node tree
    engine::Sprite* pickedPanelToy = nullptr;
    engine::Vec2 soapOrigin, towelOrigin, brushOrigin, showerOrigin;
};

class BathScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static BathScene* create();
    bool init() override;

    void onTouchesBegan(const engine::TouchSet& touches) override;
    void onTouchesMoved(const engine::TouchSet& touches) override;
    void onTouchesEnded(const engine::TouchSet& touches) override;

    // --- lather and floating bubbles -------------------------------------
    void createbubble(engine::Vec2 point);
    void CreateShampooBubble(engine::Vec2 point);
    // Rinses every lather bubble under the spray box. The point is not used.
    void removesoapbuble(engine::Vec2 point);
    void SpawnBubble();
    engine::Vec2 getrandompoint();
    float GetRandomScale();
    engine::Color3B generateDarkColor();
    static engine::Color3B generateLightColorFrom(engine::Color3B colour);
    void PlayBubbleDestroySound();
    void DestroyBubble(engine::Node* bubble);

    // --- washing -----------------------------------------------------------
    // Wipes every shown drop under the towel in hand. The point is not used.
    void removedrops(engine::Vec2 point);
    void showdrops();
    void CleanTeethDirt(const engine::Touch& touch);
    void ShowTableShampoo();
    void PlayShampooDropSound();
    void PlayBabySpitSound();

    // --- toys --------------------------------------------------------------
    void createToyDraggable(int toy, engine::Vec2 point);
    void createTubToys(int toy, engine::Vec2 point);
    void PlayRandomToySound();

    // --- baby and furniture ------------------------------------------------
    void BabyGetshappy();
    void rotatehand();
    void PlayPopUpSound();
    // The bar is built and follows the task in hand but stays hidden here.
    void showbar();
    void hidebar();

    // --- read access (tests, benchmarks, the player's dumps) ---------------
    int baby() const { return baby_; }
    const BathNodes& nodes() const { return nodes_; }
    const BathState& state() const { return state_; }
    const kit::BabyRig& rig() const { return rig_; }
    const kit::ProgressBar& bar() const { return bar_; }
    const kit::HomeButton& homeButton() const { return home_; }
    const engine::RefVector<engine::Sprite>& soapBubbles() const { return soapBubbles_; }
    const engine::RefVector<engine::Sprite>& floatingBubbles() const { return floatingBubbles_; }
    const engine::RefVector<engine::Sprite>& drops() const { return drops_; }
    const engine::RefVector<engine::Sprite>& tubToys() const { return tubToys_; }
    const engine::RefVector<engine::Node>& popInItems() const { return popIn_; }

private:
    // Build (BathBuild.cpp), in build order.
    void buildLayout();
    void buildBaby();
    void buildShower();
    void buildTools();
    void buildToyPanel();
    void buildDuck();
    void buildZonesAndDrops();
    void buildTeethTools();
    void buildShampoo();
    void buildFurniture();
    void buildExplosion();

    // Touch begins (BathTouch.cpp and the files of each concern).
    void pickUpSoap();
    void pickUpTowel();
    void pickUpShower();
    void pickUpToothbrush();
    void pickUpGlass();
    void pickUpShampoo();
    void startLathering();
    void popBubble(engine::Sprite* bubble, engine::Vec2 at);
    void pickUpDuck();
    // The toy picked is the touch's: the list does not scroll with it.
    bool pickUpPanelToy(const engine::Touch& touch);
    bool squeezeTubToy(engine::Vec2 p);
    // Draws the lower tub toys in front of the higher ones.
    void orderTubToys();
    void scrollToys(float dy);

    // Touch moves.
    void dragTowel(engine::Vec2 p);
    void dragSoap(engine::Vec2 p);
    void dragShower(engine::Vec2 p);
    void dragBrush(const engine::Touch& touch);
    void dragGlass(engine::Vec2 p);
    void dragShampoo(engine::Vec2 p);
    void rubShampoo(engine::Vec2 p);

    // Touch ends.
    void releaseTowel();
    void releaseSoap();
    void releaseShower();
    void releaseBrush();
    void releaseGlass();
    void releaseShampoo();
    void releaseDuck();
    void releaseToy(engine::Vec2 p);

    // Timelines.
    void drinkAndSpit();
    void pourShampoo();

    // Mouth states, each through showMouth: normal (the normal lips), surprised
    // (the surprised lips), teeth (the happy face with the teeth dirt). Every
    // release that ends a tool's mouth goes back through mouthNormal().
    void showMouth(kit::Mouth mouth);
    void mouthNormal();
    void mouthSurprised();
    void mouthTeeth();

    void closeToyPanel();
    void openToyPanel();
    // Swaps the shampoo bottle for a new one of `picture` on the table.
    engine::Sprite* replaceShampooBottle(const char* picture);
    engine::Sprite* makeLatherBubble(engine::Vec2 point);
    bool inHand(const engine::Node* node) const { return node && node->tag() == 1; }

    int baby_ = 1;
    BathState state_;
    BathNodes nodes_;
    kit::BabyRig rig_;
    kit::ProgressBar bar_;
    kit::HomeButton home_;
    kit::Tool soap_;
    kit::Tool towel_;

    engine::RefVector<engine::Sprite> soapBubbles_;
    engine::RefVector<engine::Sprite> floatingBubbles_;
    engine::RefVector<engine::Sprite> drops_;
    engine::RefVector<engine::Sprite> tubToys_;
    engine::RefVector<engine::Node> popIn_;
};
