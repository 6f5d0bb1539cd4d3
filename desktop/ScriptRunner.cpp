// Running script commands.
#include "desktop/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "app/Navigation.h"
#include "app/ScreenRegistry.h"
#include "desktop/Monkey.h"
#include "desktop/Screenshot.h"
#include "desktop/Trace.h"
#include "desktop/TreeDump.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"

namespace desktop {
namespace {
engine::Director& director() { return engine::Director::instance(); }

const char* phaseName(engine::TouchPhase p) {
    switch (p) {
        case engine::TouchPhase::Began: return "down";
        case engine::TouchPhase::Moved: return "move";
        case engine::TouchPhase::Ended: return "up";
        case engine::TouchPhase::Cancelled: return "cancel";
    }
    return "?";
}

// Depends on the template parameter, so the static_assert in runCommand is evaluated only when
// that last branch is instantiated. A plain false there could be rejected even with every command
// handled.
template <class>
inline constexpr bool kAlwaysFalse = false;
}  // namespace

namespace {
// "no screen named X (this build has: A, B, ...)", so the message shows what would do.
std::string noScreenNamed(const std::string& name) {
    std::string known;
    for (const auto& r : app::registeredScreens()) known += (known.empty() ? "" : ", ") + r.name;
    return "no screen named " + name + (known.empty() ? "" : " (this build has: " + known + ")");
}
}  // namespace

// Looks only at registration. A registered screen without a scene factory passes here and is
// refused later by start(), once the run is under way.
void checkScript(const Script& script) {
    for (const Command& c : script.commands)
        if (const auto* s = std::get_if<cmd::Start>(&c.body); s && !app::findScreen(s->screen))
            throw ScriptError(script.source, c.line, noScreenNamed(s->screen));
}

// hooks_ is declared before seed_, so it is filled first and seed_ must read from hooks_, not from
// the parameter, which has been moved from by then.
ScriptRunner::ScriptRunner(RunnerHooks hooks) : hooks_(std::move(hooks)), seed_(hooks_.seed) {}

void ScriptRunner::noteScreenShown(std::string_view name) {
    // The set decides whether the name is new and the vector keeps the order; a repeated name
    // changes neither.
    if (shown_.insert(std::string(name)).second) shownInOrder_.emplace_back(name);
}

// Always throws, so callers rely on nothing after it running. Before the first runCommand there is
// no source, and the message reads "script:0: ...".
void ScriptRunner::fail(const std::string& message) const {
    throw ScriptError(source_ ? *source_ : std::string("script"), line_, message);
}

void ScriptRunner::run(const Script& script) {
    for (const Command& c : script.commands) runCommand(c, script.source);
}

int64_t ScriptRunner::ticksFor(double seconds) const {
    // Rounds to the nearest tick, so a short time can become none: with an interval of 1/60 s, 2.5
    // s gives 150 ticks and 0.005 s gives 0.
    return static_cast<int64_t>(std::llround(seconds / director().animationInterval()));
}

void ScriptRunner::tickOnce() {
    director().tick();
    ++ticks_;
    // The tick is already counted when the hook is asked. An empty hook never stops the run.
    if (hooks_.afterTick && !hooks_.afterTick()) throw RunStopped{};
}

void ScriptRunner::advance(int64_t ticks) {
    for (int64_t i = 0; i < ticks; ++i) tickOnce();
}

// Works in two passes: the first checks every finger and fills inputs_, the second updates down_.
// A failure in the first therefore leaves down_ as it was and queues nothing.
void ScriptRunner::queue(engine::TouchPhase phase, std::span<const FingerAt> fingers) {
    if (background_) fail("the app is in the background; touches need it in the foreground");
    // Kept between events, as the finger list is, so a touch allocates nothing.
    std::vector<engine::TouchInput>& inputs = inputs_;
    inputs.clear();
    for (const FingerAt& f : fingers) {
        const bool isDown = findDown(f.id) != down_.end();
        if (phase == engine::TouchPhase::Began && isDown)
            fail("finger " + std::to_string(f.id) + " is already down");
        if (phase != engine::TouchPhase::Began && !isDown)
            fail("finger " + std::to_string(f.id) + " is not down (" + phaseName(phase) + " needs a down first)");
        // down_ does not change during this pass, so two fingers with the same new id would both
        // pass the checks above; only this comparison catches them.
        for (const engine::TouchInput& earlier : inputs)
            if (earlier.id == f.id) fail("finger " + std::to_string(f.id) + " appears twice in one touch set");
        // The engine gets view coordinates, while down_ keeps the design-space point.
        inputs.push_back({f.id, director().convertToView(f.at)});
    }
    for (const FingerAt& f : fingers) {
        const auto it = findDown(f.id);
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) {
            // Erasing keeps the order of the remaining fingers, which fingersDown() promises.
            if (it != down_.end()) down_.erase(it);
        } else if (it != down_.end()) {
            it->at = f.at;
        } else {
            down_.push_back(f);
        }
    }
    director().queueTouches(phase, inputs);
}

// The iterator is invalid once down_ grows or shrinks, so queue() looks each finger up afresh.
std::vector<FingerAt>::iterator ScriptRunner::findDown(int id) {
    return std::find_if(down_.begin(), down_.end(), [id](const FingerAt& f) { return f.id == id; });
}

// Each touch set costs one tick, so a tap takes two.
void ScriptRunner::touch(engine::TouchPhase phase, std::span<const FingerAt> fingers) {
    queue(phase, fingers);
    tickOnce();
}

void ScriptRunner::runCommand(const Command& command, const std::string& source) {
    // Set before the command is visited, so that fail() names this line from any depth, including
    // touches a monkey sends back through touch().
    source_ = &source;
    line_ = command.line;
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, cmd::Wait>) {
                advance(ticksFor(c.seconds));
            } else if constexpr (std::is_same_v<T, cmd::Frames>) {
                advance(c.count);
            } else if constexpr (std::is_same_v<T, cmd::Finger>) {
                const FingerAt f[1] = {{c.id, c.at}};
                touch(c.phase, f);
            } else if constexpr (std::is_same_v<T, cmd::Fingers>) {
                std::vector<FingerAt> f;
                // Ids follow position, so a later move or up with two points addresses fingers 0
                // and 1.
                for (size_t i = 0; i < c.at.size(); ++i) f.push_back({static_cast<int>(i), c.at[i]});
                touch(c.phase, f);
            } else if constexpr (std::is_same_v<T, cmd::Tap>) {
                // Shares finger 0 with drag, so a tap fails while finger 0 is held down.
                const FingerAt f[1] = {{0, c.at}};
                touch(engine::TouchPhase::Began, f);
                touch(engine::TouchPhase::Ended, f);
            } else if constexpr (std::is_same_v<T, cmd::Drag>) {
                drag(c);
            } else if constexpr (std::is_same_v<T, cmd::Background>) {
                if (!hooks_.app) fail("there is no application to send to the background");
                if (background_) fail("the app is already in the background");
                // queue() refuses touches in the background, so a finger still down could not be
                // lifted there.
                if (!down_.empty()) fail("a finger is still down; lift it before going to the background");
                background_ = true;
                hooks_.app->applicationDidEnterBackground();
            } else if constexpr (std::is_same_v<T, cmd::Foreground>) {
                if (!hooks_.app) fail("there is no application to bring to the foreground");
                if (!background_) fail("the app is not in the background");
                background_ = false;
                hooks_.app->applicationWillEnterForeground();
            } else if constexpr (std::is_same_v<T, cmd::Start>) {
                start(c);
            } else if constexpr (std::is_same_v<T, cmd::Dump>) {
                if (hooks_.trace)
                    hooks_.trace->event("tree", {{"label", c.label}, {"root", dumpTree(director().runningScene())}});
            } else if constexpr (std::is_same_v<T, cmd::Screenshot>) {
                screenshot(c.file);
            } else if constexpr (std::is_same_v<T, cmd::Seed>) {
                // The monkey counter is not reset, so giving the same seed again does not repeat
                // the earlier monkeys' derived seeds.
                seed_ = c.value;
                if (hooks_.reseed) hooks_.reseed(c.value);
            } else if constexpr (std::is_same_v<T, cmd::Monkey>) {
                // nextMonkeySeed() advances the counter, so it is called only when the command has
                // no seed of its own.
                monkey(c.seconds, c.seed ? *c.seed : nextMonkeySeed());
            } else if constexpr (std::is_same_v<T, cmd::VisitUnseen>) {
                visitUnseen(c.seconds);
            } else {
                static_assert(kAlwaysFalse<T>, "command not handled");
            }
        },
        command.body);
}

// Takes one tick for the down, max(span, 1) for the moves and one for the up, given at least one
// move.
void ScriptRunner::drag(const cmd::Drag& d) {
    const int64_t span = ticksFor(d.seconds);
    const int64_t moves = d.moves ? *d.moves : std::max<int64_t>(span, 1);
    // Move k lands on tick round(k * span / moves) after the down, and no
    // earlier than the first tick after it; moves due on one tick share it.
    auto due = [&](int64_t k) {
        // With span 10 and 4 moves the ticks are 3, 5, 8 and 10; with span 2 and 4 moves they are
        // 1, 1, 2 and 2.
        const double t = static_cast<double>(k) * static_cast<double>(span) / static_cast<double>(moves);
        return std::max<int64_t>(1, static_cast<int64_t>(std::llround(t)));
    };
    FingerAt f[1] = {{0, d.from}};
    touch(engine::TouchPhase::Began, f);
    int64_t elapsed = 0;
    for (int64_t k = 1; k <= moves; ++k) {
        const int64_t at = due(k);
        // Stops one tick short, because the move must be queued before the tick it lands on. With
        // elapsed 3 and a move due on 5, one empty tick runs here.
        if (at - 1 > elapsed) {
            advance(at - 1 - elapsed);
            elapsed = at - 1;
        }
        const float s = static_cast<float>(k) / static_cast<float>(moves);
        // The last move uses the end point itself, so float rounding cannot leave the finger
        // slightly off.
        f[0].at = k == moves ? d.to : d.from + (d.to - d.from) * s;
        queue(engine::TouchPhase::Moved, f);
        // Holds the tick back while the next move is due on the same one, so both are queued
        // before it runs.
        if (k == moves || due(k + 1) != at) {
            tickOnce();
            elapsed = at;
        }
    }
    touch(engine::TouchPhase::Ended, f);
}

// Runs no tick itself; the new screen gets its frames from the commands that follow. All checks on
// the request come before the running screen is left.
void ScriptRunner::start(const cmd::Start& s) {
    const app::ScreenInfo* info = app::findScreen(s.screen);
    if (!info || !info->scene) fail(noScreenNamed(s.screen));
    if (background_) fail("the app is in the background; start needs it in the foreground");
    if (!down_.empty()) fail("a finger is still down; lift it before starting a screen");
    // Set before the factory below is called, so the values are in place while the scene is built.
    if (hooks_.setNavigation) hooks_.setNavigation(info->activity, s.baby);
    // Left as the game leaves a screen: a crying loop does not carry over.
    app::leaveRunningScreen();
    engine::Scene* scene = info->scene();
    if (!scene) fail("screen " + s.screen + " gave no scene");
    if (director().runningScene()) director().replaceScene(scene);
    else director().runWithScene(scene);
}

std::filesystem::path ScriptRunner::screenshotPath(const std::string& name) const {
    const std::filesystem::path p(name);
    return p.is_absolute() ? p : hooks_.screenshotDir / p;
}

void ScriptRunner::screenshot(const std::string& name) {
    const std::filesystem::path file = screenshotPath(name);
    std::string error;
    if (!saveScreenshot(file, director().viewSize(), &error)) fail("screenshot: " + error);
    // Reached only after a successful save, so the list holds no failed screenshots.
    screenshots_.push_back(file);
    if (hooks_.trace) hooks_.trace->event("screenshot", {{"file", file.string()}});
}

void ScriptRunner::monkey(double seconds, uint64_t seed) {
    if (background_) fail("the app is in the background; the monkey needs it in the foreground");
    Monkey m(seed);
    // The runner is passed as the touch sink, so the monkey's touches meet the same checks as
    // scripted ones. A time that rounds to zero still plays one tick.
    m.play(*this, std::max<int64_t>(ticksFor(seconds), 1));
}

void ScriptRunner::visitUnseen(double seconds) {
    // Copy: starting a screen may not change the registry, but stay safe if it does.
    const std::vector<app::ScreenInfo> screens = app::registeredScreens();
    for (const app::ScreenInfo& info : screens) {
        // shown_ is read afresh for each screen, so one that was first shown while playing on an
        // earlier screen is skipped.
        if (shown_.contains(info.name) || !info.scene) continue;
        start(cmd::Start{info.name, 1});
        // Lets the screen run for 2.5 s of game time before its picture is taken, and the picture
        // comes before the monkey touches anything.
        advance(ticksFor(2.5));
        screenshot("unseen-" + info.name + ".png");
        monkey(seconds, nextMonkeySeed());
    }
}

}  // namespace desktop
