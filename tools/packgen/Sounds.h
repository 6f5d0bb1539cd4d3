// Placeholder sounds: short synthesised effects and a loopable music phrase,
// stored as 16-bit mono PCM WAV data whatever the file's extension.
#pragma once

#include <cstdint>
#include <vector>

#include "packgen/Codec.h"
#include "packgen/Manifest.h"

namespace packgen {

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class Envelope { Pluck, Flat, Swell };

struct SoundRecipe {
    bool music = false;
    Wave wave = Wave::Sine;
    float tone = 440;  // Hz at the start
    float to = 440;    // Hz at the end (a chirp when it differs)
    int ms = 200;
    Envelope envelope = Envelope::Pluck;
    float volume = 0.6f;   // 0..1 of full scale
    float tremolo = 0;     // Hz of amplitude wobble, 0 for none
    bool loop = false;     // level ends so the effect repeats without a click
    std::vector<int> notes;  // music: MIDI note numbers, one per beat
    std::uint32_t seed = 0;
};

constexpr int kSampleRate = 22050;

SoundRecipe resolveSound(const Item& item);
std::vector<std::int16_t> synthesize(const SoundRecipe& recipe);
Bytes encodeWav(const std::vector<std::int16_t>& samples, int sampleRate = kSampleRate);

}  // namespace packgen
