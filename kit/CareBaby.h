// The baby of the care screens (Sleep time, Doctor care): the body
// "character/%d.png" carrying a face drawn at scale 1.15, per-baby positions,
// and the two tear emitters a crying baby has (Feed time's too, at its own
// places). Each screen builds the parts in its own order, with its own nodes
// in between:
//
//     rig_ = kit::CareBaby::body(this, baby, {321.0f, 494.8f}, 0);
//     shirt_ = kit::put(rig_.body, "...shirt.png", {189.1f, 246.6f}, 3);
//     hairPatch_ = kit::CareBaby::addFace(rig_);
//     ...
//     kit::CareBaby::addCryingMouth(rig_);
//     tears_ = kit::putTears(rig_.body, kit::CareBaby::tearPlaces(baby));
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Sprite.h"
#include "kit/BabyRig.h"

namespace engine {
class ParticleSystem;
}

namespace kit {

struct TearPlaces {
    engine::Vec2 left, right;  // in the body's space
};

struct Tears {
    engine::ParticleSystem* left = nullptr;  // owned by the node tree
    engine::ParticleSystem* right = nullptr;
    void setVisible(bool visible) const;
    // The baby cries while its tears run.
    bool running() const;
};

// Water drops running down both cheeks: "BathScene/particle/water.plist" at
// scale 0.5, short-lived, not thrown, falling outwards; running.
Tears putTears(engine::Node* body, TearPlaces at, int z = 12);

class CareBaby {
public:
    static constexpr float kFaceScale = 1.15f;

    // The body alone (opacity 255), child of `parent`.
    static BabyRig body(engine::Node* parent, int baby, engine::Vec2 at, int z);
    // In this order: happy face (z 4, hidden), eye-back, pupil pivot and pupils,
    // eyelids (z 1, shut: opacity 255, not blinking), normal lips (z 1) and
    // the hair patch (z 3, shown for Lola only), which is returned.
    static engine::Sprite* addFace(BabyRig& rig);
    // The crying mouth (the surprised lips, z 3, shown); the normal lips hide.
    static void addCryingMouth(BabyRig& rig);
    static TearPlaces tearPlaces(int baby);

    static constexpr engine::Vec2 kMouth{186.6f, 350.0f};  // normal lips and happy face
};

}  // namespace kit
