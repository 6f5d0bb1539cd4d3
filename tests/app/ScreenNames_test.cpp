// Each screen's name is written once, in its registration: every registered
// screen's layer carries that name, and its build is announced once with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenRegistry.h"
#include "support/ScreenHarness.h"

namespace {

struct Announced {
    Announced() : id(app::addScreenBuiltListener([this](std::string_view n) { names.emplace_back(n); })) {}
    ~Announced() { app::removeScreenBuiltListener(id); }
    std::vector<std::string> names;
    int id;
};

TEST(ScreenNames, EveryScreenCarriesItsRegisteredName) {
    support::ScreenHarness h;
    const std::vector<app::ScreenInfo> screens = app::registeredScreens();
    ASSERT_FALSE(screens.empty());
    for (const app::ScreenInfo& info : screens) {
        SCOPED_TRACE(info.name);
        // A screen written the old way names itself; convert it.
        EXPECT_TRUE(info.named) << info.name << " is registered the old way: write app::registerScreen<"
                                << info.name << ">(\"" << info.name << "\", " << info.activity
                                << ") in screens/Registry.cpp and remove setName and app::notifyScreenBuilt from "
                                << "its init";
        Announced announced;
        ASSERT_TRUE(h.start(info.name));
        EXPECT_EQ(announced.names, std::vector<std::string>{info.name})
            << "the screen event must come once, from the registry (not also from the screen's init)";
        EXPECT_EQ(h.screenName(), info.name);
    }
}

}  // namespace
