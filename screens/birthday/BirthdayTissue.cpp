// The tissue: taken from the box, it wipes the cake smear off the baby's
// mouth a little with every move over it; a clean mouth sends it off with a
// wiggle and makes the baby happy.
#include "kit/Actions.h"
#include "kit/Sound.h"
#include "kit/Touches.h"
#include "screens/birthday/BirthdayScene.h"

using namespace birthday;
using engine::Sprite;
using engine::Vec2;

// Tag 1 means the tissue is in hand: takeTissue sets it, and wipe and letGoOfTissue do nothing
// without it. A clean mouth or a lifted finger ends the use, and both lead to tissuecameback,
// which swaps the full box back in.
void FirstBirthDayScene::takeTissue() {
    BirthdayNodes& n = nodes_;
    kit::sound::loop(kTowelSound);
    n.tissue->setVisible(true);
    n.tissue->setTag(1);
    n.emptyTissueBox->setVisible(true);
    n.tools[kTissueBox]->setVisible(false);
    n.tissue->setZOrder(3);
}

void FirstBirthDayScene::wipe(Vec2 p) {
    BirthdayNodes& n = nodes_;
    Sprite* tissue = n.tissue;
    if (tissue->tag() != 1) return;
    tissue->setPosition(p + kTissueHandOffset);
    Sprite* smear = n.mouthSmear;
    // The smear's position is relative to its parent, so it is converted before the test against
    // the tissue's box.
    const Vec2 mouth = smear->parent()->convertToWorldSpace(smear->position());
    if (smear->opacity() == 0 || !tissue->boundingBox().containsPoint(mouth)) return;
    // The last step stops at 0: a remainder below kWipePerMove would otherwise go negative, which
    // uint8_t cannot hold.
    smear->setOpacity(static_cast<uint8_t>(smear->opacity() > kWipePerMove ? smear->opacity() - kWipePerMove : 0));
    if (smear->opacity() != 0) return;

    wish_.fulfil(n.tissueWish, kWishCloseSeconds);
    tissue->runAction(kit::repeat(4, {kit::moveBy(0.15, {kTissueWiggle, 0}), kit::moveBy(0.15, {-kTissueWiggle, 0})}));
    tissue->runAction(kit::seq({kit::wait(0), kit::moveBy(0.3, {kTissueFlyOff, 0}), kit::call([this] { tissuecameback(); })}));
    // Cleared while the tissue still flies off, so a finger lifted meanwhile does not cut the
    // flight short.
    tissue->setTag(0);
    // Ends the towel loop; placed after the play call below, it would silence that sound too.
    kit::sound::stopAll();
    tissue->setPosition(kTissueWipedAt);
    kit::sound::play(kTaskSound);
    BabyGetshappy();
}

void FirstBirthDayScene::letGoOfTissue() {
    if (nodes_.tissue->tag() != 1) return;
    nodes_.tissue->setTag(0);
    kit::sound::stopAll();
    tissuecameback();
}

void FirstBirthDayScene::tissuecameback() {
    BirthdayNodes& n = nodes_;
    n.tissue->setPosition(kTissueHome);
    n.tissue->setVisible(false);
    n.emptyTissueBox->setVisible(false);
    n.tools[kTissueBox]->setVisible(true);
    n.tissue->setTag(0);
}
