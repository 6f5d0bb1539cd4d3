// Short names for building action sequences in screen code:
//
//     node->runAction(kit::seq({kit::wait(1.2), kit::call([this] { LoadScreen(0); })}));
//     tile->runAction(kit::forever({kit::rotateBy(0.5, 6), kit::rotateBy(0.5, -6)}));
//
// Every function returns a fresh autoreleased engine action.
#pragma once

#include <functional>
#include <initializer_list>

#include "engine/core/CompositeActions.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"

namespace kit {

// Thin wrappers that pass their arguments straight to the create function of an engine action
// class and keep no state of their own. The results are plain pointers to actions, so one helper's
// result can be a step in another's list, and whole trees are built in a single expression. The
// looping helpers first join their steps into one Sequence.
inline engine::Sequence* seq(std::initializer_list<engine::Action*> steps) { return engine::Sequence::create(steps); }
inline engine::Spawn* together(std::initializer_list<engine::Action*> steps) { return engine::Spawn::create(steps); }
// The steps in sequence, repeated forever.
inline engine::RepeatForever* forever(std::initializer_list<engine::Action*> steps) {
    // RepeatForever takes a single action, hence the Sequence. Relative steps add up from round to
    // round: turns of 6 and -6 degrees cancel, while 6 and -5 would drift by one degree each
    // round.
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}
inline engine::Repeat* repeat(int times, std::initializer_list<engine::Action*> steps) {
    // The count covers whole passes through the list: 3 with steps a, b gives a b a b a b. It is
    // handed on unchecked.
    return engine::Repeat::create(engine::Sequence::create(steps), times);
}

inline engine::DelayTime* wait(double seconds) { return engine::DelayTime::create(seconds); }
// The function runs later, when the action is reached, so whatever it captures by pointer or
// reference must still be alive then.
inline engine::CallFunc* call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }
inline engine::CallFuncN* callN(std::function<void(engine::Node*)> fn) { return engine::CallFuncN::create(std::move(fn)); }
inline engine::Show* show() { return engine::Show::create(); }
inline engine::Hide* hide() { return engine::Hide::create(); }

inline engine::MoveTo* moveTo(double d, engine::Vec2 to) { return engine::MoveTo::create(d, to); }
inline engine::MoveBy* moveBy(double d, engine::Vec2 by) { return engine::MoveBy::create(d, by); }
inline engine::ScaleTo* scaleTo(double d, float s) { return engine::ScaleTo::create(d, s); }
inline engine::ScaleTo* scaleTo(double d, float sx, float sy) { return engine::ScaleTo::create(d, sx, sy); }
inline engine::RotateTo* rotateTo(double d, float degrees) { return engine::RotateTo::create(d, degrees); }
inline engine::RotateBy* rotateBy(double d, float degrees) { return engine::RotateBy::create(d, degrees); }
inline engine::FadeIn* fadeIn(double d) { return engine::FadeIn::create(d); }
inline engine::FadeOut* fadeOut(double d) { return engine::FadeOut::create(d); }
// The opacity is one byte, 0 to 255; a larger integer wraps before it gets here, so 256 arrives as
// 0.
inline engine::FadeTo* fadeTo(double d, uint8_t opacity) { return engine::FadeTo::create(d, opacity); }

}  // namespace kit
