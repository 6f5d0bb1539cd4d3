// The first-birthday screen as it is built: its layout, what differs per
// baby, the tools waiting at scale 0, the cake game closed, and the first
// wish 80 s later whatever the player did.
#include <functional>

#include "BirthdayFixture.h"

namespace {

using namespace birthdaytest;

// One expected node of the layout. The node and its parent are given as functions of the scene
// rather than as pointers, because the table is built once and kept while a test makes its own
// scene. A stored pointer would be left behind with the first scene it was taken from.
struct Row {
    const char* name;
    std::function<engine::Node*(const FirstBirthDayScene&)> node;
    std::function<engine::Node*(const FirstBirthDayScene&)> parent;
    // Compared only if the node turns out to be a Sprite and this text is not empty.
    const char* picture;
    // Measured in the parent's coordinates, so the head's place is relative to the body and a
    // wish's place is relative to the bubble.
    Vec2 position;
    int z;
    // Not the same as being seen: the panels waiting at scale 0 and the flash at opacity 0 both
    // count as visible. Scale and opacity are therefore checked beside it.
    bool visible;
    float scaleX, scaleY;
    uint8_t opacity;
};

// The scene itself, as the expected parent of its top-level nodes. The cast only fits the return
// type that Row asks for; the result is compared as a pointer and not written through.
engine::Node* layer(const FirstBirthDayScene& b) { return const_cast<FirstBirthDayScene*>(&b); }
engine::Node* body(const FirstBirthDayScene& b) { return b.rig().body; }
engine::Node* head(const FirstBirthDayScene& b) { return b.rig().head; }
engine::Node* beltPanel(const FirstBirthDayScene& b) { return b.seating().nodes().beltPanel; }
engine::Node* bubble(const FirstBirthDayScene& b) { return b.wishBubble().bubble(); }
engine::Node* board(const FirstBirthDayScene& b) { return b.nodes().cakeBoard; }
// Makes a lookup for one tool. The enum value is captured by copy, so the returned function stays
// usable after this call, and it doubles as the index into the tools array.
auto tool(Tool t) {
    return [t](const FirstBirthDayScene& b) -> engine::Node* { return b.nodes().tools[static_cast<size_t>(t)]; };
}
// Makes a lookup for one sprite of the high chair. It takes a pointer to the member, not the
// sprite, so the value is read from whichever scene is being tested at that moment.
auto seat(Sprite* kit::HighChairNodes::*member) {
    return [member](const FirstBirthDayScene& b) -> engine::Node* { return b.seating().nodes().*member; };
}

// Rows of the layout as built, for baby 1, before any action has stepped.
const std::vector<Row>& rows() {
    // Built on the first call and shared afterwards. The rows are checked independently, so their
    // order is free, but the names should stay distinct because a failure is reported by name.
    static const std::vector<Row> r{
        {"background", [](auto& b) { return b.nodes().background; }, layer, "FirstBirthday/bg.jpg", {320, 480}, 0, true, 1, 1, 255},
        {"high chair", seat(&kit::HighChairNodes::chair), layer, "FirstBirthday/chair/chair_main.png", {320.6f, 378.1f}, 1, true, 1, 1, 255},
        {"chair belt", seat(&kit::HighChairNodes::chairBelt), layer, "FirstBirthday/chair/seat belt_on chair.png", {317.8f, 489.4f}, 1, true, 1, 1, 255},
        {"body", body, layer, "dressupscene/newcharacter/1/2.png", {141.2f, 92.3f}, 1, true, 0.825f, 0.825f, 255},
        {"party shirt", seat(&kit::HighChairNodes::shirt), body, "FirstBirthday/birthday_v2_shirt new.png", {178.7f, 150.2f}, 1, true, 1.2f, 1.2f, 255},
        {"fastened belt", seat(&kit::HighChairNodes::fastenedBelt), body, "FirstBirthday/chair/first birthday_belt fixed on baby.png", {178.7f, 149.3f}, 1, false, 1, 1, 255},
        {"middle support", seat(&kit::HighChairNodes::middleSupport), body, "FirstBirthday/chair/middle support.png", {181.1f, 53.8f}, 2, false, 1, 1, 255},
        {"head", head, body, "dressupscene/newcharacter/1/1.png", {173.2f, 196.1f}, 3, true, 1, 1, 255},
        {"tray on chair", seat(&kit::HighChairNodes::trayOnChair), layer, "FirstBirthday/chair/tray.png", {314.8f, 357.0f}, 2, false, 1, 1, 255},
        {"seating hint hand", seat(&kit::HighChairNodes::hintHand), layer, "CareScene/hand.png", {148.8f, 44.1f}, 4, true, 1, 1, 255},
        {"tray", seat(&kit::HighChairNodes::tray), layer, "FirstBirthday/chair/tray.png", {-190.f, 100.0f}, 1, true, 1, 1, 255},
        {"belt panel", beltPanel, layer, "FirstBirthday/chairbeltminigame/first birthday v2_minigame bg_white baby.png", {320, 450.4f}, 5, true, 0, 0, 255},
        {"harness", seat(&kit::HighChairNodes::harness), beltPanel, "FirstBirthday/chairbeltminigame/first birthday v2_minigame_belt harness.png", {278.6f, 379.7f}, 3, true, 1, 1, 255},
        {"belt close button", seat(&kit::HighChairNodes::closeButton), beltPanel, "FirstBirthday/chairbeltminigame/close_btn.png", {509.7f, 618.8f}, 1, true, 1, 1, 255},
        {"belt hint hand", seat(&kit::HighChairNodes::beltHand), beltPanel, "CareScene/hand.png", {276.6f, 131.6f}, 5, false, 1, 1, 255},
        {"balloons panel", tool(kBalloonsPanel), layer, "FirstBirthday/birthday_baloons_panel.png", {322.2f, 74.0f}, 2, true, 0, 0, 255},
        {"glasses panel", tool(kGlassesPanel), layer, "FirstBirthday/panel_birthday glasses.png", {188.1f, 97.9f}, 2, true, 0, 0, 255},
        {"glasses drop hint", [](auto& b) { return b.nodes().glassesDropHint; }, layer, "cleaningscene/coldtowel/arrow_icon.png", {324.6f, 616.1f}, 2, false, 1, 1, 255},
        {"hat panel", tool(kHatPanel), layer, "FirstBirthday/panel_hat.png", {70.0f, 76.0f}, 2, true, 0, 0, 255},
        {"hat drop hint", [](auto& b) { return b.nodes().hatDropHint; }, layer, "cleaningscene/coldtowel/arrow_icon.png", {324.6f, 726.1f}, 2, false, 1, 1, 255},
        {"head glasses", [](auto& b) { return b.nodes().headGlasses; }, head, "FirstBirthday/birthday glasses/birthday glasses_1.png", {157.6f, 136.6f}, 2, false, 1, 1, 255},
        {"head hat", [](auto& b) { return b.nodes().headHat; }, head, "FirstBirthday/birthdayhats/birthday hat_2.png", {192.7f, 289.3f}, 2, false, 1.35f, 1.35f, 255},
        {"camera button", [](auto& b) { return b.nodes().cameraButton; }, layer, "dressupscene/cambtn.png", {576, 798}, 2, true, 0.7f, 0.7f, 255},
        {"title text", [](auto& b) { return b.nodes().titleText; }, layer, "mainscene/txt.png", {480, 76.0f}, 2, true, 0.4f, 0.4f, 0},
        {"flash", [](auto& b) { return b.nodes().flash; }, layer, "dressupscene/fad_out_img.png", {320, 480}, 5, true, 640, 960, 0},
        {"home button", [](auto& b) { return b.homeButton().sprite(); }, layer, "common/homebtn.png", {59.1f, 798.0f}, 2, true, 1, 1, 255},
        {"cake panel", tool(kCakePanel), layer, "FirstBirthday/panel_cake.png", {450.2f, 74.0f}, 2, true, 0, 0, 255},
        {"served-cake tray", [](auto& b) { return b.nodes().servedTray; }, layer, "FirstBirthday/cakeminigame/tray_cake.png", {312.2f, 338.9f}, 2, false, 1, 1, 255},
        {"tap to eat", [](auto& b) { return b.nodes().tapToEat; }, layer, "FirstBirthday/tap to eat_text.png", {222.0f, 474.5f}, 5, false, 1, 1, 255},
        {"backdrop", [](auto& b) { return b.nodes().backdrop; }, layer, "dressupscene/blackbg.png", {320, 480}, 3, false, 1, 1, 255},
        {"cake board", board, layer, "FirstBirthday/cakeminigame/bg.png", {321.0f, 455.5f}, 3, false, 1, 1, 255},
        {"cake OK", [](auto& b) { return b.nodes().cakeOk; }, board, "FirstBirthday/cakeminigame/okbtn.png", {564.7f, 683.8f}, 0, true, 1, 1, 255},
        {"eating area", [](auto& b) { return b.nodes().eatingArea; }, layer, "FirstBirthday/cakeminigame/base/1.png", {310.8f, 390.6f}, 3, false, 1.1f, 1.1f, 255},
        {"bite canvas", [](auto& b) { return b.nodes().biteCanvas; }, layer, "", {320, 480}, 4, true, 1, 1, 255},
        {"dragged candle", [](auto& b) { return b.nodes().draggedCandle; }, layer, "FirstBirthday/cakeminigame/candle/candle_1.png", {320, 480}, 3, false, 1, 1, 255},
        {"mouth smear", [](auto& b) { return b.nodes().mouthSmear; }, head, "CareScene/tools/milk on mouth.png", {156.9f, 54.3f}, 2, true, 0.8f, 0.8f, 0},
        {"tissue", [](auto& b) { return b.nodes().tissue; }, layer, "CareScene/tools/tissue paper.png", {577.5f, 77.6f}, 3, false, 1, 1, 255},
        {"tissue box", tool(kTissueBox), layer, "FirstBirthday/panel_tissuebox.png", {577.5f, 77.6f}, 3, true, 0, 0, 255},
        {"empty tissue box", [](auto& b) { return b.nodes().emptyTissueBox; }, layer, "FirstBirthday/panel_tissuebox_empty.png", {577.5f, 77.6f}, 3, false, 1, 1, 255},
        {"wish bubble", bubble, layer, "CareScene/thinking.png", {365.4f, 620.3f}, 2, true, 0, 0, 255},
        {"cake wish", [](auto& b) { return b.nodes().cakeWish; }, bubble, "FirstBirthday/panel_cake.png", {73.8f, 93.8f}, 1, false, 0.77f, 0.77f, 255},
        {"tissue wish", [](auto& b) { return b.nodes().tissueWish; }, bubble, "FirstBirthday/panel_tissuebox.png", {83.8f, 93.8f}, 1, false, 0.77f, 0.77f, 255},
        {"party particles", [](auto& b) { return b.nodes().partyParticles; }, layer, "", {320, 430}, 4, true, 1, 1, 255},
    };
    return r;
}

// The table covers nodes with fixed values. The belts and choosers, which come in arrays, and the
// party table, whose place depends on its picture's height, are checked by hand after the loop.
TEST_F(BirthdayTest, EveryNodeStandsWhereTheLayoutPutsIt) {
    startBirthday(1);
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        engine::Node* node = row.node(*bd);
        // A missing node ends the test here, since the checks below go through the pointer. The
        // EXPECT checks let the loop run on, so one run can report several misplaced nodes.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->parent(), row.parent(*bd));
        // A node that is no Sprite gives null from the cast and skips only the picture check; its
        // parent, place, order, scale and opacity are still compared.
        if (auto* s = dynamic_cast<Sprite*>(node); s && *row.picture) {
            EXPECT_EQ(s->pictureName(), row.picture);
        }
        EXPECT_TRUE(near(node->position(), row.position, 0.01f));
        EXPECT_EQ(node->zOrder(), row.z);
        EXPECT_EQ(node->isVisible(), row.visible);
        EXPECT_FLOAT_EQ(node->scaleX(), row.scaleX);
        EXPECT_FLOAT_EQ(node->scaleY(), row.scaleY);
        EXPECT_EQ(node->opacity(), row.opacity);
    }
    // The rows of the belts: ends, clips at their rotations, straps short.
    const kit::HighChairNodes& c = chair();
    // One angle per belt, shared by its clip and its strap. If only one of the two were turned,
    // the strap would no longer line up with the clip it belongs to.
    const float rotations[] = {0.f, -70.f, 72.5f};
    for (int b = 0; b < 3; ++b) {
        EXPECT_FLOAT_EQ(c.clips[b]->rotation(), rotations[b]);
        EXPECT_FLOAT_EQ(c.straps[b]->rotation(), rotations[b]);
        // The strap starts at 7.5% of its length: one drawn 200 high would show 15.
        EXPECT_FLOAT_EQ(c.straps[b]->scaleY(), 0.075f);
        EXPECT_EQ(c.straps[b]->zOrder(), 0);
        EXPECT_EQ(c.clips[b]->tag(), 0);
    }
    // The third belt end shows its picture mirrored left to right, so position and picture name
    // alone would not reveal a mistake here.
    EXPECT_TRUE(c.beltEnds[2]->flipX());
    // The table waits below the screen.
    EXPECT_FLOAT_EQ(n().partyTable->position().y, -n().partyTable->contentSize().height / 2);
    // The choosers wait shut, their strips scrolled as the layout says.
    const float containerY[] = {-330.f, -230.f, -400.f};
    // containerY is read by chooser index, so its values must stay in the same order as the
    // choosers. A new chooser needs a value of its own, or the loop reads past the end.
    for (int k = 0; k < kChoosers; ++k) {
        const BirthdayChooser& ch = n().choosers[static_cast<size_t>(k)];
        EXPECT_EQ(ch.panel->scale(), 0.f);
        EXPECT_FLOAT_EQ(ch.strip->container()->position().y, containerY[k]);
        EXPECT_TRUE(ch.bottomArrow->flipY());
        // The first icon carries tag 5 and the last tag 1. An icon's place in the vector is
        // therefore not its item number; code that needs the item has to go by the tag.
        EXPECT_EQ(ch.icons.front()->tag(), 5);
        EXPECT_EQ(ch.icons.back()->tag(), 1);
    }
}

// Runs the build once per baby and looks only at the parts that depend on the choice: the load
// event, body picture, hair piece, belt panel, and the resting places of the glasses and hat.
TEST_F(BirthdayTest, TheBabyDiffersOnlyWhereTheBabiesDo) {
    const char* events[] = {"BabyWilliam_BirthDay_Load", "BabyJimmy_BirthDay_Load", "BabyLola_BirthDay_Load",
                            "BabySophia_BirthDay_Load"};
    for (int baby = 1; baby <= 4; ++baby) {
        SCOPED_TRACE(baby);
        // The screen takes its baby from this static value, so it has to be set before the start.
        // It keeps its last value after the test.
        SelectionScene::characterseleted = baby;
        // Forgets the previous baby's load event; without this the second round would find two
        // events where exactly one is expected.
        h.clearRecords();
        ASSERT_TRUE(h.startInTick("FirstBirthDayScene"));
        // Starting again makes a new scene, so bd must be fetched anew before any helper reads
        // through it.
        bd = h.screenAs<FirstBirthDayScene>();
        EXPECT_EQ(h.analytics(), std::vector<std::string>{events[baby - 1]});
        EXPECT_EQ(rig().body->pictureName(), kit::pic("dressupscene/newcharacter/%d/2.png", baby));
        EXPECT_EQ(bd->hairPiece()->isVisible(), baby >= 3);
        EXPECT_EQ(chair().beltPanel->pictureName(),
                  baby == 2 ? "FirstBirthday/chairbeltminigame/first birthday v2_minigame bg_black baby.png"
                            : "FirstBirthday/chairbeltminigame/first birthday v2_minigame bg_white baby.png");
        // The arrays count from 0 and the pictures from 1: glasses[0] goes with picture 1 and
        // hats[1] with picture 2, the ones the layout starts with.
        EXPECT_EQ(n().headGlasses->position(), babyParty(baby).glasses[0]);
        EXPECT_EQ(n().headHat->position(), babyParty(baby).hats[1]);
    }
}

// The baby is never seated here, which the chairEmpty check confirms, so the wish timer cannot
// depend on the seating game having been played.
TEST_F(BirthdayTest, TheFirstWishComesEightySecondsAfterTheBuildEvenWithTheBabyOnTheFloor) {
    startBirthday(3);
    h.advance(79.9);
    EXPECT_EQ(bd->wishBubble().bubble()->scale(), 0.f);
    EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 0);
    // The first 0.1 s reaches the 80 s mark and the other 0.7 s lets the bubble grow to full size.
    // Checking at 80 s exactly would catch it while still growing.
    h.advance(0.1 + 0.7);
    EXPECT_TRUE(n().cakeWish->isVisible());
    EXPECT_FALSE(n().tissueWish->isVisible());
    EXPECT_EQ(bd->wishBubble().bubble()->scale(), 1.f);
    EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 1);
    EXPECT_TRUE(seating().state().chairEmpty);
    // Only a served cake brings the next one.
    h.advance(200);
    // 200 s is more than two further waits of 80 s, so a timer that repeated by itself would have
    // raised the count to 2 or more.
    EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 1);
}

// The pupils move by a fraction of the finger's offset from their pivot: offset over screen size,
// times 15 across and 10 up. A finger 320 right of the pivot and 480 above it would shift them by
// (7.5, 5).
TEST_F(BirthdayTest, TheEyesFollowLessAndComeBackFasterThanOnTheDressupScreen) {
    startBirthday(1);
    const Vec2 far{640, 480};
    h.down({300, 900});
    h.move(far);
    // The expected shift is worked out in the pivot's own space, because that is where the pupils'
    // position is measured; screen coordinates would also count where the head stands.
    const Vec2 p = rig().pupilPivot->convertToNodeSpace(far);
    EXPECT_TRUE(near(rig().pupils->position(), {p.x / 640 * 15, p.y / 960 * 10}, 1e-3f));
    h.up(far);
    // A quarter of a second is all the eyes get to return to the middle after the finger lifts.
    h.advance(0.25);
    EXPECT_TRUE(near(rig().pupils->position(), {0, 0}));
}

// No time is advanced between the tap and the check, so a fade or any other timed change of screen
// would still show the old name here.
TEST_F(BirthdayTest, TheHomeButtonLeavesAtOnceWithoutATransition) {
    startBirthday(1);
    h.tap(kit::HomeButton::kPosition);
    EXPECT_EQ(h.screenName(), "SceneSelection");
    EXPECT_EQ(h.effects().back(), "sounds/btnsound.mp3");
}

}  // namespace

namespace {

using namespace birthdaytest;

// Calls the reaction forty times, sorts each result by how the rig moved, and checks the happy
// count against that. The baby must be seated first, since a hop is measured from the seat point.
TEST_F(BirthdayTest, TheBabysReactionTiltsNodsOrBouncesAndOnlyANodOrBounceMakesItHappy) {
    throwParty(2);
    int tilts = 0, nods = 0, hops = 0;
    for (int i = 0; i < 40; ++i) {
        const int happy = rig().happyCount;
        bd->rotatehead();
        h.advance(0.1);
        // The hop is read after 0.1 s, while the body is more than 5 above the seat. The nod and
        // tilt are read later, at 0.25 s, when the head has reached its furthest point.
        const bool hop = rig().body->position().y > HighChairSeating::kSeatPoint.y + 5;
        h.advance(0.15);
        const float rotation = rig().head->rotation();
        const bool nod = std::abs(rig().head->position().y - (kHeadRest.y - 5)) < 0.01f;
        // The inner abs accepts a tilt to either side: -10 and 10 both give a difference of 0.
        const bool tilt = std::abs(std::abs(rotation) - 10.f) < 0.01f;
        // Exactly one movement per call. A sum of 0 means no reaction was seen, and 2 means two
        // were mixed.
        EXPECT_EQ(int(hop) + int(nod) + int(tilt), 1) << i;
        EXPECT_EQ(rig().happyCount, happy + (hop || nod ? 1 : 0)) << i;
        tilts += tilt;
        nods += nod;
        hops += hop;
        // Waits until the movement is over. The checks that follow make sure nothing adds up from
        // call to call, which would also spoil the measuring in the next round.
        h.advance(1.0);
        EXPECT_FLOAT_EQ(rig().head->rotation(), 0.f);
        EXPECT_TRUE(near(rig().head->position(), kHeadRest, 0.01f));
        EXPECT_TRUE(near(rig().body->position(), HighChairSeating::kSeatPoint, 0.01f));
    }
    // Each kind must turn up at least once in the forty calls; otherwise its part of the checks
    // above would have passed without being exercised.
    EXPECT_GT(tilts, 0);
    EXPECT_GT(nods, 0);
    EXPECT_GT(hops, 0);
}

}  // namespace
