// Sound synthesis for the pack: oscillators, noise, envelopes and WAV output.
#include "packgen/Sounds.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "packgen/Values.h"

namespace packgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Relies on failAt not returning, as the lookup result is dereferenced right after it.
Wave parseWave(const Entry& e, const std::string& name) {
    static const std::map<std::string, Wave> names = {
        {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"noise", Wave::Noise}};
    auto it = names.find(name);
    if (it == names.end()) failAt(e, "unknown wave '" + name + "'");
    return it->second;
}

Envelope parseEnvelope(const Entry& e, const std::string& name) {
    if (name == "pluck") return Envelope::Pluck;
    if (name == "flat") return Envelope::Flat;
    if (name == "swell") return Envelope::Swell;
    failAt(e, "unknown env '" + name + "' (pluck, flat or swell)");
}

// `phase` counts cycles, not radians, and its whole part is dropped, so callers may let it grow.
// Noise ignores the phase and instead advances the state the caller passes in.
double oscillator(Wave wave, double phase, std::uint32_t& noise) {
    double frac = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * frac);
        case Wave::Square: return frac < 0.5 ? 0.7 : -0.7;
        // Rises from -1 at frac 0 to 1 at 0.5, then falls back to -1, passing zero at 0.25 and
        // 0.75.
        case Wave::Triangle: return frac < 0.5 ? 4 * frac - 1 : 3 - 4 * frac;
        case Wave::Saw: return 0.8 * (2 * frac - 1);
        case Wave::Noise:
            // A xorshift step. A zero state would stay zero and give a constant output, which is
            // why both callers set the lowest bit of the seed. The upper 24 bits are then scaled
            // to -1 up to just below 1.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return (noise >> 8) / 8388608.0 - 1.0;
    }
    return 0;
}

// Level of the envelope at t of a sound of `length` seconds.
double envelope(Envelope env, double t, double length) {
    // At 22050 Hz the ramp lasts about 110 samples. The smaller of the rising and falling ramps
    // wins, so in a sound shorter than 10 ms they meet before reaching full level.
    const double edge = 0.005;  // click-free start and end
    double ramp = std::min({1.0, t / edge, (length - t) / edge});
    switch (env) {
        // Falls to exp(-4), about 2 percent, by the end whatever the length, so longer plucks
        // decay more slowly.
        case Envelope::Pluck: return ramp * std::exp(-4.0 * t / length);
        case Envelope::Flat: return ramp;
        case Envelope::Swell: return ramp * std::sin(3.14159265 * t / length);
    }
    return ramp;
}

std::vector<std::int16_t> synthesizeEffect(const SoundRecipe& s) {
    // 200 ms gives 4410 samples. At least one sample is kept because `length` is used as a divisor
    // below.
    const int n = std::max(1, s.ms * kSampleRate / 1000);
    const double length = static_cast<double>(n) / kSampleRate;
    std::vector<std::int16_t> out(static_cast<std::size_t>(n));
    std::uint32_t noise = s.seed | 1u;
    double phase = 0, lowpass = 0;
    double tremolo = s.tremolo;
    // A loop of 0.5 s with 5 Hz tremolo would hold 2.5 cycles; this rounds to 3 cycles, or 6 Hz,
    // so the wobble meets itself at the seam. Very slow tremolo is raised to one full cycle.
    if (s.loop && tremolo > 0) tremolo = std::max(1.0, std::round(tremolo * length)) / length;  // whole cycles per loop
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // Exponential glide from tone to `to` over the whole sound.
        double f = s.tone * std::pow(static_cast<double>(s.to) / s.tone, t / length);
        // Adding up the phase keeps the wave continuous while f changes. Computing it as f * t
        // would bend the pitch away from the intended glide.
        phase += f / kSampleRate;
        double v = oscillator(s.wave, phase, noise);
        if (s.wave == Wave::Noise) {
            // One-pole low-pass whose corner follows the tone: low tones rumble, high ones hiss.
            double k = std::clamp(f / 4000.0, 0.02, 1.0);
            // A tone of 440 gives k = 0.11, and from 4000 up k is 1 and the noise passes
            // unfiltered. Filtering lowers the level roughly with the square root of k, so the
            // next line divides by it to keep low rumbles audible.
            lowpass += k * (v - lowpass);
            v = lowpass / std::sqrt(k) * 0.8;
        }
        // A loop ignores the chosen envelope, since a decay or swell would be heard at each
        // repeat.
        double level = s.loop ? envelope(Envelope::Flat, t, length) : envelope(s.envelope, t, length);
        // The factor moves between 0.3 and 1, so tremolo can lower the level but not push it past
        // the envelope.
        if (tremolo > 0) level *= 0.65 + 0.35 * std::cos(kTwoPi * tremolo * t);
        // Clamping comes before scaling because a value outside the 16-bit range would not survive
        // the cast.
        out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(std::clamp(v * level * s.volume, -1.0, 1.0) * 32767));
    }
    return out;
}

// Note 69 is the A at 440 Hz and 12 steps double the frequency, so 81 gives 880 Hz and 60 about
// 261.6 Hz.
double midiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Mixes melody and bass in floating point and converts once at the end. Needs at least one note,
// because the length is divided by the note count.
std::vector<std::int16_t> synthesizeMusic(const SoundRecipe& s) {
    const int n = std::max(1, s.ms * kSampleRate / 1000);
    std::vector<double> mix(static_cast<std::size_t>(n), 0.0);
    const int beats = static_cast<int>(s.notes.size());
    // Integer division can leave a few silent samples at the end: 4000 ms is 88200 samples, and 11
    // notes of 8018 leave 2 over.
    const int beat = n / beats;
    std::uint32_t noise = s.seed | 1u;
    for (int b = 0; b < beats; ++b) {
        const double length = static_cast<double>(beat) / kSampleRate;
        const double f = midiToHz(s.notes[static_cast<std::size_t>(b)]);
        // Bass: the first note of each group of four, two octaves down, held for the group.
        const bool barStart = b % 4 == 0;
        // b - b % 4 is the index of the group's first note, for example 4 when b is 6.
        const double bassF = midiToHz(s.notes[static_cast<std::size_t>(b - b % 4)] - 24);
        // The last group may be short: with 6 notes, the second bass note lasts 2 beats.
        const int groupLen = std::min(4, beats - (b - b % 4)) * beat;
        double phase = 0;
        for (int i = 0; i < beat; ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            phase += f / kSampleRate;
            // The phase restarts at each beat without a click because the envelope starts and ends
            // near zero. The weights 0.55 and 0.35 add up to 0.9, so melody and bass together stay
            // within full scale.
            mix[static_cast<std::size_t>(b * beat + i)] += 0.55 * oscillator(s.wave, phase, noise) * envelope(Envelope::Pluck, t, length);
        }
        if (barStart) {
            double bassPhase = 0, groupSeconds = static_cast<double>(groupLen) / kSampleRate;
            for (int i = 0; i < groupLen && b * beat + i < n; ++i) {
                double t = static_cast<double>(i) / kSampleRate;
                bassPhase += bassF / kSampleRate;
                mix[static_cast<std::size_t>(b * beat + i)] += 0.35 * std::sin(kTwoPi * bassPhase) * envelope(Envelope::Swell, t, groupSeconds);
            }
        }
    }
    std::vector<std::int16_t> out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(std::clamp(mix[static_cast<std::size_t>(i)] * s.volume, -1.0, 1.0) * 32767));
    return out;
}

// Little-endian writers into a buffer sized up front.
struct LeWriter {
    // Next byte to write. The writers advance it without checking an end, so the buffer must hold
    // everything written.
    std::uint8_t* p;
    void u16(std::uint16_t v) {
        *p++ = static_cast<std::uint8_t>(v & 0xFF);
        *p++ = static_cast<std::uint8_t>(v >> 8);
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xFFFF));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    // The array type accepts a literal of exactly four characters plus its terminator, which is
    // not written.
    void tag(const char (&t)[5]) {
        for (int i = 0; i < 4; ++i) *p++ = static_cast<std::uint8_t>(t[i]);
    }
};

}  // namespace

SoundRecipe resolveSound(const Item& item) {
    const Entry& e = *item.entry;
    SoundRecipe s;
    s.music = e.kind == Kind::Music;
    // Noise is seeded from the item's path, so it does not depend on the order in which sounds are
    // built.
    s.seed = hashString(item.path);
    s.wave = parseWave(e, item.value("wave", s.music ? "triangle" : "sine"));
    s.ms = static_cast<int>(parseNumberIn(e, "ms", item.value("ms", s.music ? "4000" : "200"), 10, s.music ? 60000 : 5000));
    s.volume = static_cast<float>(parseNumberIn(e, "volume", item.value("volume", "0.6"), 0, 1));
    if (s.music) {
        if (!item.has("notes")) failAt(e, "music needs notes=60,64,67,...");
        const std::string notes = item.value("notes");
        // "60,64,67" has two commas, so three numbers are expected. Passing that as the group size
        // makes the whole list one group, the one read below.
        const auto count = static_cast<std::size_t>(std::count(notes.begin(), notes.end(), ',')) + 1;
        const auto groups = parseGroups(e, "notes", notes, count);
        for (double note : groups.front()) {
            // The bass plays 24 semitones lower, so a minimum of 24 keeps it at MIDI note 0 or
            // above.
            if (note < 24 || note > 108) failAt(e, "notes must be MIDI numbers 24..108");
            s.notes.push_back(static_cast<int>(note));
        }
        return s;
    }
    s.tone = static_cast<float>(parseNumberIn(e, "tone", item.value("tone", "440"), 20, 12000));
    s.to = item.has("to") ? static_cast<float>(parseNumberIn(e, "to", item.value("to"), 20, 12000)) : s.tone;
    // Numbered variants of one sound climb by a major third each, so they differ.
    const float step = std::pow(2.0f, 4.0f * item.index / 12.0f);
    // Both ends take the same factor, so a glide keeps its interval. Index 3 gives a factor of 2,
    // turning 440 into 880. The 20..12000 check applies to the values before this step.
    s.tone *= step;
    s.to *= step;
    s.envelope = parseEnvelope(e, item.value("env", "pluck"));
    s.tremolo = static_cast<float>(parseNumberIn(e, "tremolo", item.value("tremolo", "0"), 0, 100));
    s.loop = item.has("loop");
    return s;
}

std::vector<std::int16_t> synthesize(const SoundRecipe& recipe) {
    return recipe.music ? synthesizeMusic(recipe) : synthesizeEffect(recipe);
}

Bytes encodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The header takes 12 bytes for RIFF and WAVE, 24 for the fmt chunk and 8 for the data chunk's
    // head. The writes below must add up to exactly this size.
    Bytes b(44 + dataBytes);
    LeWriter w{b.data()};
    w.tag("RIFF");
    // Counts what follows this field, which is the whole file less its first 8 bytes.
    w.u32(36 + dataBytes);
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(1);  // mono
    w.u32(static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, at 2 bytes a sample. It must agree with the block size of 2 and the 16
    // bits per sample written next.
    w.u32(static_cast<std::uint32_t>(sampleRate * 2));
    w.u16(2);
    w.u16(16);
    w.tag("data");
    w.u32(dataBytes);
    for (auto v : samples) w.u16(static_cast<std::uint16_t>(v));
    return b;
}

}  // namespace packgen
