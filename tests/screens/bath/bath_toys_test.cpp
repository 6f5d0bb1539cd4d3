// The duck and the toy panel, dragging toys into the tub, the tub's three
// swimming toys, and the panel's arrows and OK button.
#include "BathFixture.h"
#include "engine/ui/ScrollView.h"

namespace {

using bathtest::BathTest;
using engine::Sprite;
using engine::Vec2;

class ToysTest : public BathTest {
protected:
    // The panel toy of a number, while the panel is open.
    Sprite* panelToy(int toy) const {
        for (Sprite* s : n().panelToys)
            if (s->tag() == toy) return s;
        return nullptr;
    }
    float contentY() const { return n().toyScroller->container()->position().y; }
    // Drags a panel toy sideways out of the panel, then up or down to `to`.
    void dragToy(int toy, Vec2 to) {
        const Vec2 from = h.centreOf(panelToy(toy));
        h.down(from);
        h.move({to.x, from.y});
        h.move(to);
        h.up(to);
    }
    // Toy 3 is the one that stands over the tub while the list is at its start.
    float toyRow() const { return h.centreOf(panelToy(3)).y; }
    // Where a child of the screen comes in the screen's drawing, back to front.
    long drawIndex(const engine::Node* node) const {
        const auto& order = bath->childrenInDrawOrder();
        return std::find(order.begin(), order.end(), node) - order.begin();
    }
};

TEST_F(ToysTest, DuckDroppedInTheTubOpensThePanelAndFliesBack) {
    startBath();
    h.down(bath::kDuck);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/duck.mp3"});
    EXPECT_EQ(n().duck->tag(), 1);
    EXPECT_TRUE(n().tubHintHand->isVisible());
    EXPECT_FALSE(n().duckHintHand->isVisible());
    EXPECT_TRUE(rig().surprisedLips->isVisible());
    h.move({300, 300});
    EXPECT_EQ(n().duck->position(), (Vec2{262.5f, 337.5f}));
    h.up({300, 300});
    EXPECT_EQ(n().duck->tag(), 0);
    EXPECT_EQ(n().duck->position(), bath::kDuck);
    EXPECT_FALSE(n().tubHintHand->isVisible());
    EXPECT_TRUE(rig().normalLips->isVisible());
    h.advance(0.5);
    EXPECT_FLOAT_EQ(n().toyPanel->scaleY(), 1);
    EXPECT_FLOAT_EQ(n().toyPanel->scaleX(), 1);
}

TEST_F(ToysTest, DuckDroppedOutsideTheTubLeavesThePanelClosed) {
    startBath();
    drag(bath::kDuck, {600, 900}, 2);
    h.advance(0.6);
    EXPECT_EQ(n().duck->position(), bath::kDuck);
    EXPECT_FLOAT_EQ(n().toyPanel->scaleY(), 0);
}

TEST_F(ToysTest, APanelToyDraggedIntoTheTubSwimsThereAndOneDroppedElsewhereGoesBack) {
    startBath();
    openToyPanel();
    Sprite* three = panelToy(3);
    const Vec2 from = h.centreOf(three);
    h.clearRecords();
    h.down(from);
    EXPECT_EQ(h.effects().front(), "sounds/tool_pick_up.mp3");
    ASSERT_NE(st().draggedToy, nullptr);
    EXPECT_EQ(st().draggedToy->pictureName(), "BathScene/toys/3.png");
    EXPECT_EQ(st().draggedToy->tag(), 3);
    EXPECT_EQ(st().draggedToy->zOrder(), 4);
    EXPECT_TRUE(bathtest::near(st().draggedToy->position(), from));
    EXPECT_EQ(st().pickedPanelToy, three);
    EXPECT_FALSE(three->isVisible());
    EXPECT_TRUE(n().tubHintHand->isVisible());

    const engine::RefPtr<Sprite> dragged = st().draggedToy;
    const Vec2 drop{300, from.y};
    h.move({from.x - 100, from.y});
    h.move(drop);
    EXPECT_NEAR(dragged->position().x, drop.x, 1e-3);  // moved by the finger's travel
    h.up(drop);
    EXPECT_EQ(st().draggedToy, nullptr);
    EXPECT_EQ(dragged->parent(), nullptr);
    EXPECT_TRUE(three->isVisible());
    EXPECT_FALSE(n().tubHintHand->isVisible());
    ASSERT_EQ(bath->tubToys().size(), 1u);
    const Sprite* inTub = bath->tubToys().front();
    EXPECT_EQ(inTub->pictureName(), "BathScene/toys/3.png");
    EXPECT_TRUE(bathtest::near(inTub->position(), drop));
    EXPECT_EQ(inTub->zOrder(), 1);
    EXPECT_FLOAT_EQ(inTub->scale(), 1);

    dragToy(2, {600, 900});
    EXPECT_EQ(bath->tubToys().size(), 1u);
    EXPECT_TRUE(panelToy(2)->isVisible());
    EXPECT_EQ(st().draggedToy, nullptr);
}

TEST_F(ToysTest, DraggingAToyOutOfThePanelLeavesTheListWhereItWas) {
    startBath();
    openToyPanel();
    const float listAt = contentY();
    const Vec2 nextToy = h.centreOf(panelToy(2));
    // A quick throw down and left, as a child drags a toy to the tub.
    const Vec2 from = h.centreOf(panelToy(3));
    const Vec2 to{300, from.y - 200};
    h.down(from);
    for (int i = 1; i <= 5; ++i) {
        h.ticks(1);
        h.move(from + (to - from) * (static_cast<float>(i) / 5.f));
        EXPECT_FLOAT_EQ(contentY(), listAt);
    }
    h.up(to);
    EXPECT_FALSE(n().toyScroller->isScrolling());
    h.advance(1);
    EXPECT_FLOAT_EQ(contentY(), listAt);
    EXPECT_TRUE(bathtest::near(h.centreOf(panelToy(2)), nextToy));
    // The list itself still scrolls under a finger that picked no toy.
    const Vec2 gap{h.centreOf(panelToy(3)).x + 60, h.centreOf(panelToy(3)).y};
    h.down(gap);
    h.move(gap + Vec2{0, 60});
    h.up(gap + Vec2{0, 60});
    EXPECT_EQ(st().draggedToy, nullptr);
    EXPECT_NEAR(contentY(), listAt + 60, 1e-3);
}

TEST_F(ToysTest, AFourthToyTakesTheOldestOutOfTheTub) {
    startBath();
    openToyPanel();
    std::vector<engine::RefPtr<Sprite>> made;
    for (int i = 0; i < 4; ++i) {
        dragToy(3, {200.f + 40.f * static_cast<float>(i), toyRow()});
        ASSERT_EQ(st().tubToyCount, i + 1);
        made.emplace_back(bath->tubToys().back());
    }
    ASSERT_EQ(bath->tubToys().size(), 3u);
    EXPECT_EQ(made[0]->parent(), nullptr);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(bath->tubToys()[static_cast<size_t>(i - 1)], made[static_cast<size_t>(i)]);
}

TEST_F(ToysTest, TubToysSwimOppositeWaysInTurnAndLowerOnesAreDrawnInFront) {
    startBath();
    openToyPanel();
    const float row = toyRow();
    dragToy(3, {300, row});
    dragToy(3, {300, row - 50});
    ASSERT_EQ(bath->tubToys().size(), 2u);
    const Sprite* odd = bath->tubToys()[0];
    const Sprite* even = bath->tubToys()[1];
    EXPECT_FALSE(odd->flipX());
    EXPECT_TRUE(even->flipX());
    EXPECT_GT(drawIndex(even), drawIndex(odd));  // lower than the first, so in front of it

    h.advance(10);
    EXPECT_LT(odd->position().x, 300);  // swimming to 0.2 of the width first
    EXPECT_GT(even->position().x, 300);  // and the other to 0.8
    EXPECT_NEAR(odd->position().y, row, 1e-3);
    EXPECT_NE(odd->rotation(), 0);  // rocking

    // Each leg takes 40 to 50 s; at each end the toy turns round and mirrors.
    struct Swim {
        const Sprite* toy;
        float lastX;
        std::vector<std::pair<float, bool>> turns;  // where it turned, and its flip after
    };
    Swim swims[] = {{odd, odd->position().x, {}}, {even, even->position().x, {}}};
    float lastStep[] = {-1, 1};
    for (int tick = 0; tick < 110 * 60; ++tick) {
        h.ticks(1);
        for (int i = 0; i < 2; ++i) {
            const float x = swims[i].toy->position().x;
            const float step = x - swims[i].lastX;
            if (step != 0 && (step > 0) != (lastStep[i] > 0)) {
                swims[i].turns.emplace_back(swims[i].lastX, swims[i].toy->flipX());
                lastStep[i] = step;
            }
            swims[i].lastX = x;
        }
    }
    ASSERT_GE(swims[0].turns.size(), 2u);
    EXPECT_NEAR(swims[0].turns[0].first, 128, 1);
    EXPECT_TRUE(swims[0].turns[0].second);
    EXPECT_NEAR(swims[0].turns[1].first, 512, 1);
    EXPECT_FALSE(swims[0].turns[1].second);
    ASSERT_GE(swims[1].turns.size(), 2u);
    EXPECT_NEAR(swims[1].turns[0].first, 512, 1);
    EXPECT_FALSE(swims[1].turns[0].second);
    EXPECT_NEAR(swims[1].turns[1].first, 128, 1);
    EXPECT_TRUE(swims[1].turns[1].second);
}

TEST_F(ToysTest, TubToysStayBehindTheTrayAndTheToolsHoweverManyCome) {
    startBath();
    openToyPanel();
    const float row = toyRow();
    // Each toy lower than the last, then one higher than all: eight toys in all.
    const float heights[] = {row + 60, row + 40, row + 20, row, row - 20, row - 40, row - 60, row + 80};
    for (float y : heights) {
        SCOPED_TRACE(y);
        dragToy(3, {300, y});
        std::vector<const Sprite*> toys(bath->tubToys().begin(), bath->tubToys().end());
        for (const Sprite* toy : toys) {
            EXPECT_EQ(toy->zOrder(), 1);
            EXPECT_LT(drawIndex(toy), drawIndex(n().tray));
            EXPECT_LT(drawIndex(toy), drawIndex(n().soap));
            EXPECT_LT(drawIndex(toy), drawIndex(n().toothbrush));
        }
        // Back to front from the highest to the lowest.
        std::sort(toys.begin(), toys.end(),
                  [&](const Sprite* a, const Sprite* b) { return drawIndex(a) < drawIndex(b); });
        for (size_t i = 1; i < toys.size(); ++i) EXPECT_GT(toys[i - 1]->position().y, toys[i]->position().y);
    }
    // A toy in the finger is drawn over the tub toys.
    h.down(h.centreOf(panelToy(3)));
    ASSERT_NE(st().draggedToy, nullptr);
    for (const auto& toy : bath->tubToys()) EXPECT_GT(drawIndex(st().draggedToy), drawIndex(toy.get()));
    h.up({600, 900});
}

TEST_F(ToysTest, TouchingATubToySqueezesItWithAToySoundAndAHappyBaby) {
    startBath();
    openToyPanel();
    dragToy(3, {300, toyRow()});
    const Sprite* toy = bath->tubToys().front();
    h.clearRecords();
    h.tap(toy->position());
    h.advance(0.1);
    EXPECT_NEAR(toy->scale(), 0.8f, 1e-4);
    h.advance(0.1);
    EXPECT_NEAR(toy->scale(), 1.0f, 1e-4);
    EXPECT_TRUE(playedSince("sounds/toysound1.mp3") || playedSince("sounds/toysound2.mp3"));
    EXPECT_TRUE(playedSince("sounds/babyhappysound2.mp3"));
    EXPECT_TRUE(rig().happyFace->isVisible());
}

TEST_F(ToysTest, ArrowsScrollTheToysWithinTheirEnds) {
    startBath();
    openToyPanel();
    const Vec2 up = h.centreOf(n().upArrow);
    const Vec2 down = h.centreOf(n().downArrow);
    h.clearRecords();
    h.tap(down);  // already at the lowest offset
    h.advance(0.6);
    EXPECT_FLOAT_EQ(contentY(), -600);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/btnsound.mp3"});
    const float ups[] = {-450, -300, -150, 0, 0};
    for (float expected : ups) {
        h.tap(up);
        h.advance(0.6);
        EXPECT_NEAR(contentY(), expected, 1e-3);
    }
    h.tap(down);
    h.advance(0.6);
    EXPECT_NEAR(contentY(), -150, 1e-3);
}

TEST_F(ToysTest, OkButtonOrPickingUpAToolClosesThePanelAndAnOpenPanelKeepsTheShower) {
    startBath();
    openToyPanel();
    h.down(bath::kShower);
    EXPECT_EQ(n().showerHead->tag(), 0);  // the open panel is in the way
    h.up(bath::kShower);

    h.clearRecords();
    h.tap(h.centreOf(n().okButton));
    EXPECT_EQ(h.effects().front(), "sounds/btnsound.mp3");
    h.advance(0.25);
    EXPECT_FLOAT_EQ(n().toyPanel->scaleY(), 0);

    const Vec2 tools[] = {bath::kSoap, bath::kTowel, bath::kToothbrush, bath::kShampooBottle};
    for (const Vec2& tool : tools) {
        openToyPanel();
        ASSERT_FLOAT_EQ(n().toyPanel->scaleY(), 1);
        h.tap(tool);
        h.advance(0.25);
        EXPECT_FLOAT_EQ(n().toyPanel->scaleY(), 0) << tool.x;
    }
}

TEST_F(ToysTest, ClosingThePanelWhileItOpensLeavesItClosed) {
    startBath();
    drag(bath::kDuck, fingerFor(bath::kTubArea, 37.5f));
    h.advance(0.1);
    h.tap(bath::kSoap);
    h.advance(1);
    EXPECT_FLOAT_EQ(n().toyPanel->scaleY(), 0);
}

}  // namespace
