/*
 * Scrolls a container node by setting its position, and draws it clipped to the view's box. A
 * tracked touch moves raw_, which is limited or rubber-banded into the shown offset; on release
 * the recent samples become a fling, or a glide back from past an end, and step() advances either.
 * These moves all go through applyOffset(), whose lastSet_ lets a drag notice when something else
 * has moved the content. init() must have set the container before the other methods are used.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Deceleration: the glide keeps this share of its speed every 1/60 s.
constexpr float kFriction = 0.95f;
// Past an end the glide brakes much harder before springing back.
constexpr float kOverscrollFriction = 0.6f;
// Below this speed (points per second) a glide stops.
constexpr float kStopSpeed = 20.f;
// Releases slower than this do not glide at all.
constexpr float kMinFlingSpeed = 60.f;
// At 60 steps a second a fling at this speed travels about 1660 points before friction stops it,
// if no end is met.
constexpr float kMaxFlingSpeed = 5000.f;
// Samples older than this (seconds) do not count towards the release speed.
constexpr double kVelocityWindow = 0.1;

// Starts fast and arrives with no speed: halfway through the time, 0.875 of the way is done.
float easeOut(float t) {
    const float u = 1.f - t;
    return 1.f - u * u * u;
}

}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) { return createWithInit<ScrollView>(viewSize, container); }

bool ScrollView::init(Size viewSize, Node* container) {
    // Sets the view's own size. The unqualified setContentSize() would go to the container, which
    // does not exist yet.
    Node::setContentSize(viewSize);
    setContainer(container ? container : Node::create());
    return true;
}

void ScrollView::setContainer(Node* container) {
    // Ignoring null keeps container_ valid once init() has run, and the other methods use it
    // unchecked.
    if (!container || container == container_) return;
    if (container_) Node::removeChild(container_);
    container_ = container;
    container_->setAnchor({0, 0});
    // A container without a size gets the view's, which leaves nothing to scroll until a size is
    // set.
    if (container_->contentSize() == Size{}) container_->setContentSize(viewSize());
    Node::addChild(container_);
    // Adopts the container's position as our own, so it does not pass for a move made by something
    // else.
    lastSet_ = raw_ = container_->position();
}

Size ScrollView::contentSize() const { return container_->contentSize(); }
void ScrollView::setContentSize(Size s) { container_->setContentSize(s); }
Vec2 ScrollView::contentOffset() const { return container_->position(); }

// The offset that shows the far end: a view 300 wide over content 1000 wide at scale 1 gives -700.
// Content smaller than the view gives 0, so the minimum never exceeds the maximum, as std::clamp
// requires.
Vec2 ScrollView::minContainerOffset() const {
    const Size view = viewSize(), content = contentSize();
    return {std::min(0.f, view.width - content.width * container_->scaleX()),
            std::min(0.f, view.height - content.height * container_->scaleY())};
}

Vec2 ScrollView::maxContainerOffset() const { return {0, 0}; }

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) {
        trackedTouch_ = -1;
        forgetTouches();
    }
}

void ScrollView::forgetTouches() {
    seen_.clear();
    claimedAhead_.clear();
}

// Gives a touch up to another handler. A tracked touch has its drag undone, one that began here
// untracked needs nothing, and one not yet seen is noted for onTouchesBegan() to skip.
void ScrollView::claimTouch(int touchId) {
    if (!touchEnabled_ || !isRunning()) return;
    if (touchId == trackedTouch_) {
        trackedTouch_ = -1;
        sampleCount_ = 0;
        if (moved_) {
            // Keep what others did to the content since the touch's last step.
            applyOffset(beforeTouch_ + (contentOffset() - lastSet_));
            moved_ = false;
        }
        return;
    }
    if (std::find(seen_.begin(), seen_.end(), touchId) != seen_.end()) return;  // never tracked, never will be
    if (std::find(claimedAhead_.begin(), claimedAhead_.end(), touchId) == claimedAhead_.end())
        claimedAhead_.push_back(touchId);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        startGlide(offset, 0.15f);
        return;
    }
    // A motion left running would overwrite the new offset at its next step. The offset itself is
    // not clamped.
    stopMotion();
    applyOffset(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    // Written this way round so that NaN also takes the immediate path.
    if (!(seconds > 0)) {
        setContentOffset(offset, false);
        return;
    }
    startGlide(offset, seconds);
}

Vec2 ScrollView::axes(Vec2 v) const {
    return {direction_ == ScrollDirection::Vertical ? 0.f : v.x, direction_ == ScrollDirection::Horizontal ? 0.f : v.y};
}

Vec2 ScrollView::clampOffset(Vec2 o) const {
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
}

bool ScrollView::outOfBounds(Vec2 o) const { return clampOffset(o) != o; }

// Past an end the content moves half as far as the finger, and never more than
// half the view beyond it.
Vec2 ScrollView::rubberBand(Vec2 raw) const {
    // With a view 300 wide and an upper limit of 0, a raw 100 shows as 50 and a raw 400 stops at
    // 150.
    const Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    const Size view = viewSize();
    auto band = [](float v, float a, float b, float limit) {
        if (v > b) return b + std::min((v - b) * 0.5f, limit);
        if (v < a) return a - std::min((a - v) * 0.5f, limit);
        return v;
    };
    return {band(raw.x, lo.x, hi.x, view.width * 0.5f), band(raw.y, lo.y, hi.y, view.height * 0.5f)};
}

void ScrollView::applyOffset(Vec2 o) {
    container_->setPosition(o);
    // Recorded before the callback runs, so if the callback moves the container directly, the next
    // drag step sees that as an outside move.
    lastSet_ = o;
    if (onScroll_) onScroll_(*this);
}

bool ScrollView::takesTouchAt(Vec2 worldPoint) const {
    if (!isRunning()) return false;
    // A hidden ancestor hides this view too, so the whole chain is checked.
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size view = viewSize();
    return Rect(0, 0, view.width, view.height).containsPoint(local);
}

const Touch* ScrollView::tracked(const TouchSet& touches) const {
    for (const Touch& t : touches)
        if (t.id == trackedTouch_) return &t;
    return nullptr;
}

void ScrollView::onTouchesBegan(const TouchSet& touches) {
    if (touches.empty()) return;
    bool claimed = false;
    for (const Touch& t : touches) {
        if (std::find(seen_.begin(), seen_.end(), t.id) == seen_.end()) seen_.push_back(t.id);
        // Claims made ahead are used up for the whole set, but only the front touch can be
        // tracked, so only its claim matters.
        if (std::erase(claimedAhead_, t.id) > 0 && &t == &touches.front()) claimed = true;
    }
    // One finger scrolls at a time; later ones are merely remembered in seen_.
    if (trackedTouch_ >= 0 || claimed) return;
    const Touch& t = touches.front();
    if (!takesTouchAt(t.location)) return;
    trackedTouch_ = t.id;
    moved_ = false;
    startPoint_ = lastPoint_ = convertToNodeSpace(t.location);
    // Stops a running motion before the offsets are read, so the finger catches the content where
    // it is.
    stopMotion();
    raw_ = lastSet_ = beforeTouch_ = contentOffset();
    sampleCount_ = 0;
    // samples_ is a ring: sampleCount_ counts all samples of this touch, and the remainder picks
    // the slot to overwrite.
    samples_[sampleCount_++ % samples_.size()] = {Director::instance().ticks(), contentOffset()};
}

void ScrollView::onTouchesMoved(const TouchSet& touches) {
    const Touch* t = tracked(touches);
    if (!t) return;
    const Vec2 p = convertToNodeSpace(t->location);
    // A NaN point would spread into raw_ and every offset computed from it.
    if (p.isNaN()) return;
    if (!moved_) {
        const Vec2 d = axes(p - startPoint_);
        // lastPoint_ is left alone until the threshold is passed, so the first step then covers
        // the whole distance from the start.
        if (std::max(std::fabs(d.x), std::fabs(d.y)) < kDragThreshold) return;
        // From here the content keeps the point first touched under the finger.
        moved_ = true;
    }
    const Vec2 d = axes(p - lastPoint_);
    lastPoint_ = p;
    // Something else (an action, a screen) moved the content since our last step.
    if (contentOffset() != lastSet_) {
        // The start offset shifts by the same amount, so a later claimTouch() undoes only the
        // finger's part.
        beforeTouch_ += contentOffset() - lastSet_;
        raw_ = contentOffset();
    }
    raw_ += d;
    // Without bounce raw_ may not run past an end, so a finger that turns back moves the content
    // at once.
    if (!bounceable_) raw_ = clampOffset(raw_);
    applyOffset(bounceable_ ? rubberBand(raw_) : raw_);
    samples_[sampleCount_++ % samples_.size()] = {Director::instance().ticks(), contentOffset()};
}

void ScrollView::onTouchesEnded(const TouchSet& touches) {
    // Looked up first, because letGo() clears the tracked id. Ended ids are forgotten so that a
    // reused id counts as a new touch.
    const bool mine = tracked(touches) != nullptr;
    for (const Touch& t : touches) {
        std::erase(seen_, t.id);
        std::erase(claimedAhead_, t.id);
    }
    if (mine) letGo();
}

void ScrollView::onTouchesCancelled(const TouchSet& touches) { onTouchesEnded(touches); }

void ScrollView::onExit() {
    trackedTouch_ = -1;
    forgetTouches();
    stopMotion();
    Node::onExit();
}

// Averages the offset change over the samples of the last 0.1 s. For example, 50 points in 5 ticks
// of 1/60 s is 600 points per second.
Vec2 ScrollView::releaseVelocity() const {
    if (sampleCount_ < 2) return {};
    const uint64_t now = Director::instance().ticks();
    const double interval = Director::instance().animationInterval();
    const Sample& last = samples_[(sampleCount_ - 1) % samples_.size()];
    // A finger that rested before lifting throws nothing.
    if (static_cast<double>(now - last.tick) * interval > kVelocityWindow * 0.5) return {};
    // Once the ring has wrapped, only as many samples as it has slots still exist.
    const size_t kept = std::min(sampleCount_, samples_.size());
    const Sample* first = &last;
    for (size_t k = 2; k <= kept; ++k) {
        const Sample& s = samples_[(sampleCount_ - k) % samples_.size()];
        if (static_cast<double>(last.tick - s.tick) * interval > kVelocityWindow) break;
        first = &s;
    }
    const double dt = static_cast<double>(last.tick - first->tick) * interval;
    // Samples that all fall in one tick span no time and would divide by zero.
    if (dt <= 0) return {};
    Vec2 v = (last.offset - first->offset) * static_cast<float>(1.0 / dt);
    const float speed = v.length();
    // Scaling the whole vector caps the speed without changing its direction.
    if (speed > kMaxFlingSpeed) v = v * (kMaxFlingSpeed / speed);
    return v;
}

void ScrollView::letGo() {
    trackedTouch_ = -1;
    // A touch that never passed the drag threshold is a tap and starts nothing.
    if (!moved_) return;
    const Vec2 here = contentOffset();
    if (outOfBounds(here)) {
        if (bounceable_) startGlide(clampOffset(here), kBounceDuration);
        return;
    }
    const Vec2 v = axes(releaseVelocity());
    if (decelerate_ && v.length() >= kMinFlingSpeed) {
        velocity_ = v;
        startMotion(Motion::Fling);
    }
}

void ScrollView::startGlide(Vec2 to, float seconds) {
    glideFrom_ = contentOffset();
    glideTo_ = to;
    glideTime_ = 0;
    glideDuration_ = seconds;
    startMotion(Motion::Glide);
}

void ScrollView::startMotion(Motion m) {
    motion_ = m;
    schedule([this](float dt) { step(dt); }, 0.f, "scroll");
}

void ScrollView::stopMotion() {
    if (motion_ == Motion::None) return;
    motion_ = Motion::None;
    unschedule("scroll");
}

void ScrollView::step(float dt) {
    if (motion_ == Motion::Glide) {
        glideTime_ += dt;
        // The small tolerance stops rounding in the summed time from costing an extra frame.
        if (glideTime_ >= glideDuration_ - 1e-6f) {
            // Stopping comes first, so a new motion started by the scroll callback is not
            // cancelled here.
            stopMotion();
            applyOffset(glideTo_);
            return;
        }
        applyOffset(glideFrom_ + (glideTo_ - glideFrom_) * easeOut(glideTime_ / glideDuration_));
        return;
    }
    if (motion_ != Motion::Fling) return;
    Vec2 next = contentOffset() + velocity_ * dt;
    const float ticks = dt * 60.f;
    // Raising to dt * 60 makes the slowdown independent of frame rate: one step of 1/30 s keeps
    // 0.95 squared, about 0.90.
    velocity_ = velocity_ * std::pow(kFriction, ticks);
    if (outOfBounds(next)) {
        if (bounceable_) {
            // On top of the normal friction, this leaves 0.95 x 0.6 = 0.57 of the speed per 1/60
            // s.
            velocity_ = velocity_ * std::pow(kOverscrollFriction, ticks);
            next = rubberBand(next);
        } else {
            const Vec2 c = clampOffset(next);
            // Only the axis that hit its end stops; the other glides on.
            if (c.x != next.x) velocity_.x = 0;
            if (c.y != next.y) velocity_.y = 0;
            next = c;
        }
    }
    applyOffset(next);
    if (velocity_.length() < kStopSpeed) {
        // The fling must stop before the spring back starts, or stopMotion() would cancel the new
        // glide.
        stopMotion();
        if (bounceable_ && outOfBounds(next)) startGlide(clampOffset(next), kBounceDuration);
    }
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!clipping_) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    const Size view = viewSize();
    // parentToWorld leaves out this node's own transform, so it is multiplied in to place the box
    // in target space.
    const Rect box = (parentToWorld * nodeToParentTransform()).apply(Rect(0, 0, view.width, view.height));
    ClipScope clip(renderer, box);
    Node::visit(renderer, parentToWorld);
}

}  // namespace engine
