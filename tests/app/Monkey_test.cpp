// Random touches over the navigation screens: nothing crashes, leaks or
// leads anywhere but to a known screen.
#include <gtest/gtest.h>

#include <set>

#include "support/ScreenTest.h"

namespace {

class MonkeyTest : public support::ScreenTest, public ::testing::WithParamInterface<const char*> {
protected:
    support::StubActivityScreens stubs;
};

TEST_P(MonkeyTest, RandomTouchesOnlyLeadToKnownScreens) {
    const std::set<std::string> known{"SplashScene", "MenuScene", "SceneSelection", "SelectionScene",
                                      "MotherCareScene", "BathScene", "CareScene", "CleaningScene",
                                      "RoomDecorationScene", "DressupScene", "FirstBirthDayScene", "FeedingScene"};
    // The screens' own random numbers stay seeded; the monkey draws from its own generator.
    uint64_t monkey = 12345;
    auto next = [&monkey](int range) {
        monkey = monkey * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((monkey >> 33) % static_cast<uint64_t>(range));
    };
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(h.start(GetParam()));
        for (int step = 0; step < 120; ++step) {
            const engine::Vec2 p{static_cast<float>(next(640)), static_cast<float>(next(960))};
            switch (next(4)) {
                case 0: h.down(p); break;
                case 1: h.move(p); break;
                case 2: h.up(p); break;
                default: h.tap(p); break;
            }
            h.ticks(1 + next(20));
            ASSERT_TRUE(known.count(h.screenName())) << h.screenName();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MonkeyTest,
                         ::testing::Values("SplashScene", "MenuScene", "SceneSelection", "SelectionScene"));

}  // namespace
