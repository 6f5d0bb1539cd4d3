// The cake game: a board over the dimmed screen with a row of bases, creams
// or candles; candles dragged onto the cake and lit; OK serves the cake, drawn
// once into the bite canvas on the tray in front of the baby, where each tap
// cuts a bite out of it and smears the baby's mouth in the cream's colour.
#include <algorithm>

#include "engine/core/Director.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/RenderTexture.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/birthday/BirthdayScene.h"

using namespace birthday;
using engine::Sprite;
using engine::Vec2;

namespace {

// A pattern with two "%d": the first takes `a`, the second `b`.
std::string pic2(std::string_view pattern, int a, int b) {
    const size_t second = pattern.find("%d", pattern.find("%d") + 2);
    return kit::pic(pattern.substr(0, second), a) + kit::pic(pattern.substr(second), b);
}

Sprite* dropAreaFor(Sprite* cake, int base) {
    const DropArea& area = kDropAreas[static_cast<size_t>(base - 1)];
    Sprite* box = Sprite::createBlank(area.size, engine::Color3B::black());
    box->setPosition(area.at);
    box->setVisible(false);
    cake->addChild(box);
    return box;
}

bool isCandle(const engine::Node* node, const BirthdayNodes& n) { return node != n.cream && node != n.dropArea; }

}  // namespace

bool FirstBirthDayScene::cakeGameOpen() const { return nodes_.cakeBoard && nodes_.cakeBoard->isVisible(); }

int FirstBirthDayScene::plantedCandles() const {
    if (!nodes_.cake) return 0;
    int count = 0;
    for (const engine::Node* child : nodes_.cake->children()) count += isCandle(child, nodes_);
    return count;
}

void FirstBirthDayScene::openCakeGame() {
    BirthdayNodes& n = nodes_;
    n.tapToEat->setVisible(false);
    n.tools[kCakePanel]->setScale(0.8f);
    n.mouthSmear->setOpacity(0);
    // The mouth is clean now: a tissue wish has nothing left to ask for.
    wish_.fulfil(n.tissueWish, kWishCloseSeconds);
    // A chooser left open would go on working under the board and bring the camera back.
    for (int k = 0; k < kChoosers; ++k) closeChooserAtOnce(static_cast<ChooserKind>(k));
    CreateCakeMiniGame();
    kit::sound::play(kit::sound::kToolPickUp);
}

// The board, cake and eating area of the game before go, so opening the game
// again and again leaves one of each.
void FirstBirthDayScene::removeCakeGame() {
    BirthdayNodes& n = nodes_;
    for (Sprite** node : {&n.cakeBoard, &n.cake, &n.eatingArea}) {
        if (*node) (*node)->removeFromParent();
        *node = nullptr;
    }
    n.cream = nullptr;
    n.dropArea = nullptr;
}

void FirstBirthDayScene::CreateCakeMiniGame() {
    BirthdayNodes& n = nodes_;
    BirthdayState& s = state_;
    n.backdrop->setVisible(true);
    if (n.biteCanvas) n.biteCanvas->removeFromParent();
    n.biteCanvas = nullptr;
    removeCakeGame();

    n.cakeBoard = kit::put(this, "FirstBirthday/cakeminigame/bg.png", kCakeBoard, 3);
    n.cakeOk = kit::put(n.cakeBoard, "FirstBirthday/cakeminigame/okbtn.png", kCakeOk, 0);
    for (int k = 1; k <= kCakeKinds; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        n.cakeButtons[i] = kit::put(n.cakeBoard, kit::pic("FirstBirthday/cakeminigame/btns/%d.png", k),
                                    {kCakeButtonX[i], kCakeButtonY}, 1).tag(k);
    }
    for (int k = 1; k <= kCakeKinds; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        n.baseIcons[i] = kit::put(n.cakeBoard, kit::pic("FirstBirthday/cakeminigame/base/icons/%d.png", k),
                                  {kCakeIconX[i], kCakeIconY}, 1).tag(k);
        n.creamIcons[i] = kit::put(n.cakeBoard, kit::pic("FirstBirthday/cakeminigame/cream/icons_cream/icon_cream_%d.png", k),
                                   {kCakeIconX[i], kCakeIconY}, 1).tag(k).hidden();
        n.candleIcons[i] = kit::put(n.cakeBoard, kit::pic(kCandle, k), {kCakeIconX[i], kCandleIconY}, 1)
                               .tag(k)
                               .scale(kCandleIconScaleX, kCandleIconScaleY)
                               .hidden();
    }
    n.cake = kit::put(this, kit::pic(kBase, 1), n.cakeBoard->convertToWorldSpace(kCakeOnBoard), 3);
    n.eatingArea = kit::put(this, kit::pic(kBase, 1), kEatingArea, 3).color({0, 0, 0}).scale(kEatingAreaScale).hidden();
    n.cream = kit::put(n.cake, pic2(kCream, 1, 1), kCreamOnBase[0], 0).hidden();
    n.dropArea = dropAreaFor(n.cake, 1);
    const engine::Size win = engine::Director::instance().winSize();
    n.biteCanvas = engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (n.biteCanvas) {
        n.biteCanvas->texture()->setSmooth(true);
        n.biteCanvas->setPosition(kBiteCanvas);
        addChild(n.biteCanvas, 4);
    }

    s.currentCategory = kBases;
    s.currentIcons = &n.baseIcons;
    if (n.draggedCandle) n.draggedCandle->removeFromParent();
    n.draggedCandle = kit::put(this, kit::pic(kCandle, 1), kDraggedCandleStart, 3).hidden();
    n.cameraButton->setVisible(false);
    biteMark_ = kit::put(nullptr, "FirstBirthday/cakeminigame/bite_cake mark.png", {0, 0}, 0).get();
    biteMark_->setBlendFunc({engine::BlendFactor::Zero, engine::BlendFactor::OneMinusSrcAlpha});
    s.cakeReady = false;
    s.creamType = 1;
    s.baseType = 1;
}

bool FirstBirthDayScene::tapCakeButton(Vec2 p) {
    if (!cakeGameOpen()) return false;
    for (Sprite* button : nodes_.cakeButtons) {
        if (!kit::hits(button, p)) continue;
        kit::sound::play(kit::sound::kToolPickUp);
        ShowGrid(button->tag());
        return true;
    }
    return false;
}

void FirstBirthDayScene::ShowGrid(int category) {
    BirthdayNodes& n = nodes_;
    BirthdayState& s = state_;
    if (category == kClearCake) {
        if (n.cake)
            for (engine::Node* child : n.cake->children()) child->setVisible(false);
        return;
    }
    if (category < kBases || category > kCandles) return;
    for (Sprite* icon : *s.currentIcons) icon->setVisible(false);
    s.currentIcons = category == kBases ? &n.baseIcons : category == kCreams ? &n.creamIcons : &n.candleIcons;
    for (Sprite* icon : *s.currentIcons) icon->setVisible(true);
    s.currentCategory = category;
}

bool FirstBirthDayScene::tapCakeIcon(Vec2 p) {
    if (!cakeGameOpen()) return false;
    for (Sprite* icon : *state_.currentIcons) {
        if (!kit::hits(icon, p)) continue;
        switch (state_.currentCategory) {
            case kBases:
                ShowBase(icon->tag());
                kit::sound::play(kChimeSound);
                break;
            case kCreams:
                ShowCream(icon->tag());
                kit::sound::play(kChimeSound);
                break;
            default: ShowCandle(icon->tag(), p); break;
        }
        return true;
    }
    return false;
}

void FirstBirthDayScene::ShowBase(int base) {
    BirthdayNodes& n = nodes_;
    if (base < 1 || base > kCakeKinds || !n.cakeBoard) return;
    // The cream and candles of the old cake go with it.
    if (n.cake) n.cake->removeFromParent();
    n.cream = nullptr;
    n.cake = kit::put(this, kit::pic(kBase, base), n.cakeBoard->convertToWorldSpace(kCakeOnBoard), 3);
    n.dropArea = dropAreaFor(n.cake, base);
    state_.baseType = base;
}

void FirstBirthDayScene::ShowCream(int cream) {
    BirthdayNodes& n = nodes_;
    if (cream < 1 || cream > kCakeKinds || !n.cake) return;
    if (n.cream) n.cream->removeFromParent();
    const int base = state_.baseType;
    n.cream = kit::put(n.cake, pic2(kCream, base, cream), kCreamOnBase[static_cast<size_t>(base - 1)], 0);
    state_.creamType = cream;
}

void FirstBirthDayScene::ShowCandle(int candle, Vec2 p) {
    BirthdayNodes& n = nodes_;
    if (n.draggedCandle) n.draggedCandle->removeFromParent();
    n.draggedCandle = kit::put(this, kit::pic(kCandle, candle), p, 3).tag(candle);
    kit::sound::play(kCandleSound);
}

void FirstBirthDayScene::dragCandle(Vec2 p) {
    Sprite* candle = nodes_.draggedCandle;
    if (candle && candle->isVisible()) candle->setPosition(p);
}

// True when the candle went onto the cake (the touch's handling ends there).
bool FirstBirthDayScene::dropCandle(Vec2 p) {
    BirthdayNodes& n = nodes_;
    Sprite* candle = n.draggedCandle;
    if (!n.dropArea || !n.cake || !candle || !candle->isVisible()) return false;
    candle->setVisible(false);
    if (!n.dropArea->boundingBox().containsPoint(n.cake->convertToNodeSpace(candle->position()))) return false;
    plantCandle(n.cake->convertToNodeSpace(p));
    return true;
}

void FirstBirthDayScene::plantCandle(Vec2 inCake) {
    BirthdayNodes& n = nodes_;
    Sprite* candle = kit::put(n.cake, kit::pic(kCandle, n.draggedCandle->tag()), inCake, 1);
    kit::put(candle, "FirstBirthday/cakeminigame/candle/candle_fire.png", {candle->contentSize().width / 2, kFlameY}, 1)
        .anchor(0.5f, 0.f)
        .run(kit::forever({kit::scaleTo(kFlickerSeconds, kFlameFlicker), kit::scaleTo(kFlickerSeconds, 1.f)}));
    if (static_cast<size_t>(plantedCandles()) <= kMaxCandles) return;
    for (engine::Node* child : n.cake->children()) {
        if (!isCandle(child, n)) continue;
        child->removeFromParent();
        return;
    }
}

void FirstBirthDayScene::serveCake() {
    BirthdayNodes& n = nodes_;
    if (!n.cake) return;
    kit::sound::play(kChimeSound);
    // The cake is drawn once into the bite canvas as it looks now; the canvas
    // stands for it from here on, so the cake itself goes.
    const engine::RefPtr<Sprite> cake = n.cake;
    cake->setScale(kServedCakeScale);
    cake->setPosition(kServedCake);
    cake->removeFromParent();
    n.cake = nullptr;
    n.cream = nullptr;
    n.dropArea = nullptr;
    n.draggedCandle->setVisible(false);
    if (n.biteCanvas) {
        n.biteCanvas->begin();
        n.biteCanvas->drawNode(cake.get());
        n.biteCanvas->end();
    }

    n.partyParticles->resetSystem();
    state_.cakeReady = true;
    n.cameraButton->setVisible(true);
    n.cakeBoard->setVisible(false);
    n.backdrop->setVisible(false);
    n.servedTray->setVisible(true);
    if (wish_.fulfil(n.cakeWish, kWishCloseSeconds)) wishForCakeLater();
    n.tapToEat->setVisible(true);
}

// The next cake wish, 80 s from now, in place of one already on its way.
void FirstBirthDayScene::wishForCakeLater() {
    stopActionByTag(kWishTimerTag);
    engine::Action* next = kit::seq({kit::wait(kFirstWishAfter), kit::call([this] { ShowRandomThinking(); })});
    next->setTag(kWishTimerTag);
    runAction(next);
}

void FirstBirthDayScene::biteCake(Vec2 p) {
    BirthdayNodes& n = nodes_;
    const kit::BabyRig& rig = figure_.rig;
    n.tapToEat->setVisible(false);
    if (n.biteCanvas) {
        biteMark_->setPosition(p);
        n.biteCanvas->begin();
        n.biteCanvas->drawNode(biteMark_.get());
        n.biteCanvas->end();
    }
    rig.happyFace->runAction(kit::seq({kit::show(), kit::wait(kBiteFaceSeconds), kit::hide()}));
    rig.normalLips->runAction(kit::seq({kit::hide(), kit::wait(kBiteFaceSeconds), kit::show()}));

    Sprite* smear = n.mouthSmear;
    smear->setColor(kSmearColours[static_cast<size_t>(state_.creamType - 1)]);
    if (smear->opacity() < kSmearFull) {
        // A mouth wiped only part of the way fills up to full strength, never past it.
        smear->setOpacity(static_cast<uint8_t>(std::min<int>(smear->opacity() + kSmearPerBite, kSmearFull)));
        if (smear->opacity() >= kSmearFull) {
            // A cake wished for and eaten is answered as one served: the next comes 80 s later.
            if (wish_.shows(n.cakeWish)) wishForCakeLater();
            wish_.show(n.tissueWish, kWishSeconds);
            PlayPopUpSound();
            n.partyParticles->resetSystem();
        }
    }
    kit::sound::play(kBiteSound);
}
