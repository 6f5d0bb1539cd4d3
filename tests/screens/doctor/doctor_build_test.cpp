// The doctor-care screen as it is built: every node in its order and place,
// what differs per baby, the start (pop-in, tools usable at 2.5 s, the first
// wish at 5 s, the nose at 8 s), the eyes, the happy reaction and the home button.
#include <functional>

#include "DoctorFixture.h"
#include "engine/core/Director.h"
#include "engine/media/ParticleSystem.h"

namespace {

using doctortest::DoctorTest;
using engine::Sprite;
using engine::Vec2;

// What a child shows: its picture, particle file or text; "box" for hit boxes.
std::string shown(const engine::Node* node) {
    // A blank sprite has no picture to name, so it reports "box"; the thermometer tip and the arm
    // target appear that way in the lists below. A node that is no sprite, particle system or
    // label falls through to its kind.
    if (const auto* s = dynamic_cast<const Sprite*>(node)) return s->isBlank() ? "box" : s->pictureName();
    if (const auto* p = dynamic_cast<const engine::ParticleSystem*>(node)) return p->file();
    if (const auto* l = dynamic_cast<const engine::Label*>(node)) return "label " + l->text();
    return node->kind();
}
// Lists direct children only, in the order children() returns them. That order is the build order
// and not the z order: the layer list below has the thermometer panel (z 3) ahead of the tissue
// box (z 0).
std::vector<std::string> childrenShown(const engine::Node* node) {
    std::vector<std::string> out;
    for (const engine::Node* c : node->children()) out.push_back(shown(c));
    return out;
}

TEST_F(DoctorTest, LayerAndBodyHoldEveryNodeInBuildOrder) {
    // Baby 3 puts its number into several picture paths, so the lists also prove that the chosen
    // baby reaches them. A wait of 0 looks at the screen before any tool has popped in.
    startDoctor(3, 0);
    // The same picture serves the towel in the tool row, the one laid on the forehead and the one
    // in the wish bubble, hence one constant used several times.
    const std::string towel = "cleaningscene/coldtowel/doctor scene_wet towel.png";
    const std::string arrow = "cleaningscene/coldtowel/arrow_icon.png";
    // The vectors are compared whole, so an added, missing or swapped node fails the test. A new
    // node on the layer needs its entry here at the position where it is built. The lone "box" is
    // the arm target; the thermometer's own hit box is a child of the thermometer and is checked
    // further down.
    const std::vector<std::string> layer{
        "CareScene/bg.jpg", "character/3.png", "CareScene/thinking.png", "CareScene/table.png",
        "cleaningscene/thermometer/doctor care_thermo new_panel.png",
        "cleaningscene/thermometer/doctor care_thermo new_in hand.png", "box",
        "cleaningscene/thermometer/theromscale.png", "cleaningscene/thermometer/thermobar.png",
        "cleaningscene/thermometer/bandich_mark.png",
        "cleaningscene/thermometer/doctor care_thermo digital number bg.png",
        "cleaningscene/rashcream/rash_cream closed.png", "cleaningscene/rashcream/rash_cream open.png",
        "cleaningscene/tissue/nosey_drop.png", "cleaningscene/tissue/tissue paper_picked.png",
        "cleaningscene/tissue/tissue box_filled.png", "cleaningscene/tissue/tissue box_empty.png", towel, towel,
        arrow, "dressupscene/blackbg.png", "cleaningscene/syrup/grid/syrup minigame_bg.png",
        "cleaningscene/syrup/apple/syrup bottle.png", "cleaningscene/syrup/apple/syrup bottle_only.png",
        "cleaningscene/syrup/apple/dropper_filled.png", arrow, "cleaningscene/syrup/syrupbottle_panel.png",
        "common/bar/1.png", "common/bar/2.png", "partical/pop.plist", "common/homebtn.png",
        "cleaningscene/choclateparticle.plist", "germsminigame/magnifying_tool.png",
        "cleaningscene/magnifying glass_panel.png", "germsminigame/JumpingInsect_minigame_bg.png",
        "common/bar/1.png"};
    EXPECT_EQ(childrenShown(doc), layer);

    const std::string water = "BathScene/particle/water.plist";
    // Two nodes on the body use this picture, the surprised lips and the crying mouth. They also
    // share one position, so which mouth shows is a matter of visibility alone.
    const std::string open = "BathScene/character/3/lipssurprise.png";
    const std::string wound = "cleaningscene/rashcream/wound.png";
    const std::vector<std::string> body{
        "CareScene/diapper/baby care_diaper small.png", "character/expression/happy/3.png",
        "BathScene/character/eyeback.png", "BathScene/character/dot.png", "BathScene/character/eyes/3.png",
        "BathScene/character/3/lipsnormal.png", "character/baby care scn_v2_baby lola_body_hair patch.png", water,
        water, open, open, wound, wound, wound, arrow, arrow, arrow,
        "cleaningscene/coldtowel/DoctorKids_level 3_red forehead.png",
        "cleaningscene/doctor scene_mouth with germs.png"};
    EXPECT_EQ(childrenShown(rig().body), body);

    // The bubble holds all three wishes from the start, in the order thermometer, towel, syrup. A
    // wish is shown by making one of these children visible.
    EXPECT_EQ(childrenShown(doc->wish().bubble()),
              (std::vector<std::string>{"cleaningscene/thermometer/doctor care_thermo new_panel.png", towel,
                                        "cleaningscene/syrup/syrupbottle_panel.png"}));
    EXPECT_EQ(childrenShown(n().thermometer), std::vector<std::string>{"box"});
    EXPECT_EQ(childrenShown(n().digitPanel), std::vector<std::string>{"label 101.0"});
    const std::vector<std::string> dropper{"cleaningscene/syrup/apple/dropper_empty.png",
                                           "cleaningscene/syrup/apple/dropper_medicine.png"};
    EXPECT_EQ(childrenShown(n().dropper), dropper);
    EXPECT_EQ(childrenShown(n().germBar), std::vector<std::string>{"common/bar/2.png"});
    // The close button comes first and the bottles follow in the order of kFlavours, so a flavour
    // added to or moved in that table changes the expected list with it.
    std::vector<std::string> grid{"CareScene/close.png"};
    for (const auto& f : doctor::kFlavours) grid.push_back(f.bottle);
    EXPECT_EQ(childrenShown(n().syrupGrid), grid);
}

// One line of the layout table: a node and the values it must have once the tools are in place.
struct Row {
    const char* name;
    // A function and not a pointer, because the nodes belong to the screen and are looked up only
    // when the row is checked. It also lets one table cover members of different types, as long as
    // each converts to a const Sprite pointer.
    std::function<const Sprite*(const CleaningNodes&)> node;
    // In the space of the node's parent: design space for nodes on the layer, the body's own space
    // for the diaper or the mouths, the bar's space for the germ bar fill.
    Vec2 position;
    int z;
    bool visible;
    // Compared with scaleX only. The germ bar fill is the reason to care: it has scaleX 1 but
    // scaleY 0, and the latter is checked on its own after the loop.
    float scale;
};

TEST_F(DoctorTest, EveryNodeStandsWhereTheLayoutPutsIt) {
    // The wait has to fall after the last pop-in and before the nose runs at 8 s, since the table
    // expects the nose at scale 0. The thermometer panel pulses once the tools work and is
    // expected here at exactly 1, so a different wait can fail that row.
    startDoctor(1, 3.5);  // every tool popped in
    // Nodes are kept out of sight in two ways, and the table tells them apart. A tool in use, such
    // as the thermometer, sits at its panel's position with visible false. The runny nose, the
    // syrup grid and the germs board are visible but have scale 0, so growing them is enough to
    // show them.
    const std::vector<Row> rows{
        {"background", [](auto& n) { return n.background; }, {320, 495}, 0, true, 1},
        {"thermometer panel", [](auto& n) { return n.thermometerPanel; }, {76.4f, 90.0f}, 3, true, 1},
        {"thermometer", [](auto& n) { return n.thermometer; }, {76.4f, 90.0f}, 3, false, 1},
        {"arm target", [](auto& n) { return n.armTarget; }, {261.0f, 437.5f}, 3, false, 1},
        {"thermometer scale", [](auto& n) { return n.thermometerScale; }, {583.5f, 459.7f}, 0, false, 1},
        {"thermometer bar", [](auto& n) { return n.thermometerBar; }, {580.4f, 425.8f}, 0, false, 1},
        {"digit panel", [](auto& n) { return n.digitPanel; }, {581.4f, 599.4f}, 3, false, 1},
        {"cream closed", [](auto& n) { return n.creamClosed; }, {434.7f, 86.1f}, 3, true, 1},
        {"cream open", [](auto& n) { return n.creamOpen; }, {434.7f, 86.1f}, 3, false, 1},
        {"runny nose", [](auto& n) { return n.runnyNose; }, {325.9f, 566.2f}, 0, true, 0},
        {"tissue", [](auto& n) { return n.tissue; }, {72.1f, 299.1f}, 1, false, 1},
        {"tissue box full", [](auto& n) { return n.tissueBoxFull; }, {72.1f, 299.1f}, 0, true, 1},
        {"tissue box empty", [](auto& n) { return n.tissueBoxEmpty; }, {72.1f, 299.1f}, 0, false, 1},
        {"cold towel", [](auto& n) { return n.coldTowel; }, {198.2f, 84.7f}, 2, true, 1},
        {"forehead towel", [](auto& n) { return n.foreheadTowel; }, {334.2f, 691.8f}, 2, false, 1},
        {"dim", [](auto& n) { return n.dim; }, {320, 480}, 3, false, 1},
        {"syrup grid", [](auto& n) { return n.syrupGrid; }, {321.0f, 496.8f}, 4, true, 0},
        {"chosen bottle", [](auto& n) { return n.chosenBottle; }, {329.9f, 100.7f}, 1, false, 1},
        {"bottle only", [](auto& n) { return n.bottleOnly; }, {329.9f, 100.7f}, 1, false, 1},
        {"dropper", [](auto& n) { return n.dropper; }, {243.2f, 99.920639f}, 2, false, 1},
        {"syrup panel", [](auto& n) { return n.syrupPanel; }, {329.9f, 100.7f}, 1, true, 1},
        {"magnifier", [](auto& n) { return n.magnifier; }, {557.6f, 75.9f}, 1, false, 1},
        {"magnifier panel", [](auto& n) { return n.magnifierPanel; }, {557.6f, 75.9f}, 1, true, 1},
        {"germs board", [](auto& n) { return n.germsBoard; }, {320, 480}, 5, true, 0},
        {"germ bar", [](auto& n) { return n.germBar; }, {320, 820}, 10, false, 1},
        {"diaper", [](auto& n) { return n.diaper; }, {186.2f, 148.2f}, 1, true, 1},
        {"red forehead", [](auto& n) { return n.redForehead; }, {180.8f, 522.9f}, 1, true, 1},
        {"crying mouth", [](auto& n) { return n.cryingMouth; }, {189.4f, 353.3f}, 3, true, 1.15f},
        {"germy mouth", [](auto& n) { return n.germyMouth; }, {186.6f, 350.0f}, 1, false, 1},
        {"germ bar fill", [](auto& n) { return n.germBarFill; }, {23.0f, 18.6f}, 1, true, 1},
    };
    // The trace puts the row's name into a failure message. A null node ends the test at once,
    // because the checks after it would read through the pointer.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Sprite* s = row.node(n());
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->position().x, row.position.x, 1e-3);
        EXPECT_NEAR(s->position().y, row.position.y, 1e-3);
        EXPECT_EQ(s->zOrder(), row.z);
        EXPECT_EQ(s->isVisible(), row.visible);
        EXPECT_FLOAT_EQ(s->scaleX(), row.scale);
    }
    EXPECT_EQ(rig().body->position(), (Vec2{321.0f, 509.8f}));
    // The table stands on the bottom edge.
    EXPECT_EQ(n().table->position(), (Vec2{320, n().table->contentSize().height / 2}));
    EXPECT_EQ(n().table->zOrder(), 1);
    EXPECT_EQ(n().thermometerTip->contentSize(), (engine::Size{45, 45}));
    EXPECT_EQ(n().thermometerTip->position(), (Vec2{22.9f, 29.4f}));
    EXPECT_EQ(n().armTarget->contentSize(), (engine::Size{15, 15}));
    // Anchored at the middle of its lower edge, the bar keeps that edge in place when its height
    // is scaled.
    EXPECT_EQ(n().thermometerBar->anchor(), (Vec2{0.5f, 0}));
    // The mark is hidden by opacity while its visible flag is left alone, a third way beside
    // visibility and scale. The drop and the spot arrows below start out the same way.
    EXPECT_EQ(n().armMark->opacity(), 0);
    // The arrows pulse from their build scale.
    EXPECT_EQ(n().dropperArrow->position(), (Vec2{335.0f, 558.0f}));
    // The arrow is hidden and yet its pulse is running, so its scale can be anywhere in the cycle
    // at this moment. That is why a range is checked and not one value.
    EXPECT_FALSE(n().dropperArrow->isVisible());
    EXPECT_GE(n().dropperArrow->scale(), 0.5f);
    EXPECT_LE(n().dropperArrow->scale(), 0.6f);
    EXPECT_GE(n().foreheadArrow->scale(), 0.9f);
    // The quarter turn lays the bar on its side, so the fill's scaleY, 0 at the start, runs along
    // the screen's horizontal.
    EXPECT_FLOAT_EQ(n().germBar->rotation(), 90);
    EXPECT_FLOAT_EQ(n().germBarFill->scaleY(), 0);
    EXPECT_EQ(n().reading->position(), (Vec2{42.0f, 30.5f}));
    EXPECT_EQ(n().reading->color(), (engine::Color3B{1, 41, 40}));
    // The label's first text is independent of the state: it reads 101.0 while readingValue,
    // checked below, starts at 90.
    EXPECT_EQ(n().reading->text(), "101.0");
    EXPECT_EQ(n().drop->position(), (Vec2{4.0f, -5.1f}));
    EXPECT_EQ(n().drop->opacity(), 0);
    // A child's position counts from its parent's lower left corner, so half the parent's size
    // centres the empty dropper in the dropper node.
    const engine::Size dropper = n().dropper->contentSize();
    EXPECT_EQ(n().emptyDropper->position(), (Vec2{dropper.width / 2, dropper.height / 2}));
    EXPECT_EQ(n().gridClose->position(), (Vec2{522.7f, 552.4f}));
    // Flavours are numbered from 1 and the arrays from 0: the bottle with tag 6 is element 5 of
    // both gridBottles() and kFlavours. The fixture's gridBottle() relies on the same shift.
    for (int k = 1; k <= 6; ++k) {
        const Sprite* bottle = doc->gridBottles()[static_cast<size_t>(k - 1)].get();
        EXPECT_EQ(bottle->tag(), k);
        EXPECT_FLOAT_EQ(bottle->scale(), 1.24f);
        EXPECT_EQ(bottle->position(), doctor::kFlavours[static_cast<size_t>(k - 1)].inGrid);
    }
    // The spots use the same numbering from 1 as the bottles. Only the third is mirrored, with the
    // same wound picture as the other two.
    for (int k = 1; k <= 3; ++k) {
        const Sprite* spot = n().spots[static_cast<size_t>(k - 1)];
        EXPECT_EQ(spot->tag(), k);
        EXPECT_EQ(spot->flipX(), k == 3);
        EXPECT_EQ(spot->position(), doctor::kWoundPoints[static_cast<size_t>(k - 1)]);
        EXPECT_EQ(n().spotArrows[static_cast<size_t>(k - 1)]->opacity(), 0);
    }
    EXPECT_EQ(n().spotArrows[2]->position(), (Vec2{128.8f, 505.0f}));
    // The progress bar is the shared one, at this screen's place, full and hidden.
    EXPECT_NEAR(doc->bar().frame()->position().x, 64.0f, 1e-3);
    EXPECT_NEAR(doc->bar().frame()->position().y, 502.1f, 0.05);
    EXPECT_NEAR(doc->bar().fill()->position().x, 63.75f, 1e-3);
    EXPECT_NEAR(doc->bar().fill()->position().y, 373.3f, 1e-3);
    // The bar is full even while hidden, so hidden must not be taken to mean empty.
    EXPECT_FLOAT_EQ(doc->bar().progress(), 1);
    EXPECT_FALSE(doc->bar().frame()->isVisible());
    EXPECT_FALSE(doc->bar().fill()->isVisible());
    EXPECT_EQ(doc->homeButton().sprite()->zOrder(), 1);
    // The state keeps this point in design space. It is the place of the germy mouth on the body,
    // not of the crying mouth at {189.4, 353.3}, and openBoard() brings the magnifier to it.
    EXPECT_EQ(st().mouthPoint, onBody({186.6f, 350.0f}));
    EXPECT_EQ(st().soundPool, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(st().readingValue, 90.0f);
    EXPECT_TRUE(st().thermometerReady);
    EXPECT_TRUE(st().towelFree);
}

TEST_F(DoctorTest, ParticleEffectsCarryTheirOverridesAndWaitStopped) {
    // No wait, so the effects are seen as built, before anything on the screen has had time to
    // start them.
    startDoctor(1, 0);
    const engine::ParticleSystem* pop = n().popBurst;
    EXPECT_EQ(pop->zOrder(), 4);
    EXPECT_FALSE(pop->isActive());
    EXPECT_FLOAT_EQ(pop->speed(), 250);
    EXPECT_FLOAT_EQ(pop->startSize(), 10);
    EXPECT_FLOAT_EQ(pop->endSize(), 40);
    // Without gravity the burst spreads with no drift to one side, and its particles grow from
    // size 10 to 40.
    EXPECT_EQ(pop->gravity(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(pop->life(), 0.5f);
    EXPECT_FLOAT_EQ(pop->duration(), 1.0f);
    const engine::ParticleSystem* sparkle = n().sparkle;
    EXPECT_EQ(sparkle->zOrder(), 3);
    EXPECT_FALSE(sparkle->isActive());
    // The usual blending for premultiplied alpha: the source colour is added as it is, and what
    // lies behind is scaled by one minus the source alpha.
    const engine::BlendFunc blend{engine::BlendFactor::One, engine::BlendFactor::OneMinusSrcAlpha};
    EXPECT_EQ(sparkle->blendFunc(), blend);
    // The comparison allows only a few units in the last place of a float, so the literal must
    // match to all its digits: 117/255, about 0.45882, would already fail.
    EXPECT_FLOAT_EQ(sparkle->startColor().g, 0.4588f);
    EXPECT_FLOAT_EQ(sparkle->endColor().r, 1);
    EXPECT_FLOAT_EQ(sparkle->endColor().g, 0);
    EXPECT_FLOAT_EQ(sparkle->startSize(), 10);
    EXPECT_FLOAT_EQ(sparkle->endSize(), 25);
}

// What differs from baby to baby. The points are in the body's space, and the mouth point holds
// for both the surprised lips and the crying mouth.
struct BabyCase {
    int baby;
    const char* event;
    Vec2 eyelids, pupilPivot, eyeBack, mouth, leftTears, rightTears;
};

// DoctorTest already brings in the googletest base class, so only the parameter interface is added
// here; TestWithParam would bring in that base a second time.
class DoctorPerBabyTest : public DoctorTest, public ::testing::WithParamInterface<BabyCase> {};

TEST_P(DoctorPerBabyTest, BabyArrivesSickWithItsOwnFaceAndTears) {
    const BabyCase& c = GetParam();
    // Started by hand because startDoctor() ends by clearing the records, and the load event has
    // to be read right after the build. Comparing the whole vector also proves that nothing else
    // was reported.
    SelectionScene::characterseleted = c.baby;
    ASSERT_TRUE(h.start("CleaningScene"));
    doc = h.screenAs<CleaningScene>();
    EXPECT_EQ(h.analytics(), std::vector<std::string>{c.event});
    EXPECT_EQ(rig().body->pictureName(), "character/" + std::to_string(c.baby) + ".png");
    EXPECT_EQ(rig().eyelids->position(), c.eyelids);
    EXPECT_EQ(rig().pupilPivot->position(), c.pupilPivot);
    EXPECT_EQ(rig().eyeBack->position(), c.eyeBack);
    EXPECT_EQ(rig().surprisedLips->position(), c.mouth);
    EXPECT_EQ(n().cryingMouth->position(), c.mouth);
    // The patch is built for each baby and shown for baby 3 alone, so code may use the node
    // without asking which baby is on screen.
    EXPECT_EQ(n().hairPatch->isVisible(), c.baby == 3);
    EXPECT_EQ(n().tears.left->position(), c.leftTears);
    EXPECT_EQ(n().tears.right->position(), c.rightTears);
    // The two streams mirror each other: the same downward pull, with the sideways pull turned
    // outwards on each side.
    EXPECT_EQ(n().tears.left->gravity(), (Vec2{-200, -100}));
    EXPECT_EQ(n().tears.right->gravity(), (Vec2{200, -100}));
    EXPECT_EQ(n().tears.left->zOrder(), 12);
    EXPECT_FLOAT_EQ(n().tears.left->scale(), 0.5f);
    EXPECT_TRUE(n().tears.left->isActive());
    // Sick: eyes shut and not blinking, crying mouth open, the cry looping.
    EXPECT_TRUE(doc->isSick());
    EXPECT_FALSE(rig().normalLips->isVisible());
    EXPECT_FALSE(rig().surprisedLips->isVisible());
    // By 6 s the tools are in and the first wish has come up; neither may open the eyes or stop
    // the cry. The cry must also be the only looping effect.
    h.advance(6);
    EXPECT_EQ(rig().eyelids->opacity(), 255);
    EXPECT_EQ(looping(), std::vector<std::string>{"sounds/baby_cry.mp3"});
}

// Sophia's pupils travel 60 % as far across and half as far up.
TEST_P(DoctorPerBabyTest, PupilsFollowTheFingerAndGlideBack) {
    const BabyCase& c = GetParam();
    startDoctor(c.baby);
    // A point well to the right of the eyes, so the pupils end at a positive x, which the glide
    // check below depends on.
    const Vec2 far{620, 900};
    h.down(far);
    h.move(far);
    // The offset is measured from the pupil pivot and scaled down, 640 across to 30 and 960 up to
    // 20. A finger 160 right and 240 above the pivot moves the pupils by 7.5 and 5; for baby 4
    // that becomes 4.5 and 2.5.
    const Vec2 inPivot = rig().pupilPivot->convertToNodeSpace(far);
    const float fx = c.baby == 4 ? 0.6f : 1.f;
    const float fy = c.baby == 4 ? 0.5f : 1.f;
    EXPECT_NEAR(rig().pupils->position().x, inPivot.x / 640 * 30 * fx, 0.05);
    EXPECT_NEAR(rig().pupils->position().y, inPivot.y / 960 * 20 * fy, 0.05);
    h.up(far);
    // Half a second after the finger lifts the pupils are still on their way, and at 1.1 s they
    // must be exactly at the pivot, not merely close to it.
    h.advance(0.5);
    EXPECT_GT(rig().pupils->position().x, 0);
    h.advance(0.6);
    EXPECT_EQ(rig().pupils->position(), (Vec2{0, 0}));
}

// Each case runs both parameterised tests above. Baby 2 differs from baby 1 in the height of the
// eyelids and baby 3 only in its event, while baby 4 has its own value for every point.
INSTANTIATE_TEST_SUITE_P(
    Babies, DoctorPerBabyTest,
    ::testing::Values(
        BabyCase{1, "BabyWilliam_DoctorCare_Load", {187.8f, 421.5f}, {192.6f, 426.9f}, {194.6f, 422.6f},
                 {189.4f, 353.3f}, {93.7f, 384.6f}, {294.7f, 384.6f}},
        BabyCase{2, "BabyJimmy_DoctorCare_Load", {187.8f, 420.7f}, {192.6f, 426.9f}, {194.6f, 422.6f}, {189.4f, 353.3f},
                 {93.7f, 384.6f}, {294.7f, 384.6f}},
        BabyCase{3, "BabyLola_DoctorCare_Load", {187.8f, 421.5f}, {192.6f, 426.9f}, {194.6f, 422.6f}, {189.4f, 353.3f},
                 {93.7f, 384.6f}, {294.7f, 384.6f}},
        BabyCase{4, "BabySophia_DoctorCare_Load", {184.8f, 427.6f}, {191.6f, 434.4f}, {186.7f, 417.7f},
                 {185.0f, 353.3f}, {72.0f, 419.6f}, {297.0f, 419.6f}}));

TEST_F(DoctorTest, ToolsPopInEveryHalfSecondAndWorkFromTwoAndAHalfSeconds) {
    startDoctor(1, 0);
    // The order of this list is the order in which the tools appear, and it is not their order
    // from left to right.
    const auto& tools = doc->popInItems();
    ASSERT_EQ(tools.size(), 6u);
    EXPECT_EQ(tools[0].get(), n().thermometerPanel);
    EXPECT_EQ(tools[1].get(), n().coldTowel);
    EXPECT_EQ(tools[2].get(), n().syrupPanel);
    EXPECT_EQ(tools[3].get(), n().creamClosed);
    EXPECT_EQ(tools[4].get(), n().magnifierPanel);
    EXPECT_EQ(tools[5].get(), n().tissueBoxFull);
    for (const auto& t : tools) EXPECT_FLOAT_EQ(t->scale(), 0);

    // Before 2.5 s a touch on a tool does nothing.
    h.advance(2.3);
    h.down(doctor::kThermometer);
    EXPECT_FALSE(n().thermometer->isVisible());
    // Lifting the finger ends the early touch, so the press further down is a fresh one.
    h.up(doctor::kThermometer);
    EXPECT_FALSE(st().toolsEnabled);
    // One sound per tool, half a second apart from the start: at about 0, 0.5, 1, 1.5 and 2 s
    // there have been five by 2.3 s. The sixth comes at 2.5 s, together with the tools becoming
    // usable, and is counted at 2.65 s.
    EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 5);
    h.advance(0.35);
    EXPECT_EQ(countPlayed("sounds/bubleblow.mp3"), 6);
    EXPECT_TRUE(st().toolsEnabled);
    h.advance(0.15);
    // Starts at 1 to leave out the thermometer panel, which is already pulsing at 2.8 s and is
    // checked separately.
    for (size_t i = 1; i < tools.size(); ++i) EXPECT_FLOAT_EQ(tools[i]->scale(), 1);
    // The thermometer pulses once the tools work.
    EXPECT_LT(n().thermometerPanel->scale(), 1);
    h.down(doctor::kThermometer);
    EXPECT_TRUE(n().thermometer->isVisible());
}

// Built from a call-back inside a tick, as character selection builds it, the timings are the same.
TEST_F(DoctorTest, BuiltInsideATickTheToolsWorkFromTwoAndAHalfSeconds) {
    SelectionScene::characterseleted = 2;
    ASSERT_TRUE(h.startInTick("CleaningScene"));
    doc = h.screenAs<CleaningScene>();
    ASSERT_NE(doc, nullptr);
    const double built = h.time();
    // The two checks, at 2.45 s and 2.55 s, close in on 2.5 s from both sides, so a start time off
    // by more than 0.05 s either way is caught.
    h.advance(2.45);
    EXPECT_FALSE(st().toolsEnabled);
    h.advance(0.1);
    EXPECT_TRUE(st().toolsEnabled);
    EXPECT_NEAR(h.timedEffects().front().time, built, 1e-9);  // the cry starts with the build
    EXPECT_EQ(h.timedEffects().front().file, "sounds/baby_cry.mp3");
    // This makes 5.05 s since the build. The bubble has only begun to grow, so the check is for
    // more than 0 and not for full size.
    h.advance(2.5);
    EXPECT_GT(doc->wish().bubble()->scale(), 0);
}

TEST_F(DoctorTest, FirstWishPopsUpAfterFiveSecondsAndTheNoseRunsAfterEight) {
    startDoctor(1, 0);
    const Sprite* bubble = doc->wish().bubble();
    EXPECT_EQ(bubble->position(), (Vec2{407.3f, 690.1f}));
    EXPECT_EQ(bubble->zOrder(), 1);
    EXPECT_TRUE(n().wishThermometer->isVisible());
    EXPECT_FALSE(n().wishTowel->isVisible());
    EXPECT_FALSE(n().wishSyrup->isVisible());
    EXPECT_FLOAT_EQ(n().wishThermometer->scale(), 0.6f);
    EXPECT_FLOAT_EQ(n().wishTowel->scale(), 0.7f);
    h.advance(4.9);
    EXPECT_FLOAT_EQ(bubble->scale(), 0);
    // The tools popping in use the same sound as the bubble, so the earlier ones must be dropped
    // for the next check to see the bubble's alone.
    h.clearRecords();
    h.advance(0.2);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/bubleblow.mp3"});
    // Now at 5.6 s, the moment the fixture calls kBubbleGrown and cure() waits for.
    h.advance(0.5);
    EXPECT_FLOAT_EQ(bubble->scale(), 1);
    // At 7.7 s the nose is still at scale 0; 0.6 s later, at 8.3 s, it has both started and
    // finished growing.
    h.advance(2.1);
    EXPECT_FLOAT_EQ(n().runnyNose->scale(), 0);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(n().runnyNose->scale(), 1);
}

TEST_F(DoctorTest, HomeButtonLeavesSilentlyAndOnlyWithNoPanelOpen) {
    startDoctor(1, 0.5);  // before the tools work
    // The scales are set directly instead of opening the panels by touch, which would not work yet
    // at 0.5 s. Grid and board are put at full size in turn, so each is shown to block the button
    // by itself.
    n().syrupGrid->setScale(1);
    h.tap(doctor::kHomeButton);
    EXPECT_EQ(h.screenName(), "CleaningScene");
    n().syrupGrid->setScale(0);
    n().germsBoard->setScale(1);
    h.tap(doctor::kHomeButton);
    EXPECT_EQ(h.screenName(), "CleaningScene");
    n().germsBoard->setScale(0.99f);  // still opening counts as closed

    // The listener notes how the screen is replaced, which cannot be read from the new screen
    // afterwards.
    engine::Transition seen = engine::Transition::None;
    double duration = 0;
    engine::Director::instance().addReplaceListener([&](const engine::Director::ReplaceInfo& info) {
        seen = info.transition;
        duration = info.duration;
    });
    h.clearRecords();
    // Only a press, with no lift: the screen name has already changed when down() returns, so the
    // button acts on touch-down.
    h.down(doctor::kHomeButton);
    EXPECT_EQ(h.screenName(), "SceneSelection");
    EXPECT_EQ(seen, engine::Transition::MoveInFromLeft);
    EXPECT_DOUBLE_EQ(duration, 0.2);
    EXPECT_FALSE(played("sounds/btnsound.mp3"));
}

TEST_F(DoctorTest, HappyReactionWaitsForTheCureThenAlternatesItsSounds) {
    startDoctor();
    // While the baby is sick the call leaves everything alone, happyCount included. The ignored
    // call therefore does not shift the alternation of the sounds checked at the end.
    doc->BabyGetshappy();
    EXPECT_TRUE(h.effects().empty());
    EXPECT_FALSE(rig().happyFace->isVisible());
    EXPECT_EQ(rig().happyCount, 0);

    // Hiding the crying mouth is enough to let the reaction run, so the test can skip the whole
    // treatment. The surprised lips are shown first to prove that the reaction takes them away.
    n().cryingMouth->setVisible(false);
    rig().surprisedLips->setVisible(true);
    doc->BabyGetshappy();
    h.ticks(1);
    EXPECT_FALSE(rig().surprisedLips->isVisible());
    EXPECT_TRUE(rig().happyFace->isVisible());
    EXPECT_FALSE(rig().normalLips->isVisible());
    // The happy face gives way to the normal lips within 1.6 s, the same time cure() waits at its
    // end.
    h.advance(1.6);
    EXPECT_FALSE(rig().happyFace->isVisible());
    EXPECT_TRUE(rig().normalLips->isVisible());
    // Two calls with no time between them each play their sound. With the one before, that makes
    // three reactions since the records were cleared, giving sounds 2, 1, 2: the first reaction
    // uses the second sound.
    doc->BabyGetshappy();
    doc->BabyGetshappy();
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/babyhappysound2.mp3", "sounds/babyhappysound1.mp3",
                                                     "sounds/babyhappysound2.mp3"}));
}

}  // namespace
