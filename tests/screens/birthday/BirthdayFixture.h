// Fixture of the first-birthday tests: the screen built for a chosen baby on
// the placeholder pack, the ways through the seating to the party, and the
// design points where a finger finds the belts, the tools, the cake game's
// buttons and icons and the choosers' items; pixels of the bite canvas read back.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/RenderTexture.h"
#include "engine/ui/ScrollView.h"
#include "kit/HighChairSeating.h"
#include "kit/Place.h"
#include "kit/Touches.h"
#include "screens/birthday/BirthdayLayout.h"
#include "screens/birthday/BirthdayScene.h"
#include "screens/selection/SelectionScene.h"
#include "support/ScreenTest.h"

namespace birthdaytest {

using engine::Sprite;
using engine::Vec2;
using kit::HighChairSeating;
using support::near;
using namespace birthday;

// Fastening a belt takes two seconds of finger time; a little more lands it.
inline constexpr double kPull = 2.05;
// After the last belt: the tray slides onto the table (2.2 s).
inline constexpr double kTrayOnTable = 2.3;
// After the tray lands: the table comes up at 1.3 s, the last tool at 3.5 s.
inline constexpr double kToolsUp = 3.8;

class BirthdayTest : public support::ScreenTest {
protected:
    // Builds the screen for `baby` inside a tick, as the game's own changes
    // of screen do, and forgets what the build recorded.
    void startBirthday(int baby = 1) {
        SelectionScene::characterseleted = baby;
        ASSERT_TRUE(h.startInTick("FirstBirthDayScene"));
        bd = h.screenAs<FirstBirthDayScene>();
        ASSERT_NE(bd, nullptr);
        h.clearRecords();
    }

    const BirthdayNodes& n() const { return bd->nodes(); }
    const BirthdayState& st() const { return bd->state(); }
    const kit::BabyRig& rig() const { return bd->rig(); }
    const HighChairSeating& seating() const { return bd->seating(); }
    const kit::HighChairNodes& chair() const { return bd->seating().nodes(); }
    Sprite* tool(Tool t) const { return n().tools[static_cast<size_t>(t)]; }
    Vec2 toolPoint(Tool t) const { return h.centreOf(tool(t)); }
    Vec2 clip(int belt) const { return h.centreOf(chair().clips[static_cast<size_t>(belt)]); }
    static Vec2 design(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }

    // --- the seating ---------------------------------------------------------
    // The baby dragged from the floor into the chair; the belt panel has opened.
    void seatBaby() {
        h.down(HighChairSeating::kBabyHome);
        h.move(HighChairSeating::kSeatPoint);
        h.up(HighChairSeating::kSeatPoint);
        h.advance(0.6);
    }
    // A finger held on a belt's clip for `seconds`.
    void holdClip(int belt, double seconds = kPull) {
        const Vec2 p = clip(belt);
        h.down(p);
        h.advance(seconds);
        h.up(p);
    }
    void fastenBelts() {
        for (int b = HighChairSeating::kMiddle; b <= HighChairSeating::kLeft; ++b) holdClip(b);
    }
    // Once the belts are done: the tray, come onto the table, dragged onto the chair.
    void putTrayOn() {
        h.advance(kTrayOnTable);
        h.down(seating().trayHome());
        h.move(HighChairSeating::kTrayOnChair);
        h.up(HighChairSeating::kTrayOnChair);
    }
    // Seated, belted, the tray on: the table and its five tools are up.
    void throwParty(int baby = 1) {
        if (!bd) startBirthday(baby);
        seatBaby();
        fastenBelts();
        putTrayOn();
        h.advance(kToolsUp);
        h.clearRecords();
    }

    // --- the cake --------------------------------------------------------------
    void openCake() { h.tap(toolPoint(kCakePanel)); }
    Vec2 cakeButton(int category) const { return h.centreOf(n().cakeButtons[static_cast<size_t>(category - 1)]); }
    Vec2 cakeIcon(int kind) const { return h.centreOf((*st().currentIcons)[static_cast<size_t>(kind - 1)]); }
    Vec2 cakeOk() const { return h.centreOf(n().cakeOk); }
    void chooseBase(int base) {
        h.tap(cakeButton(kBases));
        h.tap(cakeIcon(base));
    }
    void chooseCream(int cream) {
        h.tap(cakeButton(kCreams));
        h.tap(cakeIcon(cream));
    }
    // The middle of the current cake's candle drop area, in design space.
    Vec2 dropAreaMiddle() const { return h.centreOf(n().dropArea); }
    // A candle of that kind carried from its icon to `to` and let go there.
    void plantCandle(int kind, Vec2 to) {
        if (st().currentCategory != kCandles) h.tap(cakeButton(kCandles));
        h.down(cakeIcon(kind));
        h.move(to);
        h.up(to);
    }
    // A cake made and served: base 1 with cream `cream` and one candle.
    void serveCake(int cream = 1) {
        openCake();
        chooseCream(cream);
        plantCandle(1, dropAreaMiddle());
        h.tap(cakeOk());
        h.ticks(1);
    }
    // The bite canvas's pixel under a design point (premultiplied RGBA).
    engine::Color4B canvasAt(Vec2 p) const {
        return n().biteCanvas->pixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(960.f - p.y)));
    }
    // Where the served cake shows: the middle of the base's lower part.
    static Vec2 onServedCake(float dx = 0, float dy = 0) { return {kServedCake.x + dx, kServedCake.y - 40 + dy}; }

public:
    static Vec2 onServedCakePoint() { return onServedCake(); }

protected:

    // --- the choosers -----------------------------------------------------------
    BirthdayChooser chooser(ChooserKind kind) const { return n().choosers[static_cast<size_t>(kind)]; }
    Sprite* chooserIcon(ChooserKind kind, int item) const {
        for (Sprite* icon : chooser(kind).icons)
            if (icon->tag() == item) return icon;
        return nullptr;
    }
    // Scrolls the strip so the item shows in the middle of the view, and gives
    // a point on the part of it that shows (its middle sits on the strip's edge).
    Vec2 chooserItem(ChooserKind kind, int item) const {
        Sprite* icon = chooserIcon(kind, item);
        engine::ScrollView* strip = chooser(kind).strip;
        strip->setContentOffset({0, kChooserStripView.height / 2 - icon->position().y});
        return icon->convertToWorldSpace({icon->contentSize().width * 0.75f, icon->contentSize().height / 2});
    }
    Vec2 chooserOk(ChooserKind kind) const { return h.centreOf(chooser(kind).ok); }
    bool chooserOpen(ChooserKind kind) const { return chooser(kind).panel->scaleY() >= 1.f; }
    bool chooserClosed(ChooserKind kind) const { return chooser(kind).panel->scaleY() <= 0.f; }
    // The balloon chooser opened from its panel.
    void openBalloons() {
        h.tap(toolPoint(kBalloonsPanel));
        h.advance(0.3);
    }
    // A balloon blown from the chooser and carried by (dx, dy) before letting go.
    Sprite* blowBalloon(int item, Vec2 by) {
        const Vec2 from = chooserItem(kBalloonChooser, item);
        h.down(from);
        h.move(from + by);
        h.up(from + by);
        return bd->placedBalloons().empty() ? nullptr : bd->placedBalloons().back().get();
    }

    int countPlayed(const std::string& file) const {
        const auto all = h.effects();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }
    int countNodes() const { return support::countNodes(h.scene()); }

    FirstBirthDayScene* bd = nullptr;
};

}  // namespace birthdaytest
