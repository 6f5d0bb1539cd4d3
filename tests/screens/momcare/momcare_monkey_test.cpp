// Ten minutes of random play on the mom-care screen, driven in-process: the
// screen must not fault, must not leave a tool stuck, and its node tree must
// keep its size (wiped sweat leaves, eaten fruit is rebuilt in place).
#include <utility>

#include "MomCareFixture.h"
#include "support/RandomFingers.h"

namespace {

using momcaretest::MomCareTest;
using engine::Vec2;
using kit::Fruit;

// Plays on the screen: tools carried to where they act, swipes down the cut
// lines, pieces to the mouth, taps on buttons, icons and pieces.
class MomCareMonkey : public support::RandomFingers {
public:
    MomCareMonkey(support::ScreenHarness& h, const MotherCareScene* mom, uint64_t seed)
        : RandomFingers(h, seed), mom_(mom) {}

    void gesture() {
        const double pick = uniform();
        if (pick < 0.5) {
            const auto [from, to] = somethingToDo();
            drag(from, to, between(3, 30));
            if (uniform() < 0.5) scrub(from, to, between(1, 150));
        } else if (pick < 0.7) {
            tap(uniform() < 0.7 ? somewhereToTouch() : anywhere());
        } else if (pick < 0.85) {
            dragAnywhere(between(3, 60));
        } else {
            lateFinger([this] { return somewhereToTouch(); });
        }
        h_.ticks(uniform() < 0.9 ? between(0, 20) : between(60, 150));
    }

private:
    // Down on `from`, then many moves around `at` (wiping and rubbing take many), a tick every third.
    void scrub(Vec2 from, Vec2 at, int moves) {
        down(from);
        for (int k = 0; k < moves; ++k) {
            h_.move(jitter(at, 10));
            if (k % 3 == 0) h_.ticks(1);
        }
        h_.up(at);
    }

    static Vec2 at(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }
    const MomCareNodes& n() const { return mom_->nodes(); }
    const kit::FruitGames& fruit() const { return mom_->fruit(); }

    // The tools, buttons, icons and pieces.
    Vec2 somewhereToTouch() {
        std::vector<Vec2> spots{at(n().towelPanel), at(n().stethoscopePanel), at(n().creamClosed), at(n().xrayTool),
                                at(fruit().fruitPanel()), at(mom_->chooser().closeButton()),
                                at(fruit().apple().nodes().close), at(fruit().orange().nodes().close),
                                kit::winCentre()};
        for (const engine::Sprite* icon : mom_->chooser().icons()) spots.push_back(at(icon));
        for (Fruit f : {Fruit::Apple, Fruit::Banana, Fruit::Orange})
            for (const auto& piece : fruit().plate(f).pieces()) spots.push_back(support::ScreenHarness::centreOf(piece));
        return jitter(pickFrom(spots), 8);
    }
    // A start and an end that do something: a tool to its spot, a swipe down a line.
    std::pair<Vec2, Vec2> somethingToDo() {
        const Vec2 mark = at(n().targetMark);
        const engine::Sprite* s = n().stethoscope;
        const Vec2 chest = s->convertToWorldSpace(n().chestPiece->position()) - s->position();
        std::vector<Vec2> drops{{300, 600}};
        for (const auto& drop : mom_->drops()) drops.push_back(at(drop));
        const engine::Sprite* line =
            fruit().banana().nodes().lines[static_cast<size_t>(fruit().banana().currentLine())];
        const Vec2 mouth = at(n().eatingFace) + Vec2{75, -75};
        const std::vector<std::pair<Vec2, Vec2>> plays{
            {at(n().towelPanel), pickFrom(drops)},
            {at(n().stethoscopePanel), mark - chest - momcare::kStethoscopeFromFinger},
            {at(n().creamClosed), at(n().creamBlob) - momcare::kCreamDropFromFinger},
            {at(n().creamBlob), at(n().creamBlob)},
            {at(n().xrayTool), XraySkeleton::kCircle - momcare::kXrayFromFinger - Vec2{60, 40}},
            {at(fruit().apple().nodes().startBox), at(fruit().apple().nodes().endBox)},
            {at(fruit().orange().nodes().startBox), at(fruit().orange().nodes().endBox)},
            {at(line->childByTag(1)), at(line->childByTag(2))},
            {somewhereToTouch(), mouth},
            {somewhereToTouch(), anywhere()},
        };
        const auto& play = plays[static_cast<size_t>(between(0, static_cast<int>(plays.size()) - 1))];
        return {jitter(play.first, 5), jitter(play.second, 12)};
    }

    const MotherCareScene* mom_;
};

TEST_F(MomCareTest, TenMinutesOfRandomPlayKeepTheScreenBounded) {
    startMomCare();
    auto fixedPart = [&] { return countNodes() - static_cast<int>(mom->drops().size()); };
    const int fixed = fixedPart();

    MomCareMonkey monkey(h, mom, 20240614);
    constexpr double kSeconds = 10 * 60;
    constexpr double kCheckEvery = 30;
    const double start = h.time();
    double nextCheck = start + kCheckEvery;
    int mostNodes = 0;
    while (h.time() < start + kSeconds) {
        monkey.gesture();
        ASSERT_EQ(h.screenName(), "MotherCareScene");
        mostNodes = std::max(mostNodes, countNodes());
        if (h.time() >= nextCheck) {
            nextCheck += kCheckEvery;
            // With every finger up and the timed steps run out, nothing is in hand or stuck.
            h.advance(4);
            EXPECT_EQ(fixedPart(), fixed) << "after " << h.time() << " s";
            EXPECT_LE(mom->drops().size(), 11u);
            EXPECT_TRUE(st().stethoscopeFree);
            EXPECT_EQ(n().towelPanel->tag(), 0);
            EXPECT_EQ(n().creamOpen->tag(), 0);
            EXPECT_EQ(n().xrayTool->tag(), 0);
            EXPECT_EQ(XraySkeleton::point, (Vec2{0, 0}));
            EXPECT_TRUE(h.audio().loopingEffects().empty());
        }
    }
    EXPECT_LE(mostNodes, fixed + 11);
    // The run did reach every treatment and the fruit.
    EXPECT_GT(countPlayed("sounds/heartbeat.mp3"), 0);
    EXPECT_GT(countPlayed("sounds/level 2_cream sound.mp3"), 0);
    EXPECT_GT(countPlayed("sounds/x_ray_revel.mp3"), 0);
    EXPECT_GT(countPlayed("sounds/NailParticles.mp3"), 0);
    EXPECT_GT(countPlayed("sounds/mom care_eat.mp3"), 0);
}

}  // namespace
