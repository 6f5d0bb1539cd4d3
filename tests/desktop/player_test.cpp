// The player program run from the outside: exit statuses, messages naming bad
// options and lines, the trace file, and the built-in tour.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Probe.h"

using probe::TempDir;

namespace {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Player : public ::testing::Test {
protected:
    // Runs the player headless with its folders in the temporary directory.
    Result play(const std::string& args) { return launch(std::string(NESTLING_PLAYER_EXE) + " --headless", args); }

    // Window play on SDL's display-less video driver, stopped (as by closing
    // the window) after `seconds`.
    Result playWindowFor(int seconds, const std::string& args, const std::string& audioDriver = "dummy") {
        return launch("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=" + audioDriver + " DISPLAY=:none " + lsan() +
                          " timeout --preserve-status -s INT " + std::to_string(seconds) + " " + NESTLING_PLAYER_EXE,
                      args);
    }
    static std::string lsan() {
        return "LSAN_OPTIONS=suppressions=" + std::string(NESTLING_TEST_DIR) + "/sdl.lsan.supp:print_suppressions=0";
    }

    Result launch(const std::string& player, const std::string& args, bool withGallery = true) {
        // The placeholder pack unless the case names its own.
        const std::string assets = args.find("--assets") == std::string::npos ? " --assets " NESTLING_PACK_DIR : "";
        const std::string gallery = withGallery ? " --gallery " + (dir / "gallery").string() : "";
        const std::string cmd = player + " -q" + assets +
                                " --data " + (dir / "data").string() + gallery +
                                " --screenshots " + (dir / "shots").string() + " " + args + " >" +
                                (dir / "out").string() + " 2>" + (dir / "err").string();
        const int raw = std::system(cmd.c_str());
        Result r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(dir / "out");
        r.err = slurp(dir / "err");
        return r;
    }
    std::filesystem::path script(const std::string& name, const std::string& text) {
        const auto p = dir / name;
        std::ofstream(p) << text;
        return p;
    }

    TempDir dir;
};

TEST_F(Player, BadOptionsStopWithAMessage) {
    struct Case {
        const char* args;
        const char* message;
    };
    for (const Case& c : {Case{"--view 0x960", "--view"}, Case{"--view 640", "--view"},
                          Case{"--seed banana", "--seed"},
                          Case{"--seed -1", "--seed"}, Case{"--seed 18446744073709551616", "--seed"}, Case{"--no-such-option", "no-such-option"},
                          Case{"--script /no/such/file.script", "--script"},
                          // A value that is an option meant: no file called -q, a hint instead.
                          Case{"--trace -q", "--trace: '-q' looks like an option"},
                          Case{"--script --headless", "--script: '--headless' looks like an option"},
                          // Said in the order typed, with the option meant.
                          Case{"--scrpit x", "unknown option --scrpit (did you mean --script?)"},
                          // Which one was meant is not guessed.
                          Case{"--trace a.jsonl --trace b.jsonl", "--trace is given more than once"},
                          Case{"x", "'x' is not an option"}}) {
        const Result r = play(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
}

// Placeholders say what goes there; defaults, keys, the script language and the
// exit statuses are all in the help.
TEST_F(Player, HelpSaysWhatEachOptionTakesAndHowToPlay) {
    const Result r = play("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("TEXT"), std::string::npos) << r.out;
    for (const char* part : {"--script FILE", "--assets DIR", "--view WxH", "--seed N", "480x720", "F12", "Esc",
                             "monkey S [SEED]", "Exit status", "docs/player.md"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST_F(Player, BadScriptLineStopsBeforeAnythingRuns) {
    const auto s = script("bad.script", "wait 1\nscreenshot a.png\n  tap 10\n");
    const Result r = play("--script " + s.string() + " --trace " + (dir / "trace.jsonl").string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("bad.script:3: 'tap' takes 2 arguments"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "shots" / "a.png"));
}

TEST_F(Player, StartOfAScreenThisBuildLacksIsABadLine) {
    const auto s = script("s.script", "wait 1\nstart NoSuchScene\n");
    const Result r = play("--script " + s.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("s.script:2: no screen named NoSuchScene (this build has: SplashScene, MenuScene"),
              std::string::npos)
        << r.err;
}

// What can be known before the game starts stops the player before anything
// has run: the trace file (here holding an earlier trace) is not touched.
TEST_F(Player, RunsThatCannotGoRightStopBeforeAnythingRuns) {
    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    const auto ok = script("ok.script", "wait 1\n");
    const auto unknown = script("unknown.script", "wait 1\nstart NoSuchScene\n");
    const auto trace = dir / "trace.jsonl";
    const std::vector<Case> cases = {
        {"--assets /no/such/pack --script " + ok.string(), 1, "--assets: /no/such/pack does not exist"},
        {"--assets " + ok.string() + " --script " + ok.string(), 1, "is not a folder"},
        {"--script " + unknown.string(), 2, "unknown.script:2: no screen named NoSuchScene"},
        {"--script " + ok.string() + " --trace " + ok.string(), 2,
         "--trace: " + ok.string() + " is the script itself"},
    };
    for (const Case& c : cases) {
        std::ofstream(trace) << "earlier trace\n";
        const Result r = play(c.args + (c.args.find("--trace") == std::string::npos ? " --trace " + trace.string() : ""));
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(slurp(trace), "earlier trace\n") << c.args;
        EXPECT_EQ(slurp(ok), "wait 1\n") << c.args;
        EXPECT_FALSE(std::filesystem::exists(dir / "data" / "settings.txt")) << c.args;
    }
}

// A reader of the trace that goes away ends the run with a message, not a signal.
TEST_F(Player, ATraceReaderThatGoesAwayEndsTheRunWithAMessage) {
    const auto s = script("long.script", "wait 3.5\nmonkey 60\n");
    const std::string status = (dir / "status").string();
    const Result r = launch("(" + std::string(NESTLING_PLAYER_EXE) + " --headless",
                            "--script " + s.string() + " --trace - 2>" + (dir / "player-err").string() + "; echo $? >" +
                                status + ") | head -c 100");
    EXPECT_EQ(slurp(status), "1\n");
    const std::string err = slurp(dir / "player-err");
    EXPECT_NE(err.find("nestling_player: writing the trace failed (Broken pipe)"), std::string::npos) << err;
}

TEST_F(Player, CommandThatCannotRunFailsTheRun) {
    const auto s = script("s.script", "wait 0.1\nup 5 5\nwait 1\n");
    const Result r = play("--script " + s.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("s.script:2: finger 0 is not down"), std::string::npos) << r.err;
}

TEST_F(Player, ScriptRunToItsEndWritesItsTrace) {
    const auto s = script("ok.script", "wait 3.1\ndump menu\nscreenshot menu.png\n");
    const Result r = play("--script " + s.string() + " --view 320x480 --trace " + (dir / "t.jsonl").string());
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = probe::traceLines(slurp(dir / "t.jsonl"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front()["ev"], "screen");
    EXPECT_EQ(lines.front()["name"], "SplashScene");
    EXPECT_EQ(lines.back()["ev"], "screenshot");
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "menu.png"));
    EXPECT_NE(r.out.find("ran to its end"), std::string::npos) << r.out;
}

TEST_F(Player, TraceToStdoutKeepsStdoutPureJson) {
    const auto s = script("ok.script", "wait 0.5\n");
    const Result r = play("--script " + s.string() + " --trace -");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NO_THROW(probe::traceLines(r.out)) << r.out;
    EXPECT_NE(r.err.find("ran to its end"), std::string::npos);
}

TEST_F(Player, RunsRepeatExactly) {
    const auto s = script("m.script", "wait 3.5\ntap 320 311\nwait 1.5\nmonkey 8\n");
    play("--script " + s.string() + " --trace " + (dir / "a.jsonl").string());
    play("--script " + s.string() + " --trace " + (dir / "b.jsonl").string());
    play("--seed 99 --script " + s.string() + " --trace " + (dir / "c.jsonl").string());
    EXPECT_EQ(slurp(dir / "a.jsonl"), slurp(dir / "b.jsonl"));
    EXPECT_NE(slurp(dir / "a.jsonl"), slurp(dir / "c.jsonl"));
}

// The tour's photos (Dress-up's camera) stay in the data folder: a run nobody
// watches leaves nothing in the user's pictures folder.
TEST_F(Player, WithoutAScriptItPlaysTheTourAndSaysWhereTheScreenshotsAre) {
    const std::string home = (dir / "home").string();
    const Result r = launch("env -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR HOME=" + home + " " + NESTLING_PLAYER_EXE +
                                " --headless",
                            "--trace " + (dir / "tour.jsonl").string(), false);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("screenshots in " + (dir / "shots").string()), std::string::npos) << r.out;
    for (const char* shot : {"01-splash.png", "02-menu.png", "04-activities.png", "06-babies.png"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / shot)) << shot;
    EXPECT_FALSE(std::filesystem::exists(dir / "home" / "Pictures"));
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "gallery" / "Nestling-0001.png"));
    EXPECT_NE(r.out.find("Photo saved to " + (dir / "data" / "gallery" / "Nestling-0001.png").string()),
              std::string::npos)
        << r.out;

    // Every picture shows a screen that has arrived: taken a second or more
    // after the last change of screen ended (its slide included).
    double settled = 0;
    for (const auto& e : probe::traceLines(slurp(dir / "tour.jsonl"))) {
        if (e["ev"] == "replace") settled = e["t"].get<double>() + e["duration"].get<double>();
        if (e["ev"] == "screenshot") {
            EXPECT_GE(e["t"].get<double>() - settled, 1.0) << e["file"] << " is taken while its screen arrives";
        }
    }
}

TEST_F(Player, WindowPlayShowsTheScriptThenPlaysOn) {
    const auto s = script("w.script", "wait 0.5\nscreenshot w.png\n");
    const Result r = playWindowFor(3, "--script " + s.string() + " --view 240x360");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("playing on"), std::string::npos) << r.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "w.png"));
}

TEST_F(Player, ClosingTheWindowBeforeTheScriptEndsFailsTheRun) {
    const auto s = script("w.script", "wait 30\n");
    const Result r = playWindowFor(2, "--script " + s.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("closed before the script ran to its end"), std::string::npos) << r.err;
}

// The summary names the folders the screenshots went to, not the default one
// when a script wrote elsewhere.
TEST_F(Player, TheSummarySaysWhereTheScreenshotsWent) {
    const std::string elsewhere = (dir / "elsewhere").string();
    const auto only = script("only.script", "wait 0.1\nscreenshot " + elsewhere + "/a.png\nscreenshot " + elsewhere +
                                                "/b.png\n");
    Result r = play("--script " + only.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("2 screenshots in " + elsewhere + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find((dir / "shots").string()), std::string::npos) << r.out;

    const auto both = script("both.script", "wait 0.1\nscreenshot a.png\nscreenshot " + elsewhere + "/c.png\n");
    r = play("--script " + both.string());
    EXPECT_NE(r.out.find("1 screenshot in " + (dir / "shots").string() + ", 1 in " + elsewhere + "\n"),
              std::string::npos)
        << r.out;
}

// DISPLAY set with no server behind it (a stale ssh session): SDL would fall
// back to its offscreen driver and play a game nobody sees, so the player says
// so in one line and plays headless, as without a display.
TEST_F(Player, ADisplayWithNoServerPlaysHeadless) {
    const auto s = script("w.script", "wait 0.5\n");
    const Result r = launch("env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:987 " + lsan() + " timeout 20 " +
                                NESTLING_PLAYER_EXE,
                            "--script " + s.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Script ran to its end"), std::string::npos) << r.out;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("playing headless"), std::string::npos) << r.err;
}

// ALSA's own complaints (no sound card here) go to the log, which -q keeps off
// stderr; where ALSA finds a card it says nothing and this holds as well.
TEST_F(Player, TheSoundLibrarysMessagesStayOffStderr) {
    const auto s = script("w.script", "wait 0.2\n");
    const Result r = playWindowFor(2, "--script " + s.string(), "alsa");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

}  // namespace
