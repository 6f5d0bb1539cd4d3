// Ten minutes of random play on the first-birthday screen, driven in-process:
// the screen must not fault, and what it keeps must stay bounded while
// balloons, candles, cakes, glasses and hats are made again and again.
#include "BirthdayFixture.h"
#include "support/RandomFingers.h"

namespace {

using namespace birthdaytest;

class BirthdayMonkey : support::RandomFingers {
public:
    BirthdayMonkey(support::ScreenHarness& h, const FirstBirthDayScene* b, uint64_t seed) : RandomFingers(h, seed), b_(b) {}

    // One gesture, then a pause.
    void gesture() {
        const double pick = uniform();
        if (pick < 0.30) tap(somewhereToTouch());
        else if (pick < 0.45) dragSomewhere(2, 40, [this] { return anywhere(); });
        else if (pick < 0.52) holdSomewhere();
        else if (pick < 0.60) dragSomewhere(3, 30, [this] { return somewhereToTouch(); });
        else if (pick < 0.68) seatingStep();
        else if (pick < 0.90) partyStep();
        else if (pick < 0.95) lateFinger([this] { return somewhereToTouch(); });
        else tap(anywhere());
        h_.ticks(uniform() < 0.9 ? between(0, 20) : between(60, 150));
    }

private:
    static Vec2 centre(const engine::Node* n) { return support::ScreenHarness::centreOf(n); }

    // Where the seating, the tools, the choosers, the cake game and the balloons are right now.
    Vec2 somewhereToTouch() {
        const BirthdayNodes& n = b_->nodes();
        const kit::HighChairNodes& c = b_->seating().nodes();
        std::vector<Vec2> spots{kCameraButton, centre(c.closeButton), centre(c.tray), centre(b_->rig().body),
                                BirthdayTest::onServedCakePoint(), kServedCake};
        for (const Sprite* clip : c.clips) spots.push_back(centre(clip));
        for (const Sprite* t : n.tools) spots.push_back(centre(t));
        for (const BirthdayChooser& ch : n.choosers) {
            for (const Sprite* icon : ch.icons)
                spots.push_back(icon->convertToWorldSpace({icon->contentSize().width * 0.75f, icon->contentSize().height / 2}));
            spots.insert(spots.end(), {centre(ch.ok), centre(ch.topArrow), centre(ch.bottomArrow)});
        }
        for (const Sprite* s : n.cakeButtons) spots.push_back(centre(s));
        for (const Sprite* s : *b_->state().currentIcons) spots.push_back(centre(s));
        spots.push_back(centre(n.cakeOk));
        if (n.dropArea) spots.push_back(centre(n.dropArea));
        if (n.wornGlasses) spots.push_back(centre(n.wornGlasses));
        spots.push_back(design(n.mouthSmear));
        for (const auto& balloon : b_->placedBalloons()) spots.push_back(balloon->position());
        return jitter(pickFrom(spots), 6);
    }
    static Vec2 design(const engine::Node* node) { return node->parent()->convertToWorldSpace(node->position()); }

    // C++ leaves the order of a call's arguments open, so each draw is a
    // statement of its own, last argument first: the order the seed was tuned on.
    void dragSomewhere(int fewest, int most, const std::function<Vec2()>& to) {
        const int moves = between(fewest, most);
        const Vec2 end = to();
        drag(somewhereToTouch(), end, moves);
    }
    void holdSomewhere() {
        const int ticks = between(10, 150);
        hold(somewhereToTouch(), ticks);
    }
    void hold(Vec2 p, int ticks) {
        down(p);
        h_.ticks(ticks);
        h_.up(p);
    }
    // What a child does to get the party going: the baby into the chair, a
    // belt held, the tray onto the chair.
    void seatingStep() {
        const kit::HighChairNodes& c = b_->seating().nodes();
        const kit::HighChairState& s = b_->seating().state();
        if (s.chairEmpty) return drag(HighChairSeating::kBabyHome, HighChairSeating::kSeatPoint, between(3, 20));
        if (!s.leftBeltDone) {
            const int belt = !s.midBeltDone ? 0 : !s.rightBeltDone ? 1 : 2;
            return hold(centre(c.clips[static_cast<size_t>(belt)]), between(30, 140));
        }
        if (s.trayOff) return drag(b_->seating().trayHome(), HighChairSeating::kTrayOnChair, between(3, 20));
        // Then: a wipe of the mouth with the tissue.
        const Vec2 mouth = design(b_->nodes().mouthSmear) - kTissueHandOffset;
        down(centre(b_->nodes().tools[kTissueBox]));
        for (int k = between(5, 60); k > 0; --k) {
            h_.move(jitter(mouth, 5));
            h_.ticks(1);
        }
        h_.up(mouth);
    }
    // What a child does at the party: glasses or a hat carried onto the baby,
    // something taken out of an open chooser, a candle put on the cake.
    void partyStep() {
        const BirthdayNodes& n = b_->nodes();
        const double pick = uniform();
        if (n.cakeBoard->isVisible()) {
            if (pick < 0.06) return tap(centre(n.cakeOk));
            if (pick < 0.15) return tap(centre(n.cakeButtons[static_cast<size_t>(between(0, kCakeKinds - 1))]));
            if (b_->state().currentCategory != kCandles || pick < 0.2)
                return tap(centre((*b_->state().currentIcons)[static_cast<size_t>(between(0, kCakeKinds - 1))]));
            if (n.dropArea) {
                const int moves = between(3, 15);
                const Vec2 to = jitter(centre(n.dropArea), 60);
                drag(centre(n.candleIcons[static_cast<size_t>(between(0, kCakeKinds - 1))]), to, moves);
            }
            return;
        }
        if (pick < 0.1) return tap(centre(n.tools[kCakePanel]));
        if (pick < 0.25) return drag(centre(n.tools[kGlassesPanel]), design(n.headGlasses) + Vec2{75, -75}, between(3, 20));
        if (pick < 0.4) return drag(centre(n.tools[kHatPanel]), design(n.headHat) + Vec2{75, -75}, between(3, 20));
        for (const BirthdayChooser& ch : n.choosers) {
            if (ch.panel->scaleY() < 1.f) continue;
            const Sprite* icon = ch.icons[static_cast<size_t>(between(0, kChoices - 1))];
            const Vec2 at = icon->convertToWorldSpace({icon->contentSize().width * 0.75f, icon->contentSize().height / 2});
            const int moves = between(3, 30);
            return drag(at, {static_cast<float>(40 + uniform() * 400), static_cast<float>(200 + uniform() * 600)}, moves);
        }
        tap(centre(n.tools[kBalloonsPanel]));
    }

    const FirstBirthDayScene* b_;
};

TEST_F(BirthdayTest, TenMinutesOfRandomPlayKeepTheScreenBounded) {
    startBirthday(4);
    // Everything but what comes and goes stays as built: the cake being made
    // (with its cream and candles), the balloons (those floating away too), a
    // carried pair of glasses and hat, and a pair and hat waiting to land.
    auto fixedPart = [&] {
        int balloons = 0;
        for (const engine::Node* child : bd->children()) {
            const auto* s = dynamic_cast<const Sprite*>(child);
            balloons += s && s->pictureName().starts_with("FirstBirthday/baloons/balloon_0");
        }
        const int waiting = (n().wornGlasses && n().wornGlasses != n().headGlasses) + (n().wornHat && n().wornHat != n().headHat);
        return countNodes() - support::countNodes(n().cake) - balloons - (n().draggedGlasses != nullptr) -
               (n().draggedHat != nullptr) - waiting;
    };
    const int fixed = fixedPart();
    const int built = countNodes();
    const int bound = built + static_cast<int>(kMaxBalloons) + 6 + 2 * static_cast<int>(kMaxCandles) + 4;

    BirthdayMonkey monkey(h, bd, 99);
    constexpr double kSeconds = 10 * 60;
    constexpr double kCheckEvery = 30;
    const double start = h.time();
    double nextCheck = start + kCheckEvery;
    int mostNodes = 0;
    size_t mostActions = 0, mostBalloons = 0;
    bool partied = false, served = false, glasses = false, hat = false;
    int mostCandles = 0;
    while (h.time() < start + kSeconds) {
        monkey.gesture();
        ASSERT_EQ(h.screenName(), "FirstBirthDayScene");
        mostActions = std::max(mostActions, engine::Director::instance().actionManager().size());
        mostBalloons = std::max(mostBalloons, bd->placedBalloons().size());
        mostCandles = std::max(mostCandles, bd->plantedCandles());
        partied = partied || !seating().state().trayOff;
        served = served || st().cakeReady;
        glasses = glasses || (n().wornGlasses && n().wornGlasses->isVisible());
        hat = hat || (n().wornHat && n().wornHat->isVisible());
        if (h.time() >= nextCheck) {
            nextCheck += kCheckEvery;
            mostNodes = std::max(mostNodes, countNodes());
            EXPECT_EQ(fixedPart(), fixed) << "after " << h.time() << " s";
            EXPECT_LE(countNodes(), bound) << "after " << h.time() << " s";
        }
    }
    EXPECT_LE(bd->placedBalloons().size(), kMaxBalloons);
    EXPECT_LE(bd->plantedCandles(), static_cast<int>(kMaxCandles));
    EXPECT_LT(mostActions, 400u);
    // The run did reach every part of the screen.
    EXPECT_TRUE(partied);
    EXPECT_TRUE(served);
    EXPECT_TRUE(glasses);
    EXPECT_TRUE(hat);
    EXPECT_GT(mostBalloons, 0u);
    EXPECT_GT(mostCandles, 0);
    EXPECT_GT(countPlayed("sounds/birthday_cake bite.wav"), 0);
    EXPECT_GT(countPlayed("sounds/birthday_balloons_pop1.mp3"), 0);
    EXPECT_GT(h.hostCalls("addImageToGallery").size(), 0u);
    RecordProperty("most_nodes", mostNodes);
    RecordProperty("most_actions", static_cast<int>(mostActions));
    RecordProperty("most_balloons", static_cast<int>(mostBalloons));
    RecordProperty("most_candles", mostCandles);
    RecordProperty("bites", countPlayed("sounds/birthday_cake bite.wav"));
    RecordProperty("photos", static_cast<int>(h.hostCalls("addImageToGallery").size()));
    RecordProperty("built", built);
}

}  // namespace
