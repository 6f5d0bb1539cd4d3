// A tiny screen and application of the tests' own, so the runner and the trace
// can be checked against known behaviour: the probe records every touch set it
// gets and answers touches in fixed places with sounds, host calls, settings,
// log lines and a scene change.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/TraceJson.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"

namespace probe {

struct Received {
    engine::TouchPhase phase;
    uint64_t tick;
    std::vector<engine::Touch> touches;
};

class ProbeScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static ProbeScene* create();
    bool init() override;

    void onTouchesBegan(const engine::TouchSet& t) override;
    void onTouchesMoved(const engine::TouchSet& t) override { record(engine::TouchPhase::Moved, t); }
    void onTouchesEnded(const engine::TouchSet& t) override { record(engine::TouchPhase::Ended, t); }

    // Everything every probe received, in order.
    static std::vector<Received>& received();

private:
    void record(engine::TouchPhase phase, const engine::TouchSet& t);
};

// Registers the probe as "ProbeScene" (activity 5) while it lives.
struct Registration {
    Registration();
    ~Registration();
};

// Launches into the probe and follows the app into the background like the game.
class ProbeApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// A fresh folder under the test's temporary directory, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& s) const { return path_ / s; }

private:
    std::filesystem::path path_;
};

// Every line of a trace, parsed.
std::vector<desktop::Json> traceLines(const std::string& text);

}  // namespace probe
