// The baby's wish bubble: the thought bubble "CareScene/thinking.png" with one
// small picture per wish inside it. A wish is shown by hiding every picture,
// showing one and scaling the bubble up from 0; the tool that fulfils the wish
// hides its picture and scales the bubble back to 0. Which wish comes next is
// the screen's business (its own cycle or fixed sequence); this only shows it.
#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Sprite.h"

namespace kit {

class WishBubble {
public:
    static constexpr const char* kPicture = "CareScene/thinking.png";

    // Adds the bubble to `parent` at `position` (anchor (0, 0), scale 0).
    void build(engine::Node* parent, engine::Vec2 position, int z);
    // Adds a wish picture inside the bubble, hidden; place it with the returned sprite.
    engine::Sprite* addWish(engine::Sprite* icon);
    // Swaps a wish's picture for a new sprite (already placed in the bubble):
    // `replacement` takes `old`'s place in the list and `old` leaves the tree.
    // Without `old` in the list the replacement is added. Returns `replacement`.
    engine::Sprite* replaceWish(engine::Sprite* old, engine::Sprite* replacement);

    // Bubble to scale 0, every wish hidden, `wish` shown, then the bubble scales
    // to 1 over `seconds`. The caller plays the pop-up sound where its screen does.
    // show, fulfil and close stop the bubble's running actions first, so a
    // closing that is still under way never undoes a newer wish.
    void show(engine::Sprite* wish, double seconds) const;
    // When `wish` is the one shown: hides it, scales the bubble to 0 over
    // `seconds` and answers true. Otherwise changes nothing and answers false.
    bool fulfil(engine::Sprite* wish, double seconds) const;
    // Scales the bubble to 0 over `seconds`, whatever it shows.
    void close(double seconds) const;
    void hideAll() const;

    // The wish's picture is visible (the bubble may still be growing).
    bool shows(const engine::Sprite* wish) const;
    engine::Sprite* bubble() const { return bubble_; }
    const std::vector<engine::Sprite*>& wishes() const { return wishes_; }

private:
    engine::Sprite* bubble_ = nullptr;        // owned by the node tree
    std::vector<engine::Sprite*> wishes_;     // children of the bubble
};

}  // namespace kit
