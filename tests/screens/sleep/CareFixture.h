// Fixture of the Sleep-time tests: the screen built for a chosen baby on the
// placeholder pack with its opening sequence played, where the finger has to
// be for a carried tool to reach its target, and the plays that take the
// baby through the milk game, the drinking and each tool's wish.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/media/ProgressTimer.h"
#include "engine/ui/ScrollView.h"
#include "screens/selection/SelectionScene.h"
#include "screens/sleep/CareLayout.h"
#include "screens/sleep/CareScene.h"
#include "support/ScreenTest.h"

namespace caretest {

using engine::Sprite;
using engine::Vec2;

// The opening sequence is over (the feeder panel pulses from 3.7 s).
inline constexpr double kOpened = 4.0;

class CareTest : public support::ScreenTest {
protected:
    void startCare(int baby = 1, bool open = true) {
        SelectionScene::characterseleted = baby;
        ASSERT_TRUE(h.start("CareScene"));
        care = h.screenAs<CareScene>();
        ASSERT_NE(care, nullptr);
        if (!open) return;
        h.advance(kOpened);
        h.clearRecords();
    }

    const CareNodes& n() const { return care->nodes(); }
    const CareState& st() const { return care->state(); }
    const kit::BabyRig& rig() const { return care->rig(); }
    const kit::MilkPanelNodes& mp() const { return care->milk().nodes(); }
    const kit::MilkSteps& steps() const { return care->milk().steps(); }

    static Vec2 at(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }
    Vec2 onBody(Vec2 p) const { return rig().body->convertToWorldSpace(p); }
    // The finger for a tool carried up and left of it (by 50) to stand on `target`.
    static Vec2 carrying(Vec2 target) { return target + Vec2{50, -50}; }
    // A point of the milk panel's space in design space.
    Vec2 inPanel(Vec2 p) const { return mp().panel->convertToWorldSpace(p); }

    void drag(Vec2 from, Vec2 to, int moves = 1) {
        h.down(from);
        for (int i = 0; i < moves; ++i) h.move(to);
        h.up(to);
    }

    // --- milk ------------------------------------------------------------------
    // The feeder panel dropped on the baby's mouth.
    void feederToMouth() { drag(at(n().feederPanel), carrying(n().bottleInMouth->position())); }
    void openMilkPanel() {
        feederToMouth();
        h.advance(0.3);
    }
    void pourPowder() { drag(h.centreOf(mp().powderBox), inPanel(kit::MilkGame::kBottleMouth) + Vec2{30, -30}); }
    // Powder poured, then the water bottle slides in (4.5 s + 1 s).
    void pourPowderAndWaitForWater() {
        pourPowder();
        h.advance(5.6);
    }
    void takeCap() { h.tap(h.centreOf(mp().cap)); }
    void pourWater() { drag(h.centreOf(mp().openBottle), inPanel(kit::MilkGame::kBottleMouth) + Vec2{30, -30}); }
    Vec2 fittedNipple() const { return mp().emptyBottle->convertToWorldSpace(mp().fittedNipple->position()); }
    void fitNipple() { drag(h.centreOf(mp().nipple), fittedNipple() + Vec2{40, -40}); }
    // `flicks` upward steps of 40 points, each after a step down, with the bottle in hand.
    void shake(int flicks, bool letGo = true) {
        const Vec2 from = h.centreOf(mp().emptyBottle);
        h.down(from);
        for (int i = 0; i < flicks; ++i) {
            h.move(from - Vec2{0, 40});
            h.move(from);
        }
        if (letGo) h.up(from);
    }
    // Every step of the milk game from a closed panel: the milk is made and the panel closes.
    void makeMilk() {
        openMilkPanel();
        pourPowderAndWaitForWater();
        takeCap();
        pourWater();
        h.advance(4.1);
        fitNipple();
        h.advance(2.1);
        shake(51);
        h.advance(0.6);
    }
    // The milk made and drunk: the first wish (the tissue) is shown.
    void feed() {
        makeMilk();
        feederToMouth();
        h.advance(3.1);
    }

    // --- wishes and tools -----------------------------------------------------------
    // The wish whose picture shows, by name ("" when none).
    std::string wishShown() const {
        const CareNodes& w = n();
        const std::pair<const Sprite*, const char*> icons[] = {
            {w.milkWish, "milk"},       {w.tissueWish, "tissue"}, {w.toyWish, "toy"},
            {w.blanketWish, "blanket"}, {w.pacifierWish, "pacifier"}, {w.diaperWish, "diaper"},
        };
        std::string shown;
        for (const auto& [icon, name] : icons)
            if (icon->isVisible()) shown += shown.empty() ? name : std::string("+") + name;
        return shown;
    }
    // The tissue wiped over the milk on the mouth, `moves` times.
    void wipe(int moves = 85) {
        h.down(at(n().tissueBox));
        const Vec2 mouth = carrying(onBody(n().milkOnMouth->position()));
        for (int i = 0; i < moves; ++i) h.move(mouth + Vec2{static_cast<float>(i % 2), 0});
        h.up(mouth);
    }
    void tapBlanket() { h.tap(at(n().blanket) + Vec2{0, 20}); }
    // The toy panel dragged to the hand opens the list.
    void openToyList() { drag(at(n().toyPanel), carrying(n().toyDropMarker->position())); }
    Sprite* listToy(int toy) const {
        for (const auto& s : care->toys())
            if (s->tag() == toy) return s;
        return nullptr;
    }
    // Toy 1 stands in the list's view while the list is at its start.
    void chooseToy(int toy = 1) { h.tap(h.centreOf(listToy(toy))); }
    void givePacifierBox() { drag(at(n().pacifierBox), carrying(onBody(rig().normalLips->position()))); }
    void choosePacifier(int choice) {
        h.tap(h.centreOf(care->pacifiers()[static_cast<size_t>(choice - 1)]));
    }
    void openDiaperChange() { drag(at(n().diaperPanel), carrying(onBody(n().dirtyDiaper->position()))); }
    void closeTapes() {
        h.tap(h.centreOf(n().rightTapeOpen));
        h.tap(h.centreOf(n().leftTapeOpen));
    }
    // The whole diaper change, with its closing second.
    void changeDiaper() {
        openDiaperChange();
        h.advance(0.3);
        closeTapes();
        h.advance(1.3);
    }
    void tapLamp() { h.tap(care::kLamp); }

    int countNodes() const { return countIn(h.scene()); }
    static int countIn(const engine::Node* node) {
        if (!node) return 0;
        int count = 1;
        for (const engine::Node* c : node->children()) count += countIn(c);
        return count;
    }
    bool played(const std::string& file) const {
        const auto all = h.effects();
        return std::find(all.begin(), all.end(), file) != all.end();
    }
    int countPlayed(const std::string& file) const {
        const auto all = h.effects();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }

    CareScene* care = nullptr;
};

}  // namespace caretest
