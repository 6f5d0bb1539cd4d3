// The dress-up screen as it is built: its layout, what differs per baby, the
// pop-in of the category buttons and the rise of the first strip, the paint
// tools waiting off screen, and the head wobble and blink from the start.
#include <functional>

#include "DressupFixture.h"
#include "engine/media/ParticleSystem.h"

namespace {

using dressuptest::DressupTest;
using engine::Sprite;
using engine::Vec2;

// One expected node of the built screen. Node and parent are functions, not pointers, because the
// table outlives the screen of a single test and must be resolved against the one now running.
struct Row {
    // Shown in the trace of a failed check, to tell which row it came from.
    const char* name;
    std::function<engine::Node*(DressupScene&)> node;
    std::function<engine::Node*(DressupScene&)> parent;
    const char* picture;  // empty for blank boxes and other kinds
    // In the parent's coordinates, so a row's numbers mean nothing without its parent column.
    Vec2 position;
    int z;
    bool visible;
    // Kept apart because some rows stretch unevenly: the flash is scaled 640 by 960.
    float scaleX, scaleY;
    uint8_t opacity;
};

// These four serve the parent column, and body, head and panel also stand as nodes of their own
// rows. The layer is the scene itself.
engine::Node* layer(DressupScene& d) { return &d; }
engine::Node* body(DressupScene& d) { return d.rig().body; }
engine::Node* head(DressupScene& d) { return d.rig().head; }
engine::Node* panel(DressupScene& d) { return d.nodes().toolPanel; }

// Rows of the layout as built (before any action has stepped), for baby 1.
const std::vector<Row>& rows() {
    // Built once and safe to share between tests only while it holds no node pointers. Some rows
    // wait outside the 640 by 960 screen: the tool panel, 153 high and centred at y -182.5, has
    // its top edge at -182.5 + 76.5 = -106, and the trash can stands at x 760.
    static const std::vector<Row> r{
        {"background", [](auto& d) { return d.nodes().background; }, layer, "dressupscene/bg.jpg", {320, 480}, 0, true, 1, 1, 255},
        {"body", body, layer, "dressupscene/newcharacter/1/2.png", {318.0f, 377.0f}, 0, true, 1, 1, 255},
        {"crocodile tail", [](auto& d) { return d.nodes().crocodileTail; }, body,
         "dressupscene/dressupitems/pants/dress up_crocodile_pant tail.png", {39.9f, 64.0f}, -1, false, 1, 1, 255},
        {"magician's wand", [](auto& d) { return d.nodes().magicianWand; }, body,
         "dressupscene/dressupitems/shirts/dress up_magician_wand.png", {10.2f, 236.5f}, 3, false, 1, 1, 255},
        {"head", head, body, "dressupscene/newcharacter/1/1.png", {173.2f, 196.1f}, 3, true, 1, 1, 255},
        {"eyelids", [](auto& d) { return d.rig().eyelids; }, head, "BathScene/character/eyes/1.png", {152.5f, 97.4f}, 0, true, 0.875f, 0.875f, 0},
        {"pupil pivot", [](auto& d) { return d.rig().pupilPivot; }, head, "BathScene/character/dot.png", {158.0f, 104.5f}, -1, true, 1, 1, 255},
        {"eye-back", [](auto& d) { return d.rig().eyeBack; }, head, "BathScene/character/eyeback.png", {153.9f, 96.0f}, -2, true, 0.875f, 0.875f, 255},
        {"normal lips", [](auto& d) { return d.rig().normalLips; }, head, "BathScene/character/1/lipsnormal.png", {154.4f, 42.6f}, 1, true, 0.875f, 0.875f, 255},
        {"happy face", [](auto& d) { return d.rig().happyFace; }, head, "character/expression/happy/1.png", {154.4f, 42.6f}, 1, false, 0.875f, 0.875f, 255},
        {"letter block", [](auto& d) { return d.nodes().letterBlock; }, layer, "dressupscene/dress up_new bg_letter B box.png", {78.1f, 405.1f}, 1, true, 1, 1, 255},
        {"letter block hit area", [](auto& d) { return d.nodes().letterBlockHitArea; }, layer, "dressupscene/dress up_new bg_letter B box.png", {78.1f, 405.1f}, 1, false, 1.5f, 1.5f, 255},
        {"football shadow", [](auto& d) { return d.nodes().footballShadow; }, layer, "dressupscene/dress up_new bg_football shadow.png", {119.7f, 161.7f}, 2, true, 1, 1, 255},
        {"football", [](auto& d) { return d.nodes().football; }, layer, "dressupscene/dress up_new bg_football.png", {119.7f, 216.0f}, 2, true, 1, 1, 255},
        {"hat placeholder", [](auto& d) { return d.state().wornHat; }, head, "dressupscene/dressupitems/hats/1.png", {117.9f, 236.6f}, 1, true, 0, 0, 255},
        {"pants placeholder", [](auto& d) { return d.state().wornPants; }, body, "dressupscene/dressupitems/pants/1.png", {175.0f, 68.8f}, 1, true, 0, 0, 255},
        {"shirt placeholder", [](auto& d) { return d.state().wornShirt; }, body, "dressupscene/dressupitems/shirts/1.png", {177.6f, 140.6f}, 2, true, 0, 0, 255},
        {"shoes placeholder", [](auto& d) { return d.state().wornShoes; }, body, "dressupscene/dressupitems/shoes/1.png", {173.7f, 39.6f}, 3, true, 0, 0, 255},
        {"next button", [](auto& d) { return d.nodes().nextButton; }, layer, "cleaningscene/nextbtn.png", {575.9f, 799.6f}, 4, true, 1, 1, 0},
        {"camera button", [](auto& d) { return d.nodes().cameraButton; }, layer, "dressupscene/cambtn.png", {400.8f, 84.1f}, 4, true, 0, 0, 255},
        {"title text", [](auto& d) { return d.nodes().titleText; }, layer, "mainscene/txt.png", {480, 76.0f}, 4, true, 0.4f, 0.4f, 0},
        {"flash", [](auto& d) { return d.nodes().flash; }, layer, "dressupscene/fad_out_img.png", {320, 480}, 5, true, 640, 960, 0},
        {"home button", [](auto& d) { return d.homeButton().sprite(); }, layer, "common/homebtn.png", {59.1f, 798.0f}, 4, true, 1, 1, 255},
        {"paint button", [](auto& d) { return d.nodes().paintButton; }, layer, "dressupscene/button_paint.png", {238.0f, 84.9f}, 4, true, 0, 0, 255},
        {"canvas", [](auto& d) { return d.nodes().canvas; }, layer, "", {320, 480}, 3, true, 1, 1, 255},
        {"tool panel", panel, layer, "PaintingScene/hud/Tool panel_upper_bg.png", {320, -182.5f}, 4, true, 1, 1, 255},
        {"eraser", [](auto& d) { return d.nodes().eraser; }, panel, "PaintingScene/hud/eraser.png", {60.9f, 18.0f}, 1, true, 1, 1, 255},
        {"arrow button", [](auto& d) { return d.nodes().arrowButton; }, panel, "PaintingScene/hud/Tool panel_arrow button.png", {61.8f, 132.7f}, 1, true, 1, 1, 255},
        {"panel bottom", [](auto& d) { return d.nodes().panelBottom; }, panel, "PaintingScene/hud/Tool panel_bottom_bg.png", {320, -47.0f}, 1, true, 1, 1, 255},
        {"shade strip", [](auto& d) { return d.nodes().shadeStrip; }, panel, "PaintingScene/hud/colorsshades/sub_color bg.png", {320, -247.0f}, -1, true, 1, 1, 255},
        {"sticker strip", [](auto& d) { return d.nodes().stickerStrip; }, panel, "", {0, 1.0f}, 3, false, 1, 1, 255},
        {"sticker placeholder", [](auto& d) { return d.nodes().stickerPlaceholder; }, layer, "PaintingScene/stickers/sticker_1.png", {320, 480}, 3, false, 1, 1, 255},
        {"strip hit area", [](auto& d) { return d.nodes().stripHitArea; }, panel, "", {320, 54.8f}, 3, false, 1, 1, 255},
        {"trash can", [](auto& d) { return d.nodes().trashCan; }, layer, "PaintingScene/hud/trash_big.png", {760, 820}, 10, true, 1, 1, 255},
        {"pencil row hit area", [](auto& d) { return d.nodes().pencilRowHitArea; }, panel, "", {320, 55.0f}, 3, false, 1, 1, 255},
        {"back button", [](auto& d) { return d.nodes().backButton; }, layer, "PaintingScene/hud/back_button.png", {59.1f, 798.0f}, 4, false, 1, 1, 255},
    };
    return r;
}

// Walks the table first, then checks what its columns cannot hold: tags, anchors, sizes, the draw
// order of equal z-orders, and the objects kept outside the tree.
TEST_F(DressupTest, EveryRowOfTheLayoutStandsWhereItIsBuilt) {
    // Without the settling wait nothing has moved yet; after it the camera and paint buttons could
    // still be at 0, but the first strip would have risen.
    startDressup(1, false);
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        engine::Node* node = row.node(*dressup);
        // Stops the whole test here, since the checks below go through the pointer.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->parent(), row.parent(*dressup));
        // Nodes that are not sprites, such as the canvas, skip the picture check, so their picture
        // column is left empty.
        if (auto* sprite = dynamic_cast<Sprite*>(node)) {
            EXPECT_EQ(sprite->pictureName(), row.picture);
        }
        EXPECT_TRUE(dressuptest::near(node->position(), row.position));
        EXPECT_EQ(node->zOrder(), row.z);
        EXPECT_EQ(node->isVisible(), row.visible);
        EXPECT_FLOAT_EQ(node->scaleX(), row.scaleX);
        EXPECT_FLOAT_EQ(node->scaleY(), row.scaleY);
        EXPECT_EQ(node->opacity(), row.opacity);
    }
    const DressupNodes& nodes = n();
    // The anchor is the middle of the bottom edge, so the head's row position, (173.2, 196.1) on
    // the body, is where the neck sits.
    EXPECT_EQ(rig().head->anchor(), (Vec2{0.5f, 0}));
    EXPECT_EQ(nodes.football->tag(), 1);
    EXPECT_EQ(nodes.letterBlockHitArea->tag(), 1);
    EXPECT_EQ(nodes.arrowButton->tag(), 1);
    EXPECT_EQ(nodes.stripHitArea->contentSize(), (engine::Size{640, 100}));
    EXPECT_EQ(nodes.pencilRowHitArea->contentSize(), (engine::Size{640, 100}));
    // One pixel per design unit. The fixture's canvasAt relies on this size when it flips y: the
    // design point (100, 900) is read from pixel row 960 - 900 = 60.
    EXPECT_EQ(nodes.canvas->pixelWidth(), 640);
    EXPECT_EQ(nodes.canvas->pixelHeight(), 960);
    EXPECT_EQ(nodes.canvas->format(), engine::PixelFormat::RGBA8888);
    // The centre pixel stands in for the whole canvas: alpha 0 means it starts see-through, with
    // nothing painted.
    EXPECT_EQ(nodes.canvas->pixelAt(320, 480).a, 0);
    EXPECT_FALSE(nodes.particles->isActive());
    EXPECT_EQ(nodes.particles->zOrder(), 4);

    // The wand and the head share z 3; the wand is added first and so draws behind.
    const auto& order = rig().body->childrenInDrawOrder();
    // The iterators compare by position in one list, so smaller means drawn earlier. A wand
    // missing from the list would yield end() and fail the check.
    EXPECT_LT(std::find(order.begin(), order.end(), nodes.magicianWand), std::find(order.begin(), order.end(), rig().head));
    // Brush and clearing sheet are kept out of the tree.
    EXPECT_EQ(dressup->brush()->parent(), nullptr);
    EXPECT_EQ(dressup->brush()->pictureName(), "PaintingScene/brush2_16x16.png");
    EXPECT_EQ(dressup->brush()->contentSize(), (engine::Size{16, 16}));
    EXPECT_EQ(dressup->brush()->opacity(), 135);
    EXPECT_EQ(dressup->brush()->color(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(dressup->clearingSheet()->parent(), nullptr);
    EXPECT_FLOAT_EQ(dressup->clearingSheet()->scaleX(), 640);
    EXPECT_FLOAT_EQ(dressup->clearingSheet()->scaleY(), 960);
    // The current sticker starts on the hidden placeholder, so it points at a real node before one
    // is chosen.
    EXPECT_EQ(dressup->currentSticker(), nodes.stickerPlaceholder);
    // The tool panel's bottom edge is the screen's once it rests at (320, 76.5).
    EXPECT_FLOAT_EQ(nodes.toolPanel->contentSize().height, 153);
}

TEST_F(DressupTest, StripsHoldSevenItemsEachAndOnlyTheFirstIsShownAndScrolls) {
    startDressup(1, false);
    // In category order, and also the folder names of the item pictures, so both the order and the
    // spelling matter.
    const char* icons[] = {"shirts", "pants", "hats", "shoes"};
    // Categories count from 1, as the button tags do, while the arrays count from 0; hence the k -
    // 1 throughout.
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const Sprite* grid = dressup->grids()[static_cast<size_t>(k - 1)];
        EXPECT_EQ(grid->pictureName(), "dressupscene/dressupitems/grid.png");
        EXPECT_EQ(grid->zOrder(), 1);
        EXPECT_EQ(grid->isVisible(), k == 1);
        // Each strip is found under tag 1 of its own grid.
        EXPECT_EQ(grid->childByTag(1), strip(k));
        EXPECT_EQ(strip(k)->zOrder(), 1);
        EXPECT_EQ(strip(k)->viewSize(), (engine::Size{640, 110}));
        // 870 of content in a 640 view leaves 230 to scroll, which is why the fixture's choose()
        // shifts the strip for items near the right edge.
        EXPECT_EQ(strip(k)->contentSize(), (engine::Size{870, 110}));
        EXPECT_EQ(strip(k)->direction(), engine::ScrollDirection::Horizontal);
        EXPECT_TRUE(strip(k)->isBounceable());
        EXPECT_TRUE(strip(k)->isClippingToBounds());
        // Touch follows visibility: a hidden strip that still took touches could catch those meant
        // for the one on show.
        EXPECT_EQ(strip(k)->isTouchEnabled(), k == 1);
        for (int i = 0; i < 7; ++i) {
            const Sprite* it = item(k, i);
            EXPECT_EQ(it->parent(), strip(k)->container());
            // The tag equals the item's index, which is also the number in its picture's file
            // name.
            EXPECT_EQ(it->tag(), i);
            EXPECT_EQ(it->zOrder(), 1);
            EXPECT_EQ(it->pictureName(), std::string("dressupscene/dressupitems/") + icons[k - 1] + "/grid/" +
                                             std::to_string(i) + ".png");
            EXPECT_EQ(it->position(), dressup::kStripItems[static_cast<size_t>(k - 1)][static_cast<size_t>(i)]);
        }
    }
    // Only the first grid starts below the screen, 230 under its resting place, because it is the
    // one that rises. The second already waits at rest, hidden.
    EXPECT_EQ(dressup->grids()[0]->position(), (Vec2{320, -165}));
    EXPECT_EQ(dressup->grids()[1]->position(), (Vec2{320, 65}));
}

// Checks the buttons twice, shrunk to nothing as built and full size after 2.5 s, and uses the
// recorded sounds between as a clock for the order of the entrances.
TEST_F(DressupTest, ButtonsPopInOneByOneAndTheFirstStripRisesAtTwoSeconds) {
    startDressup(1, false);
    // The zero point for the sound times: the recorded ones count from the harness clock, not from
    // the building of the screen.
    const double built = h.time();
    const auto& buttons = dressup->categoryButtons();
    ASSERT_EQ(buttons.size(), 4u);
    for (int k = 1; k <= 4; ++k) {
        const Sprite* b = buttons[static_cast<size_t>(k - 1)];
        EXPECT_EQ(b->tag(), k);
        EXPECT_EQ(b->position(), categoryButton(k));
        EXPECT_EQ(b->zOrder(), 4);
        EXPECT_FLOAT_EQ(b->scale(), 0);
        // The mark of the chosen category is a child of its button; only the first shows, in step
        // with the first strip.
        const auto* mark = dynamic_cast<const Sprite*>(b->childByTag(1));
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->pictureName(), "dressupscene/buttons/selected/" + std::to_string(k) + ".png");
        EXPECT_EQ(mark->isVisible(), k == 1);
    }
    // Long enough for the last start at 2.0 s and the rise that follows it.
    h.advance(2.5);
    std::vector<std::pair<double, std::string>> heard;
    for (const auto& e : h.timedEffects()) heard.emplace_back(e.time - built, e.file);
    const std::vector<std::pair<double, std::string>> expected{
        {0, "sounds/bubleblow.mp3"}, {0.5, "sounds/bubleblow.mp3"}, {1.0, "sounds/bubleblow.mp3"},
        {1.5, "sounds/bubleblow.mp3"}, {2.0, "sounds/tool_comes in-1.mp3"}};
    // Must hold before the loop, which indexes both lists by the length of the expected one.
    ASSERT_EQ(heard.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Each sounds in the tick its delay runs out.
        EXPECT_NEAR(heard[i].first, expected[i].first, 1.0 / 60 + 1e-9) << i;
        EXPECT_EQ(heard[i].second, expected[i].second) << i;
    }
    for (const auto& b : buttons) EXPECT_FLOAT_EQ(b->scale(), 1);
    EXPECT_EQ(dressup->grids()[0]->position(), (Vec2{320, 65}));
}

// What differs between babies beyond the number in the picture paths, which the test builds from
// the baby number itself.
struct BabyCase {
    int baby;
    const char* loadEvent;
    // Whether the hair piece shows. The node exists for all four babies, so a hidden one still has
    // a parent, a place and a picture to check.
    bool hair;
    const char* hairPicture;
    // Only baby 4 has its own height, 102.7 against 97.4.
    Vec2 eyelids;
    // Only baby 2 departs from 0.875, with 0.88.
    float eyelidScale;
};

// Builds four screens in turn within one test and compares each with its case.
TEST_F(DressupTest, EachBabyHasItsOwnPicturesHairAndEyes) {
    const BabyCase cases[] = {
        {1, "BabyWilliam_Dressup_Load", false, "dressupscene/newcharacter/3/hair tail_lola.png", {152.5f, 97.4f}, 0.875f},
        {2, "BabyJimmy_Dressup_Load", false, "dressupscene/newcharacter/3/hair tail_lola.png", {152.5f, 97.4f}, 0.88f},
        {3, "BabyLola_Dressup_Load", true, "dressupscene/newcharacter/3/hair tail_lola.png", {152.5f, 97.4f}, 0.875f},
        {4, "BabySophia_Dressup_Load", true, "dressupscene/newcharacter/4/dress up v3_head_hair_sophia.png", {152.5f, 102.7f}, 0.875f},
    };
    for (const BabyCase& c : cases) {
        SCOPED_TRACE(c.baby);
        // Drops the previous baby's records, so the exact match below sees one load event. The
        // fixture's startDressup() cannot be used here, because it clears the records after
        // building and the event would be lost.
        h.clearRecords();
        SelectionScene::characterseleted = c.baby;
        ASSERT_TRUE(h.startInTick("DressupScene"));
        // Has to be fetched anew on each round: rig() and the other helpers read through this
        // pointer, which would otherwise still refer to the previous baby's screen.
        dressup = h.screenAs<DressupScene>();
        EXPECT_EQ(h.analytics(), std::vector<std::string>{c.loadEvent});
        const std::string number = std::to_string(c.baby);
        EXPECT_EQ(rig().body->pictureName(), "dressupscene/newcharacter/" + number + "/2.png");
        EXPECT_EQ(rig().head->pictureName(), "dressupscene/newcharacter/" + number + "/1.png");
        EXPECT_EQ(rig().pupils->pictureName(), "BathScene/character/" + number + "/2.png");
        EXPECT_EQ(rig().eyelids->pictureName(), "BathScene/character/eyes/" + number + ".png");
        EXPECT_EQ(rig().eyelids->position(), c.eyelids);
        EXPECT_FLOAT_EQ(rig().eyelids->scale(), c.eyelidScale);
        Sprite* hair = dressup->hairPiece();
        EXPECT_EQ(hair->pictureName(), c.hairPicture);
        EXPECT_EQ(hair->parent(), rig().head);
        EXPECT_EQ(hair->zOrder(), -1);
        // Centred on the head, whatever the size of that baby's head picture, and behind it
        // through z -1.
        EXPECT_EQ(hair->position(), (Vec2{rig().head->contentSize().width / 2, rig().head->contentSize().height / 2}));
        EXPECT_EQ(hair->isVisible(), c.hair);
    }
}

// Babies run from 1 to 4. The number 9 is accepted by the selection but must fall back to 1 in
// both the screen's own number and the pictures loaded from it.
TEST_F(DressupTest, ABabyNumberOutOfRangeShowsTheFirstBaby) {
    startDressup(9, false);
    EXPECT_EQ(dressup->baby(), 1);
    EXPECT_EQ(rig().body->pictureName(), "dressupscene/newcharacter/1/2.png");
}

TEST_F(DressupTest, TheHeadRocksOnTheNeckEveryFourSecondsAndTheEyesBlink) {
    startDressup(1, false);
    // The first tilt may go either way, so the angle is read from the rig and later checks are
    // relative to it; they hold for 10 and -10 alike.
    const float angle = rig().wobbleAngle;
    EXPECT_TRUE(angle == 10.f || angle == -10.f);
    // The head waits 3 s and then tilts for 0.5 s, so 3.25 s is halfway: 5 degrees for an angle of
    // 10. The full angle is due at 3.5 s.
    h.advance(3.25);
    EXPECT_NEAR(rig().head->rotation(), angle / 2, 0.5);
    h.advance(0.25);
    EXPECT_NEAR(rig().head->rotation(), angle, 0.5);
    // Now at 3.25 + 0.25 + 0.55 = 4.05 s, just after the head is back upright and well inside the
    // next 3 s wait, so a late tick cannot blur the reading.
    h.advance(0.55);
    EXPECT_NEAR(rig().head->rotation(), 0, 0.5);
    // Re-armed: the next cycle waits 3 s, then tilts again.
    EXPECT_GT(rig().head->runningActionCount(), 0);
    // The blink: closed eyes show 3.1 s after the start.
    EXPECT_EQ(rig().eyelids->runningActionCount(), 1);
}

}  // namespace
