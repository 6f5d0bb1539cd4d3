// Fixture of the room-decoration tests: the screen built for a chosen baby on
// the placeholder pack, with its buttons popped in and the choice bar up, and
// the design points where a finger finds each button, choice and the lamp.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/Place.h"
#include "screens/room/RoomDecorationScene.h"
#include "screens/room/RoomLayout.h"
#include "screens/selection/SelectionScene.h"
#include "support/ScreenTest.h"

namespace roomtest {

using engine::Sprite;
using engine::Vec2;

// The last category button has popped in (1.4 s) and the bar is up (1.7 s).
inline constexpr double kSettled = 2.0;
// A flight lasts 0.7 s; these look just before and safely after its end.
inline constexpr double kMidFlight = 0.35;
inline constexpr double kBeforeLanding = 0.6;
inline constexpr double kLanded = 0.75;

using support::near;

class RoomTest : public support::ScreenTest {
protected:
    // Builds the screen for `baby`, between ticks or, as character selection
    // does, from a call-back inside a tick; settled, its buttons and bar have
    // come in and what the build recorded is forgotten.
    void startRoom(int baby = 1, bool settle = true, bool inTick = false) {
        SelectionScene::characterseleted = baby;
        ASSERT_TRUE(inTick ? h.startInTick("RoomDecorationScene") : h.start("RoomDecorationScene"));
        room = h.screenAs<RoomDecorationScene>();
        ASSERT_NE(room, nullptr);
        if (!settle) return;
        h.advance(kSettled);
        h.clearRecords();
    }

    const RoomNodes& n() const { return room->nodes(); }
    const kit::BabyRig& rig() const { return room->rig(); }

    Vec2 buttonAt(int category) const { return h.centreOf(room->categoryButtons()[static_cast<size_t>(category - 1)]); }
    Vec2 choiceAt(int category, int choice) const {
        return h.centreOf(room->choiceList(category)[static_cast<size_t>(choice - 1)]);
    }
    Vec2 lampAt() const { return h.centreOf(n().lampHitBox); }

    // Shows a category's choices (the lamps are on show from the start).
    void showCategory(int category) {
        if (room->currentCategory() != category) h.tap(buttonAt(category));
    }
    // Chooses a piece with a tap on its choice; the flight starts from the finger.
    void choose(int category, int choice) {
        showCategory(category);
        h.tap(choiceAt(category, choice));
    }

    int countNodes() const { return support::countNodes(h.scene()); }
    int countPlayed(const std::string& file) const {
        const auto all = h.effects();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }
    // Sprites of the layer showing `picture`.
    int onLayer(const std::string& picture) const {
        int count = 0;
        for (const engine::Node* c : room->children()) {
            const auto* s = dynamic_cast<const Sprite*>(c);
            if (s && s->pictureName() == picture) ++count;
        }
        return count;
    }
    // Position of `node` among the layer's children in drawing order.
    int drawIndex(const engine::Node* node) const {
        const auto& order = room->childrenInDrawOrder();
        return static_cast<int>(std::find(order.begin(), order.end(), node) - order.begin());
    }

    RoomDecorationScene* room = nullptr;
};

}  // namespace roomtest
