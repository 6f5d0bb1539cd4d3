// The director: owns the running scene, turns ticks into game time, converts
// view coordinates to the design space and delivers touches.
//
// Game time comes only from tick(): one frame interval per call, counted as an
// integer, so a headless run repeats exactly and never loses precision.
#pragma once

#include <cstdint>
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace engine {

class Renderer;

enum class Transition { None, SlideInFromLeft, MoveInFromLeft };

enum class ResolutionPolicy { ExactFit };

class Director {
public:
    static Director& instance();

    // --- screen geometry ---------------------------------------------------
    void setDesignResolution(Size design, ResolutionPolicy policy);
    // The design size (640 x 960), which every screen reads as its window size.
    Size winSize() const { return design_; }
    void setViewSize(Size pixels);
    Size viewSize() const { return view_; }
    // View pixels (origin top-left, y down) to design points (origin bottom-left, y up).
    Vec2 convertToDesign(Vec2 viewPoint) const;
    Vec2 convertToView(Vec2 designPoint) const;

    // --- frame loop --------------------------------------------------------
    void setAnimationInterval(double seconds) { interval_ = seconds > 0 ? seconds : interval_; }
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool displayStats() const { return displayStats_; }
    // While stopped, ticks do nothing: no game time passes and nothing runs.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Advances game time by one frame interval: takes in the pictures decoded
    // ahead (TextureCache), delivers queued touches, runs actions and
    // schedules, moves any transition on, then frees what the frame let go of.
    void tick();
    uint64_t ticks() const { return ticks_; }
    // Game seconds since start.
    double time() const { return static_cast<double>(ticks_) * interval_; }

    // --- scenes ------------------------------------------------------------
    void runWithScene(Scene* scene);
    // Replaces the running scene. The old one stops at once (no action or
    // call-back of it runs again) and is destroyed at the end of the frame, or
    // when its transition ends; during a transition both are drawn and neither
    // gets touches.
    void replaceScene(Scene* scene, Transition transition = Transition::None, double duration = 0);
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const { return bool(transitionOut_); }

    struct ReplaceInfo {
        Scene* scene;
        Transition transition;
        double duration;
    };
    // Observers of replacements (the player's trace); returns an id.
    int addReplaceListener(std::function<void(const ReplaceInfo&)> fn);
    void removeReplaceListener(int id);

    // Draws the running scene (and the outgoing one during a transition).
    void drawScene(Renderer& renderer);

    // --- touches -----------------------------------------------------------
    // Delivered at the start of the next tick.
    void queueTouches(TouchPhase phase, std::span<const TouchInput> touches);
    void queueTouches(TouchPhase phase, std::initializer_list<TouchInput> touches) {
        queueTouches(phase, std::span<const TouchInput>(touches.begin(), touches.size()));
    }
    // Delivered now to every touch-enabled node of the running scene.
    void dispatchTouches(TouchPhase phase, std::span<const TouchInput> touches);
    void dispatchTouches(TouchPhase phase, std::initializer_list<TouchInput> touches) {
        dispatchTouches(phase, std::span<const TouchInput>(touches.begin(), touches.size()));
    }

    ActionManager& actionManager() { return actions_; }
    Scheduler& scheduler() { return scheduler_; }

    // Back to the state at start-up: no scene, no actions, time 0 (tests).
    void reset();

private:
    Director() = default;
    void finishTransition();
    void retire(Scene* scene);
    void endFrame();
    void releaseRetired();
    void collectTouchTargets(Node* node, std::vector<RefPtr<Node>>& out);

    Size design_{640, 960};
    Size view_{640, 960};
    double interval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool animating_ = true;
    uint64_t ticks_ = 0;
    int frameDepth_ = 0;

    RefPtr<Scene> running_;
    RefPtr<Scene> transitionOut_;
    Transition transition_ = Transition::None;
    double transitionDuration_ = 0;
    double transitionElapsed_ = 0;
    RefVector<Scene> retired_;

    ActionManager actions_;
    Scheduler scheduler_;

    // Queued events index one flat list of touches; a tick swaps both with
    // the pair it delivers from, so queuing and delivering reuse their storage.
    struct QueuedTouches {
        TouchPhase phase;
        size_t first, count;
    };
    struct TouchQueue {
        std::vector<QueuedTouches> events;
        std::vector<TouchInput> touches;
    };
    TouchQueue touchQueue_;
    TouchQueue delivering_;
    // Where each finger was last seen (view pixels); few fingers, so a flat list.
    std::vector<std::pair<int, Vec2>> activeTouches_;
    // What one dispatch works with, kept for the next; one per level of
    // dispatch from inside a handler (deeper levels make their own).
    struct DispatchScratch {
        TouchSet set;
        std::vector<RefPtr<Node>> targets;
    };
    std::array<DispatchScratch, 4> dispatchScratch_;
    int dispatchDepth_ = 0;

    std::map<int, std::function<void(const ReplaceInfo&)>> replaceListeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
