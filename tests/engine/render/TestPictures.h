// Helpers of drawing tests: textures made from a colour function, and reading
// a render texture's pixel at a design point (y up).
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>

#include "engine/media/RenderTexture.h"
#include "engine/media/Texture.h"
#include "engine/render/Renderer.h"

namespace enginetest {

// A texture whose pixel (x, y from the top) has the straight colour fn(x, y).
inline engine::RefPtr<engine::Texture> makeTexture(int w, int h,
                                                   const std::function<engine::Color4B(int, int)>& fn,
                                                   const char* name = "test") {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = fn(x, y);
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>((c.r * c.a + 127) / 255);
            p[1] = static_cast<uint8_t>((c.g * c.a + 127) / 255);
            p[2] = static_cast<uint8_t>((c.b * c.a + 127) / 255);
            p[3] = c.a;
        }
    return engine::RefPtr<engine::Texture>::adopt(new engine::Texture(w, h, std::move(px), name));
}

inline engine::RefPtr<engine::Texture> solidTexture(int w, int h, engine::Color4B c) {
    return makeTexture(w, h, [c](int, int) { return c; });
}

// The pixel under the design point (x, y), y up.
inline engine::Color4B at(const engine::RenderTexture* rt, float x, float y) {
    return rt->pixelAt(static_cast<int>(x), rt->pixelHeight() - 1 - static_cast<int>(y));
}

constexpr engine::Color4B kClear{0, 0, 0, 0};
constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kBlack{0, 0, 0, 255};

}  // namespace enginetest

namespace engine {
inline std::ostream& operator<<(std::ostream& o, const Color4B& c) {
    return o << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine
