// The player's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace desktop {

struct PlayerOptions {
    std::filesystem::path assets;
    std::optional<std::filesystem::path> script;
    std::string trace;  // empty: none; "-": stdout
    std::filesystem::path frameLog;  // window play: each frame's time; empty: none
    std::filesystem::path screenshots;
    uint64_t seed = 1;
    std::filesystem::path gallery;
    bool galleryGiven = false;  // headless runs keep their photos under DATA otherwise
    std::filesystem::path data;
    engine::Size view{640, 960};
    bool viewGiven = false;
    bool headless = false;
    bool quiet = false;
    bool decodeAhead = true;  // the next screen's pictures decoded on worker threads
};

struct ParsedOptions {
    std::optional<PlayerOptions> options;  // empty: stop with `exitCode`
    int exitCode = 0;
    std::string message;  // what to print (help text on stdout, errors on stderr)
};

// Folders the player uses when not told otherwise.
struct DefaultPaths {
    std::filesystem::path assets;  // the placeholder pack of the build
    std::filesystem::path data;
    std::filesystem::path gallery;
};
// From the environment: XDG_DATA_HOME, XDG_CONFIG_HOME/user-dirs.dirs and HOME.
DefaultPaths defaultPaths(const std::filesystem::path& buildAssets);

ParsedOptions parseOptions(const std::vector<std::string>& args, const DefaultPaths& defaults);

// "WxH" with whole numbers of pixels from 1 to 8192; nullopt otherwise.
std::optional<engine::Size> parseViewSize(std::string_view text);

}  // namespace desktop
