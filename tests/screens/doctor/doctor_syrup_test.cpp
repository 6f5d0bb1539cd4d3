// The syrup: the flavour grid, each flavour's bottle and dropper, the two
// drops and the cure they bring; the dropper put back; a second dose.
#include "DoctorFixture.h"
#include "engine/media/ParticleSystem.h"

namespace {

using doctortest::DoctorTest;
using engine::Vec2;

// Takes the screen through the syrup step, from picking a flavour to the cure, checking pictures,
// sizes, sounds and state after each touch. The base class first takes the temperature and applies
// the cold towel, since the syrup is the wish that follows them, and then clears the recorded
// sounds. A tap on the panel opens the grid, a lifted finger on a bottle puts that flavour on the
// table in the panel's place, and dragging from there takes out the dropper. Reaching the mouth
// starts a timed sequence that no longer depends on the finger and ends with the baby cured. Two
// parameterised classes repeat the checks for the six flavours and for four babies.
class SyrupTest : public DoctorTest {
protected:
    // The screen with the bubble asking for the syrup.
    void startAtSyrup(int baby = 1) {
        startDoctor(baby, doctortest::kBubbleGrown);
        takeTemperature();
        applyColdTowel();
        h.clearRecords();
    }
};

TEST_F(SyrupTest, PanelOpensTheGridAndItsCloseButtonClosesIt) {
    startAtSyrup();
    h.tap(doctor::kSyrupPanel);
    EXPECT_TRUE(n().dim->isVisible());
    EXPECT_FLOAT_EQ(n().syrupPanel->scale(), 1);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/tool_pick_up.mp3"});
    h.advance(0.25);
    EXPECT_FLOAT_EQ(n().syrupGrid->scale(), 1);
    // While the grid is open the tools underneath are refused.
    h.tap(doctor::kThermometer);
    EXPECT_FALSE(n().thermometer->isVisible());
    h.tap(doctor::kHomeButton);
    EXPECT_EQ(h.screenName(), "CleaningScene");

    // The button's place is given in the grid's own space, so it is converted to world space
    // before the tap, which needs the grid at its full size.
    h.tap(n().syrupGrid->convertToWorldSpace(doctor::kGridCloseInGrid));
    EXPECT_FALSE(n().dim->isVisible());
    h.advance(0.25);
    EXPECT_FLOAT_EQ(n().syrupGrid->scale(), 0);
    // Closing without a choice leaves the panel on the table and no bottle in its place.
    EXPECT_TRUE(n().syrupPanel->isVisible());
    EXPECT_FALSE(n().chosenBottle->isVisible());
}

class FlavourTest : public SyrupTest, public ::testing::WithParamInterface<int> {};

TEST_P(FlavourTest, ChosenFlavourStandsOnTheTableWithItsOwnDropper) {
    const int flavour = GetParam();
    // Flavours are numbered from 1 and the table from 0, so flavour 6 reads entry 5.
    const doctor::Flavour& f = doctor::kFlavours[static_cast<size_t>(flavour - 1)];
    startAtSyrup();
    openGrid();
    const Vec2 at = gridBottle(flavour);
    h.down(at);
    // The bottle is 1.14 while pressed and 1.24 once lifted, and it is the lift that makes the
    // choice and closes the grid.
    EXPECT_FLOAT_EQ(doc->gridBottles()[static_cast<size_t>(flavour - 1)]->scale(), 1.14f);
    h.up(at);
    EXPECT_FLOAT_EQ(doc->gridBottles()[static_cast<size_t>(flavour - 1)]->scale(), 1.24f);
    EXPECT_FALSE(n().dim->isVisible());
    h.advance(0.25);
    EXPECT_FLOAT_EQ(n().syrupGrid->scale(), 0);
    EXPECT_TRUE(n().chosenBottle->isVisible());
    EXPECT_FALSE(n().syrupPanel->isVisible());
    // Five pictures belong to a flavour and must change together; a forgotten one would show
    // another flavour's bottle, dropper or drop.
    EXPECT_EQ(n().chosenBottle->pictureName(), f.bottle);
    EXPECT_EQ(n().bottleOnly->pictureName(), f.bottleOnly);
    EXPECT_EQ(n().dropper->pictureName(), f.dropperFilled);
    EXPECT_EQ(n().emptyDropper->pictureName(), f.dropperEmpty);
    EXPECT_EQ(n().drop->pictureName(), f.drop);
    EXPECT_EQ(n().chosenBottle->position(), doctor::kSyrupPanel);

    h.clearRecords();
    // The chosen bottle stands where the panel stood, so the same point now takes out the dropper
    // instead of opening the grid.
    h.down(doctor::kSyrupPanel);
    EXPECT_TRUE(n().dropper->isVisible());
    EXPECT_TRUE(n().bottleOnly->isVisible());
    EXPECT_FALSE(n().chosenBottle->isVisible());
    EXPECT_TRUE(n().dropperArrow->isVisible());
    EXPECT_EQ(n().dropper->tag(), 1);
    EXPECT_EQ(n().dropper->zOrder(), 5);
    EXPECT_EQ(h.effects(),
              (std::vector<std::string>{"sounds/tool_pick_up.mp3", "sounds/doctor care_baby mouth open.mp3"}));
}

INSTANTIATE_TEST_SUITE_P(SixFlavours, FlavourTest, ::testing::Values(1, 2, 3, 4, 5, 6));

TEST_F(SyrupTest, PressingOneBottleAndLiftingOnAnotherChoosesTheSecond) {
    startAtSyrup();
    openGrid();
    h.down(gridBottle(1));
    h.up(gridBottle(5));
    // The first bottle keeps its pressed size, as the lift happened on another one. The choice
    // follows the lift: bottle 5 is entry 4.
    EXPECT_FLOAT_EQ(doc->gridBottles()[0]->scale(), 1.14f);
    EXPECT_EQ(n().chosenBottle->pictureName(), doctor::kFlavours[4].bottle);
}

TEST_F(SyrupTest, FlavourOutsideTheSixChangesNoPictureButStillShowsTheBottle) {
    startAtSyrup();
    // Called directly, as no bottle in the grid can ask for a seventh flavour. The pictures stay
    // those of flavour 1, shown before any choice.
    doc->ChangeSyrupBottle(7);
    EXPECT_EQ(n().chosenBottle->pictureName(), doctor::kFlavours[0].bottle);
    EXPECT_TRUE(n().chosenBottle->isVisible());
    EXPECT_FALSE(n().syrupPanel->isVisible());
}

TEST_F(SyrupTest, DropperLetGoAwayFromTheMouthGoesBackIntoTheBottle) {
    startAtSyrup();
    chooseFlavour(3);
    // Shows the bar by hand, so that the check further down has a visible bar for the release to
    // hide.
    doc->showbar();
    drag(doctor::kSyrupPanel, {500, 500});
    EXPECT_EQ(n().dropper->tag(), 0);
    EXPECT_FALSE(n().dropper->isVisible());
    EXPECT_FALSE(n().bottleOnly->isVisible());
    EXPECT_TRUE(n().chosenBottle->isVisible());
    EXPECT_FALSE(n().dropperArrow->isVisible());
    EXPECT_FALSE(doc->bar().frame()->isVisible());
    EXPECT_EQ(n().dropper->zOrder(), 2);
    // The bottle swells to 1.05 as it takes the dropper back and settles at 1 within a quarter of
    // a second.
    EXPECT_FLOAT_EQ(n().chosenBottle->scale(), 1.05f);
    h.advance(0.25);
    EXPECT_FLOAT_EQ(n().chosenBottle->scale(), 1);
    EXPECT_EQ(n().dropper->position(), doctor::kDropper);
    EXPECT_TRUE(doc->isSick());
}

class CureTest : public SyrupTest, public ::testing::WithParamInterface<int> {};

TEST_P(CureTest, TwoDropsInTheMouthCureTheBaby) {
    startAtSyrup(GetParam());
    chooseFlavour(6);
    const Vec2 finger = fingerFor(mouth());
    h.down(doctor::kSyrupPanel);
    h.move(finger);
    // The hold ends as soon as the dropper reaches the mouth, with the finger still down. That is
    // why the next move and the lift change nothing.
    EXPECT_EQ(n().dropper->tag(), 0);
    EXPECT_TRUE(st().dropperBusy);
    EXPECT_FALSE(n().dropperArrow->isVisible());
    EXPECT_EQ(n().dropper->position(), doctor::kDropperInMouth);
    h.move({100, 100});  // the dropper stays in the mouth
    EXPECT_EQ(n().dropper->position(), doctor::kDropperInMouth);
    h.up({100, 100});
    EXPECT_TRUE(n().dropper->isVisible());

    // The first drop is on its way: falling inside the dropper, shrinking, and the dropper fading
    // with it.
    h.advance(0.5);
    EXPECT_EQ(n().drop->opacity(), 255);
    EXPECT_NEAR(n().drop->position().x, -1.1f, 1e-4);
    EXPECT_LT(n().drop->position().y, doctor::kDropInDropper.y - 10);
    EXPECT_LT(n().drop->scale(), 1);
    EXPECT_LT(n().dropper->opacity(), 200);
    EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 1);
    h.advance(1.0);
    // The second drop has sounded by 1.5 s.
    EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 2);
    EXPECT_TRUE(doc->isSick());
    h.advance(1.4);
    // Still sick at 0.5 + 1.0 + 1.4 = 2.9 s although the drop has gone; the cure comes by 3.1 s.
    EXPECT_TRUE(doc->isSick());
    EXPECT_EQ(n().drop->opacity(), 0);
    h.advance(0.2);

    // Cured: the crying and the tears stop, the eyes open and blink, the baby smiles.
    EXPECT_FALSE(doc->isSick());
    EXPECT_FALSE(st().dropperBusy);
    EXPECT_TRUE(st().germGameEnabled);
    EXPECT_TRUE(st().creamEnabled);
    EXPECT_TRUE(looping().empty());
    EXPECT_FALSE(n().tears.left->isActive());
    EXPECT_FALSE(n().tears.right->isActive());
    EXPECT_EQ(rig().eyelids->opacity(), 0);
    EXPECT_FALSE(n().wishSyrup->isVisible());
    EXPECT_FLOAT_EQ(doc->wish().bubble()->scale(), 0);
    EXPECT_EQ(h.effects().back(), "sounds/babyhappysound2.mp3");
    EXPECT_TRUE(rig().happyFace->isVisible());
    EXPECT_FALSE(n().dropper->isVisible());
    EXPECT_FALSE(n().chosenBottle->isVisible());
    EXPECT_TRUE(n().syrupPanel->isVisible());
    EXPECT_EQ(n().dropper->zOrder(), 2);
    h.advance(3.2);
    // Opacity 255 means closed lids. They were open at the cure, are closed 3.2 s later and open
    // again after another 0.6 s, which shows a blink and not a return of the illness.
    EXPECT_EQ(rig().eyelids->opacity(), 255);  // blinking
    h.advance(0.6);
    EXPECT_EQ(rig().eyelids->opacity(), 0);
    EXPECT_FLOAT_EQ(doc->wish().bubble()->scale(), 0);  // closed for good
}

INSTANTIATE_TEST_SUITE_P(Babies, CureTest, ::testing::Values(1, 2, 3, 4));

TEST_F(SyrupTest, ASecondDoseDoesNotCureAgainAndTheNextBottleStandsAtItsOwnSize) {
    startAtSyrup();
    chooseFlavour(1);
    giveSyrup();
    ASSERT_FALSE(doc->isSick());
    // The bottle went back into the panel at its own size.
    EXPECT_FLOAT_EQ(n().chosenBottle->scale(), 1);
    chooseFlavour(4);
    EXPECT_FLOAT_EQ(n().chosenBottle->scale(), 1);
    EXPECT_EQ(n().chosenBottle->pictureName(), doctor::kFlavours[3].bottle);
    // Clears the first dose's sounds, so the checks below hear the second one alone.
    h.clearRecords();
    giveSyrup();
    // A repeated dose ends with a different happy sound from the one that goes with the cure.
    EXPECT_EQ(h.effects().back(), "sounds/babyhappysound1.mp3");
    EXPECT_FALSE(played("sounds/baby_cry.mp3"));
    EXPECT_FLOAT_EQ(doc->wish().bubble()->scale(), 0);
    // Picked up again, the dropper is opaque again.
    chooseFlavour(2);
    h.down(doctor::kSyrupPanel);
    // Giving the syrup faded the dropper, so picking it up has to restore its opacity or it would
    // come out invisible.
    EXPECT_EQ(n().dropper->opacity(), 255);
}

}  // namespace
