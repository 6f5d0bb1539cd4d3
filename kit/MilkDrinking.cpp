// The milk game's pieces outside the panel: the feeder panel on the table,
// the bottle at the baby's mouth, the milk wish's picture, and the drinking.
#include "engine/media/ProgressTimer.h"
#include "kit/Actions.h"
#include "kit/BabyRig.h"
#include "kit/MilkGame.h"
#include "kit/Place.h"
#include "kit/Sound.h"

namespace kit {
namespace {

constexpr const char* kFeederPanel = "CareScene/feeder_panel.png";
constexpr const char* kMilkInBottle = "CareScene/milk/milk in bottle.png";
constexpr const char* kBottleInMouth = "CareScene/milk/milk bottle_filled in mouth.png";
constexpr const char* kMilkInMouthBottle = "CareScene/milk/milk bottle_filled in mouth_milk.png";
constexpr const char* kEmptyBottle = "CareScene/milk/milk bottle_empty.png";
constexpr const char* kNipple = "CareScene/milk/nipple_without shadow.png";

constexpr engine::Vec2 kMilkReadyIcon{41.9f, 46.5f};
constexpr engine::Vec2 kMilkLevel{46.8f, 66.7f};
constexpr engine::Vec2 kNippleOnBottle{61.0f, 216.3f};
constexpr engine::Vec2 kMilkOnBottle{62.1f, 77.6f};
// Sets both the emptying of the bottle and the fade-in of the stain. The sucking is timed apart: 6
// sucks of 0.25 + 0.25 s also last 3 s, so a change here needs a matching kSucks.
constexpr double kDrinkSeconds = 3;
constexpr int kSucks = 6;

}  // namespace

// The icon is a child of the panel, so it moves, hides and pulses with it. It starts hidden and
// milkMade() shows it. The out pointer may be null, and the node tree keeps the icon.
engine::Sprite* MilkGame::putFeederPanel(engine::Node* parent, engine::Vec2 at, int z, engine::Sprite** milkReadyIcon) {
    engine::Sprite* panel = put(parent, kFeederPanel, at, z);
    engine::Sprite* icon = put(panel, kMilkInBottle, kMilkReadyIcon, 1).scale(0.64f).hidden();
    if (milkReadyIcon) *milkReadyIcon = icon;
    return panel;
}

// The bottle starts hidden with a full level. Its milk is a child, so showing or hiding the bottle
// covers both.
engine::Sprite* MilkGame::putBottleInMouth(engine::Node* parent, engine::Vec2 at, int z,
                                           engine::ProgressTimer** milkLevel) {
    engine::Sprite* bottle = put(parent, kBottleInMouth, at, z).hidden();
    engine::ProgressTimer* level = engine::ProgressTimer::create(engine::Sprite::create(kMilkInMouthBottle));
    // With no change along x, the level alters in height alone. The midpoint's y is 1, the
    // opposite end from the water level in the milk panel.
    level->setBarChangeRate({0, 1});
    level->setMidpoint({1, 1});
    level->setPercentage(100);
    level->setPosition(kMilkLevel);
    bottle->addChild(level, 1);
    if (milkLevel) *milkLevel = level;
    return bottle;
}

engine::Sprite* MilkGame::putMilkWishIcon(engine::Node* bubble) {
    engine::Sprite* icon = put(bubble, kEmptyBottle, {87.0f, 84.4f}, 2).scale(0.3f);
    put(icon, kNipple, kNippleOnBottle, 0);
    put(icon, kMilkInBottle, kMilkOnBottle, 1);
    return icon;
}

// Starts everything that happens while the baby drinks, at once and side by side. Each piece a
// screen lacks is skipped.
void MilkGame::GiveMilkToBaby() {
    if (s_.feederPanel) s_.feederPanel->setVisible(false);
    if (s_.bottleInMouth) s_.bottleInMouth->setVisible(true);
    if (s_.milkLevel) {
        // onDrunk hangs on the end of this sequence, 3 s from now, so a screen without a milk
        // level gets no such call. It is looked up when the time comes, not now.
        s_.milkLevel->runAction(seq({engine::ProgressFromTo::create(kDrinkSeconds, 100, 0), call([this] {
                                         if (s_.onDrunk) s_.onDrunk();
                                     })}));
    }
    // Has to come before the sucking loop, which it would otherwise silence along with the crying.
    sound::stopAll();
    sound::loop(kSucking);
    // stopEffects() takes visible left tears as the sign of crying, so hiding them also keeps the
    // cry from being started again.
    if (s_.leftTears) s_.leftTears->setVisible(false);
    if (s_.rightTears) s_.rightTears->setVisible(false);
    if (BabyRig* rig = s_.rig) {
        if (variant_.mouthToCrying) rig->setMouth(Mouth::Surprised);
        if (rig->surprisedLips) {
            rig->surprisedLips->runAction(
                repeat(kSucks, {scaleTo(0.25, variant_.suckBig), scaleTo(0.25, variant_.suckSmall)}));
        }
    }
    if (s_.stain) {
        if (variant_.whiteStain) s_.stain->setColor({255, 255, 255});
        s_.stain->runAction(fadeIn(kDrinkSeconds));
    }
    // A blink already running would double up with the new one.
    if (s_.rig && s_.rig->eyelids) {
        s_.rig->eyelids->stopAllActions();
        s_.rig->startBlink();
    }
}

// Undoes what drinking changed on the table: the bottle goes from the mouth and the feeder panel
// returns to its home.
void MilkGame::FeederSceneCompleted() {
    if (s_.bottleInMouth) s_.bottleInMouth->setVisible(false);
    if (s_.feederPanel) {
        s_.feederPanel->setPosition(s_.feederHome);
        s_.feederPanel->setVisible(true);
        // Ends the endless pulse that milkMade() started on the panel.
        s_.feederPanel->stopAllActions();
    }
    steps_.milkPending = false;
}

}  // namespace kit
