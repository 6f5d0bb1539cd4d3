// Ten minutes of random play on the doctor-care screen, driven in-process:
// the screen must not fault, and what it keeps must stay bounded (three cream
// blobs and the rubbing hand at most; germ boards rebuilt again and again
// leave nothing behind).
#include "DoctorFixture.h"
#include "support/RandomFingers.h"

namespace {

using doctortest::DoctorTest;
using engine::Vec2;

class DoctorMonkey : support::RandomFingers {
public:
    DoctorMonkey(support::ScreenHarness& h, const CleaningScene* doc, uint64_t seed)
        : RandomFingers(h, seed), doc_(doc) {}

    void gesture() {
        const double pick = uniform();
        if (pick < 0.45) useTool();
        else if (pick < 0.75) tap(uniform() < 0.7 ? somewhereToTouch() : anywhere());
        else if (pick < 0.9) dragAnywhere(between(3, 60));
        else lateFinger([this] { return somewhereToTouch(); });
        h_.ticks(uniform() < 0.85 ? between(0, 20) : between(60, 240));
    }

private:
    static Vec2 world(const engine::Node* n) { return n->parent()->convertToWorldSpace(n->position()); }

    // The tools, the grid's bottles and close button, the spots and the germs.
    Vec2 somewhereToTouch() {
        const CleaningNodes& n = doc_->nodes();
        std::vector<Vec2> spots{doctor::kThermometer, doctor::kColdTowel, doctor::kSyrupPanel, doctor::kCreamTube,
                                doctor::kMagnifier, doctor::kTissue,
                                n.syrupGrid->convertToWorldSpace(doctor::kGridCloseInGrid)};
        for (const auto& bottle : doc_->gridBottles())
            spots.push_back(n.syrupGrid->convertToWorldSpace(bottle->position()));
        for (const engine::Sprite* s : n.spots) spots.push_back(world(s));
        for (int i = 0; i < 6; ++i)
            for (const auto& germ : doc_->germs()) spots.push_back(n.germsBoard->convertToWorldSpace(germ->position()));
        return jitter(pickFrom(spots), 10);
    }
    // A tool taken where it lies and carried to where it does something.
    void useTool() {
        const CleaningNodes& n = doc_->nodes();
        const Vec2 grip = doctor::kToolGrip;
        const Vec2 spot = world(n.spots[static_cast<size_t>(between(0, 2))]);
        const Vec2 mouth = world(doc_->rig().surprisedLips);
        const std::pair<Vec2, Vec2> plays[] = {
            {doctor::kThermometer, n.armTarget->position() + Vec2{111, -11}},
            {doctor::kColdTowel, doctor::kForeheadTowel - grip},
            {doctor::kSyrupPanel, mouth - grip},
            {doctor::kCreamTube, spot - doctor::kTubeTip},
            {doctor::kMagnifier, doc_->state().mouthPoint - grip},
            {doctor::kTissue, doctor::kRunnyNose - doctor::kTissueGrip},
            {spot, spot},
            {somewhereToTouch(), anywhere()},
        };
        const auto& play = plays[between(0, 7)];
        const int moves = between(3, 40);
        const Vec2 to = jitter(play.second, 12);
        drag(jitter(play.first, 6), to, moves);
    }

    const CleaningScene* doc_;
};

TEST_F(DoctorTest, TenMinutesOfRandomPlayKeepTheScreenBounded) {
    startDoctor(4);
    // The blobs, the rubbing hand and the bursts of the current board are all the screen adds.
    const int fixed = countNodes();
    DoctorMonkey monkey(h, doc, 20240602);
    constexpr double kSeconds = 10 * 60;
    const double start = h.time();
    double nextCheck = start + 30;
    int mostNodes = 0;
    bool cured = false;
    while (h.time() < start + kSeconds) {
        monkey.gesture();
        ASSERT_EQ(h.screenName(), "CleaningScene");
        mostNodes = std::max(mostNodes, countNodes());
        cured = cured || !doc->isSick();
        if (h.time() >= nextCheck) {
            nextCheck += 30;
            EXPECT_LE(countNodes(), fixed + 3 + 1 + doctor::kGermsPerGame) << "after " << h.time() << " s";
            EXPECT_LE(doc->creamBlobs().size(), 3u);
            EXPECT_LE(doc->germs().size(), 9u);
            EXPECT_LE(looping().size(), 3u);  // crying or the germs' jump, and a rub
        }
    }
    EXPECT_LE(mostNodes, fixed + 3 + 1 + doctor::kGermsPerGame);
    // The run reached the busy parts of the screen.
    EXPECT_TRUE(cured);
    EXPECT_GT(countPlayed("sounds/doctor care_mouth germs_twang jump.mp3"), 0);
    EXPECT_GT(countPlayed("sounds/doctor care_mouth germs_kill sound 1.mp3"), 0);
    EXPECT_GT(countPlayed("sounds/level 2_cream sound.mp3"), 0);
    EXPECT_GT(countPlayed("sounds/doctor care_nose blow.mp3"), 0);
}

}  // namespace
