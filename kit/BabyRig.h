// The baby figure every screen builds: a body, a separate head or an arm, and
// a layered face whose pupils look at the finger and whose eyelids blink.
//
// A BabyRig is a plain member of its screen holding handles to nodes owned by
// the node tree. The two standard variants build themselves:
//
//     rig_ = kit::BabyRig::headVariant(this, 3, {.body = {313.8f, 314.9f}, .head = {317.5f, 401.5f},
//                                                 .headInDesignSpace = true});
//     rig_ = kit::BabyRig::bodyVariant(this, baby, {320.8f, 573.3f}, 0);
//
// Screens with other pictures place each part themselves with kit::put and
// assign the handles (rig_.body = ..., rig_.eyelids = ...), then startBlink().
// Each screen wraps the operations under its own names: BabyGetshappy() calls
// happyReaction() and then its idle motion (rotatehead / rotatehand).
//
// Draw order in the face carrier, back to front: eye-back (z -2), pupil pivot
// with the pupils (z -1), the carrier's own picture, eyelids (z 0), then the
// lips and the happy face (z 1). The carrier's picture leaves the eyes open.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Sprite.h"

namespace kit {

// Eye-follow settings of one screen: gains and the glide back to the centre.
struct EyeFollow {
    float gainX = 30.f;
    float gainY = 20.f;
    double returnSeconds = 1.0;
};

// Where the head variant goes.
struct HeadVariantPlacement {
    engine::Vec2 body;              // in the parent's space
    int bodyZ = 0;
    engine::Vec2 head;              // in the body's space...
    bool headInDesignSpace = false; // ...or a design point converted into it
};

enum class Mouth { Normal, Surprised, Happy };

// What an idle motion of the head did; nods and hops bring a happy reaction on some screens.
enum class HeadMotion { TiltLeft, TiltRight, Nod, Hop };

// How far a tilt turns the head (degrees) and a nod moves it (points).
struct HeadMotionSizes {
    float tilt = 15.f;
    float nod = 10.f;
};

class BabyRig {
public:
    int baby = 1;                             // 1 William, 2 Jimmy, 3 Lola, 4 Sophia
    engine::Sprite* body = nullptr;           // root of the rig
    engine::Sprite* head = nullptr;           // head variant
    engine::Sprite* arm = nullptr;            // body variant
    engine::Sprite* eyelids = nullptr;        // closed eyes, opacity 0 while open
    engine::Sprite* pupilPivot = nullptr;     // its space is the frame the pupils move in
    engine::Sprite* pupils = nullptr;
    engine::Sprite* eyeBack = nullptr;
    engine::Sprite* normalLips = nullptr;
    engine::Sprite* surprisedLips = nullptr;  // only where a screen uses it
    engine::Sprite* happyFace = nullptr;
    int happyCount = 0;                       // happy reactions so far on this screen
    float wobbleAngle = 10.f;                 // last tilt of the head

    // Body "dressupscene/character/%d/2.png" with the head "dressupscene/character/%d/1.png"
    // (z 2 in the body, anchored at the neck) carrying the face; blinking from the start.
    static BabyRig headVariant(engine::Node* parent, int baby, const HeadVariantPlacement& at);
    // Body "BathScene/character/%d.png" carrying the face, with the arm behind it; blinking.
    static BabyRig bodyVariant(engine::Node* parent, int baby, engine::Vec2 bodyPosition, int bodyZ);

    // The node holding the face parts: the head if there is one, else the body.
    engine::Sprite* face() const { return head ? head : body; }

    // Eyelids at opacity 0, then forever: wait 3 s, fade in 0.1 s, wait 0.5 s, fade out 0.1 s.
    void startBlink() const;
    // Places the pupils at once towards a design point (every touch move).
    void followEyes(engine::Vec2 designPoint, const EyeFollow& follow) const;
    // Glides the pupils back to the centre of the pivot (touch end).
    void returnEyes(const EyeFollow& follow) const;

    // One more happy reaction: the happy sound 2, 1, 2, ... by count, and the
    // happy face instead of the normal lips for 1.5 s. Running reactions are
    // not stopped, so a second one during the first changes nothing visible.
    void happyReaction();
    // Shows one mouth and hides the others, stopping the happy face's and the
    // normal lips' running actions first.
    void setMouth(Mouth mouth) const;

    // Main-menu idle motion: straightens the head, then tilts it by -10 or +10
    // degrees and back (0.5 s each way) or nods it from its rest position
    // (`restDesign`, a design point converted into the body's space).
    HeadMotion tiltOrNod(engine::Vec2 restDesign);
    // Room-decoration idle motion: tilts by -15 or +15 degrees (0.25 s each
    // way), nods or hops the body from `bodyRest`. The head first stops and
    // goes back to its rest pose (rotation 0 at `headRest`, body space).
    // Other screens tilt and nod by other amounts.
    HeadMotion tiltNodOrHop(engine::Vec2 headRest, engine::Vec2 bodyRest, HeadMotionSizes sizes = {});
    // Body-variant idle motion: the arm waves twice (-11 and back, 0.3 s each).
    void waveArm() const;

    // The happy sounds, by variant 1 or 2.
    static constexpr const char* kHappySound = "sounds/babyhappysound%d.mp3";
    static constexpr double kHappySeconds = 1.5;

private:
    void nod(engine::Vec2 headRest, float distance) const;
};

}  // namespace kit
