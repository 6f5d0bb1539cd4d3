// Fixture of the dress-up screen tests: the screen built for a chosen baby on
// the placeholder pack with its first strip up, the design points where the
// strips' items, the paint tools and the stickers are tapped, the way into
// paint mode, and pixels of the canvas read back.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/media/RenderTexture.h"
#include "engine/ui/ScrollView.h"
#include "kit/Place.h"
#include "screens/dressup/DressupLayout.h"
#include "screens/dressup/DressupScene.h"
#include "screens/selection/SelectionScene.h"
#include "support/ScreenTest.h"

namespace dressuptest {

using engine::Vec2;

// The category buttons have popped in and grid 1 has risen (at 2.2 s).
inline constexpr double kWardrobeReady = 2.3;
// Some shirt on, the next button faded in (1 s) and bouncing done (1.2 s more).
inline constexpr double kNextButtonIn = 2.3;

// Touch points pass through view pixels, so positions taken from them are near, not equal.
inline ::testing::AssertionResult near(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not near (" << expected.x
                                         << ", " << expected.y << ")";
}

inline ::testing::AssertionResult colourNear(engine::Color4B actual, engine::Color4B expected, int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (!off(actual.r, expected.r) && !off(actual.g, expected.g) && !off(actual.b, expected.b) &&
        !off(actual.a, expected.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                                         << int(actual.a) << ") is not near (" << int(expected.r) << ", "
                                         << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a) << ")";
}

class DressupTest : public support::ScreenTest {
protected:
    // Builds the screen for `baby` inside a tick, as the game's own changes of
    // screen do, and waits for the wardrobe to come up.
    void startDressup(int baby = 1, bool settle = true) {
        SelectionScene::characterseleted = baby;
        ASSERT_TRUE(h.startInTick("DressupScene"));
        dressup = h.screenAs<DressupScene>();
        ASSERT_NE(dressup, nullptr);
        if (settle) h.advance(kWardrobeReady);
        h.clearRecords();
    }

    const DressupNodes& n() const { return dressup->nodes(); }
    const DressupState& st() const { return dressup->state(); }
    const kit::BabyRig& rig() const { return dressup->rig(); }
    engine::ScrollView* strip(int category) const { return n().strips[static_cast<size_t>(category - 1)]; }
    engine::Sprite* item(int category, int i) const {
        return n().items[static_cast<size_t>(category - 1)][static_cast<size_t>(i)];
    }

    // Where a strip's item shows above the screen's bottom edge.
    Vec2 itemPoint(int category, int i) const {
        const engine::Sprite* it = item(category, i);
        return it->convertToWorldSpace({it->contentSize().width / 2, it->contentSize().height - 30});
    }
    Vec2 categoryButton(int category) const { return dressup::kCategoryButtons[static_cast<size_t>(category - 1)]; }

    // Taps the category's button (unless it is on show) and the item, scrolling
    // the strip to its right end for items past the screen's edge.
    void choose(int category, int i) {
        if (!dressup->grids()[static_cast<size_t>(category - 1)]->isVisible()) {
            h.tap(categoryButton(category));
            h.advance(0.3);
        }
        const float x = itemPoint(category, i).x;
        if (x > 630) strip(category)->setContentOffset(strip(category)->minContainerOffset());
        if (x < 10) strip(category)->setContentOffset({0, 0});
        h.tap(itemPoint(category, i));
    }

    // A first shirt, the next button in and tapped, the camera and paint buttons in
    // (on baby 1 unless a screen was started).
    void finishDressing() {
        if (!dressup) startDressup();
        choose(dressup::kShirts, 1);
        h.advance(kNextButtonIn);
        h.tap(dressup::kNextButton);
        h.advance(2.0);
    }
    // Dressed, then the paint button: the tool panel rests at the bottom.
    void openPaintMode() {
        finishDressing();
        h.tap(h.centreOf(n().paintButton));
        h.advance(0.5);
        h.clearRecords();
    }

    Vec2 inPanel(Vec2 p) const { return n().toolPanel->convertToWorldSpace(p); }
    Vec2 pencil(int p) const { return h.centreOf(n().pencils[static_cast<size_t>(p - 1)]); }
    Vec2 shade(int s) const { return h.centreOf((*st().currentShadeSet)[static_cast<size_t>(s - 1)]); }
    Vec2 panelIcon(int tag) const {
        for (const engine::Sprite* icon : n().panelIcons)
            if (icon->tag() == tag) return h.centreOf(icon);
        return {};
    }
    Vec2 stickerIcon(int i) const {
        const engine::Sprite* icon = n().stickerIcons[static_cast<size_t>(i - 1)];
        return icon->convertToWorldSpace({icon->contentSize().width / 2, icon->contentSize().height - 30});
    }
    void tapTool(Vec2 p) {
        h.tap(p);
        h.advance(0.6);
    }
    // Raises the panel with the arrow, taps a mode icon; the panel stays raised.
    void tapPanelIcon(int tag) {
        tapTool(h.centreOf(n().arrowButton));
        tapTool(panelIcon(tag));
    }

    // One stroke: down at `from`, one move to each point, up at the last.
    void stroke(Vec2 from, std::initializer_list<Vec2> through) {
        h.down(from);
        Vec2 last = from;
        for (Vec2 p : through) {
            h.move(p);
            last = p;
        }
        h.up(last);
    }

    // The canvas pixel under a design point (premultiplied RGBA).
    engine::Color4B canvasAt(Vec2 p) const {
        return n().canvas->pixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(960.f - p.y)));
    }
    int paintedPixels() const {
        int count = 0;
        const engine::RenderTexture* c = n().canvas;
        for (int y = 0; y < c->pixelHeight(); ++y)
            for (int x = 0; x < c->pixelWidth(); ++x) count += c->pixelAt(x, y).a > 0;
        return count;
    }

    int countNodes() const { return countIn(h.scene()); }
    static int countIn(const engine::Node* node) {
        if (!node) return 0;
        int count = 1;
        for (const engine::Node* c : node->children()) count += countIn(c);
        return count;
    }
    int countPlayed(const std::string& file) const {
        const auto all = h.effects();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }

    DressupScene* dressup = nullptr;
};

}  // namespace dressuptest
