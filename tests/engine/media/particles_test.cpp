// Particle systems: every key of a Particle Designer file is read, including an
// embedded gzip + base64 picture; counts over time follow the emission rate,
// total, duration and life; seeded runs repeat exactly without touching the
// game's generators; stopped systems die out; free particles stay behind when
// the emitter moves; broken files give an empty system and one log line.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/media/AssetDir.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/RenderTexture.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/TestPictures.h"

using namespace engine;
using namespace enginetest;

namespace {

// The tests here build a particle system from a written file, a config or a preset, step the
// Director by hand and check what is alive and where. The fixture seeds the random generators and
// starts an empty scene, and a system has to be added to that scene before ticks move it. A tick
// counts as 1/60 s, so expected counts come from rate times elapsed ticks, with a little slack for
// rounding. This block of keys is the body of a complete gravity-mode file: two tests append a
// picture to it and a third cuts it short.
const char* kGravityKeys = R"(
<key>maxParticles</key><real>50</real>
<key>duration</key><real>1.5</real>
<key>particleLifespan</key><real>0.5</real><key>particleLifespanVariance</key><real>0.125</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>10</real>
<key>speed</key><real>100</real><key>speedVariance</key><real>5</real>
<key>gravityx</key><real>3</real><key>gravityy</key><real>-4</real>
<key>radialAcceleration</key><real>1.5</real><key>radialAccelVariance</key><real>0.5</real>
<key>tangentialAcceleration</key><real>2.5</real><key>tangentialAccelVariance</key><real>0.25</real>
<key>startParticleSize</key><real>20</real><key>startParticleSizeVariance</key><real>2</real>
<key>finishParticleSize</key><real>5</real><key>FinishParticleSizeVariance</key><real>1</real>
<key>rotationStart</key><real>10</real><key>rotationStartVariance</key><real>1</real>
<key>rotationEnd</key><real>20</real><key>rotationEndVariance</key><real>2</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>
<key>startColorBlue</key><real>0.25</real><key>startColorAlpha</key><real>1</real>
<key>startColorVarianceRed</key><real>0.1</real><key>startColorVarianceGreen</key><real>0.2</real>
<key>startColorVarianceBlue</key><real>0.3</real><key>startColorVarianceAlpha</key><real>0.4</real>
<key>finishColorRed</key><real>0</real><key>finishColorGreen</key><real>0.75</real>
<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>0</real>
<key>finishColorVarianceRed</key><real>0.01</real><key>finishColorVarianceGreen</key><real>0.02</real>
<key>finishColorVarianceBlue</key><real>0.03</real><key>finishColorVarianceAlpha</key><real>0.04</real>
<key>sourcePositionx</key><real>160</real><key>sourcePositiony</key><real>240</real>
<key>sourcePositionVariancex</key><real>7</real><key>sourcePositionVariancey</key><real>8</real>
<key>emitterType</key><real>0</real>
<key>rotationIsDir</key><false/>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
)";

class ParticlesTest : public ::testing::Test {
protected:
    // The fixed seed comes first, so anything created later in a test draws the same random values
    // on each run.
    void SetUp() override {
        random::seed(1234);
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    // The generators are shared by the whole process, so the fixed seed must not leak into tests
    // that run afterwards.
    void TearDown() override { random::useSystem(); }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i) Director::instance().tick();
    }
    // A system with fixed life and no variance, so counts are exact.
    ParticleSystem* simple(int total, float rate, float life, float duration) {
        // Variances are not set here, so the exact counts rely on their defaults being zero.
        ParticleConfig c;
        c.totalParticles = total;
        c.emissionRate = rate;
        c.life = life;
        c.duration = duration;
        c.startSize = 4;
        c.startColor = {1, 1, 1, 1};
        auto* ps = ParticleSystem::createWithConfig(c);
        // The scene takes the system in, and the returned pointer is only for looking at it while
        // it stays there.
        scene->addChild(ps);
        return ps;
    }

    // Files are written under the same relative paths that are later passed to create.
    AssetDir assets;
    Scene* scene = nullptr;
};

TEST_F(ParticlesTest, ADesignerFileGivesEveryProperty) {
    // The picture lies beside the plist and is named there without its folder, so the name has to
    // be resolved relative to the plist.
    assets.write("fx/dot.png", pngOf(4, 4, [](int, int) { return Color4B{255, 255, 255, 255}; }));
    assets.write("fx/spark.plist", plist(std::string(kGravityKeys) + "<key>textureFileName</key><string>dot.png</string>"));
    LogCapture log;
    RefPtr<ParticleSystem> ps = ParticleSystem::create("fx/spark.plist");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(ps->file(), "fx/spark.plist");
    EXPECT_EQ(ps->position(), (Vec2{160, 240}));
    // Values are compared as floats, the integer total included, so one loop can check them all.
    // The emission rate is not a key in the file: 50 particles over a life of 0.5 s give 100 a
    // second. The end size variance is spelled with a capital F in the file, which covers key
    // lookup that ignores case.
    struct Row {
        const char* what;
        float got, want;
    } rows[] = {
        {"total", static_cast<float>(ps->totalParticles()), 50},
        {"duration", ps->duration(), 1.5f},
        {"emission rate (total / life)", ps->emissionRate(), 100},
        {"life", ps->life(), 0.5f},
        {"life var", ps->lifeVar(), 0.125f},
        {"angle", ps->angle(), 90},
        {"angle var", ps->angleVar(), 10},
        {"speed", ps->speed(), 100},
        {"speed var", ps->speedVar(), 5},
        {"gravity x", ps->gravity().x, 3},
        {"gravity y", ps->gravity().y, -4},
        {"radial", ps->radialAccel(), 1.5f},
        {"radial var", ps->radialAccelVar(), 0.5f},
        {"tangential", ps->tangentialAccel(), 2.5f},
        {"tangential var", ps->tangentialAccelVar(), 0.25f},
        {"start size", ps->startSize(), 20},
        {"start size var", ps->startSizeVar(), 2},
        {"end size", ps->endSize(), 5},
        {"end size var (any case)", ps->endSizeVar(), 1},
        {"start spin", ps->startSpin(), 10},
        {"start spin var", ps->startSpinVar(), 1},
        {"end spin", ps->endSpin(), 20},
        {"end spin var", ps->endSpinVar(), 2},
        {"start green", ps->startColor().g, 0.5f},
        {"start blue", ps->startColor().b, 0.25f},
        {"start var alpha", ps->startColorVar().a, 0.4f},
        {"end green", ps->endColor().g, 0.75f},
        {"end alpha", ps->endColor().a, 0},
        {"end var blue", ps->endColorVar().b, 0.03f},
        {"pos var x", ps->posVar().x, 7},
        {"pos var y", ps->posVar().y, 8},
    };
    for (const Row& r : rows) EXPECT_FLOAT_EQ(r.got, r.want) << r.what;
    EXPECT_EQ(ps->emitterMode(), EmitterMode::Gravity);
    // The blend pair 770 and 1 from the file has to read back as the additive blend.
    EXPECT_EQ(ps->blendFunc(), BlendFunc::additive());
    // The picture is premultiplied, so source alpha is applied as one.
    EXPECT_EQ(ps->effectiveBlendFunc(), (BlendFunc{BlendFactor::One, BlendFactor::One}));
    ASSERT_NE(ps->texture(), nullptr);
    // Four is the width of dot.png, which shows that the named file was loaded.
    EXPECT_EQ(ps->texture()->width(), 4);
}

TEST_F(ParticlesTest, RadiusModeCirclesAtTheStartRadius) {
    assets.write("fx/ring.plist", plist(R"(
<key>maxParticles</key><real>20</real><key>particleLifespan</key><real>2</real>
<key>emitterType</key><real>1</real><key>maxRadius</key><real>50</real><key>maxRadiusVariance</key><real>0</real>
<key>minRadius</key><real>50</real><key>rotatePerSecond</key><real>90</real><key>rotatePerSecondVariance</key><real>0</real>
<key>angleVariance</key><real>180</real><key>startParticleSize</key><real>4</real>)"));
    ParticleSystem* ps = ParticleSystem::create("fx/ring.plist");
    ps->setPosition(0, 0);
    scene->addChild(ps);
    EXPECT_EQ(ps->emitterMode(), EmitterMode::Radius);
    EXPECT_FLOAT_EQ(ps->startRadius(), 50);
    EXPECT_FLOAT_EQ(ps->endRadius(), 50);
    EXPECT_FLOAT_EQ(ps->rotatePerSecond(), 90);
    ticks(60);  // a file's emission rate is total / life: 10 a second
    // The life is 2 s, so after one second none has died and the count is simply what was emitted.
    ASSERT_NEAR(ps->particleCount(), 10, 1);
    // Start and end radius are both 50 without variance, so turning changes only the angle and the
    // distance from the emitter must hold.
    for (int i = 0; i < ps->particleCount(); ++i) EXPECT_NEAR(ps->particlePosition(i).length(), 50.f, 0.01f);
    // Shrinking to the centre: the radius falls linearly to the end radius over the life.
    ps->setEndRadius(0);
    // The reset drops particles born under the old end radius, so every one measured below is
    // shrinking.
    ps->resetSystem();
    while (ps->particleCount() == 0) ticks(1);
    ticks(59);  // the first particle is now one second (60 steps) old, half its life
    // Larger than any radius in use, so the first particle replaces it.
    float smallest = 1e9f;
    for (int i = 0; i < ps->particleCount(); ++i) smallest = std::min(smallest, ps->particlePosition(i).length());
    // Halfway from 50 to 0 is 25. The radius falls by 50 / 120, about 0.42, in each step, so the
    // tolerance covers being one step off.
    EXPECT_NEAR(smallest, 25.f, 0.5f);
}

TEST_F(ParticlesTest, AnEmbeddedGzipPictureIsUsed) {
    const auto png = pngOf(2, 2, [](int x, int) { return x ? Color4B{0, 0, 255, 255} : Color4B{255, 0, 0, 255}; });
    // The named picture does not exist, so a texture can only come from the embedded data, and the
    // missing name must not be logged.
    assets.write("fx/embedded.plist", plist(std::string(kGravityKeys) +
                                            "<key>textureFileName</key><string>not-on-disk.png</string>"
                                            "<key>textureImageData</key><string>" + base64Of(gzipOf(png)) + "</string>"));
    LogCapture log;
    RefPtr<ParticleSystem> ps = ParticleSystem::create("fx/embedded.plist");
    EXPECT_TRUE(log.lines().empty());
    ASSERT_NE(ps->texture(), nullptr);
    // The width is asserted before the pixel bytes are indexed.
    ASSERT_EQ(ps->texture()->width(), 2);
    EXPECT_EQ(ps->texture()->pixels()[0], 255);  // red at the left
    // Four bytes a pixel: byte 6 is the third channel of the second pixel in the first row.
    EXPECT_EQ(ps->texture()->pixels()[6], 255);  // blue at the right
    // A second system from the same file shares the picture.
    RefPtr<ParticleSystem> again = ParticleSystem::create("fx/embedded.plist");
    // The pointers are compared, not the pixels, and the first system is still holding its texture
    // while the second loads.
    EXPECT_EQ(again->texture(), ps->texture());
}

TEST_F(ParticlesTest, CountsFollowRateTotalDurationAndLife) {
    // 100 a second for 1 s, at most 30 alive, each living 0.5 s.
    ParticleSystem* ps = simple(30, 100, 0.5f, 1.f);
    ticks(15);  // 0.25 s
    // A quarter of a second at 100 a second.
    EXPECT_NEAR(ps->particleCount(), 25, 1);
    ticks(10);  // 0.42 s: capped by the total, none has died yet
    EXPECT_EQ(ps->particleCount(), 30);
    int most = 0;
    // These 33 ticks end at tick 58, or 0.97 s, just before the duration is over. The first
    // particles die at 0.5 s within this stretch, so it also covers the cap while dead ones are
    // being replaced.
    for (int i = 0; i < 33; ++i) {
        ticks(1);
        most = std::max(most, ps->particleCount());
    }
    EXPECT_LE(most, 30);
    EXPECT_TRUE(ps->isActive());
    // Tick 62 is 1.03 s.
    ticks(4);  // past 1 s: the system stops by itself
    EXPECT_FALSE(ps->isActive());
    const int atStop = ps->particleCount();
    EXPECT_GT(atStop, 0);
    ticks(29);
    EXPECT_LT(ps->particleCount(), atStop);  // dying out, nothing new
    // Tick 93 is 1.55 s, later than the last possible birth at about 1 s plus the life of 0.5 s.
    ticks(2);
    EXPECT_EQ(ps->particleCount(), 0);

    // Endless (-1) keeps rate x life alive.
    ParticleSystem* endless = simple(1000, 100, 0.5f, kParticleDurationInfinity);
    ticks(600);
    EXPECT_TRUE(endless->isActive());
    EXPECT_NEAR(endless->particleCount(), 50, 2);
}

TEST_F(ParticlesTest, StopResetAndStart) {
    // At 60 a second one particle is born per tick, so until the first dies after 60 ticks the
    // count equals the ticks run.
    ParticleSystem* ps = simple(100, 60, 1.f, kParticleDurationInfinity);
    ticks(30);
    const int n = ps->particleCount();
    EXPECT_NEAR(n, 30, 1);
    // Stopping ends emission only; what is already alive lives out its time.
    ps->stopSystem();
    ticks(1);
    EXPECT_LE(ps->particleCount(), n);
    // With the tick above this makes 61, one more than a full life.
    ticks(60);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->start();
    ticks(10);
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    // Unlike a stop, a reset empties the system at once, before any tick, and leaves it emitting.
    ps->resetSystem();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isActive());
    ticks(5);
    EXPECT_NEAR(ps->particleCount(), 5, 1);
    // Nothing runs while the system is outside the running scene.
    ps->removeFromParent(false);
    const int held = ps->particleCount();
    RefPtr<ParticleSystem> keep = ps;
    ticks(30);
    // Neither births nor deaths may happen; an updated system at this rate would have emitted
    // about 30 more.
    EXPECT_EQ(ps->particleCount(), held);
}

TEST_F(ParticlesTest, SeededRunsRepeatAndLeaveTheGameGeneratorsAlone) {
    // Gives the position and size of each live particle after 20 ticks, as one flat list that can
    // be compared whole.
    auto run = [&](uint64_t seed) {
        // Seeding has to come before the system is created for the run to be repeatable.
        random::seed(seed);
        ParticleSystem* ps = ParticleSystem::createExplosion();
        ps->setPosition(50, 50);
        scene->addChild(ps);
        ticks(20);
        std::vector<float> out;
        for (int i = 0; i < ps->particleCount(); ++i) {
            out.push_back(ps->particlePosition(i).x);
            out.push_back(ps->particleSize(i));
        }
        // Each run leaves the scene as it found it, so later runs do not update earlier systems.
        ps->removeFromParent();
        return out;
    };
    const auto a = run(99), b = run(99), c = run(100);
    // Two empty lists would be equal too and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    random::seed(5);
    // The reference value: the first draw after seeding with 5, with no particles involved.
    const long first = random::lrand48();
    random::seed(5);
    ParticleSystem* ps = ParticleSystem::createSmoke();
    scene->addChild(ps);
    ticks(60);
    ASSERT_GT(ps->particleCount(), 0);
    // Had creating or running the smoke drawn from this generator, the value would come from
    // further along the sequence.
    EXPECT_EQ(random::lrand48(), first);
}

TEST_F(ParticlesTest, FreeParticlesStayWhereTheyWereEmitted) {
    for (ParticlePositionType type : {ParticlePositionType::Free, ParticlePositionType::Relative}) {
        ParticleConfig c;
        // One tick at 1000 a second would emit about 16, so the total of one leaves exactly one
        // particle to follow.
        c.totalParticles = 1;
        c.emissionRate = 1000;
        // Long enough that the particle cannot die before it is drawn.
        c.life = 10;
        c.startSize = 6;
        c.startColor = c.endColor = {1, 1, 1, 1};
        c.positionType = type;
        auto* ps = ParticleSystem::createWithConfig(c);
        ps->setPosition(20, 50);
        scene->addChild(ps);
        ticks(1);
        ASSERT_EQ(ps->particleCount(), 1);
        ps->stopSystem();
        // The particle was born with the emitter at x 20; moving the emitter 60 to the right tells
        // the two types apart.
        ps->setPosition(80, 50);
        RefPtr<RenderTexture> rt = RenderTexture::create(100, 100);
        Renderer& r = rt->begin();
        // The scene is drawn into the texture's renderer, so this has to sit between begin and
        // end.
        Director::instance().drawScene(r);
        rt->end();
        const bool free = type == ParticlePositionType::Free;
        EXPECT_EQ(at(rt, 20, 50).a > 100, free);
        EXPECT_EQ(at(rt, 80, 50).a > 100, !free);
        // Particle positions are measured from the emitter: a free particle still at x 20 is 20 -
        // 80 = -60 away, a relative one has moved along and stays at 0.
        EXPECT_NEAR(ps->particlePosition(0).x, free ? -60.f : 0.f, 0.01f);
        // Otherwise the first type's particle would show up in the second type's picture.
        ps->removeFromParent();
    }
}

TEST_F(ParticlesTest, BrokenFilesGiveAnEmptySystemAndOneLogLine) {
    assets.write("fx/garbage.plist", std::string("\x89PNG not a plist at all"));
    // The cut falls inside the document, so its elements are never closed.
    assets.write("fx/truncated.plist", plist(kGravityKeys).substr(0, 300));
    // A proper plist, but with nothing in it about particles.
    assets.write("fx/other.plist", plist("<key>frames</key><dict/>"));
    assets.write("fx/huge.plist", plist("<key>maxParticles</key><real>1e12</real><key>particleLifespan</key><real>nan</real>"
                                        "<key>speed</key><string>1e400</string>"));
    for (const char* path : {"fx/missing.plist", "fx/garbage.plist", "fx/truncated.plist", "fx/other.plist"}) {
        // A new capture for each path covers loading and the 30 ticks, so an error repeated on
        // every update would fail the count.
        LogCapture log;
        ParticleSystem* ps = ParticleSystem::create(path);
        ASSERT_NE(ps, nullptr);
        scene->addChild(ps);
        ticks(30);
        EXPECT_EQ(ps->particleCount(), 0) << path;
        // The path is kept even though loading failed.
        EXPECT_EQ(ps->file(), path);
        EXPECT_EQ(log.lines().size(), 1u) << path;
        EXPECT_TRUE(log.contains(path));
    }
    // Absurd values are bounded rather than believed.
    RefPtr<ParticleSystem> huge = ParticleSystem::create("fx/huge.plist");
    EXPECT_EQ(huge->totalParticles(), kMaxParticles);
    // The life was given as nan, which must not reach the timing sums.
    EXPECT_FLOAT_EQ(huge->life(), 0);
    // 1e400 is beyond the range of a double and ends up as 0.
    EXPECT_FLOAT_EQ(huge->speed(), 0);
}

TEST_F(ParticlesTest, PresetsEmitAndEveryPropertyCanBeOverridden) {
    // The bath's explosion settings on the built-in preset.
    ParticleSystem* ex = ParticleSystem::createExplosion();
    ex->setDuration(0.1f);
    ex->setPosVar({0, 0});
    ex->setTotalParticles(125);
    ex->setEmissionRate(100);
    ex->setStartColor({0, 1, 0, 1});
    ex->setEndColor({0, 1, 0, 1});
    ex->setAngle(0);
    ex->setAngleVar(360);
    ex->setSpeed(75);
    ex->setSpeedVar(100);
    ex->setGravity({0, -250});
    ex->setLife(0.45f);
    ex->setLifeVar(0);
    ex->setStartSize(10);
    ex->setStartSizeVar(23);
    ex->setEndSize(0);
    ex->stopSystem();
    scene->addChild(ex);
    ticks(10);
    EXPECT_EQ(ex->particleCount(), 0);  // stopped until a pop restarts it
    ex->resetSystem();
    // Seven ticks are 0.117 s, just past the duration of 0.1 s, so emission has ended by itself.
    ticks(7);
    EXPECT_NEAR(ex->particleCount(), 10, 2);  // 0.1 s at 100 a second
    EXPECT_FALSE(ex->isActive());
    // Now 47 ticks, or 0.78 s, after the reset; the last particle is gone by about 0.1 + 0.45 =
    // 0.55 s.
    ticks(40);
    EXPECT_EQ(ex->particleCount(), 0);
    EXPECT_FALSE(ex->isActive());

    ParticleSystem* smoke = ParticleSystem::createSmoke();
    smoke->setDuration(kParticleDurationInfinity);
    smoke->setTotalParticles(118);
    smoke->setBlendFunc(BlendFunc::premultiplied());
    scene->addChild(smoke);
    ticks(120);
    EXPECT_GT(smoke->particleCount(), 0);
    EXPECT_LE(smoke->particleCount(), 118);
    // This blend is used as set, while the additive pair in the designer file test has its source
    // factor changed to one.
    EXPECT_EQ(smoke->effectiveBlendFunc(), BlendFunc::premultiplied());
}

}  // namespace
