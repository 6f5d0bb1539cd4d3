// The main menu: build order effects, pop-in, the happy schedule, volume,
// rating, the more-games dialogue and the eyes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/audio/Audio.h"
#include "engine/platform/Settings.h"
#include "kit/AdManager.h"
#include "screens/menu/MenuScene.h"
#include "support/ScreenTest.h"

namespace {

using engine::Vec2;
using Op = engine::RecordingAudio::Op;

// Heard on a tap of the volume button and of the rate button; the play button, the more-games
// button and the promotion tiles are checked against sounds/btnsound.mp3 instead.
constexpr const char* kCandle = "sounds/birthday_candle pick up.mp3";

// Sprites are looked up by picture name, so these tests depend on the asset paths and not on
// members of the scene. Tests needing a new harness for each case are plain TESTs under
// MenuSceneCases.
class MenuSceneTest : public support::ScreenTest {
protected:
    // The menu with every button popped in.
    void startMenu() {
        // A fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(h.start("MenuScene"));
        // The last button starts to pop at 1.5 s and is full size at 1.7 s. Stopping at 2 s also
        // stays well short of the happy sound due at 5 s, which would otherwise land in the
        // records.
        h.advance(2.0);
        // Drops the build's analytics, music and pop sounds, so tests can compare whole lists with
        // what a single tap caused.
        h.clearRecords();
    }
    // A missing picture is reported by name, but the null is still returned; callers dereference
    // the result, so the picture must be on the current screen.
    engine::Sprite* sprite(const char* picture) const {
        engine::Sprite* s = h.findByPicture(picture);
        EXPECT_NE(s, nullptr) << picture;
        return s;
    }
    void tap(const char* picture) { h.tap(h.centreOf(sprite(picture))); }
    // Needs the buttons popped in and the dialogue closed. The records are cleared at the end, so
    // the opening tap's own sound and event don't show up in the caller's checks.
    void openMoreGames() {
        tap("mainscene/moregames.png");
        h.advance(0.2);
        ASSERT_GE(sprite("mainscene/crosspromotion/moregamesdialougebg.png")->scale(), 1.f);
        h.clearRecords();
    }
    std::vector<std::string> happySounds() const {
        std::vector<std::string> out;
        for (const auto& e : h.effects())
            if (e.rfind("sounds/babyhappysound", 0) == 0) out.push_back(e);
        return out;
    }
    std::vector<std::string> urlsOpened() const {
        std::vector<std::string> out;
        // at(0) throws on a call recorded without arguments, which fails the test instead of
        // reading past the end.
        for (const auto& c : h.hostCalls("openURL")) out.push_back(c.args.at(0));
        return out;
    }
};

TEST_F(MenuSceneTest, BuildStoresRatedSendsItsEventAndStartsTheMusic) {
    ASSERT_TRUE(h.start("MenuScene"));
    EXPECT_EQ(h.screenName(), "MenuScene");
    EXPECT_TRUE(engine::Settings::instance().getBool("rated"));
    // Reading the file itself proves the write: the getBool above could be answered from memory
    // alone.
    std::ifstream file(engine::Settings::instance().filePath());
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("rated=true"), std::string::npos) << "the flag is flushed to the store";

    ASSERT_FALSE(h.analytics().empty());
    EXPECT_EQ(h.analytics().front(), "MainMenu_Screen_Load");

    // Effects stop before the music starts; the music volume is set last.
    const auto& events = h.audio().events();
    // Effects are left out because the baby's happy sound is also played during the build; the
    // order of everything else must match exactly.
    std::vector<Op> ops;
    for (const auto& e : events)
        if (e.op != Op::PlayEffect) ops.push_back(e.op);
    EXPECT_EQ(ops, (std::vector<Op>{Op::StopAll, Op::PlayMusic, Op::MusicVolume}));
    EXPECT_EQ(h.audio().musicFile(), "sounds/bgmusic.mp3");
    // This indexes the unfiltered events, so it finds the PlayMusic only while no effect is
    // recorded ahead of it.
    EXPECT_TRUE(events[1].loop);
    EXPECT_FLOAT_EQ(h.audio().musicVolume(), 0.2f);
    EXPECT_TRUE(h.screenAs<MenuScene>()->isTouchEnabled());
}

// Paused music counts as not playing and is replaced by the menu's own. Music that is running is
// left alone even when it is a different track.
TEST(MenuSceneCases, MusicStartsOnlyWhenNotAlreadyPlaying) {
    const struct {
        bool playing;
        bool paused;
        bool expectStart;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        support::ScreenHarness fresh;
        ASSERT_TRUE(fresh.hasAssetPack());
        if (c.playing) fresh.audio().playMusic("sounds/othermusic.mp3", true);
        if (c.paused) fresh.audio().pauseMusic();
        // Forgets the playMusic made by the setup, which would otherwise be counted as a start by
        // the menu.
        fresh.audio().clearEvents();
        ASSERT_TRUE(fresh.start("MenuScene"));
        int starts = 0;
        for (const auto& e : fresh.audio().events()) starts += e.op == Op::PlayMusic;
        EXPECT_EQ(starts, c.expectStart ? 1 : 0) << c.playing << c.paused;
        EXPECT_EQ(fresh.audio().musicFile(), c.expectStart ? "sounds/bgmusic.mp3" : "sounds/othermusic.mp3");
    }
}

// `at` is the second, counted from the build, at which the pop starts; `scale` is the size it ends
// at.
struct PopItem {
    const char* picture;
    double at;
    float scale;
};
// The play button (fourth, at 1.2 s) pulses on its own, so only its sound is checked.
constexpr PopItem kPopItems[] = {{"mainscene/volumebtn.png", 0.3, 1.f},
                                 {"mainscene/ratebtn.png", 0.6, 1.f},
                                 {"mainscene/txt.png", 0.9, 1.f},
                                 {"mainscene/moregames.png", 1.5, 1.f}};

TEST_F(MenuSceneTest, ButtonsPopInOneAfterAnotherWithAPopSound) {
    ASSERT_TRUE(h.start("MenuScene"));
    for (const PopItem& i : kPopItems) EXPECT_EQ(sprite(i.picture)->scale(), 0.f) << i.picture;
    h.advance(2.0);
    std::vector<double> pops;
    for (const auto& e : h.timedEffects())
        if (e.file == "sounds/bubleblow.mp3") pops.push_back(e.time);
    // Five pops for four table rows: the fifth is the play button's. The fatal check also guards
    // the indexing below.
    ASSERT_EQ(pops.size(), 5u);
    const double expected[] = {0.3, 0.6, 0.9, 1.2, 1.5};
    // The tolerance can be this tight because each time is a whole number of 1/60 s ticks, such as
    // 0.3 s = 18 ticks.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(pops[i], expected[i], 1e-9);
    for (const PopItem& i : kPopItems) EXPECT_FLOAT_EQ(sprite(i.picture)->scale(), i.scale) << i.picture;
}

TEST(MenuSceneCases, EachButtonIsInvisibleUntilItsPopAndFullSizeAFifthLater) {
    for (const PopItem& i : kPopItems) {
        // A new harness for each button lets its time be counted from a build of its own.
        support::ScreenHarness fresh;
        ASSERT_TRUE(fresh.hasAssetPack());
        ASSERT_TRUE(fresh.start("MenuScene"));
        // One tick short of the pop: for the volume button 17 ticks, with the 18th starting it.
        fresh.advance(i.at - 1.0 / 60);
        EXPECT_EQ(fresh.findByPicture(i.picture)->scale(), 0.f) << i.picture;
        // The tick held back above, then the 0.2 s of growth: the volume button is checked at 0.5
        // s.
        fresh.advance(1.0 / 60 + 0.2);
        EXPECT_FLOAT_EQ(fresh.findByPicture(i.picture)->scale(), i.scale) << i.picture;
    }
}

// However the menu is reached, its 5 s happy schedule counts from its build.
TEST(MenuSceneCases, BabyIsHappyAtOnceAndEveryFiveSecondsWithSoundsTwoThenOne) {
    struct Reach {
        const char* name;
        std::function<void(support::ScreenHarness&)> start;
    };
    const Reach reaches[] = {
        {"built outside a tick", [](support::ScreenHarness& h) { ASSERT_TRUE(h.start("MenuScene")); }},
        {"built inside a tick", [](support::ScreenHarness& h) { ASSERT_TRUE(h.startInTick("MenuScene")); }},
        {"from the splash's timer",
         [](support::ScreenHarness& h) {
             ASSERT_TRUE(h.start("SplashScene"));
             // The menu has to be built on the last of these ticks. The checks below count 5 s
             // from here, so an earlier build would bring the second happy sound too soon.
             h.advance(3.0);
             ASSERT_EQ(h.screenName(), "MenuScene");
         }},
    };
    for (const Reach& r : reaches) {
        SCOPED_TRACE(r.name);
        support::ScreenHarness h;
        ASSERT_TRUE(h.hasAssetPack());
        r.start(h);
        std::vector<std::pair<double, std::string>> happy;
        // Refills the list from the whole record on each call, so the size it returns is the total
        // since the harness started, not the number of new sounds.
        const auto happySounds = [&] {
            happy.clear();
            for (const auto& e : h.timedEffects())
                if (e.file.rfind("sounds/babyhappysound", 0) == 0) happy.emplace_back(e.time, e.file);
            return happy.size();
        };
        ASSERT_EQ(happySounds(), 1u);
        // The first happy sound is played by the build itself, so its time serves as the build
        // time for all three ways in.
        const double built = happy[0].first;
        EXPECT_EQ(happy[0].second, "sounds/babyhappysound2.mp3");
        // Stops one tick before the 5 s are up, to show that the second sound isn't early; the
        // single tick after it must bring the sound.
        h.advance(5.0 - 1.0 / 60);
        EXPECT_EQ(happySounds(), 1u);
        h.ticks(1);
        ASSERT_EQ(happySounds(), 2u);
        EXPECT_EQ(happy[1].second, "sounds/babyhappysound1.mp3");
        EXPECT_NEAR(happy[1].first - built, 5.0, 1e-9);
        h.advance(5.0);
        ASSERT_EQ(happySounds(), 3u);
        EXPECT_EQ(happy[2].second, "sounds/babyhappysound2.mp3");
        EXPECT_NEAR(happy[2].first - built, 10.0, 1e-9);
        const MenuScene* menu = h.screenAs<MenuScene>();
        // One count for each happy sound. The file number follows count % 2 + 1 after the count
        // goes up: 1 gives 2, 2 gives 1, 3 gives 2.
        EXPECT_EQ(menu->rig().happyCount, 3);
        EXPECT_FLOAT_EQ(menu->rig().body->scale(), 0.95f);
        EXPECT_EQ(menu->rig().baby, 3);
        EXPECT_EQ(menu->rig().body->pictureName(), "dressupscene/character/3/2.png");
    }
}

TEST_F(MenuSceneTest, VolumeButtonMutesAndUnmutes) {
    startMenu();
    engine::Sprite* on = sprite("mainscene/volumebtn.png");
    engine::Sprite* off = sprite("mainscene/volumebtn-off.png");
    // The third tap shows that the toggle still works after a full round. Unmuting brings the
    // music back to the menu's 0.2, not to 1, and sends no analytics event.
    const struct {
        bool onVisible;
        float effects;
        float music;
        std::vector<std::string> analytics;
    } steps[] = {
        {false, 0.f, 0.f, {"MM_Volume_Btn"}},
        {true, 1.f, 0.2f, {}},
        {false, 0.f, 0.f, {"MM_Volume_Btn"}},
    };
    for (const auto& s : steps) {
        h.clearRecords();
        // Both volume pictures share one position, so the centre of the "on" sprite is the right
        // place to tap even while it is hidden.
        h.tap(h.centreOf(on));
        EXPECT_EQ(on->isVisible(), s.onVisible);
        EXPECT_EQ(off->isVisible(), !s.onVisible);
        EXPECT_FLOAT_EQ(h.audio().effectsVolume(), s.effects);
        EXPECT_FLOAT_EQ(h.audio().musicVolume(), s.music);
        EXPECT_EQ(h.analytics(), s.analytics);
        // The toggle sound plays before the volumes change, so muting is still heard.
        const auto& events = h.audio().events();
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events[0].op, Op::PlayEffect);
        EXPECT_EQ(events[0].file, kCandle);
        EXPECT_EQ(events[1].op, Op::EffectsVolume);
        EXPECT_EQ(events[2].op, Op::MusicVolume);
        EXPECT_EQ(h.screenName(), "MenuScene");
    }
}

TEST_F(MenuSceneTest, ReenteringAfterMutingShowsVolumeOnWithMusicBackButEffectsSilent) {
    startMenu();
    // Muting lasts beyond this screen for effects only: a menu build sets the music volume again
    // but leaves the effects volume as it finds it, and it starts with the "on" picture showing.
    tap("mainscene/volumebtn.png");
    ASSERT_FLOAT_EQ(h.audio().effectsVolume(), 0.f);
    tap("mainscene/playbtn.png");
    ASSERT_EQ(h.screenName(), "SceneSelection");
    tap("selection/back.png");
    ASSERT_EQ(h.screenName(), "MenuScene");
    h.advance(2.0);
    EXPECT_TRUE(sprite("mainscene/volumebtn.png")->isVisible());
    EXPECT_FALSE(sprite("mainscene/volumebtn-off.png")->isVisible());
    EXPECT_FLOAT_EQ(h.audio().musicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(h.audio().effectsVolume(), 0.f);
    int starts = 0;
    // The records were last cleared in startMenu, so this covers both screen changes. Music muted
    // to volume 0 still counts as playing, which is why the second build doesn't restart it.
    for (const auto& e : h.audio().events()) starts += e.op == Op::PlayMusic;
    EXPECT_EQ(starts, 0) << "the music kept playing across screens";
}

TEST_F(MenuSceneTest, PlayButtonLeadsToActivitySelection) {
    startMenu();
    tap("mainscene/playbtn.png");
    EXPECT_EQ(h.screenName(), "SceneSelection");
    // Only the first two events are pinned: the tap's own, then the load event of the screen it
    // leads to.
    ASSERT_GE(h.analytics().size(), 2u);
    EXPECT_EQ(h.analytics()[0], "MM_Play_Btn");
    EXPECT_EQ(h.analytics()[1], "ActivitySelectionScreen_Load");
    EXPECT_EQ(h.effects().front(), "sounds/btnsound.mp3");
}

TEST_F(MenuSceneTest, RateButtonOpensTheStorePage) {
    startMenu();
    tap("mainscene/ratebtn.png");
    EXPECT_EQ(h.analytics(), std::vector<std::string>{"MM_Rate_Btn"});
    EXPECT_EQ(h.effects(), std::vector<std::string>{kCandle});
    EXPECT_EQ(urlsOpened(), std::vector<std::string>{AdManager::getinstance()->storeUrl()});
}

TEST_F(MenuSceneTest, MoreGamesOpensTheDialogueOverADimBackdrop) {
    startMenu();
    engine::Sprite* dialogue = sprite("mainscene/crosspromotion/moregamesdialougebg.png");
    engine::Sprite* backdrop = sprite("dressupscene/blackbg.png");
    EXPECT_EQ(dialogue->scale(), 0.f);
    EXPECT_FALSE(backdrop->isVisible());
    tap("mainscene/moregames.png");
    EXPECT_EQ(h.analytics(), std::vector<std::string>{"MM_MoreGames_Btn"});
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    EXPECT_TRUE(backdrop->isVisible());
    h.advance(0.1);
    // Half size at half of the 0.2 s, so the growth is linear.
    EXPECT_NEAR(dialogue->scale(), 0.5f, 1e-4);
    h.advance(0.1);
    EXPECT_EQ(dialogue->scale(), 1.f);

    tap("mainscene/crosspromotion/close_btn.png");
    // The backdrop goes at the tap itself, while the dialogue still needs 0.2 s to shrink away.
    EXPECT_FALSE(backdrop->isVisible());
    h.advance(0.2);
    EXPECT_EQ(dialogue->scale(), 0.f);
    EXPECT_TRUE(urlsOpened().empty());
}

TEST_F(MenuSceneTest, EachPromotionTileOpensItsOwnGame) {
    startMenu();
    openMoreGames();
    std::vector<std::string> urls;
    for (int tag = 1; tag <= 3; ++tag) {
        h.clearRecords();
        // The temporary string lives until the end of this statement, long enough for the lookup
        // and its failure message.
        engine::Sprite* tile = sprite(("mainscene/crosspromotion/game" + std::to_string(tag) + ".png").c_str());
        EXPECT_EQ(tile->tag(), tag);
        h.tap(h.centreOf(tile));
        EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
        ASSERT_EQ(urlsOpened().size(), 1u);
        urls.push_back(urlsOpened().front());
        EXPECT_EQ(urls.back().rfind("https://", 0), 0u);
    }
    EXPECT_NE(urls[0], urls[1]);
    EXPECT_NE(urls[1], urls[2]);
    EXPECT_NE(urls[0], urls[2]);
    // No tile may lead to the page that the rate button opens.
    EXPECT_EQ(std::find(urls.begin(), urls.end(), AdManager::getinstance()->storeUrl()), urls.end());
}

TEST_F(MenuSceneTest, ClosedDialogueTilesCannotBeHit) {
    startMenu();
    // Where the first tile would be with the dialogue open.
    engine::Sprite* tile = sprite("mainscene/crosspromotion/game1.png");
    // Worked out from the dialogue's position in the layout table, giving (177.9, 424.4). It can't
    // be read from the tile yet, because the dialogue is still at scale 0; once it is open,
    // centreOf confirms the point.
    const Vec2 at{322.9f - 270 + 125.0f, 474.9f - 200 + 149.5f};
    h.tap(at);
    EXPECT_TRUE(urlsOpened().empty());
    openMoreGames();
    EXPECT_NEAR(h.centreOf(tile).x, at.x, 1e-3);
    h.tap(at);
    EXPECT_EQ(urlsOpened().size(), 1u);
}

TEST(MenuSceneCases, ButtonsAreIgnoredWhileTheDialogueIsOpen) {
    const char* buttons[] = {"mainscene/playbtn.png", "mainscene/volumebtn.png", "mainscene/ratebtn.png",
                             "mainscene/moregames.png"};
    // The more-games button is in the list too: a second tap on it must not sound or send its
    // event again.
    for (const char* button : buttons) {
        support::ScreenHarness fresh;
        ASSERT_TRUE(fresh.hasAssetPack());
        ASSERT_TRUE(fresh.start("MenuScene"));
        fresh.advance(2.0);
        fresh.tap(support::ScreenHarness::centreOf(fresh.findByPicture("mainscene/moregames.png")));
        fresh.advance(0.2);
        fresh.clearRecords();
        fresh.tap(support::ScreenHarness::centreOf(fresh.findByPicture(button)));
        EXPECT_TRUE(fresh.analytics().empty()) << button;
        EXPECT_TRUE(fresh.effects().empty()) << button;
        EXPECT_TRUE(fresh.hostCalls("openURL").empty()) << button;
        EXPECT_EQ(fresh.screenName(), "MenuScene") << button;
        EXPECT_FLOAT_EQ(fresh.audio().effectsVolume(), 1.f) << button;
        EXPECT_TRUE(fresh.findByPicture("mainscene/volumebtn.png")->isVisible()) << button;
    }
}

TEST_F(MenuSceneTest, ButtonsWorkAgainAsSoonAsTheDialogueStartsClosing) {
    startMenu();
    openMoreGames();
    tap("mainscene/crosspromotion/close_btn.png");
    // One tick is enough to take the dialogue below full size while nearly all of the closing is
    // still to come.
    h.ticks(1);
    ASSERT_LT(sprite("mainscene/crosspromotion/moregamesdialougebg.png")->scale(), 1.f);
    tap("mainscene/ratebtn.png");
    // The list holds the rate event alone, so closing the dialogue sends none of its own.
    EXPECT_EQ(h.analytics(), std::vector<std::string>{"MM_Rate_Btn"});
}

TEST_F(MenuSceneTest, EyesFollowTheFingerAndComeBackInAQuarterSecond) {
    startMenu();
    const kit::BabyRig& rig = h.screenAs<MenuScene>()->rig();
    const Vec2 finger{620, 900};
    h.down({100, 100});
    h.move(finger);
    const Vec2 local = rig.pupilPivot->convertToNodeSpace(finger);
    // The pupils move in proportion to the finger's offset from the pivot: 320 across gives 15,
    // and 480 up gives 10.
    EXPECT_NEAR(rig.pupils->position().x, local.x / 640 * 30, 1e-3);
    EXPECT_NEAR(rig.pupils->position().y, local.y / 960 * 20, 1e-3);
    EXPECT_GT(rig.pupils->position().x, 0.f);
    h.up(finger);
    // The return takes 15 ticks; after 14 the pupils must still be off centre.
    h.advance(0.25 - 1.0 / 60);
    EXPECT_NE(rig.pupils->position(), Vec2(0, 0));
    h.ticks(1);
    EXPECT_EQ(rig.pupils->position(), Vec2(0, 0));
}

TEST_F(MenuSceneTest, LayoutMatchesItsTable) {
    ASSERT_TRUE(h.start("MenuScene"));
    // Positions are compared as the sprites store them, in their parent's space. The z values put
    // the backdrop (2) over the buttons (1) and the dialogue (3) over the backdrop.
    const struct {
        const char* picture;
        Vec2 position;
        int z;
    } rows[] = {
        {"mainscene/bg.jpg", {320, 480}, 0},
        {"mainscene/txt.png", {0.503232f * 640, 0.875f * 960 - 40}, 1},
        {"mainscene/playbtn.png", {320.0f, 311.0f}, 1},
        {"mainscene/volumebtn.png", {574.0f, 298.5f}, 1},
        {"mainscene/volumebtn-off.png", {574.0f, 298.5f}, 1},
        {"dressupscene/character/3/2.png", {313.8f, 314.9f}, 0},
        {"mainscene/ratebtn.png", {557.4f, 96.3f}, 1},
        {"mainscene/moregames.png", {82.9f, 96.2f}, 1},
        {"dressupscene/blackbg.png", {320, 480}, 2},
        {"mainscene/crosspromotion/moregamesdialougebg.png", {322.9f, 474.9f}, 3},
        {"mainscene/crosspromotion/close_btn.png", {522.6f, 358.6f}, 1},
    };
    for (const auto& r : rows) {
        engine::Sprite* s = sprite(r.picture);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->position(), r.position) << r.picture;
        EXPECT_EQ(s->zOrder(), r.z) << r.picture;
    }
    EXPECT_EQ(sprite("mainscene/bg.jpg")->tag(), 1);
    // The head stands where the design point (317.5, 401.5) falls, in the body's space.
    engine::Sprite* head = sprite("dressupscene/character/3/1.png");
    engine::Sprite* body = sprite("dressupscene/character/3/2.png");
    EXPECT_EQ(head->parent(), body);
    EXPECT_EQ(head->zOrder(), 2);
    const Vec2 headAt = head->position();
    // The menu shows the body scaled down, which would shift the head's world position. The design
    // point holds for the body at full size, and headAt, being in the body's space, doesn't change
    // with the scale.
    body->setScale(1.f);
    const Vec2 world = body->convertToWorldSpace(headAt);
    EXPECT_NEAR(world.x, 317.5f, 1e-3);
    EXPECT_NEAR(world.y, 401.5f, 1e-3);
}

}  // namespace
