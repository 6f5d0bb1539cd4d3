/*
 * Builds the two standard baby figures from pictures and plays their small animations: blinking,
 * eye following, mouth changes and idle motions. headVariant and bodyVariant fill a BabyRig with
 * handles to nodes in the parent's tree, so the handles are good only while those nodes live. The
 * remaining methods work on these handles, and most of them skip a part that is null, because each
 * variant leaves some unset. Reactions and mouth changes share the lips and the happy face, and
 * idle motions share the head, so the order of stopping, resetting and starting actions matters.
 */
#include "kit/BabyRig.h"

#include <array>

#include "engine/core/Director.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/RandomIdioms.h"
#include "kit/Sound.h"

namespace kit {
namespace {

using engine::Vec2;

// Per-baby positions, index baby - 1.
using PerBaby = std::array<Vec2, 4>;

// Babies 1 to 4 map to entries 0 to 3. Another number, such as 0 or 5, takes the first entry, so
// the index never leaves the table.
Vec2 forBaby(const PerBaby& table, int baby) { return table[static_cast<size_t>(baby >= 1 && baby <= 4 ? baby - 1 : 0)]; }

// Head variant (main menu, Room decoration): face parts on the head.
namespace head_face {
constexpr PerBaby kEyelids{{{186.4f, 127.8f}, {188.4f, 127.8f}, {188.4f, 126.2f}, {184.3f, 134.3f}}};
constexpr PerBaby kPupilPivot{{{191.8f, 133.3f}, {191.8f, 133.3f}, {194.8f, 133.3f}, {189.8f, 141.4f}}};
constexpr Vec2 kEyeBack{190.0f, 128.0f};
constexpr Vec2 kMouth{186.3f, 57.6f};
constexpr float kScale = 1.15f;
}  // namespace head_face

// Body variant (Bath time): face parts on the body.
namespace body_face {
constexpr PerBaby kEyelids{{{226.0f, 360.0f}, {226.0f, 360.0f}, {226.0f, 360.0f}, {224.9f, 365.9f}}};
constexpr Vec2 kNormalLips{224.3f, 296.6f};
constexpr Vec2 kSurprisedLips{224.3f, 295.9f};
constexpr Vec2 kHappyFace{223.5f, 295.9f};
constexpr PerBaby kPupilPivot{{{230.5f, 367.3f}, {230.5f, 367.3f}, {230.5f, 367.3f}, {230.5f, 372.3f}}};
constexpr Vec2 kEyeBack{224.6f, 361.4f};
constexpr Vec2 kArm{165.7f, 310.4f};
}  // namespace body_face

constexpr double kBlinkWait = 3.0;
constexpr double kBlinkFade = 0.1;
constexpr double kBlinkShut = 0.5;

}  // namespace

BabyRig BabyRig::headVariant(engine::Node* parent, int baby, const HeadVariantPlacement& at) {
    using namespace head_face;
    BabyRig rig;
    rig.baby = baby;
    rig.body = put(parent, pic("dressupscene/character/%d/2.png", baby), at.body, at.bodyZ);
    // The body has to be placed before this, because a design point is converted through the
    // body's own position.
    const Vec2 headAt = at.headInDesignSpace ? rig.body->convertToNodeSpace(at.head) : at.head;
    // The anchor is the middle of the bottom edge, so a tilt turns the head about the neck and not
    // about its centre.
    rig.head = put(rig.body, pic("dressupscene/character/%d/1.png", baby), headAt, 2).anchor(0.5f, 0.f);

    rig.eyelids = put(rig.head, pic("BathScene/character/eyes/%d.png", baby), forBaby(kEyelids, baby), 0).scale(kScale);
    rig.pupilPivot = put(rig.head, "BathScene/character/dot.png", forBaby(kPupilPivot, baby), -1);
    // The pupils rest at the pivot's origin, which is also where returnEyes() sends them.
    rig.pupils = put(rig.pupilPivot, pic("BathScene/character/%d/2.png", baby), {0, 0}, 0).scale(kScale);
    rig.eyeBack = put(rig.head, "BathScene/character/eyeback.png", kEyeBack, -2).scale(kScale);
    rig.normalLips = put(rig.head, pic("BathScene/character/%d/lipsnormal.png", baby), kMouth, 1).scale(kScale);
    rig.happyFace = put(rig.head, pic("character/expression/happy/%d.png", baby), kMouth, 1).scale(kScale).hidden();
    rig.startBlink();
    return rig;
}

BabyRig BabyRig::bodyVariant(engine::Node* parent, int baby, engine::Vec2 bodyPosition, int bodyZ) {
    using namespace body_face;
    BabyRig rig;
    rig.baby = baby;
    rig.body = put(parent, pic("BathScene/character/%d.png", baby), bodyPosition, bodyZ);
    // The anchor lies towards the upper right of the arm picture and is the point waveArm() turns
    // it about.
    rig.arm = put(rig.body, pic("BathScene/character/%d/1.png", baby), kArm, -1).anchor(0.8f, 0.75f);

    rig.eyelids = put(rig.body, pic("BathScene/character/eyes/%d.png", baby), forBaby(kEyelids, baby), 0);
    rig.normalLips = put(rig.body, pic("BathScene/character/%d/lipsnormal.png", baby), kNormalLips, 1);
    rig.surprisedLips = put(rig.body, pic("BathScene/character/%d/lipssurprise.png", baby), kSurprisedLips, 1).hidden();
    rig.happyFace = put(rig.body, pic("character/expression/happy/%d.png", baby), kHappyFace, 1).hidden();
    rig.pupilPivot = put(rig.body, "BathScene/character/dot.png", forBaby(kPupilPivot, baby), -1);
    rig.pupils = put(rig.pupilPivot, pic("BathScene/character/%d/2.png", baby), {0, 0}, 0);
    rig.eyeBack = put(rig.body, "BathScene/character/eyeback.png", kEyeBack, -2);
    rig.startBlink();
    return rig;
}

void BabyRig::startBlink() const {
    if (!eyelids) return;
    eyelids->setOpacity(0);
    // One round lasts 3.7 s and ends at opacity 0, the value it started from, so the loop repeats
    // without a jump.
    eyelids->runAction(forever({wait(kBlinkWait), fadeIn(kBlinkFade), wait(kBlinkShut), fadeOut(kBlinkFade)}));
}

// The offset from the pivot is taken as a share of the window and multiplied by the gain. With the
// default gains in a 640 x 960 window, a point 320 right of and 240 above the pivot moves the
// pupils by 15 and 5, or by 9 and 2.5 for baby 4.
void BabyRig::followEyes(engine::Vec2 designPoint, const EyeFollow& follow) const {
    if (!pupilPivot || !pupils) return;
    const engine::Vec2 p = pupilPivot->convertToNodeSpace(designPoint);
    // A NaN would pass through the arithmetic into the pupils' position, so they stay where they
    // are instead.
    if (p.isNaN()) return;
    const engine::Size win = engine::Director::instance().winSize();
    float x = p.x / win.width * follow.gainX;
    float y = p.y / win.height * follow.gainY;
    if (baby == 4) {
        // Sophia's eyes are smaller: her pupils travel less.
        x *= 0.6f;
        y *= 0.5f;
    }
    pupils->setPosition(x, y);
}

void BabyRig::returnEyes(const EyeFollow& follow) const {
    if (!pupils) return;
    // An earlier glide is stopped first, so that two of them never pull at the pupils together.
    pupils->stopAllActions();
    pupils->runAction(moveTo(follow.returnSeconds, {0, 0}));
}

void BabyRig::happyReaction() {
    // Counting comes before the sound is chosen, so the first reaction already plays with count 1.
    ++happyCount;
    sound::play(pic(kHappySound, variantOfTwo(happyCount)));
    // Both sequences wait equally long, so the lips come back as the happy face goes.
    if (happyFace) happyFace->runAction(seq({show(), wait(kHappySeconds), hide()}));
    if (normalLips) normalLips->runAction(seq({hide(), wait(kHappySeconds), show()}));
}

void BabyRig::setMouth(Mouth mouth) const {
    // A reaction still running would carry out its last hide or show up to 1.5 s later and undo
    // the mouth chosen here.
    if (happyFace) happyFace->stopAllActions();
    if (normalLips) normalLips->stopAllActions();
    if (normalLips) normalLips->setVisible(mouth == Mouth::Normal);
    if (surprisedLips) surprisedLips->setVisible(mouth == Mouth::Surprised);
    if (happyFace) happyFace->setVisible(mouth == Mouth::Happy);
}

// Two drops and two rises of 0.25 s each add up to zero, so after 1 s the head is back at
// headRest. There is no null check here: both callers test the head first.
void BabyRig::nod(engine::Vec2 headRest, float distance) const {
    head->setPosition(headRest);
    head->stopAllActions();
    const Vec2 down{0, -distance}, up{0, distance};
    head->runAction(seq({moveBy(0.25, down), moveBy(0.25, up), moveBy(0.25, down), moveBy(0.25, up)}));
}

HeadMotion BabyRig::tiltOrNod(engine::Vec2 restDesign) {
    const int choice = chooseOneOf(3);
    // A rig without a separate head, such as the body variant, reports a nod although nothing
    // moves.
    if (!head || !body) return HeadMotion::Nod;
    head->stopAllActions();
    // rotateBy is relative, so a tilt cut short has to be straightened or its angle would add to
    // the next one.
    head->setRotation(0);
    if (choice == 2) {
        nod(body->convertToNodeSpace(restDesign), 10.f);
        return HeadMotion::Nod;
    }
    // Choice 0 turns by -10 and then by +10, ending at 0; choice 1 does the opposite.
    wobbleAngle = choice == 0 ? -10.f : 10.f;
    head->runAction(seq({wait(0), rotateBy(0.5, wobbleAngle), rotateBy(0.5, -wobbleAngle)}));
    return choice == 0 ? HeadMotion::TiltLeft : HeadMotion::TiltRight;
}

// With the default sizes, choice 0 tilts by -15, 1 nods by 10, 2 tilts by +15 and 3 hops, so a
// tilt is as likely as the other two together if the choices are even.
HeadMotion BabyRig::tiltNodOrHop(engine::Vec2 headRest, engine::Vec2 bodyRest, HeadMotionSizes sizes) {
    const int choice = chooseOneOf(4);
    if (!head || !body) return HeadMotion::Nod;
    // Motions come in quick succession: each starts from the rest pose, or a
    // tilt cut short would keep its angle and a nod cut short its drop.
    head->stopAllActions();
    head->setRotation(0);
    head->setPosition(headRest);
    switch (choice) {
        case 1:
            nod(headRest, sizes.nod);
            return HeadMotion::Nod;
        case 3:
            // The hop is relative too, so without this reset a hop cut short would leave the body
            // higher each time. The head and face are children of the body and hop with it.
            body->setPosition(bodyRest);
            body->stopAllActions();
            body->runAction(seq({moveBy(0.1, {0, 10}), moveBy(0.1, {0, -10})}));
            return HeadMotion::Hop;
        default:
            wobbleAngle = choice == 0 ? -sizes.tilt : sizes.tilt;
            head->runAction(seq({wait(0), rotateBy(0.25, wobbleAngle), rotateBy(0.25, -wobbleAngle)}));
            return choice == 0 ? HeadMotion::TiltLeft : HeadMotion::TiltRight;
    }
}

void BabyRig::waveArm() const {
    if (!arm) return;
    arm->stopAllActions();
    arm->setRotation(0);
    // Each swing returns by the angle it went out, so the arm is at rotation 0 again after 1.2 s.
    arm->runAction(repeat(2, {rotateBy(0.3, -11), rotateBy(0.3, 11)}));
}

}  // namespace kit
