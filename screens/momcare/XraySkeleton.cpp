// Building the see-through layer and its clipped drawing step.
#include "screens/momcare/XraySkeleton.h"

#include "app/Screen.h"
#include "engine/core/Director.h"
#include "kit/Actions.h"
#include "kit/Place.h"

namespace {
// The first rectangle, larger than the glass; the first drawing replaces it.
constexpr engine::Size kFirstClip{165.f, 115.f};
constexpr engine::Vec2 kBackground{320.f, 480.f};
constexpr engine::Vec2 kSkeleton{338.0f, 510.2f};  // where the cat's body stands
}  // namespace

engine::Vec2 XraySkeleton::point{0.f, 0.f};
engine::Node* XraySkeleton::_circle = nullptr;

XraySkeleton* XraySkeleton::create() { return engine::createWithInit<XraySkeleton>(); }

engine::Scene* XraySkeleton::scene() { return app::sceneWith<XraySkeleton>(); }

XraySkeleton::~XraySkeleton() {
    if (_circle == circle_) _circle = nullptr;
}

bool XraySkeleton::init() {
    if (!Layer::init()) return false;
    setName("XraySkeleton");
    // A window left in the hand when the last screen went away must not show here.
    point = {0.f, 0.f};
    clipRect_ = {point, kFirstClip};
    winSize_ = engine::Director::instance().winSize();

    glass_ = engine::ClippingNode::create(clipRect_);
    glass_->setName("glass");
    addChild(glass_, 0);
    glass_->setBeforeDraw([this](engine::ClippingNode& clip) {
        clipRect_ = {point, kGlass};
        clip.setClipRect(clipRect_);
    });

    kit::put(glass_, "momycare/bg.jpg", kBackground, 0);
    skeleton_ = kit::put(glass_, "momycare/xray/cat_body_skeleton.png", kSkeleton, 0);
    circle_ = kit::put(glass_, "momycare/xray/circle.png", kCircle, 1)
                  .run(kit::forever({kit::scaleTo(1, 0.6f), kit::scaleTo(1, 1.f)}));
    _circle = circle_;

    setTouchEnabled(false);
    return true;
}
