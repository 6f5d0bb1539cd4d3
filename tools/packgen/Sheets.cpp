// Sprite sheet frames, shelf packing and the format-2 plist writer.
#include "packgen/Sheets.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <sstream>

#include "packgen/Values.h"

namespace packgen {

namespace {

// One frame on its way from drawing to plist. buildSheet's first loop fills everything but x and
// y, the packing loop sets those, and the plist loop reads the result. `frame` indexes
// recipe.frames.
struct Placed {
    std::size_t frame;
    Image image;          // as stored in the texture (rotated when `rotated`)
    Image::Box trimmed;   // inside the source picture, rows from the top
    int sourceW = 0, sourceH = 0;
    bool rotated = false;
    int x = 0, y = 0;     // in the texture, rows from the top
};

// Stream formatting drops trailing zeros, so a half-pixel offset prints as 2.5 and a whole one as
// 3.
std::string num(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

Image cropped(const Image& src, const Image::Box& b) {
    Image out(b.w, b.h);
    // blit copies src's top-left at (x, y); a negative offset selects the box.
    out.blit(src, -b.x, -b.y);
    return out;
}

}  // namespace

SheetRecipe resolveSheet(const Item& item) {
    const Entry& e = *item.entry;
    SheetRecipe s;
    s.rotate = item.has("rotate");
    s.trim = item.has("trim");
    // Without a `texture` value, ui/coins.plist gets coins.png. A bare ".png" is rejected too,
    // because std::filesystem sees no extension in it.
    s.textureName = item.value("texture", std::filesystem::path(item.path).stem().string() + ".png");
    if (s.textureName.find('/') != std::string::npos || std::filesystem::path(s.textureName).extension() != ".png")
        failAt(e, "texture must be a .png file name beside the plist");
    const std::string pattern = e.values.at("frames").front();
    int index = 0;
    // One tuple of range numbers makes one frame. The frame is resolved through an Item of its own
    // that shares this entry but has its own index, counted from 0, and its own path.
    for (const auto& numbers : rangeTuples(e.ranges)) {
        Item frame;
        frame.entry = &e;
        frame.index = index++;
        frame.numbers = numbers;
        frame.path = expandPattern(pattern, numbers);
        s.frames.push_back({frame.path, resolvePicture(frame)});
    }
    // Names become keys of one plist dictionary, so they must be unique. A sorted copy puts
    // repeats side by side for adjacent_find and leaves s.frames in order, which matters because
    // buildSheet picks rotation and offsets by position.
    std::vector<std::string> names;
    for (const auto& f : s.frames) names.push_back(f.name);
    std::sort(names.begin(), names.end());
    if (std::adjacent_find(names.begin(), names.end()) != names.end()) failAt(e, "frame names repeat");
    return s;
}

SheetOutput buildSheet(const SheetRecipe& recipe) {
    constexpr int kPad = 2;
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < recipe.frames.size(); ++i) {
        const PictureRecipe& pic = recipe.frames[i].picture;
        Placed p;
        p.frame = i;
        p.sourceW = pic.width;
        p.sourceH = pic.height;
        Image source;
        if (recipe.trim) {
            // Draw the frame smaller and off-centre so trimming leaves a non-zero offset.
            PictureRecipe inner = pic;
            // A 100-point side shrinks to 70 and leaves 30 spare. dx then cycles through 0, 15, 30
            // by frame while dy starts one step ahead with 15, 30, 0.
            inner.width = std::max(4, pic.width * 7 / 10);
            inner.height = std::max(4, pic.height * 7 / 10);
            source = Image(pic.width, pic.height);
            int dx = static_cast<int>(i % 3) * (pic.width - inner.width) / 2;
            int dy = static_cast<int>((i + 1) % 3) * (pic.height - inner.height) / 2;
            source.blit(renderPicture(inner), dx, dy);
        } else {
            source = renderPicture(pic);
        }
        p.trimmed = recipe.trim ? source.opaqueBounds() : Image::Box{0, 0, pic.width, pic.height};
        if (p.trimmed.w == 0) p.trimmed = {0, 0, 1, 1};  // a fully clear frame keeps one pixel
        Image frame = cropped(source, p.trimmed);
        // Turning swaps the stored image's width and height but not p.trimmed. Packing must
        // therefore measure p.image, while the plist's frame entry gives the size before turning.
        p.rotated = recipe.rotate && i % 2 == 1;
        p.image = p.rotated ? frame.rotatedClockwise() : frame;
        placed.push_back(std::move(p));
    }

    // Shelf packing, tallest first, into a power-of-two width.
    long area = 0;
    int widest = 0;
    for (const auto& p : placed) {
        area += static_cast<long>(p.image.width() + kPad) * (p.image.height() + kPad);
        widest = std::max(widest, p.image.width() + 2 * kPad);
    }
    // Doubles until the widest frame fits and a square of this width would hold the padded area.
    // Ten 60x60 frames need 10 * 62 * 62 = 38440 pixels: 128 squared is too small, so the width is
    // 256.
    int width = 64;
    while (width < widest || static_cast<long>(width) * width < area) width *= 2;
    std::vector<std::size_t> order(placed.size());
    std::iota(order.begin(), order.end(), 0);
    // The first frame on a shelf is its tallest, so later ones waste little height. The stable
    // sort keeps equal heights in recipe order, which makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return placed[a].image.height() > placed[b].image.height(); });
    int x = kPad, y = kPad, shelf = 0;
    for (auto i : order) {
        Placed& p = placed[i];
        // Starts a new shelf when the frame and its right padding would cross the edge. `widest`
        // counts padding on both sides, so a frame at x = kPad is sure to fit.
        if (x + p.image.width() + kPad > width) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        p.x = x;
        p.y = y;
        x += p.image.width() + kPad;
        shelf = std::max(shelf, p.image.height());
    }
    // Rounds up to a multiple of 4: with y = 2, a shelf of 60 gives 64 and a shelf of 61 gives 68.
    int height = (y + shelf + kPad + 3) / 4 * 4;

    SheetOutput out;
    out.texture = Image(width, height);
    for (const auto& p : placed) out.texture.blit(p.image, p.x, p.y);

    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    // `placed` is still in recipe order, since packing sorted indices rather than the frames
    // themselves.
    for (const auto& p : placed) {
        const auto& t = p.trimmed;
        // Offset of the trimmed centre from the source centre, y up.
        double ox = (t.x + t.w / 2.0) - p.sourceW / 2.0;
        // In a 100x100 source, a trimmed box at (0, 15) of 70x70 gives ox = 35 - 50 = -15 and oy =
        // 50 - 50 = 0. The subtraction is reversed here because t.y counts downwards.
        double oy = p.sourceH / 2.0 - (t.y + t.h / 2.0);
        plist << "\t\t<key>" << xmlEscape(recipe.frames[p.frame].name) << "</key>\n\t\t<dict>\n"
              << "\t\t\t<key>frame</key>\n\t\t\t<string>{{" << p.x << "," << p.y << "},{" << t.w << "," << t.h << "}}</string>\n"
              << "\t\t\t<key>offset</key>\n\t\t\t<string>{" << num(ox) << "," << num(oy) << "}</string>\n"
              << "\t\t\t<key>rotated</key>\n\t\t\t<" << (p.rotated ? "true" : "false") << "/>\n"
              << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{" << t.x << "," << t.y << "},{" << t.w << "," << t.h << "}}</string>\n"
              << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{" << p.sourceW << "," << p.sourceH << "}</string>\n"
              << "\t\t</dict>\n";
    }
    plist << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
          << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
          << "\t\t<key>realTextureFileName</key>\n\t\t<string>" << xmlEscape(recipe.textureName) << "</string>\n"
          << "\t\t<key>size</key>\n\t\t<string>{" << width << "," << height << "}</string>\n"
          << "\t\t<key>textureFileName</key>\n\t\t<string>" << xmlEscape(recipe.textureName) << "</string>\n"
          << "\t</dict>\n</dict>\n</plist>\n";
    out.plist = plist.str();
    return out;
}

}  // namespace packgen
