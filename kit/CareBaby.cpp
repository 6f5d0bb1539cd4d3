/*
 * Assembles the care screens' baby on top of BabyRig and gives it tears and a crying mouth. The
 * body comes first, because the face, the mouth and the tears are all attached to it, and
 * addFace() comes before addCryingMouth(), which hides the normal lips made there. The parts are
 * stored in the rig's usual handles, so BabyRig's blinking, eye following and mouth changes work
 * on this figure as well.
 */
#include "kit/CareBaby.h"

#include <array>

#include "engine/media/ParticleSystem.h"
#include "kit/Place.h"

namespace kit {
namespace {

using engine::Vec2;
using PerBaby = std::array<Vec2, 4>;

constexpr PerBaby kEyeBack{{{194.6f, 422.6f}, {194.6f, 422.6f}, {194.6f, 422.6f}, {186.7f, 417.7f}}};
constexpr PerBaby kPupilPivot{{{192.6f, 426.9f}, {192.6f, 426.9f}, {192.6f, 426.9f}, {191.6f, 434.4f}}};
constexpr PerBaby kEyelids{{{187.8f, 421.5f}, {187.8f, 420.7f}, {187.8f, 421.5f}, {184.8f, 427.6f}}};
constexpr PerBaby kCryingMouth{{{189.4f, 353.3f}, {189.4f, 353.3f}, {189.4f, 353.3f}, {185.0f, 353.3f}}};
constexpr PerBaby kLeftTears{{{93.7f, 384.6f}, {93.7f, 384.6f}, {93.7f, 384.6f}, {72.0f, 419.6f}}};
constexpr PerBaby kRightTears{{{294.7f, 384.6f}, {294.7f, 384.6f}, {294.7f, 384.6f}, {297.0f, 419.6f}}};
constexpr Vec2 kHairPatch{145.2f, 660.5f};
constexpr int kLola = 3;

Vec2 forBaby(const PerBaby& table, int baby) { return table[static_cast<size_t>(baby >= 1 && baby <= 4 ? baby - 1 : 0)]; }

// The drops start with speed 0, so gravity alone moves them: down, and sideways by the sign of
// `outwards`. A life of 1 s with a variance of 1 lets a drop last from 0 to 2 s while it shrinks
// from size 20 to 3.
engine::ParticleSystem* putTear(engine::Node* body, Vec2 at, float outwards, int z) {
    engine::ParticleSystem* tear = engine::ParticleSystem::create("BathScene/particle/water.plist");
    tear->setPosition(at);
    tear->setScale(0.5f);
    tear->setLife(1);
    tear->setLifeVar(1);
    tear->setStartSize(20);
    tear->setEndSize(3);
    tear->setSpeed(0);
    tear->setGravity({outwards, -100});
    if (body) body->addChild(tear, z);
    return tear;
}

}  // namespace

void Tears::setVisible(bool visible) const {
    if (left) left->setVisible(visible);
    if (right) right->setVisible(visible);
}

// Only the left emitter is asked, since setVisible() switches both alike. Without tears the answer
// is false.
bool Tears::running() const { return left && left->isVisible(); }

Tears putTears(engine::Node* body, TearPlaces at, int z) {
    return {putTear(body, at.left, -200, z), putTear(body, at.right, 200, z)};
}

BabyRig CareBaby::body(engine::Node* parent, int baby, Vec2 at, int z) {
    BabyRig rig;
    rig.baby = baby;
    rig.body = put(parent, pic("character/%d.png", baby), at, z).opacity(255);
    return rig;
}

engine::Sprite* CareBaby::addFace(BabyRig& rig) {
    const int baby = rig.baby;
    engine::Sprite* body = rig.body;
    rig.happyFace = put(body, pic("character/expression/happy/%d.png", baby), kMouth, 4).scale(kFaceScale).hidden();
    rig.eyeBack = put(body, "BathScene/character/eyeback.png", forBaby(kEyeBack, baby), -2).scale(kFaceScale);
    rig.pupilPivot = put(body, "BathScene/character/dot.png", forBaby(kPupilPivot, baby), -1);
    rig.pupils = put(rig.pupilPivot, pic("BathScene/character/%d/2.png", baby), {0, 0}, 0).scale(kFaceScale);
    // The eyes stay shut until startBlink() sets this opacity to 0.
    rig.eyelids = put(body, pic("BathScene/character/eyes/%d.png", baby), forBaby(kEyelids, baby), 1)
                      .opacity(255)
                      .scale(kFaceScale);
    rig.normalLips = put(body, pic("BathScene/character/%d/lipsnormal.png", baby), kMouth, 1).scale(kFaceScale);
    // The patch is created for every baby and merely hidden for the others, so the caller gets a
    // handle in each case.
    return put(body, "character/baby care scn_v2_baby lola_body_hair patch.png", kHairPatch, 3).visible(baby == kLola);
}

void CareBaby::addCryingMouth(BabyRig& rig) {
    // Using the surprisedLips handle lets setMouth() end the crying: Mouth::Normal hides this
    // picture and shows the normal lips again.
    rig.surprisedLips = put(rig.body, pic("BathScene/character/%d/lipssurprise.png", rig.baby),
                            forBaby(kCryingMouth, rig.baby), 3)
                            .scale(kFaceScale);
    if (rig.normalLips) rig.normalLips->setVisible(false);
}

TearPlaces CareBaby::tearPlaces(int baby) { return {forBaby(kLeftTears, baby), forBaby(kRightTears, baby)}; }

}  // namespace kit
