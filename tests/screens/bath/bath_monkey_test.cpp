// Ten minutes of random play on the bath screen, driven in-process: the
// screen must not fault, and what it keeps on screen must stay bounded (the
// lather, at most three tub toys and a handful of floating bubbles; foam,
// rinsed lather, popped bubbles and explosions all go away).
#include <random>

#include "BathFixture.h"

namespace {

using bathtest::BathTest;
using engine::Vec2;

class BathMonkey {
public:
    BathMonkey(support::ScreenHarness& h, const BathScene* bath, uint64_t seed) : h_(h), bath_(bath), rng_(seed) {}

    // One gesture, then a pause.
    void gesture() {
        const double pick = uniform();
        if (pick < 0.45) dragTool();
        else if (pick < 0.65) tap(uniform() < 0.6 ? somewhereToTouch() : anywhere());
        else if (pick < 0.80) drag(anywhere(), anywhere(), between(3, 60));
        else lateFinger();
        h_.ticks(uniform() < 0.9 ? between(0, 20) : between(60, 150));
    }

private:
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    Vec2 jitter(Vec2 p, float by) {
        return {p.x + static_cast<float>(uniform() * 2 - 1) * by, p.y + static_cast<float>(uniform() * 2 - 1) * by};
    }
    // Anywhere but the home button, which would end the run.
    Vec2 anywhere() {
        while (true) {
            const Vec2 p{static_cast<float>(uniform() * 640), static_cast<float>(uniform() * 960)};
            if ((p - bath::kHomeButton).length() > 80) return p;
        }
    }
    // Fingers land anywhere but on the home button.
    static Vec2 away(Vec2 p) { return (p - bath::kHomeButton).length() > 80 ? p : p - Vec2{0, 160}; }
    void down(Vec2 p, int id = 1) { h_.down(away(p), id); }
    Vec2 onBody(Vec2 p) const { return bath_->rig().body->convertToWorldSpace(p); }

    Vec2 pickFrom(const std::vector<Vec2>& spots) {
        return spots[static_cast<size_t>(between(0, static_cast<int>(spots.size()) - 1))];
    }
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

    void tap(Vec2 p) {
        down(p);
        h_.ticks(between(0, 5));
        h_.up(p);
    }
    void drag(Vec2 from, Vec2 to, int moves) {
        down(from);
        for (int k = 1; k <= moves; ++k) {
            const float s = static_cast<float>(k) / static_cast<float>(moves);
            h_.move(jitter(from + (to - from) * s, 4));
            h_.ticks(1);
        }
        h_.up(to);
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
    // A second finger lands while the first is down and lifts before it.
    void lateFinger() {
        const Vec2 first = somewhereToTouch();
        down(first, 1);
        h_.ticks(between(1, 10));
        down(somewhereToTouch(), 2);
        const int moves = between(1, 20);
        for (int k = 0; k < moves; ++k) {
            h_.move(jitter(first, 30), 1);
            h_.ticks(1);
        }
        h_.up(first, 2);
        h_.up(first, 1);
    }

    support::ScreenHarness& h_;
    const BathScene* bath_;
    std::mt19937_64 rng_;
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
