// Mouse and finger events to touches.
#include "desktop/WindowInput.h"

namespace desktop {

// Keeps the state that turns single SDL events into touches that pair up. translate() checks each
// event against what is already down, updates the held positions and returns one touch or nothing,
// asking idFor() for a finger's id. An id counts as free when it has no held position, so the id
// map and the position map must change together.
int WindowInput::idFor(SDL_FingerID finger) {
    if (auto it = fingerIds_.find(finger); it != fingerIds_.end()) return it->second;
    // Starts at 1 because 0 is the mouse. With 1 and 2 down and 1 lifted, the next finger gets 1
    // again.
    int id = 1;
    while (at_.contains(id)) ++id;
    fingerIds_[finger] = id;
    return id;
}

std::optional<TouchEvent> WindowInput::translate(const SDL_Event& e, engine::Size view) {
    using engine::TouchPhase;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send made-up mouse events; their fingers come on their own.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Drops a second press, and a release whose press was not taken or was forgotten by
            // forgetAll().
            if (down == mouseDown_) return std::nullopt;
            mouseDown_ = down;
            mouseAt_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (down) at_[0] = mouseAt_;
            else at_.erase(0);
            return TouchEvent{down ? TouchPhase::Began : TouchPhase::Ended, {{0, mouseAt_}}};
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
            mouseAt_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            at_[0] = mouseAt_;
            return TouchEvent{TouchPhase::Moved, {{0, mouseAt_}}};
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window: 0.5 at a width of 480 is 240.
            const engine::Vec2 p{e.tfinger.x * view.width, e.tfinger.y * view.height};
            const bool known = fingerIds_.contains(e.tfinger.fingerId);
            if (e.type != SDL_FINGERDOWN && !known) return std::nullopt;
            if (e.type == SDL_FINGERDOWN && known) return std::nullopt;
            const int id = idFor(e.tfinger.fingerId);
            if (e.type == SDL_FINGERUP) {
                fingerIds_.erase(e.tfinger.fingerId);
                // Both entries go, or the id would stay taken.
                at_.erase(id);
                return TouchEvent{TouchPhase::Ended, {{id, p}}};
            }
            at_[id] = p;
            return TouchEvent{e.type == SDL_FINGERDOWN ? TouchPhase::Began : TouchPhase::Moved, {{id, p}}};
        }
        default:
            return std::nullopt;
    }
}

std::vector<engine::TouchInput> WindowInput::fingersDown() const {
    std::vector<engine::TouchInput> out;
    for (const auto& [id, p] : at_) out.push_back({id, p});
    return out;
}

void WindowInput::forgetAll() {
    mouseDown_ = false;
    fingerIds_.clear();
    at_.clear();
}

}  // namespace desktop
