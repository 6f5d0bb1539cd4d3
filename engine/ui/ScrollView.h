// A scroll view: a view rectangle (the node's own box, from its position up
// and right) through which a larger content container is seen. Dragging inside
// the view moves the container along the scroll direction; the container's
// position is the content offset, running from (view - content) up to (0, 0)
// on each axis. With bounce on, content dragged past an end follows the finger
// at half speed and springs back when let go; with bounce off it stops at the
// end. A quick release keeps the content gliding for a moment (deceleration).
// With clipping on, nothing of the content outside the view is drawn.
//
// The scroll view takes touches itself (Node::touchDelegate), beside the
// screen's own handlers, which still get every touch. It takes a touch only
// when it, and every ancestor, is visible and the touch begins inside the view.
// A screen that takes a touch for itself (an item picked out of the list)
// says so with claimTouch(), and the list then leaves that touch alone.
//
// Children added to the scroll view go into its container, and contentSize()
// and setContentSize() mean the container's: the size of what scrolls.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Touch.h"

namespace engine {

enum class ScrollDirection { Horizontal, Vertical, Both };

class ScrollView : public Node, public TouchDelegate {
public:
    // Finger travel (points) before a touch counts as a drag.
    static constexpr float kDragThreshold = 8.f;
    // Seconds the content takes to spring back to an end.
    static constexpr float kBounceDuration = 0.3f;

    static ScrollView* create(Size viewSize, Node* container = nullptr);
    const char* kind() const override { return "ScrollView"; }

    Size viewSize() const { return Node::contentSize(); }
    void setViewSize(Size s) { Node::setContentSize(s); }
    // The size of what scrolls (the container's content size).
    Size contentSize() const;
    void setContentSize(Size s);
    Node* container() const { return container_; }
    void setContainer(Node* container);

    Vec2 contentOffset() const;
    // Moves the content at once, or in a short glide; the offset is not limited to the ends.
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    // The ends of the content offset.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    ScrollDirection direction() const { return direction_; }
    void setDirection(ScrollDirection d) { direction_ = d; }
    bool isBounceable() const { return bounceable_; }
    void setBounceable(bool b) { bounceable_ = b; }
    bool isClippingToBounds() const { return clipping_; }
    void setClippingToBounds(bool c) { clipping_ = c; }
    bool isDecelerationEnabled() const { return decelerate_; }
    void setDecelerationEnabled(bool d) { decelerate_ = d; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);

    // A finger is down on the view.
    bool isDragging() const { return trackedTouch_ >= 0; }
    // The current (or last) touch moved the content.
    bool isTouchMoved() const { return moved_; }
    // The content glides, springs back or runs an animated offset.
    bool isScrolling() const { return motion_ != Motion::None; }
    // Called after every change of the offset made by the scroll view itself.
    void setOnScroll(std::function<void(ScrollView&)> fn) { onScroll_ = std::move(fn); }

    // The touch with this id belongs to the screen (it picked an item out of
    // the list, say): the view stops tracking it, puts back the offset that
    // touch gave the content (moves made meanwhile by others stay), starts no
    // glide or bounce from it and ignores its later moves and its end. Call it
    // from the screen's touch-began or touch-moved handler; it works whether
    // the view has seen the touch begin yet or not. A touch the view never
    // tracked is simply never taken. The claim ends with the touch.
    void claimTouch(int touchId);

    // Children go into the container.
    void addChild(Node* child) { container_->addChild(child); }
    void addChild(Node* child, int z) { container_->addChild(child, z); }
    void addChild(Node* child, int z, int tag) { container_->addChild(child, z, tag); }

    TouchDelegate* touchDelegate() override { return touchEnabled_ ? this : nullptr; }
    void onTouchesBegan(const TouchSet& touches) override;
    void onTouchesMoved(const TouchSet& touches) override;
    void onTouchesEnded(const TouchSet& touches) override;
    void onTouchesCancelled(const TouchSet& touches) override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void onExit() override;

    ScrollView() = default;
    bool init(Size viewSize, Node* container);

private:
    enum class Motion { None, Fling, Glide };
    struct Sample {
        uint64_t tick = 0;
        Vec2 offset;
    };

    bool takesTouchAt(Vec2 worldPoint) const;
    void forgetTouches();
    const Touch* tracked(const TouchSet& touches) const;
    Vec2 axes(Vec2 v) const;
    Vec2 clampOffset(Vec2 o) const;
    Vec2 rubberBand(Vec2 raw) const;
    bool outOfBounds(Vec2 o) const;
    void applyOffset(Vec2 o);
    void letGo();
    Vec2 releaseVelocity() const;
    void startGlide(Vec2 to, float seconds);
    void startMotion(Motion m);
    void stopMotion();
    void step(float dt);

    Node* container_ = nullptr;  // a child of ours
    ScrollDirection direction_ = ScrollDirection::Both;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool decelerate_ = true;
    bool touchEnabled_ = true;

    int trackedTouch_ = -1;
    bool moved_ = false;
    Vec2 startPoint_;  // view space
    Vec2 lastPoint_;
    Vec2 raw_;         // where the finger would put the content without the rubber band
    Vec2 lastSet_;     // the offset we set last (to notice moves made by others)
    Vec2 beforeTouch_; // where the content would be without the tracked touch
    // Touches down whose beginning we have seen, and claims of touches we
    // have not seen begin yet (the screen's handler ran first).
    std::vector<int> seen_;
    std::vector<int> claimedAhead_;

    std::array<Sample, 8> samples_{};
    size_t sampleCount_ = 0;

    Motion motion_ = Motion::None;
    Vec2 velocity_;
    Vec2 glideFrom_, glideTo_;
    float glideTime_ = 0, glideDuration_ = 0;
    std::function<void(ScrollView&)> onScroll_;
};

}  // namespace engine
