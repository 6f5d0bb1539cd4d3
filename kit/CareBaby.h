// The baby of the care screens (Sleep time, Doctor care): the body
// "character/%d.png" carrying its face at scale 1.15, Lola's hair patch, the
// place of the open crying mouth and the tears that run while the baby cries.
//
// The baby arrives with its eyes shut; each screen builds its own extras
// (shirt, diapers, mouths) between these steps in its own order:
//
//     rig_ = kit::care::body(this, baby, {321.0f, 494.8f}, 0);
//     kit::put(rig_.body, "CareScene/diapper/baby care_diaper small.png", {186.2f, 148.2f}, 1);
//     kit::care::face(rig_);
//     hairPatch_ = kit::care::hairPatch(rig_);
//     tears_ = kit::care::tears(rig_);
#pragma once

#include "engine/core/Geometry.h"
#include "kit/BabyRig.h"

namespace engine {
class ParticleSystem;
}

namespace kit::care {

// The crying baby's two tear emitters, children of the body.
struct Tears {
    engine::ParticleSystem* left = nullptr;
    engine::ParticleSystem* right = nullptr;

    // Both stop emitting; the falling tears die out.
    void stop() const;
};

// The body "character/%d.png" at `position` in `parent` (opacity 255): the rig's root.
BabyRig body(engine::Node* parent, int baby, engine::Vec2 position, int z);
// The face parts in the body, in this order: happy face (z 4, hidden),
// eye-back (z -2), pupil pivot (z -1) with the pupils, eyelids (z 1, shut:
// opacity 255 and not blinking until the screen starts the blink) and the
// normal lips (z 1). Every part but the pivot at scale 1.15.
void face(BabyRig& rig);
// Lola's hair patch (z 3 in the body), built for every baby and shown only for baby 3.
engine::Sprite* hairPatch(const BabyRig& rig);
// Where the open mouth ("BathScene/character/%d/lipssurprise.png" at scale 1.15) sits in the body.
engine::Vec2 openMouthPosition(int baby);
// Tears "BathScene/particle/water.plist" beside each eye (z 12 in the body,
// scale 0.5), falling outwards; running.
Tears tears(const BabyRig& rig);

inline constexpr float kFaceScale = 1.15f;

}  // namespace kit::care
