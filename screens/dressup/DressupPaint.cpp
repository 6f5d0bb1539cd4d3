// Paint mode: going in and out of it, the tool panel's pencils, shades,
// eraser, arrow and mode icons, and the painting itself: one brush sprite,
// kept out of the node tree, stamped one point apart along the finger's path
// straight into the canvas render texture.
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/media/RenderTexture.h"
#include "engine/ui/ScrollView.h"
#include "kit/Actions.h"
#include "kit/AnalyticsManager.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/dressup/DressupScene.h"

using namespace dressup;
using engine::Sprite;

namespace {

// The panel's moves carry this tag, so stopping a move never cancels the
// hide-and-show a photo runs on the panel.
constexpr int kPanelMoveTag = 7;

// The button keeps its x and goes half its height plus 30 points below the screen's bottom edge:
// one 100 points high ends at y -80.
engine::Vec2 outOfSightBelow(const Sprite* button) {
    return {button->position().x, -button->contentSize().height * 0.5f - kButtonsOutOfSight};
}

}  // namespace

// --- paint mode in and out -------------------------------------------------------

void DressupScene::openPaintMode() {
    DressupNodes& n = nodes_;
    AnalyticsManager::getinstance()->SendAnalyticsInfo(babyDressup(baby_).paintEvent);
    // The home and back buttons swap places here, and closePaintMode swaps them back.
    home_.sprite()->setVisible(false);
    n.backButton->setVisible(true);
    kit::sound::play(kit::sound::kButton);
    // The two buttons are moved away rather than hidden, so closePaintMode only has to send them
    // back to their fixed positions.
    n.paintButton->runAction(kit::moveTo(kModeMoveSeconds, outOfSightBelow(n.paintButton)));
    n.cameraButton->runAction(kit::moveTo(kModeMoveSeconds, outOfSightBelow(n.cameraButton)));
    panelTo(kPanelRest, kModeMoveSeconds);
}

void DressupScene::closePaintMode() {
    DressupNodes& n = nodes_;
    kit::sound::play(kit::sound::kButton);
    // Keeps paintDot from leaving a dot under the finger that tapped the back button.
    state_.controlTapped = true;
    n.backButton->setVisible(false);
    home_.sprite()->setVisible(true);
    n.paintButton->runAction(kit::moveTo(kModeMoveSeconds, kPaintButton));
    n.cameraButton->runAction(kit::moveTo(kModeMoveSeconds, kCameraButton));
    panelTo(kPanelPutAway, kModeMoveSeconds);
}

// The panel's moves in this code all pass through here, which keeps the arrow's tag in step with
// the target. The exact comparison with kPanelRaised works because callers hand over the constant
// itself. A move still running is replaced, and the new one carries on from wherever the panel
// stands.
void DressupScene::panelTo(Vec2 at, double seconds) {
    // The arrow goes by where the panel is headed, so after whatever sent the
    // panel down its next tap raises it.
    nodes_.arrowButton->setTag(at == kPanelRaised ? kArrowLowers : kArrowRaises);
    Sprite* panel = nodes_.toolPanel;
    panel->stopActionByTag(kPanelMoveTag);
    engine::Action* move = kit::moveTo(seconds, at);
    move->setTag(kPanelMoveTag);
    panel->runAction(move);
}

// --- where the panel and the shade strip stand ------------------------------------

bool DressupScene::panelRests() const { return nodes_.toolPanel->boundingBox().containsPoint(kPanelRest); }

// Up and down are read from where the strip is now, not from a flag. The point and the strip's box
// are both in the panel's space, so the answer holds wherever the panel stands. During a slide the
// answer changes as soon as the box reaches or leaves the point.
bool DressupScene::shadeStripIsUp() const {
    const float middle = nodes_.toolPanel->contentSize().width / 2;
    return nodes_.shadeStrip->boundingBox().containsPoint({middle, kShadeStripUpY});
}

bool DressupScene::shadeStripIsDown() const {
    const float middle = nodes_.toolPanel->contentSize().width / 2;
    return nodes_.shadeStrip->boundingBox().containsPoint({middle, kShadeStripDownY});
}

void DressupScene::lowerShadeStrip() {
    Sprite* strip = nodes_.shadeStrip;
    // A rise still under way is cancelled first, or two moves would pull the strip in opposite
    // directions. Lowering a strip that is already down does no harm.
    strip->stopAllActions();
    strip->runAction(kit::moveTo(kShadeStripSeconds, {nodes_.toolPanel->contentSize().width / 2, kShadeStripDownY}));
}

// --- the panel's controls -----------------------------------------------------------

bool DressupScene::tapPencil(Vec2 p) {
    DressupNodes& n = nodes_;
    if (!kit::hits(n.pencilRowHitArea, p)) return false;
    Sprite* chosen = nullptr;
    // The first visible pencil under the finger wins, so one tap never selects two neighbours.
    for (Sprite* pencil : n.pencils) {
        if (pencil->isVisible() && kit::hits(pencil, p)) {
            chosen = pencil;
            break;
        }
    }
    if (!chosen) return false;

    DressupState& s = state_;
    // Disarmed until a touch end arms it again, so the finger that picks a pencil cannot go on to
    // draw with it.
    s.paintArmed = false;
    s.controlTapped = true;
    // Undoes the erase blend that tapEraser leaves on the shared brush; without this the new
    // pencil would go on erasing.
    brush_->setBlendFunc(engine::BlendFunc::premultiplied());
    kit::sound::play(kPaintToolSound);
    chosen->stopAllActions();
    chosen->runAction(kit::moveTo(kPencilSeconds, {chosen->position().x, kPencilUp}));
    n.eraser->stopAllActions();
    n.eraser->runAction(kit::moveTo(kEraserSeconds, kEraserDown));
    s.eraserSelected = false;
    s.rainbowSelected = false;
    s.selectedPencil = chosen->tag();
    // Pencil 1 has no shades to offer, so the strip goes down instead of up, and the sound plays
    // only if the strip was up to begin with.
    if (chosen->tag() == 1) {
        s.rainbowSelected = true;
        const bool wasUp = shadeStripIsUp();
        lowerShadeStrip();
        panelTo(kPanelRest, kPanelSeconds);
        if (wasUp) PlayToolComingSound();
    } else {
        const int pencil = chosen->tag();
        // The table starts at pencil 2, hence the offset. Pencil 3 reads row 1, and its own shade
        // 3 is entry 2: {255, 63, 63}.
        s.chosenColour = kShadeColours[static_cast<size_t>(pencil - 2)][kOwnShade - 1];
        SelectPencilShades(n.shadeSets[static_cast<size_t>(pencil - 2)]);
    }
    for (Sprite* other : n.pencils) {
        if (other == chosen) continue;
        other->stopAllActions();
        other->runAction(kit::moveTo(kPencilSeconds, {other->position().x, kPencilDown}));
    }
    return true;
}

bool DressupScene::tapShade(Vec2 p) {
    // There is no current set until a pencil other than the rainbow has been chosen.
    if (!nodes_.shadeStrip->isVisible() || !state_.currentShadeSet) return false;
    for (Sprite* shade : *state_.currentShadeSet) {
        if (!shade->isVisible() || !kit::hits(shade, p)) continue;
        state_.paintArmed = false;
        state_.controlTapped = true;
        kit::sound::play(kPaintToolSound);
        // The shade's tag is combined with the selected pencil: pencil 5 with shade 1 gives {0,
        // 106, 20}.
        setbrushcolor(state_.selectedPencil, shade->tag());
        // mayPaint refuses strokes until the strip is down again.
        lowerShadeStrip();
        PlayToolComingSound();
        return true;
    }
    return false;
}

void DressupScene::tapEraser() {
    DressupNodes& n = nodes_;
    state_.controlTapped = true;
    state_.eraserSelected = true;
    state_.paintArmed = false;
    // From here on the brush takes paint out of the canvas. tapPencil restores the normal blend.
    brush_->setBlendFunc(engine::BlendFunc::erase());
    kit::sound::play(kPaintToolSound);
    n.eraser->stopAllActions();
    n.eraser->runAction(kit::moveTo(kEraserSeconds, kEraserUp));
    lowerShadeStrip();
    // All pencils go down, the selected one too, over the eraser's longer time so that both
    // movements end together.
    for (Sprite* pencil : n.pencils) {
        pencil->stopAllActions();
        pencil->runAction(kit::moveTo(kEraserSeconds, {pencil->position().x, kPencilDown}));
    }
}

void DressupScene::tapArrow() {
    Sprite* arrow = nodes_.arrowButton;
    state_.paintArmed = false;
    state_.controlTapped = true;
    kit::sound::play(kPaintToolSound);
    // panelTo changes the tag when a move starts, not when it ends, so a second tap during the
    // move turns the panel round.
    if (arrow->tag() == kArrowRaises) {
        panelTo(kPanelRaised, kPanelSeconds);
    } else if (arrow->tag() == kArrowLowers) {
        panelTo(kPanelRest, kPanelSeconds);
    }
}

bool DressupScene::tapPanelIcon(Vec2 p) {
    DressupNodes& n = nodes_;
    bool tapped = false;
    for (Sprite* icon : n.panelIcons) {
        if (!icon->isVisible() || !kit::hits(icon, p)) continue;
        tapped = true;
        state_.paintArmed = false;
        state_.controlTapped = true;
        kit::sound::play(kPaintToolSound);
        switch (icon->tag()) {
            case kPaintingIcon:
                // The sticker strip and the drawing tools take turns. Visibility also decides what
                // answers, since tapPencil skips hidden pencils. The selected tool stays in the
                // state, so coming back to painting keeps it.
                n.stickerStrip->setVisible(false);
                for (Sprite* pencil : n.pencils) pencil->setVisible(true);
                n.eraser->setVisible(true);
                break;
            case kStickersIcon:
                for (Sprite* pencil : n.pencils) pencil->setVisible(false);
                n.eraser->setVisible(false);
                n.stickerStrip->setVisible(true);
                break;
            case kCameraIcon:
                kit::Photo::outOfThePicture(home_.sprite(), kit::Photo::Out::Faded);
                kit::Photo::outOfThePicture(n.backButton, kit::Photo::Out::Faded);
                shootPhoto();
                kit::Photo::outOfThePicture(n.toolPanel, kit::Photo::Out::Hidden);
                break;
            case kTrashIcon:
                ClearCavas();
                break;
            default:
                break;
        }
    }
    return tapped;
}

// --- colours ---------------------------------------------------------------------

void DressupScene::setbrushcolor(int pencil, int shade) {
    // Pencil 1 has no row: 1 - 2 cast to size_t would become a huge index, so such pairs must be
    // turned away before the lookup.
    if (pencil < 2 || pencil > kPencils || shade < 1 || shade > kShades) return;
    state_.chosenColour = kShadeColours[static_cast<size_t>(pencil - 2)][static_cast<size_t>(shade - 1)];
}

void DressupScene::SelectPencilShades(const std::vector<Sprite*>& shades) {
    // The old set is hidden before the new one is shown, so choosing the same pencil twice still
    // ends with its shades visible.
    if (state_.currentShadeSet) {
        for (Sprite* shade : *state_.currentShadeSet) shade->setVisible(false);
    }
    // Only the address is kept, so the vector must outlive this call; tapPencil passes one that
    // lives in nodes_.
    state_.currentShadeSet = &shades;
    for (Sprite* shade : shades) shade->setVisible(true);
    const bool wasUp = shadeStripIsUp();
    Sprite* strip = nodes_.shadeStrip;
    strip->stopAllActions();
    strip->runAction(kit::moveTo(kShadeStripSeconds, {nodes_.toolPanel->contentSize().width / 2, kShadeStripUpY}));
    if (!wasUp) PlayToolComingSound();
    panelTo(kPanelRest, kPanelSeconds);
}

engine::Color3B DressupScene::generateRandomColor(const engine::Touch&) {
    DressupState& s = state_;
    const int old = s.rainbowStep;
    s.rainbowStep = old + 1;
    // A full round takes 1531 calls through six ramps of 254 steps each, starting from red (255,
    // 0, 0): blue up to 254, red down to 1, green up to 254, blue down to 0, red up to 255, green
    // down to 0. The calls between ramps, such as old = 254 or 509, change no channel. The ramps
    // depend on each other's end values, so all channels stay within 0..255 and the casts lose
    // nothing.
    if (old + 1 <= 254) {
        s.rainbowBlue = (old + 1) % 255;
    } else if (old >= 255 && old <= 508) {
        --s.rainbowRed;
    } else if (old >= 510 && old <= 763) {
        s.rainbowGreen = (old + 1) % 255;
    } else if (old >= 765 && old <= 1018) {
        --s.rainbowBlue;
    } else if (old >= 1020 && old <= 1273) {
        ++s.rainbowRed;
    } else if (old >= 1275 && old <= 1528) {
        --s.rainbowGreen;
    } else if (old + 1 > 1530) {
        s.rainbowRed = 255;
        s.rainbowGreen = 0;
        s.rainbowBlue = 0;
        s.rainbowStep = 0;
    }
    return {static_cast<uint8_t>(s.rainbowRed), static_cast<uint8_t>(s.rainbowGreen), static_cast<uint8_t>(s.rainbowBlue)};
}

engine::Color3B DressupScene::brushColourForDot() const {
    const DressupState& s = state_;
    // The eraser must be asked first, because tapEraser leaves rainbowSelected as it was. The
    // rainbow is read here without being advanced.
    if (s.eraserSelected) return kEraserColour;
    if (s.rainbowSelected) {
        return {static_cast<uint8_t>(s.rainbowRed), static_cast<uint8_t>(s.rainbowGreen), static_cast<uint8_t>(s.rainbowBlue)};
    }
    return s.chosenColour;
}

// --- painting ----------------------------------------------------------------------

bool DressupScene::mayPaint(Vec2 p) const {
    return shadeStripIsDown() && !kit::hits(nodes_.stripHitArea, p) && state_.paintArmed && panelRests();
}

void DressupScene::PaintCanvas(const engine::Touch& touch) {
    engine::RenderTexture* canvas = nodes_.canvas;
    if (!canvas) return;
    const Vec2 a = touch.location;
    const Vec2 b = touch.previousLocation;
    canvas->begin();
    const DressupState& s = state_;
    // The rainbow advances once per segment, so all stamps of one segment share a colour.
    brush_->setColor(s.eraserSelected ? kEraserColour : s.rainbowSelected ? generateRandomColor(touch) : s.chosenColour);
    // One stamp per point of travel, from the finger back to where it was.
    const float d = (b - a).length();
    // With 2.5 points of travel, stamps land at 0, 0.4 and 0.8 of the way back. The far end is
    // left out, as the segment before began its stamps there. A touch that has not moved stamps
    // nothing, which also keeps the division by d away from zero.
    for (int i = 0; static_cast<float>(i) < d; ++i) {
        brush_->setPosition(a + (b - a) * (static_cast<float>(i) / d));
        canvas->drawNode(brush_);
    }
    canvas->end();
}

void DressupScene::paintDot(Vec2 p) {
    if (!state_.paintArmed || !panelRests()) return;
    // Played before the remaining checks, so an armed touch can be heard without leaving a dot.
    kit::sound::play(kChooseSound);
    if (kit::hits(nodes_.stripHitArea, p) || state_.controlTapped || !nodes_.canvas) return;
    // The dot takes the colour of the tool in hand, not the last stroke's.
    brush_->setColor(brushColourForDot());
    brush_->setPosition(p);
    nodes_.canvas->begin();
    nodes_.canvas->drawNode(brush_);
    nodes_.canvas->end();
}

void DressupScene::ClearCavas() {
    if (nodes_.canvas) {
        // The sheet is drawn with the erase blend, so it removes the paint instead of covering it.
        clearingSheet_->setBlendFunc(engine::BlendFunc::erase());
        nodes_.canvas->begin();
        nodes_.canvas->drawNode(clearingSheet_);
        nodes_.canvas->end();
    }
    // Cleared stickers never come back, so they leave the picture for good.
    while (!placedStickers_.empty()) {
        // The loop ends only because removeSticker takes the sticker out of placedStickers_.
        // Hiding comes first, since the pointer may no longer be valid after the removal.
        Sprite* sticker = placedStickers_.back();
        sticker->setVisible(false);
        removeSticker(sticker);
    }
}
