// Runs scripts against the engine: turns commands into ticks, touch events in
// view coordinates, application events, scene starts, dumps and screenshots.
//
// Runs in-process on the game thread, so tests and the screen-test harness can
// drive the game with the same scripts the player runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "desktop/Script.h"
#include "desktop/TouchSink.h"
#include "engine/core/Touch.h"

namespace engine {
class Application;
}

namespace desktop {

class Trace;

struct RunnerHooks {
    // Receives `background` and `foreground`; null makes those commands errors.
    engine::Application* app = nullptr;
    // Where `dump` and `screenshot` are reported; may be null.
    Trace* trace = nullptr;
    // Base of relative screenshot names.
    std::filesystem::path screenshotDir = ".";
    // Sets the navigation values for `start`: the screen's activity (0 for
    // screens that have none, which leaves the activity as it is) and the baby.
    std::function<void(int activity, int baby)> setNavigation;
    // Re-seeds every random source for `seed`.
    std::function<void(uint64_t seed)> reseed;
    // The seed the run started with; monkeys without a seed of their own derive theirs from it.
    uint64_t seed = 1;
    // Called after every tick (window play draws and keeps pace here); returns
    // false to stop the run.
    std::function<bool()> afterTick;
};

// Thrown out of run() when afterTick asked to stop.
struct RunStopped {};

// Checks what can be known before a run starts: every `start` names a
// registered screen. Throws ScriptError for the first line that does not.
void checkScript(const Script& script);

class ScriptRunner final : public TouchSink {
public:
    explicit ScriptRunner(RunnerHooks hooks);

    // Runs every command in order; throws ScriptError naming the line of a
    // command that cannot run, RunStopped when asked to stop.
    void run(const Script& script);
    void runCommand(const Command& command, const std::string& source = "script");

    // TouchSink: points in the design space, delivered in view coordinates.
    void touch(engine::TouchPhase phase, std::span<const FingerAt> fingers) override;
    void advance(int64_t ticks) override;

    // Screens whose build step succeeded during the run, in the order they
    // first did (for visit-unseen and the end-of-run summary).
    void noteScreenShown(std::string_view name);
    const std::vector<std::string>& screensShown() const { return shownInOrder_; }

    // Replaces the hook called after every tick.
    void setAfterTick(std::function<bool()> fn) { hooks_.afterTick = std::move(fn); }
    // The application that receives `background` and `foreground`.
    void setApplication(engine::Application* app) { hooks_.app = app; }
    bool inBackground() const { return background_; }
    // Fingers down, in the order they landed.
    const std::vector<FingerAt>& fingersDown() const { return down_; }
    const std::vector<std::filesystem::path>& screenshots() const { return screenshots_; }
    int64_t ticksRun() const { return ticks_; }

    // The file a screenshot name stands for.
    std::filesystem::path screenshotPath(const std::string& name) const;

private:
    void fail(const std::string& message) const;
    // Checks and queues one touch event without running the tick.
    void queue(engine::TouchPhase phase, std::span<const FingerAt> fingers);
    void tickOnce();
    int64_t ticksFor(double seconds) const;

    void drag(const cmd::Drag& d);
    void start(const cmd::Start& s);
    void screenshot(const std::string& name);
    void monkey(double seconds, uint64_t seed);
    void visitUnseen(double seconds);
    // Each monkey without a seed of its own plays other touches, the same on every run.
    uint64_t nextMonkeySeed() { return seed_ * 0x100000001B3ull + ++monkeys_; }

    RunnerHooks hooks_;
    std::vector<FingerAt>::iterator findDown(int id);

    std::vector<FingerAt> down_;
    std::vector<engine::TouchInput> inputs_;
    std::set<std::string, std::less<>> shown_;
    std::vector<std::string> shownInOrder_;
    std::vector<std::filesystem::path> screenshots_;
    bool background_ = false;
    int64_t ticks_ = 0;
    uint64_t monkeys_ = 0;
    uint64_t seed_ = 0;
    // The line being run, for messages.
    const std::string* source_ = nullptr;
    int line_ = 0;
};

}  // namespace desktop
