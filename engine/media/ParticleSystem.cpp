/*
 * Simulates and draws one emitter. Creation settles the configuration and a texture, and entering
 * the scene hooks update() to the tick; each update emits new particles, advances the emitter's
 * clock, then ages and moves the live ones. draw() turns the survivors into quads for a single
 * batch. Random values are drawn at emission and stored in the particle, while gravity, mode and
 * position type are read from the shared configuration as it stands, so changing those also
 * affects live particles.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/media/Image.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

// Uniform in [-1, 1).
float spread() { return static_cast<float>(random::effects01() * 2.0 - 1.0); }

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Draws a separate random number per channel, so the hue varies and not just the brightness. The
// result is clamped because base plus variance can leave 0..1.
Color4F varied(Color4F base, Color4F var) {
    return {clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()), clamp01(base.b + var.b * spread()),
            clamp01(base.a + var.a * spread())};
}

RefPtr<Texture> makeDot() {
    constexpr int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - n / 2.f) / (n / 2.f);
            const float dy = (static_cast<float>(y) + 0.5f - n / 2.f) / (n / 2.f);
            const float d = std::sqrt(dx * dx + dy * dy);
            // A smooth falloff s * s * (3 - 2s) with s = 1 - d, flat at the centre and at the rim.
            // Halfway out, d = 0.5 gives 0.5, stored as 128.
            const float a = d >= 1.f ? 0.f : (1.f - d) * (1.f - d) * (3.f - 2.f * (1.f - d)) * 1.f;
            const auto v = static_cast<uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255.f));
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = p[1] = p[2] = p[3] = v;  // white, premultiplied
        }
    }
    return RefPtr<Texture>::adopt(new Texture(n, n, std::move(px), "<particle dot>"));
}

// The picture a particle file names, relative to the file's folder, taken from
// the cache, the file's embedded copy, or the asset folder, in that order.
Texture* fileTexture(std::string_view plistPath, const ParticleConfig& c) {
    // Null means there is no picture to use, and setTexture() then falls back to the dot. The path
    // is normalised so that different spellings share a cache entry: "fx/a.plist" naming
    // "../img/b.png" becomes "img/b.png".
    if (c.textureFile.empty() && c.textureData.empty()) return nullptr;
    const std::string name =
        (std::filesystem::path(plistPath).parent_path() / (c.textureFile.empty() ? "embedded" : c.textureFile))
            .lexically_normal()
            .generic_string();
    TextureCache& cache = TextureCache::instance();
    if (Texture* t = cache.find(name)) return t;
    if (!c.textureData.empty()) {
        std::string why;
        if (auto img = decodeImage(c.textureData, &why)) {
            auto tex = makeRef<Texture>(img->width, img->height, std::move(img->rgba), name);
            cache.add(name, tex.get());
            // The local reference ends here, so the returned pointer relies on the cache entry to
            // keep the texture alive.
            return tex.get();
        }
        logf("particles %.*s: embedded picture unreadable (%s)", static_cast<int>(plistPath.size()), plistPath.data(),
             why.c_str());
        // Without a file name there is nothing left to try; with one, the lookup below still gets
        // its chance.
        if (c.textureFile.empty()) return nullptr;
    }
    return cache.get(name);
}

}  // namespace

// Built on the first call and then shared by every system that has no picture of its own.
Texture* defaultParticleTexture() {
    static RefPtr<Texture> dot = makeDot();
    return dot.get();
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
    return createWithInit<ParticleSystem>(config, texture);
}

ParticleSystem* ParticleSystem::createExplosion() { return createWithConfig(ParticleConfig::explosion()); }
ParticleSystem* ParticleSystem::createSmoke() { return createWithConfig(ParticleConfig::smoke()); }

ParticleSystem* ParticleSystem::create(std::string_view plistPath) {
    const auto bytes = fs::readAsset(plistPath);
    std::string why = "missing or unreadable";
    std::optional<ParticleConfig> config;
    // The initial text of `why` covers a failed read; the parser replaces it when the bytes are
    // there but do not parse.
    if (bytes) config = parseParticleConfig(*bytes, &why);
    if (!config) {
        logf("particles %.*s: %s", static_cast<int>(plistPath.size()), plistPath.data(), why.c_str());
        ParticleSystem* empty = createWithConfig(ParticleConfig{});
        empty->file_ = std::string(plistPath);
        // Marked as stopped, so a caller that asked for automatic removal gets rid of it at the
        // first update instead of keeping an empty node.
        empty->active_ = false;
        return empty;
    }
    ParticleSystem* ps = createWithConfig(*config, fileTexture(plistPath, *config));
    ps->file_ = std::string(plistPath);
    // Only loading from a file applies emitterPosition; createWithConfig() leaves placing the node
    // to the caller.
    ps->setPosition(config->emitterPosition);
    return ps;
}

bool ParticleSystem::init(const ParticleConfig& config, Texture* texture) {
    setConfig(config);
    setTexture(texture);
    return true;
}

// Replaces the settings without touching the clock or the active flag, so a running system carries
// on with the new values.
void ParticleSystem::setConfig(const ParticleConfig& config) {
    config_ = config;
    // The file's picture bytes were only needed to make the texture.
    config_.textureData.clear();
    config_.textureData.shrink_to_fit();
    setTotalParticles(config.totalParticles);
}

// Lowering the limit drops particles from the end of the array at once. Reserving the full count
// up front means emission does not reallocate in mid-simulation. The emission rate is left as it
// was.
void ParticleSystem::setTotalParticles(int n) {
    config_.totalParticles = std::clamp(n, 0, kMaxParticles);
    if (particles_.size() > static_cast<size_t>(config_.totalParticles)) particles_.resize(config_.totalParticles);
    particles_.reserve(config_.totalParticles);
    quads_.reserve(config_.totalParticles);
}

void ParticleSystem::setTexture(Texture* texture) { texture_ = texture ? texture : defaultParticleTexture(); }

BlendFunc ParticleSystem::effectiveBlendFunc() const {
    BlendFunc b = config_.blend;
    // The texels already carry their alpha. Multiplying again would turn a half-transparent white
    // texel from 0.5 into 0.25 and darken soft edges. config_.blend keeps the requested value.
    if (b.src == BlendFactor::SrcAlpha) b.src = BlendFactor::One;
    return b;
}

void ParticleSystem::start() {
    active_ = true;
    elapsed_ = 0;
}

// Also reached from update() when the duration runs out. Clearing the counter keeps a later
// start() from releasing leftover emissions.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    schedule([this](float dt) { update(dt); }, 0.f, "particles");
}

// The order of the spread() calls is part of the behaviour: adding, removing or moving one changes
// what a seeded run produces from there on.
void ParticleSystem::emit(Vec2 worldOrigin) {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * spread());
    p.pos = {c.sourcePosition.x + c.posVar.x * spread(), c.sourcePosition.y + c.posVar.y * spread()};
    p.origin = worldOrigin;

    const Color4F start = varied(c.startColor, c.startColorVar);
    const Color4F end = varied(c.endColor, c.endColorVar);
    p.color = start;
    // A particle with no life dies at its first step; its deltas do not matter.
    const float inv = p.timeToLive > 0 ? 1.f / p.timeToLive : 0.f;
    // Deltas are per second: alpha going from 1 to 0 over a life of 2 s gives -0.5.
    p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv, (end.a - start.a) * inv};

    p.size = std::max(0.f, c.startSize + c.startSizeVar * spread());
    // The marker means constant size. Otherwise growing from 36 to 60 over 3 s gives a delta of 8
    // per second.
    if (c.endSize == kParticleStartSizeEqualToEnd) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.f, c.endSize + c.endSizeVar * spread());
        p.deltaSize = (endSize - p.size) * inv;
    }

    p.rotation = c.startSpin + c.startSpinVar * spread();
    const float endSpin = c.endSpin + c.endSpinVar * spread();
    p.deltaRotation = (endSpin - p.rotation) * inv;

    const float a = (c.angle + c.angleVar * spread()) * kDegToRad;
    if (c.mode == EmitterMode::Gravity) {
        const float v = c.speed + c.speedVar * spread();
        p.dir = {std::cos(a) * v, std::sin(a) * v};
        p.radialAccel = c.radialAccel + c.radialAccelVar * spread();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * spread();
        // Negated because atan2 counts counter-clockwise while rotation is clockwise: flying
        // straight up gives -90. This is set once and does not follow a path that bends later.
        if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
    } else {
        p.radius = c.startRadius + c.startRadiusVar * spread();
        const float endRadius =
            c.endRadius == kParticleStartRadiusEqualToEnd ? p.radius : c.endRadius + c.endRadiusVar * spread();
        p.deltaRadius = (endRadius - p.radius) * inv;
        p.angle = a;
        // Holds radians per second despite its name, to match p.angle in update().
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * spread()) * kDegToRad;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    const ParticleConfig& c = config_;
    if (active_ && c.emissionRate > 0 && c.totalParticles > 0) {
        const Vec2 origin = c.positionType == ParticlePositionType::Free ? nodeToWorldTransform().apply(Vec2{0, 0})
                                                                         : Vec2{};
        // Seconds between two emissions. At 40 per second this is 0.025, so a step of 0.06 emits
        // two particles and carries 0.01 over to the next update.
        const float rate = 1.f / c.emissionRate;
        if (particleCount() < c.totalParticles) emitCounter_ += dt;
        while (particleCount() < c.totalParticles && emitCounter_ > rate) {
            emit(origin);
            emitCounter_ -= rate;
        }
        // A full system does not bank emissions for later.
        if (particleCount() >= c.totalParticles) emitCounter_ = 0;
    }
    // The clock moves after emission, so a burst shorter than one step still gets its particles
    // out before it is stopped.
    if (active_) {
        elapsed_ += dt;
        if (c.duration >= 0 && elapsed_ > c.duration) stopSystem();
    }

    // Particles emitted above are also aged and moved by the full dt in this same pass.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Fills the gap with the last particle and keeps i, since the one moved in has not
            // been updated yet. Indices therefore do not identify a particle from one update to
            // the next.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (c.mode == EmitterMode::Gravity) {
            Vec2 radial;
            const float len = p.pos.length();
            // At the exact centre there is no outward direction; radial stays at its default and
            // the division by zero is avoided.
            if (len > 0) radial = p.pos * (1.f / len);
            // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            const Vec2 tangential{-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel};
            const Vec2 acc = radial * p.radialAccel + tangential + c.gravity;
            // Velocity is updated before position. From rest with gravity -100 and dt 0.1, the
            // velocity becomes -10 and the particle moves by -1 in this very step.
            p.dir += acc * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Position is rebuilt from angle and radius each step, which overwrites the spread
            // given at emission. The minus signs put angle 0 to the left of the source.
            p.pos = {c.sourcePosition.x - std::cos(p.angle) * p.radius, c.sourcePosition.y - std::sin(p.angle) * p.radius};
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Must remain the last statement: removal may release the last reference to this object, so no
    // member should be touched afterwards.
    if (autoRemove_ && !active_ && particles_.empty() && parent()) removeFromParent();
}

// Uses the same sum as draw(), so both agree on where a particle is. An index out of range gives a
// default position.
Vec2 ParticleSystem::particlePosition(int i) const {
    if (i < 0 || i >= particleCount()) return {};
    const Particle& p = particles_[static_cast<size_t>(i)];
    if (config_.positionType != ParticlePositionType::Free) return p.pos;
    return worldToNodeTransform().apply(p.origin) + p.pos;
}

float ParticleSystem::particleSize(int i) const {
    return i >= 0 && i < particleCount() ? particles_[static_cast<size_t>(i)].size : 0.f;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world) {
    if (particles_.empty() || !texture_) return;
    const bool free = config_.positionType == ParticlePositionType::Free;
    // Free particles keep their world place: bring their emission point into our space.
    const AffineTransform toLocal = free ? worldToNodeTransform() : AffineTransform::identity();
    // A node scaled to zero, for example, has no inverse to map world points back with, so nothing
    // is drawn.
    if (free && toLocal.isSingular()) return;
    const Color3B tint = color();
    const float op = static_cast<float>(opacity()) / 255.f;
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.f)); };

    quads_.clear();
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        // Only the emission point is pinned to the world; the offset p.pos still follows the
        // node's present rotation and scale.
        const Vec2 centre = free ? toLocal.apply(p.origin) + p.pos : p.pos;
        const float h = p.size * 0.5f;
        // Spin turns clockwise.
        const float r = -p.rotation * kDegToRad;
        // The half size is folded in here. Size 10 with rotation 90 gives ax = (0, -5) and ay =
        // (5, 0): the x edge points down, a clockwise turn.
        const float cs = std::cos(r) * h, sn = std::sin(r) * h;
        const Vec2 ax{cs, sn}, ay{-sn, cs};  // half edges along the turned x and y axes
        ColoredQuad q;
        q.quad = {world.apply(centre - ax - ay), world.apply(centre + ax - ay), world.apply(centre - ax + ay),
                  world.apply(centre + ax + ay)};
        // The node's tint scales the colour channels and its opacity scales only alpha. Clamping
        // happens here because the stored colour can drift slightly outside 0..1 while it is
        // stepped.
        q.color = {byte(p.color.r * tint.r / 255.f), byte(p.color.g * tint.g / 255.f), byte(p.color.b * tint.b / 255.f),
                   byte(p.color.a * op)};
        quads_.push_back(q);
    }
    renderer.drawQuadBatch(*texture_, {0, 0, texture_->size().width, texture_->size().height}, quads_,
                           effectiveBlendFunc());
}

}  // namespace engine
