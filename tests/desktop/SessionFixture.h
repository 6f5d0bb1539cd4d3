// A player session over the probe screen, with its trace kept in memory.
#pragma once

#include <memory>
#include <sstream>

#include "Probe.h"
#include "desktop/Session.h"
#include "desktop/TraceJson.h"
#include "engine/core/Director.h"

namespace probe {

// Runs a player session on the probe application and hands its trace back as parsed events. A test
// calls startSession() first, because run() uses the session made there. The options hold a plain
// pointer to the trace, so the trace must outlive the session, which TearDown() ends before any
// member is destroyed.
class SessionTest : public ::testing::Test {
protected:
    void startSession(engine::Size view = {640, 960}) {
        trace = std::make_unique<desktop::Trace>(traceText);
        desktop::SessionOptions o;
        o.assets = dir / "assets";
        o.data = dir / "data";
        o.gallery = dir / "gallery";
        o.screenshots = dir / "shots";
        o.view = view;
        o.trace = trace.get();
        o.logToStderr = false;
        o.setNavigation = [this](int activity, int baby) { navigation.push_back({activity, baby}); };
        session = std::make_unique<desktop::Session>(o);
        ASSERT_TRUE(session->launch(app));
    }
    void TearDown() override { session.reset(); }

    // Runs script text; ScriptErrors propagate.
    void run(const std::string& text) { session->runner().run(desktop::parseScript(text, "test.script")); }

    std::vector<desktop::Json> events() const { return traceLines(traceText.str()); }
    static uint64_t ticks() { return engine::Director::instance().ticks(); }

    // Declared first and so destroyed last: the probe stays registered until every other member is
    // gone.
    Registration registration;
    TempDir dir;
    ProbeApp app;
    std::ostringstream traceText;
    std::unique_ptr<desktop::Trace> trace;
    std::unique_ptr<desktop::Session> session;
    std::vector<std::pair<int, int>> navigation;
};

}  // namespace probe
