// The dress-up baby: the body and head pictures of the wardrobe
// ("dressupscene/newcharacter/%d/...") with the face drawn at scale 0.875 and,
// for Lola and Sophia, the hair piece behind the head. The dress-up screen
// and every screen that shows the baby "as the dress-up screen" build it with
// one call, passing what differs:
//
//     baby_ = kit::DressupFigure::build(this, n, {.body = {318.0f, 377.0f}, .headZ = 3,
//                                                 .beforeHead = [this](engine::Sprite* body) { ... }});
//
// `beforeHead` adds the screen's own parts to the body before the head, so
// parts at the head's z-order keep drawing behind it.
#pragma once

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Sprite.h"
#include "kit/BabyRig.h"

namespace kit {

struct DressupFigurePlacement {
    engine::Vec2 body;  // in the parent's space
    int bodyZ = 0;
    int headZ = 3;      // in the body
    bool blink = true;  // start the blink (eyelids at opacity 0); false leaves the eyes shut
    std::function<void(engine::Sprite* body)> beforeHead;
};

struct DressupFigure {
    BabyRig rig;                          // body, head and face parts
    engine::Sprite* hairPiece = nullptr;  // behind the head; shown only for the babies with one

    static DressupFigure build(engine::Node* parent, int baby, const DressupFigurePlacement& at);

    // Lola (3) and Sophia (4) wear their hair outside the head picture.
    static constexpr bool hasHairPiece(int baby) { return baby == 3 || baby == 4; }

    static constexpr engine::Vec2 kHead{173.2f, 196.1f};  // the neck, in the body
    static constexpr float kFaceScale = 0.875f;
};

}  // namespace kit
