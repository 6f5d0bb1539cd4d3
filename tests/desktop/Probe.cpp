// The tests' probe screen and application.
#include "Probe.h"

#include "app/ScreenRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace probe {

// Gives the tests a screen and an application whose reactions are fixed, so a trace can be
// compared with known answers. Launching goes from ProbeApp through scene() and create() to
// init(), and a touch near the right edge builds the next probe along the same path. All probes
// append to one shared list that outlives each scene, so it spans a scene change; Registration
// empties it at both ends of its life to keep tests apart.
std::vector<Received>& ProbeScene::received() {
    static std::vector<Received> r;
    return r;
}

engine::Scene* ProbeScene::scene() {
    engine::Scene* s = engine::Scene::create();
    s->addChild(create());
    return s;
}

ProbeScene* ProbeScene::create() { return engine::createWithInit<ProbeScene>(); }

bool ProbeScene::init() {
    if (!Layer::init()) return false;
    setName("ProbeScene");
    auto* box = engine::Sprite::createBlank({100, 50}, {255, 0, 0});
    box->setPosition(320, 480);
    box->setTag(7);
    addChild(box, 2);
    setTouchEnabled(true);
    // Announced last, when the box is in place and touch is on.
    app::notifyScreenBuilt("ProbeScene");
    return true;
}

void ProbeScene::record(engine::TouchPhase phase, const engine::TouchSet& t) {
    received().push_back({phase, engine::Director::instance().ticks(), t});
}

// Left edge: a looped sound. Right edge: analytics, a stored flag, a log line
// and a slide to a new probe.
void ProbeScene::onTouchesBegan(const engine::TouchSet& t) {
    // Recorded before any reaction, so the touch that leaves the screen is in the list too.
    record(engine::TouchPhase::Began, t);
    // Only the first touch of the set decides. From x 100 to 540 inclusive, it is recorded and
    // nothing else happens.
    const engine::Vec2 p = t.front().location;
    if (p.x < 100) engine::Audio::get().playEffect("sounds/probe.mp3", true);
    if (p.x > 540) {
        // An effect started as a loop at the left edge would not end by itself.
        engine::Audio::get().stopAllEffects();
        const std::string args[1] = {"Probe_Tap"};
        engine::hostBridge().callStaticVoid("com/mossbell/plume/NestlingAndroidUpdate", "SendAnalyticsInfo",
                                            "(Ljava/lang/String;)V", args);
        engine::Settings::instance().setBool("probed", true);
        engine::Settings::instance().flush();
        engine::log("probe: leaving");
        engine::Director::instance().replaceScene(scene(), engine::Transition::SlideInFromLeft, 1.0);
    }
}

Registration::Registration() {
    app::registerScreen("ProbeScene", 5, &ProbeScene::scene);
    ProbeScene::received().clear();
}
Registration::~Registration() {
    app::unregisterScreen("ProbeScene");
    ProbeScene::received().clear();
}

bool ProbeApp::applicationDidFinishLaunching() {
    engine::Director::instance().runWithScene(ProbeScene::scene());
    return true;
}
void ProbeApp::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    engine::Audio::get().pauseMusic();
    engine::Audio::get().pauseAllEffects();
}
void ProbeApp::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    engine::Audio::get().resumeMusic();
    engine::Audio::get().resumeAllEffects();
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "nestling-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern holds
    // the real folder name afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}
TempDir::~TempDir() {
    // The overload with an error code keeps a failed clean-up from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<desktop::Json> traceLines(const std::string& text) {
    std::vector<desktop::Json> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) lines.push_back(desktop::Json::parse(line));
    return lines;
}

}  // namespace probe
