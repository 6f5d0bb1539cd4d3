// The wish cycle: which wish the baby makes next in its wish bubble, and when.
// A screen gives its wishes (a picture in the bubble, and what else changes on
// screen while it is wished), the turns that choose among them, and its rules
// (when a wish falling due is lost, the pop sound, the random source).
// `ShowRandomThinking()` shows the next turn's wish; a tool that answers a
// wish calls `answer()`, which closes the bubble and schedules the next wish.
//
//     cycle_.build(&bubble_, {.timeline = this, .paused = [this] { return lampOff(); },
//                             .popSound = [this] { PlayPopUpSound(); },
//                             .uniform = [] { return hostRandom(); }},
//                  {{tissueIcon}, {toyIcon}, {diaperIcon, [this] { makeDiaperDirty(); }}},
//                  {{{kTissue}}, {{kToy, kBlanket, kPacifier}}, ...});
//     cycle_.answer(blanketIcon, 0.2, kit::NextWish::IfAnswered, 5.0);
//
// Delayed wishes are call-backs on the timeline node (the screen layer), each
// independent of the others and never cancelled by the cycle: two answers in
// a row schedule two wishes. Stopping the timeline's actions drops them all.
// The one exception is `rescheduleNext`, for an event a child can repeat at
// will (Sleep time's lamp): its wish replaces the one it still has pending.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "kit/WishBubble.h"

namespace kit {

// One wish: its picture in the bubble and what else happens when it is shown
// (a dirty diaper, a crying baby); both optional.
struct Wish {
    engine::Sprite* icon = nullptr;
    std::function<void()> onShown;
};

// What one turn shows: one wish, or one drawn among several with
// (integer part of 99 u) mod k, u uniform in [0, 1). Entries index the wishes.
struct WishTurn {
    std::vector<int> among;
};

// Whether answering a tool's event schedules the next wish only when the
// event answered the wish shown, or in every case.
enum class NextWish { IfAnswered, Always };

struct WishRules {
    engine::Node* timeline = nullptr;     // runs the delayed wishes; owned by the node tree
    std::function<bool()> paused;         // while true a wish falling due is lost
    std::function<void()> popSound;       // the screen's PlayPopUpSound
    std::function<double()> uniform;      // the random source of the draws, [0, 1)
    double growSeconds = 0.7;             // the bubble's growth when a wish is shown
    // Counting: each wish advances the turn, and after the last turn the
    // count starts again. Not counting: the screen sets the turn itself.
    bool counting = true;
};

class WishCycle {
public:
    // Turn n (1-based) shows turns[n - 1]; a turn outside them shows `otherwise`.
    void build(WishBubble* bubble, WishRules rules, std::vector<Wish> wishes, std::vector<WishTurn> turns,
               WishTurn otherwise = {});

    // Shows the next wish: nothing at all while paused; else advances the
    // turn (counting), grows the bubble from 0 with only the chosen wish's
    // picture, plays the pop sound and runs the wish's onShown.
    void ShowRandomThinking();

    // A tool finished: when `icon` is the wish shown, it is hidden and the
    // bubble closes over `closeSeconds`. Then, as the rule says, the next
    // wish is scheduled `nextInSeconds` later. True when the wish was answered.
    bool answer(engine::Sprite* icon, double closeSeconds, NextWish rule, double nextInSeconds);
    // ShowRandomThinking() after `seconds`, as an independent call-back on the timeline.
    void scheduleNext(double seconds);
    // The same, but a wish an earlier rescheduleNext still has pending is
    // dropped: repeated events bring one wish, `seconds` after the last one.
    void rescheduleNext(double seconds);

    // (integer part of 99 u) mod k with u from the rules' source; k > 0.
    int drawOneOf(int k) const;

    // The current turn: wishes shown since the count last started again
    // (counting), or the turn the screen set for the next wish.
    int turn() const { return turn_; }
    void setTurn(int turn) { turn_ = turn; }
    const WishBubble* bubble() const { return bubble_; }

private:
    const WishTurn& turnFor(int turn) const;

    WishBubble* bubble_ = nullptr;  // the screen's member
    WishRules rules_;
    std::vector<Wish> wishes_;
    std::vector<WishTurn> turns_;
    WishTurn otherwise_;
    int turn_ = 0;
};

}  // namespace kit
