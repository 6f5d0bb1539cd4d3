// Window play's frame loop on SDL's display-less video driver, with events
// pushed as the window system would deliver them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "SessionFixture.h"
#include "desktop/WindowPlay.h"

namespace {

SDL_Event key(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

Uint32 pushQuit(Uint32, void*) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    return 0;
}

class WindowPlayTest : public probe::SessionTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 240, 360, 0);
        ASSERT_TRUE(window) << SDL_GetError();
        startSession({240, 360});
        presenter = std::make_unique<desktop::Presenter>(window);
        ASSERT_TRUE(presenter->ok()) << SDL_GetError();
        play = std::make_unique<desktop::WindowPlay>(window, *presenter, *session, app, nullptr, out);
    }
    void TearDown() override {
        play.reset();
        presenter.reset();
        SessionTest::TearDown();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    // Plays until a quit event arrives after `ms` milliseconds.
    void playFor(Uint32 ms) {
        const SDL_TimerID timer = SDL_AddTimer(ms, &pushQuit, nullptr);
        play->play();
        SDL_RemoveTimer(timer);
    }
    void push(SDL_Event e) { SDL_PushEvent(&e); }

    SDL_Window* window = nullptr;
    std::unique_ptr<desktop::Presenter> presenter;
    std::unique_ptr<desktop::WindowPlay> play;
    std::ostringstream out;
};

TEST_F(WindowPlayTest, PlayDrawsAFrameForEveryRoundOfTicks) {
    playFor(300);
    EXPECT_GT(presenter->frames(), 5);
}

// The game is frozen in the background: the loop sleeps until events come and
// draws only when the window lost its pixels or changed size.
TEST_F(WindowPlayTest, InTheBackgroundOnlyWhatTheWindowNeedsIsDrawn) {
    push(key(SDLK_b));
    push(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    playFor(400);
    EXPECT_TRUE(play->inBackground());
    EXPECT_EQ(presenter->frames(), 1);
    EXPECT_NE(out.str().find("In the background"), std::string::npos);
}

// Touches and B during a script wait for its end, then play out in order: a
// tap on the probe reaches it, and B sends the game to the background.
TEST_F(WindowPlayTest, InputDuringAScriptWaitsForItsEnd) {
    session->runner().setAfterTick([this] { return play->afterScriptTick(); });
    play->startPacing();
    // The probe's box spans the middle of the 240 x 360 window.
    push(mouse(SDL_MOUSEBUTTONDOWN, 120, 180));
    push(mouse(SDL_MOUSEBUTTONUP, 120, 180));
    push(key(SDLK_b));
    probe::ProbeScene::received().clear();
    run("wait 0.2\n");
    EXPECT_TRUE(probe::ProbeScene::received().empty()) << "a live touch reached the game during the script";
    EXPECT_FALSE(play->inBackground());
    EXPECT_EQ(play->waitingInput(), 3u);
    session->runner().setAfterTick({});

    play->releaseWaitingInput();
    playFor(300);
    ASSERT_EQ(probe::ProbeScene::received().size(), 2u);
    EXPECT_EQ(probe::ProbeScene::received()[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(probe::ProbeScene::received()[1].phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(play->inBackground());
    EXPECT_EQ(play->waitingInput(), 0u);
}

}  // namespace

// SDL's video start-up opens D-Bus, whose library never lets go of its memory:
// not ours to free (the player's tests suppress it the same way).
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
