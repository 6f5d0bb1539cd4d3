#include "engine/audio/Audio.h"

#include "engine/audio/RecordingAudio.h"

namespace engine {
namespace {
// Nobody reads what the stand-in backend heard: it keeps no record.
RecordingAudio& silent() {
    static RecordingAudio a = [] {
        RecordingAudio r;
        r.setEventLimit(0);
        return r;
    }();
    return a;
}
AudioBackend* g_backend = nullptr;
}  // namespace

AudioBackend& Audio::get() { return g_backend ? *g_backend : silent(); }
void Audio::setBackend(AudioBackend* backend) { g_backend = backend; }

}  // namespace engine
