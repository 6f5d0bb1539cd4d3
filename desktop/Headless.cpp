// Headless runs of scripts.
#include "desktop/Headless.h"

#include <algorithm>

#include <memory>

#include "desktop/GameBinding.h"
#include "desktop/Session.h"
#include "desktop/Trace.h"
#include "engine/core/Director.h"

#ifndef NESTLING_DESKTOP_DIR
// Runs a script, or the tour when none is given, and turns the outcome into an exit code.
// prepareRun first checks the assets folder, loads and checks the script and opens the trace, so
// bad input ends the run before a session exists. runHeadless then builds the session, launches
// the game, plays the script and prints a summary. The trace is shared by the session and the
// after-tick check, and it belongs to the prepared run, which outlives both.
#define NESTLING_DESKTOP_DIR "desktop"
#endif

namespace desktop {

std::string screenshotSummary(const std::vector<std::filesystem::path>& files) {
    // Folders in the order the run first wrote to them, each with its count.
    std::vector<std::pair<std::filesystem::path, std::size_t>> folders;
    // A linear search keeps first-seen order, which a sorted map would lose.
    for (const auto& f : files) {
        const auto folder = f.parent_path();
        auto it = std::find_if(folders.begin(), folders.end(), [&](const auto& e) { return e.first == folder; });
        if (it == folders.end()) folders.emplace_back(folder, 1);
        else ++it->second;
    }
    std::string out;
    for (const auto& [folder, n] : folders) {
        if (!out.empty()) out += ", ";
        // Only the first folder carries the word, since out is still empty there: three files in a
        // and one in b give "3 screenshots in a, 1 in b".
        out += std::to_string(n) + (out.empty() ? (n == 1 ? " screenshot" : " screenshots") : "") + " in " +
               (folder.empty() ? std::string(".") : folder.string());
    }
    return out;
}

// Without a build-time NESTLING_DESKTOP_DIR this is relative to the working directory.
std::filesystem::path tourScript() { return std::filesystem::path(NESTLING_DESKTOP_DIR) / "tour.script"; }

PreparedRun prepareRun(const PlayerOptions& options, const std::optional<std::filesystem::path>& scriptFile) {
    PreparedRun run;
    // Fills in the code and message and moves the run out, so each failure below is a single
    // return.
    auto stop = [&](int code, std::string message) {
        run.exitCode = code;
        run.message = "nestling_player: " + std::move(message);
        return std::move(run);
    };
    // The overloads taking an error code report trouble as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_directory(options.assets, ec))
        return stop(kExitScriptFailed, "--assets: " + options.assets.string() +
                                           (std::filesystem::exists(options.assets, ec) ? " is not a folder"
                                                                                        : " does not exist"));
    if (scriptFile) {
        try {
            // Screens must be registered before checkScript, which checks the script against them.
            registerGameScreens();
            run.script = loadScript(*scriptFile);
            checkScript(*run.script);
        } catch (const ScriptError& e) {
            return stop(kExitBadInput, e.what());
        }
    }
    if (!options.trace.empty() && options.trace != "-") {
        // Compares the files themselves, so another spelling of the same path is caught too. A
        // trace file that does not exist yet gives an error and false, and passes.
        if (scriptFile && std::filesystem::equivalent(options.trace, *scriptFile, ec))
            return stop(kExitBadInput, "--trace: " + options.trace + " is the script itself; writing the trace would "
                                                                     "overwrite it");
    }
    // Opened last, so that a bad folder or script leaves an existing trace file alone.
    if (!options.trace.empty()) {
        std::string error;
        run.trace = Trace::open(options.trace, &error);
        if (!run.trace) return stop(kExitBadInput, error);
    }
    return run;
}

int runHeadless(const PlayerOptions& options, std::ostream& out, std::ostream& err) {
    const bool tour = !options.script;
    // Human messages stay off stdout when the trace is written there.
    std::ostream& say = options.trace == "-" ? err : out;

    PreparedRun prepared = prepareRun(options, tour ? tourScript() : *options.script);
    if (prepared.exitCode != kExitOk) {
        err << prepared.message << '\n';
        return prepared.exitCode;
    }
    // Always set here: a script path was passed in either case, and a failed load has already
    // returned.
    const Script& script = *prepared.script;
    Trace* trace = prepared.trace.get();

    SessionOptions so;
    so.assets = options.assets;
    so.data = options.data;
    // A run nobody watches (the tour, a test's script) leaves nothing in the
    // user's pictures folder unless --gallery asks for it.
    so.gallery = options.galleryGiven ? options.gallery : options.data / kHeadlessGallery;
    so.screenshots = options.screenshots;
    so.view = options.view;
    so.seed = options.seed;
    so.trace = trace;
    so.logToStderr = !options.quiet;
    so.decodeAhead = options.decodeAhead;
    Session session(so);
    // Declared after the session, so the game object is destroyed first.
    const auto game = makeGameApplication();
    auto traceFailed = [&] {
        err << "nestling_player: writing the trace failed (" << trace->failure() << ")\n";
        return kExitScriptFailed;
    };
    if (!session.launch(*game)) {
        err << "nestling_player: the game did not start\n";
        return kExitScriptFailed;
    }

    // A trace that cannot be written (a closed pipe, a full disk) ends the run.
    if (trace) session.runner().setAfterTick([trace] { return trace->ok(); });
    try {
        session.runner().run(script);
    } catch (const ScriptError& e) {
        err << "nestling_player: " << e.what() << '\n';
        return kExitScriptFailed;
    } catch (const RunStopped&) {
        return traceFailed();
    }

    const ScriptRunner& runner = session.runner();
    // Catches a write that failed after the last tick's check, which would otherwise pass as a
    // complete run.
    if (trace && !trace->ok()) return traceFailed();
    say << (tour ? "Tour" : "Script") << " ran to its end: " << traceNumber(engine::Director::instance().time())
        << " s of game time";
    if (!runner.screensShown().empty()) {
        say << ", screens:";
        for (const auto& s : runner.screensShown()) say << ' ' << s;
    }
    say << ".\n";
    if (!runner.screenshots().empty()) say << screenshotSummary(runner.screenshots()) << '\n';
    for (const auto& photo : session.host().galleryFiles()) say << "Photo saved to " << photo.string() << '\n';
    return kExitOk;
}

}  // namespace desktop
