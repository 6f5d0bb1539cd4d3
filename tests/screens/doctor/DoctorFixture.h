// Fixture of the doctor-care tests: the screen built for a chosen baby on the
// placeholder pack with its tools usable, the design points where a finger
// has to be for a carried tool to reach its target, and the treatments a
// test needs done before the part it looks at (up to the cure and an open
// germs board).
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/media/Label.h"
#include "screens/doctor/CleaningLayout.h"
#include "screens/doctor/CleaningScene.h"
#include "screens/selection/SelectionScene.h"
#include "support/ScreenTest.h"

namespace doctortest {

using engine::Vec2;

// The tools are usable from 2.5 s; the wish bubble has grown at 5.5 s.
inline constexpr double kToolsUsable = 2.6;
inline constexpr double kBubbleGrown = 5.6;

class DoctorTest : public support::ScreenTest {
protected:
    // Builds the screen for `baby` and waits until the tools can be used.
    void startDoctor(int baby = 1, double wait = kToolsUsable) {
        SelectionScene::characterseleted = baby;
        ASSERT_TRUE(h.start("CleaningScene"));
        doc = h.screenAs<CleaningScene>();
        ASSERT_NE(doc, nullptr);
        h.advance(wait);
        h.clearRecords();
    }

    const CleaningNodes& n() const { return doc->nodes(); }
    const CleaningState& st() const { return doc->state(); }
    const kit::BabyRig& rig() const { return doc->rig(); }

    static Vec2 world(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }
    Vec2 onBody(Vec2 bodyPoint) const { return rig().body->convertToWorldSpace(bodyPoint); }
    // Where the finger goes for a tool carried at `grip` from it to stand on `target`.
    static Vec2 fingerFor(Vec2 target, Vec2 grip = doctor::kToolGrip) { return target - grip; }
    // The thermometer in hand, upright: where the finger goes for its tip to cover the arm target.
    Vec2 thermometerFinger() const {
        const engine::Sprite* t = n().thermometer;
        const Vec2 tipFromCentre = t->convertToWorldSpace(n().thermometerTip->position()) - t->position();
        return n().armTarget->position() - tipFromCentre - doctor::kThermometerGrip;
    }
    Vec2 mouth() const { return world(rig().surprisedLips); }
    Vec2 gridBottle(int flavour) const { return world(doc->gridBottles()[static_cast<size_t>(flavour - 1)].get()); }
    Vec2 spot(int k) const { return world(n().spots[static_cast<size_t>(k - 1)]); }

    // Down on `from`, `moves` moves at `to`, and up there.
    void drag(Vec2 from, Vec2 to, int moves = 1) {
        h.down(from);
        for (int i = 0; i < moves; ++i) h.move(to);
        h.up(to);
    }

    // The thermometer picked up, stood upright and tucked under the arm.
    void tuckInThermometer() {
        h.down(doctor::kThermometer);
        h.advance(0.3);
        const Vec2 finger = thermometerFinger();
        h.move(finger);
        h.up(finger);
    }
    // A whole reading: tucked in, and the 5.5 s until it ends.
    void takeTemperature() {
        tuckInThermometer();
        h.advance(5.6);
    }
    void applyColdTowel() {
        drag(doctor::kColdTowel, fingerFor(doctor::kForeheadTowel));
        h.advance(3.1);
    }
    void openGrid() {
        h.tap(doctor::kSyrupPanel);
        h.advance(0.3);
    }
    void chooseFlavour(int flavour) {
        openGrid();
        h.tap(gridBottle(flavour));
        h.advance(0.3);
    }
    // The dropper taken from the chosen bottle and held over the mouth; the drops then take 3 s.
    void giveSyrup() {
        const Vec2 m = mouth();
        drag(doctor::kSyrupPanel, fingerFor(m));
        h.advance(3.1);
    }
    // Thermometer, cold towel and a dose of `flavour`: the baby is cured.
    void cure(int flavour = 1) {
        h.advance(std::max(0.0, kBubbleGrown - h.time()));
        takeTemperature();
        applyColdTowel();
        chooseFlavour(flavour);
        giveSyrup();
        h.advance(1.6);  // the happy face is gone again
        h.clearRecords();
    }
    // After the cure: the glass on the mouth opens the board.
    void openBoard() {
        h.down(doctor::kMagnifier);
        const Vec2 finger = fingerFor(st().mouthPoint);
        h.move(finger);
        h.up(finger);
        h.advance(0.3);
    }
    // A point of the board's space in design space.
    Vec2 onBoard(Vec2 boardPoint) const { return n().germsBoard->convertToWorldSpace(boardPoint); }
    // Taps the first germ of the array where it stands (after the hair test).
    void tapGerm(size_t index = 0) {
        const engine::Sprite* germ = doc->germs()[index].get();
        h.tap(onBoard(germ->position()));
    }
    // Moves the germ to a free spot on the board and taps it there.
    void hitGermAt(size_t index, Vec2 boardPoint) {
        engine::Sprite* germ = doc->germs()[index].get();
        germ->stopAllActions();
        germ->setPosition(boardPoint);
        h.tap(onBoard(boardPoint));
    }
    // Nine hits, each germ brought above the hair first.
    void winGermsGame() {
        for (int hit = 0; hit < doctor::kGermsPerGame && !doc->germs().empty(); ++hit) hitGermAt(0, {260, 480});
    }

    int countNodes() const { return support::countNodes(h.scene()); }
    bool played(const std::string& file) const {
        const auto all = h.effects();
        return std::find(all.begin(), all.end(), file) != all.end();
    }
    int countPlayed(const std::string& file) const {
        const auto all = h.effects();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }
    std::vector<std::string> looping() { return h.audio().loopingEffects(); }

    CleaningScene* doc = nullptr;
};

}  // namespace doctortest
