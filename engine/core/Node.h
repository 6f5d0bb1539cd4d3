// The scene-graph node: a transform (position, anchor, rotation, per-axis scale,
// flips) inherited by its children, appearance (opacity, tint, visibility) that
// is its own only, z-ordered children, and the actions and schedules it runs.
//
// Nodes are reference-counted: a parent retains its children, and anyone may
// hold a RefPtr of their own, so a node removed from the tree while still held
// stays valid. Actions and schedules run only while the node is part of the
// running scene and not paused.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Renderer;
class TouchDelegate;

class Node : public Ref {
public:
    static Node* create();

    // --- transform ---------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    // Anchor as a fraction of the content size; the point that sits at position().
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 a);
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s);
    // Degrees, positive turns clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    // A flip mirrors the content about its own centre line; children inherit it.
    void setFlipX(bool f);
    void setFlipY(bool f);

    // --- appearance (not inherited by children) ----------------------------
    uint8_t opacity() const { return opacity_; }
    void setOpacity(uint8_t o) { opacity_ = o; }
    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }
    bool isVisible() const { return visible_; }
    // Hides or shows the whole subtree.
    void setVisible(bool v) { visible_ = v; }

    // --- identity ----------------------------------------------------------
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& name() const;
    void setName(std::string_view n);
    // The kind shown in tree dumps ("Sprite", "Layer", ...).
    virtual const char* kind() const { return "Node"; }

    // --- children ----------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // With cleanup, the child's actions and schedules (and its subtree's) stop for good.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* parent() const { return parent_; }
    // Children in the order they were added.
    const std::vector<Node*>& children() const;
    // Children in drawing order: by z, equal z in order of arrival.
    const std::vector<Node*>& childrenInDrawOrder();
    Node* childByTag(int tag) const;
    int zOrder() const { return z_; }
    // Sets the z-order within the parent. The node is then drawn after the
    // others of its new z (it arrives anew), as a reorder does.
    void setZOrder(int z);
    void reorderChild(Node* child, int z);

    // --- geometry ----------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    // World space is the design space of the scene at the root.
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Axis-aligned bounds of the content rectangle in the parent's space.
    Rect boundingBox() const;

    // --- actions -----------------------------------------------------------
    // Starts the action on this node beside any already running. Returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    int runningActionCount() const { return actionCount_; }
    // Pauses and resumes both actions and schedules.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- schedules ---------------------------------------------------------
    // Calls `callback(interval)` every `interval` seconds of game time (every
    // tick for 0) while the node runs, counting from the tick after the one it
    // is made in. A schedule with the same key is replaced.
    void schedule(std::function<void(float)> callback, float interval, std::string_view key);
    void unschedule(std::string_view key);
    void unscheduleAll();

    // --- life in the running scene -----------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops every action and schedule of the subtree for good.
    virtual void cleanup();

    // --- drawing -----------------------------------------------------------
    // Draws the subtree: children below z 0, this node, then the others.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone with its world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Touch handling for nodes that take touches (layers, scroll views).
    virtual TouchDelegate* touchDelegate() { return nullptr; }

    // Book-keeping used by the action manager and scheduler.
    void adjustActionCount(int delta) { actionCount_ += delta; }
    void adjustScheduleCount(int delta) { scheduleCount_ += delta; }
    // The action manager's newest entry for this node (its entries form a chain).
    uint32_t firstActionEntry() const { return firstActionEntry_; }
    void setFirstActionEntry(uint32_t entry) { firstActionEntry_ = entry; }
    static constexpr uint32_t kNoEntry = UINT32_MAX;

    Node();
    // Second construction step run by create(); false makes create() fail.
    virtual bool init() { return true; }

protected:
    ~Node() override;

private:
    // Children live apart from the node (most nodes have none). A removed
    // child leaves a hole that the next look at the children closes, so that
    // removing many children one by one costs each the same, however many
    // there are.
    struct ChildList {
        std::vector<Node*> added;      // retained; null where a child was removed
        std::vector<Node*> drawOrder;  // the same nodes by z, then arrival; null likewise
        uint32_t holes = 0;
        bool sorted = true;
    };
    void insertChild(Node* child, int z);
    void markTransformDirty() { transformDirty_ = true; }
    void closeHoles() const;
    ChildList& childList();

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float rotation_ = 0.f;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    bool flipX_ = false;
    bool flipY_ = false;
    bool visible_ = true;
    bool running_ = false;
    bool paused_ = false;
    mutable bool transformDirty_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = 0;
    int z_ = 0;
    int actionCount_ = 0;
    int scheduleCount_ = 0;
    uint32_t firstActionEntry_ = kNoEntry;
    uint32_t childIndex_ = 0;  // where this node sits in its parent's lists
    uint32_t drawIndex_ = 0;
    uint64_t arrival_ = 0;
    Node* parent_ = nullptr;
    std::unique_ptr<std::string> name_;  // most nodes have none
    mutable std::unique_ptr<ChildList> children_;
    mutable AffineTransform localTransform_;
};

}  // namespace engine
