#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {
uint64_t g_arrival = 0;
}

Node* Node::create() { return createWithInit<Node>(); }

Node::Node() : arrival_(++g_arrival) {}

Node::~Node() {
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::setPosition(Vec2 p) {
    position_ = p;
    markTransformDirty();
}
void Node::setAnchor(Vec2 a) {
    anchor_ = a;
    markTransformDirty();
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
    markTransformDirty();
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}
void Node::setScale(float s) { setScale(s, s); }
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}
void Node::setScaleX(float s) {
    scaleX_ = s;
    markTransformDirty();
}
void Node::setScaleY(float s) {
    scaleY_ = s;
    markTransformDirty();
}
void Node::setFlipX(bool f) {
    flipX_ = f;
    markTransformDirty();
}
void Node::setFlipY(bool f) {
    flipY_ = f;
    markTransformDirty();
}

// --- children -------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }
void Node::addChild(Node* child, int z) { insertChild(child, z); }
void Node::addChild(Node* child, int z, int tag) {
    insertChild(child, z);
    if (child && child->parent_ == this) child->tag_ = tag;
}

void Node::insertChild(Node* child, int z) {
    if (!child || child == this || child->parent_) return;
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = ++g_arrival;
    children_.push_back(child);
    childrenSorted_ = false;
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    children_.erase(it);
    drawOrder_.erase(std::remove(drawOrder_.begin(), drawOrder_.end(), child), drawOrder_.end());
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent(bool cleanupThis) {
    if (parent_) parent_->removeChild(this, cleanupThis);
}

void Node::removeAllChildren(bool cleanupChildren) {
    std::vector<Node*> old;
    old.swap(children_);
    drawOrder_.clear();
    for (Node* c : old) {
        if (c->running_) c->onExit();
        if (cleanupChildren) c->cleanup();
        c->parent_ = nullptr;
        c->release();
    }
}

const std::vector<Node*>& Node::childrenInDrawOrder() {
    if (!childrenSorted_ || drawOrder_.size() != children_.size()) {
        drawOrder_ = children_;
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
            return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
        });
        childrenSorted_ = true;
    }
    return drawOrder_;
}

Node* Node::childByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::setZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        z_ = z;
    }
}

void Node::reorderChild(Node* child, int z) {
    if (!child || child->parent_ != this) return;
    child->z_ = z;
    child->arrival_ = ++g_arrival;
    childrenSorted_ = false;
}

// --- geometry -------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    if (transformDirty_) {
        const float ax = anchor_.x * contentSize_.width;
        const float ay = anchor_.y * contentSize_.height;
        AffineTransform t = AffineTransform::translation(position_.x, position_.y) *
                            AffineTransform::rotationDegrees(rotation_) *
                            AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-ax, -ay);
        if (flipX_ || flipY_) {
            // Mirror about the content's centre lines.
            AffineTransform f{flipX_ ? -1.f : 1.f, 0.f, 0.f, flipY_ ? -1.f : 1.f,
                              flipX_ ? contentSize_.width : 0.f, flipY_ ? contentSize_.height : 0.f};
            t = t * f;
        }
        localTransform_ = t;
        transformDirty_ = false;
    }
    return localTransform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect{0.f, 0.f, contentSize_.width, contentSize_.height});
}

// --- actions and schedules ------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Director::instance().actionManager().add(action, this);
    return action;
}

void Node::stopAllActions() {
    if (actionCount_ > 0) Director::instance().actionManager().removeAll(this);
}
void Node::stopAction(Action* action) { Director::instance().actionManager().remove(action, this); }
void Node::stopActionByTag(int tag) {
    if (actionCount_ > 0) Director::instance().actionManager().removeByTag(tag, this);
}
Action* Node::actionByTag(int tag) const {
    return actionCount_ > 0 ? Director::instance().actionManager().byTag(tag, this) : nullptr;
}

void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

void Node::schedule(std::function<void(float)> callback, float interval, std::string_view key) {
    Director::instance().scheduler().schedule(this, std::move(callback), interval, key);
}
void Node::unschedule(std::string_view key) { Director::instance().scheduler().unschedule(this, key); }
void Node::unscheduleAll() {
    if (scheduleCount_ > 0) Director::instance().scheduler().unscheduleAll(this);
}

void Node::onEnter() {
    running_ = true;
    // Copy: a child's onEnter may change the children.
    auto kids = children_;
    for (Node* c : kids)
        if (!c->running_) c->onEnter();
}

void Node::onExit() {
    running_ = false;
    auto kids = children_;
    for (Node* c : kids)
        if (c->running_) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    auto kids = children_;
    for (Node* c : kids) c->cleanup();
}

// --- drawing --------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    const AffineTransform world = parentToWorld * nodeToParentTransform();
    const auto& kids = childrenInDrawOrder();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
