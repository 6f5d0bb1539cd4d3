// Ten minutes of random play on the dress-up screen, driven in-process: the
// screen must not fault, and what it keeps must stay bounded. Stickers are
// the only nodes that come and go (at most fifty stay, thrown and cleared
// ones leave the tree), and photo after photo adds nothing.
#include <random>

#include "DressupFixture.h"
#include "engine/ui/ScrollView.h"

namespace {

using dressuptest::DressupTest;
using engine::Vec2;
using namespace dressup;

class DressupMonkey {
public:
    DressupMonkey(support::ScreenHarness& h, const DressupScene* d, uint64_t seed) : h_(h), d_(d), rng_(seed) {}

    // One gesture, then a pause.
    void gesture() {
        const double pick = uniform();
        if (pick < 0.40) tap(somewhereToTouch());
        else if (pick < 0.60) strokeAnywhere();
        else if (pick < 0.70) dragStickerToTrash();
        else if (pick < 0.80) scrollAStrip();
        else if (pick < 0.90) tap(anywhere());
        else lateFinger();
        h_.ticks(uniform() < 0.9 ? between(0, 20) : between(60, 150));
    }

private:
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    Vec2 jitter(Vec2 p, float by) {
        return {p.x + static_cast<float>(uniform() * 2 - 1) * by, p.y + static_cast<float>(uniform() * 2 - 1) * by};
    }
    // The home button leaves the screen; while the back button stands there it may be tapped.
    bool leaves(Vec2 p) const {
        return d_->homeButton().sprite()->isVisible() && (p - kit::HomeButton::kPosition).length() < 80;
    }
    Vec2 safe(Vec2 p) const { return leaves(p) ? Vec2{p.x + 200, p.y - 200} : p; }
    Vec2 anywhere() { return safe({static_cast<float>(uniform() * 640), static_cast<float>(uniform() * 960)}); }
    static Vec2 centre(const engine::Node* n) { return support::ScreenHarness::centreOf(n); }

    // Where the buttons, items, tools and stickers are right now.
    Vec2 somewhereToTouch() {
        const DressupNodes& n = d_->nodes();
        std::vector<Vec2> spots{kNextButton, kFootball, kLetterBlock, centre(n.cameraButton), centre(n.paintButton),
                                kBackButton, centre(n.eraser), centre(n.arrowButton)};
        for (Vec2 b : kCategoryButtons) spots.push_back(b);
        for (const auto& strip : n.items)
            for (const engine::Sprite* it : strip) spots.push_back(it->convertToWorldSpace({30, 130}));
        for (const engine::Sprite* p : n.pencils) spots.push_back(centre(p));
        for (const engine::Sprite* s : *d_->state().currentShadeSet) spots.push_back(centre(s));
        for (const engine::Sprite* i : n.panelIcons) spots.push_back(centre(i));
        for (const engine::Sprite* i : n.stickerIcons) spots.push_back(i->convertToWorldSpace({45, 140}));
        for (const auto& s : d_->placedStickers()) spots.push_back(s->position());
        return safe(jitter(spots[static_cast<size_t>(between(0, static_cast<int>(spots.size()) - 1))], 6));
    }

    void tap(Vec2 p) {
        h_.down(p);
        h_.ticks(between(0, 5));
        h_.up(p);
    }
    void stroke(Vec2 from, Vec2 to, int moves) {
        h_.down(from);
        for (int k = 1; k <= moves; ++k) {
            const float s = static_cast<float>(k) / static_cast<float>(moves);
            h_.move(safe(jitter(from + (to - from) * s, 4)));
            h_.ticks(1);
        }
        h_.up(safe(to));
    }
    // C++ leaves the order of a call's arguments open, so each draw below is a
    // statement of its own, last argument first: the order the seed was tuned on.
    void strokeAnywhere() {
        const int moves = between(2, 40);
        const Vec2 to = anywhere();
        stroke(anywhere(), to, moves);
    }
    void dragStickerToTrash() {
        const auto& stickers = d_->placedStickers();
        if (stickers.empty()) {
            const int moves = between(2, 10);
            const Vec2 to = anywhere();
            return stroke(somewhereToTouch(), to, moves);
        }
        const Vec2 from = stickers[static_cast<size_t>(between(0, static_cast<int>(stickers.size()) - 1))]->position();
        const Vec2 trash{580, 750};
        const int moves = between(5, 30);
        stroke(safe(from), uniform() < 0.7 ? trash : anywhere(), moves);
    }
    void scrollAStrip() {
        const float y = uniform() < 0.5 ? 60.f : 250.f;
        const Vec2 from{static_cast<float>(100 + uniform() * 440), y};
        const int moves = between(3, 20);
        stroke(from, {from.x + static_cast<float>(uniform() * 400 - 200), y}, moves);
    }
    // A second finger lands while the first is down and lifts before it.
    void lateFinger() {
        const Vec2 first = somewhereToTouch();
        h_.down(first, 1);
        h_.ticks(between(1, 10));
        h_.down(somewhereToTouch(), 2);
        for (int k = between(1, 20); k > 0; --k) {
            h_.move(safe(jitter(first, 40)), 1);
            h_.ticks(1);
        }
        h_.up(first, 2);
        h_.up(first, 1);
    }

    support::ScreenHarness& h_;
    const DressupScene* d_;
    std::mt19937_64 rng_;
};

TEST_F(DressupTest, TenMinutesOfRandomPlayKeepTheScreenBounded) {
    startDressup(3);
    auto fixedPart = [&] { return countNodes() - static_cast<int>(dressup->placedStickers().size()); };
    const int fixed = fixedPart();

    DressupMonkey monkey(h, dressup, 20240602);
    constexpr double kSeconds = 10 * 60;
    constexpr double kCheckEvery = 30;
    const double start = h.time();
    double nextCheck = start + kCheckEvery;
    size_t mostStickers = 0;
    size_t mostActions = 0;
    bool painted = false, dressed = false, paintMode = false;
    while (h.time() < start + kSeconds) {
        monkey.gesture();
        ASSERT_EQ(h.screenName(), "DressupScene");
        mostStickers = std::max(mostStickers, dressup->placedStickers().size());
        mostActions = std::max(mostActions, engine::Director::instance().actionManager().size());
        dressed = dressed || st().dressingFinished;
        paintMode = paintMode || n().backButton->isVisible();
        if (h.time() >= nextCheck) {
            nextCheck += kCheckEvery;
            painted = painted || paintedPixels() > 0;
            EXPECT_EQ(fixedPart(), fixed) << "after " << h.time() << " s";
            EXPECT_LE(dressup->placedStickers().size(), kMaxStickers);
        }
    }
    // Running actions stay a handful per node that moves.
    EXPECT_LT(mostActions, 200u);
    // The run did reach every part of the screen.
    EXPECT_TRUE(dressed);
    EXPECT_TRUE(paintMode);
    EXPECT_TRUE(painted);
    EXPECT_GT(mostStickers, 0u);
    EXPECT_GT(h.hostCalls("addImageToGallery").size(), 0u);
    EXPECT_GT(countPlayed("sounds/trash.mp3"), 0);
}

}  // namespace
