/*
 * Queues wait, sound, growth and callback as one sequence per item.
 */
#include "kit/PopIn.h"

#include "kit/Actions.h"

namespace kit {

void popInItem(engine::Node* node, int index, PopInTiming timing, const std::function<void()>& sound,
               const std::function<void(engine::Node*)>& then) {
    if (!node) return;
    // Read before the scale is zeroed, as this is the size to grow back to.
    const float sx = node->scaleX();
    const float sy = node->scaleY();
    node->setScale(0.f);
    // Step 0.2 and offset 0.5 make item 3 wait 1.1 s.
    std::vector<engine::Action*> steps{wait(index * timing.step + timing.offset)};
    if (sound) steps.push_back(call(sound));
    steps.push_back(scaleTo(kPopInGrowSeconds, sx, sy));
    if (then) steps.push_back(callN(then));
    node->runAction(engine::Sequence::create(steps));
}

}  // namespace kit
