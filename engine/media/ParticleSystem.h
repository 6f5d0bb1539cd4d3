// A particle emitter node: loaded from a Particle Designer file or made from a
// built-in preset, with every property open to change in code. It simulates on
// the director's tick (one schedule while it is in the running scene) and
// draws its particles as one batch of textured quads.
//
// Random numbers come from the engine's effects stream (engine::random), so a
// seeded run repeats exactly and particles never disturb the game's own
// generators. A stopped system emits nothing new; its live particles die out.
//
// Colours are straight; the textures are premultiplied, so a source factor of
// source-alpha is applied as one (the look the files were made for).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/media/ParticleConfig.h"
#include "engine/media/Texture.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem : public Node {
public:
    // From a file (relative asset path). A missing or malformed file gives an
    // empty system (no particles, nothing drawn) and one log line.
    static ParticleSystem* create(std::string_view plistPath);
    static ParticleSystem* createExplosion();
    static ParticleSystem* createSmoke();
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture* texture = nullptr);

    const char* kind() const override { return "Particles"; }
    // The file it came from; empty for presets.
    const std::string& file() const { return file_; }

    // --- running ------------------------------------------------------------
    // Starts emitting (again) for a fresh duration; live particles go on.
    void start();
    // Stops emitting; live particles die out.
    void stopSystem();
    // Removes every live particle and starts emitting for a fresh duration.
    void resetSystem();
    bool isActive() const { return active_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    bool isFull() const { return particleCount() >= config_.totalParticles; }
    // Removes the system from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    // Advances the simulation by dt seconds (the tick does this; tests and tools may too).
    void update(float dt);
    // Where live particle i is now, in the emitter's own space, and its size (tests, tools).
    Vec2 particlePosition(int i) const;
    float particleSize(int i) const;

    // --- properties -----------------------------------------------------------
    const ParticleConfig& config() const { return config_; }
    void setConfig(const ParticleConfig& config);

    float duration() const { return config_.duration; }
    void setDuration(float seconds) { config_.duration = seconds < 0 ? kParticleDurationInfinity : seconds; }
    int totalParticles() const { return config_.totalParticles; }
    void setTotalParticles(int n);
    float emissionRate() const { return config_.emissionRate; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond > 0 ? perSecond : 0.f; }
    float life() const { return config_.life; }
    void setLife(float v) { config_.life = v; }
    float lifeVar() const { return config_.lifeVar; }
    void setLifeVar(float v) { config_.lifeVar = v; }
    float angle() const { return config_.angle; }
    void setAngle(float degrees) { config_.angle = degrees; }
    float angleVar() const { return config_.angleVar; }
    void setAngleVar(float degrees) { config_.angleVar = degrees; }
    float startSize() const { return config_.startSize; }
    void setStartSize(float v) { config_.startSize = v; }
    float startSizeVar() const { return config_.startSizeVar; }
    void setStartSizeVar(float v) { config_.startSizeVar = v; }
    float endSize() const { return config_.endSize; }
    void setEndSize(float v) { config_.endSize = v; }
    float endSizeVar() const { return config_.endSizeVar; }
    void setEndSizeVar(float v) { config_.endSizeVar = v; }
    float startSpin() const { return config_.startSpin; }
    void setStartSpin(float v) { config_.startSpin = v; }
    float startSpinVar() const { return config_.startSpinVar; }
    void setStartSpinVar(float v) { config_.startSpinVar = v; }
    float endSpin() const { return config_.endSpin; }
    void setEndSpin(float v) { config_.endSpin = v; }
    float endSpinVar() const { return config_.endSpinVar; }
    void setEndSpinVar(float v) { config_.endSpinVar = v; }
    Color4F startColor() const { return config_.startColor; }
    void setStartColor(Color4F c) { config_.startColor = c; }
    Color4F startColorVar() const { return config_.startColorVar; }
    void setStartColorVar(Color4F c) { config_.startColorVar = c; }
    Color4F endColor() const { return config_.endColor; }
    void setEndColor(Color4F c) { config_.endColor = c; }
    Color4F endColorVar() const { return config_.endColorVar; }
    void setEndColorVar(Color4F c) { config_.endColorVar = c; }
    Vec2 sourcePosition() const { return config_.sourcePosition; }
    void setSourcePosition(Vec2 p) { config_.sourcePosition = p; }
    Vec2 posVar() const { return config_.posVar; }
    void setPosVar(Vec2 v) { config_.posVar = v; }
    EmitterMode emitterMode() const { return config_.mode; }
    void setEmitterMode(EmitterMode m) { config_.mode = m; }
    Vec2 gravity() const { return config_.gravity; }
    void setGravity(Vec2 g) { config_.gravity = g; }
    float speed() const { return config_.speed; }
    void setSpeed(float v) { config_.speed = v; }
    float speedVar() const { return config_.speedVar; }
    void setSpeedVar(float v) { config_.speedVar = v; }
    float radialAccel() const { return config_.radialAccel; }
    void setRadialAccel(float v) { config_.radialAccel = v; }
    float radialAccelVar() const { return config_.radialAccelVar; }
    void setRadialAccelVar(float v) { config_.radialAccelVar = v; }
    float tangentialAccel() const { return config_.tangentialAccel; }
    void setTangentialAccel(float v) { config_.tangentialAccel = v; }
    float tangentialAccelVar() const { return config_.tangentialAccelVar; }
    void setTangentialAccelVar(float v) { config_.tangentialAccelVar = v; }
    bool rotationIsDir() const { return config_.rotationIsDir; }
    void setRotationIsDir(bool v) { config_.rotationIsDir = v; }
    float startRadius() const { return config_.startRadius; }
    void setStartRadius(float v) { config_.startRadius = v; }
    float startRadiusVar() const { return config_.startRadiusVar; }
    void setStartRadiusVar(float v) { config_.startRadiusVar = v; }
    float endRadius() const { return config_.endRadius; }
    void setEndRadius(float v) { config_.endRadius = v; }
    float endRadiusVar() const { return config_.endRadiusVar; }
    void setEndRadiusVar(float v) { config_.endRadiusVar = v; }
    float rotatePerSecond() const { return config_.rotatePerSecond; }
    void setRotatePerSecond(float degrees) { config_.rotatePerSecond = degrees; }
    float rotatePerSecondVar() const { return config_.rotatePerSecondVar; }
    void setRotatePerSecondVar(float degrees) { config_.rotatePerSecondVar = degrees; }
    BlendFunc blendFunc() const { return config_.blend; }
    void setBlendFunc(BlendFunc b) { config_.blend = b; }
    ParticlePositionType positionType() const { return config_.positionType; }
    void setPositionType(ParticlePositionType t) { config_.positionType = t; }
    Texture* texture() const { return texture_.get(); }
    // Null restores the built-in soft dot.
    void setTexture(Texture* texture);

    // The blend function actually drawn with (see the file comment).
    BlendFunc effectiveBlendFunc() const;

    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    ParticleSystem();
    bool init(const ParticleConfig& config, Texture* texture);

private:
    struct Particle {
        Vec2 pos;       // emitter space, relative to where it was emitted
        Vec2 origin;    // world position of the emitter at emission (free mode)
        Vec2 dir;       // gravity mode: velocity
        Color4F color;
        Color4F deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode (radians)
    };
    void emit(Vec2 worldOrigin);

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::string file_;
    std::vector<Particle> particles_;
    std::vector<ColoredQuad> quads_;  // reused every frame
    bool active_ = true;
    bool autoRemove_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

// The built-in particle picture: a soft white dot, 32 x 32.
Texture* defaultParticleTexture();

}  // namespace engine
