// TEMPORARY: the high-chair seating, until the shared module is on main.
#include "screens/feed/FeedingScene.h"

void FeedingScene::seatingBegan(engine::Vec2) {}
void FeedingScene::seatingMoved(engine::Vec2) {}
void FeedingScene::seatingEnded() {}
void FeedingScene::seatingHint(bool) {}
