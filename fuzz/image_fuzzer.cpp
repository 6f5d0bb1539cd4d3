// Fuzz target: the picture loader (PNG and JPEG), with its size limits.
#include <cstddef>
#include <cstdint>

#include "engine/media/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)engine::decodeImage({data, size});
    return 0;
}
