// Placeholder pictures: one distinct filled shape per asset with an outline and
// a readable label, face carriers with see-through eyes, and the face parts.
#include "packgen/Pictures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "packgen/Values.h"

namespace packgen {

namespace {

// Turns one manifest item into a drawn picture in two stages. resolvePicture reads and checks the
// item's values and fills the gaps from its path and colour, giving a PictureRecipe; renderPicture
// then draws from that recipe alone. renderWhole paints in layers: shape, patches, label, and last
// the holes, which cut through the layers below them. A recipe with an area is drawn as a smaller
// picture of its own and copied into place. Coordinates here run y up from the bottom left corner,
// and the colours and stroke that shapes, label and hole rims share come from styleFor.
constexpr float kPi = 3.14159265f;

const std::map<std::string, Shape>& shapeNames() {
    // Built on the first call and shared by later ones. A new Shape needs its word here, or
    // resolvePicture rejects it as unknown, and its own case in drawShape, which has no default.
    static const std::map<std::string, Shape> names = {
        {"background", Shape::Background}, {"fill", Shape::Fill}, {"clear", Shape::Clear},
        {"rect", Shape::Rect}, {"round", Shape::Round}, {"ellipse", Shape::Ellipse},
        {"diamond", Shape::Diamond}, {"triangle", Shape::Triangle}, {"star", Shape::Star},
        {"drop", Shape::Drop}, {"bubble", Shape::Bubble}, {"cloud", Shape::Cloud},
        {"spots", Shape::Spots}, {"baby", Shape::Baby}, {"head", Shape::Head},
        {"portrait", Shape::Portrait}, {"eyelids", Shape::Eyelids}, {"pupils", Shape::Pupils},
        {"lips", Shape::Lips}, {"smile", Shape::Smile}, {"open", Shape::Open},
    };
    return names;
}

// Face parts and plain fills carry no label unless the line asks for one.
bool labelledByDefault(Shape s) {
    // A shape missing from the list falls to the default and is labelled, so a new face part has
    // to be added here to stay bare.
    switch (s) {
        case Shape::Fill: case Shape::Clear: case Shape::Eyelids: case Shape::Pupils:
        case Shape::Lips: case Shape::Smile: case Shape::Open:
            return false;
        default:
            return true;
    }
}

// Keeps just the last folder and the name without its extension: "a/toys/duck.png" gives
// "toys/duck", and "duck.png" gives "duck".
std::string defaultLabel(const std::string& path) {
    std::filesystem::path p(path);
    std::string stem = p.stem().string();
    std::string folder = p.parent_path().filename().string();
    return folder.empty() ? stem : folder + "/" + stem;
}

// Reads groups such as "10,20,40,20,#ff0000" parted by semicolons. A semicolon at the very end is
// accepted, because the loop stops once start reaches the end of the text; an empty group between
// two semicolons has no comma and fails.
std::vector<Patch> parsePatches(const Entry& entry, const std::string& text) {
    std::vector<Patch> out;
    std::size_t start = 0;
    while (start < text.size()) {
        auto semi = text.find(';', start);
        std::string group = text.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        // The last comma parts the colour from the four numbers, so parseGroups is handed
        // "10,20,40,20" and parseColor "#ff0000".
        auto hash = group.rfind(',');
        if (hash == std::string::npos) failAt(entry, "patch: expected x,y,w,h,#colour");
        auto numbers = parseGroups(entry, "patch", group.substr(0, hash), 4).front();
        out.push_back({static_cast<float>(numbers[0]), static_cast<float>(numbers[1]), static_cast<float>(numbers[2]),
                       static_cast<float>(numbers[3]), parseColor(entry, group.substr(hash + 1))});
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return out;
}

// Colours and line width worked out once per picture from its recipe, so that the shape, its
// outline and its label agree.
struct Style {
    Rgba fill, edge, ink, inkOutline;
    float stroke = 2;
};

Style styleFor(const PictureRecipe& p) {
    Style s;
    s.fill = p.color;
    s.fill.a = static_cast<std::uint8_t>(std::lround(p.color.a * p.opacity));
    s.edge = shade(p.color, 0.55f);
    // The outline's alpha never drops below 0.6 of full, 153 of 255, so a picture with opacity 0
    // still shows its contour.
    s.edge.a = static_cast<std::uint8_t>(std::lround(255 * std::max(p.opacity, 0.6f)));
    // A light fill gets dark letters with a white outline, and a dark fill the reverse, so the
    // label stands out from the fill and its outline from the letters.
    bool light = luminance(p.color) > 0.55f;
    s.ink = light ? Rgba{32, 32, 40, 255} : Rgba{255, 255, 255, 255};
    s.inkOutline = light ? Rgba{255, 255, 255, 255} : Rgba{24, 24, 32, 255};
    // One fortieth of the smaller side, held between 1.5 and 4: a side of 100 gives 2.5, 64 gives
    // 1.6, and 200 would give 5 but stops at 4.
    s.stroke = std::clamp(std::min(p.width, p.height) / 40.0f, 1.5f, 4.0f);
    return s;
}

// Deterministic numbers in [0, 1) for the spot layouts.
struct Dice {
    // Must not be zero: the shifts and xors below would turn zero into zero for ever. The Spots
    // case sets the lowest bit of the seed for this reason.
    std::uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dropping the low 8 bits leaves 24, which a float holds exactly; divided by 2 to the 24th
        // the result stays below 1.
        return (state >> 8) / 16777216.0f;
    }
};

void drawBackground(Image& img, const PictureRecipe& p) {
    Rgba top = mixColors(p.color, {255, 255, 255, 255}, 0.25f);
    Rgba bottom = shade(p.color, 0.8f);
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y) {
        // Row 0 is the bottom, so the colour runs from the darker tone up to the lighter one. A
        // picture one pixel high takes the bottom tone, which avoids dividing by zero.
        Rgba row = mixColors(bottom, top, h > 1 ? static_cast<float>(y) / (h - 1) : 0.0f);
        // A background is opaque whatever alpha its colour has, and it ignores the recipe's
        // opacity.
        row.a = 255;
        for (int x = 0; x < w; ++x) {
            bool grid = (x % 80 == 0) || (y % 80 == 0);
            img.set(x, y, grid ? shade(row, 0.93f) : row);
        }
    }
}

// Rectangles drawn over the shape, in order: furniture on a background, or
// the parts of a piece (a lamp's base, pole and shade) on a clear picture.
void drawPatches(Image& img, const PictureRecipe& p) {
    for (const auto& patch : p.patches) {
        float r = std::min(patch.w, patch.h) * 0.12f;
        // A patch gives its lower left corner while roundRect wants a centre and half sizes:
        // 10,20,40,20 becomes centre 30,30 with halves 20 and 10, and a corner radius of 2.4.
        img.paint(sdf::roundRect(patch.x + patch.w / 2, patch.y + patch.h / 2, patch.w / 2, patch.h / 2, r), patch.color,
                  shade(patch.color, 0.6f), 3);
    }
}

// The part of the head's ellipse above the height `from`. Given the same ellipse as the face, its
// outer edge follows the head exactly.
Sdf hairCap(float cx, float cy, float rx, float ry, float from) {
    return sdf::intersect(sdf::ellipse(cx, cy, rx, ry), sdf::halfPlaneAbove(from));
}

// Blush spots below the middle of the face, left and right. Their low alpha lets the skin show
// through, so they have to be painted after it.
void drawCheeks(Image& img, float cx, float cy, float rx, float ry) {
    Rgba blush{240, 120, 120, 80};
    img.paint(sdf::ellipse(cx - rx * 0.58f, cy - ry * 0.42f, rx * 0.14f, ry * 0.09f), blush);
    img.paint(sdf::ellipse(cx + rx * 0.58f, cy - ry * 0.42f, rx * 0.14f, ry * 0.09f), blush);
}

// A head: ears, face ellipse with a cap of hair.
void drawHead(Image& img, const Style& s, Rgba skin, Rgba hair, float cx, float cy, float rx, float ry) {
    // Painted before the face, which then covers their inner halves. They reach 0.97 + 0.14 = 1.11
    // times rx from the centre, so a caller has to leave that much room at the sides.
    Sdf ears = sdf::unite({sdf::ellipse(cx - rx * 0.97f, cy - ry * 0.05f, rx * 0.14f, ry * 0.2f),
                           sdf::ellipse(cx + rx * 0.97f, cy - ry * 0.05f, rx * 0.14f, ry * 0.2f)});
    img.paint(ears, skin, shade(skin, 0.55f), s.stroke);
    img.paint(sdf::ellipse(cx, cy, rx, ry), skin, shade(skin, 0.55f), s.stroke);
    img.paint(hairCap(cx, cy, rx, ry, cy + ry * 0.5f), hair, shade(hair, 0.6f), s.stroke);
    drawCheeks(img, cx, cy, rx, ry);
}

// Draws the bare shape; patches, label and holes are added by renderWhole. Most shapes are
// distance functions built from fractions of the size, so they scale with the picture. Details
// that lie on top, such as highlights, are painted after the body.
void drawShape(Image& img, const PictureRecipe& p, const Style& s) {
    const float W = static_cast<float>(p.width), H = static_cast<float>(p.height);
    // cx and cy are the centre and also half the size, so a half size of cx - 0.5 puts the contour
    // through the centres of the outermost pixels.
    const float cx = W / 2, cy = H / 2, m = std::min(W, H);
    switch (p.shape) {
        case Shape::Background:
            drawBackground(img, p);
            break;
        case Shape::Fill:
            // A distance this far below zero counts as deep inside, so each pixel is covered in
            // full and no edge is softened.
            img.paint([](float, float) { return -1e9f; }, s.fill);
            break;
        case Shape::Clear:
            break;
        case Shape::Rect:
            img.paint(sdf::roundRect(cx, cy, cx - 0.5f, cy - 0.5f, 3), s.fill, s.edge, s.stroke);
            break;
        case Shape::Round:
            img.paint(sdf::roundRect(cx, cy, cx - 0.5f, cy - 0.5f, m * 0.2f), s.fill, s.edge, s.stroke);
            break;
        case Shape::Ellipse:
            img.paint(sdf::ellipse(cx, cy, cx - 0.5f, cy - 0.5f), s.fill, s.edge, s.stroke);
            break;
        case Shape::Diamond:
            img.paint(sdf::polygon({{cx, 0.5f}, {W - 0.5f, cy}, {cx, H - 0.5f}, {0.5f, cy}}), s.fill, s.edge, s.stroke);
            break;
        case Shape::Triangle:
            img.paint(sdf::polygon({{0.5f, 0.5f}, {W - 0.5f, 0.5f}, {cx, H - 0.5f}}), s.fill, s.edge, s.stroke);
            break;
        case Shape::Star: {
            std::vector<std::pair<float, float>> points;
            for (int i = 0; i < 10; ++i) {
                // Ten corners a tenth of a turn apart, starting straight up, with tips at even i
                // and notches at odd i. The lower tips reach down only 0.81 of the radius, so the
                // centre sits at 0.92 of cy to balance the gaps: the top tip ends near 0.96 H and
                // the lower tips near 0.055 H.
                float a = kPi / 2 + i * kPi / 5;
                float r = (i % 2 == 0) ? 1.0f : 0.45f;
                points.emplace_back(cx + std::cos(a) * r * (cx - 0.5f), cy * 0.92f + std::sin(a) * r * (cy - 0.5f));
            }
            img.paint(sdf::polygon(std::move(points)), s.fill, s.edge, s.stroke);
            break;
        }
        case Shape::Drop: {
            float r = std::min(cx - 0.5f, H * 0.32f);
            Sdf round = sdf::ellipse(cx, r + 0.5f, r, r);
            // The base corners lie on the circle, 30 degrees above its middle: 0.87 r to the side
            // and 0.5 r up. The sides therefore leave the round part without a step. With W and H
            // 100, r is 32, the base is at 48.5 and the tip at 99.5.
            Sdf tip = sdf::polygon({{cx - r * 0.87f, r * 1.5f + 0.5f}, {cx + r * 0.87f, r * 1.5f + 0.5f}, {cx, H - 0.5f}});
            // Joined before painting, so that one outline runs round the whole drop and a
            // translucent fill is not laid twice where the parts overlap.
            img.paint(sdf::unite({round, tip}), s.fill, s.edge, s.stroke);
            img.paint(sdf::ellipse(cx - r * 0.35f, r * 1.1f, r * 0.18f, r * 0.28f), {255, 255, 255, 190});
            break;
        }
        case Shape::Bubble: {
            Rgba body = p.color;
            // The body takes at most alpha 90, scaled by opacity, while the rim stays at 230, so a
            // faint bubble keeps its edge.
            body.a = static_cast<std::uint8_t>(90 * p.opacity);
            Rgba rim = shade(p.color, 0.8f);
            rim.a = 230;
            img.paint(sdf::ellipse(cx, cy, cx - 0.5f, cy - 0.5f), body, rim, s.stroke * 1.2f);
            img.paint(sdf::ellipse(cx - W * 0.17f, cy + H * 0.17f, W * 0.12f, H * 0.08f), {255, 255, 255, 210});
            break;
        }
        case Shape::Cloud: {
            float r = m * 0.22f;
            // The lobes' centres lie on an ellipse pulled in by the lobe radius and the stroke,
            // which keeps the lobes inside the picture. At 100 by 100, r is 22 and the stroke 2.5,
            // so ex is 25 and no lobe reaches past 47 from the centre.
            float ex = cx - r - 0.5f - s.stroke, ey = cy - r - 0.5f - s.stroke;
            std::vector<Sdf> parts{sdf::ellipse(cx, cy, ex, ey)};
            for (int i = 0; i < 8; ++i) {
                float a = i * kPi / 4 + 0.3f;
                parts.push_back(sdf::ellipse(cx + std::cos(a) * ex, cy + std::sin(a) * ey, r, r));
            }
            img.paint(sdf::unite(std::move(parts)), s.fill, s.edge, s.stroke);
            break;
        }
        case Shape::Spots: {
            Dice dice{p.seed | 1u};
            std::vector<Sdf> parts;
            for (int i = 0; i < 9; ++i) {
                // Each spot takes four numbers in a fixed order: rx, ry, x, y. Changing the order
                // or adding a draw moves the spots of existing pictures.
                float rx = W * (0.06f + 0.1f * dice.next()), ry = H * (0.05f + 0.08f * dice.next());
                // The centre is drawn from the range that keeps the whole ellipse at least one
                // point inside: for W 100 and rx 10, x runs from 11 to just under 89.
                float x = rx + 1 + (W - 2 * rx - 2) * dice.next(), y = ry + 1 + (H - 2 * ry - 2) * dice.next();
                parts.push_back(sdf::ellipse(x, y, rx, ry));
            }
            img.paint(sdf::unite(std::move(parts)), s.fill, s.edge, s.stroke);
            break;
        }
        case Shape::Baby: {
            // Big head over a narrow torso: the carrier of the face in the tub.
            float hx = W * 0.49f, hy = H * 0.61f, rx = W * 0.41f, ry = H * 0.30f;
            // The torso comes first so that the head, drawn next, overlaps its top.
            img.paint(sdf::roundRect(cx, H * 0.2f, W * 0.28f, H * 0.2f, W * 0.12f), p.color, s.edge, s.stroke);
            drawHead(img, s, p.color, p.hair, hx, hy, rx, ry);
            break;
        }
        case Shape::Head:
            // With ears reaching 1.11 times rx, 0.43 W becomes about 0.477 W, just inside the half
            // width.
            drawHead(img, s, p.color, p.hair, cx, cy, W * 0.43f, H * 0.49f);
            break;
        case Shape::Portrait: {
            img.paint(sdf::roundRect(cx, cy, cx - 0.5f, cy - 0.5f, m * 0.12f), s.fill, s.edge, s.stroke);
            // Both radii come from the width, so the head stays a circle on a tall or a wide card.
            float r = W * 0.36f;
            drawHead(img, s, p.skin, p.hair, cx, cy, r, r);
            for (float side : {-1.0f, 1.0f}) {
                float ex = cx + side * W * 0.105f, ey = H * 0.55f;
                img.paint(sdf::ellipse(ex, ey, W * 0.05f, W * 0.04f), {255, 255, 255, 255}, {60, 40, 30, 255}, 1.5f);
                img.paint(sdf::ellipse(ex, ey, W * 0.022f, W * 0.022f), {50, 35, 30, 255});
            }
            // A ring round an ellipse gives a closed line; keeping only what lies below the
            // ellipse's middle leaves a curve with its ends up, a smile.
            Sdf mouth = sdf::intersect(sdf::ring(sdf::ellipse(cx, H * 0.45f, W * 0.07f, H * 0.045f), 1.6f),
                                       sdf::halfPlaneBelow(H * 0.45f));
            img.paint(mouth, {150, 50, 60, 255});
            break;
        }
        case Shape::Eyelids:
            for (float side : {-1.0f, 1.0f}) {
                // Each lid runs from its eye centre to one point short of the picture's side. With
                // W 200 and spacing 50 the right centre is 150 and rx 49, so the lids meet near
                // the middle without overlapping. The floor of 2 keeps rx positive when the
                // spacing nears half the width.
                float ex = cx + side * p.spacing, rx = std::max(2.0f, cx - p.spacing - 1), ry = cy - 1;
                img.paint(sdf::ellipse(ex, cy, rx, ry), s.fill, s.edge, s.stroke);
                Sdf lash = sdf::intersect(sdf::ring(sdf::ellipse(ex, cy + ry * 0.2f, rx * 0.72f, ry * 0.5f), std::max(1.5f, H / 25)),
                                          sdf::halfPlaneBelow(cy + ry * 0.2f));
                img.paint(lash, {60, 35, 30, 255});
            }
            break;
        case Shape::Pupils:
            for (float side : {-1.0f, 1.0f}) {
                // The radius is at most half the spacing, so the pupils stay apart, and it is
                // limited by the height too. Spacing 50 in a picture 60 high gives the smaller of
                // 29 and 25.
                float ex = cx + side * p.spacing, r = std::min(cy - 1, p.spacing * 0.5f);
                img.paint(sdf::ellipse(ex, cy, r, r), s.fill, s.edge, std::max(1.0f, r / 6));
                img.paint(sdf::ellipse(ex + r * 0.35f, cy + r * 0.35f, r * 0.28f, r * 0.28f), {255, 255, 255, 230});
            }
            break;
        case Shape::Lips: {
            img.paint(sdf::ellipse(cx, cy, cx - 0.5f, cy - 0.5f), s.fill, s.edge, s.stroke);
            Sdf line = sdf::intersect(sdf::ring(sdf::ellipse(cx, H * 0.72f, W * 0.36f, H * 0.42f), std::max(1.0f, H / 22)),
                                      sdf::halfPlaneBelow(H * 0.72f));
            img.paint(line, shade(p.color, 0.45f));
            break;
        }
        case Shape::Smile: {
            float top = H - 1.5f;
            // The lower half of an ellipse centred near the top edge: flat above, round below,
            // ending 1.5 points over the bottom.
            Sdf mouth = sdf::intersect(sdf::ellipse(cx, top, cx - 1.5f, H - 3), sdf::halfPlaneBelow(top));
            img.paint(mouth, s.fill, s.edge, s.stroke);
            // Teeth fill the top 30 percent of the mouth: with H 43 they span 41.5 down to 29.5.
            // Intersecting with the mouth keeps teeth and tongue from spilling over its curve.
            img.paint(sdf::intersect(mouth, sdf::halfPlaneAbove(top - (H - 3) * 0.3f)), {250, 250, 245, 255});
            img.paint(sdf::intersect(mouth, sdf::ellipse(cx, 1.5f, W * 0.24f, H * 0.3f)), {235, 110, 120, 255});
            // Teeth and tongue have covered parts of the outline, so it is drawn again on top.
            img.paint(sdf::ring(mouth, s.stroke / 2), s.edge);
            break;
        }
        case Shape::Open:
            img.paint(sdf::ellipse(cx, cy, cx - 0.5f, cy - 0.5f), s.fill, s.edge, s.stroke);
            img.paint(sdf::ellipse(cx, cy, (cx - 0.5f) * 0.6f, (cy - 0.5f) * 0.6f), {110, 25, 35, 255});
            break;
    }
}

// The label's centre and the size it must fit in, in the y-up points of the picture being drawn.
struct LabelBox {
    float x, y, w, h;
};

// Picks the part of each shape that is wide enough for text, then lets the recipe's own position
// override it. A position without a size keeps the shape's width and height.
LabelBox labelBox(const PictureRecipe& p) {
    const float W = static_cast<float>(p.width), H = static_cast<float>(p.height);
    LabelBox b{W / 2, H / 2, W * 0.84f, H * 0.45f};
    switch (p.shape) {
        case Shape::Background: b = {W / 2, H * 0.93f, W * 0.8f, H * 0.08f}; break;
        case Shape::Ellipse: case Shape::Bubble: case Shape::Cloud: case Shape::Spots:
            b.w = W * 0.66f; break;
        case Shape::Diamond: case Shape::Star: b = {W / 2, H * 0.45f, W * 0.45f, H * 0.25f}; break;
        // Low in the triangle, whose base is at the bottom: the box's top edge is at 0.425 H,
        // where the triangle is still 0.575 W wide, more than the 0.5 W needed.
        case Shape::Triangle: b = {W / 2, H * 0.3f, W * 0.5f, H * 0.25f}; break;
        case Shape::Drop: b = {W / 2, H * 0.3f, W * 0.6f, H * 0.3f}; break;
        case Shape::Baby: b = {W / 2, H * 0.12f, W * 0.5f, H * 0.15f}; break;
        case Shape::Head: b = {W / 2, H * 0.86f, W * 0.5f, H * 0.12f}; break;
        case Shape::Portrait: b = {W / 2, H * 0.1f, W * 0.8f, H * 0.12f}; break;
        default: break;
    }
    if (p.labelAtGiven) {
        b.x = p.labelX;
        b.y = p.labelY;
        if (p.labelW > 0) b.w = p.labelW;
        if (p.labelH > 0) b.h = p.labelH;
    }
    return b;
}

// Text in proportion to the picture: about a quarter of its smaller side,
// within readable bounds, so a tray and a toy beside it do not shout or whisper.
int labelSizeFor(const PictureRecipe& p) {
    if (p.shape == Shape::Background) return 48;
    const float side = static_cast<float>(std::min(p.width, p.height));
    // A side of 100 gives 26; 50 gives 13, raised to 16; 200 gives 52, cut to 40.
    return std::clamp(static_cast<int>(std::lround(side * 0.26f)), 16, 40);
}

// The recipe of what is drawn inside the area, at the area's size.
PictureRecipe insideArea(const PictureRecipe& p) {
    PictureRecipe inner = p;
    // Must be cleared: renderWhole asks labelPlacement for the label, and with the area still set
    // the label would be shifted by the area's corner inside an image that already starts there.
    inner.area.reset();
    if (p.area) {
        inner.width = p.area->w;
        inner.height = p.area->h;
    }
    return inner;
}

// Draws a recipe at its own width and height and ignores its area; renderPicture deals with that.
// The label comes after the patches so that furniture does not hide it.
Image renderWhole(const PictureRecipe& p) {
    Image img(p.width, p.height);
    const Style s = styleFor(p);
    drawShape(img, p, s);
    drawPatches(img, p);
    if (auto placed = labelPlacement(p)) text::drawLabel(img, *placed, s.ink, s.inkOutline);
    // Eye openings: a darker rim, then a clean transparent hole the eye-back and
    // pupils show through.
    for (const auto& h : p.holes) {
        Sdf hole = sdf::ellipse(h.x, h.y, h.rx, h.ry);
        // The rim is kept to pixels that already have some alpha, so it does not paint over
        // transparent surroundings or a hole cut earlier. paint asks for a pixel's distance before
        // it blends that pixel, so reading the image while painting it works.
        img.paint(sdf::intersect(sdf::ring(hole, s.stroke), [&img](float x, float y) {
                      int ix = static_cast<int>(x), iy = static_cast<int>(y);
                      bool inside = ix >= 0 && iy >= 0 && ix < img.width() && iy < img.height() && img.at(ix, iy).a > 0;
                      return inside ? -1.0f : 1.0f;
                  }),
                  shade(p.color, 0.5f));
        // The ring lies half inside the hole; cutting afterwards removes that half and leaves a
        // rim one stroke wide outside.
        img.cut(hole);
    }
    return img;
}

}  // namespace

// Reads size first, since spacing and area are checked against it, and colour before hair, whose
// default is a darker shade of it. A bad value ends in failAt with the entry it came from.
PictureRecipe resolvePicture(const Item& item) {
    const Entry& e = *item.entry;
    PictureRecipe p;
    if (!item.has("size")) failAt(e, "needs a size WxH");
    std::tie(p.width, p.height) = parseSize(e, item.value("size"));
    std::string shape = item.value("shape", "round");
    auto it = shapeNames().find(shape);
    if (it == shapeNames().end()) failAt(e, "unknown shape '" + shape + "'");
    p.shape = it->second;
    // Taken from the path, so the default colour and the spot layout go with the picture's name
    // and change if it is renamed.
    p.seed = hashString(item.path);
    p.color = item.has("color") ? parseColor(e, item.value("color")) : colorFromHash(p.seed);
    p.hair = item.has("hair") ? parseColor(e, item.value("hair")) : shade(p.color, 0.6f);
    p.skin = item.has("skin") ? parseColor(e, item.value("skin")) : Rgba{246, 206, 170, 255};
    p.label = item.value("label", defaultLabel(item.path));
    // "nolabel" wins over "label", and giving a label switches it on even for face parts and plain
    // fills.
    p.showLabel = !item.has("nolabel") && (item.has("label") || labelledByDefault(p.shape));
    if (item.has("labelat")) {
        // x,y (the centre), or x,y,w,h (the centre and the box the label must fit in).
        const std::string at = item.value("labelat");
        // Three commas mean four numbers; any other count is read as a pair.
        const auto numbers = parseGroups(e, "labelat", at, std::count(at.begin(), at.end(), ',') == 3 ? 4 : 2).front();
        p.labelAtGiven = true;
        p.labelX = static_cast<float>(numbers[0]);
        p.labelY = static_cast<float>(numbers[1]);
        if (numbers.size() == 4) {
            if (numbers[2] <= 0 || numbers[3] <= 0) failAt(e, "labelat: the box needs a positive width and height");
            p.labelW = static_cast<float>(numbers[2]);
            p.labelH = static_cast<float>(numbers[3]);
        }
    }
    if (item.has("holes"))
        for (const auto& g : parseGroups(e, "holes", item.value("holes"), 4)) {
            if (g[2] <= 0 || g[3] <= 0) failAt(e, "holes need positive radii");
            p.holes.push_back({static_cast<float>(g[0]), static_cast<float>(g[1]), static_cast<float>(g[2]), static_cast<float>(g[3])});
        }
    // The eyes may sit anywhere from the middle to the sides; without a value they are a quarter
    // of the width from the centre.
    p.spacing = item.has("spacing") ? static_cast<float>(parseNumberIn(e, "spacing", item.value("spacing"), 0, p.width / 2.0))
                                    : p.width / 4.0f;
    // Written as 0 to 255 in the manifest and stored as 0 to 1, so 128 becomes about 0.5.
    if (item.has("opacity")) p.opacity = static_cast<float>(parseNumberIn(e, "opacity", item.value("opacity"), 0, 255) / 255.0);
    if (item.has("patch")) p.patches = parsePatches(e, item.value("patch"));
    if (item.has("area")) {
        auto a = parseGroups(e, "area", item.value("area"), 4).front();
        // Fractions are dropped before the check, so the test below sees the same whole numbers
        // that the drawing uses.
        const Area area{static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3])};
        if (area.w < 1 || area.h < 1 || area.x < 0 || area.y < 0 || area.x + area.w > p.width ||
            area.y + area.h > p.height)
            failAt(e, "area must be x,y,w,h inside the picture");
        p.area = area;
    }
    return p;
}

// Lays the label out in the area's own points and then moves it to the picture's: a centre of
// 50,15 in an area at 10,20 becomes 60,35. renderWhole draws from the same result, so callers
// learn where the text really is.
std::optional<text::Placement> labelPlacement(const PictureRecipe& p) {
    if (!p.showLabel) return std::nullopt;
    const PictureRecipe inner = insideArea(p);
    const LabelBox b = labelBox(inner);
    auto placed = text::layoutLabel(p.label, b.x, b.y, b.w, b.h, labelSizeFor(inner));
    if (placed && p.area) {
        placed->x += static_cast<float>(p.area->x);
        placed->y += static_cast<float>(p.area->y);
    }
    return placed;
}

Image renderPicture(const PictureRecipe& p) {
    if (!p.area) return renderWhole(p);
    Image img(p.width, p.height);
    // blit counts rows from the top while the area counts from the bottom. In a picture 100 high,
    // an area with y 10 and h 30 starts at row 100 - 10 - 30 = 60.
    img.blit(renderWhole(insideArea(p)), p.area->x, p.height - p.area->y - p.area->h);
    return img;
}

}  // namespace packgen
