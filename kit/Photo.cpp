#include "kit/Photo.h"

#include "kit/Actions.h"
#include "kit/Sound.h"

namespace kit {

namespace {
// The title's action that waits for the shot: while it runs, a photo is under way.
constexpr int kShotTag = 71;
}  // namespace

void Photo::take(std::function<void()> shoot) const {
    if (!title_ || !flash_) return;
    title_->runAction(seq({fadeIn(0), wait(kSeconds), fadeOut(0)}));
    engine::Action* shot = seq({wait(kShotAfter), call(std::move(shoot))});
    shot->setTag(kShotTag);
    title_->runAction(shot);
    sound::play(kCameraSound);
    flash_->runAction(seq({fadeIn(kFlashSeconds), fadeOut(kFlashSeconds)}));
}

bool Photo::underway() const { return title_ && title_->actionByTag(kShotTag); }

void Photo::outOfThePicture(engine::Node* node, Out how) {
    if (!node) return;
    if (how == Out::Hidden) {
        node->runAction(seq({hide(), wait(kSeconds), show()}));
    } else {
        node->runAction(seq({fadeOut(0), wait(kSeconds), fadeIn(0)}));
    }
}

}  // namespace kit
