// Particle presets and the Particle Designer plist writer.
#include "packgen/Particles.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "packgen/Values.h"

namespace packgen {

namespace {

using Values = std::map<std::string, double>;

// Keys every description carries, gravity and radial emitters alike.
Values baseValues() {
    // These keys are also the list of what a manifest line may override, because resolveParticles
    // refuses a key that is not in the map. Presets state only what differs from these values.
    return {
        {"angle", 90}, {"angleVariance", 0}, {"blendFuncDestination", 771}, {"blendFuncSource", 770},
        {"duration", -1}, {"emitterType", 0},
        {"finishColorAlpha", 0}, {"finishColorBlue", 1}, {"finishColorGreen", 1}, {"finishColorRed", 1},
        {"finishColorVarianceAlpha", 0}, {"finishColorVarianceBlue", 0}, {"finishColorVarianceGreen", 0}, {"finishColorVarianceRed", 0},
        {"finishParticleSize", 0}, {"finishParticleSizeVariance", 0},
        {"gravityx", 0}, {"gravityy", 0}, {"maxParticles", 50},
        {"maxRadius", 0}, {"maxRadiusVariance", 0}, {"minRadius", 0}, {"minRadiusVariance", 0},
        {"particleLifespan", 1}, {"particleLifespanVariance", 0},
        {"radialAccelVariance", 0}, {"radialAcceleration", 0},
        {"rotatePerSecond", 0}, {"rotatePerSecondVariance", 0},
        {"rotationEnd", 0}, {"rotationEndVariance", 0}, {"rotationStart", 0}, {"rotationStartVariance", 0},
        {"sourcePositionVariancex", 0}, {"sourcePositionVariancey", 0}, {"sourcePositionx", 0}, {"sourcePositiony", 0},
        {"speed", 100}, {"speedVariance", 0},
        {"startColorAlpha", 1}, {"startColorBlue", 1}, {"startColorGreen", 1}, {"startColorRed", 1},
        {"startColorVarianceAlpha", 0}, {"startColorVarianceBlue", 0}, {"startColorVarianceGreen", 0}, {"startColorVarianceRed", 0},
        {"startParticleSize", 16}, {"startParticleSizeVariance", 0},
        {"tangentialAccelVariance", 0}, {"tangentialAcceleration", 0},
    };
}

// Copies the base values and lays the named preset over them, so the result has every base key
// whichever preset is chosen.
Values preset(const Entry& e, const std::string& name) {
    Values v = baseValues();
    // Overwrites the listed keys and leaves the rest: "sparkle" does not mention gravityy, which
    // stays 0. Assignment would also add a misspelt key, which would then be written to the plist.
    // For colours, confetti pairs 0.5 with a variance of 0.5, so each channel can span the full 0
    // to 1.
    auto set = [&v](std::initializer_list<std::pair<const char*, double>> list) {
        for (const auto& [k, x] : list) v[k] = x;
    };
    if (name == "water") {  // a spray falling down and to the left of the nozzle
        set({{"angle", 225}, {"angleVariance", 12}, {"speed", 260}, {"speedVariance", 50}, {"gravityy", -600},
             {"particleLifespan", 0.8}, {"particleLifespanVariance", 0.2}, {"startParticleSize", 22},
             {"startParticleSizeVariance", 8}, {"finishParticleSize", 10}, {"finishParticleSizeVariance", 4},
             {"maxParticles", 160}, {"sourcePositionVariancex", 6}, {"sourcePositionVariancey", 6},
             {"startColorRed", 0.55}, {"startColorGreen", 0.82}, {"startColorBlue", 1}, {"startColorAlpha", 0.95},
             {"finishColorRed", 0.35}, {"finishColorGreen", 0.65}, {"finishColorBlue", 1}, {"finishColorAlpha", 0.15}});
    } else if (name == "sparkle") {
        set({{"angleVariance", 360}, {"speed", 90}, {"speedVariance", 40}, {"particleLifespan", 0.6},
             {"particleLifespanVariance", 0.3}, {"startParticleSize", 18}, {"startParticleSizeVariance", 10},
             {"finishParticleSize", 2}, {"maxParticles", 60}, {"blendFuncDestination", 1},
             {"startColorRed", 1}, {"startColorGreen", 0.9}, {"startColorBlue", 0.4}, {"finishColorAlpha", 0}});
    } else if (name == "smoke") {
        set({{"angleVariance", 20}, {"speed", 40}, {"speedVariance", 15}, {"gravityy", 20}, {"particleLifespan", 2},
             {"particleLifespanVariance", 0.5}, {"startParticleSize", 40}, {"startParticleSizeVariance", 10},
             {"finishParticleSize", 90}, {"maxParticles", 40}, {"sourcePositionVariancex", 10},
             {"startColorRed", 0.6}, {"startColorGreen", 0.6}, {"startColorBlue", 0.6}, {"startColorAlpha", 0.5},
             {"finishColorRed", 0.8}, {"finishColorGreen", 0.8}, {"finishColorBlue", 0.8}});
    } else if (name == "confetti") {
        set({{"angleVariance", 60}, {"speed", 250}, {"speedVariance", 80}, {"gravityy", -300}, {"particleLifespan", 2},
             {"particleLifespanVariance", 0.5}, {"startParticleSize", 14}, {"startParticleSizeVariance", 4},
             {"finishParticleSize", 14}, {"maxParticles", 120}, {"duration", 0.5},
             {"rotationStartVariance", 180}, {"rotationEnd", 360}, {"rotationEndVariance", 180},
             {"startColorRed", 0.5}, {"startColorGreen", 0.5}, {"startColorBlue", 0.5},
             {"startColorVarianceRed", 0.5}, {"startColorVarianceGreen", 0.5}, {"startColorVarianceBlue", 0.5},
             {"finishColorAlpha", 1}, {"finishColorRed", 0.5}, {"finishColorGreen", 0.5}, {"finishColorBlue", 0.5},
             {"finishColorVarianceRed", 0.5}, {"finishColorVarianceGreen", 0.5}, {"finishColorVarianceBlue", 0.5}});
    } else if (name == "bubbles") {
        set({{"angleVariance", 30}, {"speed", 60}, {"speedVariance", 20}, {"gravityy", 40}, {"particleLifespan", 2.5},
             {"startParticleSize", 20}, {"startParticleSizeVariance", 10}, {"finishParticleSize", 30},
             {"maxParticles", 50}, {"sourcePositionVariancex", 30},
             {"startColorRed", 0.75}, {"startColorGreen", 0.9}, {"startColorBlue", 1}, {"startColorAlpha", 0.6}});
    } else {
        // Reached only when no branch matched; a new preset needs its branch above this one.
        failAt(e, "unknown particle preset '" + name + "'");
    }
    return v;
}

// Keys written as <integer> rather than <real>. Names must match the keys of baseValues exactly,
// or the value falls back to <real>.
const std::set<std::string> kIntegerKeys = {"blendFuncDestination", "blendFuncSource", "maxParticles", "emitterType"};

// Six significant digits in the shortest form: 90 prints as "90", 0.8 as "0.8" and 200/255 as
// "0.784314".
std::string formatNumber(double v) {
    std::ostringstream out;
    out.precision(6);
    out << v;
    return out.str();
}

}  // namespace

// Builds the values in layers, each overriding the one before: base, preset, color, then single
// keys. A line with both a color and startColorAlpha=0.3 therefore ends with a start alpha of 0.3.
// Range checks come last, on the final values.
ParticleRecipe resolveParticles(const Item& item) {
    const Entry& e = *item.entry;
    ParticleRecipe s;
    s.preset = item.value("preset", "sparkle");
    s.values = preset(e, s.preset);
    // A flag has an empty value, so its presence is what counts.
    s.embed = item.has("embed");
    std::filesystem::path plist(item.path);
    // Taken from the expanded path, so each item of a %d line gets its own default:
    // "fx/star3.plist" gives "star3.png".
    s.textureName = item.value("texture", plist.stem().string() + ".png");
    // The name is later joined to the plist's folder, so a slash would move the texture elsewhere.
    // The extension check is case-sensitive: "star.PNG" is refused.
    if (s.textureName.find('/') != std::string::npos || std::filesystem::path(s.textureName).extension() != ".png")
        failAt(e, "texture must be a .png file name beside the plist");
    // One color sets both ends of the particle's life, with channels scaled from 0..255 to 0..1,
    // so 51 becomes 0.2. Its alpha goes to the start only; finishColorAlpha keeps the preset's
    // value, so a preset that fades out still does.
    if (item.has("color")) {
        Rgba c = parseColor(e, item.value("color"));
        s.values["startColorRed"] = c.r / 255.0;
        s.values["startColorGreen"] = c.g / 255.0;
        s.values["startColorBlue"] = c.b / 255.0;
        s.values["startColorAlpha"] = c.a / 255.0;
        s.values["finishColorRed"] = c.r / 255.0;
        s.values["finishColorGreen"] = c.g / 255.0;
        s.values["finishColorBlue"] = c.b / 255.0;
    }
    for (const auto& [key, alternatives] : e.values) {
        // These keys are not numbers of the description: four are handled above, and label is
        // accepted without effect here.
        if (key == "preset" || key == "embed" || key == "texture" || key == "color" || key == "label") continue;
        // Checked before the assignment below, since operator[] would silently insert an unknown
        // key.
        if (!s.values.count(key)) failAt(e, "unknown particle key '" + key + "'");
        // Reads the value through the item, not the entry, so that alternatives and %d resolve for
        // this item.
        s.values[key] = parseNumber(e, key, item.value(key));
    }
    // Both limits are allowed. This runs after the overrides, so it covers presets and manifest
    // values alike.
    if (s.values["maxParticles"] < 1 || s.values["maxParticles"] > 10000) failAt(e, "maxParticles must be 1..10000");
    return s;
}

// The recipe is not used: every particle line gets the same white dot, and the colours come from
// the plist. The 64 by 64 size is repeated in Pack's plan for the separate texture, so change both
// together.
Image particleTexture(const ParticleRecipe&) {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Samples pixel centres and maps them to -1..1. The half pixel keeps the dot
            // symmetric: x = 0 gives -0.984 and x = 63 gives +0.984.
            float dx = (x + 0.5f - 32) / 32, dy = (y + 0.5f - 32) / 32;
            float d = std::sqrt(dx * dx + dy * dy);
            // Outside the circle the pixel is left as the new image has it. Without this test `a`
            // would turn negative and its square would grow again: a corner has d = 1.39 and would
            // get an alpha of 224.
            if (d >= 1) continue;
            float a = 1 - d * d;  // soft edge, bright centre
            // Squaring the falloff makes it flatten out towards the rim. Halfway out, d = 0.5
            // gives a = 0.75 and an alpha of 143.
            img.set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(255 * a * a))});
        }
    return img;
}

// Writes the keys in map order, which is sorted, so the same recipe gives the same text and
// Pack::write can recognise an unchanged file.
std::string particlePlist(const ParticleRecipe& recipe, const Bytes* embeddedPng) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n";
    // The configuration is named after the texture, not the plist: "star.png" gives "star".
    out << "\t<key>configName</key>\n\t<string>" << xmlEscape(std::filesystem::path(recipe.textureName).stem().string())
        << "</string>\n";
    for (const auto& [key, value] : recipe.values) {
        out << "\t<key>" << key << "</key>\n";
        // Integer keys are rounded, so a maxParticles of 10.4 is written as 10.
        if (kIntegerKeys.count(key))
            out << "\t<integer>" << std::lround(value) << "</integer>\n";
        else
            out << "\t<real>" << formatNumber(value) << "</real>\n";
    }
    // Written even when the image is embedded.
    out << "\t<key>textureFileName</key>\n\t<string>" << xmlEscape(recipe.textureName) << "</string>\n";
    // The PNG is compressed and then turned into base64, because a plist string can hold only
    // text. A null pointer leaves the key out, and the texture is then a separate file.
    if (embeddedPng) out << "\t<key>textureImageData</key>\n\t<string>" << base64Encode(gzip(*embeddedPng)) << "</string>\n";
    out << "</dict>\n</plist>\n";
    return out.str();
}

}  // namespace packgen
