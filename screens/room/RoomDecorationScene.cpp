// The room-decoration screen's build step in its order, one call per node:
// the baby in the cradle, the choice bar sliding up, the category buttons,
// the home button, the room with choice 1 of every category, the night
// overlay and the choice lists; then the baby's reactions.
#include "screens/room/RoomDecorationScene.h"

#include "app/Screen.h"
#include "engine/core/Director.h"
#include "kit/Actions.h"
#include "kit/AnalyticsManager.h"
#include "kit/Place.h"
#include "kit/PopIn.h"
#include "kit/Sound.h"
#include "screens/selection/SelectionScene.h"

using namespace room;

engine::Scene* RoomDecorationScene::scene() { return app::sceneWith<RoomDecorationScene>(); }

RoomDecorationScene* RoomDecorationScene::create() { return engine::createWithInit<RoomDecorationScene>(); }

bool RoomDecorationScene::init() {
    if (!Layer::init()) return false;
    baby_ = validBaby(SelectionScene::characterseleted);

    AnalyticsManager::getinstance()->SendAnalyticsInfo(kLoadEvents[static_cast<size_t>(baby_ - 1)]);
    winSize_ = engine::Director::instance().winSize();
    currentCategory_ = -1;
    barShownBefore_ = false;

    buildBaby();
    buildChoiceBar();
    buildCategoryButtons();
    home_.build(this, kUiZ);
    buildRoom();
    nodes_.nightOverlay = kit::put(this, kNightOverlay, kNightOverlayAt, kNightZ).hidden();
    buildChoiceLists();
    kit::popIn(categoryButtons_, {.step = kPopInStep, .offset = 0}, [this] { PlayPopUpSound(); });

    ShowGrid(Lamps);
    buttonsEnabled_ = true;
    setTouchEnabled(true);
    return true;
}

void RoomDecorationScene::buildBaby() {
    rig_ = kit::BabyRig::headVariant(this, baby_, {.body = kBodyBuilt, .bodyZ = kBodyZ, .head = kHeadRest});
    rig_.body->setOpacity(255);
    rig_.happyCount = 0;
    rig_.body->setScale(kBodyScale);
    rig_.body->setPosition(kBodyRest);
    rotatehead();
}

void RoomDecorationScene::buildChoiceBar() {
    nodes_.choiceBar = kit::put(this, kChoiceBar, kChoiceBarBuilt, kUiZ)
                           .opacity(255)
                           .run(kit::seq({kit::wait(kChoiceBarDelay), kit::call([this] { PlayPopUpSound(); }),
                                          kit::moveBy(kChoiceBarSlide, {0, kChoiceBarRise})}));
}

void RoomDecorationScene::buildCategoryButtons() {
    for (int i = 1; i <= kCategories; ++i) {
        engine::Sprite* button =
            kit::put(this, kit::pic(kCategoryButton, i), kCategoryButtons[static_cast<size_t>(i - 1)], kUiZ).tag(i);
        const engine::Size size = button->contentSize();
        kit::put(button, kit::pic(kCategoryHighlight, i), {size.width / 2, size.height / 2}, 1)
            .tag(kHighlightTag)
            .visible(i == Lamps);
        categoryButtons_.emplace_back(button);
    }
}

// Choice 1 of every category, in build order: lamp, wall, floor, cradle with its front, curtain.
void RoomDecorationScene::buildRoom() {
    RoomNodes& n = nodes_;
    n.lampHitBox = putLampHitBox(putPiece(Lamps, 1));
    putPiece(Walls, 1);
    putPiece(Floors, 1);
    putPiece(Cradles, 1);
    n.cradleFront = putCradleFront(1, kCradleFrontLanding);
    putPiece(Curtains, 1);
}

void RoomDecorationScene::buildChoiceLists() {
    for (int c = 1; c <= kCategories; ++c) {
        const CategoryInfo& info = categoryInfo(c);
        for (int j = 1; j <= kChoices; ++j) {
            engine::Sprite* choice =
                kit::put(nodes_.choiceBar, kit::pic(info.choice, j), info.choices[static_cast<size_t>(j - 1)], 0)
                    .tag(j)
                    .hidden();
            choiceLists_[static_cast<size_t>(c - 1)].emplace_back(choice);
        }
    }
}

void RoomDecorationScene::PlayPopUpSound() { kit::sound::play(kit::sound::kPopUp); }

// This screen's happy reaction ends with no idle motion: it is itself the end of one.
void RoomDecorationScene::BabyGetshappy() { rig_.happyReaction(); }

void RoomDecorationScene::rotatehead() {
    const kit::HeadMotion motion = rig_.tiltNodOrHop(kHeadRest, kBodyRest);
    if (motion == kit::HeadMotion::Nod || motion == kit::HeadMotion::Hop) BabyGetshappy();
}

bool RoomDecorationScene::isNight() const { return nodes_.nightOverlay && nodes_.nightOverlay->isVisible(); }
