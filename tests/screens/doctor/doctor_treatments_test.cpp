// The thermometer and the cold towel: picking up and putting back, the reading
// that climbs to its target, the towel on the forehead, and the wish bubble
// moving from one treatment to the next only while the baby is sick.
#include <cstdio>

#include "DoctorFixture.h"

namespace {

using doctortest::DoctorTest;
using engine::Vec2;

// Follows one pick-up through its full round: the panel gives way to the loose thermometer, tag 1
// marks it as held, and letting go restores tag, place, z-order and panel together.
TEST_F(DoctorTest, ThermometerComesTiltedIntoTheHandAndGoesBackWhereverItIsDropped) {
    startDoctor();
    h.down(doctor::kThermometer);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    EXPECT_FALSE(n().thermometerPanel->isVisible());
    EXPECT_TRUE(n().thermometer->isVisible());
    // The tilt is read before any time passes; 0.3 s later the thermometer must already be
    // upright.
    EXPECT_FLOAT_EQ(n().thermometer->rotation(), -35);
    EXPECT_EQ(n().thermometer->tag(), 1);
    EXPECT_EQ(n().thermometer->zOrder(), 5);
    // The state keeps the old z-order while the held tool is raised to 5; the same 3 has to come
    // back on release.
    EXPECT_EQ(st().savedZ, 3);
    EXPECT_EQ(n().armMark->opacity(), 255);
    EXPECT_FLOAT_EQ(n().thermometerPanel->scale(), 1);  // its pulse stopped
    EXPECT_TRUE(doc->isSick());                          // the crying mouth stays
    EXPECT_FALSE(rig().surprisedLips->isVisible());
    h.advance(0.3);
    EXPECT_FLOAT_EQ(n().thermometer->rotation(), 0);
    h.move({300, 200});
    // In the hand the thermometer sits 25 left of the finger and 50 above it: (300 - 25, 200 + 50)
    // gives (275, 250).
    EXPECT_EQ(n().thermometer->position(), (Vec2{275, 250}));
    h.up({300, 200});
    EXPECT_EQ(n().thermometer->tag(), 0);
    EXPECT_FALSE(n().thermometer->isVisible());
    EXPECT_EQ(n().thermometer->position(), doctor::kThermometer);
    EXPECT_TRUE(n().thermometerPanel->isVisible());
    EXPECT_EQ(n().armMark->opacity(), 0);
    EXPECT_EQ(n().thermometer->zOrder(), 3);
    EXPECT_TRUE(st().thermometerReady);
}

// The waits bracket the end of the reading: after 1.5 + 3.8 = 5.3 s the thermometer is still in
// place, and 0.3 s later, at 5.6 s, all is put away. A shift in the timing by more than these
// margins fails on one side or the other.
TEST_F(DoctorTest, TuckedInThermometerReadsForFiveAndAHalfSecondsThenAsksForTheTowel) {
    startDoctor(2, doctortest::kBubbleGrown);
    tuckInThermometer();
    EXPECT_EQ(n().thermometer->position(), doctor::kTuckedIn);
    // Tucked in, it no longer counts as held, yet it is not ready to be picked up again: tag and
    // thermometerReady change at different moments, and the second waits for the end of the
    // reading.
    EXPECT_EQ(n().thermometer->tag(), 0);
    EXPECT_FALSE(st().thermometerReady);
    EXPECT_TRUE(n().digitPanel->isVisible());
    EXPECT_TRUE(n().thermometerScale->isVisible());
    EXPECT_TRUE(n().thermometerBar->isVisible());
    EXPECT_FLOAT_EQ(n().thermometerBar->scaleY(), 0);
    EXPECT_EQ(n().reading->text(), "90.0");
    EXPECT_EQ(n().armMark->opacity(), 0);
    EXPECT_TRUE(played("sounds/thermometerscale.mp3"));
    // The touch ends without putting it back: it stays tucked in.
    EXPECT_TRUE(n().thermometer->isVisible());
    EXPECT_FALSE(n().thermometerPanel->isVisible());

    h.advance(1.5);
    // After 1.5 s five of the ten 0.3 s steps are due, so the bar stands near half; the band
    // leaves room for a tick more or less.
    EXPECT_GT(n().thermometerBar->scaleY(), 0.4f);
    EXPECT_LT(n().thermometerBar->scaleY(), 0.6f);
    EXPECT_TRUE(n().wishThermometer->isVisible());
    h.advance(3.8);
    EXPECT_TRUE(n().thermometer->isVisible());
    EXPECT_FALSE(st().towelEnabled);
    // Cleared so that the exact list compared below holds only what sounds as the reading ends.
    h.clearRecords();
    h.advance(0.3);
    EXPECT_FALSE(n().thermometer->isVisible());
    EXPECT_EQ(n().thermometer->position(), doctor::kThermometer);
    EXPECT_TRUE(n().thermometerPanel->isVisible());
    EXPECT_FALSE(n().digitPanel->isVisible());
    EXPECT_FALSE(n().thermometerScale->isVisible());
    EXPECT_FALSE(n().thermometerBar->isVisible());
    EXPECT_TRUE(st().thermometerReady);
    // The bubble asks for the cold towel, and the towel pulses.
    EXPECT_FALSE(n().wishThermometer->isVisible());
    EXPECT_TRUE(n().wishTowel->isVisible());
    EXPECT_TRUE(st().towelEnabled);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/bubleblow.mp3"});  // no happy sound while sick
    h.advance(0.25);
    EXPECT_LT(n().coldTowel->scale(), 1);
    EXPECT_GT(doc->wish().bubble()->scale(), 0);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(doc->wish().bubble()->scale(), 1);
}

// Each of the five targets is reached in ten steps of 0.3 s and shown exactly.
class ReadingTest : public DoctorTest, public ::testing::WithParamInterface<int> {};

TEST_P(ReadingTest, ReadingClimbsInTenStepsAndEndsOnItsTarget) {
    const int choice = GetParam();
    startDoctor();
    // Picks the target through the host's random float, which must be set before the thermometer
    // is tucked in. The half aims at the middle of the choice's slice, away from its borders:
    // choice 2 gives 2.5 / 99, about 0.0253.
    h.host().floatResult = (static_cast<float>(choice) + 0.5f) / 99.f;
    tuckInThermometer();
    const float target = doctor::kReadingChoices[static_cast<size_t>(choice)];
    EXPECT_FLOAT_EQ(st().readingTarget, target);
    // A target of 99.2, for example, climbs from 90 by 0.92 a step.
    EXPECT_FLOAT_EQ(st().readingIncrement, (target - 90.f) / 10);
    EXPECT_FLOAT_EQ(st().readingStepDelay, 0.3f);
    std::vector<std::string> shown{n().reading->text()};
    // Watches 240 single ticks, 4 s at 60 a second, against the 3 s that ten steps take. A text is
    // stored only when it differs from the last one, so the list holds steps, not ticks.
    for (int tick = 0; tick < 4 * 60; ++tick) {
        h.ticks(1);
        if (n().reading->text() != shown.back()) shown.push_back(n().reading->text());
    }
    // The starting "90.0" plus ten steps.
    ASSERT_EQ(shown.size(), 11u);
    char last[16];
    std::snprintf(last, sizeof last, "%.1f", static_cast<double>(target));
    EXPECT_EQ(shown.back(), last);
    // Compared exactly on purpose: adding a rounded increment ten times can drift, and the value
    // has to land on the target itself.
    EXPECT_EQ(st().readingValue, target);
}

// The values are indices into doctor::kReadingChoices; a choice added there is not run until its
// index is listed here.
INSTANTIATE_TEST_SUITE_P(Targets, ReadingTest, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(DoctorTest, ReadingBlinksBeforeItEnds) {
    startDoctor();
    tuckInThermometer();
    h.advance(4.1);
    int hidden = 0;
    // 90 ticks are 1.5 s, so the count runs from 4.1 s to 5.6 s, just past the end of the reading,
    // where the label must be showing again.
    for (int tick = 0; tick < 90; ++tick) {
        h.ticks(1);
        if (!n().reading->isVisible()) ++hidden;
    }
    EXPECT_GT(hidden, 20);
    EXPECT_TRUE(n().reading->isVisible());
}

TEST_F(DoctorTest, ThermometerBeforeTheBubbleAppearsStillCountsAndASecondReadingStartsAfresh) {
    startDoctor();  // the bubble is still closed, showing the thermometer inside
    takeTemperature();
    EXPECT_TRUE(n().wishTowel->isVisible());
    EXPECT_TRUE(st().towelEnabled);

    // Set only now, so it steers the second reading and not the first; 0.01 leads to the target
    // 99.2.
    h.host().floatResult = 0.01f;
    tuckInThermometer();
    EXPECT_EQ(n().reading->text(), "90.0");
    EXPECT_FLOAT_EQ(st().readingTarget, 99.2f);
    h.advance(5.6);
    EXPECT_TRUE(n().wishTowel->isVisible());  // the bubble does not move
    EXPECT_FALSE(n().wishSyrup->isVisible());
    EXPECT_EQ(n().reading->text(), "99.2");  // the label keeps the last reading
}

// Before any reading the towel ignores the drag altogether: it is not even picked up, which the
// missing sound shows.
TEST_F(DoctorTest, ColdTowelWaitsForTheFirstReading) {
    startDoctor();
    drag(doctor::kColdTowel, fingerFor(doctor::kForeheadTowel));
    EXPECT_EQ(n().coldTowel->tag(), 0);
    EXPECT_FALSE(n().foreheadTowel->isVisible());
    EXPECT_EQ(n().coldTowel->position(), doctor::kColdTowel);
    EXPECT_FALSE(played("sounds/tool_pick_up.mp3"));
}

TEST_F(DoctorTest, ColdTowelOnTheForeheadFadesTheRedAndAsksForTheSyrup) {
    startDoctor();
    takeTemperature();
    h.clearRecords();
    h.down(doctor::kColdTowel);
    EXPECT_EQ(n().coldTowel->tag(), 1);
    EXPECT_EQ(n().coldTowel->zOrder(), 5);
    // Full size again, because picking it up ends the pulse that invited the touch.
    EXPECT_FLOAT_EQ(n().coldTowel->scale(), 1);
    EXPECT_TRUE(n().foreheadArrow->isVisible());
    const Vec2 finger = fingerFor(doctor::kForeheadTowel);
    h.move(finger);
    EXPECT_TRUE(n().foreheadTowel->isVisible());
    EXPECT_FALSE(n().coldTowel->isVisible());
    EXPECT_FALSE(n().foreheadArrow->isVisible());
    EXPECT_FALSE(st().towelFree);
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/tool_pick_up.mp3", "sounds/level 3_Ice Pack.mp3"}));
    h.move({100, 600});  // the towel stays on the forehead
    h.up({100, 600});
    // Unlike the tucked-in thermometer, the towel keeps tag 1 after the touch ends and gets 0 only
    // when the treatment is over.
    EXPECT_EQ(n().coldTowel->tag(), 1);
    // The red fades from 255 over about 3 s, so halfway it is near 128; the next wait brings the
    // total to 3.1 s, just past the end.
    h.advance(1.5);
    EXPECT_GT(n().redForehead->opacity(), 100);
    EXPECT_LT(n().redForehead->opacity(), 155);
    EXPECT_FALSE(st().syrupEnabled);
    h.advance(1.6);
    EXPECT_EQ(n().redForehead->opacity(), 0);
    EXPECT_FALSE(n().foreheadTowel->isVisible());
    EXPECT_TRUE(n().coldTowel->isVisible());
    EXPECT_EQ(n().coldTowel->position(), doctor::kColdTowel);
    EXPECT_EQ(n().coldTowel->tag(), 0);
    EXPECT_EQ(n().coldTowel->zOrder(), 2);
    EXPECT_TRUE(st().towelFree);
    EXPECT_TRUE(n().wishSyrup->isVisible());
    EXPECT_TRUE(st().syrupEnabled);
    h.advance(0.25);
    EXPECT_LT(n().syrupPanel->scale(), 1);

    // A second towel repeats the treatment but the bubble stays on the syrup.
    applyColdTowel();
    EXPECT_TRUE(n().wishSyrup->isVisible());
    EXPECT_EQ(n().redForehead->opacity(), 0);
}

TEST_F(DoctorTest, ColdTowelDroppedElsewhereGoesHomeAndStopsPulsing) {
    startDoctor();
    takeTemperature();
    drag(doctor::kColdTowel, {500, 300});
    EXPECT_EQ(n().coldTowel->tag(), 0);
    EXPECT_FALSE(n().foreheadArrow->isVisible());
    h.ticks(1);
    EXPECT_EQ(n().coldTowel->position(), doctor::kColdTowel);
    EXPECT_FLOAT_EQ(n().coldTowel->scale(), 1);
    EXPECT_EQ(n().coldTowel->zOrder(), 2);
}

// A reading alone is not enough: the tap on the syrup panel must leave the grid at scale 0 and the
// screen undimmed.
TEST_F(DoctorTest, SyrupPanelWaitsForTheFirstTowel) {
    startDoctor();
    takeTemperature();
    openGrid();
    EXPECT_FLOAT_EQ(n().syrupGrid->scale(), 0);
    EXPECT_FALSE(n().dim->isVisible());
}

// One saved z-order for every tool: a tool picked up during a reading lends
// its z-order to the thermometer when the reading ends.
TEST_F(DoctorTest, SavedZOrderIsSharedByEveryTool) {
    startDoctor();
    tuckInThermometer();
    h.down(doctor::kTissue);
    EXPECT_EQ(st().savedZ, 1);
    h.up(doctor::kTissue);
    // Past the end of the reading, so the thermometer is home again and carries the 1 saved for
    // the tissue, not its own 3.
    h.advance(5.6);
    EXPECT_EQ(n().thermometer->zOrder(), 1);
}

TEST_F(DoctorTest, AfterTheCureToolsOpenTheMouthAndPuttingThemBackClosesIt) {
    startDoctor();
    cure();
    ASSERT_FALSE(doc->isSick());
    ASSERT_TRUE(rig().normalLips->isVisible());
    struct Pick {
        const char* name;
        Vec2 at;
    };
    // The tools take turns on one screen, so each must be fully put back before the next is picked
    // up.
    for (const Pick& p : {Pick{"thermometer", doctor::kThermometer}, Pick{"tissue", doctor::kTissue},
                          Pick{"cream", doctor::kCreamTube}, Pick{"towel", doctor::kColdTowel},
                          Pick{"dropper", doctor::kSyrupPanel}}) {
        SCOPED_TRACE(p.name);
        // The dropper needs a flavour first; the other tools can be taken straight away.
        if (std::string(p.name) == "dropper") chooseFlavour(2);
        h.down(p.at);
        EXPECT_TRUE(rig().surprisedLips->isVisible());
        EXPECT_FALSE(rig().normalLips->isVisible());
        // A point near the top right corner, where each of the five tools is simply put back.
        h.up({620, 940});
        EXPECT_FALSE(rig().surprisedLips->isVisible());
        EXPECT_TRUE(rig().normalLips->isVisible());
    }
}

}  // namespace
