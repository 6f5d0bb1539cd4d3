// The pictures each screen's code names, so they can be decoded before the
// screen is built. The table is made when the game is built (packgen
// --picture-table) from the asset literals of each code folder and of the
// shared modules it includes, matched to the pack's manifests: a table of
// the code as it stands, which no hand-kept list could promise.
#pragma once

#include <span>
#include <string_view>

namespace app {

// The pack paths of the pictures the code in `folder` ("app",
// "screens/bath") names, sorted; empty for a folder the table lacks.
std::span<const std::string_view> picturesNamedIn(std::string_view folder);

}  // namespace app
