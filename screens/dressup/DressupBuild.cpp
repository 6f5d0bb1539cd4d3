// The dress-up screen's layout, one call per node in build order: the baby,
// the category buttons, the toys, the invisible first items, the four grids
// with their item strips, the particles and the next button, the photo and
// paint buttons, then the paint tools: canvas, brush, tool panel, sticker
// strip, trash can and back button.
#include <string>

#include "engine/core/Director.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/RenderTexture.h"
#include "engine/ui/ScrollView.h"
#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/PopIn.h"
#include "screens/dressup/DressupScene.h"

using namespace dressup;
using engine::Sprite;

namespace {

// Creates the nodes of the dress-up screen and keeps pointers to them in nodes_, state_ and a few
// members, for the code that later moves, shows or swaps them. Much of it starts out of sight:
// hidden, transparent, scaled to 0 or parked away from its place. Order matters in two places: the
// placeholders hang on the head and body that buildBaby makes, and the sticker strip and hit areas
// hang on the tool panel. The first category, its grid and the first shade set start visible, so
// the opening choices agree with each other.
engine::Vec2 centreOf(const engine::Node* node) {
    const Size s = node->contentSize();
    return {s.width / 2, s.height / 2};
}

// A pattern with two "%d": the first takes `a`, the second `b`.
std::string pic2(std::string_view pattern, int a, int b) {
    // The search for the second "%d" starts just past the first, and the cut falls before it, so
    // each half holds one number. With 3 and 5, "colorsshades/%d/%d.png" becomes "colorsshades/3/"
    // plus "5.png". A pattern with a single "%d" would make the last substr throw.
    const size_t second = pattern.find("%d", pattern.find("%d") + 2);
    return kit::pic(pattern.substr(0, second), a) + kit::pic(pattern.substr(second), b);
}

// The turning rays behind the camera and paint buttons.
void addRays(Sprite* button) {
    // Being a child at z -1, the rays draw behind the button and take on its scale, so they stay
    // unseen while the button is at scale 0.
    kit::put(button, "dressupscene/rays_button back.png", centreOf(button), -1)
        .run(kit::forever({kit::rotateBy(3, kRaysTurn)}));
}

engine::ScrollView* horizontalStrip(Size view, Size content) {
    engine::ScrollView* strip = engine::ScrollView::create(view);
    strip->setDirection(engine::ScrollDirection::Horizontal);
    strip->setContentSize(content);
    strip->setBounceable(true);
    // Cuts off the items that lie outside the view, which would otherwise draw over the rest of
    // the screen.
    strip->setClippingToBounds(true);
    return strip;
}

}  // namespace

void DressupScene::buildBaby() {
    // The callback adds two costume parts while the body is at hand: the tail at z -1, behind the
    // body, and the wand at z 3, in front of it. Both stay hidden at first.
    figure_ = kit::DressupFigure::build(this, baby_, {.body = kBody, .bodyZ = 0, .headZ = 3, .beforeHead = [this](Sprite* body) {
        nodes_.crocodileTail = kit::put(body, "dressupscene/dressupitems/pants/dress up_crocodile_pant tail.png",
                                        kCrocodileTail, -1).hidden();
        nodes_.magicianWand = kit::put(body, "dressupscene/dressupitems/shirts/dress up_magician_wand.png", kMagicianWand, 3)
                                  .hidden();
    }});
    rotatehead();
}

void DressupScene::buildCategoryButtons() {
    for (int k = 1; k <= kCategories; ++k) {
        // Tags count from 1 and the position table from 0, so button 1 takes kCategoryButtons[0].
        Sprite* button = kit::put(this, kit::pic("dressupscene/buttons/normal/%d.png", k), kCategoryButtons[k - 1], 4).tag(k);
        // Each button carries its own selected picture as a child, found by kSelectedMarkTag, so
        // selecting means showing one mark and hiding another.
        kit::put(button, kit::pic("dressupscene/buttons/selected/%d.png", k), centreOf(button), 1)
            .tag(kSelectedMarkTag)
            .visible(k == 1);
        categoryButtons_.emplace_back(button);
    }
    kit::popIn(categoryButtons_, {.step = kButtonPopStep, .offset = 0}, [this] { PlayPopUpSound(); });
}

void DressupScene::buildToys() {
    DressupNodes& n = nodes_;
    n.letterBlock = kit::put(this, "dressupscene/dress up_new bg_letter B box.png", kLetterBlock, 1);
    // A hidden copy at the same spot with its own scale, so the area that answers a touch can
    // differ in size from the picture.
    n.letterBlockHitArea = kit::put(this, "dressupscene/dress up_new bg_letter B box.png", kLetterBlock, 1)
                               .tag(1)
                               .scale(kLetterBlockHitScale)
                               .hidden();
    // Shares z 2 with the ball, so being added first is what keeps the shadow underneath.
    n.footballShadow = kit::put(this, "dressupscene/dress up_new bg_football shadow.png", kFootballShadow, 2);
    n.football = kit::put(this, "dressupscene/dress up_new bg_football.png", kFootball, 2).tag(1);
}

// At scale 0 these items show nothing, but they give each worn slot a node from the start, so the
// first real item has something to replace.
void DressupScene::buildPlaceholders() {
    DressupState& s = state_;
    // Hangs on the head, not the body, so the hat follows the head's turning.
    s.wornHat = kit::put(figure_.rig.head, kit::pic(kHat, 1), kHatPlaceholder, kHatZ).scale(0);
    s.wornPants = kit::put(figure_.rig.body, kit::pic(kPant, 1), kPantsPlaceholder, kPantsZ).scale(0);
    s.wornShirt = kit::put(figure_.rig.body, kit::pic(kShirt, 1), kShirtPlaceholder, kShirtZ).scale(0);
    s.wornShoes = kit::put(figure_.rig.body, kit::pic(kShoe, 1), kShoesPlaceholder, kShoesZ).scale(0);
}

void DressupScene::buildGrids() {
    DressupNodes& n = nodes_;
    for (int k = 1; k <= kCategories; ++k) {
        // All grids lie on the same spot and only the first is visible; changing category is a
        // matter of visibility.
        Sprite* grid = kit::put(this, "dressupscene/dressupitems/grid.png", kGrid, 1).opacity(255).visible(k == 1);
        engine::ScrollView* strip = horizontalStrip(kStripView, kStripContent);
        strip->setPosition(0, 0);
        grid->addChild(strip, 1, kStripTag);
        // Touch is on for the visible grid's strip alone, so the strips stacked with it don't take
        // its drags.
        strip->setTouchEnabled(k == 1);
        for (int i = 0; i < kItemsPerStrip; ++i) {
            // Made without a parent because the strip's own addChild must take it. Item tags start
            // at 0, unlike the category buttons' tags.
            Sprite* item = kit::put(nullptr, kit::pic(kStripIcons[k - 1], i), kStripItems[k - 1][i], 0).tag(i);
            strip->addChild(item, 1);
            n.items[k - 1][i] = item;
        }
        n.strips[k - 1] = strip;
        grids_.emplace_back(grid);
    }
    Sprite* first = grids_.front();
    // Only the first grid makes an entrance: it starts at kGridBelow, waits, and rises to the
    // place where the others already lie.
    first->setPosition(kGridBelow);
    first->runAction(kit::seq({kit::wait(kGridRisesAfter), kit::call([this] { PlayToolComingSound(); }),
                               kit::moveTo(kGridMoveSeconds, kGrid)}));

    n.particles = engine::ParticleSystem::create("common/mothercareparticle.plist");
    n.particles->setPosition(kParticles);
    addChild(n.particles, 4);
    // Stopped as soon as it is added, so nothing is emitted until the system is started.
    n.particles->stopSystem();
    n.nextButton = kit::put(this, "cleaningscene/nextbtn.png", kNextButton, 4).opacity(0);
}

void DressupScene::buildPhotoButtons() {
    DressupNodes& n = nodes_;
    const Size win = engine::Director::instance().winSize();
    n.cameraButton = kit::put(this, "dressupscene/cambtn.png", kCameraButton, 4).scale(0);
    addRays(n.cameraButton);
    n.titleText = kit::put(this, "mainscene/txt.png", kTitleText, 4).scale(kTitleScale).opacity(0);
    // z 5 puts the flash above the buttons at z 4, so it covers them when it lights up. Until then
    // its opacity is 0.
    n.flash = kit::put(this, "dressupscene/fad_out_img.png", kFlash, 5).scale(win.width, win.height).opacity(0);
    // Takes the title and the flash, so both have to be made first.
    photo_ = kit::Photo(n.titleText, n.flash);
    home_.build(this, 4, {engine::Transition::SlideInFromLeft, 0.2});
    n.paintButton = kit::put(this, "dressupscene/button_paint.png", kPaintButton, 4).scale(0);
    addRays(n.paintButton);
}

void DressupScene::buildPaintTools() {
    DressupNodes& n = nodes_;
    const Size win = engine::Director::instance().winSize();
    // As large as the window, with an alpha channel so that the baby shows through wherever
    // nothing is painted.
    n.canvas = engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height),
                                             engine::PixelFormat::RGBA8888);
    // Without a canvas the rest of the tools are still built and n.canvas stays null, so code that
    // paints has to test it.
    if (n.canvas) {
        n.canvas->setPosition(kCanvas);
        addChild(n.canvas, 3);
    }
    // Has no parent, so it isn't drawn with the scene; the clearing sheet below is made the same
    // way.
    brush_ = kit::put(nullptr, "PaintingScene/brush2_16x16.png", {0, 0}, 0).color(kBrushStart).opacity(kBrushOpacity).get();

    // Comes before the sticker strip and both hit areas, which are attached to n.toolPanel.
    buildToolPanel();
    buildStickerStrip();
    n.stickerPlaceholder = kit::put(this, kit::pic(kSticker, 1), kCanvas, 3).hidden();
    // Gives currentSticker_ a hidden node to point to before a sticker has been chosen.
    currentSticker_ = n.stickerPlaceholder;
    n.stripHitArea = kit::putBox(n.toolPanel, kHitAreaSize, kStripHitArea, 3);
    n.trashCan = kit::put(this, "PaintingScene/hud/trash_big.png", {0, 0}, 10);
    const Size trash = n.trashCan->contentSize();
    // The can's size is known only once it exists, so it is made at 0, 0 and moved here. In a
    // window 960 wide, a can 80 wide gets x = 1040, past the right edge.
    n.trashCan->setPosition(win.width + trash.width, win.height - trash.height);
    n.pencilRowHitArea = kit::putBox(n.toolPanel, kHitAreaSize, kPencilRowHitArea, 3);
    clearingSheet_ = kit::put(nullptr, "dressupscene/fad_out_img.png", kCanvas, 0).scale(win.width, win.height).get();
    n.backButton = kit::put(this, "PaintingScene/hud/back_button.png", kBackButton, 4).hidden();
}

void DressupScene::buildToolPanel() {
    DressupNodes& n = nodes_;
    n.toolPanel = kit::put(this, "PaintingScene/hud/Tool panel_upper_bg.png", kPanelParked, 4).opacity(255);
    Sprite* panel = n.toolPanel;
    const float middle = panel->contentSize().width / 2;
    for (int p = 1; p <= kPencils; ++p) {
        const float y = p == 1 ? kPencilUp : kPencilDown;  // the rainbow pencil is chosen at the start
        n.pencils[p - 1] = kit::put(panel, kit::pic("PaintingScene/hud/pencil_%d.png", p), {kPencilX[p - 1], y}, 1).tag(p);
    }
    n.eraser = kit::put(panel, "PaintingScene/hud/eraser.png", kEraserDown, 1);
    // The tag holds what the next press does; the panel starts parked, so that is raising it.
    n.arrowButton = kit::put(panel, "PaintingScene/hud/Tool panel_arrow button.png", kArrowButton, 1).tag(kArrowRaises);
    n.panelBottom = kit::put(panel, "PaintingScene/hud/Tool panel_bottom_bg.png", {middle, kPanelBottomY}, 1).opacity(255);
    // At z -1 the strip lies behind the panel, which can cover it until it slides out.
    n.shadeStrip = kit::put(panel, "PaintingScene/hud/colorsshades/sub_color bg.png", {middle, kShadeStripDownY}, -1);
    for (int p = 2; p <= kPencils; ++p) {
        // Pencil 1 is the rainbow and has no shades, so the sets start with pencil 2: pencil 4
        // uses shadeSets[2]. The picture folders still go by the pencil's own number.
        std::vector<Sprite*>& set = n.shadeSets[p - 2];
        for (int s = 1; s <= kShades; ++s) {
            set.push_back(kit::put(n.shadeStrip, pic2("PaintingScene/hud/colorsshades/%d/%d.png", p, s),
                                   {kShadeX[s - 1], kShadeY}, 1)
                              .tag(s)
                              .visible(p == 2));
        }
    }
    // Points into nodes_ itself, not at a copy, so the sets must stay where they are in memory
    // while it is in use.
    state_.currentShadeSet = &n.shadeSets.front();
    for (int i = 0; i < kPanelIcons; ++i) {
        n.panelIcons[i] = kit::put(panel, kPanelIconPictures[i], {kPanelIconX[i], kPanelIconY}, 1).tag(kPanelIconTags[i]);
    }
}

void DressupScene::buildStickerStrip() {
    DressupNodes& n = nodes_;
    n.stickerStrip = horizontalStrip(kStickerStripView, kStickerStripContent);
    n.stickerStrip->setPosition(kStickerStrip);
    n.toolPanel->addChild(n.stickerStrip, 3);
    n.stickerStrip->setTouchEnabled(true);
    n.stickerStrip->setVisible(false);
    for (int i = 1; i <= kStickerKinds; ++i) {
        // Counts steps from the first icon: icon 1 stands at kStickerIconFirstX and icon 3 two
        // steps further on.
        const float x = kStickerIconFirstX + kStickerIconStep * static_cast<float>(i - 1);
        Sprite* icon = kit::put(nullptr, kit::pic("PaintingScene/stickers/grid/sticker_%d_small.png", i), {x, kStickerIconY}, 0)
                           .tag(i);
        // Goes in through the strip, so the icon scrolls and is clipped with it; its tag, counted
        // from 1, is the sticker number.
        n.stickerStrip->addChild(icon);
        n.stickerIcons.push_back(icon);
    }
}
