// The coloured floating bubbles: the endless timer, their rise and end, their
// colours, and popping them into the explosion.
#include "BathFixture.h"
#include "engine/media/ParticleSystem.h"

namespace {

using bathtest::BathTest;
using engine::Color3B;
using engine::Vec2;

// Matches by address, so the tests hold a RefPtr to their bubble: it stays alive after the screen
// drops it, and no newer bubble can take its address and match by mistake.
bool inList(const BathScene* bath, const engine::Node* bubble) {
    const auto& list = bath->floatingBubbles();
    return std::any_of(list.begin(), list.end(), [bubble](const auto& b) { return b.get() == bubble; });
}

TEST_F(BathTest, ABubbleRisesFromBelowEveryTwoSecondsForTenSeconds) {
    startBath(1, false);
    ASSERT_EQ(bath->floatingBubbles().size(), 1u);
    const engine::RefPtr<engine::Sprite> first = bath->floatingBubbles().front();
    const Vec2 start = first->position();
    EXPECT_EQ(first->parent(), bath);
    EXPECT_EQ(first->zOrder(), 2);
    EXPECT_FLOAT_EQ(first->scale(), 0.2f);
    EXPECT_FLOAT_EQ(start.y, -first->contentSize().height);
    EXPECT_GE(start.x, 64.f);
    EXPECT_LE(start.x, 640.f);

    h.advance(5);
    // The rise is even over its 10 s: after 5 s the bubble has covered half of 960 + 200 points,
    // 580 above its start.
    EXPECT_NEAR(first->position().y, start.y + (960.f + 200.f) / 2, 0.01f);
    EXPECT_EQ(first->position().x, start.x);
    // Bubbles set off at 0, 2 and 4 s, and none of them has reached its end yet.
    EXPECT_EQ(bath->floatingBubbles().size(), 3u);

    // This brings the total to 10.05 s, just past the end of the 10 s rise.
    h.advance(5.05);
    EXPECT_FALSE(inList(bath, first.get()));
    EXPECT_EQ(first->parent(), nullptr);

    // The timer never stops, and the bubbles never pile up.
    for (int i = 0; i < 60; ++i) {
        h.advance(1);
        // A 10 s life with a new bubble every 2 s keeps five alive; a sixth shows when a new one
        // arrives before the oldest is gone.
        EXPECT_GE(bath->floatingBubbles().size(), 5u);
        EXPECT_LE(bath->floatingBubbles().size(), 6u);
    }
    for (const auto& b : bath->floatingBubbles()) {
        const Color3B c = b->color();
        // Lightening adds 30 to each channel and stops at 255, so even a channel that was 0 ends
        // at 30 or more.
        EXPECT_GE(std::min({c.r, c.g, c.b}), 30);
    }
}

TEST_F(BathTest, PoppingABubbleColoursTheExplosionThereAndTheBubbleBursts) {
    startBath();
    const engine::RefPtr<engine::Sprite> bubble = bath->floatingBubbles().front();
    // Position, colour and scale are copied before the tap, because popping changes the bubble's
    // scale.
    const Vec2 p = bubble->position();
    const Color3B c = bubble->color();
    const float scale = bubble->scale();
    h.tap(p);

    const engine::ParticleSystem* explosion = n().explosion;
    EXPECT_TRUE(explosion->isActive());
    EXPECT_TRUE(bathtest::near(explosion->position(), p));
    // Byte channels become fractions of 255, so 51 gives 0.2; alpha is full whatever the bubble's
    // own opacity.
    const engine::Color4F expected{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f};
    EXPECT_EQ(explosion->startColor(), expected);
    EXPECT_EQ(explosion->endColor(), expected);

    h.advance(0.2);
    EXPECT_FLOAT_EQ(bubble->scale(), scale + 0.25f);
    EXPECT_EQ(bubble->position(), p);  // it stopped rising
    EXPECT_GT(explosion->particleCount(), 0);
    // The growth fills the whole 0.2 s, and the bubble leaves the list and its parent on the tick
    // after it.
    h.ticks(1);
    EXPECT_FALSE(inList(bath, bubble.get()));
    EXPECT_EQ(bubble->parent(), nullptr);
    EXPECT_TRUE(playedSince("sounds/baby bath_bubble pop 1.mp3") || playedSince("sounds/baby bath_bubble pop 2.mp3"));
}

TEST_F(BathTest, ABubbleTappedAgainWhileItPopsPopsOnce) {
    startBath();
    const engine::RefPtr<engine::Sprite> bubble = bath->floatingBubbles().front();
    const Vec2 p = bubble->position();
    const float scale = bubble->scale();
    const double t0 = h.time();
    h.tap(p);
    // A child mashing the bubble: eleven more taps over its 0.2 s pop.
    for (int i = 1; i <= 11; ++i) {
        h.ticks(1);
        // The repeat taps land one point off, so one that restarted the explosion would also move
        // it away from p.
        h.tap(p + Vec2{1, 1});
    }
    EXPECT_TRUE(bathtest::near(n().explosion->position(), p));
    h.advance(0.5);
    EXPECT_EQ(bubble->parent(), nullptr);
    // A second pop would have added another 0.25 to the scale.
    EXPECT_FLOAT_EQ(bubble->scale(), scale + 0.25f);
    std::vector<double> pops;
    for (const auto& e : h.timedEffects())
        if (e.file.rfind("sounds/baby bath_bubble pop", 0) == 0) pops.push_back(e.time - t0);
    ASSERT_EQ(pops.size(), 1u);
    // The sound belongs to the end of the growth, 0.2 s after the first tap, not to the tap
    // itself.
    EXPECT_NEAR(pops[0], 0.2, 1e-9);
}

TEST_F(BathTest, QuickPopsRestartTheOneExplosionAtTheLatestTouch) {
    startBath();
    h.advance(2);
    ASSERT_GE(bath->floatingBubbles().size(), 2u);
    // Both bubbles are taken out by reference before any tap, since indexes into the list shift
    // once a popped bubble leaves it.
    const engine::RefPtr<engine::Sprite> a = bath->floatingBubbles()[0];
    const engine::RefPtr<engine::Sprite> b = bath->floatingBubbles()[1];
    h.tap(a->position());
    // Two ticks are far less than the 0.2 s pop, so the first bubble is still bursting when the
    // second is tapped.
    h.ticks(2);
    h.tap(b->position());
    EXPECT_TRUE(bathtest::near(n().explosion->position(), b->position()));
    const Color3B c = b->color();
    EXPECT_EQ(n().explosion->startColor(), (engine::Color4F{c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f}));
    int systems = 0;
    // A std::function gives the lambda a name it can call itself by, to walk the whole tree.
    std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
        if (std::string_view(node->kind()) == "Particles") ++systems;
        for (const engine::Node* child : node->children()) walk(child);
    };
    walk(h.scene());
    EXPECT_EQ(systems, 2);  // the water and the one explosion
    h.advance(0.3);
    EXPECT_FALSE(inList(bath, a.get()));
    EXPECT_FALSE(inList(bath, b.get()));
}

struct LightCase {
    Color3B dark;
    Color3B light;
};

TEST_F(BathTest, LightColoursAreThirtyBrighterAndDarkOnesAddUpToMoreThan250) {
    startBath(1, false);
    // The first case is a plain +30; in the others 226 + 30 would be 256 and is cut to 255, while
    // 225 + 30 reaches 255 exactly.
    const LightCase cases[] = {{{10, 20, 30}, {40, 50, 60}},
                               {{250, 226, 0}, {255, 255, 30}},
                               {{225, 224, 255}, {255, 254, 255}}};
    for (const LightCase& lc : cases) EXPECT_EQ(BathScene::generateLightColorFrom(lc.dark), lc.light);
    // The three generators are random, so their ranges are checked over 200 draws each.
    for (int i = 0; i < 200; ++i) {
        const Color3B c = bath->generateDarkColor();
        EXPECT_GT(c.r + c.g + c.b, 250);
        const Vec2 p = bath->getrandompoint();
        EXPECT_GE(p.x, 64.f);
        EXPECT_LT(p.x, 640.f);
        EXPECT_FLOAT_EQ(p.y, -64.f);  // just below the bottom edge: the bubble picture's height
        const float s = bath->GetRandomScale();
        EXPECT_GE(s, 0.5f);
        EXPECT_LT(s, 2.0f);
    }
}

}  // namespace
