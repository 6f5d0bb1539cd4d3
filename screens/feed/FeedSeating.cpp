// The high chair of Feed time: the shared seating's belt call-backs under the
// screen's names, its touch steps where the screen's handlers test them, and
// its hint hand, which the bib borrows to point from the table to the baby.
#include "screens/feed/FeedingScene.h"

void FeedingScene::MidBeltMoveComplete() { seating_.MidBeltMoveComplete(); }
void FeedingScene::RightBeltMoveComplete() { seating_.RightBeltMoveComplete(); }
void FeedingScene::LeftBeltMoveComplete() { seating_.LeftBeltMoveComplete(); }

void FeedingScene::seatingBegan(engine::Vec2 p) {
    seating_.grabBabyOrTray(p);
    seating_.pressBelts(p);
}

void FeedingScene::seatingMoved(engine::Vec2 p) { seating_.drag(p); }

void FeedingScene::seatingEnded() { seating_.release(); }

void FeedingScene::seatingHint(bool shown) { seating_.nodes().hintHand->setVisible(shown); }
