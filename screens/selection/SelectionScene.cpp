/*
 * Lets the player pick a baby and then starts the activity chosen on the previous screen. init
 * builds the blinking tiles and hands them to the pop-in, which calls StartButtonMove for a tile;
 * the last tile's call opens the screen to touch. The first valid tap stores the baby in a static,
 * hides the other tiles and runs a flight that ends in LoadLevel.
 */
#include "screens/selection/SelectionScene.h"

#include <array>

#include "app/Navigation.h"
#include "app/Screen.h"
#include "engine/core/Director.h"
#include "kit/Actions.h"
#include "kit/AnalyticsManager.h"
#include "kit/Place.h"
#include "kit/PopIn.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/selection/SceneSelection.h"

// Starts at a valid baby number because activity 1 is entered without passing through this screen.
int SelectionScene::characterseleted = 1;

namespace {

using engine::Vec2;

// The anchor shifts the picture against its position: the third tile's 0.45 instead of 0.5 lifts
// it by 5% of its height.
struct BabyTile {
    Vec2 position;
    Vec2 anchor;
    Vec2 eyelids;  // in the tile
    float eyelidsScale;
    const char* event;
};

// Babies 1..4 in tile order.
constexpr std::array<BabyTile, 4> kTiles{{
    {{174.6f, 506.6f}, {0.5f, 0.5f}, {133.0f, 157.5f}, 0.625f, "SelectCharacter_William_Load"},
    {{467.6f, 507.4f}, {0.5f, 0.5f}, {134.0f, 161.5f}, 0.675f, "SelectCharacter_Jimmy_Load"},
    {{174.6f, 215.0f}, {0.5f, 0.45f}, {135.1f, 158.3f}, 0.625f, "SelectCharacter_Lola_Load"},
    {{466.9f, 215.0f}, {0.5f, 0.5f}, {132.0f, 165.8f}, 0.65f, "SelectCharacter_Sophia_Load"},
}};

// Must equal the tag of the last tile built in init; with a tag no tile carries, touchReady_ would
// never become true.
constexpr int kLastTile = 4;

void analytics(const char* event) { AnalyticsManager::getinstance()->SendAnalyticsInfo(event); }

}  // namespace

engine::Scene* SelectionScene::scene() { return app::sceneWith<SelectionScene>(); }

SelectionScene* SelectionScene::create() { return engine::createWithInit<SelectionScene>(); }

bool SelectionScene::init() {
    if (!Layer::init()) return false;

    analytics("SelectCharacter_ScreenLoad");
    kit::sound::stopAll();
    winSize_ = engine::Director::instance().winSize();

    kit::put(this, "selectionscene/bg.jpg", {320, 480}, 0);
    // The angles are absolute, so the 2 s swing cannot drift. The first step takes 1 s because
    // from the second round on it covers 6 degrees, from -3 to 3.
    kit::put(this, "selectionscene/txt.png", {321.7f, 745.3f}, 0)
        .run(kit::forever({kit::rotateTo(1, 3), kit::rotateTo(0.5, 0), kit::rotateTo(0.5, -3)}));

    // The blink's wait grows with the baby number, so the loops differ in length: 2.7 s for baby 1
    // (2.0 + 0.7) and 4.2 s for baby 4. The portraits therefore keep falling out of step.
    for (int baby = 1; baby <= 4; ++baby) {
        const BabyTile& t = kTiles[static_cast<size_t>(baby - 1)];
        engine::Sprite* tile =
            kit::put(this, kit::pic("selectionscene/%d.png", baby), t.position, 1).anchor(t.anchor.x, t.anchor.y).tag(baby);
        // Each portrait blinks on its own rhythm: first blinks at 2.0, 2.5, 3.0 and 3.5 s.
        kit::put(tile, kit::pic("BathScene/character/eyes/%d.png", baby), t.eyelids, 1)
            .opacity(0)
            .scale(t.eyelidsScale)
            .run(kit::forever({kit::wait(baby * 0.5 + 1.5), kit::fadeIn(0.1), kit::wait(0.5), kit::fadeOut(0.1)}));
        tiles_.emplace_back(tile);
        popIn_.emplace_back(tile);
    }

    kit::popIn(popIn_, {.step = kPopInStep, .offset = 0}, [this] { PlayPopUpSound(); },
               [this](engine::Node* node) { StartButtonMove(node); });

    touchReady_ = false;
    setTouchEnabled(true);
    return true;
}

void SelectionScene::onTouchesBegan(const engine::TouchSet& touches) {
    if (!touchReady_ || babyChosen_) return;
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    for (const auto& tile : tiles_) {
        // The loop needs no break: chooseBaby hides the other tiles, so the visibility test
        // rejects them for the rest of the pass.
        if (tile->isVisible() && kit::hits(tile, touch->location)) chooseBaby(tile);
    }
}

void SelectionScene::chooseBaby(engine::Sprite* tile) {
    babyChosen_ = true;
    tile->setScale(1.1f);
    characterseleted = tile->tag();
    kit::sound::play(kit::sound::kButton);
    tile->runAction(kit::moveTo(1.0, kit::winCentre()));
    // Four flips, then the activity: 2.25 s after the tap.
    tile->runAction(kit::seq({kit::repeat(4, {kit::scaleTo(0.25, 0.f, 1.f), kit::scaleTo(0.25, 1.f, 1.f)}),
                              kit::wait(0.25), kit::call([this] { LoadLevel(); })}));
    for (const auto& other : tiles_) {
        if (other.get() != tile) other->setVisible(false);
    }
    analytics(kTiles[static_cast<size_t>(tile->tag() - 1)].event);
}

void SelectionScene::StartButtonMove(engine::Node* node) {
    // Up 15 and down 15 cancel out, so a tile returns to its place every 1.7 s.
    node->runAction(kit::forever({kit::moveBy(0.7, {0, 15}), kit::moveBy(1.0, {0, -15})}));
    if (node->tag() == kLastTile) touchReady_ = true;
}

// Activity 1 is left out because SceneSelection::LoadScreen starts it directly.
void SelectionScene::LoadLevel() {
    const int activity = SceneSelection::levelselected;
    if (activity >= 2 && activity <= 8) app::replaceWithActivity(activity);
}

void SelectionScene::PlayPopUpSound() { kit::sound::play(kit::sound::kPopUp); }
