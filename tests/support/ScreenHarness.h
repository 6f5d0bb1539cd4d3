// The screen-test harness: a fresh, repeatable game world for one test.
//
// While a ScreenHarness lives, the director starts from scratch at 640 x 960,
// pictures come from the generated placeholder pack ($NESTLING_BUILD_DIR/assets),
// audio and host calls are recorded, the random sources are seeded, settings
// live in a temporary folder, the navigation values are back at their initial
// values and every screen is registered. Its destructor undoes all of it, so
// tests stay independent and nothing leaks. Only one may live at a time.
//
//     support::ScreenHarness h;
//     h.start("MenuScene");
//     h.tap(h.centreOf(h.findByPicture("mainscene/playbtn.png")));
//     h.advance(0.5);
//     EXPECT_EQ(h.screenName(), "SceneSelection");
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScreenRegistry.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"

namespace support {

class ScreenHarness {
public:
    explicit ScreenHarness(uint64_t seed = 1);
    ~ScreenHarness();
    ScreenHarness(const ScreenHarness&) = delete;
    ScreenHarness& operator=(const ScreenHarness&) = delete;

    // --- starting ----------------------------------------------------------
    // Runs a new scene of the named screen; false when it is not registered.
    bool start(std::string_view screenName);
    bool start(app::SceneFactory factory);
    // The same, but the screen is built and run from an action's call-back in
    // the next tick, as the game's own changes of screen are (the splash's
    // timer, a tile's delay); that tick passes. Where nothing runs yet, a bare
    // scene runs first to host the call-back.
    bool startInTick(std::string_view screenName);
    bool startInTick(app::SceneFactory factory);

    // --- time --------------------------------------------------------------
    void ticks(int n = 1);
    // Game time in whole ticks of 1/60 s, rounded to the nearest tick.
    void advance(double seconds);
    double time() const { return engine::Director::instance().time(); }

    // --- touches at design points, delivered at once -----------------------
    void down(engine::Vec2 p, int id = 1);
    void move(engine::Vec2 p, int id = 1);
    void up(engine::Vec2 p, int id = 1);
    void tap(engine::Vec2 p, int id = 1);
    // Several fingers landing in the same event.
    void downMany(const std::vector<engine::Vec2>& points);
    void upMany(const std::vector<engine::Vec2>& points);

    // --- the running screen ------------------------------------------------
    engine::Scene* scene() const { return engine::Director::instance().runningScene(); }
    // The screen layer: the running scene's first child.
    engine::Node* screen() const;
    template <class T>
    T* screenAs() const { return dynamic_cast<T*>(screen()); }
    // The screen layer's name (its class name), empty when there is none.
    std::string screenName() const;

    // --- nodes -------------------------------------------------------------
    // The nth sprite (tree order, parents before children) showing `picture`.
    engine::Sprite* findByPicture(std::string_view picture, size_t nth = 0) const;
    std::vector<engine::Sprite*> findAllByPicture(std::string_view picture) const;
    engine::Node* findByName(std::string_view name) const;
    // The design-space point at the centre of a node's picture (where to tap it).
    static engine::Vec2 centreOf(const engine::Node* node);

    // --- records -----------------------------------------------------------
    engine::RecordingAudio& audio() { return audio_; }
    engine::RecordingHostBridge& host() { return host_; }
    engine::LogCapture& log() { return log_; }
    struct TimedEffect {
        double time;
        std::string file;
        bool loop;
    };
    // Effects played so far, in order.
    std::vector<std::string> effects() const;
    std::vector<TimedEffect> timedEffects() const;
    // Names of the analytics events sent so far.
    std::vector<std::string> analytics() const;
    // Host calls of one method, in order.
    std::vector<engine::RecordingHostBridge::Call> hostCalls(std::string_view method) const;
    // Names of the screens the director was asked to run, in order (start() included).
    const std::vector<std::string>& screensEntered() const { return entered_; }
    // Forgets what was recorded so far (audio, host calls, screens entered, log).
    void clearRecords();

    const std::filesystem::path& tempDir() const { return tempDir_; }
    const std::filesystem::path& assetRoot() const { return assetRoot_; }
    // True when the placeholder pack is there (build target asset_pack).
    bool hasAssetPack() const;

private:
    engine::RecordingAudio audio_;
    engine::RecordingHostBridge host_;
    engine::LogCapture log_;
    std::filesystem::path tempDir_;
    std::filesystem::path assetRoot_;
    std::filesystem::path previousAssetRoot_;
    std::vector<std::string> entered_;
    int replaceListener_ = 0;
};

// Stands in a bare screen, named after the class, for every activity screen
// (MotherCareScene ... FeedingScene, activities 1..8) while it lives, so tests
// can see where navigation leads; restores the registry afterwards.
class StubActivityScreens {
public:
    StubActivityScreens();
    ~StubActivityScreens();
    StubActivityScreens(const StubActivityScreens&) = delete;
    StubActivityScreens& operator=(const StubActivityScreens&) = delete;

    // Class name of the activity screen of `activity` (1..8).
    static std::string_view nameOf(int activity);

private:
    std::vector<app::ScreenInfo> saved_;
};

}  // namespace support
