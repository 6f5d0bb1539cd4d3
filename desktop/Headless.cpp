// Headless runs of scripts.
#include "desktop/Headless.h"

#include <memory>

#include "desktop/GameBinding.h"
#include "desktop/Session.h"
#include "desktop/Trace.h"
#include "engine/core/Director.h"

#ifndef NESTLING_DESKTOP_DIR
#define NESTLING_DESKTOP_DIR "desktop"
#endif

namespace desktop {

std::filesystem::path tourScript() { return std::filesystem::path(NESTLING_DESKTOP_DIR) / "tour.script"; }

int runHeadless(const PlayerOptions& options, std::ostream& out, std::ostream& err) {
    const bool tour = !options.script;
    const std::filesystem::path scriptFile = tour ? tourScript() : *options.script;
    // Human messages stay off stdout when the trace is written there.
    std::ostream& say = options.trace == "-" ? err : out;

    Script script;
    try {
        script = loadScript(scriptFile);
    } catch (const ScriptError& e) {
        err << "nestling_player: " << e.what() << '\n';
        return kExitBadInput;
    }

    std::unique_ptr<Trace> trace;
    if (!options.trace.empty()) {
        std::string error;
        trace = Trace::open(options.trace, &error);
        if (!trace) {
            err << "nestling_player: " << error << '\n';
            return kExitBadInput;
        }
    }

    SessionOptions so;
    so.assets = options.assets;
    so.data = options.data;
    // A run nobody watches (the tour, a test's script) leaves nothing in the
    // user's pictures folder unless --gallery asks for it.
    so.gallery = options.galleryGiven ? options.gallery : options.data / kHeadlessGallery;
    so.screenshots = options.screenshots;
    so.view = options.view;
    so.seed = options.seed;
    so.trace = trace.get();
    so.logToStderr = !options.quiet;
    Session session(so);
    const auto game = makeGameApplication();
    if (!session.launch(*game)) {
        err << "nestling_player: the game did not start\n";
        return kExitScriptFailed;
    }

    try {
        checkScript(script);
    } catch (const ScriptError& e) {
        err << "nestling_player: " << e.what() << '\n';
        return kExitBadInput;
    }
    try {
        session.runner().run(script);
    } catch (const ScriptError& e) {
        err << "nestling_player: " << e.what() << '\n';
        return kExitScriptFailed;
    }

    const ScriptRunner& runner = session.runner();
    if (trace && !trace->ok()) {
        err << "nestling_player: writing the trace failed\n";
        return kExitScriptFailed;
    }
    say << (tour ? "Tour" : "Script") << " ran to its end: " << traceNumber(engine::Director::instance().time())
        << " s of game time";
    if (!runner.screensShown().empty()) {
        say << ", screens:";
        for (const auto& s : runner.screensShown()) say << ' ' << s;
    }
    say << ".\n";
    if (!runner.screenshots().empty())
        say << runner.screenshots().size() << " screenshots in " << options.screenshots.string() << '\n';
    for (const auto& photo : session.host().galleryFiles()) say << "Photo saved to " << photo.string() << '\n';
    return kExitOk;
}

}  // namespace desktop
