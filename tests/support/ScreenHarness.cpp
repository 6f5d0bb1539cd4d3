/*
 * Builds a known world for one test around process-wide singletons and puts it back afterwards.
 * The constructor resets the director, textures, settings and random source and installs recording
 * audio and host backends that are members of the harness. Touches and ticks then go straight to
 * the director, lookups walk the node tree of the running scene, and the record getters filter
 * what the backends collected. The stub screens at the end work on the screen registry instead,
 * swapping its activity entries for bare scenes while they live.
 */
#include "support/ScreenHarness.h"

#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "engine/audio/Audio.h"
#include "engine/core/InstantActions.h"
#include "engine/core/Layer.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "kit/AdManager.h"
#include "screens/Registry.h"
#include "screens/selection/SceneSelection.h"
#include "screens/selection/SelectionScene.h"

namespace support {
namespace {

// The harness owns process-wide state (director, audio, host, settings), so
// only one can live at a time.
bool g_alive = false;

// The process id keeps test programs running side by side apart, and the counter keeps the
// harnesses of one process apart: the first in process 4242 gets nestling-screen-test-4242-1.
std::filesystem::path makeTempDir() {
    static int counter = 0;
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec) /
                                      ("nestling-screen-test-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(++counter));
    // A process id can come round again, so a folder left under the same name is emptied first;
    // old settings would otherwise leak into the test.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// An empty NESTLING_BUILD_DIR counts as unset; the pack is then looked for in assets under the
// working directory.
std::filesystem::path packRoot() {
    const char* build = std::getenv("NESTLING_BUILD_DIR");
    return build && *build ? std::filesystem::path(build) / "assets" : std::filesystem::path("assets");
}

std::string layerName(engine::Scene* scene) {
    if (!scene || scene->children().empty()) return {};
    return scene->children().front()->name();
}

// Visits a node before its children, which gives findByPicture its nth order and findByName its
// first match.
void walk(engine::Node* node, const std::function<void(engine::Node*)>& fn) {
    if (!node) return;
    fn(node);
    for (engine::Node* child : node->children()) walk(child, fn);
}

// Sends all points in one dispatch, numbering them upwards from firstId: three points from 1
// become fingers 1, 2 and 3. The director takes view coordinates, hence the conversion from design
// points.
void tell(engine::TouchPhase phase, const std::vector<engine::Vec2>& points, int firstId) {
    engine::Director& d = engine::Director::instance();
    std::vector<engine::TouchInput> inputs;
    int id = firstId;
    for (engine::Vec2 p : points) inputs.push_back({id++, d.convertToView(p)});
    d.dispatchTouches(phase, inputs);
}

}  // namespace

// The check comes before any shared state is touched, so a second harness throws without
// disturbing the one that lives.
ScreenHarness::ScreenHarness(uint64_t seed) {
    if (g_alive) throw std::logic_error("only one ScreenHarness may live at a time");
    g_alive = true;
    engine::Director::instance().reset();
    engine::TextureCache::instance().clear();
    // Must be read before the new root is set, as the destructor puts this value back.
    previousAssetRoot_ = engine::fs::assetRoot();
    assetRoot_ = packRoot();
    engine::fs::setAssetRoot(assetRoot_);
    // Both backends are members registered by address, so the destructor has to unregister them
    // before they go.
    engine::Audio::setBackend(&audio_);
    engine::setHostBridge(&host_);
    engine::random::seed(seed);
    tempDir_ = makeTempDir();
    engine::Settings::instance().reset();
    engine::Settings::instance().setDirectory(tempDir_ / "settings");
    AdManager::getinstance()->setScreenshotPath((tempDir_ / "screenshot.png").string());
    SceneSelection::levelselected = 0;
    SelectionScene::characterseleted = 1;
    registerAllScreens();
    // The call-back holds this, so it must be removed before the harness dies. It records
    // replacements only; start() records the first scene itself.
    replaceListener_ = engine::Director::instance().addReplaceListener(
        [this](const engine::Director::ReplaceInfo& info) { entered_.push_back(layerName(info.scene)); });
}

// The listener goes first, so the reset cannot add to entered_. The director is reset while the
// recorders are still installed, so whatever scenes do on being torn down does not reach a missing
// backend.
ScreenHarness::~ScreenHarness() {
    engine::Director& d = engine::Director::instance();
    d.removeReplaceListener(replaceListener_);
    d.reset();
    engine::TextureCache::instance().clear();
    engine::Audio::setBackend(nullptr);
    engine::setHostBridge(nullptr);
    engine::Settings::instance().reset();
    engine::random::useSystem();
    AdManager::getinstance()->setScreenshotPath({});
    engine::fs::setAssetRoot(previousAssetRoot_);
    SceneSelection::levelselected = 0;
    SelectionScene::characterseleted = 1;
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
    g_alive = false;
}

bool ScreenHarness::start(std::string_view screenName) {
    const app::ScreenInfo* info = app::findScreen(screenName);
    return info && info->scene && start(info->scene);
}

bool ScreenHarness::start(app::SceneFactory factory) {
    if (!factory) return false;
    engine::Scene* scene = factory();
    if (!scene) return false;
    engine::Director& d = engine::Director::instance();
    // The first scene is recorded here by hand; a later one is left to the replace listener, so
    // neither is entered twice.
    if (d.runningScene()) {
        d.replaceScene(scene);
    } else {
        d.runWithScene(scene);
        entered_.push_back(layerName(scene));
    }
    return true;
}

bool ScreenHarness::startInTick(std::string_view screenName) {
    const app::ScreenInfo* info = app::findScreen(screenName);
    return info && info->scene && startInTick(info->scene);
}

bool ScreenHarness::startInTick(app::SceneFactory factory) {
    if (!factory) return false;
    engine::Director& d = engine::Director::instance();
    // This host scene is not added to entered_, so screensEntered() does not show it.
    if (!d.runningScene()) d.runWithScene(engine::Scene::create());
    bool built = false;
    // built is captured by reference and lives only until this function returns, so the action has
    // to run within the single tick below. It stays false when the factory gives no scene.
    d.runningScene()->runAction(engine::CallFunc::create([factory, &built] {
        if (engine::Scene* scene = factory()) {
            engine::Director::instance().replaceScene(scene);
            built = true;
        }
    }));
    ticks(1);
    return built;
}

void ScreenHarness::ticks(int n) {
    for (int i = 0; i < n; ++i) engine::Director::instance().tick();
}

// At 1/60 s a tick, 0.5 s is 30 ticks, while 0.005 s is 0.3 of a tick and passes none.
void ScreenHarness::advance(double seconds) {
    ticks(static_cast<int>(std::lround(seconds / engine::Director::instance().animationInterval())));
}

void ScreenHarness::down(engine::Vec2 p, int id) { tell(engine::TouchPhase::Began, {p}, id); }
void ScreenHarness::move(engine::Vec2 p, int id) { tell(engine::TouchPhase::Moved, {p}, id); }
void ScreenHarness::up(engine::Vec2 p, int id) { tell(engine::TouchPhase::Ended, {p}, id); }

// No tick passes between the two, so the finger lands and lifts at the same game time.
void ScreenHarness::tap(engine::Vec2 p, int id) {
    down(p, id);
    up(p, id);
}

// Fingers are numbered by their place in the list, so upMany needs the points in the order
// downMany had them.
void ScreenHarness::downMany(const std::vector<engine::Vec2>& points) { tell(engine::TouchPhase::Began, points, 1); }
void ScreenHarness::upMany(const std::vector<engine::Vec2>& points) { tell(engine::TouchPhase::Ended, points, 1); }

engine::Node* ScreenHarness::screen() const {
    engine::Scene* s = scene();
    return s && !s->children().empty() ? s->children().front() : nullptr;
}

std::string ScreenHarness::screenName() const { return layerName(scene()); }

std::vector<engine::Sprite*> ScreenHarness::findAllByPicture(std::string_view picture) const {
    std::vector<engine::Sprite*> found;
    walk(scene(), [&](engine::Node* n) {
        if (auto* s = dynamic_cast<engine::Sprite*>(n); s && s->pictureName() == picture) found.push_back(s);
    });
    return found;
}

// nth counts from 0; past the last match the result is null.
engine::Sprite* ScreenHarness::findByPicture(std::string_view picture, size_t nth) const {
    const auto all = findAllByPicture(picture);
    return nth < all.size() ? all[nth] : nullptr;
}

engine::Node* ScreenHarness::findByName(std::string_view name) const {
    engine::Node* found = nullptr;
    // The walk cannot stop early, so the test of found keeps the first match from being
    // overwritten.
    walk(scene(), [&](engine::Node* n) {
        if (!found && n->name() == name) found = n;
    });
    return found;
}

// Half the content size is a point in the node's own space: a 100 x 40 node gives (50, 20) before
// the conversion. A null node gives a default point, so a failed lookup does not show here.
engine::Vec2 ScreenHarness::centreOf(const engine::Node* node) {
    if (!node) return {};
    const engine::Size s = node->contentSize();
    return node->convertToWorldSpace({s.width / 2, s.height / 2});
}

std::vector<std::string> ScreenHarness::effects() const { return audio_.playedEffects(); }

std::vector<ScreenHarness::TimedEffect> ScreenHarness::timedEffects() const {
    std::vector<TimedEffect> out;
    for (const auto& e : audio_.events())
        if (e.op == engine::RecordingAudio::Op::PlayEffect) out.push_back({e.time, e.file, e.loop});
    return out;
}

// The event's name is the first argument; calls without arguments are passed over.
std::vector<std::string> ScreenHarness::analytics() const {
    std::vector<std::string> out;
    for (const auto& c : host_.calls)
        if (c.method == "SendAnalyticsInfo" && !c.args.empty()) out.push_back(c.args.front());
    return out;
}

std::vector<engine::RecordingHostBridge::Call> ScreenHarness::hostCalls(std::string_view method) const {
    std::vector<engine::RecordingHostBridge::Call> out;
    for (const auto& c : host_.calls)
        if (c.method == method) out.push_back(c);
    return out;
}

void ScreenHarness::clearRecords() {
    audio_.clearEvents();
    host_.calls.clear();
    entered_.clear();
    log_.clear();
}

// One picture stands for the whole pack. With the error code, a missing folder gives false instead
// of an exception.
bool ScreenHarness::hasAssetPack() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(assetRoot_ / "mainscene/bg.jpg", ec);
}

// --- stub activity screens ---------------------------------------------------

namespace {

// The order is the activity number less one, and kStubs must follow it.
constexpr std::array<std::string_view, 8> kActivityScreens{
    "MotherCareScene", "BathScene", "CareScene", "CleaningScene",
    "RoomDecorationScene", "DressupScene", "FirstBirthDayScene", "FeedingScene",
};

// A factory is called without arguments, so the activity is fixed as a template argument:
// stubScene<2> names its layer BathScene, which screenName() then returns.
template <int Activity>
engine::Scene* stubScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setName(kActivityScreens[Activity - 1]);
    scene->addChild(layer);
    return scene;
}

constexpr std::array<app::SceneFactory, 8> kStubs{
    &stubScene<1>, &stubScene<2>, &stubScene<3>, &stubScene<4>,
    &stubScene<5>, &stubScene<6>, &stubScene<7>, &stubScene<8>,
};

}  // namespace

// Activity 1 gives MotherCareScene; 0 or 9 gives an empty view.
std::string_view StubActivityScreens::nameOf(int activity) {
    return activity >= 1 && activity <= 8 ? kActivityScreens[static_cast<size_t>(activity - 1)] : std::string_view{};
}

StubActivityScreens::StubActivityScreens() {
    for (int a = 1; a <= 8; ++a) {
        const std::string_view name = nameOf(a);
        // The entry is copied before the stub takes its name. A name that had no entry is not
        // saved, so it ends up unregistered.
        if (const app::ScreenInfo* old = app::findScreen(name)) saved_.push_back(*old);
        app::registerScreen(name, a, kStubs[static_cast<size_t>(a - 1)]);
    }
}

StubActivityScreens::~StubActivityScreens() {
    // Stubs and saved screens share their names, so the stubs must go before the saved entries
    // come back.
    for (int a = 1; a <= 8; ++a) app::unregisterScreen(nameOf(a));
    for (const auto& info : saved_) app::registerScreen(info);
}

}  // namespace support
