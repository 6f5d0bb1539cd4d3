// Sprite sheets: frames drawn like pictures, packed into one texture and described
// by a plist in the cocos "format 2" layout (frame, offset, rotated, sourceColorRect,
// sourceSize; metadata with textureFileName).
#pragma once

#include <string>
#include <vector>

#include "packgen/Manifest.h"
#include "packgen/Pictures.h"

namespace packgen {

struct SheetFrameRecipe {
    std::string name;  // the frame's key in the sheet
    PictureRecipe picture;
};

struct SheetRecipe {
    std::vector<SheetFrameRecipe> frames;
    bool rotate = false;  // every second frame is stored turned 90 degrees clockwise
    bool trim = false;    // frames carry transparent margins that the sheet trims away
    std::string textureName;  // file name beside the plist
};

struct SheetOutput {
    std::string plist;
    Image texture;
};

SheetRecipe resolveSheet(const Item& item);
SheetOutput buildSheet(const SheetRecipe& recipe);

}  // namespace packgen
