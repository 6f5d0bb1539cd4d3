// The README's table of playable activities says what this build registers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ScreenRegistry.h"
#include "support/ScreenHarness.h"

namespace {

// Reads the README from the source directory given by the environment and compares its table with
// the screen registry, for activities 1 to 8.
TEST(ReadmeActivities, TheTableSaysWhichActivitiesThisBuildPlays) {
    const char* source = std::getenv("NESTLING_SOURCE_DIR");
    ASSERT_TRUE(source) << "NESTLING_SOURCE_DIR is not set";
    std::ifstream in(std::string(source) + "/README.md");
    ASSERT_TRUE(in) << "no README.md";
    std::stringstream text;
    text << in.rdbuf();
    support::ScreenHarness h;  // registers every screen
    for (int activity = 1; activity <= 8; ++activity) {
        const std::string screen(support::StubActivityScreens::nameOf(activity));
        std::istringstream lines(text.str());
        // Starts empty for each activity, so a missing row cannot pass on the previous one's text.
        // If several lines match, the last one counts.
        std::string line, row;
        while (std::getline(lines, line))
            if (line.starts_with("|") && line.find("`" + screen + "`") != std::string::npos) row = line;
        ASSERT_FALSE(row.empty()) << "README.md has no row for " << screen;
        const bool registered = app::findScreenForActivity(activity) != nullptr;
        // Comparing the two booleans catches both mistakes: a registered screen not marked
        // playable, and a playable mark without a registered screen.
        EXPECT_EQ(row.find("| playable |") != std::string::npos, registered)
            << screen << (registered ? " is in this build: mark it playable" : " is not in this build: mark it not yet");
    }
}

}  // namespace
