// Command-line options of the player and the folders it uses by default.
#include "desktop/Options.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include <CLI/CLI.hpp>

#include "engine/platform/FileSystem.h"

namespace desktop {
namespace {

std::filesystem::path envPath(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? std::filesystem::path(v) : std::filesystem::path();
}

// XDG_PICTURES_DIR from user-dirs.dirs, with $HOME expanded; empty if unset.
std::filesystem::path picturesFromUserDirs(const std::filesystem::path& configHome, const std::filesystem::path& home) {
    // Read whole (and only if it is a regular file, which a FIFO is not).
    const auto bytes = engine::fs::readFile(configHome / "user-dirs.dirs", 1u << 20);
    std::istringstream in(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
    std::string line;
    while (std::getline(in, line)) {
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        if (!line.starts_with(key)) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) return home / std::filesystem::path(value.substr(5)).relative_path();
        if (!value.empty() && value.front() == '/') return value;
    }
    return {};
}

}  // namespace

DefaultPaths defaultPaths(const std::filesystem::path& buildAssets) {
    DefaultPaths d;
    d.assets = buildAssets;
    std::filesystem::path home = envPath("HOME");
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

std::optional<engine::Size> parseViewSize(std::string_view text) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto whole = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size() || s.empty() || v < 1 || v > 8192) return std::nullopt;
        return v;
    };
    const auto w = whole(text.substr(0, x));
    const auto h = whole(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return engine::Size{static_cast<float>(*w), static_cast<float>(*h)};
}

ParsedOptions parseOptions(const std::vector<std::string>& args, const DefaultPaths& defaults) {
    CLI::App cli("Nestling player: plays the game in a window, or runs scripts headless.", "nestling_player");
    PlayerOptions o;
    o.assets = defaults.assets;
    o.data = defaults.data;
    o.gallery = defaults.gallery;
    std::string assets, script, screenshots, gallery, data, view, seed;

    cli.add_option("--assets", assets, "Asset root (default: the placeholder pack of this build)");
    cli.add_option("--script", script, "Script to play")->check(CLI::ExistingFile);
    cli.add_option("--trace", o.trace, "Write the trace (JSON Lines) to FILE, or - for stdout");
    cli.add_option("--screenshots", screenshots, "Folder for screenshots (default: DATA/screenshots)");
    cli.add_option("--seed", seed, "Seed of every random source, a whole number (default 1)");
    cli.add_option("--gallery", gallery, "Where saved photos go (default: the pictures folder)");
    cli.add_option("--data", data, "Folder of stored settings (default: the user's data folder)");
    cli.add_option("--view", view, "View size in pixels, WxH (default 640x960; the window's size in window play)");
    cli.add_flag("--headless", o.headless, "No window and no sound device, even with a display");
    cli.add_flag("-q,--quiet", o.quiet, "Do not copy the engine log to stderr");

    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return {std::nullopt, 0, cli.help()};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, 2, "nestling_player: " + std::string(e.what()) + "\nRun with --help for the options."};
    }

    if (!assets.empty()) o.assets = assets;
    if (!script.empty()) o.script = std::filesystem::path(script);
    if (!gallery.empty()) o.gallery = gallery;
    if (!data.empty()) o.data = data;
    o.screenshots = screenshots.empty() ? o.data / "screenshots" : std::filesystem::path(screenshots);
    if (!seed.empty()) {
        uint64_t v = 0;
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
