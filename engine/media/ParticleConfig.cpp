/*
 * Supplies particle settings from two sources: presets written in code and property lists parsed
 * from bytes. The parser first checks that the list looks like an emitter, then reads each key
 * through small helpers that supply a fallback and limit the range, and finally derives the
 * emission rate and unpacks an embedded picture. Only an unloadable or unrelated list makes it
 * fail; an unknown blend factor or a bad picture costs just that setting.
 */
#include "engine/media/ParticleConfig.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Decode.h"
#include "engine/media/Plist.h"

namespace engine {
namespace {

// Embedded pictures of particles are small; anything bigger is not one.
constexpr size_t kMaxEmbeddedPictureBytes = 8u * 1024u * 1024u;

// Blend factors as the files write them (GL enum values).
std::optional<BlendFactor> factorFromGl(double v) {
    // The fraction is cut off before matching. The caller has already limited the value to kLimit,
    // which keeps the conversion within the range of int.
    switch (static_cast<int>(v)) {
        case 0: return BlendFactor::Zero;
        case 1: return BlendFactor::One;
        case 0x0300: return BlendFactor::SrcColor;
        case 0x0301: return BlendFactor::OneMinusSrcColor;
        case 0x0302: return BlendFactor::SrcAlpha;
        case 0x0303: return BlendFactor::OneMinusSrcAlpha;
        case 0x0304: return BlendFactor::DstAlpha;
        case 0x0305: return BlendFactor::OneMinusDstAlpha;
        case 0x0306: return BlendFactor::DstColor;
        case 0x0307: return BlendFactor::OneMinusDstColor;
        default: return std::nullopt;
    }
}

// Values far outside anything meaningful are cut back so the simulation stays finite.
constexpr double kLimit = 1e6;

}  // namespace

// A single burst: 3000 per second for 0.1 s comes to the 300 particles allowed. An angle variance
// of 360 sends them in all directions, and they fade out within 0.8 to 1.6 s.
ParticleConfig ParticleConfig::explosion() {
    ParticleConfig c;
    c.duration = 0.1f;
    c.totalParticles = 300;
    c.emissionRate = 3000;
    c.life = 1.2f;
    c.lifeVar = 0.4f;
    c.angle = 90;
    c.angleVar = 360;
    c.speed = 90;
    c.speedVar = 40;
    c.startSize = 16;
    c.startSizeVar = 8;
    c.endSize = 2;
    c.endSizeVar = 0;
    c.startColor = {1.f, 0.7f, 0.25f, 1.f};
    c.startColorVar = {0.2f, 0.2f, 0.2f, 0.f};
    c.endColor = {1.f, 0.25f, 0.1f, 0.f};
    c.endColorVar = {0.1f, 0.1f, 0.1f, 0.f};
    c.blend = BlendFunc::additive();
    return c;
}

// An endless column: 40 per second times a mean life of 3 s keeps about 120 alive, which is the
// limit set here. Changing one of the three numbers calls for checking the others.
ParticleConfig ParticleConfig::smoke() {
    ParticleConfig c;
    c.duration = kParticleDurationInfinity;
    c.totalParticles = 120;
    c.life = 3.f;
    c.lifeVar = 1.f;
    c.emissionRate = 40;
    c.angle = 90;
    c.angleVar = 10;
    c.speed = 30;
    c.speedVar = 10;
    c.gravity = {0, 5};
    c.posVar = {20, 0};
    c.startSize = 36;
    c.startSizeVar = 8;
    c.endSize = 60;
    c.endSizeVar = 10;
    c.startSpinVar = 90;
    c.startColor = {0.8f, 0.8f, 0.8f, 0.55f};
    c.startColorVar = {0.05f, 0.05f, 0.05f, 0.1f};
    c.endColor = {0.6f, 0.6f, 0.6f, 0.f};
    c.blend = BlendFunc::alpha();
    return c;
}

std::optional<ParticleConfig> parseParticleConfig(std::span<const uint8_t> bytes, std::string* error) {
    PlistDocument doc;
    if (!doc.load(bytes, error)) return std::nullopt;
    const PlistDict d = doc.root();
    // One of these keys is enough to accept the list, so a sparse file still loads, while a
    // property list about something else is turned away.
    if (!d.value("maxParticles") && !d.value("particleLifespan") && !d.value("emitterType")) {
        if (error) *error = "not a particle description";
        return std::nullopt;
    }

    ParticleConfig c;
    // Limits the number while it is still a double, before it is narrowed to float. The fallback
    // is returned as given.
    auto num = [&](std::string_view key, float fallback) {
        const auto v = d.number(key);
        return v ? static_cast<float>(std::clamp(*v, -kLimit, kLimit)) : fallback;
    };
    // Reads four keys made from the prefix, such as startColorRed. The range is wider than 0..1
    // because these values are bases and variances; the sum is clamped when a particle is emitted.
    auto color = [&](std::string_view prefix, Color4F fallback) {
        const std::string p(prefix);
        return Color4F{std::clamp(num(p + "Red", fallback.r), -1.f, 2.f), std::clamp(num(p + "Green", fallback.g), -1.f, 2.f),
                       std::clamp(num(p + "Blue", fallback.b), -1.f, 2.f), std::clamp(num(p + "Alpha", fallback.a), -1.f, 2.f)};
    };

    c.totalParticles = static_cast<int>(std::clamp(num("maxParticles", 0), 0.f, static_cast<float>(kMaxParticles)));
    c.duration = num("duration", kParticleDurationInfinity);
    // Folds every negative duration into the one value that stands for endless.
    if (c.duration < 0) c.duration = kParticleDurationInfinity;
    c.life = std::max(0.f, num("particleLifespan", 0));
    c.lifeVar = num("particleLifespanVariance", 0);
    c.angle = num("angle", 0);
    c.angleVar = num("angleVariance", 0);
    c.startSize = std::max(0.f, num("startParticleSize", 0));
    c.startSizeVar = num("startParticleSizeVariance", 0);
    // A missing key gives the marker for constant size. It is later compared exactly, so it must
    // not be clamped to zero as the start size is.
    c.endSize = num("finishParticleSize", kParticleStartSizeEqualToEnd);
    c.endSizeVar = num("finishParticleSizeVariance", 0);
    c.startSpin = num("rotationStart", 0);
    c.startSpinVar = num("rotationStartVariance", 0);
    c.endSpin = num("rotationEnd", 0);
    c.endSpinVar = num("rotationEndVariance", 0);
    c.startColor = color("startColor", c.startColor);
    c.startColorVar = color("startColorVariance", c.startColorVar);
    c.endColor = color("finishColor", c.endColor);
    c.endColorVar = color("finishColorVariance", c.endColorVar);
    // The file's source position becomes the place of the node in its parent, not an offset inside
    // the emitter; sourcePosition keeps its default. Setting both would count the offset twice.
    c.emitterPosition = {num("sourcePositionx", 0), num("sourcePositiony", 0)};
    c.posVar = {num("sourcePositionVariancex", 0), num("sourcePositionVariancey", 0)};
    c.mode = num("emitterType", 0) == 1.f ? EmitterMode::Radius : EmitterMode::Gravity;

    c.gravity = {num("gravityx", 0), num("gravityy", 0)};
    c.speed = num("speed", 0);
    c.speedVar = num("speedVariance", 0);
    c.radialAccel = num("radialAcceleration", 0);
    c.radialAccelVar = num("radialAccelVariance", 0);
    c.tangentialAccel = num("tangentialAcceleration", 0);
    c.tangentialAccelVar = num("tangentialAccelVariance", 0);
    c.rotationIsDir = d.boolean("rotationIsDir").value_or(false);

    // The larger radius is the start and the smaller the end, so particles normally spiral inward.
    c.startRadius = num("maxRadius", 0);
    c.startRadiusVar = num("maxRadiusVariance", 0);
    c.endRadius = num("minRadius", 0);
    c.endRadiusVar = num("minRadiusVariance", 0);
    c.rotatePerSecond = num("rotatePerSecond", 0);
    c.rotatePerSecondVar = num("rotatePerSecondVariance", 0);

    // Each factor falls back separately, so one unknown value does not discard the other.
    const auto src = factorFromGl(num("blendFuncSource", 0x0302));
    const auto dst = factorFromGl(num("blendFuncDestination", 0x0303));
    c.blend = {src.value_or(BlendFactor::SrcAlpha), dst.value_or(BlendFactor::OneMinusSrcAlpha)};

    switch (static_cast<int>(num("positionType", 0))) {
        case 1: c.positionType = ParticlePositionType::Relative; break;
        case 2: c.positionType = ParticlePositionType::Grouped; break;
        default: c.positionType = ParticlePositionType::Free; break;
    }

    // Files give no emission rate: a system is sized to keep its particle count
    // alive, as the tools that write these files preview it.
    c.emissionRate = c.life > 0 ? static_cast<float>(c.totalParticles) / c.life : 0.f;

    if (auto name = d.string("textureFileName")) c.textureFile = std::string(*name);
    // Undoes base64 first and compression second. The size limit applies to the inflated result as
    // well as to a plain picture, so a small input cannot expand without bound. If a step fails,
    // textureData stays empty and the rest of the description is still returned.
    if (auto data = d.string("textureImageData"); data && !data->empty()) {
        if (auto raw = decodeBase64(*data); raw && !raw->empty()) {
            // Usually gzip; a plain picture is taken as it is.
            if (auto inflated = inflateData(*raw, kMaxEmbeddedPictureBytes)) {
                c.textureData = std::move(*inflated);
            } else if (raw->size() <= kMaxEmbeddedPictureBytes) {
                c.textureData = std::move(*raw);
            }
        }
    }
    return c;
}

}  // namespace engine
