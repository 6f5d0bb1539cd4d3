/*
 * Keeps the node tree: a parent holds a reference on each child, and a child points back without
 * one. Children sit in a list by arrival and another by draw order; removal leaves null holes in
 * them, closed before either list is handed out. Setters only mark the local transform dirty, and
 * the next read rebuilds it. Entering, leaving, clean-up and drawing pass from a node down to its
 * children, while actions and schedules are handed to the director's managers.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {
// One counter for all nodes; each insertion or reorder takes a fresh number, which settles the
// order among equal z values.
uint64_t g_arrival = 0;
const std::vector<Node*> kNoChildren;
const std::string kNoName;
}

Node* Node::create() { return createWithInit<Node>(); }

Node::Node() : arrival_(++g_arrival) {}

Node::~Node() {
    if (!children_) return;
    for (Node* c : children_->added) {
        if (!c) continue;
        // Someone else may still hold the child, so its back pointer is cleared before our
        // reference goes.
        c->parent_ = nullptr;
        c->release();
    }
}

const std::string& Node::name() const { return name_ ? *name_ : kNoName; }

void Node::setName(std::string_view n) {
    if (n.empty()) {
        name_.reset();
    } else if (name_) {
        name_->assign(n);
    } else {
        name_ = std::make_unique<std::string>(n);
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
    // A child held by another parent was refused above, so its tag stays as it was.
    if (child && child->parent_ == this) child->tag_ = tag;
}

Node::ChildList& Node::childList() {
    if (!children_) children_ = std::make_unique<ChildList>();
    return *children_;
}

void Node::closeHoles() const {
    ChildList& k = *children_;
    if (k.holes == 0) return;
    // Packs in place: n never passes the slot being read. [A, null, B] becomes [A, B], and B's
    // childIndex_ goes from 2 to 1.
    uint32_t n = 0;
    for (Node* c : k.added)
        if (c) {
            c->childIndex_ = n;
            k.added[n++] = c;
        }
    k.added.resize(n);
    // Unsorted, the draw order is made anew from the children when next needed.
    if (k.sorted) {
        uint32_t m = 0;
        for (Node* c : k.drawOrder)
            if (c) {
                c->drawIndex_ = m;
                k.drawOrder[m++] = c;
            }
        k.drawOrder.resize(m);
    }
    k.holes = 0;
}

// Returns the live list, not a copy, so a loop that may add or remove children must copy it first.
const std::vector<Node*>& Node::children() const {
    if (!children_) return kNoChildren;
    closeHoles();
    return children_->added;
}

void Node::insertChild(Node* child, int z) {
    // A child that already has a parent is ignored, not moved; remove it there first.
    if (!child || child == this || child->parent_) return;
    ChildList& k = childList();
    // Holes are closed whenever the children are looked at; this bounds them
    // when children come and go with no look in between.
    if (k.holes > 32 && k.holes * 2 > k.added.size()) closeHoles();
    // This reference is given back in removeChild, removeAllChildren or the destructor.
    child->retain();
    child->parent_ = this;
    child->z_ = z;
    child->arrival_ = ++g_arrival;
    child->childIndex_ = static_cast<uint32_t>(k.added.size());
    k.added.push_back(child);
    k.sorted = false;
    // Comes last because onEnter may look at or change the tree, so the child must be fully linked
    // by now.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->parent_ != this || !children_) return;
    if (child->running_) child->onExit();
    if (cleanupChild) child->cleanup();
    // What ran above may have moved the child (or taken it away already).
    ChildList& k = *children_;
    if (child->parent_ != this || child->childIndex_ >= k.added.size() || k.added[child->childIndex_] != child) return;
    // A hole keeps the other children's indices valid and saves shifting them.
    k.added[child->childIndex_] = nullptr;
    if (k.sorted) k.drawOrder[child->drawIndex_] = nullptr;
    ++k.holes;
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent(bool cleanupThis) {
    if (parent_) parent_->removeChild(this, cleanupThis);
}

void Node::removeAllChildren(bool cleanupChildren) {
    if (!children_) return;
    std::vector<Node*> old;
    // Emptying the list first means children added by the call-backs below go into a fresh list
    // and survive. A removeChild from a call-back no longer finds the child here, so it is not
    // released twice.
    old.swap(children_->added);
    children_->drawOrder.clear();
    children_->holes = 0;
    children_->sorted = true;
    for (Node* c : old) {
        if (!c) continue;
        if (c->running_) c->onExit();
        if (cleanupChildren) c->cleanup();
        c->parent_ = nullptr;
        c->release();
    }
}

const std::vector<Node*>& Node::childrenInDrawOrder() {
    if (!children_) return kNoChildren;
    closeHoles();
    ChildList& k = *children_;
    if (!k.sorted) {
        k.drawOrder = k.added;
        // Lower z is drawn first, then earlier arrival. Given as z/arrival, 1/5, 0/9 and 1/7 sort
        // to 0/9, 1/5, 1/7.
        std::stable_sort(k.drawOrder.begin(), k.drawOrder.end(), [](const Node* a, const Node* b) {
            return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
        });
        // Lets removeChild blank the draw slot without a search.
        for (uint32_t i = 0; i < k.drawOrder.size(); ++i) k.drawOrder[i]->drawIndex_ = i;
        k.sorted = true;
    }
    return k.drawOrder;
}

Node* Node::childByTag(int tag) const {
    for (Node* c : children())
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
    // The fresh number puts the child in front of siblings with the same z, even when its own z is
    // unchanged.
    child->arrival_ = ++g_arrival;
    children_->sorted = false;
}

// --- geometry -------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    if (transformDirty_) {
        const float ax = anchor_.x * contentSize_.width;
        const float ay = anchor_.y * contentSize_.height;
        // The rightmost factor applies first, so scale and rotation pivot on the anchor, which
        // lands on position_. With size 100 x 50, anchor (0.5, 0.5) and position (200, 100), an
        // unturned, unscaled node has its lower left corner at (150, 75).
        AffineTransform t = AffineTransform::translation(position_.x, position_.y) *
                            AffineTransform::rotationDegrees(rotation_) *
                            AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-ax, -ay);
        if (flipX_ || flipY_) {
            // Mirror about the content's centre lines.
            AffineTransform f{flipX_ ? -1.f : 1.f, 0.f, 0.f, flipY_ ? -1.f : 1.f,
                              flipX_ ? contentSize_.width : 0.f, flipY_ ? contentSize_.height : 0.f};
            // The mirror acts on content coordinates before all else: at width 100, x = 30 becomes
            // 70.
            t = t * f;
        }
        localTransform_ = t;
        transformDirty_ = false;
    }
    return localTransform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor multiplies from the left, up to the root; only the local transforms are
    // cached, not this product.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::boundingBox() const {
    // The box is in the parent's coordinates and covers this node's content, not its children.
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

// Sets this node's flag only; children keep theirs.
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
    // Set before the loop, so a child added during it is entered by insertChild, and the running_
    // test avoids entering a child twice.
    running_ = true;
    // Copy: a child's onEnter may change the children.
    auto kids = children();
    for (Node* c : kids)
        if (!c->running_) c->onEnter();
}

void Node::onExit() {
    // Cleared first, so a child added during the exit is not entered.
    running_ = false;
    auto kids = children();
    for (Node* c : kids)
        if (c->running_) c->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    auto kids = children();
    for (Node* c : kids) c->cleanup();
}

// --- drawing --------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hides the whole subtree, since the children are visited from here.
    if (!visible_) return;
    const AffineTransform world = parentToWorld * nodeToParentTransform();
    const auto& kids = childrenInDrawOrder();
    size_t i = 0;
    // Children with negative z go behind the node's own drawing and the rest in front: z values
    // -1, 0 and 2 give -1, the node, 0, 2.
    for (; i < kids.size() && kids[i]->z_ < 0; ++i) kids[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
