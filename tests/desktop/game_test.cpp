// The player over the real game: the trace of its start, and random play on
// every screen it has, which must never crash it.
#include <fstream>
#include <map>

#include "Probe.h"
#include "app/ScreenRegistry.h"
#include "desktop/GameBinding.h"
#include "desktop/Session.h"
#include "engine/core/Director.h"
#include "engine/media/TextureCache.h"

using desktop::Json;

namespace {

// Plays the real game from scripts and judges it by its trace, its runner and its screenshots. The
// fixture launches the game on the asset pack for each test, with a fresh data folder so that
// stored settings do not carry over, and run() passes script text to the session's runner. The
// final test does without the fixture and opens its own sessions, because it repeats one flow
// under different decoding options.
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
    // The application is declared after the session and would be destroyed before it, so the
    // session is ended here while the game still exists.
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
    // Looks for the wanted events as an ordered subsequence: others may come between them, but one
    // that arrives too early is not counted.
    size_t next = 0;
    for (const Json& e : probe::traceLines(text.str())) {
        Json what = e;
        // The time is removed so the rest can be compared whole; it is checked separately below.
        what.erase("t");
        if (next < wanted.size() && what == wanted[next]) {
            // The splash screen is built at time 0 and everything after it falls on the tick at 3
            // seconds.
            EXPECT_EQ(e["t"], next == 0 ? 0.0 : 3.0) << what;
            ++next;
        }
    }
    EXPECT_EQ(next, wanted.size()) << "missing " << (next < wanted.size() ? wanted[next].dump() : "") << "\n"
                                   << text.str();
}

TEST_F(GameTest, StartCommandSetsTheChosenBaby) {
    // Confirms the name is registered before the script relies on it.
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
            // The baby number is also the monkey's second argument, so the four runs on a screen
            // differ in both.
            run("start " + s.name + " " + std::to_string(baby) + "\nmonkey 15 " + std::to_string(baby));
            // A finger still down would carry over into the next screen's run.
            EXPECT_TRUE(session->runner().fingersDown().empty());
            EXPECT_NE(engine::Director::instance().runningScene(), nullptr);
        }
    }
}

TEST_F(GameTest, MonkeyThroughTheWholeFlow) {
    run("monkey 120 11");
    // 120 seconds at 60 ticks each make 7200, so the play must neither stop early nor run over.
    EXPECT_EQ(engine::Director::instance().ticks(), 7200u);
    EXPECT_NE(engine::Director::instance().runningScene(), nullptr);
}

// Decoding pictures ahead changes nothing a run shows: the same trace and the
// same screenshots with it off, with every picture ready before each tick, and
// with the workers racing the game.
TEST(GameRun, GoesTheSameWhetherPicturesAreDecodedAheadOrNot) {
    static constexpr const char* kFlow = R"(wait 5
tap 320 311
wait 1
screenshot activities.png
tap 323.0 680.3
wait 4
screenshot babies.png
tap 174.6 215.0
wait 3.5
screenshot bath.png
monkey 5 3
visit-unseen 0.5
)";
    struct Run {
        std::string trace;
        std::map<std::string, std::string> shots;
    };
    // Plays the flow once in its own folder and returns the trace and the screenshots as plain
    // data, which stay valid after the folder is deleted.
    auto play = [](bool ahead, bool readyEachTick) {
        probe::TempDir dir;
        std::ostringstream text;
        desktop::Trace trace(text);
        desktop::SessionOptions o;
        o.assets = NESTLING_PACK_DIR;
        o.data = dir / "data";
        o.gallery = dir / "gallery";
        o.screenshots = dir / "shots";
        o.trace = &trace;
        o.logToStderr = false;
        o.decodeAhead = ahead;
        {
            // The inner block ends the session before its output is read, so whatever it writes
            // while closing is included.
            desktop::Session session(o);
            const auto game = desktop::makeGameApplication();
            EXPECT_TRUE(session.launch(*game));
            // Proves the option took effect; otherwise the comparison could set two identical
            // modes against each other.
            EXPECT_EQ(engine::TextureCache::instance().decodeThreads() > 0, ahead);
            // Waiting after each tick means that pictures requested in one tick are decoded before
            // the next begins.
            if (readyEachTick)
                session.runner().setAfterTick([] {
                    engine::TextureCache::instance().finishDecoding();
                    return true;
                });
            session.runner().run(desktop::parseScript(kFlow, "flow.script"));
        }
        Run r;
        r.trace = text.str();
        // Each run has a different folder name, which would make equal traces differ. The loop
        // ends because the replacement does not contain the path.
        for (size_t at; (at = r.trace.find(dir.path().string())) != std::string::npos;)
            r.trace.replace(at, dir.path().string().size(), "DIR");
        for (const auto& f : std::filesystem::directory_iterator(dir / "shots")) {
            std::ifstream in(f.path(), std::ios::binary);
            r.shots[f.path().filename().string()].assign(std::istreambuf_iterator<char>(in), {});
        }
        return r;
    };
    const Run plain = play(false, false);
    // The script names three screenshots, so at least seven more must come from its other steps.
    // The bound also stops two empty sets from passing as equal.
    EXPECT_GE(plain.shots.size(), 10u);
    for (const auto& [ahead, ready] : {std::pair{true, true}, std::pair{true, false}}) {
        const Run r = play(ahead, ready);
        EXPECT_EQ(r.trace, plain.trace) << "ready each tick: " << ready;
        // Compared inside EXPECT_TRUE so that a difference does not print whole picture files.
        EXPECT_TRUE(r.shots == plain.shots) << "ready each tick: " << ready;
    }
}

}  // namespace
