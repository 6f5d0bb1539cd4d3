// The phone's game object: engine services, frames, drawing, touches and the
// application events.
#include "phone/Game.h"

#include <cmath>
#include <system_error>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace phone {
namespace {

engine::Director& director() { return engine::Director::instance(); }

// Back to the engine's start-up state, so that a game made after another (an
// activity created again in the same process) starts from scratch.
void resetEngine() {
    director().reset();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().clear();
    engine::BitmapFont::clearCache();
}

}  // namespace

bool validViewSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxViewSide && height <= kMaxViewSide;
}

Game::Game(const GameOptions& options, engine::AudioBackend* audio) : width_(options.width), height_(options.height) {
    resetEngine();
    if (!validViewSize(width_, height_)) {
        engine::logf("phone: view size %d x %d refused", width_, height_);
        return;
    }
    engine::fs::setAssetRoot(options.assets);
    std::error_code ec;
    std::filesystem::create_directories(options.data, ec);
    engine::Settings::instance().reset();
    engine::Settings::instance().setDirectory(options.data);
    // Flash can take tens of milliseconds to sync: never in a frame.
    engine::Settings::instance().setWriteInBackground(true);
    // The next screen's pictures are decoded while the current one plays.
    engine::TextureCache::instance().setDecodeThreads(engine::TextureCache::suggestedDecodeThreads());
    engine::Audio::setBackend(audio);
    director().setViewSize({static_cast<float>(width_), static_cast<float>(height_)});
    launched_ = app_.applicationDidFinishLaunching();
}

Game::~Game() {
    engine::TextureCache::instance().setDecodeThreads(0);
    resetEngine();
    engine::Audio::setBackend(nullptr);
    engine::Settings::instance().setWriteInBackground(false);
    engine::Settings::instance().reset();
}

void Game::frame() {
    engine::Settings::instance().deliverWrites();
    if (launched_) director().tick();
}

bool Game::draw(std::span<uint8_t> rgba) {
    const size_t needed = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
    // The renderer writes whole 32-bit pixels.
    if (!launched_ || rgba.size() < needed || reinterpret_cast<uintptr_t>(rgba.data()) % 4 != 0) return false;
    renderer_.setTarget(rgba.data(), width_, height_, director().winSize(), true);
    renderer_.clear({0, 0, 0, 255});
    director().drawScene(renderer_);
    return true;
}

bool Game::resize(int width, int height) {
    if (!validViewSize(width, height)) return false;
    width_ = width;
    height_ = height;
    director().setViewSize({static_cast<float>(width), static_cast<float>(height)});
    return true;
}

size_t Game::touches(engine::TouchPhase phase, std::span<const engine::TouchInput> touches) {
    if (!launched_ || paused_) return 0;
    // Kept from one event to the next, so a touch allocates nothing.
    std::vector<engine::TouchInput>& taken = taken_;
    taken.clear();
    for (const engine::TouchInput& t : touches) {
        // A NaN or infinite point would travel into node positions and hit tests.
        if (std::isfinite(t.locationInView.x) && std::isfinite(t.locationInView.y)) taken.push_back(t);
    }
    if (taken.empty()) return 0;
    const size_t count = taken.size();
    director().queueTouches(phase, taken);
    return count;
}

void Game::pause() {
    if (!launched_ || paused_) return;
    paused_ = true;
    app_.applicationDidEnterBackground();
}

void Game::resume() {
    if (!launched_ || !paused_) return;
    paused_ = false;
    app_.applicationWillEnterForeground();
}

}  // namespace phone
