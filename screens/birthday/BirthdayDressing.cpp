// Glasses and hats: the panel on the table carried onto the baby opens its
// chooser; a pair or hat taken from the chooser is dropped anywhere and flies
// onto the face or the head, where it replaces the one worn as it lands.
#include "engine/core/Touch.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/birthday/BirthdayScene.h"

using namespace birthday;
using engine::Sprite;
using engine::Vec2;

namespace {

// A node's position is in its parent's space, so the parent does the conversion; the node must
// have a parent. It also works for a hidden sprite, which is how unworn glasses and hats on the
// head serve as targets.
Vec2 inDesignSpace(const Sprite* node) { return node->parent()->convertToWorldSpace(node->position()); }

}  // namespace

// The slot is held by reference, so `nodes_.tools` already names the new sprite on return. A
// pointer to the old tool taken before the call must not be used after it.
Sprite* FirstBirthDayScene::replaceTool(Tool tool, const std::string& picture, Vec2 at, int z) {
    Sprite*& slot = nodes_.tools[tool];
    Sprite* next = kit::put(this, picture, at, z);
    slot->removeFromParent();
    slot = next;
    return next;
}

// The next pair or hat shows as it lands; the one worn until then goes.
Sprite* FirstBirthDayScene::wearNext(Sprite*& worn, Sprite* next) {
    // Nothing is worn the first time, and a sprite that is already the worn one must not remove
    // itself.
    if (worn && worn != next) worn->removeFromParent();
    worn = next;
    return next;
}

// --- glasses -----------------------------------------------------------------------

void FirstBirthDayScene::ShowGlasses(int glasses) {
    BirthdayNodes& n = nodes_;
    // One still waiting to land is dropped with its landing; the pair worn stays on.
    if (n.headGlasses && n.headGlasses != n.wornGlasses) n.headGlasses->removeFromParent();
    // Hidden, but already in its place on the head: its position is where the dragged pair will
    // fly.
    n.headGlasses = kit::put(figure_.rig.head, kit::pic(kGlasses, glasses), itemAt(babyParty(baby_).glasses, glasses), 2)
                        .hidden();
}

void FirstBirthDayScene::pickGlasses(Sprite* icon) {
    BirthdayNodes& n = nodes_;
    if (n.draggedGlasses) n.draggedGlasses->removeFromParent();
    // Tag 1 marks a pair that is still to be dropped; putOnGlasses() clears it. The pair starts
    // exactly over its icon, but as a child of the layer, so it can be carried out of the chooser.
    n.draggedGlasses = kit::put(this, kit::pic(kGlasses, icon->tag()), inDesignSpace(icon), 5).tag(1);
    ShowGlasses(icon->tag());
}

void FirstBirthDayScene::tapGlassesOnFace() {
    kit::sound::play(kit::sound::kToolPickUp);
    closeOtherChoosersAtOnce(kGlassesChooser);
    openChooser(kGlassesChooser);
    nodes_.cameraButton->setVisible(false);
}

// Tag 1 marks the panel as being carried. dragGlassesPanel() and putBackGlassesPanel() do nothing
// without it.
void FirstBirthDayScene::takeGlassesPanel() {
    nodes_.glassesDropHint->setVisible(true);
    replaceTool(kGlassesPanel, kit::pic(kGlasses, kPanelGlasses), kToolPlaces[kGlassesPanel], 3)->setTag(1);
    nodes_.tools[kGlassesPanel]->setScale(kPanelGlassesScale);
    kit::sound::play(kit::sound::kToolPickUp);
}

void FirstBirthDayScene::dragGlassesPanel(Vec2 p) {
    BirthdayNodes& n = nodes_;
    Sprite* carried = n.tools[kGlassesPanel];
    if (carried->tag() != 1) return;
    // The picture rides up and to the left of the finger: a touch at (300, 400) puts it at (225,
    // 475).
    carried->setPosition(p + kDragOffset);
    // Tested on each move, so the chooser opens as soon as the picture covers the glasses' place
    // on the face, without waiting for the finger to lift. `headGlasses` must exist by then,
    // hidden or not.
    if (!carried->boundingBox().containsPoint(inDesignSpace(n.headGlasses))) return;
    carried->setTag(0);
    n.glassesDropHint->setVisible(false);
    replaceTool(kGlassesPanel, "FirstBirthday/panel_birthday glasses.png", kToolPlaces[kGlassesPanel], 2);
    tapGlassesOnFace();
}

// After a drag that reached the face, the tag is no longer 1 and the release changes nothing.
void FirstBirthDayScene::putBackGlassesPanel() {
    if (nodes_.tools[kGlassesPanel]->tag() != 1) return;
    nodes_.glassesDropHint->setVisible(false);
    replaceTool(kGlassesPanel, "FirstBirthday/panel_birthday glasses.png", kToolPlaces[kGlassesPanel], 2);
}

void FirstBirthDayScene::putOnGlasses() {
    BirthdayNodes& n = nodes_;
    Sprite* glasses = n.draggedGlasses;
    if (!glasses || glasses->tag() != 1) return;
    // Cleared first, so a second release cannot start the flight again.
    glasses->setTag(0);
    glasses->stopAllActions();
    glasses->runAction(kit::scaleTo(kPutOnSeconds, 1.f));
    // Runs alongside the scaling, both for 0.5 s, and hides the flying pair just as the one on the
    // head shows.
    glasses->runAction(kit::seq({kit::moveTo(kPutOnSeconds, inDesignSpace(n.headGlasses)), kit::hide()}));
    Sprite* next = n.headGlasses;
    // `next` is captured by value because `headGlasses` may name another pair before this one
    // lands. The sequence swaps the pairs at 0.5 s and turns the head at 0.75 s.
    next->runAction(kit::seq({kit::wait(kPutOnSeconds), kit::call([this] { PlayPutonSound(); }),
                              kit::call([this, next] { wearNext(nodes_.wornGlasses, next); }), kit::show(),
                              kit::wait(kReactAfterPutOn), kit::call([this] { rotatehead(); })}));
}

// --- hats --------------------------------------------------------------------------

void FirstBirthDayScene::ShowHat(int hat) {
    BirthdayNodes& n = nodes_;
    // A hat still waiting to land goes, while the worn one stays until wearNext() replaces it.
    if (n.headHat && n.headHat != n.wornHat) n.headHat->removeFromParent();
    n.headHat = kit::put(figure_.rig.head, kit::pic(kHat, hat), itemAt(babyParty(baby_).hats, hat), 2)
                    .scale(hat == kSmallHat ? 1.f : kHatScale)
                    .hidden();
}

void FirstBirthDayScene::pickHat(Sprite* icon) {
    BirthdayNodes& n = nodes_;
    if (n.draggedHat) n.draggedHat->removeFromParent();
    const int hat = icon->tag();
    ShowHat(hat);
    n.draggedHat = kit::put(this, kit::pic(kHat, hat), inDesignSpace(icon), 5).scale(hat == kSmallHat ? 1.f : kHatScale).tag(1);
}

void FirstBirthDayScene::takeHatPanel() {
    // From the first pick-up on, the panel is put at `kHatPanelUsed`, not at its entry in
    // `kToolPlaces`.
    replaceTool(kHatPanel, kit::pic(kHat, kPanelHatPicture), kHatPanelUsed, 3)->setTag(1);
    kit::sound::play(kit::sound::kToolPickUp);
    nodes_.hatDropHint->setVisible(true);
}

void FirstBirthDayScene::dragHatPanel(Vec2 p) {
    BirthdayNodes& n = nodes_;
    Sprite* carried = n.tools[kHatPanel];
    if (carried->tag() != 1) return;
    carried->setPosition(p + kDragOffset);
    // The target is the hat's place on the head, so `headHat` must exist even if no hat is worn
    // yet.
    if (!carried->boundingBox().containsPoint(inDesignSpace(n.headHat))) return;
    carried->setTag(0);
    n.hatDropHint->setVisible(false);
    replaceTool(kHatPanel, "FirstBirthday/panel_hat.png", kHatPanelUsed, 2);
    closeOtherChoosersAtOnce(kHatChooser);
    openChooser(kHatChooser);
    n.cameraButton->setVisible(false);
}

void FirstBirthDayScene::putBackHatPanel() {
    if (nodes_.tools[kHatPanel]->tag() != 1) return;
    nodes_.hatDropHint->setVisible(false);
    replaceTool(kHatPanel, "FirstBirthday/panel_hat.png", kHatPanelUsed, 2);
}

void FirstBirthDayScene::putOnHat() {
    BirthdayNodes& n = nodes_;
    Sprite* hat = n.draggedHat;
    if (!hat || hat->tag() != 1) return;
    Sprite* next = n.headHat;
    hat->setTag(0);
    // The flying hat is a child of the layer and the worn one a child of the head, so the head's
    // scale has to be multiplied in: with the head at 0.8, a hat at 1.35 lands at 1.08.
    hat->runAction(kit::scaleTo(kPutOnSeconds, figure_.rig.head->scale() * next->scale()));
    hat->runAction(kit::rotateTo(kPutOnSeconds, next->rotation()));
    hat->runAction(kit::seq({kit::moveTo(kPutOnSeconds, inDesignSpace(next)), kit::hide()}));
    next->runAction(kit::seq({kit::wait(kPutOnSeconds), kit::call([this] { PlayPutonSound(); }),
                              kit::call([this, next] { wearNext(nodes_.wornHat, next); }), kit::show(),
                              kit::wait(kReactAfterPutOn), kit::call([this] { rotatehead(); })}));
}
