// The high chair a screen seats the baby in (First birthday, Feed time): the
// baby dragged from the floor into the chair, the belt pop-up whose three
// belts are fastened in order (middle, right, left) by holding a finger on
// each clip for two seconds in one or more presses, and the tray that then
// slides onto the table and is dragged onto the chair. The screen builds the
// pieces in its own build order, connects its baby, backdrop and call-backs,
// and calls the touch steps where its handlers test them:
//
//     seating_.buildChair(this);
//     baby_ = kit::DressupFigure::build(this, n, {.body = kit::HighChairSeating::kBabyHome, .bodyZ = 1,
//                                                 .beforeHead = [this](auto* body) { seating_.dressBody(body); }});
//     seating_.buildTrayOnChair(this);  ...  seating_.buildHintHand(this);
//     seating_.buildTray(this);  seating_.buildBeltPanel(this, n);
//     ...
//     seating_.connect(baby_.rig.body, {.backdrop = backdrop, .toolComesIn = [this] { PlayToolComeinSound(); },
//                                       .trayPlaced = [this] { ShowTableTools(); }});
//
// Touch began: grabBabyOrTray(p) and pressBelts(p), in the screen's order;
// touch moved: drag(p); touch ended: release().
#pragma once

#include <array>
#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Sprite.h"

namespace kit {

// What differs from screen to screen.
struct HighChairHooks {
    engine::Sprite* backdrop = nullptr;  // the screen's dim backdrop, shown while the belt panel is open
    std::function<void()> toolComesIn;   // the screen's PlayToolComeinSound (belt panel and tray arriving)
    std::function<void()> trayPlaced;    // the screen's ShowTableTools, 1.3 s after the tray lands
};

struct HighChairNodes {
    engine::Sprite* chair = nullptr;
    engine::Sprite* chairBelt = nullptr;
    engine::Sprite* shirt = nullptr;          // in the body
    engine::Sprite* fastenedBelt = nullptr;   // in the body, shown once the belts are done
    engine::Sprite* middleSupport = nullptr;  // in the body, likewise
    engine::Sprite* trayOnChair = nullptr;
    engine::Sprite* hintHand = nullptr;       // points from the floor (later the table) to the chair
    engine::Sprite* tray = nullptr;
    engine::Sprite* beltPanel = nullptr;
    engine::Sprite* harness = nullptr;
    engine::Sprite* closeButton = nullptr;
    engine::Sprite* beltHand = nullptr;       // points along the belt to pull next
    // Index by belt: 0 middle, 1 right, 2 left.
    std::array<engine::Sprite*, 3> beltEnds{};
    std::array<engine::Sprite*, 3> clips{};   // tag 1 once the belt's pull has started
    std::array<engine::Sprite*, 3> straps{};
};

struct HighChairState {
    bool chairEmpty = true;  // the baby can still be dragged into the chair
    bool trayOff = true;     // the tray can still be dragged onto the chair
    bool midBeltDone = false, rightBeltDone = false, leftBeltDone = false;
    bool rightBeltReady = false, leftBeltReady = false;
};

class HighChairSeating {
public:
    enum Belt { kMiddle = 0, kRight = 1, kLeft = 2 };

    static constexpr engine::Vec2 kBabyHome{141.2f, 92.3f};    // on the floor
    static constexpr engine::Vec2 kSeatPoint{319.9f, 458.0f};  // in the chair
    static constexpr engine::Vec2 kTrayOnChair{314.8f, 357.0f};
    static constexpr float kBodyScale = 0.825f;                // the seated baby's size, set by the screen
    static constexpr double kPullSeconds = 2.0;                // a finger held this long fastens a belt
    static constexpr const char* kComeInSound = "sounds/tool_comes in-1.mp3";

    // --- build steps, in the screen's build order ----------------------------
    // The high chair and the belt lying on it, layer z 1.
    void buildChair(engine::Node* layer);
    // The party shirt, the fastened belt and the middle support (both hidden)
    // on the baby's body, before the head is added.
    void dressBody(engine::Sprite* body);
    // The tray as it stands on the chair, layer z 2, hidden.
    void buildTrayOnChair(engine::Node* layer);
    // The hand pointing from the baby to the chair, layer z 4.
    void buildHintHand(engine::Node* layer);
    // The tray, off the left edge (layer z 1); its home on the table is (half its width, 100).
    void buildTray(engine::Node* layer);
    // The belt pop-up (layer z 5, scale 0): Jimmy's shows the darker baby.
    void buildBeltPanel(engine::Node* layer, int baby);
    // The baby to seat and what the screen adds; before touches are enabled.
    void connect(engine::Sprite* body, HighChairHooks hooks);

    // --- touch began -----------------------------------------------------------
    // The baby (while the chair is empty), then the tray (while it is off the
    // chair), is marked dragged (tag 1).
    void grabBabyOrTray(engine::Vec2 p);
    // The clips, middle, right, left: a press starts or resumes a belt that may
    // be pulled; then the close button, which undoes the seating while the
    // belts are not all done.
    void pressBelts(engine::Vec2 p);
    // --- touch moved -----------------------------------------------------------
    // The dragged baby or tray follows the finger and drops into its place.
    void drag(engine::Vec2 p);
    // --- touch ended -----------------------------------------------------------
    // A belt being pulled pauses; a baby or tray let go short of its place goes home.
    void release();

    // Call-backs at the end of each belt's pull.
    void MidBeltMoveComplete();
    void RightBeltMoveComplete();
    void LeftBeltMoveComplete();
    // The close button: the baby back on the floor, every belt undone.
    void closeBeltPanel();

    const HighChairNodes& nodes() const { return nodes_; }
    const HighChairState& state() const { return state_; }
    engine::Vec2 trayHome() const { return trayHome_; }
    // The belt panel is shut (scale 0 or less): the screen's camera may work.
    bool beltPanelClosed() const;
    // The belt panel is shown at any size.
    bool beltPanelOpen() const { return !beltPanelClosed(); }

private:
    bool mayPull(int belt) const;
    void pull(int belt);
    void pointBeltHand(float rotation, engine::Vec2 from, engine::Vec2 to);
    void bounceHarness();
    void seat();
    void placeTray();
    static void showHandAfter(engine::Sprite* hand, double seconds);
    static void hideHand(engine::Sprite* hand);
    void comeIn();

    HighChairNodes nodes_;
    HighChairState state_;
    HighChairHooks hooks_;
    engine::Sprite* body_ = nullptr;  // owned by the node tree
    engine::Vec2 trayHome_;
    engine::Vec2 trayAway_;
};

}  // namespace kit
