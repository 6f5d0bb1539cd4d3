// Placeholder pictures: what a picture line asks for, and drawing it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "packgen/Manifest.h"
#include "packgen/Raster.h"
#include "packgen/Text.h"

namespace packgen {

enum class Shape {
    Background, Fill, Clear, Rect, Round, Ellipse, Diamond, Triangle, Star, Drop, Bubble, Cloud, Spots,
    Baby, Head, Portrait, Eyelids, Pupils, Lips, Smile, Open
};

struct HoleEllipse {
    float x = 0, y = 0, rx = 0, ry = 0;
};

struct Patch {
    float x = 0, y = 0, w = 0, h = 0;
    Rgba color;
};

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

struct PictureRecipe {
    int width = 64, height = 64;
    Shape shape = Shape::Round;
    Rgba color;
    Rgba hair;  // head, baby and portrait shapes
    Rgba skin;  // portrait head
    std::string label;
    bool showLabel = true;
    bool labelAtGiven = false;
    float labelX = 0, labelY = 0;
    float labelW = 0, labelH = 0;  // the box the label must fit in; 0: the shape's own
    std::vector<HoleEllipse> holes;  // transparent cut-outs, picture points, y up
    float spacing = 0;               // eyelids and pupils: centre-to-eye distance
    float opacity = 1;               // 0..1, multiplies the fill
    std::vector<Patch> patches;  // rectangles drawn over the shape
    std::uint32_t seed = 0;
    // Where in the picture the shape and its label are drawn (x, y, w, h, y up);
    // the rest stays transparent. Holes, patches and labelat count from its
    // corner. Empty: the whole picture.
    std::optional<Area> area;
};

// Reads a picture item (or a sheet frame item); throws ManifestError.
PictureRecipe resolvePicture(const Item& item);
Image renderPicture(const PictureRecipe& recipe);
// Where the picture's label goes, in picture points; nullopt when it has none
// (switched off, or too small to read).
std::optional<text::Placement> labelPlacement(const PictureRecipe& recipe);

}  // namespace packgen
