// Ten minutes of random play on the mom-care screen, driven in-process: the
// screen must not fault, must not leave a tool stuck, and its node tree must
// keep its size (wiped sweat leaves, eaten fruit is rebuilt in place).
#include <random>
#include <utility>

#include "MomCareFixture.h"

namespace {

using momcaretest::MomCareTest;
using engine::Vec2;
using kit::Fruit;

class MomCareMonkey {
public:
    MomCareMonkey(support::ScreenHarness& h, const MotherCareScene* mom, uint64_t seed) : h_(h), mom_(mom), rng_(seed) {}

    void gesture() {
        const double pick = uniform();
        if (pick < 0.5) dragTool();
        else if (pick < 0.7) tap(uniform() < 0.7 ? somewhereToTouch() : anywhere());
        else if (pick < 0.85) drag(anywhere(), anywhere(), between(3, 60));
        else lateFinger();
        h_.ticks(uniform() < 0.9 ? between(0, 20) : between(60, 150));
    }

private:
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    Vec2 jitter(Vec2 p, float by) {
        return {p.x + static_cast<float>(uniform() * 2 - 1) * by, p.y + static_cast<float>(uniform() * 2 - 1) * by};
    }
    static Vec2 away(Vec2 p) { return (p - kit::HomeButton::kPosition).length() > 80 ? p : p - Vec2{0, 160}; }
    Vec2 anywhere() { return away({static_cast<float>(uniform() * 640), static_cast<float>(uniform() * 960)}); }
    void down(Vec2 p, int id = 1) { h_.down(away(p), id); }
    static Vec2 at(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }
    const MomCareNodes& n() const { return mom_->nodes(); }
    const kit::FruitGames& fruit() const { return mom_->fruit(); }

    Vec2 pickFrom(const std::vector<Vec2>& spots) {
        return spots[static_cast<size_t>(between(0, static_cast<int>(spots.size()) - 1))];
    }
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
        const Vec2 drop = mom_->drops().empty() ? Vec2{300, 600} : at(mom_->drops()[static_cast<size_t>(
                                                                   between(0, static_cast<int>(mom_->drops().size()) - 1))]);
        const engine::Sprite* line =
            fruit().banana().nodes().lines[static_cast<size_t>(fruit().banana().currentLine())];
        const Vec2 mouth = at(n().eatingFace) + Vec2{75, -75};
        const std::pair<Vec2, Vec2> plays[] = {
            {at(n().towelPanel), drop},
            {at(n().stethoscopePanel), mark - chest - momcare::kStethoscopeFromFinger},
            {at(n().creamClosed), at(n().creamBlob) - momcare::kCreamDropFromFinger},
            {at(n().creamBlob), at(n().creamBlob)},
            {at(n().xrayTool), XraySkeleton::kCircle - Vec2{-45, 45} - Vec2{60, 40}},
            {at(fruit().apple().nodes().startBox), at(fruit().apple().nodes().endBox)},
            {at(fruit().orange().nodes().startBox), at(fruit().orange().nodes().endBox)},
            {at(line->childByTag(1)), at(line->childByTag(2))},
            {somewhereToTouch(), mouth},
            {somewhereToTouch(), anywhere()},
        };
        const auto& play = plays[between(0, 9)];
        return {jitter(play.first, 5), jitter(play.second, 12)};
    }

    void tap(Vec2 p) {
        down(p);
        h_.ticks(between(0, 5));
        h_.up(away(p));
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
        drag(from, to, between(3, 30));
        // Linger and scrub where the tool arrived (wiping and rubbing take many moves).
        const int scrub = uniform() < 0.5 ? between(0, 150) : 0;
        if (scrub == 0) return;
        down(from);
        for (int k = 0; k < scrub; ++k) {
            h_.move(jitter(to, 10));
            if (k % 3 == 0) h_.ticks(1);
        }
        h_.up(to);
    }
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
    const MotherCareScene* mom_;
    std::mt19937_64 rng_;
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
