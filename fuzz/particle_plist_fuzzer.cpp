// Fuzz target: particle descriptions (property lists with an embedded gzip +
// base64 picture), parsed and, when one is embedded, the picture decoded.
#include <cstddef>
#include <cstdint>

#include "engine/media/Image.h"
#include "engine/media/ParticleConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto config = engine::parseParticleConfig({data, size});
    if (config && !config->textureData.empty()) (void)engine::decodeImage(config->textureData);
    return 0;
}
