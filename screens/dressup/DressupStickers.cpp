// Stickers: a tap on the sticker strip places one that grows and flies to the
// middle of the picture; a placed sticker is picked up (and mirrored) under
// the finger, dragged, and thrown away over the trash can that comes in
// while one is held.
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/ui/ScrollView.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/dressup/DressupScene.h"

using namespace dressup;
using engine::Sprite;

namespace {

bool wasTap(Vec2 begin, Vec2 end, const Sprite* icon) { return (end - begin).length() < icon->contentSize().width / 3; }

}  // namespace

// Only the part of the strip on show answers: icons scrolled or reaching out of
// its view are clipped away and lie over the panel's mode icons.
bool DressupScene::stickerStripShows(Vec2 p) const {
    engine::ScrollView* strip = nodes_.stickerStrip;
    return strip->isVisible() && kit::hits(strip, p);
}

void DressupScene::noteStickerIconTouched(Vec2 p) {
    engine::ScrollView* strip = nodes_.stickerStrip;
    if (!stickerStripShows(p)) return;
    for (Sprite* icon : nodes_.stickerIcons) {
        if (!kit::hits(icon, p)) continue;
        state_.stickerOffsetAtBegin = strip->container()->position();
        return;
    }
}

bool DressupScene::pickUpSticker(const engine::Touch& touch) {
    for (auto it = placedStickers_.rbegin(); it != placedStickers_.rend(); ++it) {
        Sprite* sticker = *it;
        if (!sticker->isVisible() || !kit::hits(sticker, touch.location)) continue;
        sticker->setTag(1);
        sticker->setOpacity(kStickerInHandOpacity);
        sticker->setFlipX(!sticker->flipX());
        currentSticker_ = sticker;
        // A sticker lying over the sticker strip is carried, not the strip scrolled.
        nodes_.stickerStrip->claimTouch(touch.id);
        const engine::Size trash = nodes_.trashCan->contentSize();
        moveTrashCan(-trash.width * 0.5f);
        state_.controlTapped = true;
        return true;
    }
    return false;
}

void DressupScene::moveTrashCan(float xFromRightEdge) {
    Sprite* trash = nodes_.trashCan;
    const engine::Size win = engine::Director::instance().winSize();
    const engine::Size size = trash->contentSize();
    trash->stopAllActions();
    trash->runAction(kit::moveTo(kTrashSeconds, {win.width + xFromRightEdge, win.height - size.height * 1.5f}));
}

void DressupScene::throwAwayStickerOverTrash() {
    Sprite* sticker = currentSticker_;
    Sprite* trash = nodes_.trashCan;
    if (!sticker->isVisible() || !trash->isVisible() || !trash->boundingBox().containsPoint(sticker->position())) return;
    sticker->setVisible(false);
    kit::sound::play(kTrashSound);
    removeSticker(sticker);
}

void DressupScene::dropSticker() {
    Sprite* sticker = currentSticker_;
    sticker->setTag(0);
    sticker->setOpacity(255);
    moveTrashCan(nodes_.trashCan->contentSize().width * 0.5f);
    // One thrown away is gone: the placeholder stands in again.
    if (!sticker->parent()) currentSticker_ = nodes_.stickerPlaceholder;
}

void DressupScene::placeSticker(Vec2 p) {
    engine::ScrollView* strip = nodes_.stickerStrip;
    if (!stickerStripShows(p)) return;
    for (Sprite* icon : nodes_.stickerIcons) {
        if (!kit::hits(icon, p)) continue;
        state_.stickerOffsetAtEnd = strip->container()->position();
        if (!wasTap(state_.stickerOffsetAtBegin, state_.stickerOffsetAtEnd, icon)) continue;
        kit::sound::play(kPaintToolSound);
        Sprite* sticker = kit::put(this, kit::pic(kSticker, icon->tag()), p, 3)
                              .scale(kStickerStartScale)
                              .run(kit::together({kit::scaleTo(kStickerInSeconds, 1.f),
                                                  kit::moveTo(kStickerInSeconds, kit::winCentre())}));
        currentSticker_ = sticker;
        placedStickers_.emplace_back(sticker);
        if (placedStickers_.size() > kMaxStickers) removeSticker(placedStickers_.front());
        panelTo(kPanelRest, kPanelSeconds);
    }
}

void DressupScene::removeSticker(Sprite* sticker) {
    const engine::RefPtr<Sprite> keep = sticker;  // it may be the last reference
    std::erase_if(placedStickers_, [sticker](const auto& s) { return s.get() == sticker; });
    sticker->removeFromParent(true);
}
