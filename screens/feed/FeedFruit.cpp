// The fruit of Feed time: the fruit panel opens the chooser once the baby has
// drunk, the chosen fruit is cut on its board and its pieces are fed from the
// plate one by one; the last piece brings the tissue wish.
#include "kit/Actions.h"
#include "kit/Sound.h"
#include "screens/feed/FeedLayout.h"
#include "screens/feed/FeedingScene.h"

using namespace feed;
using kit::Fruit;

namespace {

constexpr kit::FruitLayout kFruitLayout{
    .fruitPanel = kFruitPanel.home,
    .fruitPanelZ = 3,
    .boardZ = 5,
    .plate = kFruitPanel.home,
    .plateZ = 3,
    .slots = kPlateSlots,
    .flipRightSlotsOnDrop = true,
    .appleDropLowering = kAppleDropLowering,
    .overlayRestZ = std::nullopt,
};

constexpr Fruit kFruits[] = {Fruit::Apple, Fruit::Banana, Fruit::Orange};

uint8_t raised(uint8_t v, uint8_t by) { return v < 255 - by ? static_cast<uint8_t>(v + by) : 255; }

}  // namespace

void FeedingScene::buildFruit() {
    chooser_.build(this, 5);
    kit::FruitHost host;
    host.layer = this;
    host.overlay = nullptr;  // the backdrop comes later in the build; set in connectFruit
    host.mouth = rig_.normalLips;
    host.bite = [this](Fruit, std::function<void()> chewed) { biteFruit(std::move(chewed)); };
    host.finished = [this](Fruit) { fruitEaten(); };
    fruit_ = kit::FruitGames(kFruitLayout, host);
    CreateFruitsMiniGame();
    CreateBananaMinigame();
    CreateOrangeMinigame();
    // It slides onto the table with the other tools.
    fruit_.fruitPanel()->setPosition(offLeft(kFruitPanel.home));
}

void FeedingScene::CreateFruitsMiniGame() { fruit_.CreateFruitsMiniGame(); }
void FeedingScene::CreateBananaMinigame() { fruit_.CreateBananaMinigame(); }
void FeedingScene::CreateOrangeMinigame() { fruit_.CreateOrangeMinigame(); }
void FeedingScene::AppleEated() { fruit_.AppleEated(); }
void FeedingScene::BananaEated() { fruit_.BananaEated(); }
void FeedingScene::OrangeEated() { fruit_.OrangeEated(); }

void FeedingScene::biteFruit(std::function<void()> chewed) {
    engine::Sprite* food = nodes_.foodOnMouth;
    chew(chewed, true);
    // Never past full: a mouth already stained stays stained.
    food->setOpacity(raised(food->opacity(), kFoodPerPiece));
    food->setColor(kWhite);
}

void FeedingScene::fruitEaten() {
    rotatehead();
    bubble_.fulfil(nodes_.fruitWish, kBubbleClose);
    cycle_.setTurn(1);
    cycle_.scheduleNext(0);
}

void FeedingScene::fruitBegan(Vec2 p) {
    if (fruit_.fruitPanelTapped(p) && !anotherBoardUp()) {
        if (state_.hasFed) {
            kit::sound::play(kit::sound::kButton);
            chooser_.open();
            nodes_.backdrop->setVisible(true);
        } else {
            flash(nodes_.feederHintHand);
        }
    }
    fruit_.closeApple(p);
    fruit_.closeOrange(p);
    for (const Fruit f : kFruits) fruit_.pickPiece(f, p);
    if (const auto picked = chooser_.pick(p)) fruit_.open(*picked);
    if (chooser_.closeTapped(p)) nodes_.backdrop->setVisible(false);
}

void FeedingScene::fruitMoved(Vec2 p) {
    fruit_.cutApple(p);
    fruit_.cutBanana(p);
    fruit_.cutOrange(p);
    for (const Fruit f : kFruits) fruit_.dragPieces(f, p);
}

void FeedingScene::fruitEnded() {
    for (const Fruit f : kFruits) fruit_.dropPieces(f);
}

// The fruit chooser or a fruit board on the screen, also while it opens or closes.
bool FeedingScene::fruitBoardUp() const { return chooser_.isOpen() || fruit_.boardUp(); }

// That, or the milk panel: the tools that open a board of their own wait for
// it, so no board opens hidden under another or over it.
bool FeedingScene::anotherBoardUp() const {
    const engine::Sprite* milkPanel = milk_.nodes().panel;
    return (milkPanel && milkPanel->scale() > 0.f) || fruitBoardUp();
}

bool FeedingScene::appleBoardOpen() const {
    const engine::Sprite* board = fruit_.board(Fruit::Apple);
    return board && board->scale() >= 1.f;
}
