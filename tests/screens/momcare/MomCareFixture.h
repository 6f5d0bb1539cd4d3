// Fixture of the mom-care screen tests: the screen built on the placeholder
// pack with its tools popped in, the finger positions that bring each tool to
// its spot, whole treatments as one call, and the screen drawn into pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/SoftwareRenderer.h"
#include "kit/Place.h"
#include "screens/momcare/MomCareLayout.h"
#include "screens/momcare/MotherCareScene.h"
#include "screens/momcare/XraySkeleton.h"
#include "support/ScreenTest.h"

namespace momcaretest {

using engine::Vec2;
using kit::Fruit;

// Every tool has popped in (the x-ray tool, last, is full size at 2.2 s).
inline constexpr double kAllPoppedIn = 2.5;

inline ::testing::AssertionResult near(Vec2 actual, Vec2 expected, float tolerance = 1e-2f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not near (" << expected.x
                                         << ", " << expected.y << ")";
}

// The running scene drawn at 640 x 960, one pixel per design point.
class Frame {
public:
    Frame() : pixels_(640 * 960 * 4) {
        engine::SoftwareRenderer r;
        r.setTarget(pixels_.data(), 640, 960, {640, 960}, true);
        r.clear({0, 0, 0, 255});
        engine::Director::instance().drawScene(r);
    }
    // The pixel whose centre is nearest the design point.
    uint32_t at(Vec2 p) const {
        const int x = std::clamp(static_cast<int>(p.x), 0, 639);
        const int y = std::clamp(959 - static_cast<int>(p.y), 0, 959);
        const uint8_t* px = &pixels_[(static_cast<size_t>(y) * 640 + static_cast<size_t>(x)) * 4];
        return static_cast<uint32_t>(px[0]) << 16 | static_cast<uint32_t>(px[1]) << 8 | px[2];
    }
    // How many pixels differ from another frame.
    int differences(const Frame& other) const {
        int count = 0;
        for (size_t i = 0; i < pixels_.size(); i += 4)
            if (!std::equal(&pixels_[i], &pixels_[i] + 3, &other.pixels_[i])) ++count;
        return count;
    }

private:
    std::vector<uint8_t> pixels_;
};

class MomCareTest : public support::ScreenTest {
protected:
    // Builds the screen inside a tick, as the game's own changes of screen do.
    void startMomCare(bool popIn = true) {
        ASSERT_TRUE(h.startInTick("MotherCareScene"));
        mom = h.screenAs<MotherCareScene>();
        ASSERT_NE(mom, nullptr);
        if (popIn) h.advance(kAllPoppedIn);
        h.clearRecords();
    }

    const MomCareNodes& n() const { return mom->nodes(); }
    const MomCareState& st() const { return mom->state(); }
    const kit::FruitGames& fruit() const { return mom->fruit(); }

    static Vec2 at(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }
    Vec2 onBody(Vec2 bodyPoint) const { return n().body->convertToWorldSpace(bodyPoint); }

    // --- towel ---------------------------------------------------------------
    // The towel sits on the finger; `moves` moves over each drop still there.
    void wipe(int movesPerDrop, bool lift = true) {
        h.down(at(n().towelPanel));
        std::vector<Vec2> spots;
        for (const auto& drop : mom->drops()) spots.push_back(at(drop));
        for (const Vec2& spot : spots)
            for (int i = 0; i < movesPerDrop; ++i) h.move(spot);
        if (lift) h.up(spots.empty() ? at(n().towelPanel) : spots.back());
    }
    void wipeAll() {
        h.down(at(n().towelPanel));
        for (int guard = 0; guard < 2000 && !mom->drops().empty(); ++guard) h.move(at(mom->drops().front()));
        h.up({320, 300});
    }

    // --- stethoscope -----------------------------------------------------------------
    // Where the finger goes for the chest piece to stand on `target`.
    Vec2 stethoscopeFingerFor(Vec2 target) const {
        const engine::Sprite* s = n().stethoscope;
        const Vec2 pieceFromTool = s->convertToWorldSpace(n().chestPiece->position()) - s->position();
        return target - pieceFromTool - momcare::kStethoscopeFromFinger;
    }
    // Holds the chest piece on the target mark until the heart check starts
    // (the blinking mark must be showing); false if it never does.
    bool listen(int maxTicks = 40) {
        h.down(at(n().stethoscopePanel));
        for (int i = 0; i < maxTicks && st().stethoscopeFree; ++i) {
            h.move(stethoscopeFingerFor(at(n().targetMark)));
            h.ticks(1);
        }
        h.up({320, 300});
        return !st().stethoscopeFree;
    }

    // --- cream -------------------------------------------------------------------------
    Vec2 creamFingerFor(Vec2 target) const { return target - momcare::kCreamDropFromFinger; }
    void putCreamOn() {
        h.down(at(n().creamClosed));
        h.move(creamFingerFor(at(n().creamBlob)));
        h.advance(0.3);  // the blob lands
    }
    // The cream put on and rubbed in with the same finger.
    void creamAndRub() {
        putCreamOn();
        const Vec2 blob = at(n().creamBlob);
        for (int i = 0; i < 200 && st().creamApplied; ++i) h.move(blob);
        h.up(blob);
    }

    // --- x-ray ----------------------------------------------------------------------------
    static Vec2 xrayFingerFor(Vec2 windowCorner) { return windowCorner - momcare::kXrayFromFinger; }

    // --- fruit ----------------------------------------------------------------------------
    void openChooser() {
        h.tap(at(fruit().fruitPanel()));
        h.advance(0.3);
    }
    void chooseFruit(Fruit f) {
        openChooser();
        h.tap(at(mom->chooser().icons()[static_cast<size_t>(f) - 1]));
        h.advance(0.3);
    }
    // One swipe from the top box to the bottom box of a cut line.
    void swipe(const engine::Node* startBox, const engine::Node* endBox) {
        const Vec2 from = at(startBox);
        const Vec2 to = at(endBox);
        h.down(from);
        h.move(from);
        h.move((from + to) * 0.5f);
        h.move(to);
        h.up(to);
    }
    void cutApple(int cuts = 3) {
        for (int i = 0; i < cuts; ++i) swipe(fruit().apple().nodes().startBox, fruit().apple().nodes().endBox);
    }
    void cutOrange(int cuts = 3) {
        for (int i = 0; i < cuts; ++i) swipe(fruit().orange().nodes().startBox, fruit().orange().nodes().endBox);
    }
    void cutBanana(int cuts = 4) {
        for (int i = 0; i < cuts; ++i) {
            const engine::Sprite* line = fruit().banana().nodes().lines[static_cast<size_t>(fruit().banana().currentLine())];
            swipe(line->childByTag(1), line->childByTag(2));
        }
    }
    void cut(Fruit f) {
        if (f == Fruit::Apple) cutApple();
        if (f == Fruit::Banana) cutBanana();
        if (f == Fruit::Orange) cutOrange();
    }
    // The finger that carries a piece onto the eating face.
    Vec2 mouthFinger() const {
        return at(n().eatingFace) + Vec2{kit::FruitPlate::kHandOffset, -kit::FruitPlate::kHandOffset};
    }
    // Carries the first piece on the plate to the mouth; true when it was eaten.
    bool feedOne(Fruit f) {
        const auto& pieces = fruit().plate(f).pieces();
        if (pieces.empty()) return false;
        const size_t before = pieces.size();
        h.down(support::ScreenHarness::centreOf(pieces.front()));
        h.move(mouthFinger());
        h.up(mouthFinger());
        return fruit().plate(f).pieces().size() + 1 == before;
    }
    // Chooses, cuts and feeds a whole fruit, letting the last chewing end.
    void eatWhole(Fruit f) {
        chooseFruit(f);
        cut(f);
        h.advance(1.5);
        for (int i = 0; i < 4; ++i) feedOne(f);
        h.advance(1.2);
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
    bool looping(const std::string& file) {
        const auto loops = h.audio().loopingEffects();
        return std::find(loops.begin(), loops.end(), file) != loops.end();
    }

    MotherCareScene* mom = nullptr;
};

}  // namespace momcaretest
