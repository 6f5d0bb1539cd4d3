// Sound effects shared by every screen, through the engine's audio.
#pragma once

#include <string_view>

#include "engine/audio/Audio.h"

namespace kit::sound {

inline constexpr const char* kButton = "sounds/btnsound.mp3";
inline constexpr const char* kPopUp = "sounds/bubleblow.mp3";
inline constexpr const char* kToolPickUp = "sounds/tool_pick_up.mp3";

// Plays an effect once.
engine::EffectId play(std::string_view file);
// Plays an effect looped until it is stopped by id or by stopAll().
engine::EffectId loop(std::string_view file);
void stop(engine::EffectId id);
// Stops every effect playing, looped or not.
void stopAll();

}  // namespace kit::sound
