// Bitmap fonts in the AngelCode BMFont text format with one page picture,
// drawn from the built-in pixel font.
#pragma once

#include <string>

#include "packgen/Manifest.h"
#include "packgen/Raster.h"

namespace packgen {

struct FontRecipe {
    int px = 24;             // wanted line height in pixels (rounded to the pixel font's steps)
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
