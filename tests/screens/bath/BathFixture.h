// Fixture of the bath screen tests: the screen built for a chosen baby on the
// placeholder pack, with its tools popped in, and the design points where a
// finger has to be for a tool to reach a spot on the baby.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "screens/bath/BathLayout.h"
#include "screens/bath/BathScene.h"
#include "screens/selection/SelectionScene.h"
#include "support/ScreenTest.h"

namespace bathtest {

using engine::Vec2;

// Every tool has popped in (the duck, last, is full size at 3.2 s).
inline constexpr double kAllPoppedIn = 3.5;

using support::near;

class BathTest : public support::ScreenTest {
protected:
    // Builds the screen for `baby` and lets the tools pop in.
    void startBath(int baby = 1, bool popIn = true) {
        SelectionScene::characterseleted = baby;
        ASSERT_TRUE(h.start("BathScene"));
        bath = h.screenAs<BathScene>();
        ASSERT_NE(bath, nullptr);
        if (popIn) h.advance(kAllPoppedIn);
        h.clearRecords();
    }

    const BathNodes& n() const { return bath->nodes(); }
    const BathState& st() const { return bath->state(); }
    const kit::BabyRig& rig() const { return bath->rig(); }

    // A point of the body's space in design space.
    Vec2 onBody(Vec2 bodyPoint) const { return rig().body->convertToWorldSpace(bodyPoint); }
    static Vec2 at(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }

    // Where the finger goes for a tool carried up and left of it to stand on `target`.
    static Vec2 fingerFor(Vec2 target, float offset = 75.f) { return {target.x + offset, target.y - offset}; }
    // Where the finger goes for the brush tip to stand on `target`.
    Vec2 fingerForBrushTip(Vec2 target) const {
        const engine::Sprite* brush = n().brushInHand;
        const Vec2 tipInBrush = n().brushTip->position();
        const engine::Size size = brush->contentSize();
        const Vec2 tipFromBrush{tipInBrush.x - brush->anchor().x * size.width,
                                tipInBrush.y - brush->anchor().y * size.height};
        return {target.x + 37.5f - tipFromBrush.x, target.y - 37.5f - tipFromBrush.y};
    }
    Vec2 teethDirt() const { return rig().happyFace->convertToWorldSpace(n().teethDirt->position()); }
    Vec2 mouth() const { return onBody(rig().normalLips->position()); }
    Vec2 hairCrown() const { return onBody(bath::kHairCrown.centre); }
    Vec2 sprayFingerFor(Vec2 target) const { return target - bath::kSprayFromHead; }

    // Down on `from`, `moves` moves at `to`, and up there.
    void drag(Vec2 from, Vec2 to, int moves = 1) {
        h.down(from);
        for (int i = 0; i < moves; ++i) h.move(to);
        h.up(to);
    }

    void soapAt(Vec2 target, int moves) { drag(at(n().soap), fingerFor(target), moves); }
    void showerAt(Vec2 target, int moves) { drag(bath::kShower, sprayFingerFor(target), moves); }

    // Brushes more than enough for the glass's turn, ending with the brush put down.
    void brushTeeth(int strokes = bath::kBrushStrokesForRinse + 1) {
        h.down(at(n().toothbrush));
        const Vec2 p = fingerForBrushTip(teethDirt());
        for (int i = 0; i < strokes; ++i) h.move(p);
        h.up(p);
    }

    // The duck dropped into the tub opens the toy panel.
    void openToyPanel() {
        drag(bath::kDuck, fingerFor(bath::kTubArea, 37.5f));
        h.advance(0.6);
    }

    int countNodes() const { return support::countNodes(h.scene()); }

    bool playedSince(const std::string& file, size_t from = 0) const {
        const auto all = h.effects();
        return std::find(all.begin() + static_cast<long>(std::min(from, all.size())), all.end(), file) != all.end();
    }
    int countPlayed(const std::string& file) const {
        const auto all = h.effects();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }

    BathScene* bath = nullptr;
};

}  // namespace bathtest
