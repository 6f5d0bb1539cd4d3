// The room's pieces: the choice list on show, the flight of a chosen piece
// from the finger to its place, and installing it in place of the old one.
// The five categories share one way of doing each; the cradle adds its front,
// the lamp its hit box.
#include <array>

#include "kit/Actions.h"
#include "kit/Place.h"
#include "kit/Sound.h"
#include "screens/room/RoomDecorationScene.h"

using namespace room;
using engine::Sprite;

namespace {

using Selection = void (RoomDecorationScene::*)(int, engine::Vec2);
using Installation = void (RoomDecorationScene::*)();

// By category number - 1.
constexpr std::array<Selection, kCategories> kSelection{
    &RoomDecorationScene::ShowLampSelected, &RoomDecorationScene::ShowFloorSelected,
    &RoomDecorationScene::ShowCradleSelected, &RoomDecorationScene::ShowCurtainsSelected,
    &RoomDecorationScene::ShowWallsSelected};
constexpr std::array<Installation, kCategories> kInstallation{
    &RoomDecorationScene::ShowLamps, &RoomDecorationScene::ShowFloors, &RoomDecorationScene::ShowCradles,
    &RoomDecorationScene::ShowCurtains, &RoomDecorationScene::ShowWalls};

// A cradle front stands on the cradle's bottom edge: half its own height below the point named for it.
Vec2 halfBelow(Vec2 point, const Sprite* front) { return {point.x, point.y - front->contentSize().height / 2}; }

}  // namespace

void RoomDecorationScene::ShowGrid(int type) {
    if (!validCategory(type)) return;
    if (barShownBefore_) kit::sound::play(kit::sound::kButton);
    barShownBefore_ = true;
    if (currentList_) {
        for (const auto& choice : *currentList_) choice->setVisible(false);
    }
    currentList_ = &choiceLists_[static_cast<size_t>(type - 1)];
    for (const auto& choice : *currentList_) choice->setVisible(true);
    currentCategory_ = type;
}

void RoomDecorationScene::selectChoice(int category, int choice, engine::Vec2 point) {
    if (validCategory(category)) (this->*kSelection[static_cast<size_t>(category - 1)])(choice, point);
}

void RoomDecorationScene::ShowLampSelected(int choice, engine::Vec2 point) { choosePiece(Lamps, choice, point); }
void RoomDecorationScene::ShowFloorSelected(int choice, engine::Vec2 point) { choosePiece(Floors, choice, point); }
void RoomDecorationScene::ShowCurtainsSelected(int choice, engine::Vec2 point) { choosePiece(Curtains, choice, point); }
void RoomDecorationScene::ShowWallsSelected(int choice, engine::Vec2 point) { choosePiece(Walls, choice, point); }

void RoomDecorationScene::ShowCradleSelected(int choice, engine::Vec2 point) {
    choosePiece(Cradles, choice, point);
    Sprite*& front = nodes_.flyingFront;
    if (front) front->removeFromParent();
    front = kit::put(this, kit::pic(kCradleFront, choice), point, kCradleFrontZ)
                .scale(kFlightStartScale)
                .tag(choice)
                .anchor(0.5f, 0.f)
                .run(kit::scaleTo(kFlightSeconds, 1.f, kCradleFrontScaleY));
    front->runAction(kit::moveTo(kFlightSeconds, halfBelow(kCradleFrontLanding, front)));
}

// Choosing again during a flight drops the earlier piece with its flight and
// its pending installation.
void RoomDecorationScene::choosePiece(int category, int choice, engine::Vec2 point) {
    const CategoryInfo& info = categoryInfo(category);
    Sprite*& piece = nodes_.flying[static_cast<size_t>(category - 1)];
    if (piece) piece->removeFromParent();
    const Installation install = kInstallation[static_cast<size_t>(category - 1)];
    piece = kit::put(this, kit::pic(info.piece, choice), point, info.z)
                .scale(kFlightStartScale)
                .tag(choice)
                .run(kit::seq({kit::scaleTo(kFlightSeconds, 1.f), kit::call([this, install] { (this->*install)(); })}))
                .run(kit::moveTo(kFlightSeconds, info.place));
}

Sprite* RoomDecorationScene::installPiece(int category) {
    RoomNodes& n = nodes_;
    Sprite* flown = n.flying[static_cast<size_t>(category - 1)];
    if (!flown) return nullptr;  // nothing has flown in
    flown->setVisible(false);
    if (category == Cradles && n.flyingFront) n.flyingFront->setVisible(false);

    if (Sprite* old = n.installed[static_cast<size_t>(category - 1)]) old->removeFromParent();
    return putPiece(category, flown->tag());
}

Sprite* RoomDecorationScene::putPiece(int category, int choice) {
    const CategoryInfo& info = categoryInfo(category);
    return nodes_.installed[static_cast<size_t>(category - 1)] =
               kit::put(this, kit::pic(info.piece, choice), info.place, info.z);
}

void RoomDecorationScene::pieceInstalled() {
    // A piece put in while the light is off joins the dark room instead of
    // standing lit over the overlay it arrived after.
    if (isNight()) reorderChild(nodes_.nightOverlay, kNightZ);
    rotatehead();
}

void RoomDecorationScene::ShowLamps() {
    Sprite* lamp = installPiece(Lamps);
    if (!lamp) return;
    nodes_.lampHitBox = putLampHitBox(lamp);
    pieceInstalled();
}

void RoomDecorationScene::ShowCradles() {
    if (!installPiece(Cradles)) return;
    Sprite*& front = nodes_.cradleFront;
    if (front) front->removeFromParent();
    front = putCradleFront(flying(Cradles)->tag(), kCradleFrontInstalled);
    pieceInstalled();
}

void RoomDecorationScene::ShowFloors() {
    if (installPiece(Floors)) pieceInstalled();
}

void RoomDecorationScene::ShowCurtains() {
    if (installPiece(Curtains)) pieceInstalled();
}

void RoomDecorationScene::ShowWalls() {
    if (installPiece(Walls)) pieceInstalled();
}

Sprite* RoomDecorationScene::putLampHitBox(Sprite* lamp) {
    return kit::putBox(lamp, kLampHitBoxSize, kLampHitBox, kLampHitBoxZ);
}

Sprite* RoomDecorationScene::putCradleFront(int choice, engine::Vec2 base) {
    Sprite* front = kit::put(this, kit::pic(kCradleFront, choice), base, kCradleFrontZ)
                        .anchor(0.5f, 0.f)
                        .scaleY(kCradleFrontScaleY);
    front->setPosition(halfBelow(base, front));
    return front;
}
