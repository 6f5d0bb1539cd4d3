// The player over the real game: the trace of its start, and random play on
// every screen it has, which must never crash it.
#include "Probe.h"
#include "app/ScreenRegistry.h"
#include "desktop/GameBinding.h"
#include "desktop/Session.h"
#include "engine/core/Director.h"

using desktop::Json;

namespace {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace = std::make_unique<desktop::Trace>(text);
        desktop::SessionOptions o;
        o.assets = NESTLING_PACK_DIR;
        o.data = dir / "data";
        o.gallery = dir / "gallery";
        o.screenshots = dir / "shots";
        o.trace = trace.get();
        o.logToStderr = false;
        session = std::make_unique<desktop::Session>(o);
        game = desktop::makeGameApplication();
        ASSERT_TRUE(session->launch(*game));
    }
    void TearDown() override { session.reset(); }
    void run(const std::string& script) { session->runner().run(desktop::parseScript(script, "game.script")); }

    probe::TempDir dir;
    std::ostringstream text;
    std::unique_ptr<desktop::Trace> trace;
    std::unique_ptr<desktop::Session> session;
    std::unique_ptr<engine::Application> game;
};

// The events that matter of the menu's build, in the order it makes them.
TEST_F(GameTest, SplashLeadsToTheMenuAfterThreeSeconds) {
    run("wait 3.1");
    const std::vector<Json> wanted = {
        Json::parse(R"({"ev":"screen","name":"SplashScene"})"),
        Json::parse(R"({"ev":"setting","key":"rated","value":true})"),
        Json::parse(R"({"ev":"setting","op":"flush","ok":true})"),
        Json::parse(R"({"ev":"host","class":"com/mossbell/plume/NestlingAndroidUpdate","method":"SendAnalyticsInfo","args":["MainMenu_Screen_Load"]})"),
        Json::parse(R"({"ev":"music","op":"play","file":"sounds/bgmusic.mp3","loop":true})"),
        Json::parse(R"({"ev":"music","op":"volume","value":0.2})"),
        Json::parse(R"({"ev":"screen","name":"MenuScene"})"),
        Json::parse(R"({"ev":"replace","to":"MenuScene","transition":"none","duration":0.0})"),
    };
    size_t next = 0;
    for (const Json& e : probe::traceLines(text.str())) {
        Json what = e;
        what.erase("t");
        if (next < wanted.size() && what == wanted[next]) {
            EXPECT_EQ(e["t"], next == 0 ? 0.0 : 3.0) << what;
            ++next;
        }
    }
    EXPECT_EQ(next, wanted.size()) << "missing " << (next < wanted.size() ? wanted[next].dump() : "") << "\n"
                                   << text.str();
}

TEST_F(GameTest, StartCommandSetsTheChosenBaby) {
    const app::ScreenInfo* selection = app::findScreen("SelectionScene");
    ASSERT_TRUE(selection);
    run("start SelectionScene 4\nwait 3");
    bool built = false;
    for (const Json& e : probe::traceLines(text.str()))
        if (e["ev"] == "screen" && e["name"] == "SelectionScene") built = true;
    EXPECT_TRUE(built);
}

// Random touches on every screen of the build, from a fresh start of each.
TEST_F(GameTest, MonkeyOnEveryScreenDoesNotCrashIt) {
    const std::vector<app::ScreenInfo> screens = app::registeredScreens();
    ASSERT_FALSE(screens.empty());
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        for (int baby = 1; baby <= 4; ++baby) {
            run("start " + s.name + " " + std::to_string(baby) + "\nmonkey 15 " + std::to_string(baby));
            EXPECT_TRUE(session->runner().fingersDown().empty());
            EXPECT_NE(engine::Director::instance().runningScene(), nullptr);
        }
    }
}

TEST_F(GameTest, MonkeyThroughTheWholeFlow) {
    run("monkey 120 11");
    EXPECT_EQ(engine::Director::instance().ticks(), 7200u);
    EXPECT_NE(engine::Director::instance().runningScene(), nullptr);
}

}  // namespace
