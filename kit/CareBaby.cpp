#include "kit/CareBaby.h"

#include <array>

#include "engine/media/ParticleSystem.h"
#include "kit/Place.h"

namespace kit::care {
namespace {

using engine::Vec2;

// Per-baby positions in the body, index baby - 1.
using PerBaby = std::array<Vec2, 4>;
constexpr PerBaby kEyeBack{{{194.6f, 422.6f}, {194.6f, 422.6f}, {194.6f, 422.6f}, {186.7f, 417.7f}}};
constexpr PerBaby kPupilPivot{{{192.6f, 426.9f}, {192.6f, 426.9f}, {192.6f, 426.9f}, {191.6f, 434.4f}}};
constexpr PerBaby kEyelids{{{187.8f, 421.5f}, {187.8f, 420.7f}, {187.8f, 421.5f}, {184.8f, 427.6f}}};
constexpr PerBaby kOpenMouth{{{189.4f, 353.3f}, {189.4f, 353.3f}, {189.4f, 353.3f}, {185.0f, 353.3f}}};
constexpr PerBaby kLeftTears{{{93.7f, 384.6f}, {93.7f, 384.6f}, {93.7f, 384.6f}, {72.0f, 419.6f}}};
constexpr PerBaby kRightTears{{{294.7f, 384.6f}, {294.7f, 384.6f}, {294.7f, 384.6f}, {297.0f, 419.6f}}};
constexpr Vec2 kMouth{186.6f, 350.0f};  // normal lips and happy face
constexpr Vec2 kHairPatch{145.2f, 660.5f};
constexpr int kLola = 3;

Vec2 forBaby(const PerBaby& table, int baby) {
    return table[static_cast<size_t>(baby >= 1 && baby <= 4 ? baby - 1 : 0)];
}

engine::ParticleSystem* tearEmitter(engine::Sprite* body, Vec2 at, float gravityX) {
    engine::ParticleSystem* tears = engine::ParticleSystem::create("BathScene/particle/water.plist");
    tears->setPosition(at);
    tears->setScale(0.5f);
    tears->setLife(1.0f);
    tears->setLifeVar(1.0f);
    tears->setStartSize(20);
    tears->setEndSize(3);
    tears->setSpeed(0);
    tears->setGravity({gravityX, -100});
    body->addChild(tears, 12);
    return tears;
}

}  // namespace

void Tears::stop() const {
    if (left) left->stopSystem();
    if (right) right->stopSystem();
}

BabyRig body(engine::Node* parent, int baby, engine::Vec2 position, int z) {
    BabyRig rig;
    rig.baby = baby;
    rig.body = put(parent, pic("character/%d.png", baby), position, z).opacity(255);
    return rig;
}

void face(BabyRig& rig) {
    const int n = rig.baby;
    engine::Sprite* body = rig.body;
    rig.happyFace = put(body, pic("character/expression/happy/%d.png", n), kMouth, 4).scale(kFaceScale).hidden();
    rig.eyeBack = put(body, "BathScene/character/eyeback.png", forBaby(kEyeBack, n), -2).scale(kFaceScale);
    rig.pupilPivot = put(body, "BathScene/character/dot.png", forBaby(kPupilPivot, n), -1);
    rig.pupils = put(rig.pupilPivot, pic("BathScene/character/%d/2.png", n), {0, 0}, 0).scale(kFaceScale);
    rig.eyelids = put(body, pic("BathScene/character/eyes/%d.png", n), forBaby(kEyelids, n), 1)
                      .opacity(255)
                      .scale(kFaceScale);
    rig.normalLips = put(body, pic("BathScene/character/%d/lipsnormal.png", n), kMouth, 1).scale(kFaceScale);
}

engine::Sprite* hairPatch(const BabyRig& rig) {
    return put(rig.body, "character/baby care scn_v2_baby lola_body_hair patch.png", kHairPatch, 3)
        .visible(rig.baby == kLola);
}

engine::Vec2 openMouthPosition(int baby) { return forBaby(kOpenMouth, baby); }

Tears tears(const BabyRig& rig) {
    return {tearEmitter(rig.body, forBaby(kLeftTears, rig.baby), -200.f),
            tearEmitter(rig.body, forBaby(kRightTears, rig.baby), 200.f)};
}

}  // namespace kit::care
