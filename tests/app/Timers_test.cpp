// Schedules and actions start counting on the tick after the one they are
// made in, whatever makes them: a 5 s timer made at game time t fires at
// t + 5 exactly, from a build step (outside a tick or inside one), a touch
// handler (touches delivered between ticks or at the start of one), an
// action's call-back or a schedule's call-back.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Layer.h"
#include "support/ScreenTest.h"

namespace {

using engine::Director;

// What the timers made by one entry point did, in director ticks.
struct Probe {
    bool makeOnBuild = false;
    bool made = false;
    uint64_t madeAt = 0;  // the tick count the maker saw: its "now"
    std::vector<uint64_t> scheduleFired;
    std::vector<uint64_t> actionFired;
};
Probe* g_probe = nullptr;

uint64_t now() { return Director::instance().ticks(); }

// A repeating 5 s schedule and a 5 s delay ending in a call-back, both on `node`.
void makeTimers(engine::Node* node) {
    Probe* probe = g_probe;
    probe->made = true;
    probe->madeAt = now();
    node->schedule([probe](float) { probe->scheduleFired.push_back(now()); }, 5.0f, "probe");
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(5.0), engine::CallFunc::create([probe] { probe->actionFired.push_back(now()); })}));
}

class ProbeScreen : public engine::Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        setName("ProbeScreen");
        if (g_probe->makeOnBuild) makeTimers(this);
        setTouchEnabled(true);
        return true;
    }
    void onTouchesBegan(const engine::TouchSet&) override { makeTimers(this); }
};

engine::Scene* probeScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::createWithInit<ProbeScreen>());
    return scene;
}

struct EntryCase {
    const char* name;
    bool makeOnBuild;
    // Starts the probe screen and has the timers made from one entry point
    // (at once or later, within a second of game time).
    std::function<void(support::ScreenHarness&)> arrange;
};

TEST(Timers, CountFromTheTickAfterTheyAreMadeWhateverMadeThem) {
    const engine::Vec2 finger{320, 480};
    const auto started = [](support::ScreenHarness& h) { ASSERT_TRUE(h.start(&probeScene)); };
    const EntryCase cases[] = {
        {"build step outside a tick", true, [](support::ScreenHarness& h) { ASSERT_TRUE(h.start(&probeScene)); }},
        {"build step inside a tick", true,
         [](support::ScreenHarness& h) {
             h.advance(0.5);
             ASSERT_TRUE(h.startInTick(&probeScene));
         }},
        {"action call-back", false,
         [&](support::ScreenHarness& h) {
             started(h);
             engine::Node* screen = h.screen();
             screen->runAction(engine::Sequence::create(
                 {engine::DelayTime::create(0.5), engine::CallFunc::create([screen] { makeTimers(screen); })}));
         }},
        {"schedule call-back", false,
         [&](support::ScreenHarness& h) {
             started(h);
             engine::Node* screen = h.screen();
             screen->schedule(
                 [screen](float) {
                     screen->unschedule("once");
                     makeTimers(screen);
                 },
                 0.5f, "once");
         }},
        {"touch handler, touches between ticks", false,
         [&](support::ScreenHarness& h) {
             started(h);
             h.advance(0.5);
             h.tap(finger);
         }},
        {"touch handler, touches at the start of a tick", false,
         [&](support::ScreenHarness& h) {
             started(h);
             h.advance(0.5);
             Director& d = Director::instance();
             d.queueTouches(engine::TouchPhase::Began, {{1, d.convertToView(finger)}});
             d.queueTouches(engine::TouchPhase::Ended, {{1, d.convertToView(finger)}});
         }},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        support::ScreenHarness fresh;
        ASSERT_TRUE(fresh.hasAssetPack());
        Probe probe;
        probe.makeOnBuild = c.makeOnBuild;
        g_probe = &probe;
        c.arrange(fresh);
        fresh.advance(11.0);
        g_probe = nullptr;
        ASSERT_TRUE(probe.made);
        EXPECT_EQ(fresh.screenName(), "ProbeScreen");
        EXPECT_EQ(probe.scheduleFired, (std::vector<uint64_t>{probe.madeAt + 300, probe.madeAt + 600}));
        EXPECT_EQ(probe.actionFired, (std::vector<uint64_t>{probe.madeAt + 300}));
    }
}

}  // namespace
