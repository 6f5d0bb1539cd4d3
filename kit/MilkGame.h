// The milk-making mini-game and the drinking, played in Sleep time and Feed
// time. In a pop-up panel the player pours the powder into the bottle, takes
// the cap off the water bottle and pours the water, fits the nipple and
// shakes the bottle with upward flicks until the milk is white; the feeder
// panel on the table then carries a small full bottle, and dropping it on the
// baby's mouth makes the baby drink for 3 s.
//
// The screen keeps one MilkGame, gives it its own nodes (MilkScreen) and its
// differences (MilkVariant: kSleepTimeMilk, kFeedTimeMilk), and forwards its
// touches; its own operations of the same names wrap the ones here and add
// what only that screen does:
//
//     milk_.setup(screen, kit::kSleepTimeMilk);
//     milk_.CreateFeederMiniGame();          // the panel, closed, steps from the start
//     milk_.touchBegan(p); milk_.touchMoved(touch); milk_.touchEnded();
//     milk_.open();                          // the feeder panel dropped on the mouth
//     milk_.GiveMilkToBaby();                // ...with the milk made
//
// The steps run strictly in order, each enabling the next: powder, then the
// water bottle slides in and its cap comes off, water, nipple (once the water
// level is full), shaking (after the bottle's up-and-down hint), milk made.
// Closing the panel keeps the step reached; CreateFeederMiniGame starts over.
#pragma once

#include <functional>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Sprite.h"
#include "engine/core/Touch.h"

namespace engine {
class ParticleSystem;
class ProgressTimer;
}  // namespace engine

namespace kit {

class BabyRig;
class ProgressBar;

// How the feeder hint hand comes back once the milk is made.
enum class HintReturn { MadeVisible, MadeOpaque };

// Where the two screens differ.
struct MilkVariant {
    int panelZ = 3;
    bool cryOnBuild = true;            // each new panel starts the looping crying...
    bool hideBackdropOnBuild = true;   // ...and hides the backdrop
    engine::Vec2 shakeOffset{-30, 30}; // the shaken bottle from the finger
    HintReturn feederHint = HintReturn::MadeVisible;
    // Drinking: the crying mouth pulses between these scales, six times.
    float suckBig = 1.25f;
    float suckSmall = 1.15f;
    bool mouthToCrying = false;        // first stop and hide the other mouths, show the crying one
    bool whiteStain = false;           // the mouth's stain turns white before it fades in
};

inline constexpr MilkVariant kSleepTimeMilk{};
inline constexpr MilkVariant kFeedTimeMilk{.panelZ = 5,
                                           .cryOnBuild = false,
                                           .hideBackdropOnBuild = false,
                                           .shakeOffset = {0, 0},
                                           .feederHint = HintReturn::MadeOpaque,
                                           .suckBig = 1.f,
                                           .suckSmall = 0.875f,
                                           .mouthToCrying = true,
                                           .whiteStain = true};

// The screen's own nodes and hooks the game works with; the node tree owns the nodes.
struct MilkScreen {
    engine::Node* layer = nullptr;            // the panel's parent
    engine::Sprite* backdrop = nullptr;       // dims the screen behind the open panel
    ProgressBar* bar = nullptr;               // the shaking's progress
    engine::Sprite* feederPanel = nullptr;    // on the table
    engine::Sprite* milkReadyIcon = nullptr;  // the small full bottle on it
    engine::Sprite* feederHintHand = nullptr;
    engine::Vec2 feederHome;
    engine::Sprite* bottleInMouth = nullptr;
    engine::ProgressTimer* milkLevel = nullptr;
    BabyRig* rig = nullptr;                   // eyelids and mouths
    engine::Node* leftTears = nullptr;
    engine::Node* rightTears = nullptr;
    engine::Sprite* stain = nullptr;          // the milk (food) left on the mouth
    std::function<void()> onMilkMade;         // after the completion sound (Sleep time: the pop burst)
    std::function<bool()> criesOnceMade;      // the crying starts again when the milk is made; none: always
    std::function<void()> onDrunk;            // end of drinking: the screen's FeederSceneCompleted
};

// The steps reached; the screen's flags of the same names.
struct MilkSteps {
    bool milkPending = true;  // the milk still has to be made
    bool powderStep = true;
    bool waterStep = true;
    bool nippleStep = false;
    bool shakeStep = false;
};

// Handles of the panel's nodes (rebuilt by every CreateFeederMiniGame).
struct MilkPanelNodes {
    engine::Sprite* panel = nullptr;
    engine::Sprite* close = nullptr;
    engine::Sprite* emptyBottle = nullptr;  // the bottle being made; dragged to shake it
    engine::ParticleSystem* powderStream = nullptr;
    engine::Sprite* waterFall = nullptr;
    engine::Sprite* bottlePatch = nullptr;
    engine::Sprite* filledBottle = nullptr;  // in the empty bottle
    engine::Sprite* fittedNipple = nullptr;  // in the empty bottle
    engine::Sprite* powder = nullptr;        // in the empty bottle
    engine::ProgressTimer* waterLevel = nullptr;
    engine::Sprite* milk = nullptr;          // in the empty bottle; white once made
    engine::Sprite* powderBox = nullptr;     // replaced when picked up and when let go
    engine::Sprite* nipple = nullptr;
    engine::Sprite* nippleGlow = nullptr;
    engine::Sprite* cappedBottle = nullptr;
    engine::Sprite* cap = nullptr;
    engine::Sprite* flyingCap = nullptr;
    engine::Sprite* openBottle = nullptr;
    engine::Sprite* capHintHand = nullptr;
};

class MilkGame {
public:
    static constexpr const char* kFrames = "CareScene/milk/waterfallanimation.plist";
    static constexpr const char* kWaterFrame = "MiniGame_Milk Making_water animation000%d.png";
    static constexpr const char* kCry = "sounds/baby_cry.mp3";
    static constexpr const char* kSucking = "sounds/milk sucking sound.mp3";
    static constexpr const char* kDone = "sounds/task complete task.mp3";
    // The pouring point, in the panel's space.
    static constexpr engine::Vec2 kBottleMouth{280.7f, 490.2f};
    static constexpr engine::Vec2 kPanelPosition{326.0f, 455.5f};

    // Loads the water animation's frames into the frame cache (each screen's build does).
    static bool loadFrames();
    // Frames named `format` with 1..count, `delay` seconds each; back to the
    // sprite's earlier frame at the end when `restore`; repeated forever when `forever`.
    static engine::Action* Animation(int count, std::string_view format, float delay, bool restore, bool forever);

    // The feeder panel "CareScene/feeder_panel.png" with its milk-ready icon (hidden).
    static engine::Sprite* putFeederPanel(engine::Node* parent, engine::Vec2 at, int z, engine::Sprite** milkReadyIcon);
    // The bottle at the mouth (hidden) with its milk level, full.
    static engine::Sprite* putBottleInMouth(engine::Node* parent, engine::Vec2 at, int z, engine::ProgressTimer** milkLevel);
    // The milk wish's picture: an empty bottle with its nipple and milk, scale 0.3.
    static engine::Sprite* putMilkWishIcon(engine::Node* bubble);

    // May be called again (a screen that builds its backdrop later).
    void setup(const MilkScreen& screen, const MilkVariant& variant);

    // --- the panel -----------------------------------------------------------
    void CreateFeederMiniGame();
    // The backdrop shows and the panel scales to 1 in 0.2 s.
    void open() const;
    // Scale 1 or more.
    bool isOpen() const;
    // Every sound effect stops (what a tool was sounding), but the baby's crying
    // plays on while its tears run, and the sucking while it drinks.
    void stopEffects() const;

    // The panel's parts, tested in their order. A closed panel is never hit.
    void touchBegan(engine::Vec2 p);
    void touchMoved(const engine::Touch& touch);
    // Parts still in the hand go back.
    void touchEnded();

    void ShowMilkPourParticle();
    void StopMilkPourParticle();
    void ShowWaterPourParticle();
    void StopWaterPourParticle();
    void PlayWaterPourSound();
    void PlayGlassonTableSound();
    void StartNippleDrag();
    void StartFeederDrag();

    // --- drinking ----------------------------------------------------------------
    // The baby drinks the bottle for 3 s; then the screen's onDrunk. The
    // screen sets its own flags first.
    void GiveMilkToBaby();
    // What both screens do at the end of drinking: the bottle leaves the
    // mouth, the feeder panel is back home and still; the milk is drunk.
    void FeederSceneCompleted();

    const MilkScreen& screen() const { return s_; }
    const MilkSteps& steps() const { return steps_; }
    const MilkPanelNodes& nodes() const { return n_; }
    const MilkVariant& variant() const { return variant_; }

private:
    void putPowderBox(const char* picture, bool inHand);
    void dropPowder();
    void dropWater();
    void fitNipple();
    void shake(const engine::Touch& touch);
    void milkMade();
    engine::Vec2 inPanel(engine::Vec2 designPoint) const;

    MilkScreen s_;
    MilkVariant variant_;
    MilkSteps steps_;
    MilkPanelNodes n_;
    engine::EffectId shakeSound_ = 0;  // the shaking loop while the bottle is in the hand
};

}  // namespace kit
