// The baby rig: structure of both variants, blink, eye-follow, the happy
// reaction and the idle motions.
#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/platform/Random.h"
#include "kit/BabyRig.h"
#include "support/ScreenTest.h"

namespace {

using engine::Vec2;

// The function itself is handed to h.start, which calls it to build the scene. With a single empty
// layer, whatever a test finds there was put there by the test.
engine::Scene* bareScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setName("TestLayer");
    scene->addChild(layer);
    return scene;
}

class BabyRigTest : public support::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use layer
        // while it is still null.
        ASSERT_TRUE(h.start(&bareScene));
        layer = h.screen();
    }
    // The head's rest place (159.2, 202.6) is written out again in the two idle motion tests.
    // Change it here and those literals must follow.
    kit::BabyRig headRig(int baby) {
        return kit::BabyRig::headVariant(layer, baby, {.body = {313.8f, 314.9f}, .bodyZ = 0, .head = {159.2f, 202.6f}});
    }
    // Filters by name prefix and keeps the order of playing. The digit and extension stay in the
    // result, so a test can tell the two sounds apart.
    std::vector<std::string> happySounds() const {
        std::vector<std::string> out;
        for (const auto& e : h.effects())
            if (e.rfind("sounds/babyhappysound", 0) == 0) out.push_back(e);
        return out;
    }
    engine::Node* layer = nullptr;
};

TEST_F(BabyRigTest, HeadVariantStacksTheFaceOnTheHead) {
    const kit::BabyRig rig = headRig(2);
    ASSERT_NE(rig.head, nullptr);
    EXPECT_EQ(rig.body->pictureName(), "dressupscene/character/2/2.png");
    EXPECT_EQ(rig.head->pictureName(), "dressupscene/character/2/1.png");
    EXPECT_EQ(rig.head->parent(), rig.body);
    EXPECT_EQ(rig.head->zOrder(), 2);
    EXPECT_EQ(rig.head->anchor(), Vec2(0.5f, 0.f));
    EXPECT_EQ(rig.face(), rig.head);

    struct Part {
        engine::Sprite* node;
        engine::Node* parent;
        int z;
        Vec2 position;
        float scale;
    };
    // Places are in the parent's own space. The pupils hang from the pivot rather than the head,
    // so (0, 0) is their rest place and their position is directly the distance they have looked
    // away.
    const Part parts[] = {
        {rig.eyelids, rig.head, 0, {188.4f, 127.8f}, 1.15f},
        {rig.pupilPivot, rig.head, -1, {191.8f, 133.3f}, 1.f},
        {rig.pupils, rig.pupilPivot, 0, {0, 0}, 1.15f},
        {rig.eyeBack, rig.head, -2, {190.0f, 128.0f}, 1.15f},
        {rig.normalLips, rig.head, 1, {186.3f, 57.6f}, 1.15f},
        {rig.happyFace, rig.head, 1, {186.3f, 57.6f}, 1.15f},
    };
    for (const Part& p : parts) {
        ASSERT_NE(p.node, nullptr);
        // All parts share the expectations below, so the picture name is added to tell which row
        // failed.
        SCOPED_TRACE(p.node->pictureName());
        EXPECT_EQ(p.node->parent(), p.parent);
        EXPECT_EQ(p.node->zOrder(), p.z);
        EXPECT_EQ(p.node->position(), p.position);
        EXPECT_FLOAT_EQ(p.node->scale(), p.scale);
    }
    EXPECT_FALSE(rig.happyFace->isVisible());
    EXPECT_TRUE(rig.normalLips->isVisible());
    // The blink works through opacity, not visibility: 0 means open eyes, 255 shut ones.
    EXPECT_EQ(rig.eyelids->opacity(), 0);

    // Back to front: eye-back, pupils, the head's own picture, eyelids, mouth.
    const auto& order = rig.head->childrenInDrawOrder();
    // Five and not six, because the pupils are a child of the pivot. The assert also guards the
    // indexing below. Lips and happy face share z 1, so z alone does not settle which of the two
    // comes last.
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0], rig.eyeBack);
    EXPECT_EQ(order[1], rig.pupilPivot);
    EXPECT_EQ(order[2], rig.eyelids);
    EXPECT_EQ(order[3], rig.normalLips);
    EXPECT_EQ(order[4], rig.happyFace);
}

TEST_F(BabyRigTest, BodyVariantCarriesTheFaceOnTheBodyWithTheArmBehind) {
    const kit::BabyRig rig = kit::BabyRig::bodyVariant(layer, 4, {320.8f, 573.3f}, 0);
    EXPECT_EQ(rig.head, nullptr);
    EXPECT_EQ(rig.face(), rig.body);
    EXPECT_EQ(rig.body->pictureName(), "BathScene/character/4.png");
    ASSERT_NE(rig.arm, nullptr);
    EXPECT_EQ(rig.arm->zOrder(), -1);
    EXPECT_EQ(rig.arm->anchor(), Vec2(0.8f, 0.75f));
    EXPECT_EQ(rig.arm->position(), Vec2(165.7f, 310.4f));
    // Sophia's eyes sit higher.
    EXPECT_EQ(rig.eyelids->position(), Vec2(224.9f, 365.9f));
    EXPECT_EQ(rig.pupilPivot->position(), Vec2(230.5f, 372.3f));
    ASSERT_NE(rig.surprisedLips, nullptr);
    EXPECT_EQ(rig.surprisedLips->pictureName(), "BathScene/character/4/lipssurprise.png");
    EXPECT_FALSE(rig.surprisedLips->isVisible());
    EXPECT_FLOAT_EQ(rig.pupils->scale(), 1.f);

    // A second baby gives the ordinary places to compare with: baby 4's eyelids sit 5.9 higher
    // (365.9 against 360.0) and the pivot 5 higher (372.3 against 367.3), with the pivot's x
    // unchanged.
    const kit::BabyRig william = kit::BabyRig::bodyVariant(layer, 1, {320.8f, 573.3f}, 0);
    EXPECT_EQ(william.eyelids->position(), Vec2(226.0f, 360.0f));
    EXPECT_EQ(william.pupilPivot->position(), Vec2(230.5f, 367.3f));
}

TEST_F(BabyRigTest, EyelidsBlinkEveryFourSecondsAndAHalf) {
    const kit::BabyRig rig = headRig(1);
    struct Sample {
        double at;
        uint8_t opacity;
    };
    // Cycle: wait 3 s, fade in 0.1 s, shut 0.5 s, fade out 0.1 s (3.7 s).
    const Sample samples[] = {{2.9, 0}, {3.1, 255}, {3.5, 255}, {3.7, 0}, {6.7, 0}, {6.8, 255}};
    double now = 0;
    for (const Sample& s : samples) {
        // Sample times count from the start, but advance takes a step, hence the difference: 2.9,
        // 0.2, 0.4, 0.2, 3.0 and 0.1 s. The last two samples lie in the second cycle, which begins
        // at 3.7: its wait ends at 6.7 and the lids are shut again at 6.8, so the blink repeats.
        h.advance(s.at - now);
        now = s.at;
        EXPECT_EQ(rig.eyelids->opacity(), s.opacity) << "at " << s.at;
    }
}

// One baby with one set of gains. The factors multiply the gains: for baby 4 a gain of 30 across
// works as 18, and 20 upwards works as 10.
struct EyeCase {
    int baby;
    kit::EyeFollow follow;
    float xFactor;  // extra factor for Sophia
    float yFactor;
};

class EyeFollowTest : public BabyRigTest, public ::testing::WithParamInterface<EyeCase> {};

TEST_P(EyeFollowTest, PupilsLookTowardsTheFinger) {
    const EyeCase c = GetParam();
    const kit::BabyRig rig = headRig(c.baby);
    h.ticks(1);
    const Vec2 touches[] = {{600, 480}, {20, 900}, {320, 10}};
    for (Vec2 t : touches) {
        // No time passes between this call and the checks, so following has to place the pupils at
        // once rather than glide them.
        rig.followEyes(t, c.follow);
        // The finger is measured from the pivot, in the pivot's space. A local x of 320 with gain
        // 30 gives 320 / 640 * 30 = 15, and with baby 4's factor 0.6 it gives 9. A finger left of
        // or below the pivot gives a negative offset.
        const Vec2 local = rig.pupilPivot->convertToNodeSpace(t);
        EXPECT_NEAR(rig.pupils->position().x, local.x / 640 * c.follow.gainX * c.xFactor, 1e-3);
        EXPECT_NEAR(rig.pupils->position().y, local.y / 960 * c.follow.gainY * c.yFactor, 1e-3);
    }
}

// Baby 4 runs with both sets of gains, to show that the factors do not depend on them. The third
// number is the time for gliding back, which plays no part while following.
INSTANTIATE_TEST_SUITE_P(Gains, EyeFollowTest,
                         ::testing::Values(EyeCase{1, {30, 20, 0.25}, 1.f, 1.f}, EyeCase{3, {15, 10, 1.0}, 1.f, 1.f},
                                           EyeCase{4, {30, 20, 0.25}, 0.6f, 0.5f},
                                           EyeCase{4, {15, 10, 1.0}, 0.6f, 0.5f}));

TEST_F(BabyRigTest, SophiasPupilsTravelLessThanLolas) {
    const kit::BabyRig lola = headRig(3);
    const kit::BabyRig sophia = headRig(4);
    const kit::EyeFollow menu{30, 20, 0.25};
    const Vec2 right{640, 400};
    lola.followEyes(right, menu);
    sophia.followEyes(right, menu);
    EXPECT_GT(lola.pupils->position().x, 0.f);
    EXPECT_LE(lola.pupils->position().x, 30.f * 640 / 640);
    const float lolaLocalX = lola.pupilPivot->convertToNodeSpace(right).x;
    const float sophiaLocalX = sophia.pupilPivot->convertToNodeSpace(right).x;
    // Dividing by the local x takes out any difference in where the two pivots sit. What remains
    // is the gain per unit: 30 / 640 for baby 3, and 0.6 of that for baby 4.
    EXPECT_NEAR(sophia.pupils->position().x / sophiaLocalX, 0.6f * lola.pupils->position().x / lolaLocalX, 1e-5);
}

TEST_F(BabyRigTest, PupilsGlideBackOverTheReturnTime) {
    const kit::BabyRig rig = headRig(1);
    for (double seconds : {0.25, 1.0}) {
        rig.followEyes({600, 900}, {30, 20, seconds});
        const Vec2 away = rig.pupils->position();
        // The pupils must have clearly moved first, or the halfway check between 0 and away.x
        // would have no room to mean anything.
        ASSERT_GT(away.x, 1.f);
        rig.returnEyes({30, 20, seconds});
        h.advance(seconds / 2);
        EXPECT_GT(rig.pupils->position().x, 0.f);
        EXPECT_LT(rig.pupils->position().x, away.x);
        h.advance(seconds / 2);
        // Compared exactly, so the glide has to end on the rest place itself. The second round,
        // with the longer time, starts from there.
        EXPECT_EQ(rig.pupils->position(), Vec2(0, 0)) << seconds;
    }
}

TEST_F(BabyRigTest, HappyReactionsAlternateSoundsTwoThenOne) {
    kit::BabyRig rig = headRig(1);
    for (int i = 0; i < 4; ++i) {
        rig.happyReaction();
        // Two seconds outlast the happy face's one and a half, so each reaction has ended before
        // the next begins. One still running might be treated differently from a fresh one.
        h.advance(2);
    }
    EXPECT_EQ(rig.happyCount, 4);
    EXPECT_EQ(happySounds(), (std::vector<std::string>{"sounds/babyhappysound2.mp3", "sounds/babyhappysound1.mp3",
                                                       "sounds/babyhappysound2.mp3", "sounds/babyhappysound1.mp3"}));
}

TEST_F(BabyRigTest, HappyFaceShowsForOneAndAHalfSeconds) {
    kit::BabyRig rig = headRig(1);
    rig.happyReaction();
    h.ticks(1);
    EXPECT_TRUE(rig.happyFace->isVisible());
    EXPECT_FALSE(rig.normalLips->isVisible());
    // A second reaction during the first does not extend it.
    h.advance(1.0);
    rig.happyReaction();
    // The clock now stands at one tick + 1.0 + 0.5 s, just past the end of the first reaction. Had
    // the second call restarted the time, the happy face would stay up for about another second.
    h.advance(0.5);
    EXPECT_FALSE(rig.happyFace->isVisible());
    EXPECT_TRUE(rig.normalLips->isVisible());
}

TEST_F(BabyRigTest, SetMouthShowsOneMouthAndStopsTheHappyFace) {
    kit::BabyRig rig = kit::BabyRig::bodyVariant(layer, 2, {320.8f, 573.3f}, 0);
    rig.happyReaction();
    h.ticks(1);
    // The reaction is still running here, so this call has to stop it as well as swap the mouths.
    // The swap is checked with no tick in between.
    rig.setMouth(kit::Mouth::Surprised);
    EXPECT_TRUE(rig.surprisedLips->isVisible());
    EXPECT_FALSE(rig.normalLips->isVisible());
    EXPECT_FALSE(rig.happyFace->isVisible());
    h.advance(2);  // the stopped reaction no longer brings the lips back
    EXPECT_FALSE(rig.normalLips->isVisible());
    rig.setMouth(kit::Mouth::Normal);
    EXPECT_TRUE(rig.normalLips->isVisible());
    EXPECT_FALSE(rig.surprisedLips->isVisible());
}

// The choice an idle motion will make with the random numbers as they stand.
int nextChoice(uint64_t seed, int k) {
    engine::random::seed(seed);
    // The fraction becomes a whole percent, then its remainder by k: 0.375 gives 37, and 37 % 3 =
    // 1.
    const int choice = static_cast<int>(engine::random::uniform01() * 100) % k;
    // Seeding again rewinds the sequence, so the motion draws the very number just looked at. This
    // holds as long as the motion's choice is its first draw after this call.
    engine::random::seed(seed);
    return choice;
}

TEST_F(BabyRigTest, MenuHeadTiltsOrNods) {
    int seen[3] = {0, 0, 0};
    // Tries seeds until each of the three motions has come up, with 39 as the limit. The check
    // after the loop fails if one never did.
    for (uint64_t seed = 1; seed < 40 && !(seen[0] && seen[1] && seen[2]); ++seed) {
        kit::BabyRig rig = headRig(1);
        h.ticks(1);
        // This motion is given the head's rest place in world space, so the position is converted
        // through the body, its parent. It must be taken before the motion starts moving the head.
        const Vec2 rest = rig.body->convertToWorldSpace(rig.head->position());
        rig.head->setRotation(4);  // a tilt in progress is straightened first
        const int choice = nextChoice(seed, 3);
        ++seen[choice];
        const kit::HeadMotion motion = rig.tiltOrNod(rest);
        EXPECT_EQ(rig.head->rotation(), 0.f);
        if (choice == 2) {
            EXPECT_EQ(motion, kit::HeadMotion::Nod);
            // On a nod the value 10 is a distance, not an angle: the head sinks from 202.6 to
            // 192.6 in a quarter of a second and is back after one second.
            EXPECT_EQ(rig.wobbleAngle, 10.f);
            h.advance(0.25);
            EXPECT_NEAR(rig.head->position().y, 202.6f - 10, 1e-3);
            h.advance(0.75);
            EXPECT_NEAR(rig.head->position().y, 202.6f, 1e-3);
        } else {
            const float angle = choice == 0 ? -10.f : 10.f;
            EXPECT_EQ(motion, choice == 0 ? kit::HeadMotion::TiltLeft : kit::HeadMotion::TiltRight);
            EXPECT_EQ(rig.wobbleAngle, angle);
            // Half a second out to the full 10 degrees and half a second back, with choice 0
            // turning to the negative side.
            h.advance(0.5);
            EXPECT_NEAR(rig.head->rotation(), angle, 1e-3);
            h.advance(0.5);
            EXPECT_NEAR(rig.head->rotation(), 0.f, 1e-3);
        }
        // Takes the rig off the layer before the next seed builds another. The rig's node pointers
        // are not to be used after this.
        rig.body->removeFromParent();
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// Each motion starts from the rest pose, whatever one cut short left.
TEST_F(BabyRigTest, RoomHeadTiltsNodsOrHopsFromTheRestPose) {
    const Vec2 headRest{159.2f, 202.6f};
    // Deliberately not where headRig puts the body (313.8, 314.9), so a hop passes only if it
    // starts from the rest place it is given.
    const Vec2 bodyRest{303.6f, 461.7f};
    int seen[4] = {0, 0, 0, 0};
    for (uint64_t seed = 1; seed < 60; ++seed) {
        kit::BabyRig rig = headRig(1);
        h.ticks(1);
        // A turn of 9 degrees and a drop of 6 stand for a motion cut short. Both must be gone as
        // soon as the call returns, before time moves on.
        rig.head->setRotation(9);
        rig.head->setPosition(headRest - Vec2{0, 6});
        const int choice = nextChoice(seed, 4);
        ++seen[choice];
        const kit::HeadMotion motion = rig.tiltNodOrHop(headRest, bodyRest);
        EXPECT_EQ(rig.head->rotation(), 0.f);
        EXPECT_EQ(rig.head->position(), headRest);
        switch (choice) {
            case 0:
            case 2: {
                // Choices 0 and 2 tilt by 15 degrees, a quarter of a second each way. The
                // numbering differs from the menu head's, where 1 is a tilt and 2 the nod.
                const float angle = choice == 0 ? -15.f : 15.f;
                EXPECT_EQ(rig.wobbleAngle, angle);
                h.advance(0.25);
                EXPECT_NEAR(rig.head->rotation(), angle, 1e-3);
                h.advance(0.25);
                EXPECT_NEAR(rig.head->rotation(), 0.f, 1e-3);
                break;
            }
            case 1:
                EXPECT_EQ(motion, kit::HeadMotion::Nod);
                h.advance(1.0);
                EXPECT_EQ(rig.head->position(), headRest);
                break;
            case 3:
                EXPECT_EQ(motion, kit::HeadMotion::Hop);
                h.advance(0.1);
                // The hop lifts the body, not the head: y goes from 461.7 to 471.7 in a tenth of a
                // second and back in another.
                EXPECT_NEAR(rig.body->position().y, bodyRest.y + 10, 1e-3);
                h.advance(0.1);
                EXPECT_NEAR(rig.body->position().y, bodyRest.y, 1e-3);
                break;
        }
        // One more second shows that nothing left running carries the head away from rest again.
        h.advance(1);
        EXPECT_NEAR(rig.head->rotation(), 0.f, 1e-3);
        EXPECT_EQ(rig.head->position(), headRest);
        rig.body->removeFromParent();
    }
    for (int n : seen) EXPECT_GT(n, 0);
}

TEST_F(BabyRigTest, ArmWavesTwiceFromStraight) {
    const kit::BabyRig rig = kit::BabyRig::bodyVariant(layer, 1, {320.8f, 573.3f}, 0);
    // Stands for a wave cut short. waveArm has to straighten the arm at once, since the next check
    // comes before any tick.
    rig.arm->setRotation(30);
    rig.waveArm();
    EXPECT_EQ(rig.arm->rotation(), 0.f);
    h.advance(0.3);
    EXPECT_NEAR(rig.arm->rotation(), -11.f, 1e-3);
    // A swing takes 0.3 s each way, so 0.6 s later the arm is back at -11 for the second time, at
    // 0.9 s. It is straight at 1.2 s, and the action count of 0 shows that the waving has ended.
    h.advance(0.6);
    EXPECT_NEAR(rig.arm->rotation(), -11.f, 1e-3);
    h.advance(0.3);
    EXPECT_NEAR(rig.arm->rotation(), 0.f, 1e-3);
    EXPECT_EQ(rig.arm->runningActionCount(), 0);
}

}  // namespace
