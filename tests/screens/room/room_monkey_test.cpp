// Ten minutes of random play on the room-decoration screen, driven
// in-process: the screen must not fault, and its tree must stay the size it
// was built with plus at most one flown piece per category and the flown
// cradle front (replaced pieces, old fronts and old hit boxes all go away).
#include <random>

#include "RoomFixture.h"

namespace {

using roomtest::RoomTest;
using engine::Vec2;

class RoomMonkey {
public:
    RoomMonkey(support::ScreenHarness& h, const RoomDecorationScene* room, uint64_t seed)
        : h_(h), room_(room), rng_(seed) {}

    // One gesture, then a pause.
    void gesture() {
        const double pick = uniform();
        if (pick < 0.55) tap(somewhereToTouch());
        else if (pick < 0.70) dragSomewhere(between(3, 60));
        else if (pick < 0.85) tap(anywhere());
        else lateFinger();
        h_.ticks(uniform() < 0.8 ? between(0, 30) : between(40, 150));
    }

private:
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    Vec2 jitter(Vec2 p, float by) {
        return {p.x + static_cast<float>(uniform() * 2 - 1) * by, p.y + static_cast<float>(uniform() * 2 - 1) * by};
    }
    // Anywhere but the home button, which would end the run.
    static Vec2 away(Vec2 p) { return (p - kit::HomeButton::kPosition).length() > 80 ? p : p - Vec2{0, 160}; }
    Vec2 anywhere() { return away({static_cast<float>(uniform() * 640), static_cast<float>(uniform() * 960)}); }
    // The buttons, the choices on show and the lamp.
    Vec2 somewhereToTouch() {
        std::vector<Vec2> spots;
        for (const auto& b : room_->categoryButtons()) spots.push_back(support::ScreenHarness::centreOf(b));
        if (room_->currentList()) {
            for (const auto& c : *room_->currentList()) spots.push_back(support::ScreenHarness::centreOf(c));
        }
        spots.push_back(support::ScreenHarness::centreOf(room_->nodes().lampHitBox));
        return jitter(spots[static_cast<size_t>(between(0, static_cast<int>(spots.size()) - 1))], 30);
    }

    void tap(Vec2 p) {
        h_.down(away(p));
        h_.ticks(between(0, 5));
        h_.up(away(p));
    }
    // C++ leaves the order of a call's arguments open, so each draw is a
    // statement of its own, in the order the seed was tuned on.
    void dragSomewhere(int moves) {
        const Vec2 to = anywhere();
        drag(somewhereToTouch(), to, moves);
    }
    void drag(Vec2 from, Vec2 to, int moves) {
        h_.down(away(from));
        for (int k = 1; k <= moves; ++k) {
            const float s = static_cast<float>(k) / static_cast<float>(moves);
            h_.move(away(jitter(from + (to - from) * s, 4)));
            h_.ticks(1);
        }
        h_.up(away(to));
    }
    // A second finger lands while the first is down and lifts before it.
    void lateFinger() {
        const Vec2 first = away(somewhereToTouch());
        h_.down(first, 1);
        h_.ticks(between(1, 10));
        h_.down(away(somewhereToTouch()), 2);
        h_.ticks(between(0, 10));
        h_.up(first, 2);
        h_.up(first, 1);
    }

    support::ScreenHarness& h_;
    const RoomDecorationScene* room_;
    std::mt19937_64 rng_;
};

TEST_F(RoomTest, TenMinutesOfRandomPlayKeepTheRoomBounded) {
    startRoom(4);
    const int built = countNodes();
    auto flownPieces = [&] {
        int count = n().flyingFront ? 1 : 0;
        for (int c = 1; c <= room::kCategories; ++c) count += room->flying(c) ? 1 : 0;
        return count;
    };

    RoomMonkey monkey(h, room, 20240605);
    constexpr double kSeconds = 10 * 60;
    const double start = h.time();
    int nights = 0;
    int mostNodes = 0;
    std::array<bool, room::kCategories> changed{};
    while (h.time() < start + kSeconds) {
        const bool wasNight = room->isNight();
        monkey.gesture();
        ASSERT_EQ(h.screenName(), "RoomDecorationScene");
        ASSERT_EQ(countNodes(), built + flownPieces()) << "after " << h.time() << " s";
        mostNodes = std::max(mostNodes, countNodes());
        nights += !wasNight && room->isNight();
        for (int c = 1; c <= room::kCategories; ++c) {
            const std::string first = kit::pic(room::categoryInfo(c).piece, 1);
            changed[static_cast<size_t>(c - 1)] |= room->installed(c)->pictureName() != first;
        }
        ASSERT_EQ(room->installed(room::Lamps), n().lampHitBox->parent());
    }
    EXPECT_LE(mostNodes, built + room::kCategories + 1);
    // The run did reach every category and the lamp.
    for (int c = 1; c <= room::kCategories; ++c) EXPECT_TRUE(changed[static_cast<size_t>(c - 1)]) << c;
    EXPECT_GT(nights, 5);
    EXPECT_GT(countPlayed("sounds/magic_wand_for pimples.mp3"), 20);
}

}  // namespace
