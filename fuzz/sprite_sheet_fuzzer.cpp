// Fuzz target: sprite-sheet property lists in every frame layout.
#include <cstddef>
#include <cstdint>

#include "engine/media/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)engine::parseSpriteSheet({data, size});
    return 0;
}
