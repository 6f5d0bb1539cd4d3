// The player's entry point: window play with a display, headless runs without.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/Headless.h"
#include "desktop/Options.h"

#include "desktop/Window.h"

#ifndef NESTLING_DEFAULT_ASSETS
#define NESTLING_DEFAULT_ASSETS "assets"
#endif

namespace {
bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
}  // namespace

int main(int argc, char** argv) {
    // A reader of the trace that goes away (`--trace - | head`) makes writes
    // fail, which ends the run with a message, instead of killing the player.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const desktop::ParsedOptions parsed = desktop::parseOptions(args, desktop::defaultPaths(NESTLING_DEFAULT_ASSETS));
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        return parsed.exitCode;
    }
    const desktop::PlayerOptions& options = *parsed.options;
    if (options.headless || !hasDisplay()) return desktop::runHeadless(options, std::cout, std::cerr);
    return desktop::runWindow(options, std::cout, std::cerr);
}
