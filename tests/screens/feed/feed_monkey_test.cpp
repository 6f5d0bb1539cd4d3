// Ten minutes of random play on the Feed-time screen from the baby on the
// floor, driven in-process: the screen must not fault, its node tree must keep its size (the milk panel,
// the fruit and the cookie wish are replaced, never added to; one cookie at
// most is in the hand) and the delayed work must stay bounded.
#include <utility>

#include "FeedFixture.h"
#include "support/RandomFingers.h"

namespace {

using engine::Vec2;
using feedtest::FeedTest;
using kit::Fruit;

class FeedMonkey : public support::RandomFingers {
public:
    FeedMonkey(support::ScreenHarness& h, const FeedingScene* feed, uint64_t seed) : RandomFingers(h, seed), feed_(feed) {}

    void gesture() {
        const double pick = uniform();
        if (pick < 0.55) {
            play();
        } else if (pick < 0.75) {
            tap(uniform() < 0.7 ? somewhereToTouch() : anywhere());
        } else if (pick < 0.88) {
            dragAnywhere(between(3, 60));
        } else {
            lateFinger([this] { return somewhereToTouch(); });
        }
        h_.ticks(uniform() < 0.9 ? between(0, 20) : between(60, 150));
    }

private:
    static Vec2 at(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }
    const FeedNodes& n() const { return feed_->nodes(); }
    const kit::MilkPanelNodes& m() const { return feed_->milk().nodes(); }
    const kit::FruitGames& fruit() const { return feed_->fruit(); }

    Vec2 somewhereToTouch() {
        std::vector<Vec2> spots{at(n().bibIcon), at(n().feederPanel), at(n().tissueBox), at(n().cookiePanel),
                                at(n().cookieTrayOk), at(fruit().fruitPanel()), at(feed_->fruitChooser().closeButton()),
                                at(fruit().apple().nodes().close), at(fruit().orange().nodes().close), at(m().close),
                                at(m().cap), at(m().powderBox), at(m().nipple), at(m().emptyBottle)};
        for (const engine::Sprite* icon : feed_->fruitChooser().icons()) spots.push_back(at(icon));
        for (const auto& cookie : feed_->cookies()) spots.push_back(at(cookie));
        for (Fruit f : {Fruit::Apple, Fruit::Banana, Fruit::Orange})
            for (const auto& piece : fruit().plate(f).pieces()) spots.push_back(at(piece));
        return jitter(pickFrom(spots), 8);
    }

    // Something taken where it lies and carried to where it does something.
    void play() {
        const Vec2 pour = m().panel->convertToWorldSpace(kit::MilkGame::kBottleMouth) + Vec2{30, -30};
        const Vec2 lips = at(feed_->rig().normalLips);
        const engine::Sprite* line = fruit().banana().nodes().lines[static_cast<size_t>(fruit().banana().currentLine())];
        const kit::HighChairNodes& seat = feed_->seating().nodes();
        switch (between(0, 15)) {
            case 0: drag(at(n().bibIcon), at(n().bibOnBaby) - feed::kBibCarry, between(3, 30)); break;
            case 1: drag(at(n().feederPanel), at(n().bottleInMouth) - feed::kFeederCarry, between(3, 30)); break;
            case 2: drag(at(m().powderBox), pour, between(3, 30)); break;
            case 3: drag(at(m().openBottle), pour, between(3, 30)); break;
            case 4:
                drag(at(m().nipple), m().emptyBottle->convertToWorldSpace(m().fittedNipple->position()) + Vec2{40, -40},
                     between(3, 30));
                break;
            case 5: shake(at(m().emptyBottle), between(5, 60)); break;
            case 6: scrub(at(n().tissueBox), at(n().foodOnMouth) - feed::kTissueCarry, between(10, 80)); break;
            case 7: {
                // One draw a statement: C++ leaves argument order open (see RandomFingers).
                const int moves = between(3, 30);
                drag(at(feed_->cookies()[static_cast<size_t>(between(0, 3))]), lips, moves);
                break;
            }
            case 8: drag(at(fruit().apple().nodes().startBox), at(fruit().apple().nodes().endBox), between(2, 10)); break;
            case 9: drag(at(fruit().orange().nodes().startBox), at(fruit().orange().nodes().endBox), between(2, 10)); break;
            case 10: drag(at(line->childByTag(1)), at(line->childByTag(2)), between(2, 10)); break;
            case 11: {
                const int moves = between(3, 30);
                drag(somewhereToTouch(), lips + Vec2{75, -75}, moves);
                break;
            }
            case 12: drag(at(feed_->rig().body), kit::HighChairSeating::kSeatPoint, between(3, 30)); break;
            case 13: {
                const int ticks = between(10, 150);
                hold(at(seat.clips[static_cast<size_t>(between(0, 2))]), ticks);
                break;
            }
            case 14: drag(at(seat.tray), kit::HighChairSeating::kTrayOnChair, between(3, 30)); break;
            default: tap(at(seat.closeButton)); break;
        }
    }

    // A finger held still for a while (a belt being pulled).
    void hold(Vec2 p, int ticks) {
        down(p);
        h_.ticks(ticks);
        h_.up(p);
    }

    const FeedingScene* feed_;
};

TEST_F(FeedTest, TenMinutesOfRandomPlayKeepTheScreenBounded) {
    startFeed(2, false);
    const int fixed = countNodes();
    FeedMonkey monkey(h, feed, 20240615);
    constexpr double kSeconds = 10 * 60;
    constexpr double kCheckEvery = 30;
    const double start = h.time();
    double nextCheck = start + kCheckEvery;
    int mostNodes = 0;
    size_t mostActions = 0;
    while (h.time() < start + kSeconds) {
        monkey.gesture();
        ASSERT_EQ(h.screenName(), "FeedingScene");
        mostNodes = std::max(mostNodes, countNodes());
        if (h.time() >= nextCheck) {
            nextCheck += kCheckEvery;
            // With every finger up and the timed steps run out, nothing is in hand.
            h.advance(2);
            EXPECT_LE(countNodes(), fixed + 1) << "after " << h.time() << " s";
            EXPECT_EQ(n().feederPanel->tag(), 0);
            EXPECT_EQ(n().tissue->tag(), 0);
            EXPECT_FALSE(n().draggedBib->isVisible());
            mostActions = std::max(mostActions, engine::Director::instance().actionManager().size());
        }
    }
    EXPECT_LE(mostNodes, fixed + 1);  // the cookie in the hand
    EXPECT_LT(mostActions, 200u);
    // The run did reach the busy parts of the screen.
    EXPECT_FALSE(ss().trayOff);
    EXPECT_GT(countPlayed("sounds/milk sucking sound.mp3"), 0);
    EXPECT_GT(countPlayed("sounds/task complete task.mp3"), 2);
    EXPECT_GT(countPlayed("sounds/mom care_eat.mp3"), 0);
    EXPECT_GT(countPlayed("sounds/wrongcookie.mp3"), 0);
}

}  // namespace
