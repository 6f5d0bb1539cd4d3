// Particle descriptions in the Particle Designer plist format, from a few presets
// with per-line overrides, and their textures (a file beside the plist or embedded
// as base64 of gzip of a PNG).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "packgen/Codec.h"
#include "packgen/Manifest.h"
#include "packgen/Raster.h"

namespace packgen {

struct ParticleRecipe {
    std::string preset;
    bool embed = false;
    std::string textureName;  // file name beside the plist, written into textureFileName
    std::map<std::string, double> values;  // every numeric key of the description
};

ParticleRecipe resolveParticles(const Item& item);
// A soft white dot the particle colours tint.
Image particleTexture(const ParticleRecipe& recipe);
// The description; with `embeddedPng` the texture travels inside it.
std::string particlePlist(const ParticleRecipe& recipe, const Bytes* embeddedPng);

}  // namespace packgen
