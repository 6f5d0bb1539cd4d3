// The script runner: touches in view coordinates, timing of taps and drags,
// application events, screen starts, the monkey, and commands that cannot run.
#include <map>
#include <set>

#include "SessionFixture.h"
#include "desktop/Monkey.h"
#include "desktop/Script.h"
#include "desktop/ScriptRunner.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"

using namespace probe;
using engine::TouchPhase;

namespace {

// Runs short scripts and reads back what ProbeScene received, each touch with the tick that
// delivered it. Time is counted in ticks, 60 to a second, and a lone down, move or up takes one
// tick, so expected totals can be worked out by adding up a script's commands. Script positions
// lie in a 640 x 960 space with y up, whatever the size of the view. The monkey is first played
// alone into a recording sink and then through the runner, and the last test uses a runner with no
// session at all.
class Runner : public SessionTest {};

TEST_F(Runner, TouchesReachTheEngineInViewCoordinates) {
    // At 320 x 480 a script unit is half a view unit and y is turned over: (100, 200) becomes x =
    // 100 / 2 = 50 and y = (960 - 200) / 2 = 380.
    startSession({320, 480});
    run("down 100 200\nmove 120 240\nup 120 240");
    const auto& r = ProbeScene::received();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].phase, TouchPhase::Began);
    // Half-size view, y down from the top.
    EXPECT_EQ(r[0].touches.at(0).locationInView, (engine::Vec2{50, 380}));
    EXPECT_EQ(r[0].touches.at(0).location, (engine::Vec2{100, 200}));
    EXPECT_EQ(r[1].touches.at(0).location, (engine::Vec2{120, 240}));
    EXPECT_EQ(r[1].touches.at(0).previousLocation, (engine::Vec2{100, 200}));
    EXPECT_EQ(r[2].phase, TouchPhase::Ended);
    // Each event is delivered by the tick that follows it, which then runs.
    EXPECT_EQ(r[0].tick, 0u);
    // Three events sent one after another are delivered by ticks 0, 1 and 2, which makes three
    // ticks run.
    EXPECT_EQ(r[2].tick, 2u);
    EXPECT_EQ(ticks(), 3u);
}

TEST_F(Runner, TapIsADownAndAnUpOneTickApart) {
    startSession();
    run("tap 30 40");
    const auto& r = ProbeScene::received();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].phase, TouchPhase::Began);
    EXPECT_EQ(r[1].phase, TouchPhase::Ended);
    EXPECT_EQ(r[1].touches.at(0).location, (engine::Vec2{30, 40}));
    EXPECT_EQ(r[1].tick - r[0].tick, 1u);
    // The down is delivered by the first tick and the up by the second; a tap adds no waiting of
    // its own.
    EXPECT_EQ(ticks(), 2u);
}

TEST_F(Runner, WaitAndFramesAdvanceGameTime) {
    startSession();
    run("wait 1.5\nframes 7\nwait 0");
    // 1.5 s is 90 ticks, the 7 frames make 97, and a wait of 0 adds none.
    EXPECT_EQ(ticks(), 97u);
}

TEST_F(Runner, DragMovesOncePerTickAndReachesTheEndOnTime) {
    startSession();
    run("drag 0 100 60 160 1");
    const auto& r = ProbeScene::received();
    ASSERT_EQ(r.size(), 62u);  // down, 60 moves, up
    // 60 units in 60 moves is one unit a move, so the first is at (1, 101). Points on the way are
    // computed fractions and get a tolerance, while the end point must be exact.
    EXPECT_NEAR(r[1].touches[0].location.x, 1, 1e-4);
    EXPECT_NEAR(r[1].touches[0].location.y, 101, 1e-4);
    EXPECT_EQ(r[60].phase, TouchPhase::Moved);
    EXPECT_EQ(r[60].touches[0].location, (engine::Vec2{60, 160}));
    EXPECT_EQ(r[60].tick - r[0].tick, 60u);  // one second after the down
    EXPECT_EQ(r[61].phase, TouchPhase::Ended);
    // The up comes where the last move already was, one tick later, so lifting the finger adds no
    // jump.
    EXPECT_EQ(r[61].touches[0].location, (engine::Vec2{60, 160}));
}

TEST_F(Runner, DragWithAMoveCountSpreadsTheMovesEvenly) {
    startSession();
    run("drag 0 0 100 0 1 4");
    const auto& r = ProbeScene::received();
    ASSERT_EQ(r.size(), 6u);
    // Four moves over 60 ticks are 15 ticks and 25 units apart; the first comes after one
    // interval, not together with the down.
    const float xs[] = {25, 50, 75, 100};
    const uint64_t after[] = {15, 30, 45, 60};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(r[k + 1].touches[0].location.x, xs[k]) << k;
        EXPECT_EQ(r[k + 1].tick - r[0].tick, after[k]) << k;
    }
}

TEST_F(Runner, MoreMovesThanTicksShareTicks) {
    startSession();
    run("drag 0 0 100 0 0.05 6");  // 3 ticks for 6 moves
    const auto& r = ProbeScene::received();
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[6].touches[0].location.x, 100.f);
    // Two moves go to each of the 3 ticks, so the drag still takes the time it was given. With one
    // tick for the down and one for the up that makes 5.
    EXPECT_EQ(r[6].tick - r[0].tick, 3u);
    EXPECT_EQ(ticks(), 5u);
}

TEST_F(Runner, TouchesPutSeveralFingersInOneSet) {
    startSession();
    run("touches down 10 10 20 20 30 30\ntouches up 10 10 20 20 30 30");
    const auto& r = ProbeScene::received();
    ASSERT_EQ(r.size(), 2u);
    ASSERT_EQ(r[0].touches.size(), 3u);
    // Fingers in a touches command are numbered by their place from 0, so the third pair is finger
    // 2.
    EXPECT_EQ(r[0].touches[2].id, 2);
    EXPECT_EQ(r[0].touches[2].location, (engine::Vec2{30, 30}));
    EXPECT_TRUE(session->runner().fingersDown().empty());
}

TEST_F(Runner, BackgroundStopsTimeAndPausesSoundUntilForeground) {
    startSession();
    run("tap 50 480\nbackground\nwait 2");
    // Just the two ticks of the tap: the wait of 2 s in the background runs none. The wait after
    // foreground adds 60, giving 62.
    EXPECT_EQ(ticks(), 2u);
    EXPECT_TRUE(session->recordedAudio().effectsPaused());
    run("foreground\nwait 1");
    EXPECT_FALSE(session->recordedAudio().effectsPaused());
    EXPECT_EQ(ticks(), 62u);
}

TEST_F(Runner, StartSetsTheNavigationValuesAndReplacesTheScene) {
    startSession();
    run("start ProbeScene 3\nstart ProbeScene");
    ASSERT_EQ(navigation.size(), 2u);
    // The second value is the number in the script, and 1 when it is left out.
    EXPECT_EQ(navigation[0], (std::pair{5, 3}));
    EXPECT_EQ(navigation[1], (std::pair{5, 1}));
    int replaces = 0;
    for (const auto& e : events())
        if (e["ev"] == "replace") ++replaces;
    // One for each start command; the scene the session began with is not counted as a replace.
    EXPECT_EQ(replaces, 2);
}

// Started away from, an activity screen stops its sound effects as the game's
// own changes of screen do; the music plays on.
TEST_F(Runner, StartLeavesTheRunningActivityScreenLikeTheGame) {
    startSession();
    // Started here so that there is music which the change of screen could wrongly stop.
    engine::Audio::get().playMusic("sounds/bgmusic.mp3", true);
    run("tap 50 480");
    // Makes sure the tap really left a loop playing; otherwise the empty list after the start
    // would prove nothing.
    ASSERT_EQ(session->recordedAudio().loopingEffects(), std::vector<std::string>{"sounds/probe.mp3"});
    run("start ProbeScene");
    EXPECT_TRUE(session->recordedAudio().loopingEffects().empty());
    EXPECT_TRUE(session->recordedAudio().isMusicPlaying());
}

// A script, the line counted from 1 at which it must stop, and a part of the message expected
// there.
struct RunFault {
    const char* script;
    int line;
    const char* message;
};

class RunFaults : public SessionTest, public ::testing::WithParamInterface<RunFault> {};

TEST_P(RunFaults, StopTheRunAtTheirLine) {
    startSession();
    try {
        run(GetParam().script);
        // Reached when the script ran through without an error, which is a failure of the case. An
        // exception of another type is not caught here and fails the test as well.
        FAIL() << "ran: " << GetParam().script;
    } catch (const desktop::ScriptError& e) {
        EXPECT_EQ(e.line(), GetParam().line) << e.what();
        EXPECT_NE(e.message().find(GetParam().message), std::string::npos) << e.what();
    }
}

// A touches command numbers its fingers from 0, so it collides with a finger 0 put down earlier.
// The screenshot case uses /proc because no folder can be made there, not even by root.
INSTANTIATE_TEST_SUITE_P(
    Runner, RunFaults,
    ::testing::Values(RunFault{"wait 1\nmove 1 1", 2, "finger 0 is not down"},
                      RunFault{"up 1 1 3", 1, "finger 3 is not down"},
                      RunFault{"down 1 1\ndown 2 2", 2, "finger 0 is already down"},
                      RunFault{"down 1 1\ntouches down 5 5 6 6", 2, "finger 0 is already down"},
                      RunFault{"background\nbackground", 2, "already in the background"},
                      RunFault{"foreground", 1, "not in the background"},
                      RunFault{"background\ntap 1 1", 2, "in the background"},
                      RunFault{"background\nmonkey 1", 2, "in the background"},
                      RunFault{"down 1 1\nbackground", 2, "still down"},
                      RunFault{"start NoSuchScene", 1, "no screen named NoSuchScene"},
                      RunFault{"screenshot /proc/no/such/dir/x.png", 1, "screenshot: cannot create the folder /proc/no/such/dir"}));

// Records what the monkey sends, as the runner would deliver it.
struct RecordingSink : desktop::TouchSink {
    struct Event {
        TouchPhase phase;
        std::vector<desktop::FingerAt> fingers;
    };
    // The span is only a view of the caller's fingers, so they are copied. A touch counts as one
    // tick, so touches and pauses together add up to the monkey's time.
    void touch(TouchPhase phase, std::span<const desktop::FingerAt> f) override {
        events.push_back({phase, {f.begin(), f.end()}});
        ++ticks;
    }
    void advance(int64_t n) override { ticks += n; }
    std::vector<Event> events;
    int64_t ticks = 0;
};

TEST(Monkey, LiftsEveryFingerItPutsDownWithinItsTime) {
    // The small budgets are the edge cases: with 1 tick there is no room for both a down and an
    // up, so the monkey can only let time pass.
    for (int64_t budget : {1, 2, 3, 7, 600, 5000}) {
        for (uint64_t seed : {1u, 2u, 3u}) {
            RecordingSink sink;
            desktop::Monkey(seed).play(sink, budget);
            EXPECT_EQ(sink.ticks, budget) << budget;
            std::map<int, bool> down;
            for (const auto& e : sink.events) {
                for (const auto& f : e.fingers) {
                    // An id not seen before starts as false in the map. A Began therefore needs a
                    // finger that is up, and a move or an end needs one that is down.
                    EXPECT_EQ(down[f.id], e.phase != TouchPhase::Began) << "finger " << f.id;
                    down[f.id] = e.phase != TouchPhase::Ended;
                }
            }
            for (const auto& [id, d] : down) EXPECT_FALSE(d) << "finger " << id << " left down";
        }
    }
}

TEST(Monkey, PlaysEveryKindOfTouch) {
    RecordingSink sink;
    // 3600 ticks, one minute of play, which gives each kind of touch time to turn up for this
    // fixed seed.
    desktop::Monkey(4).play(sink, 60 * 60);
    int several = 0, late = 0, home = 0, moves = 0;
    std::set<int> down;
    for (const auto& e : sink.events) {
        if (e.phase == TouchPhase::Began) {
            if (e.fingers.size() > 1) ++several;
            if (!down.empty()) ++late;  // lands while another finger is down
            if (e.fingers[0].at == desktop::kHomeButton) ++home;
            // Added after the check for late landings, otherwise a landing would find its own
            // fingers already down.
            for (const auto& f : e.fingers) down.insert(f.id);
        }
        if (e.phase == TouchPhase::Moved) ++moves;
        if (e.phase == TouchPhase::Ended)
            for (const auto& f : e.fingers) down.erase(f.id);
        for (const auto& f : e.fingers) {
            EXPECT_TRUE(f.at.x >= 0 && f.at.x <= 640 && f.at.y >= 0 && f.at.y <= 960) << f.at.x << "," << f.at.y;
        }
    }
    EXPECT_GT(several, 0);
    EXPECT_GT(late, 0);
    EXPECT_GT(home, 0);
    EXPECT_GT(moves, 100);
}

TEST_F(Runner, MonkeyLeavesNoFingerDownAndKeepsToItsTime) {
    startSession();
    run("monkey 20 9");
    // 20 s at 60 ticks is 1200, to the tick; the 9 is the seed.
    EXPECT_EQ(ticks(), 1200u);
    EXPECT_TRUE(session->runner().fingersDown().empty());
    EXPECT_GT(ProbeScene::received().size(), 50u);
}

TEST_F(Runner, MonkeyWithTheSameSeedPlaysTheSameTouches) {
    // Plays a script in a fresh session and returns the phase and first finger's position of each
    // event. The list of received touches outlives the session, so it is copied out and then
    // cleared; without that the second run would also hold the touches of the first.
    auto play = [this](const char* script) {
        startSession();
        run(script);
        std::vector<std::pair<int, engine::Vec2>> seen;
        for (const auto& r : ProbeScene::received()) seen.push_back({static_cast<int>(r.phase), r.touches[0].location});
        session.reset();
        ProbeScene::received().clear();
        return seen;
    };
    const auto a = play("monkey 5 3");
    const auto b = play("monkey 5 3");
    const auto c = play("monkey 5 4");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// Without a session the runner drives whatever scene runs, with whatever
// audio and host the caller set up (the screen-test harness does this).
TEST(BareRunner, DrivesTheRunningScene) {
    Registration registration;
    // The Director is one instance for the whole process, so it is reset before use and again at
    // the end, to keep this scene and its ticks apart from other tests.
    engine::Director::instance().reset();
    engine::Director::instance().runWithScene(ProbeScene::scene());
    desktop::ScriptRunner runner(desktop::RunnerHooks{});
    runner.run(desktop::parseScript("tap 10 20\nwait 1\n"));
    ASSERT_EQ(ProbeScene::received().size(), 2u);
    EXPECT_EQ(ProbeScene::received()[0].touches[0].location, (engine::Vec2{10, 20}));
    // 2 ticks for the tap and 60 for the wait, the same count as with a session.
    EXPECT_EQ(engine::Director::instance().ticks(), 62u);
    EXPECT_THROW(runner.run(desktop::parseScript("background")), desktop::ScriptError);  // no application
    engine::Director::instance().reset();
}

}  // namespace
