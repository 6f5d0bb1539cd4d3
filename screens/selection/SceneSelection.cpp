/*
 * Shows a grid of tiles and turns a tap into a screen change. A tapped activity is stored in the
 * static levelselected, the tiles are locked, and after a delay LoadScreen leaves for the activity
 * itself or for character selection, which reads the same static. The rate tile opens a dialogue
 * instead, and the dialogue's scale doubles as its open or closed state. Touches are tested in a
 * fixed order: dialogue buttons, tiles, then the back button.
 */
#include "screens/selection/SceneSelection.h"

#include <array>

#include "app/Navigation.h"
#include "app/Screen.h"
#include "engine/core/Director.h"
#include "kit/Actions.h"
#include "kit/AdManager.h"
#include "kit/AnalyticsManager.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"

// Static because the choice has to outlive this layer: SelectionScene::LoadLevel reads it on the
// next screen.
int SceneSelection::levelselected = 0;

namespace {

using engine::Vec2;

// Tile positions by tag 1..9: a 3 x 3 grid with the rate tile (9) in the middle.
constexpr std::array<Vec2, 9> kTilePositions{{
    {118.0f, 681.8f}, {323.0f, 680.3f}, {526.5f, 681.0f},
    {118.5f, 482.3f}, {526.7f, 482.6f},
    {119.8f, 280.0f}, {323.4f, 277.7f}, {528.2f, 279.7f},
    {325.3f, 480.0f},
}};

// Analytics event of each activity tile, by tag 1..8.
constexpr std::array<const char*, 8> kActivityEvents{
    "ActivitySelScr_MomCare_Load",  "ActivitySelScr_BathFun_Load",  "ActivitySelScr_SleepTime_Load",
    "ActivitySelScr_DoctorCare_Load", "ActivitySelScr_RoomDeco_Load", "ActivitySelScr_Dressup_Load",
    "ActivitySelScr_BirthDay_Load", "ActivitySelScr_FeedTime_Load",
};

void analytics(const char* event) { AnalyticsManager::getinstance()->SendAnalyticsInfo(event); }

}  // namespace

engine::Scene* SceneSelection::scene() { return app::sceneWith<SceneSelection>(); }

SceneSelection* SceneSelection::create() { return engine::createWithInit<SceneSelection>(); }

bool SceneSelection::init() {
    if (!Layer::init()) return false;

    analytics("ActivitySelectionScreen_Load");
    AdManager* ads = AdManager::getinstance();
    ads->ShowRatingDialogue(ads->ratingTitle(), ads->ratingMessage(), ads->ratingAccept(), ads->ratingLater());
    winSize_ = engine::Director::instance().winSize();

    kit::put(this, "selection/bg.jpg", {320, 480}, 0).tag(1);
    // Tags start at 1 and the tables at 0, hence tag - 1. Tag 9 is added last, so tiles_ ends with
    // the rate tile.
    for (int tag = 1; tag <= 9; ++tag) {
        kit::Placed tile = kit::put(this, kit::pic("selection/%d.png", tag), kTilePositions[tag - 1], 0)
                               .tag(tag)
                               .opacity(255);
        if (tag == kRateTile) {
            tile.run(kit::forever({kit::scaleTo(0.5, 1.1f), kit::scaleTo(0.5, 1.0f)}));
        } else {
            // The four relative turns add up to zero (6 - 6 - 6 + 6), so each 2 s round ends
            // upright; an unequal sum would make the tile drift further with every round.
            tile.run(kit::forever(
                {kit::rotateBy(0.5, 6), kit::rotateBy(0.5, -6), kit::rotateBy(0.5, -6), kit::rotateBy(0.5, 6)}));
        }
        tiles_.emplace_back(tile.get());
    }
    backButton_ = kit::put(this, "selection/back.png", {112.3f, 67.4f}, 0);
    backdrop_ = kit::put(this, "dressupscene/blackbg.png", {320, 480}, 2).hidden();
    // Scale 0 is the closed state that dialogueClosed tests. Both buttons are children of the
    // dialogue, so they grow and shrink with it.
    dialogue_ = kit::put(this, "selection/ratedialogue/rate us_dlg_bg_v2.png", {320, 480}, 3).scale(0).opacity(255);
    nowButton_ = kit::put(dialogue_, "selection/ratedialogue/now_button.png", {362.8f, 87.5f}, 1);
    laterButton_ = kit::put(dialogue_, "selection/ratedialogue/later.png", {144.2f, 78.4f}, 1);

    setTouchEnabled(true);
    return true;
}

// While the dialogue shrinks over kDialogueSeconds its scale is still above 0, so tiles and the
// back button stay blocked until the animation has finished.
bool SceneSelection::dialogueClosed() const { return dialogue_->scale() <= 0.f; }

void SceneSelection::onTouchesBegan(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;

    if (kit::hits(laterButton_, p)) {
        analytics("ActivitySelScr_Rate_Dlg_Later_Btn");
        kit::sound::play(kit::sound::kButton);
        dialogue_->runAction(kit::scaleTo(kDialogueSeconds, 0.f));
        backdrop_->setVisible(false);
        return;
    }
    if (kit::hits(nowButton_, p)) {
        analytics("ActivitySelScr_Rate_Dlg_NowBtn");
        kit::sound::play(kit::sound::kButton);
        AdManager* ads = AdManager::getinstance();
        ads->OpenUrl(ads->storeUrl());
        dialogue_->runAction(kit::scaleTo(kDialogueSeconds, 0.f));
        backdrop_->setVisible(false);
        return;
    }

    bool tileHit = false;
    for (const auto& tile : tiles_) {
        // chooseActivity clears tilesEnabled_, so if a touch lies on two overlapping activity
        // tiles, the later one fails this test and only the first is started.
        if (!kit::hits(tile, p) || !tilesEnabled_ || !dialogueClosed()) continue;
        tileHit = true;
        if (tile->tag() == kRateTile) {
            kit::sound::play(kit::sound::kButton);
            dialogue_->runAction(kit::scaleTo(kDialogueSeconds, 1.f));
            backdrop_->setVisible(true);
            analytics("ActivitySelScr_Rate_Btn");
        } else {
            chooseActivity(tile);
        }
    }
    if (tileHit) return;

    if (kit::hits(backButton_, p) && dialogueClosed()) {
        kit::sound::play(kit::sound::kButton);
        app::replaceWith("MenuScene");
    }
}

void SceneSelection::chooseActivity(engine::Sprite* tile) {
    const int activity = tile->tag();
    levelselected = activity;
    // Only one activity can be started from this screen.
    tilesEnabled_ = false;
    // The growth and the delayed load are separate actions running side by side: the tile reaches
    // 1.3 after 0.5 s and holds it for the remaining 0.7 s of the 1.2 s delay.
    tile->runAction(kit::scaleTo(0.5, 1.3f));
    tile->runAction(kit::seq({kit::wait(kLoadDelay), kit::call([this] { LoadScreen(0); })}));
    kit::sound::play(kit::sound::kButton);
    analytics(kActivityEvents[static_cast<size_t>(activity - 1)]);
}

// Goes by levelselected, so that must be set before the call, as chooseActivity does. Activity 1
// skips character selection and keeps whichever baby was chosen last.
void SceneSelection::LoadScreen(int) {
    if (levelselected == 1) {
        app::replaceWithActivity(1);
    } else {
        app::replaceWith("SelectionScene");
    }
}
