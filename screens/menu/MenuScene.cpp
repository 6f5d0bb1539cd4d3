/*
 * Builds the main menu and answers its touches. init() places the sprites, starts the music if
 * none is playing, sets up the baby's head and switches touches on last, because the touch
 * handlers use the dialogue and volume pointers without null checks. A touch that begins is tested
 * against the buttons in a fixed order, and the menu's own buttons also ask dialogueClosed(), so
 * the more-games dialogue blocks them once it is fully open. Moves and releases only steer the
 * baby's eyes, while a timer repeats her happy reaction.
 */
#include "screens/menu/MenuScene.h"

#include <array>

#include "app/Navigation.h"
#include "app/Screen.h"
#include "engine/audio/Audio.h"
#include "engine/core/Director.h"
#include "engine/platform/Settings.h"
#include "kit/Actions.h"
#include "kit/AdManager.h"
#include "kit/AnalyticsManager.h"
#include "kit/Place.h"
#include "kit/PopIn.h"
#include "kit/Sound.h"
#include "kit/Touches.h"

namespace {

using engine::Vec2;

constexpr const char* kToggleSound = "sounds/birthday_candle pick up.mp3";
// Head rest position of the menu's baby, a design point.
constexpr Vec2 kHeadRest{317.5f, 401.5f};

// The maker's other games shown in the more-games dialogue, by tile tag 1..3.
struct PromotedGame {
    const char* icon;
    Vec2 position;  // in the dialogue
    const char* url;
};
constexpr std::array<PromotedGame, 3> kPromotedGames{{
    {"mainscene/crosspromotion/game1.png", {125.0f, 149.5f},
     "https://play.google.com/store/apps/details?id=com.mossbell.puddlepals"},
    {"mainscene/crosspromotion/game2.png", {267.4f, 148.5f},
     "https://play.google.com/store/apps/details?id=com.mossbell.lanternbakery"},
    {"mainscene/crosspromotion/game3.png", {412.2f, 150.7f},
     "https://play.google.com/store/apps/details?id=com.mossbell.acorngarden"},
}};

void analytics(const char* event) { AnalyticsManager::getinstance()->SendAnalyticsInfo(event); }

}  // namespace

engine::Scene* MenuScene::scene() { return app::sceneWith<MenuScene>(); }

MenuScene* MenuScene::create() { return engine::createWithInit<MenuScene>(); }

bool MenuScene::init() {
    if (!Layer::init()) return false;

    engine::Settings::instance().setBool("rated", true);
    engine::Settings::instance().flush();

    analytics("MainMenu_Screen_Load");
    kit::sound::stopAll();
    winSize_ = engine::Director::instance().winSize();
    const float w = winSize_.width;
    const float h = winSize_.height;

    kit::put(this, "mainscene/bg.jpg", {320, 480}, 0).tag(1);
    // Placed by fractions of the window, then lowered 40 points: in a window 960 high, y is 0.875
    // * 960 - 40 = 800. The two rotations are absolute angles, so the swing stays between 7 and -7
    // degrees and cannot drift.
    title_ = kit::put(this, "mainscene/txt.png", {0.503232f * w, 0.875f * h - 40}, 1)
                 .scale(1.0f)
                 .run(kit::forever({kit::rotateTo(1, 7), kit::rotateTo(1, -7)}));
    playButton_ = kit::put(this, "mainscene/playbtn.png", {320.0f, 311.0f}, 1)
                      .scale(0.8f)
                      .run(kit::forever({kit::scaleTo(1, 0.65f), kit::scaleTo(1, 0.8f)}));
    // Both volume sprites share one spot and exactly one is visible at a time; the visible one
    // tells the touch handler which way to switch.
    volumeOn_ = kit::put(this, "mainscene/volumebtn.png", {574.0f, 298.5f}, 1);
    volumeOff_ = kit::put(this, "mainscene/volumebtn-off.png", {574.0f, 298.5f}, 1).hidden();

    engine::AudioBackend& audio = engine::Audio::get();
    // Music that is already running is left alone, so entering the menu does not restart the tune
    // from its beginning.
    if (!audio.isMusicPlaying()) audio.playMusic("sounds/bgmusic.mp3", true);

    rig_ = kit::BabyRig::headVariant(this, kBaby, {.body = {313.8f, 314.9f}, .bodyZ = 0, .head = kHeadRest,
                                                   .headInDesignSpace = true});
    rig_.body->setOpacity(255);
    // Called once directly so that she reacts as the menu opens; the schedule below then repeats
    // it every 5 seconds. rig_ must be built before this.
    BabyGetshappy();
    schedule([this](float) { BabyGetshappy(); }, kHappyInterval, "BabyGetshappy");
    rig_.body->setScale(0.95f);

    rateButton_ = kit::put(this, "mainscene/ratebtn.png", {557.4f, 96.3f}, 1);
    moreGamesButton_ = kit::put(this, "mainscene/moregames.png", {82.9f, 96.2f}, 1);
    buildMoreGamesDialogue();

    // volumeOff_ is left out because it starts hidden and only appears when the sound is switched
    // off.
    popIn_ = {volumeOn_, rateButton_, title_, playButton_, moreGamesButton_};
    kit::popIn(popIn_, {.step = 0.3, .offset = 0.3}, [this] { PlayPopUpSound(); });

    audio.setMusicVolume(kMusicVolume);
    setTouchEnabled(true);
    return true;
}

// The backdrop at z 2 covers the menu buttons at z 1, and the dialogue at z 3 lies over both. The
// close button and the tiles are children of the dialogue, so they grow and shrink with its scale,
// which starts at 0.
void MenuScene::buildMoreGamesDialogue() {
    backdrop_ = kit::put(this, "dressupscene/blackbg.png", {320, 480}, 2).hidden();
    dialogue_ = kit::put(this, "mainscene/crosspromotion/moregamesdialougebg.png", {322.9f, 474.9f}, 3)
                    .opacity(255)
                    .scale(0);
    closeButton_ = kit::put(dialogue_, "mainscene/crosspromotion/close_btn.png", {522.6f, 358.6f}, 1);
    for (size_t i = 0; i < kPromotedGames.size(); ++i) {
        const PromotedGame& game = kPromotedGames[i];
        promotionTiles_.emplace_back(kit::put(dialogue_, game.icon, game.position, 1).tag(static_cast<int>(i) + 1));
    }
}

// While the dialogue is still growing, say at scale 0.5, this returns true and the menu buttons
// keep answering; they stop once it reaches 1.
bool MenuScene::dialogueClosed() const { return dialogue_->scale() < 1.f; }

void MenuScene::onTouchesBegan(const engine::TouchSet& touches) {
    const engine::Touch* touch = kit::firstTouch(touches);
    if (!touch) return;
    const Vec2 p = touch->location;
    AdManager* ads = AdManager::getinstance();
    engine::AudioBackend& audio = engine::Audio::get();

    if (kit::hits(playButton_, p) && dialogueClosed()) {
        analytics("MM_Play_Btn");
        kit::sound::play(kit::sound::kButton);
        app::replaceWith("SceneSelection");
    }
    if (volumeOff_->isVisible() && dialogueClosed() && kit::hits(volumeOff_, p)) {
        volumeOn_->setVisible(true);
        volumeOff_->setVisible(false);
        kit::sound::play(kToggleSound);
        audio.setEffectsVolume(1.0f);
        audio.setMusicVolume(kMusicVolume);
        // This return is needed: volumeOn_ has just become visible at the same spot, so the next
        // test would match the same touch and mute the sound again.
        return;
    }
    if (volumeOn_->isVisible() && dialogueClosed() && kit::hits(volumeOn_, p)) {
        analytics("MM_Volume_Btn");
        volumeOff_->setVisible(true);
        volumeOn_->setVisible(false);
        // Played before the volumes drop, so the tap is still heard.
        kit::sound::play(kToggleSound);
        audio.setEffectsVolume(0.f);
        audio.setMusicVolume(0.f);
        return;
    }
    if (kit::hits(rateButton_, p) && dialogueClosed()) {
        analytics("MM_Rate_Btn");
        kit::sound::play(kToggleSound);
        ads->OpenUrl(ads->storeUrl());
    }
    if (kit::hits(moreGamesButton_, p) && dialogueClosed()) {
        analytics("MM_MoreGames_Btn");
        kit::sound::play(kit::sound::kButton);
        backdrop_->setVisible(true);
        dialogue_->runAction(kit::scaleTo(0.2, 1.f));
    }
    for (const auto& tile : promotionTiles_) {
        if (!kit::hits(tile, p)) continue;
        kit::sound::play(kit::sound::kButton);
        const int tag = tile->tag();
        // Tags start at 1 and the array at 0, so tag 2 opens kPromotedGames[1]. The range check
        // keeps any other tag from reading outside the array.
        if (tag >= 1 && tag <= static_cast<int>(kPromotedGames.size())) ads->OpenUrl(kPromotedGames[tag - 1].url);
    }
    if (kit::hits(closeButton_, p)) {
        kit::sound::play(kit::sound::kButton);
        backdrop_->setVisible(false);
        // As soon as the scale drops below 1 the dialogue counts as closed, so the menu buttons
        // answer again before the 0.2 seconds are over.
        dialogue_->runAction(kit::scaleTo(0.2, 0.f));
    }
}

void MenuScene::onTouchesMoved(const engine::TouchSet& touches) {
    if (const engine::Touch* touch = kit::firstTouch(touches)) rig_.followEyes(touch->location, kEyes);
}

void MenuScene::onTouchesEnded(const engine::TouchSet& touches) {
    if (kit::firstTouch(touches)) rig_.returnEyes(kEyes);
}

void MenuScene::BabyGetshappy() {
    rig_.happyReaction();
    rotatehead();
}

// Passes the same rest point that init() gave the rig for the head, so both have to stay one
// constant.
void MenuScene::rotatehead() { rig_.tiltOrNod(kHeadRest); }

void MenuScene::PlayPopUpSound() { kit::sound::play(kit::sound::kPopUp); }
