// Fixture of the Feed-time tests: the screen built for a chosen baby on the
// placeholder pack, inside a tick as the game builds it, the baby seated and
// the tools on the table; where the finger has to be for a carried thing to
// reach its target; and the plays that take the baby through the bib, the
// milk game, the drinking, the tissue, the cookies and the fruit.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/media/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "engine/media/ProgressTimer.h"
#include "screens/feed/FeedLayout.h"
#include "screens/feed/FeedingScene.h"
#include "screens/selection/SelectionScene.h"
#include "support/ScreenTest.h"

namespace feedtest {

using engine::Sprite;
using engine::Vec2;
using kit::Fruit;

// After the tray lands the tools slide onto the table (the tissue box, last,
// arrives at 2.8 s) and the milk wish grows.
inline constexpr double kToolsIn = 3.0;

class FeedTest : public support::ScreenTest {
protected:
    // Builds the screen for `baby`; `seated`: the baby is in the chair and the tools are on the table.
    void startFeed(int baby = 1, bool seated = true) {
        SelectionScene::characterseleted = baby;
        ASSERT_TRUE(h.startInTick("FeedingScene"));
        feed = h.screenAs<FeedingScene>();
        ASSERT_NE(feed, nullptr);
        if (!seated) return;
        seat();
        h.advance(kToolsIn);
        h.clearRecords();
    }
    // The baby carried into the chair, the three belts held in their order,
    // the tray, once it has come, carried onto the chair.
    void seat() {
        drag(at(rig().body), kit::HighChairSeating::kSeatPoint);
        h.advance(1.5);
        for (const engine::Sprite* clip : sn().clips) {
            const Vec2 p = at(clip);
            h.down(p);
            h.advance(2.1);
            h.up(p);
        }
        h.advance(2.5);
        drag(at(sn().tray), kit::HighChairSeating::kTrayOnChair);
        h.advance(1.4);
    }

    const FeedNodes& n() const { return feed->nodes(); }
    const FeedState& st() const { return feed->state(); }
    const kit::BabyRig& rig() const { return feed->rig(); }
    const kit::MilkPanelNodes& mp() const { return feed->milk().nodes(); }
    const kit::MilkSteps& steps() const { return feed->milk().steps(); }
    const kit::HighChairNodes& sn() const { return feed->seating().nodes(); }
    const kit::HighChairState& ss() const { return feed->seating().state(); }

    static Vec2 at(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }
    // The finger for a thing carried at `carry` from it to stand on `target`.
    static Vec2 fingerFor(Vec2 target, Vec2 carry) { return target - carry; }
    Vec2 inPanel(Vec2 p) const { return mp().panel->convertToWorldSpace(p); }
    Vec2 mouth() const { return at(n().bottleInMouth); }
    Vec2 lips() const { return at(rig().normalLips); }
    Vec2 food() const { return at(n().foodOnMouth); }

    void drag(Vec2 from, Vec2 to, int moves = 1) {
        h.down(from);
        for (int i = 0; i < moves; ++i) h.move(to);
        h.up(to);
    }

    // --- bib and milk ------------------------------------------------------------
    void putOnBib() { drag(at(n().bibIcon), fingerFor(at(n().bibOnBaby), feed::kBibCarry)); }
    void feederToMouth() { drag(at(n().feederPanel), fingerFor(mouth(), feed::kFeederCarry)); }
    void openMilkPanel() {
        feederToMouth();
        h.advance(0.3);
    }
    void pourAt(const Sprite* part) { drag(h.centreOf(part), inPanel(kit::MilkGame::kBottleMouth) + Vec2{30, -30}); }
    // `flicks` upward steps of 40 points with the bottle in hand (Feed time holds it under the finger).
    void shake(int flicks) {
        const Vec2 from = h.centreOf(mp().emptyBottle);
        h.down(from);
        for (int i = 0; i < flicks; ++i) {
            h.move(from - Vec2{0, 40});
            h.move(from);
        }
        h.up(from);
    }
    // Every step of the milk game from a closed panel: the milk is made and the panel closes.
    void makeMilk() {
        openMilkPanel();
        pourAt(mp().powderBox);
        h.advance(5.6);
        h.tap(h.centreOf(mp().cap));
        pourAt(mp().openBottle);
        h.advance(4.1);
        drag(h.centreOf(mp().nipple), mp().emptyBottle->convertToWorldSpace(mp().fittedNipple->position()) + Vec2{40, -40});
        h.advance(2.1);
        shake(51);
        h.advance(0.6);
    }
    // The bib on, the milk made and drunk: the tissue wish shows.
    void firstFeed() {
        putOnBib();
        makeMilk();
        feederToMouth();
        h.advance(3.8);
    }

    // The first feed and its wipe, which sets the random turn; then wishes
    // drawn on seeded numbers until one is the milk with crying.
    void firstFeedThenCryForMilk() {
        firstFeed();
        wipe();
        h.advance(1);
        engine::random::seed(20240612);
        for (int i = 0; i < 12 && !crying(); ++i) feed->ShowRandomThinking();
        h.advance(0.8);
    }

    // --- tissue -------------------------------------------------------------------
    // The tissue taken from its box and moved over the mouth `moves` times.
    void wipe(int moves = 51) {
        h.down(at(n().tissueBox));
        const Vec2 finger = fingerFor(food(), feed::kTissueCarry);
        for (int i = 0; i < moves; ++i) h.move(finger + Vec2{static_cast<float>(i % 2), 0});
        h.up(finger);
    }

    // --- cookies ------------------------------------------------------------------------
    void tapCookiePanel() { h.tap(at(n().cookiePanel)); }
    // The tray down (0.5 s) and the named cookie wished.
    void openTray() {
        tapCookiePanel();
        h.advance(0.6);
    }
    Sprite* trayCookie(int cookie) const { return feed->cookies()[static_cast<size_t>(cookie - 1)]; }
    // A cookie taken from the tray and carried to the lips.
    void giveCookie(int cookie) {
        h.down(at(trayCookie(cookie)));
        h.move(lips());
        h.up(lips());
    }

    // --- fruit ------------------------------------------------------------------------
    void openChooser() {
        h.tap(at(feed->fruit().fruitPanel()));
        h.advance(0.3);
    }
    void chooseFruit(Fruit fruit) {
        openChooser();
        h.tap(at(feed->fruitChooser().icons()[static_cast<size_t>(fruit) - 1]));
        h.advance(0.3);
    }
    void swipe(const engine::Node* from, const engine::Node* to) {
        h.down(at(from));
        h.move(at(from));
        h.move(at(to));
        h.up(at(to));
    }
    // The apple chosen, cut three times; its board closes after 1 s and the plate shows.
    void cutApple() {
        chooseFruit(Fruit::Apple);
        for (int i = 0; i < 3; ++i) swipe(feed->fruit().apple().nodes().startBox, feed->fruit().apple().nodes().endBox);
        h.advance(1.3);
    }
    // The first piece on the plate carried to the lips (pieces sit up and left of the finger).
    void eatPiece(Fruit fruit) {
        const Sprite* piece = feed->fruit().plate(fruit).pieces().front();
        h.down(at(piece));
        h.move(lips() + Vec2{75, -75});
        h.up(lips() + Vec2{75, -75});
    }

    // --- what shows ----------------------------------------------------------------------
    // The wish whose picture shows, by name ("" when none; "+" between several).
    std::string wishShown() const {
        std::string shown;
        const auto add = [&](const Sprite* icon, const std::string& name) {
            if (icon && icon->isVisible()) shown += shown.empty() ? name : "+" + name;
        };
        add(n().milkWish, "milk");
        add(n().tissueWish, "tissue");
        add(n().fruitWish, "fruit");
        if (n().cookieWish && n().cookieWish->isVisible()) {
            const std::string picture = n().cookieWish->pictureName();
            add(n().cookieWish, picture == "FeedingTime/panel_cookies.png" ? "cookies" : "cookie " + picture.substr(picture.size() - 5, 1));
        }
        return shown;
    }
    bool crying() const {
        return rig().surprisedLips->isVisible() && n().tears.left->isVisible() && n().tears.right->isVisible();
    }
    bool played(const std::string& file) const {
        const auto all = h.effects();
        return std::find(all.begin(), all.end(), file) != all.end();
    }
    int countPlayed(const std::string& file) const {
        const auto all = h.effects();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }
    int countNodes() const { return support::countNodes(h.scene()); }

    FeedingScene* feed = nullptr;
};

}  // namespace feedtest
