#include "engine/audio/Audio.h"

#include "engine/audio/RecordingAudio.h"

namespace engine {
namespace {
RecordingAudio& silent() {
    static RecordingAudio a;
    return a;
}
AudioBackend* g_backend = nullptr;
}  // namespace

AudioBackend& Audio::get() { return g_backend ? *g_backend : silent(); }
void Audio::setBackend(AudioBackend* backend) { g_backend = backend; }

}  // namespace engine
