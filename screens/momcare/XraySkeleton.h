// The see-through layer of the mom-care x-ray: a copy of the room's background
// with the cat's skeleton and the pulsing target circle on it, drawn only
// inside the x-ray window's glass. Because the copy matches the screen's own
// background pixel for pixel, the glass looks like a hole through the cat's
// body wherever it is over her, and like nothing elsewhere.
//
// The glass rectangle is set again at every drawing from XraySkeleton::point,
// which the mom-care screen moves with the window; at (0, 0) it lies in the
// bottom-left corner under the tray, where nothing of it is seen.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/ui/ClippingNode.h"

class XraySkeleton : public engine::Layer {
public:
    // The glass of the window picture: its size, and its corner in the picture.
    static constexpr engine::Size kGlass{126.f, 87.f};
    static constexpr engine::Vec2 kGlassInWindow{25.f, 25.f};
    static constexpr engine::Vec2 kCircle{420.8f, 344.6f};

    // Bottom-left corner of the see-through rectangle in design space.
    static engine::Vec2 point;
    // The target circle of the see-through layer built last (null once it is gone).
    static engine::Node* _circle;

    static XraySkeleton* create();
    static engine::Scene* scene();
    bool init() override;

    // Where the layer was drawn last (before the first drawing: a corner rectangle).
    engine::Rect clipRect() const { return clipRect_; }
    engine::ClippingNode* glass() const { return glass_; }
    engine::Sprite* skeleton() const { return skeleton_; }
    engine::Sprite* circle() const { return circle_; }

protected:
    ~XraySkeleton() override;

private:
    engine::Size winSize_;
    engine::Rect clipRect_;
    engine::ClippingNode* glass_ = nullptr;  // owned by the node tree
    engine::Sprite* skeleton_ = nullptr;
    engine::Sprite* circle_ = nullptr;
};
