// The photo Dress-up and First birthday take of their screen: the title text
// comes up, the camera clicks and the white flash fades in and out, and once
// the flash has gone the screen is saved to the gallery. The screen takes its
// controls out of the picture for the photo's second.
//
// Until the picture is saved, a touch would change what it shows (a board
// opened, a mode changed, a sticker moved, the screen left before the shot),
// so the screens answer no touch while a photo is under way.
#pragma once

#include <functional>

#include "engine/core/Sprite.h"

namespace kit {

class Photo {
public:
    static constexpr const char* kCameraSound = "sounds/camera.wav";
    static constexpr double kSeconds = 1.0;    // the controls stay out of the picture this long
    static constexpr double kShotAfter = 0.7;  // the picture is taken once the flash has faded
    static constexpr double kFlashSeconds = 0.25;

    Photo() = default;
    // The screen's title text and its full-screen flash, both at opacity 0.
    Photo(engine::Sprite* title, engine::Sprite* flash) : title_(title), flash_(flash) {}

    // Starts a photo. `shoot` runs kShotAfter later and saves the screen
    // (AdManager::savetoGallery, after whatever the screen readies for it).
    void take(std::function<void()> shoot) const;
    // From take() until `shoot` has run.
    bool underway() const;

    enum class Out { Hidden, Faded };
    // `node` leaves the picture for the photo's second and comes back after it:
    // hidden, or faded out where the screen uses the node's visibility itself.
    static void outOfThePicture(engine::Node* node, Out how);

private:
    engine::Sprite* title_ = nullptr;  // owned by the node tree
    engine::Sprite* flash_ = nullptr;
};

}  // namespace kit
