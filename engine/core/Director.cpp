/*
 * Drives the game one tick at a time and owns which scene is on screen. A tick delivers queued
 * touches, steps actions, runs the scheduler, advances a transition and then releases what is no
 * longer needed. Scenes that leave go to a retired list, and frameDepth_ holds back their release
 * while code that may belong to them is still on the call stack. Drawing is separate and works
 * from the transition time the ticks have built up.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/media/TextureCache.h"
#include "engine/render/Renderer.h"

namespace engine {

Director& Director::instance() {
    // Never destroyed: nodes alive at exit must not outlive the pools they use.
    static Director* d = new Director();
    return *d;
}

void Director::setDesignResolution(Size design, ResolutionPolicy) {
    // Non-positive sizes are ignored, since the conversions below divide by the stored ones.
    if (design.width > 0 && design.height > 0) design_ = design;
}

void Director::setViewSize(Size pixels) {
    if (pixels.width > 0 && pixels.height > 0) view_ = pixels;
}

// Exact fit: the design space is stretched over the whole view in both directions.
Vec2 Director::convertToDesign(Vec2 v) const {
    // View y grows downward and design y upward. With a 640x960 design and a 1280x1920 view, (320,
    // 480) becomes (160, 720).
    return {v.x * design_.width / view_.width, design_.height - v.y * design_.height / view_.height};
}

Vec2 Director::convertToView(Vec2 d) const {
    return {d.x * view_.width / design_.width, (design_.height - d.y) * view_.height / design_.height};
}

void Director::tick() {
    if (!animating_) return;
    ++frameDepth_;
    // Pictures decoded ahead on other threads join the cache here, on the
    // game thread, before anything of this tick may ask for them.
    TextureCache::instance().adoptDecoded();
    // Touches queued by what the delivery runs wait for the next tick.
    std::swap(touchQueue_, delivering_);
    for (const QueuedTouches& q : delivering_.events)
        dispatchTouches(q.phase, std::span<const TouchInput>(delivering_.touches).subspan(q.first, q.count));
    // Emptied after delivery, so the next swap gives queueTouches() an empty queue that can reuse
    // its storage.
    delivering_.events.clear();
    delivering_.touches.clear();

    // Touches above came in between the last tick and this one; what they
    // started sees this tick's time. What the passes below start does not.
    ++ticks_;
    scheduler_.startTick(ticks_);
    actions_.update(interval_);
    scheduler_.update(interval_);

    if (transitionOut_) {
        transitionElapsed_ += interval_;
        if (transitionElapsed_ >= transitionDuration_ - kTimeEpsilon) finishTransition();
    }
    --frameDepth_;
    // Must follow the decrement, because endFrame() does nothing while the depth is above zero.
    endFrame();
}

void Director::endFrame() {
    if (frameDepth_ > 0) return;
    AutoreleasePool::instance().drain();
    releaseRetired();
    // Destroying the retired scenes may put more objects in the pool, so it is drained again.
    AutoreleasePool::instance().drain();
}

void Director::releaseRetired() {
    if (frameDepth_ > 0) return;
    RefVector<Scene> dead;
    // Swapped out first, so a scene retired by a destructor goes into a fresh list, not the one
    // being destroyed.
    dead.swap(retired_);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_ = scene;
    scene->onEnter();
}

void Director::retire(Scene* scene) {
    if (!scene) return;
    // A scene that left by a transition has already exited and is not told twice. Its cleanup()
    // does run a second time, so that must tolerate repetition.
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    retired_.emplace_back(scene);
}

void Director::replaceScene(Scene* scene, Transition transition, double duration) {
    if (!scene || scene == running_.get()) return;
    // There is room for one outgoing scene only, so a transition still under way is completed
    // first.
    if (transitionOut_) finishTransition();
    // Keeps the old scene alive once running_ points to the new one.
    RefPtr<Scene> old = running_;
    running_ = scene;
    if (old && transition != Transition::None && duration > 0) {
        // The old screen stops now but stays visible until the transition ends.
        if (old->isRunning()) old->onExit();
        old->cleanup();
        transitionOut_ = old;
        transition_ = transition;
        transitionDuration_ = duration;
        transitionElapsed_ = 0;
        // One design width to the left is where drawScene() puts it at progress 0.
        scene->setPosition(-design_.width, 0);
    } else {
        retire(old);
        // Listeners are told of a plain cut even if a transition was asked for with no duration.
        transition = Transition::None;
    }
    scene->onEnter();
    // Iterates over a copy, so a listener may add or remove listeners.
    auto listeners = replaceListeners_;
    for (auto& [id, fn] : listeners) fn({scene, transition, duration});
    releaseRetired();
}

void Director::finishTransition() {
    if (!transitionOut_) return;
    RefPtr<Scene> out = transitionOut_;
    // Cleared before retire(), so a nested call from the scene's clean-up returns at once.
    transitionOut_.reset();
    // Undoes the offset that drawScene() gave it while sliding.
    out->setPosition(0, 0);
    retire(out);
    if (running_) running_->setPosition(0, 0);
    transition_ = Transition::None;
}

int Director::addReplaceListener(std::function<void(const ReplaceInfo&)> fn) {
    const int id = nextListenerId_++;
    replaceListeners_[id] = std::move(fn);
    return id;
}

void Director::removeReplaceListener(int id) { replaceListeners_.erase(id); }

void Director::drawScene(Renderer& renderer) {
    const AffineTransform root = AffineTransform::identity();
    if (transitionOut_ && running_) {
        const float t = static_cast<float>(std::clamp(transitionElapsed_ / transitionDuration_, 0.0, 1.0));
        // Slows toward the end: t = 0.5 gives 0.75, so with a width of 640 the new scene is at
        // -160 and a sliding old one at 480.
        const float eased = 1.f - (1.f - t) * (1.f - t);
        const float inX = -design_.width * (1.f - eased);
        running_->setPosition(inX, 0);
        transitionOut_->setPosition(transition_ == Transition::SlideInFromLeft ? inX + design_.width : 0.f, 0);
        // The old scene is drawn first, so the new one covers it where they overlap.
        transitionOut_->visit(renderer, root);
        running_->visit(renderer, root);
        return;
    }
    if (running_) running_->visit(renderer, root);
}

void Director::queueTouches(TouchPhase phase, std::span<const TouchInput> touches) {
    // Stores an index, not a pointer, because the touch list may reallocate. It has to be taken
    // before the insert below.
    touchQueue_.events.push_back({phase, touchQueue_.touches.size(), touches.size()});
    touchQueue_.touches.insert(touchQueue_.touches.end(), touches.begin(), touches.end());
}

void Director::collectTouchTargets(Node* node, std::vector<RefPtr<Node>>& out) {
    // The references keep nodes alive even if a handler removes them during delivery.
    if (node->touchDelegate()) out.emplace_back(node);
    for (Node* c : node->childrenInDrawOrder()) collectTouchTargets(c, out);
}

void Director::dispatchTouches(TouchPhase phase, std::span<const TouchInput> inputs) {
    DispatchScratch local;
    // Each nesting level has its own buffers, so a dispatch started by a handler does not
    // overwrite the set the outer one is still passing around.
    DispatchScratch& scratch =
        dispatchDepth_ < static_cast<int>(dispatchScratch_.size()) ? dispatchScratch_[dispatchDepth_] : local;
    TouchSet& set = scratch.set;
    set.clear();
    for (const TouchInput& in : inputs) {
        Touch t;
        t.id = in.id;
        t.locationInView = in.locationInView;
        auto it = std::find_if(activeTouches_.begin(), activeTouches_.end(),
                               [&](const auto& a) { return a.first == in.id; });
        // A new or unknown touch has no earlier place, so it reports no movement.
        t.previousLocationInView = (phase == TouchPhase::Began || it == activeTouches_.end()) ? in.locationInView
                                                                                                 : it->second;
        t.location = convertToDesign(t.locationInView);
        t.previousLocation = convertToDesign(t.previousLocationInView);
        set.push_back(t);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            if (it != activeTouches_.end()) activeTouches_.erase(it);
        } else if (it != activeTouches_.end()) {
            it->second = in.locationInView;
        } else {
            activeTouches_.emplace_back(in.id, in.locationInView);
        }
    }
    // Checked after the tracking above, so positions stay current during a transition although no
    // node receives the touches.
    if (set.empty() || !running_ || transitionOut_) return;

    ++frameDepth_;
    ++dispatchDepth_;
    RefPtr<Scene> scene = running_;
    std::vector<RefPtr<Node>>& targets = scratch.targets;
    targets.clear();
    collectTouchTargets(scene.get(), targets);
    for (auto& node : targets) {
        // A handler may have replaced the scene or removed later targets.
        if (running_ != scene) break;
        if (!node->isRunning()) continue;
        // Read again at delivery, since an earlier handler may have changed it.
        TouchDelegate* d = node->touchDelegate();
        if (!d) continue;
        switch (phase) {
            case TouchPhase::Began: d->onTouchesBegan(set); break;
            case TouchPhase::Moved: d->onTouchesMoved(set); break;
            case TouchPhase::Ended: d->onTouchesEnded(set); break;
            case TouchPhase::Cancelled: d->onTouchesCancelled(set); break;
        }
    }
    targets.clear();
    --dispatchDepth_;
    --frameDepth_;
    // Inside a tick the depth is still above zero, and the release waits for endFrame().
    releaseRetired();
}

void Director::reset() {
    // Holds retired scenes until actions, scheduler and listeners are cleared; endFrame() below
    // then lets them go.
    ++frameDepth_;
    if (transitionOut_) finishTransition();
    if (running_) {
        retire(running_.get());
        running_.reset();
    }
    actions_.clear();
    scheduler_.clear();
    touchQueue_.events.clear();
    touchQueue_.touches.clear();
    activeTouches_.clear();
    replaceListeners_.clear();
    --frameDepth_;
    endFrame();
    ticks_ = 0;
    scheduler_.startTick(0);
    animating_ = true;
    interval_ = 1.0 / 60.0;
    displayStats_ = false;
    design_ = {640, 960};
    view_ = {640, 960};
}

}  // namespace engine
