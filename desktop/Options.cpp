// Command-line options of the player and the folders it uses by default.
#include "desktop/Options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include <CLI/CLI.hpp>

#include "engine/platform/FileSystem.h"

namespace desktop {
namespace {

// An unset variable and one set to nothing both give an empty path, so callers have a single test
// for falling back.
std::filesystem::path envPath(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

// XDG_PICTURES_DIR from user-dirs.dirs, with $HOME expanded; empty if unset.
std::filesystem::path picturesFromUserDirs(const std::filesystem::path& configHome, const std::filesystem::path& home) {
    // Read whole (and only if it is a regular file, which a FIFO is not).
    const auto bytes = engine::fs::readFile(configHome / "user-dirs.dirs", 1u << 20);
    // A missing or unreadable file becomes an empty stream: the loop below then runs zero times
    // and the caller gets the empty path.
    std::istringstream in(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
    std::string line;
    while (std::getline(in, line)) {
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        if (!line.starts_with(key)) continue;
        std::string value = line.substr(key.size());
        // The size test keeps a lone quote mark from counting as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // For "$HOME/Pictures" the rest is "/Pictures", an absolute path, and joining that to
        // `home` would throw `home` away. relative_path() drops the leading slash, which gives
        // HOME/Pictures.
        if (value.starts_with("$HOME")) return home / std::filesystem::path(value.substr(5)).relative_path();
        // A value that is neither under $HOME nor absolute is passed over, and the search goes on
        // with the next line.
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

}  // namespace

// Each folder is settled in two steps, the environment first and then a fixed place under `home`,
// so `home` has to be known before the others. Nothing is created here; these are only paths.
DefaultPaths defaultPaths(const std::filesystem::path& buildAssets) {
    DefaultPaths d;
    d.assets = buildAssets;
    std::filesystem::path home = envPath("HOME");
    // With no HOME the current folder stands in, so the joins below still have a base.
    if (home.empty()) home = std::filesystem::current_path();
    std::filesystem::path dataHome = envPath("XDG_DATA_HOME");
    if (dataHome.empty()) dataHome = home / ".local" / "share";
    d.data = dataHome / "nestling";
    std::filesystem::path configHome = envPath("XDG_CONFIG_HOME");
    if (configHome.empty()) configHome = home / ".config";
    d.gallery = picturesFromUserDirs(configHome, home);
    if (d.gallery.empty()) d.gallery = home / "Pictures";
    return d;
}

// Splits at the first 'x' and demands a clean number on each side: "640x960" gives 640 and 960,
// while "640x", "x960" and "640x960x2" give nullopt, the last because "960x2" is not read to its
// end.
std::optional<engine::Size> parseViewSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto whole = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars stops at the first character it cannot use and still reports success, so the
        // end must be compared too; otherwise "640px" would pass as 640. It skips no blanks and
        // takes no plus sign, so " 640" and "+640" fail as well.
        if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v < 1 || v > 8192) return std::nullopt;
        return v;
    };
    const auto w = whole(text.substr(0, x));
    const auto h = whole(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return engine::Size{static_cast<float>(*w), static_cast<float>(*h)};
}

namespace {

// What --help says after the options: the keys, the script language in short
// and the exit statuses (docs/player.md has all of it).
constexpr const char* kHelpFooter = R"(
With a display the game plays in a window; the mouse is a finger while its
left button is held. Keys: B sends the game to the background and back, F12
saves a screenshot, Esc quits. Without a display (or with --headless) the
script, or else the built-in tour, runs as fast as the machine allows.

Scripts: one command a line, # comments; points in the 640 x 960 design space
(origin bottom-left), seconds of game time:
  wait S | frames N | down X Y [ID] | move X Y [ID] | up X Y [ID]
  touches down|move|up X1 Y1 X2 Y2 ... | tap X Y | drag X1 Y1 X2 Y2 S [N]
  background | foreground | start SCREEN [BABY] | dump [LABEL]
  screenshot FILE | seed N | monkey S [SEED] | visit-unseen S

Exit status: 0 the script (or the tour) ran to its end; 1 a command could not
run, the game did not start, the window closed before the script's end or the
trace could not be written; 2 a bad option or script line (nothing ran).
More: docs/player.md.)";

// Edits between two words, to suggest the option a typo meant.
std::size_t distance(std::string_view a, std::string_view b) {
    // One row of the edit-distance table is enough. After round i, row[j] is the number of edits
    // between the first i letters of `a` and the first j of `b`; the starting row is the cost of
    // inserting j letters.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is the diagonal neighbour of the next column, so it is saved before
            // being overwritten.
            const std::size_t up = row[j];
            // The cheapest of dropping a letter of `a`, adding a letter of `b`, or replacing one,
            // which is free when the two letters match. "--sed" against "--seed" comes to 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

// Exit code 2 is the status the help text gives for a bad option. The empty `options` is what
// tells the caller to stop.
ParsedOptions refuse(const std::string& message) {
    return {std::nullopt, 2, "nestling_player: " + message + "\nRun with --help for the options."};
}

// A value that starts like an option ("--trace -q") is an option the user
// meant, not a file called "-q"; "-" alone (stdout) and numbers pass.
bool looksLikeOption(const std::string& v) {
    // A single "-" is too short to be an option, which is how "--trace -" gets through.
    if (v.size() < 2 || v[0] != '-') return false;
    // "-5" and "-.5" count as numbers and pass here; whether a negative number suits the option is
    // left to that option's own check. The cast is needed because isdigit is undefined for
    // negative char values.
    return !(std::isdigit(static_cast<unsigned char>(v[1])) || v[1] == '.');
}

}  // namespace

// Works in stages: CLI11 sorts the words into strings, leftovers and misplaced values are refused,
// and only then are the defaults in `o` overwritten and the numbers parsed. Each refusal returns
// at once, so the user sees the first problem only.
ParsedOptions parseOptions(const std::vector<std::string>& args, const DefaultPaths& defaults) {
    CLI::App cli("Nestling player: plays the game in a window, or runs scripts headless.", "nestling_player");
    cli.footer(kHelpFooter);
    // Without this CLI11 would throw on an unknown word, and the code below could not suggest a
    // near match.
    cli.allow_extras();
    PlayerOptions o;
    o.assets = defaults.assets;
    o.data = defaults.data;
    o.gallery = defaults.gallery;
    // Plain strings, where empty means not given, so that the seed and the view can be refused
    // with messages of our own and a default is replaced only by a real value.
    std::string assets, script, screenshots, gallery, data, view, seed, frameLog;

    struct Valued {
        const char* name;
        std::string* value;
    };
    // Holds the options that take a value, for the check further down. A new one has to be entered
    // here as well as in add_option, or a swallowed option would go unnoticed as its value.
    const Valued valued[] = {{"--assets", &assets}, {"--script", &script},         {"--trace", &o.trace},
                             {"--screenshots", &screenshots}, {"--seed", &seed}, {"--gallery", &gallery},
                             {"--data", &data},     {"--view", &view},         {"--frame-log", &frameLog}};
    cli.add_option("--assets", assets, "Asset root (default: the placeholder pack, " + defaults.assets.string() + ")")
        ->type_name("DIR");
    cli.add_option("--script", script, "Script to play (default: none in a window, the built-in tour headless)")
        ->type_name("FILE");
    cli.add_option("--trace", o.trace, "Write the trace (JSON Lines) to FILE, or - for stdout (default: none)")
        ->type_name("FILE");
    cli.add_option("--screenshots", screenshots, "Base of relative screenshot names (default: DATA/screenshots)")
        ->type_name("DIR");
    cli.add_option("--seed", seed, "Seed of every random source, a whole number (default: 1)")->type_name("N");
    cli.add_option("--gallery", gallery,
                   "Where photos the game saves go (default: " + defaults.gallery.string() +
                       " in a window, DATA/gallery headless)")
        ->type_name("DIR");
    cli.add_option("--data", data,
                   "The data folder, DATA: stored settings and the game's photo file (default: " +
                       defaults.data.string() + ")")
        ->type_name("DIR");
    cli.add_option("--view", view, "View size in pixels, 1 to 8192 each (default: 640x960 headless, a 480x720 window)")
        ->type_name("WxH");
    cli.add_option("--frame-log", frameLog,
                   "In a window, write each frame's time to FILE (CSV: game seconds, ticks, milliseconds, screen)")
        ->type_name("FILE");
    cli.add_flag("--headless", o.headless, "No window and no sound device, even with a display");
    bool noDecodeAhead = false;
    cli.add_flag("--no-decode-ahead", noDecodeAhead,
                 "Decode every picture on the game thread when it is first shown (a run goes the same, less smoothly)");
    cli.add_flag("-q,--quiet", o.quiet, "Do not copy the engine log to stderr (the trace still has it)");

    // CLI11's parse of a vector takes the words last first, and uses the vector up, hence a
    // reversed copy.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler must come first; in the other order
        // --help would end as an error with status 2.
        return {std::nullopt, 0, cli.help()};
    } catch (const CLI::ParseError& e) {
        return refuse(e.what());
    }

    // What no option took, in the order it was given.
    if (const std::vector<std::string> extra = cli.remaining(); !extra.empty()) {
        const std::string& first = extra.front();
        if (!first.starts_with("-"))
            return refuse("'" + first + "' is not an option (a script is given as --script FILE)");
        std::string known, closest;
        // Only a distance below 3 counts, so at most two edits. The strict comparison keeps the
        // earlier option when two are equally close.
        std::size_t best = 3;  // suggest only near misses
        for (const CLI::Option* opt : cli.get_options()) {
            // A short name ends in "/" and the long name that follows is joined without a comma,
            // giving "-q/--quiet" in the list.
            for (const std::string& name : opt->get_snames()) known += (known.empty() ? "-" : ", -") + name + "/";
            for (const std::string& name : opt->get_lnames()) {
                const std::string full = "--" + name;
                known += (known.empty() || known.ends_with("/") ? "" : ", ") + full;
                if (const std::size_t d = distance(first, full); d < best) {
                    best = d;
                    closest = full;
                }
            }
        }
        return refuse("unknown option " + first + (closest.empty() ? "" : " (did you mean " + closest + "?)") +
                      "; the options are " + known);
    }
    // Done before the script is looked up, so "--script -q" is reported as a missing value and not
    // as a missing file.
    for (const Valued& v : valued)
        if (looksLikeOption(*v.value))
            return refuse(std::string(v.name) + ": '" + *v.value + "' looks like an option, not a value; give " +
                          v.name + " its value first (a file named so: ./" + *v.value + ")");
    if (!script.empty()) {
        std::error_code ec;
        // The error_code overloads do not throw, so a path that cannot be examined also ends in a
        // refusal. A folder exists but is not a regular file, which is why there are two wordings.
        if (!std::filesystem::is_regular_file(script, ec))
            return refuse("--script: " + script +
                          (std::filesystem::exists(script, ec) ? " is not a file" : " does not exist"));
    }

    if (!assets.empty()) o.assets = assets;
    if (!script.empty()) o.script = std::filesystem::path(script);
    if (!gallery.empty()) {
        o.gallery = gallery;
        o.galleryGiven = true;
    }
    if (!data.empty()) o.data = data;
    if (!frameLog.empty()) o.frameLog = frameLog;
    o.decodeAhead = !noDecodeAhead;
    // Must follow the assignment of o.data: with "--data d" and no --screenshots the base becomes
    // d/screenshots, not a folder under the default data path.
    o.screenshots = screenshots.empty() ? o.data / "screenshots" : std::filesystem::path(screenshots);
    if (!seed.empty()) {
        uint64_t v = 0;
        // Reading into an unsigned type makes from_chars refuse "-1", and a number beyond 64 bits
        // comes back as an error and does not wrap.
        const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), v);
        if (ec != std::errc() || end != seed.data() + seed.size())
            return {std::nullopt, 2,
                    "nestling_player: --seed: '" + seed + "' is not a whole number from 0 to 18446744073709551615"};
        o.seed = v;
    }
    if (!view.empty()) {
        const auto size = parseViewSize(view);
        if (!size)
            return {std::nullopt, 2,
                    "nestling_player: --view: '" + view + "' is not WIDTHxHEIGHT in pixels (1 to 8192 each)"};
        o.view = *size;
        o.viewGiven = true;
    }
    return {o, 0, {}};
}

}  // namespace desktop
