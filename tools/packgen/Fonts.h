// Bitmap fonts in the AngelCode BMFont text format with one page picture,
// drawn from the label font.
#pragma once

#include <string>

#include "packgen/Manifest.h"
#include "packgen/Raster.h"

namespace packgen {

struct FontRecipe {
    int px = 24;             // text size in pixels (ascent plus descent)
    std::string chars;       // printable ASCII, each once
    Rgba color{255, 255, 255, 255};
    std::string textureName; // page file name beside the .fnt
    std::string face = "Nestling Placeholder";
};

struct FontOutput {
    std::string fnt;
    Image page;
};

FontRecipe resolveFont(const Item& item);
FontOutput buildFont(const FontRecipe& recipe);

}  // namespace packgen
