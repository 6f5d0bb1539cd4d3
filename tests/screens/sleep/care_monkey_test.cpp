// Ten minutes of random play on the Sleep-time screen, driven in-process:
// the screen must not fault, the nodes it keeps must stay the same in number
// (toys, pacifiers, the powder box and the milk panel are replaced, never
// added to) and the delayed work must stay bounded.
#include "CareFixture.h"
#include "support/RandomFingers.h"

namespace {

using caretest::CareTest;
using engine::Vec2;

// Plays at random on the real screen, half of the time with moves that can get somewhere, so that
// long chains such as making the milk are completed by chance. The base is private, which leaves
// gesture() as the one way in.
class CareMonkey : support::RandomFingers {
public:
    CareMonkey(support::ScreenHarness& h, const CareScene* care, uint64_t seed) : RandomFingers(h, seed), care_(care) {}

    // Makes one move and then waits. Of all moves, half are tool tasks, 20% are taps, 15% drags
    // anywhere and 15% late fingers. Seven taps in ten aim at a known spot, which is 14% of all
    // moves.
    void gesture() {
        const double pick = uniform();
        if (pick < 0.5) play();
        else if (pick < 0.7) tap(uniform() < 0.7 ? somewhereToTouch() : anywhere());
        else if (pick < 0.85) dragAnywhere(between(3, 60));
        else lateFinger([this] { return somewhereToTouch(); });
        // Mostly short waits, so that moves fall into running animations; one in ten is long
        // enough for delayed work to come due.
        h_.ticks(uniform() < 0.9 ? between(0, 20) : between(60, 150));
    }

private:
    static Vec2 at(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }
    Vec2 onBody(Vec2 p) const { return care_->rig().body->convertToWorldSpace(p); }
    // Gathers the spots afresh on each call, because nodes move and toys and pacifiers are
    // replaced during play. Hidden nodes are included on purpose, since touching them must do no
    // harm either.
    Vec2 somewhereToTouch() {
        const CareNodes& n = care_->nodes();
        const kit::MilkPanelNodes& m = care_->milk().nodes();
        std::vector<Vec2> spots{at(n.feederPanel), at(n.toyPanel), at(n.pacifierBox), at(n.diaperPanel),
                                at(n.tissueBox), at(n.blanket) + Vec2{0, 20}, care::kLamp, care::kUpArrow,
                                care::kDownArrow, support::ScreenHarness::centreOf(n.toyListOk),
                                support::ScreenHarness::centreOf(n.gridClose),
                                support::ScreenHarness::centreOf(n.rightTapeOpen),
                                support::ScreenHarness::centreOf(n.leftTapeOpen),
                                support::ScreenHarness::centreOf(n.diaperChangeClose), at(n.toyInHand),
                                support::ScreenHarness::centreOf(m.close), support::ScreenHarness::centreOf(m.cap)};
        // There may be no pacifier in the mouth, so the pointer is tested before its place is
        // read.
        if (n.pacifierInMouth) spots.push_back(at(n.pacifierInMouth));
        for (const auto& toy : care_->toys()) spots.push_back(support::ScreenHarness::centreOf(toy));
        for (const auto& choice : care_->pacifiers()) spots.push_back(support::ScreenHarness::centreOf(choice));
        return jitter(pickFrom(spots), 8);
    }

    // A tool taken where it lies and carried to where it does something.
    void play() {
        const CareNodes& n = care_->nodes();
        const kit::MilkPanelNodes& m = care_->milk().nodes();
        const Vec2 carry{50, -50};
        // A held part hangs beside the finger, so the finger aims past the target by that offset
        // to bring the part itself onto the bottle's mouth.
        const Vec2 pour = m.panel->convertToWorldSpace(kit::MilkGame::kBottleMouth) + Vec2{30, -30};
        // The task is picked without asking whether its step is due; a step out of turn is part of
        // the test.
        switch (between(0, 9)) {
            // The bottle's position is already in screen coordinates. Targets that are children of
            // the body, as in cases 5, 7 and 8, go through onBody first.
            case 0: drag(at(n.feederPanel), n.bottleInMouth->position() + carry, between(3, 30)); break;
            case 1: drag(support::ScreenHarness::centreOf(m.powderBox), pour, between(3, 30)); break;
            case 2: drag(support::ScreenHarness::centreOf(m.openBottle), pour, between(3, 30)); break;
            case 3:
                drag(support::ScreenHarness::centreOf(m.nipple),
                     m.emptyBottle->convertToWorldSpace(m.fittedNipple->position()) + Vec2{40, -40}, between(3, 30));
                break;
            // Each flick adds 5 to the milk's opacity, so 51 reach 255. Letting go keeps the milk
            // so far, so several short goes can finish it.
            case 4: shake(support::ScreenHarness::centreOf(m.emptyBottle), between(5, 60)); break;
            case 5: scrub(at(n.tissueBox), onBody(n.milkOnMouth->position()) + carry, between(10, 100)); break;
            case 6: drag(at(n.toyPanel), n.toyDropMarker->position() + carry, between(3, 30)); break;
            case 7: drag(at(n.pacifierBox), onBody(care_->rig().normalLips->position()) + carry, between(3, 30)); break;
            case 8: drag(at(n.diaperPanel), onBody(n.dirtyDiaper->position()) + carry, between(3, 30)); break;
            default: tap(somewhereToTouch()); break;
        }
    }

    const CareScene* care_;
};

TEST_F(CareTest, TenMinutesOfRandomPlayKeepTheScreenBounded) {
    startCare(3);
    // Counted after the opening, as the number to which the screen must return at each check.
    const int fixed = countNodes();
    // A fixed seed repeats the same choices, so a failure can be played again.
    CareMonkey monkey(h, care, 20240611);
    constexpr double kSeconds = 10 * 60;
    constexpr double kCheckEvery = 30;
    const double start = h.time();
    double nextCheck = start + kCheckEvery;
    int mostNodes = 0;
    size_t mostActions = 0;
    while (h.time() < start + kSeconds) {
        monkey.gesture();
        ASSERT_EQ(h.screenName(), "CareScene");
        mostNodes = std::max(mostNodes, countNodes());
        if (h.time() >= nextCheck) {
            // Steps on from the planned time and not from the current one, so a long gesture does
            // not push the later checks back.
            nextCheck += kCheckEvery;
            // Once a chosen toy has landed, only the built nodes remain.
            h.advance(1.5);
            EXPECT_EQ(countNodes(), fixed) << "after " << h.time() << " s";
            // Measured at the checks only, after the pause, so it shows work that piles up and not
            // a short peak.
            mostActions = std::max(mostActions, engine::Director::instance().actionManager().size());
        }
    }
    EXPECT_LE(mostNodes, fixed + 1);  // a toy in flight
    EXPECT_LT(mostActions, 200u);
    // The run did reach the busy parts of the screen.
    EXPECT_GT(countPlayed("sounds/milk sucking sound.mp3"), 0);
    // Guards against a run that passes because nothing happened. Finishing the milk plays this
    // sound once, so more than two means that several tasks were completed.
    EXPECT_GT(countPlayed("sounds/task complete task.mp3"), 2);
    EXPECT_GT(countPlayed("sounds/baby care_rattle1.mp3"), 0);
}

}  // namespace
