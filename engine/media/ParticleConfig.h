// The description of a particle emitter: every property a Particle Designer
// file holds, the built-in presets, and the parser of such files.
//
// Conventions: angles in degrees, emission angle counter-clockwise from +x
// (90 emits upward), spins clockwise like node rotation; sizes in points;
// colours straight (not premultiplied) 0..1; a duration of -1 never ends; an
// end size or end radius of -1 means "the same as at the start".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

inline constexpr float kParticleDurationInfinity = -1.f;
inline constexpr float kParticleStartSizeEqualToEnd = -1.f;
inline constexpr float kParticleStartRadiusEqualToEnd = -1.f;
// More particles than this in one system are refused: nothing in the game comes
// near it, and a bad file must not make us allocate without bound.
inline constexpr int kMaxParticles = 20000;

enum class EmitterMode { Gravity, Radius };

// Free: particles stay where they were emitted when the emitter moves.
// Relative and Grouped: they move along with the emitter.
enum class ParticlePositionType { Free, Relative, Grouped };

struct ParticleConfig {
    float duration = kParticleDurationInfinity;
    int totalParticles = 0;
    float emissionRate = 0;  // per second
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    float startSize = 0, startSizeVar = 0;
    float endSize = kParticleStartSizeEqualToEnd, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;
    Color4F startColor{0, 0, 0, 0}, startColorVar{0, 0, 0, 0};
    Color4F endColor{0, 0, 0, 0}, endColorVar{0, 0, 0, 0};
    Vec2 sourcePosition;  // where particles start, in the emitter's space
    Vec2 posVar;
    EmitterMode mode = EmitterMode::Gravity;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    bool rotationIsDir = false;
    // Radius mode.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = kParticleStartRadiusEqualToEnd, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;

    BlendFunc blend = BlendFunc::premultiplied();
    ParticlePositionType positionType = ParticlePositionType::Free;

    // The file's picture: its name (relative to the file's folder) and, when
    // the file embeds it, the decoded picture file bytes (PNG or JPEG).
    std::string textureFile;
    std::vector<uint8_t> textureData;
    // Where the file places the emitter (its position in the parent).
    Vec2 emitterPosition;

    // The built-in presets.
    static ParticleConfig explosion();
    static ParticleConfig smoke();
};

// Parses a Particle Designer property list. nullopt (with `error`) when the
// bytes are not one; missing keys keep their defaults, values are clamped to
// sane ranges.
std::optional<ParticleConfig> parseParticleConfig(std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine
