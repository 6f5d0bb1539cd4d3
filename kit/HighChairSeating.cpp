/*
 * Plays the seating of a baby in a high chair as a chain of drags: the baby onto the chair, three
 * belt clips pulled in turn in a pop-up, then the tray onto the chair. Flags in state_ decide
 * which step may start, while node tags mark a held body or tray and a clip whose pull has begun.
 * Touches start or pause the steps, and the ends of timed actions carry the chain on, up to the
 * trayPlaced hook. The nodes must be built and the body connected before touches are passed in.
 * Closing the pop-up early returns the chain to its beginning.
 */
#include "kit/HighChairSeating.h"

#include "engine/core/IntervalActions.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "kit/Touches.h"

namespace kit {
namespace {

using engine::Vec2;

constexpr Vec2 kChair{320.6f, 378.1f};
constexpr Vec2 kChairBelt{317.8f, 489.4f};
constexpr Vec2 kShirt{178.7f, 150.2f};  // in the body
constexpr float kShirtScale = 1.2f;
constexpr Vec2 kFastenedBelt{178.7f, 149.3f};
constexpr Vec2 kMiddleSupport{181.1f, 53.8f};
constexpr float kTrayY = 100.0f;
constexpr Vec2 kHintFrom{148.8f, 44.1f};
constexpr Vec2 kHintTo{323.6f, 407.5f};
constexpr float kHintRotation = 40.f;
constexpr Vec2 kSeatFrom{0.f, 50.f};  // the baby drops into the seat from just above it

constexpr Vec2 kBeltPanel{320.f, 450.4f};
// In the belt panel.
constexpr Vec2 kHarness{278.6f, 379.7f};
constexpr Vec2 kClose{509.7f, 618.8f};
constexpr Vec2 kBeltHandFrom{276.6f, 131.6f};
constexpr Vec2 kBeltHandTo{273.7f, 400.6f};
constexpr float kBeltHandRotation = -135.f;
// Straps start as a short stub at this scale and grow to their row's strapScaleY.
constexpr float kStrapStartScaleY = 0.075f;

constexpr const char* kBeltEnd[] = {"FirstBirthday/chairbeltminigame/first birthday v2_minigame_belt dark green middle.png",
                                    "FirstBirthday/chairbeltminigame/first birthday v2_minigame_belt dark green_right.png",
                                    "FirstBirthday/chairbeltminigame/first birthday v2_minigame_belt dark green_right.png"};
constexpr const char* kClip = "FirstBirthday/chairbeltminigame/first birthday v2_minigame_belt clip middle.png";
constexpr const char* kStrap = "FirstBirthday/chairbeltminigame/first birthday v2_minigame_belt strape big middle.png";

// One belt of the pop-up, in the panel's space.
struct BeltRow {
    Vec2 end;
    Vec2 clip;
    float rotation;  // of the clip and the strap
    Vec2 clipHome;   // where a pulled clip arrives
    Vec2 strap;
    float strapScaleY;  // a pulled strap's length
};
// Rows are indexed by belt in the order middle, right, left, as are kBeltEnd and the local `done`
// arrays, so all of them must change together. For the right belt, the clip travels from (482.0,
// 308.4) to (332.9, 362.4) while its strap grows from 0.075 to 0.675.
constexpr BeltRow kBelts[] = {
    {{280.2f, 29.7f}, {279.1f, 71.4f}, 0.f, {279.1f, 323.0f}, {278.5f, 32.2f}, 1.f},
    {{522.0f, 293.1f}, {482.0f, 308.4f}, -70.f, {332.9f, 362.4f}, {526.4f, 292.2f}, 0.675f},
    {{26.6f, 291.4f}, {63.7f, 309.2f}, 72.5f, {226.0f, 360.0f}, {23.3f, 294.8f}, 0.7f},
};

// Where the belt hand points once a belt is done: to the next belt's clip.
struct HandRow {
    float rotation;
    Vec2 from, to;
};
constexpr HandRow kHandAfterMiddle{65.f, {460.5f, 255.7f}, {276.9f, 310.4f}};
constexpr HandRow kHandAfterRight{25.f, {91.0f, 252.5f}, {262.8f, 307.2f}};

constexpr double kDropSeconds = 0.2;
constexpr double kPanelAfter = 0.3;
constexpr double kPanelSeconds = 0.2;
constexpr double kBeltHandAfter = 1.3;
constexpr double kPanelClosesAfter = 1.0;
constexpr double kTrayComesAfter = 2.0;
constexpr double kTraySlideSeconds = 0.2;
constexpr double kHintBackAfter = 2.5;
constexpr double kTrayJumpSeconds = 0.3;
constexpr float kTrayJumpHeight = 30.f;
constexpr double kTrayShowsAfter = 0.3;
constexpr double kTablesAfter = 1.0;
constexpr double kBounceSeconds = 0.1;
constexpr float kBounceScale = 1.05f;

// The hands' delayed showings carry this tag, so hiding a hand also cancels
// a showing still to come.
constexpr int kHintShowTag = 41;

// Glides for one second, then jumps back in zero time, so the hand shows one direction only. The
// loop never ends by itself; it has to be stopped before a hand gets another route.
engine::Action* pointing(Vec2 from, Vec2 to) { return forever({moveTo(1, to), moveTo(0, from)}); }

}  // namespace

void HighChairSeating::buildChair(engine::Node* layer) {
    nodes_.chair = put(layer, "FirstBirthday/chair/chair_main.png", kChair, 1).opacity(255);
    nodes_.chairBelt = put(layer, "FirstBirthday/chair/seat belt_on chair.png", kChairBelt, 1);
}

void HighChairSeating::dressBody(engine::Sprite* body) {
    nodes_.shirt = put(body, "FirstBirthday/birthday_v2_shirt new.png", kShirt, 1).scale(kShirtScale);
    nodes_.fastenedBelt = put(body, "FirstBirthday/chair/first birthday_belt fixed on baby.png", kFastenedBelt, 1).hidden();
    nodes_.middleSupport = put(body, "FirstBirthday/chair/middle support.png", kMiddleSupport, 2).hidden();
}

void HighChairSeating::buildTrayOnChair(engine::Node* layer) {
    nodes_.trayOnChair = put(layer, "FirstBirthday/chair/tray.png", kTrayOnChair, 2).hidden();
}

void HighChairSeating::buildHintHand(engine::Node* layer) {
    nodes_.hintHand = put(layer, "CareScene/hand.png", kHintFrom, 4).rotation(kHintRotation).run(pointing(kHintFrom, kHintTo));
}

void HighChairSeating::buildTray(engine::Node* layer) {
    nodes_.tray = put(layer, "FirstBirthday/chair/tray.png", {0, kTrayY}, 1);
    // The tray has to exist before its width can be read. A width of 400 would give x = -200 away
    // and 200 at home, so it slides in by exactly its own width.
    const float half = nodes_.tray->contentSize().width / 2;
    trayAway_ = {-half, kTrayY};
    trayHome_ = {half, kTrayY};
    nodes_.tray->setPosition(trayAway_);
}

void HighChairSeating::buildBeltPanel(engine::Node* layer, int baby) {
    HighChairNodes& n = nodes_;
    n.beltPanel = put(layer,
                      baby == 2 ? "FirstBirthday/chairbeltminigame/first birthday v2_minigame bg_black baby.png"
                                : "FirstBirthday/chairbeltminigame/first birthday v2_minigame bg_white baby.png",
                      kBeltPanel, 5)
                      .opacity(255)
                      .scale(0);
    engine::Sprite* panel = n.beltPanel;
    n.harness = put(panel, "FirstBirthday/chairbeltminigame/first birthday v2_minigame_belt harness.png", kHarness, 3);
    for (int b = kMiddle; b <= kLeft; ++b) n.beltEnds[b] = put(panel, kBeltEnd[b], kBelts[b].end, 3).flipX(b == kLeft);
    n.closeButton = put(panel, "FirstBirthday/chairbeltminigame/close_btn.png", kClose, 1);
    for (int b = kMiddle; b <= kLeft; ++b) n.clips[b] = put(panel, kClip, kBelts[b].clip, 1).rotation(kBelts[b].rotation).tag(0);
    for (int b = kMiddle; b <= kLeft; ++b) {
        n.straps[b] = put(panel, kStrap, kBelts[b].strap, 0)
                          .anchor(0.5f, 0.01f)
                          .scale(1, kStrapStartScaleY)
                          .rotation(kBelts[b].rotation);
    }
    // The pointing loop already runs while the hand is hidden, so seat only has to make it
    // visible.
    n.beltHand = put(panel, "CareScene/hand.png", kBeltHandFrom, 5)
                     .rotation(kBeltHandRotation)
                     .hidden()
                     .run(pointing(kBeltHandFrom, kBeltHandTo));
}

void HighChairSeating::connect(engine::Sprite* body, HighChairHooks hooks) {
    body_ = body;
    hooks_ = std::move(hooks);
}

// A panel still growing or shrinking counts as not closed; one that was never built counts as
// closed.
bool HighChairSeating::beltPanelClosed() const { return !nodes_.beltPanel || nodes_.beltPanel->scale() <= 0.f; }

void HighChairSeating::comeIn() {
    if (hooks_.toolComesIn) hooks_.toolComesIn();
}

// --- touches ------------------------------------------------------------------

void HighChairSeating::grabBabyOrTray(engine::Vec2 p) {
    // Tag 1 means held: drag moves only what is marked here, and release sends it home.
    if (state_.chairEmpty && hits(body_, p)) body_->setTag(1);
    if (state_.trayOff && hits(nodes_.tray, p)) nodes_.tray->setTag(1);
}

// The middle belt is open from the start, and each of the others waits for the one before it. A
// belt begun but not finished still answers true, which lets a later press resume it.
bool HighChairSeating::mayPull(int belt) const {
    const HighChairState& s = state_;
    switch (belt) {
        case kMiddle: return !s.midBeltDone;
        case kRight: return s.rightBeltReady && !s.rightBeltDone;
        default: return s.leftBeltReady && !s.leftBeltDone;
    }
}

void HighChairSeating::pressBelts(engine::Vec2 p) {
    for (int b = kMiddle; b <= kLeft; ++b) {
        if (!mayPull(b) || !hits(nodes_.clips[b], p)) continue;
        pull(b);
        sound::play(sound::kToolPickUp);
    }
    // Once the last belt is done the panel is on its way out: closing it then
    // would put the baby back on the floor with its belt fastened and the tray coming.
    if (!state_.leftBeltDone && hits(nodes_.closeButton, p)) closeBeltPanel();
}

// A pull lasts two seconds of finger time: the first press starts it, each
// later press resumes it where the last lift paused it.
void HighChairSeating::pull(int belt) {
    engine::Sprite* clip = nodes_.clips[belt];
    engine::Sprite* strap = nodes_.straps[belt];
    // Tag 1 outlasts the lifted finger and is cleared only by closeBeltPanel, so a second press
    // resumes the running move instead of adding another.
    if (clip->tag() == 1) {
        clip->resume();
        strap->resume();
        return;
    }
    clip->setTag(1);
    const std::function<void()> done[] = {[this] { MidBeltMoveComplete(); }, [this] { RightBeltMoveComplete(); },
                                          [this] { LeftBeltMoveComplete(); }};
    // Clip and strap take the same time, so only the clip's sequence needs to report the end.
    clip->runAction(seq({moveTo(kPullSeconds, kBelts[belt].clipHome), call(done[belt])}));
    strap->runAction(scaleTo(kPullSeconds, 1.f, kBelts[belt].strapScaleY));
    // Also cancels the showing seat has scheduled, in case the player pulls before the hand has
    // appeared.
    hideHand(nodes_.beltHand);
}

void HighChairSeating::drag(engine::Vec2 p) {
    if (body_ && body_->tag() == 1) {
        body_->setPosition(p);
        // The body's box has to cover the seat point; the finger itself need not be there. seat
        // clears the tag, so further moves of the same touch leave the baby alone.
        if (state_.chairEmpty && body_->boundingBox().containsPoint(kSeatPoint)) seat();
    }
    engine::Sprite* tray = nodes_.tray;
    if (tray && tray->tag() == 1) {
        tray->setPosition(p);
        if (state_.trayOff && tray->boundingBox().containsPoint(kTrayOnChair)) placeTray();
    }
}

void HighChairSeating::release() {
    const bool done[] = {state_.midBeltDone, state_.rightBeltDone, state_.leftBeltDone};
    for (int b = kMiddle; b <= kLeft; ++b) {
        // Finished clips keep tag 1, so `done` is what excludes them. Pausing keeps the progress:
        // with a two-second pull, lifting after 0.5 s leaves 1.5 s for the next press.
        if (nodes_.clips[b]->tag() != 1 || done[b]) continue;
        nodes_.clips[b]->pause();
        nodes_.straps[b]->pause();
    }
    // Still tagged means the body never reached the seat, so it goes home; a seated baby is not
    // touched. The tray below follows the same rule.
    if (body_ && body_->tag() == 1) {
        body_->setTag(0);
        body_->setPosition(kBabyHome);
    }
    if (nodes_.tray && nodes_.tray->tag() == 1) {
        nodes_.tray->setTag(0);
        nodes_.tray->setPosition(trayHome_);
    }
}

// --- the seating's steps --------------------------------------------------------

void HighChairSeating::seat() {
    HighChairNodes& n = nodes_;
    state_.chairEmpty = false;
    body_->setTag(0);
    body_->setPosition(kSeatPoint + kSeatFrom);
    body_->runAction(moveTo(kDropSeconds, kSeatPoint));
    hideHand(n.hintHand);
    // Counted from the drop, the panel starts growing at 0.3 s and is full at 0.5 s, and the hand
    // follows at 1.3 s.
    n.beltPanel->runAction(seq({wait(kPanelAfter), call([this] { comeIn(); }), scaleTo(kPanelSeconds, 1.f)}));
    if (hooks_.backdrop) hooks_.backdrop->runAction(seq({wait(kPanelAfter), show()}));
    showHandAfter(n.beltHand, kBeltHandAfter);
}

void HighChairSeating::pointBeltHand(float rotation, engine::Vec2 from, engine::Vec2 to) {
    engine::Sprite* hand = nodes_.beltHand;
    hand->setVisible(true);
    // Ends the endless loop of the previous route, which would otherwise go on moving the hand
    // alongside the new one. It also drops a showing still pending.
    hand->stopAllActions();
    hand->setRotation(rotation);
    hand->setPosition(from);
    hand->runAction(pointing(from, to));
}

void HighChairSeating::bounceHarness() {
    nodes_.harness->runAction(seq({scaleTo(kBounceSeconds, kBounceScale), scaleTo(kBounceSeconds, 1.f)}));
}

// Runs as the last step of the clip's sequence, so a paused pull delays it. Setting rightBeltReady
// is what makes mayPull accept the right clip; the right belt unlocks the left one in the same
// way.
void HighChairSeating::MidBeltMoveComplete() {
    state_.midBeltDone = true;
    state_.rightBeltReady = true;
    pointBeltHand(kHandAfterMiddle.rotation, kHandAfterMiddle.from, kHandAfterMiddle.to);
    bounceHarness();
}

void HighChairSeating::RightBeltMoveComplete() {
    state_.rightBeltDone = true;
    state_.leftBeltReady = true;
    pointBeltHand(kHandAfterRight.rotation, kHandAfterRight.from, kHandAfterRight.to);
    bounceHarness();
}

void HighChairSeating::LeftBeltMoveComplete() {
    HighChairNodes& n = nodes_;
    // From here on pressBelts ignores the close button. The panel shrinks from 1.0 to 1.2 s, the
    // tray slides in from 2.0 to 2.2 s, and the hint hand returns at 2.5 s, each time counted from
    // this call.
    state_.leftBeltDone = true;
    n.fastenedBelt->setVisible(true);
    n.beltPanel->runAction(seq({wait(kPanelClosesAfter), scaleTo(kPanelSeconds, 0.f)}));
    n.middleSupport->setVisible(true);
    if (hooks_.backdrop) hooks_.backdrop->runAction(seq({wait(kPanelClosesAfter), hide()}));
    bounceHarness();
    n.tray->runAction(seq({wait(kTrayComesAfter), call([this] { comeIn(); }), moveTo(kTraySlideSeconds, trayHome_)}));
    showHandAfter(n.hintHand, kHintBackAfter);
}

void HighChairSeating::placeTray() {
    HighChairNodes& n = nodes_;
    state_.trayOff = false;
    // Without this, lifting the finger would make release put the tray back at trayHome_ in the
    // middle of its jump.
    n.tray->setTag(0);
    n.tray->runAction(seq({engine::JumpTo::create(kTrayJumpSeconds, kTrayOnChair, kTrayJumpHeight, 1), hide()}));
    // The loose tray's 0.3 s jump ends as the fixed one appears, so one seems to become the other.
    // trayPlaced follows a second later, 1.3 s after the tray was placed.
    n.trayOnChair->runAction(seq({wait(kTrayShowsAfter), show(), wait(kTablesAfter), call([this] {
                                      if (hooks_.trayPlaced) hooks_.trayPlaced();
                                  })}));
    hideHand(n.hintHand);
}

void HighChairSeating::closeBeltPanel() {
    HighChairNodes& n = nodes_;
    HighChairState& s = state_;
    n.beltPanel->runAction(scaleTo(kPanelSeconds, 0.f));
    if (hooks_.backdrop) hooks_.backdrop->setVisible(false);
    body_->setPosition(kBabyHome);
    n.tray->setPosition(trayAway_);
    n.middleSupport->setVisible(false);
    // Puts every flag back to its default, so belts already done have to be pulled again. The loop
    // below returns clips and straps to the matching start.
    s = HighChairState{};
    for (int b = kMiddle; b <= kLeft; ++b) {
        engine::Sprite* clip = n.clips[b];
        engine::Sprite* strap = n.straps[b];
        strap->setScale(1, kStrapStartScaleY);
        clip->setTag(0);
        // A belt paused by a lifted finger would never move again.
        clip->resume();
        strap->resume();
        // Stopping also discards the completion call at the end of the clip's sequence, so an
        // abandoned pull cannot mark its belt done. The clip is moved back only afterwards, when
        // no action can shift it.
        clip->stopAllActions();
        strap->stopAllActions();
        clip->setPosition(kBelts[b].clip);
    }
    // Visibility is enough here, because hiding this hand never stopped its pointing loop.
    n.hintHand->setVisible(true);
    pointBeltHand(kBeltHandRotation, kBeltHandFrom, kBeltHandTo);
    sound::play(sound::kToolPickUp);
}

void HighChairSeating::showHandAfter(engine::Sprite* hand, double seconds) {
    engine::Action* later = seq({wait(seconds), show()});
    // The tag sits on the whole sequence, so stopping by tag removes the wait together with the
    // show.
    later->setTag(kHintShowTag);
    hand->runAction(later);
}

// A hand hidden because its step was done must not come back for it later.
void HighChairSeating::hideHand(engine::Sprite* hand) {
    // Only the tagged showing is stopped; the pointing loop has no such tag and keeps running
    // while hidden.
    hand->stopActionByTag(kHintShowTag);
    hand->setVisible(false);
}

}  // namespace kit
