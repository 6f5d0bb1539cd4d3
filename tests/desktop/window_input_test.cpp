// Window input: the mouse as finger 0, real fingers as ids from 1, and the
// mouse events a touch screen makes up ignored.
#include <gtest/gtest.h>

#include "desktop/WindowInput.h"

using desktop::WindowInput;
using engine::TouchPhase;

namespace {

// Builds SDL events by hand, passes them one at a time to WindowInput::translate and checks the
// touch that comes back, or that none does. The translator remembers which fingers are down
// between calls, so the order of events matters and each test starts with its own instance. This
// view size is what turns a finger's position into pixels.
const engine::Size kView{480, 720};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the member filled in has to be the one that belongs to the event
    // type.
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the whole pixels
    // of the mouse.
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(WindowInput, MouseIsOneFingerWhileTheLeftButtonIsHeld) {
    WindowInput in;
    EXPECT_FALSE(in.translate(mouseMotion(5, 5), kView));  // hovering is no touch
    // Only the left button makes a touch; a right press gives nothing and leaves no finger down.
    EXPECT_FALSE(in.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), kView));
    const auto down = in.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), kView);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->phase, TouchPhase::Began);
    EXPECT_EQ(down->touches.at(0).id, 0);
    EXPECT_EQ(down->touches.at(0).locationInView, (engine::Vec2{10, 20}));
    // The same kind of event that was ignored while hovering counts now, because the press before
    // it is remembered.
    const auto move = in.translate(mouseMotion(30, 40), kView);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->phase, TouchPhase::Moved);
    const auto up = in.translate(mouseButton(SDL_MOUSEBUTTONUP, 31, 41), kView);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->phase, TouchPhase::Ended);
    EXPECT_TRUE(in.fingersDown().empty());
}

TEST(WindowInput, RealFingersGetTheLowestFreeIdAndViewPixels) {
    WindowInput in;
    const auto a = in.translate(finger(SDL_FINGERDOWN, 900, 0.5f, 0.25f), kView);
    const auto b = in.translate(finger(SDL_FINGERDOWN, 901, 0.1f, 0.1f), kView);
    ASSERT_TRUE(a && b);
    // SDL's own ids, 900 and 901 here, are mapped to small numbers from 1, as 0 belongs to the
    // mouse.
    EXPECT_EQ(a->touches[0].id, 1);
    EXPECT_EQ(b->touches[0].id, 2);
    // 0.5 * 480 = 240 and 0.25 * 720 = 180. Both fractions are exact in binary, so equality is
    // enough.
    EXPECT_EQ(a->touches[0].locationInView, (engine::Vec2{240, 180}));
    // The lift still carries the finger's id; the number becomes free only after it.
    EXPECT_EQ(in.translate(finger(SDL_FINGERUP, 900, 0.5f, 0.25f), kView)->touches[0].id, 1);
    // Id 1 is free again for the next finger.
    EXPECT_EQ(in.translate(finger(SDL_FINGERDOWN, 902, 0.2f, 0.2f), kView)->touches[0].id, 1);
    // Fingers 901 and 902 remain, with ids 2 and 1.
    EXPECT_EQ(in.fingersDown().size(), 2u);
    // Moves and lifts of fingers never seen landing are dropped.
    EXPECT_FALSE(in.translate(finger(SDL_FINGERMOTION, 777, 0.2f, 0.2f), kView));
    EXPECT_FALSE(in.translate(finger(SDL_FINGERUP, 777, 0.2f, 0.2f), kView));
}

TEST(WindowInput, MouseEventsMadeUpFromTouchesAreIgnored) {
    WindowInput in;
    // SDL marks mouse events it derives from touches with this id. Accepting them would report one
    // touch twice, as a real finger and as finger 0.
    EXPECT_FALSE(in.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), kView));
    EXPECT_FALSE(in.translate(mouseMotion(12, 12, SDL_TOUCH_MOUSEID), kView));
    EXPECT_TRUE(in.fingersDown().empty());
}

}  // namespace
