/*
 * Forwards to the engine's shared audio object; play and loop differ only in the looping flag they
 * pass.
 */
#include "kit/Sound.h"

namespace kit::sound {

engine::EffectId play(std::string_view file) { return engine::Audio::get().playEffect(file, false); }
engine::EffectId loop(std::string_view file) { return engine::Audio::get().playEffect(file, true); }
void stop(engine::EffectId id) { engine::Audio::get().stopEffect(id); }
void stopAll() { engine::Audio::get().stopAllEffects(); }

}  // namespace kit::sound
