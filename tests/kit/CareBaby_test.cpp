// The care screens' baby: its face parts in order and place for each baby,
// eyes shut until the screen starts the blink, Lola's hair patch, the crying
// mouth and the tears.
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/media/ParticleSystem.h"
#include "kit/CareBaby.h"
#include "kit/Place.h"
#include "support/ScreenTest.h"

namespace {

using engine::Vec2;

engine::Scene* bareScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::Layer::create());
    return scene;
}

// The places that differ between babies. The normal lips are not among them: they sit at (186.6,
// 350.0) for each baby and are checked as a literal in the test.
struct Case {
    int baby;
    Vec2 eyelids, pivot, eyeBack, mouth, leftTears;
};

class CareBabyTest : public support::ScreenTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CareBabyTest, FaceTearsAndHairPatchOfEachBaby) {
    const Case& c = GetParam();
    ASSERT_TRUE(h.start(&bareScene));
    // The order of these four calls matters: body, face, tears, crying mouth. The child list below
    // is compared in the order the parts were added, so swapping two calls changes it.
    kit::BabyRig rig = kit::CareBaby::body(h.screen(), c.baby, {321.0f, 494.8f}, 0);
    engine::Sprite* patch = kit::CareBaby::addFace(rig);
    const kit::Tears tears = kit::putTears(rig.body, kit::CareBaby::tearPlaces(c.baby));
    kit::CareBaby::addCryingMouth(rig);

    EXPECT_EQ(rig.body->pictureName(), "character/" + std::to_string(c.baby) + ".png");
    EXPECT_EQ(rig.body->parent(), h.screen());
    // This is the order of adding, not of drawing: the happy face comes first although its z of 4
    // is the highest. The pupils are missing because they belong to the pivot.
    const std::vector<engine::Node*> parts{rig.happyFace, rig.eyeBack, rig.pupilPivot, rig.eyelids,
                                           rig.normalLips, patch, tears.left, tears.right, rig.surprisedLips};
    // The sizes must match before the loop indexes both lists. An extra child also fails here.
    ASSERT_EQ(rig.body->children().size(), parts.size());
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(rig.body->children()[i], parts[i]) << i;
    EXPECT_EQ(rig.happyFace->zOrder(), 4);
    EXPECT_FALSE(rig.happyFace->isVisible());
    EXPECT_EQ(rig.eyeBack->zOrder(), -2);
    EXPECT_EQ(rig.pupilPivot->zOrder(), -1);
    EXPECT_EQ(rig.eyelids->zOrder(), 1);
    EXPECT_EQ(rig.pupils->parent(), rig.pupilPivot);
    EXPECT_FLOAT_EQ(rig.pupils->scale(), 1.15f);
    EXPECT_FLOAT_EQ(rig.eyelids->scale(), 1.15f);
    EXPECT_EQ(rig.eyelids->position(), c.eyelids);
    EXPECT_EQ(rig.pupilPivot->position(), c.pivot);
    EXPECT_EQ(rig.eyeBack->position(), c.eyeBack);
    EXPECT_EQ(rig.normalLips->position(), (Vec2{186.6f, 350.0f}));
    EXPECT_EQ(rig.surprisedLips->position(), c.mouth);
    EXPECT_EQ(rig.surprisedLips->zOrder(), 3);
    EXPECT_TRUE(rig.surprisedLips->isVisible());
    EXPECT_FALSE(rig.normalLips->isVisible());  // the baby cries
    // The patch is made for each baby and merely hidden unless the baby is 3, so the list of
    // children has the same length for all four.
    EXPECT_EQ(patch->isVisible(), c.baby == 3);
    EXPECT_EQ(patch->zOrder(), 3);
    EXPECT_EQ(tears.left->position(), c.leftTears);
    EXPECT_FLOAT_EQ(tears.left->startSize(), 20);
    EXPECT_FLOAT_EQ(tears.left->endSize(), 3);
    EXPECT_FLOAT_EQ(tears.right->life(), 1);
    EXPECT_FLOAT_EQ(tears.right->lifeVar(), 1);
    EXPECT_FLOAT_EQ(tears.right->speed(), 0);

    // Eyes shut and still until the screen starts the blink.
    h.advance(4);
    // Four seconds is longer than a whole 3.7 s blink cycle. A running blink would be in its next
    // wait by now, with the lids at opacity 0, so 255 shows that none was started.
    EXPECT_EQ(rig.eyelids->opacity(), 255);
    EXPECT_TRUE(tears.left->isActive());
    tears.setVisible(false);
    EXPECT_FALSE(tears.left->isVisible());
    EXPECT_FALSE(tears.right->isVisible());
}

// Babies 1 and 3 share all their places and differ by the hair patch. Baby 2 has slightly lower
// eyelids, and baby 4 differs in all five places.
INSTANTIATE_TEST_SUITE_P(
    Babies, CareBabyTest,
    ::testing::Values(
        Case{1, {187.8f, 421.5f}, {192.6f, 426.9f}, {194.6f, 422.6f}, {189.4f, 353.3f}, {93.7f, 384.6f}},
        Case{2, {187.8f, 420.7f}, {192.6f, 426.9f}, {194.6f, 422.6f}, {189.4f, 353.3f}, {93.7f, 384.6f}},
        Case{3, {187.8f, 421.5f}, {192.6f, 426.9f}, {194.6f, 422.6f}, {189.4f, 353.3f}, {93.7f, 384.6f}},
        Case{4, {184.8f, 427.6f}, {191.6f, 434.4f}, {186.7f, 417.7f}, {185.0f, 353.3f}, {72.0f, 419.6f}}));

}  // namespace
