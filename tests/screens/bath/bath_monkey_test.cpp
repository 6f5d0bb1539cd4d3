// Ten minutes of random play on the bath screen, driven in-process: the
// screen must not fault, and what it keeps on screen must stay bounded (the
// lather, at most three tub toys and a handful of floating bubbles; foam,
// rinsed lather, popped bubbles and explosions all go away).
#include "BathFixture.h"
#include "support/RandomFingers.h"

namespace {

using bathtest::BathTest;
using engine::Vec2;

class BathMonkey : support::RandomFingers {
public:
    BathMonkey(support::ScreenHarness& h, const BathScene* bath, uint64_t seed) : RandomFingers(h, seed), bath_(bath) {}

    // One gesture, then a pause.
    void gesture() {
        const double pick = uniform();
        if (pick < 0.45) dragTool();
        else if (pick < 0.65) tap(uniform() < 0.6 ? somewhereToTouch() : anywhere());
        else if (pick < 0.80) dragAnywhere(between(3, 60));
        else lateFinger([this] { return somewhereToTouch(); });
        h_.ticks(uniform() < 0.9 ? between(0, 20) : between(60, 150));
    }

private:
    Vec2 onBody(Vec2 p) const { return bath_->rig().body->convertToWorldSpace(p); }

    // Where the tools, toys, buttons and bubbles are.
    Vec2 somewhereToTouch() {
        const BathNodes& n = bath_->nodes();
        std::vector<Vec2> spots{bath::kSoap, bath::kTowel, bath::kShower, bath::kToothbrush, bath::kGlass,
                                bath::kShampooBottle, bath::kDuck, onBody(bath::kHairCrown.centre),
                                n.upArrow->convertToWorldSpace({20, 20}), bath::kDownArrowDesign,
                                n.okButton->convertToWorldSpace({45, 25})};
        for (const engine::Sprite* toy : n.panelToys) spots.push_back(support::ScreenHarness::centreOf(toy));
        for (const auto& b : bath_->floatingBubbles()) spots.push_back(b->position());
        for (const auto& t : bath_->tubToys()) spots.push_back(t->position());
        return jitter(pickFrom(spots), 8);
    }
    Vec2 carried(Vec2 target) const { return target + Vec2{75, -75}; }
    // A tool taken where it lies and carried to where it does something.
    std::pair<Vec2, Vec2> somethingToDo() {
        const BathNodes& n = bath_->nodes();
        const Vec2 teeth = bath_->rig().happyFace->convertToWorldSpace(n.teethDirt->position());
        const Vec2 toy = support::ScreenHarness::centreOf(n.panelToys[static_cast<size_t>(between(0, 5))]);
        const std::pair<Vec2, Vec2> plays[] = {
            {bath::kSoap, carried(onBody(bath::kSoapZone4.centre))},
            {bath::kSoap, carried(onBody(bath::kSoapZone1.centre))},
            {bath::kShower, onBody(bath::kSoapZone4.centre) - bath::kSprayFromHead},
            {bath::kTowel, carried(bath::kDrops[static_cast<size_t>(between(0, 9))])},
            {bath::kToothbrush, teeth + Vec2{97.6f, -16.4f}},
            {bath::kGlass, carried(onBody(bath_->rig().normalLips->position()))},
            {bath::kShampooBottle, carried(onBody(bath::kShampooOnHairInBody))},
            {onBody(bath::kHairCrown.centre), onBody(bath::kHairCrown.centre)},
            {bath::kDuck, bath::kTubArea + Vec2{37.5f, -37.5f}},
            {toy, {bath::kTubArea.x, toy.y}},
            {somewhereToTouch(), anywhere()},
        };
        const auto& play = plays[between(0, 10)];
        return {jitter(play.first, 6), jitter(play.second, 20)};
    }

    void dragTool() {
        const auto [from, to] = somethingToDo();
        drag(from, to, between(3, 40));
        // Linger and scrub where the tool arrived.
        const int scrub = uniform() < 0.5 ? between(0, 120) : 0;
        if (scrub > 0) {
            down(from);
            for (int k = 0; k < scrub; ++k) {
                h_.move(jitter(to, 12));
                h_.ticks(1);
            }
            h_.up(to);
        }
    }
    const BathScene* bath_;
};

TEST_F(BathTest, TenMinutesOfRandomPlayKeepTheScreenBounded) {
    startBath(2);
    // Everything but the lists the screen keeps is built once.
    auto fixedPart = [&] {
        return countNodes() - static_cast<int>(bath->soapBubbles().size() + bath->floatingBubbles().size() +
                                               bath->tubToys().size());
    };
    const int fixed = fixedPart();

    BathMonkey monkey(h, bath, 20240601);
    constexpr double kSeconds = 10 * 60;
    constexpr double kCheckEvery = 30;
    const double start = h.time();
    double nextCheck = start + kCheckEvery;
    int mostNodes = 0;
    size_t mostLather = 0;
    int toysInTub = 0;
    while (h.time() < start + kSeconds) {
        monkey.gesture();
        ASSERT_EQ(h.screenName(), "BathScene");
        mostNodes = std::max(mostNodes, countNodes());
        mostLather = std::max(mostLather, bath->soapBubbles().size());
        toysInTub = std::max(toysInTub, st().tubToyCount);
        if (h.time() >= nextCheck) {
            nextCheck += kCheckEvery;
            // Once foam, rinsed lather and pops have run out, only the kept lists remain.
            h.advance(2);
            EXPECT_EQ(fixedPart(), fixed) << "after " << h.time() << " s";
            EXPECT_LE(bath->soapBubbles().size(), 301u);
            EXPECT_LE(bath->tubToys().size(), 3u);
            EXPECT_LE(bath->floatingBubbles().size(), 6u);
            EXPECT_EQ(st().draggedToy, nullptr);
        }
    }
    // Lather, rinsing lather, brushing foam, bubbles, toys and the fixed nodes together.
    EXPECT_LE(mostNodes, fixed + 301 + 301 + 120 + 6 + 3 + 1);
    // The run did reach the busy parts of the screen.
    EXPECT_GT(mostLather, 50u);
    EXPECT_GT(toysInTub, 0);
    EXPECT_GT(countPlayed("sounds/shower.mp3"), 0);
    EXPECT_GT(countPlayed("sounds/baby bath_bubble pop 1.mp3") + countPlayed("sounds/baby bath_bubble pop 2.mp3"), 0);
}

}  // namespace
