// The Feed-time screen as it is built: its layout, what differs per baby, the
// crying baby on the floor, and the tools sliding onto the table.
#include <functional>

#include "FeedFixture.h"

namespace {

using engine::Sprite;
using engine::Vec2;
using feedtest::FeedTest;
using kit::Fruit;

// One expected sprite of the layer. The sprite is given as a function of the nodes and not as a
// pointer, because the table is built once and the screen anew for each test.
struct Row {
    const char* name;
    std::function<Sprite*(const FeedNodes&)> node;
    const char* picture;
    Vec2 position;
    int z;
    bool visible;
    uint8_t opacity;
};

// Layer rows of the layout (tools off the left edge until they slide in).
const std::vector<Row>& layerRows() {
    // The tools that slide in start at the mirror image of their place on the table: the bib icon
    // at x -76.8 ends at 76.8, with the same y. The hidden tissue and empty box already stand at
    // the tissue box's final place.
    static const std::vector<Row> rows{
        {"background", [](auto& n) { return n.background; }, "FeedingTime/feeding-time_bg.jpg", {320, 480}, 0, true, 255},
        {"bib icon", [](auto& n) { return n.bibIcon; }, "FeedingTime/bib/panel_bib icon.png", {-76.8f, 75.8f}, 3, true, 255},
        {"dragged bib", [](auto& n) { return n.draggedBib; }, "FeedingTime/bib/bib_big.png", {93.8f, 75.8f}, 3, false, 255},
        {"bib hint hand", [](auto& n) { return n.bibHintHand; }, "CareScene/hand.png", {63.8f, 203.0f}, 4, true, 0},
        {"feeder panel", [](auto& n) { return n.feederPanel; }, "CareScene/feeder_panel.png", {-194.1f, 104.0f}, 3, true, 255},
        {"feeder hint hand", [](auto& n) { return n.feederHintHand; }, "CareScene/hand.png", {194.1f, 277.4f}, 4, true, 0},
        {"tissue", [](auto& n) { return n.tissue; }, "CareScene/tools/tissue paper.png", {587.5f, 71.8f}, 3, false, 255},
        {"tissue box", [](auto& n) { return n.tissueBox; }, "FirstBirthday/panel_tissuebox.png", {-587.5f, 71.8f}, 3, true, 255},
        {"empty tissue box", [](auto& n) { return n.emptyTissueBox; }, "FirstBirthday/panel_tissuebox_empty.png", {587.5f, 71.8f}, 3, false, 255},
        {"cookie panel", [](auto& n) { return n.cookiePanel; }, "FeedingTime/panel_cookies.png", {-309.2f, 68.0f}, 3, true, 255},
        {"backdrop", [](auto& n) { return n.backdrop; }, "dressupscene/blackbg.png", {320, 480}, 4, false, 255},
    };
    return rows;
}

TEST_F(FeedTest, EveryLayerRowStandsWhereTheLayoutPutsIt) {
    // Without seating, the fixture returns right after the build, so nothing has slid in and the
    // baby is still on the floor.
    startFeed(1, false);
    for (const Row& row : layerRows()) {
        SCOPED_TRACE(row.name);
        const Sprite* s = row.node(n());
        // Stops the test here on a missing sprite, since the lines below read through the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->parent(), feed);
        EXPECT_EQ(s->pictureName(), row.picture);
        // Hint hands bob: only their x is fixed.
        EXPECT_FLOAT_EQ(s->position().x, row.position.x);
        // The rows are told apart by the word "hand" in their name, so a new bobbing hand needs
        // that word, and a still sprite must not have it.
        if (std::string(row.name).find("hand") == std::string::npos) {
            EXPECT_FLOAT_EQ(s->position().y, row.position.y);
        }
        EXPECT_EQ(s->zOrder(), row.z);
        EXPECT_EQ(s->isVisible(), row.visible);
        EXPECT_EQ(s->opacity(), row.opacity);
    }
    EXPECT_FLOAT_EQ(n().bibHintHand->rotation(), -130);
    EXPECT_FLOAT_EQ(n().feederHintHand->rotation(), -130);
    // The tools panel waits below the screen, the cookie tray above it.
    EXPECT_FLOAT_EQ(n().toolsPanel->boundingBox().maxY(), 0);
    EXPECT_EQ(n().toolsPanel->zOrder(), 2);
    // The tray's lower edge waits half a tray height above the top of the 960-point screen.
    EXPECT_FLOAT_EQ(n().cookieTray->boundingBox().minY(), 960 + n().cookieTray->contentSize().height / 2);
    EXPECT_FLOAT_EQ(n().cookieTray->boundingBox().minX(), -5);
    EXPECT_EQ(n().cookieTrayOk->parent(), n().cookieTray);
    EXPECT_EQ(n().cookieTrayOk->position(), (Vec2{144.1f, 559.5f}));
    // The size is asserted before the loop indexes the vector, so a missing cookie ends the test
    // and does not read past the end.
    ASSERT_EQ(feed->cookies().size(), 4u);
    // Cookie 1 is the top one, and the heights are measured inside the tray, so they hold wherever
    // the tray is.
    const float ys[] = {486.1f, 356.4f, 225.8f, 96.0f};
    for (int i = 0; i < 4; ++i) {
        const Sprite* cookie = feed->cookies()[static_cast<size_t>(i)];
        EXPECT_EQ(cookie->parent(), n().cookieTray);
        // The tag is the cookie's number, counted from 1, while its index counts from 0; the
        // picture name uses the same number.
        EXPECT_EQ(cookie->tag(), i + 1);
        EXPECT_EQ(cookie->position(), (Vec2{78.8f, ys[i]}));
        EXPECT_EQ(cookie->pictureName(), "FeedingTime/cookies/cookie_" + std::to_string(i + 1) + ".png");
    }
    EXPECT_EQ(n().tissueStain->parent(), n().tissue);
    EXPECT_EQ(n().tissueStain->opacity(), 0);
    EXPECT_EQ(n().milkReadyIcon->parent(), n().feederPanel);
    EXPECT_FALSE(n().milkReadyIcon->isVisible());
    EXPECT_EQ(mp().panel->zOrder(), 5);
    // The panel is closed by a scale of 0 and not by being hidden, as are the fruit chooser, the
    // belt panel and the wish bubble.
    EXPECT_FLOAT_EQ(mp().panel->scale(), 0);
    EXPECT_EQ(feed->bar().frame()->position(), (Vec2{64.0f, 502.1f}));
    EXPECT_EQ(feed->bar().fill()->position(), (Vec2{63.8f, 373.3f}));
    EXPECT_FLOAT_EQ(feed->bar().fill()->scaleY(), 1);
    EXPECT_FALSE(feed->bar().frame()->isVisible());
    EXPECT_EQ(feed->bar().frame()->zOrder(), 9);
    EXPECT_EQ(feed->homeButton().sprite()->position(), (Vec2{59.1f, 798.0f}));
    EXPECT_EQ(feed->homeButton().sprite()->zOrder(), 2);
    // The homes hold the places on the table, not where the tools are now: the feeder panel is
    // still at x -194.1 while its home says 194.1.
    EXPECT_EQ(st().feederHome, (Vec2{194.1f, 104.0f}));
    EXPECT_EQ(st().tissueHome, (Vec2{587.5f, 71.8f}));
    // Fruit: the chooser and the boards closed over the table, the fruit panel off the left edge.
    EXPECT_EQ(feed->fruit().fruitPanel()->position(), (Vec2{-461.9f, 92.0f}));
    EXPECT_EQ(feed->fruit().fruitPanel()->zOrder(), 3);
    EXPECT_EQ(feed->fruitChooser().panel()->zOrder(), 5);
    EXPECT_FLOAT_EQ(feed->fruitChooser().panel()->scale(), 0);
    for (const Fruit fruit : {Fruit::Apple, Fruit::Banana, Fruit::Orange}) {
        EXPECT_EQ(feed->fruit().board(fruit)->zOrder(), 5);
        EXPECT_FALSE(feed->fruit().plate(fruit).isShown());
    }
}

// The high chair's pieces stand in the screen's build order among its own.
TEST_F(FeedTest, TheLayersChildrenDrawInTheBuildOrder) {
    startFeed(1, false);
    const auto& kids = feed->children();
    // The place of a node in the list of children. The list is not sorted by z order: the milk
    // panel at 5 comes before the tissue at 3, so z orders are checked on their own.
    const auto index = [&](const engine::Node* node) { return std::find(kids.begin(), kids.end(), node) - kids.begin(); };
    const engine::Node* order[] = {n().background,  sn().chair,        sn().chairBelt,     rig().body,
                                   sn().trayOnChair, n().toolsPanel,   sn().hintHand,      sn().tray,
                                   sn().beltPanel,   n().bibIcon,      n().feederPanel,    mp().panel,
                                   n().tissue,       feed->fruitChooser().panel(), n().cookiePanel,
                                   feed->wishBubble().bubble(), n().sparkle, n().backdrop,
                                   feed->homeButton().sprite()};
    // Comparing neighbours is enough, since a chain of smaller-than holds for any two of the list.
    // The index printed on failure is that of the later node of the pair.
    for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(index(order[i - 1]), index(order[i])) << i;
    EXPECT_EQ(sn().chair->zOrder(), 1);
    EXPECT_EQ(sn().trayOnChair->zOrder(), 2);
    EXPECT_EQ(sn().tray->zOrder(), 1);
    EXPECT_EQ(sn().beltPanel->zOrder(), 5);
    EXPECT_FLOAT_EQ(sn().beltPanel->scale(), 0);
    // Until the tray is on the chair, the hint points from the baby to the chair.
    EXPECT_TRUE(sn().hintHand->isVisible());
    EXPECT_FALSE(sn().trayOnChair->isVisible());
    // The tray waits off the left edge, with half a point allowed for its right side.
    EXPECT_LT(sn().tray->boundingBox().maxX(), 0.5f);
    EXPECT_TRUE(ss().chairEmpty && ss().trayOff);
}

TEST_F(FeedTest, TheWishBubbleAndItsPicturesWaitClosed) {
    startFeed(1, false);
    const Sprite* b = feed->wishBubble().bubble();
    EXPECT_EQ(b->parent(), feed);
    EXPECT_EQ(b->position(), (Vec2{365.4f, 620.3f}));
    // With this anchor the bubble's position is its lower left corner, so it grows up and to the
    // right from there when it opens.
    EXPECT_EQ(b->anchor(), (Vec2{0, 0}));
    EXPECT_EQ(b->zOrder(), 2);
    EXPECT_FLOAT_EQ(b->scale(), 0);
    // One wish picture inside the bubble. Its place is measured from the bubble's corner, not on
    // the screen.
    struct Icon {
        const Sprite* icon;
        const char* picture;
        Vec2 at;
        int z;
        float scale;
    };
    const Icon icons[] = {
        {n().milkWish, "CareScene/milk/milk bottle_empty.png", {87.0f, 84.4f}, 2, 0.3f},
        {n().tissueWish, "FirstBirthday/panel_tissuebox.png", {83.8f, 93.8f}, 1, 0.77f},
        {n().fruitWish, "momycare/tools/appletable.png", {80.9f, 84.7f}, 0, 0.7f},
        {n().cookieWish, "FeedingTime/cookies/cookie_1.png", {80.9f, 93.8f}, 0, 0.9f},
    };
    for (const Icon& i : icons) {
        SCOPED_TRACE(i.picture);
        EXPECT_EQ(i.icon->parent(), b);
        EXPECT_EQ(i.icon->pictureName(), i.picture);
        EXPECT_EQ(i.icon->position(), i.at);
        EXPECT_EQ(i.icon->zOrder(), i.z);
        EXPECT_FLOAT_EQ(i.icon->scale(), i.scale);
        // Each picture is hidden by itself as well as by the closed bubble. Otherwise opening the
        // bubble would show all four wishes on top of each other.
        EXPECT_FALSE(i.icon->isVisible());
    }
    // No wish has been drawn yet; the number becomes 2 once the tools come in and the milk is
    // wished for.
    EXPECT_EQ(feed->nextWish(), 0);
    // The sparkle waits, with its settings.
    const engine::ParticleSystem* s = n().sparkle;
    EXPECT_EQ(s->position(), (Vec2{320, 430}));
    EXPECT_EQ(s->zOrder(), 4);
    EXPECT_FALSE(s->isActive());
    EXPECT_FLOAT_EQ(s->speed(), 250);
    EXPECT_FLOAT_EQ(s->startSize(), 10);
    EXPECT_FLOAT_EQ(s->endSize(), 40);
    EXPECT_EQ(s->gravity(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(s->life(), 0.5f);
    EXPECT_FLOAT_EQ(s->duration(), 1);
    // Colours are fractions of 1, so channel values out of 255 are divided here to match exactly.
    EXPECT_EQ(s->startColor(), (engine::Color4F{1.f, 20.f / 255.f, 147.f / 255.f, 1.f}));
    EXPECT_EQ(s->endColor(), (engine::Color4F{1.f, 105.f / 255.f, 180.f / 255.f, 1.f}));
}

// What differs per baby: the load event, Jimmy's eyelids, Sophia's higher eyes, the hair pieces.
struct BabyCase {
    // The expectations for one baby. The number also picks the body picture, so it has to agree
    // with the event and the belt panel in the same case.
    int baby;
    const char* event;
    Vec2 eyelids;
    float eyelidScale;
    bool hairPiece;
    const char* beltPanel;
};

constexpr const char* kWhiteBaby = "FirstBirthday/chairbeltminigame/first birthday v2_minigame bg_white baby.png";
constexpr const char* kBlackBaby = "FirstBirthday/chairbeltminigame/first birthday v2_minigame bg_black baby.png";

// Joins the Feed fixture with a parameter, so the test below runs once per baby on a screen of its
// own.
class FeedPerBaby : public FeedTest, public ::testing::WithParamInterface<BabyCase> {};

TEST_P(FeedPerBaby, BuildsTheChosenBabyCryingOnTheFloor) {
    const BabyCase& c = GetParam();
    startFeed(c.baby, false);
    // The whole list is compared, so a second event, or one belonging to another baby, fails as
    // well.
    EXPECT_EQ(h.analytics(), std::vector<std::string>{c.event});
    const kit::BabyRig& r = rig();
    EXPECT_EQ(r.body->pictureName(), "dressupscene/newcharacter/" + std::to_string(c.baby) + "/2.png");
    EXPECT_EQ(r.body->parent(), feed);
    EXPECT_EQ(r.body->position(), kit::HighChairSeating::kBabyHome);
    EXPECT_EQ(r.body->zOrder(), 1);
    EXPECT_FLOAT_EQ(r.body->scale(), 0.825f);
    EXPECT_EQ(r.head->parent(), r.body);
    EXPECT_EQ(r.head->zOrder(), 7);
    EXPECT_EQ(r.head->position(), (Vec2{173.2f, 196.1f}));
    EXPECT_EQ(r.head->anchor(), (Vec2{0.5f, 0}));
    EXPECT_EQ(r.eyelids->position(), c.eyelids);
    EXPECT_FLOAT_EQ(r.eyelids->scale(), c.eyelidScale);
    EXPECT_EQ(n().hairPiece->isVisible(), c.hairPiece);
    EXPECT_EQ(sn().beltPanel->pictureName(), c.beltPanel);
    // Crying: eyes shut and still, the crying mouth, tears on both cheeks, the crying sound.
    EXPECT_EQ(r.eyelids->opacity(), 255);
    // No action may run on the eyelids: a blink would open the eyes in the middle of the crying.
    EXPECT_EQ(r.eyelids->runningActionCount(), 0);
    EXPECT_TRUE(r.surprisedLips->isVisible());
    EXPECT_EQ(r.surprisedLips->parent(), r.head);
    EXPECT_EQ(r.surprisedLips->zOrder(), 3);
    EXPECT_EQ(r.surprisedLips->position(), (Vec2{154.4f, 42.6f}));
    EXPECT_FLOAT_EQ(r.surprisedLips->scale(), 0.875f);
    // The three mouths share the head and nearly the same spot, so the other two must be hidden
    // while the crying one shows.
    EXPECT_FALSE(r.normalLips->isVisible());
    EXPECT_FALSE(r.happyFace->isVisible());
    EXPECT_EQ(n().tears.left->position(), (Vec2{91.0f, 267.2f}));
    EXPECT_EQ(n().tears.right->position(), (Vec2{257.9f, 267.2f}));
    EXPECT_EQ(n().tears.left->zOrder(), 12);
    EXPECT_TRUE(n().tears.left->isActive() && n().tears.right->isActive());
    // The tears are pulled down and outwards, the left ones to the left and the right ones to the
    // right, so the two pulls differ only in the sign of x.
    EXPECT_EQ(n().tears.left->gravity(), (Vec2{-200, -100}));
    EXPECT_EQ(n().tears.right->gravity(), (Vec2{200, -100}));
    EXPECT_EQ(h.audio().loopingEffects(), std::vector<std::string>{"sounds/baby_cry.mp3"});
}

// William is the plain case. Jimmy differs in the eyelid scale and the belt panel, Lola in her
// hair piece, and Sophia in her hair piece and in eyelids that sit 5.3 points higher.
INSTANTIATE_TEST_SUITE_P(Babies, FeedPerBaby,
                         ::testing::Values(BabyCase{1, "BabyWilliam_FeedTime_Load", {152.5f, 97.4f}, 0.875f, false, kWhiteBaby},
                                           BabyCase{2, "BabyJimmy_FeedTime_Load", {152.5f, 97.4f}, 0.88f, false, kBlackBaby},
                                           BabyCase{3, "BabyLola_FeedTime_Load", {152.5f, 97.4f}, 0.875f, true, kWhiteBaby},
                                           BabyCase{4, "BabySophia_FeedTime_Load", {152.5f, 102.7f}, 0.875f, true, kWhiteBaby}));

// The baby's parts in drawing order, with where they stand.
TEST_F(FeedTest, TheBabysPartsDrawInTheirOrder) {
    // Lola is built here, though the places listed below are not tied to her: the head parts that
    // the per-baby test also checks have the same values there.
    startFeed(3, false);
    const kit::BabyRig& r = rig();
    // A part with the node it hangs on; its position is measured in that parent, so body parts and
    // head parts cannot be compared with each other.
    struct Part {
        const engine::Node* node;
        const engine::Node* parent;
        int z;
        Vec2 at;
    };
    // The eye back and the pupils have negative z orders, which puts them below the head's other
    // parts in this table, with the pupils over the eye back.
    const Part parts[] = {
        {sn().shirt, r.body, 1, {178.7f, 150.2f}},         {sn().fastenedBelt, r.body, 1, {178.7f, 149.3f}},
        {sn().middleSupport, r.body, 2, {181.1f, 53.8f}},  {n().bibOnBaby, r.body, 4, {173.4f, 173.0f}},
        {n().bottleInMouth, r.body, 8, {170.4f, 187.4f}}, {r.eyeBack, r.head, -2, {153.9f, 96.0f}},
        {r.pupilPivot, r.head, -1, {158.0f, 104.5f}},     {r.normalLips, r.head, 1, {154.4f, 42.6f}},
        {r.happyFace, r.head, 1, {154.4f, 42.6f}},        {n().foodOnMouth, r.head, 2, {158.9f, 45.6f}},
    };
    for (const Part& p : parts) {
        EXPECT_EQ(p.node->parent(), p.parent);
        EXPECT_EQ(p.node->zOrder(), p.z);
        EXPECT_EQ(p.node->position(), p.at);
    }
    EXPECT_FLOAT_EQ(sn().shirt->scale(), 1.2f);
    // Joined by "or" under one negation: a single visible piece among the three is enough to fail.
    EXPECT_FALSE(sn().fastenedBelt->isVisible() || sn().middleSupport->isVisible() || n().bibOnBaby->isVisible());
    EXPECT_FALSE(n().bottleInMouth->isVisible());
    EXPECT_FLOAT_EQ(n().bottleInMouth->scale(), 0.8f);
    // The bottle is full from the start although it is hidden, so it can be shown at the mouth
    // without being filled first.
    EXPECT_FLOAT_EQ(n().milkLevel->percentage(), 100);
    EXPECT_EQ(n().foodOnMouth->opacity(), 0);
    EXPECT_FLOAT_EQ(n().foodOnMouth->scale(), 0.85f);
    // The shirt and the chair's pieces on the body draw behind the head; the head behind the bottle.
    const auto& body = r.body->children();
    // The same search as for the layer, now in the body's own children, where the head is one
    // child among the clothes and chair pieces.
    const auto index = [&](const engine::Node* node) { return std::find(body.begin(), body.end(), node) - body.begin(); };
    EXPECT_LT(index(sn().shirt), index(r.head));
    EXPECT_LT(index(sn().middleSupport), index(r.head));
    EXPECT_LT(index(r.head), index(n().bottleInMouth));
}

TEST_F(FeedTest, TheToolsSlideOntoTheTableOneByOneAndTheBabyWishesForMilk) {
    startFeed(1, false);
    // Drops what the build recorded, so the effects compared below are those of the tools coming
    // in.
    h.clearRecords();
    // Called directly, without seating the baby, so the waits below are counted from this moment.
    feed->ShowTableTools();
    EXPECT_TRUE(n().sparkle->isActive());
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/task complete task.mp3"});
    h.advance(0.25);
    // The panel has risen from below the screen until its lower edge meets the screen's, before
    // the first tool sets off at 0.5 s.
    EXPECT_FLOAT_EQ(n().toolsPanel->boundingBox().minY(), 0);
    EXPECT_EQ(wishShown(), "milk");
    // The milk is showing already, so this is not the number of the wish on view.
    EXPECT_EQ(feed->nextWish(), 2);
    EXPECT_TRUE(played("sounds/bubleblow.mp3"));
    // A tool with the time it waits before sliding and the place it must reach. The waits are 0.5
    // s apart, in the order the tools come.
    struct Slide {
        const Sprite* tool;
        double wait;
        Vec2 home;
    };
    const Slide slides[] = {
        {n().bibIcon, 0.5, {76.8f, 75.8f}},
        {n().feederPanel, 1.0, {194.1f, 104.0f}},
        {n().cookiePanel, 1.5, {309.2f, 68.0f}},
        {feed->fruit().fruitPanel(), 2.0, {461.9f, 92.0f}},
        {n().tissueBox, 2.5, {587.5f, 71.8f}},
    };
    // The time passed since the tools were called. Each round brings it to 0.35 s after that
    // tool's start.
    double t = 0.25;
    for (const Slide& s : slides) {
        // Looks at the tool twice: 0.05 s before its start, when it must still be off the left
        // edge, and 0.35 s after, when it must be home. For the bib this advances 0.5 - 0.05 -
        // 0.25 = 0.2 s to 0.45 s, then on to 0.85 s; the feeder panel then needs 0.1 s to reach
        // 0.95 s.
        h.advance(s.wait - 0.05 - t);
        EXPECT_LT(s.tool->position().x, 0);
        h.advance(0.4);
        t = s.wait + 0.35;
        EXPECT_EQ(s.tool->position(), s.home);
    }
    // One sound for each of the five tools; the rising panel and the bubble add none of this kind.
    EXPECT_EQ(countPlayed("sounds/tool_comes in-1.mp3"), 5);
    EXPECT_FLOAT_EQ(feed->wishBubble().bubble()->scale(), 1);
}

}  // namespace
