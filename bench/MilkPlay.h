// The milk game played by touches in a benchmark's screen world: from the
// open panel through powder, cap, water and nipple to the bottle taken in
// hand for shaking (Sleep time and Feed time share the game).
#pragma once

#include "ScreenWorld.h"
#include "kit/MilkGame.h"

namespace bench {

inline engine::Vec2 at(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }

inline void drag(engine::Vec2 from, engine::Vec2 to) {
    ScreenWorld::touch(engine::TouchPhase::Began, from);
    ScreenWorld::touch(engine::TouchPhase::Moved, to);
    ScreenWorld::touch(engine::TouchPhase::Ended, to);
}

// The panel opening (the feeder panel has just been dropped on the mouth), then every step.
inline void playMilkToShaking(const kit::MilkGame& milk) {
    const kit::MilkPanelNodes& m = milk.nodes();
    ScreenWorld::ticks(20);
    const engine::Vec2 pour = m.panel->convertToWorldSpace(kit::MilkGame::kBottleMouth) + engine::Vec2{30, -30};
    drag(at(m.powderBox), pour);
    ScreenWorld::ticks(340);
    drag(at(m.cap), at(m.cap));
    drag(at(m.openBottle), pour);
    ScreenWorld::ticks(250);
    drag(at(m.nipple), m.emptyBottle->convertToWorldSpace(m.fittedNipple->position()) + engine::Vec2{40, -40});
    ScreenWorld::ticks(130);
    ScreenWorld::touch(engine::TouchPhase::Began, at(m.emptyBottle));
}

}  // namespace bench
