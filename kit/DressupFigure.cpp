/*
 * Builds the wardrobe baby in one pass: body, the caller's own parts, head, then the hair piece
 * and face as children of the head. Because the face hangs on the head, BabyRig's head motions
 * carry it along, and the rig's other operations find their parts under the usual handles.
 */
#include "kit/DressupFigure.h"

#include "kit/Place.h"

namespace kit {
namespace {

using engine::Vec2;

constexpr Vec2 kEyelids{152.5f, 97.4f};
constexpr Vec2 kSophiaEyelids{152.5f, 102.7f};
constexpr float kJimmyEyelidScale = 0.88f;
constexpr Vec2 kPupilPivot{158.0f, 104.5f};
constexpr Vec2 kEyeBack{153.9f, 96.0f};
constexpr Vec2 kMouth{154.4f, 42.6f};

// Babies 1 and 2 also get Lola's picture here, but build() keeps it hidden for them.
const char* hairPicture(int baby) {
    return baby == 4 ? "dressupscene/newcharacter/4/dress up v3_head_hair_sophia.png"
                     : "dressupscene/newcharacter/3/hair tail_lola.png";
}

}  // namespace

DressupFigure DressupFigure::build(engine::Node* parent, int baby, const DressupFigurePlacement& at) {
    DressupFigure f;
    BabyRig& rig = f.rig;
    rig.baby = baby;
    rig.body = put(parent, pic("dressupscene/newcharacter/%d/2.png", baby), at.body, at.bodyZ).opacity(255);
    // An empty function is skipped, so screens with nothing to add can leave it out.
    if (at.beforeHead) at.beforeHead(rig.body);
    rig.head = put(rig.body, pic("dressupscene/newcharacter/%d/1.png", baby), kHead, at.headZ).anchor(0.5f, 0.f);

    const engine::Size head = rig.head->contentSize();
    // Half the head's size is the centre of the head in its own space.
    f.hairPiece = put(rig.head, hairPicture(baby), {head.width / 2, head.height / 2}, -1).visible(hasHairPiece(baby));
    rig.eyelids = put(rig.head, pic("BathScene/character/eyes/%d.png", baby), baby == 4 ? kSophiaEyelids : kEyelids, 0)
                      .scale(baby == 2 ? kJimmyEyelidScale : kFaceScale);
    rig.pupilPivot = put(rig.head, "BathScene/character/dot.png", kPupilPivot, -1);
    rig.pupils = put(rig.pupilPivot, pic("BathScene/character/%d/2.png", baby), {0, 0}, 0).scale(kFaceScale);
    rig.eyeBack = put(rig.head, "BathScene/character/eyeback.png", kEyeBack, -2).scale(kFaceScale);
    rig.normalLips = put(rig.head, pic("BathScene/character/%d/lipsnormal.png", baby), kMouth, 1).scale(kFaceScale);
    rig.happyFace = put(rig.head, pic("character/expression/happy/%d.png", baby), kMouth, 1).scale(kFaceScale).hidden();
    if (at.blink) rig.startBlink();
    return f;
}

}  // namespace kit
