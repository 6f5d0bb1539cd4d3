// What the fuzz targets that draw share: a scratch asset folder for the input
// file, a small software-rendered target, and clean caches between inputs.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/media/BitmapFont.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/SoftwareRenderer.h"

namespace fuzzing {

class RenderHarness {
public:
    // A 96 x 144 picture of the 640 x 960 design space: scaled drawing, few pixels.
    static constexpr int kWidth = 96, kHeight = 144;

    RenderHarness() {
        root_ = std::filesystem::temp_directory_path() / ("nestling-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "in");
        engine::fs::setAssetRoot(root_);
        engine::setLogToStderr(false);
    }

    // Writes the input as the asset `relative` ("in/x.plist") and starts from empty caches.
    void begin(const std::string& relative, const uint8_t* data, size_t size) {
        std::ofstream(root_ / relative, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::BitmapFont::clearCache();
        engine::TextureCache::instance().clear();
        pixels_.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        renderer_.setTarget(pixels_.data(), kWidth, kHeight, {640, 960});
        renderer_.clear({20, 30, 40, 255});
    }
    // Lets go of every object made for the input.
    void end() {
        engine::AutoreleasePool::instance().drain();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::BitmapFont::clearCache();
        engine::TextureCache::instance().clear();
    }

    engine::SoftwareRenderer& renderer() { return renderer_; }
    // A checksum of the picture, so the drawing cannot be optimised away.
    uint32_t checksum() const {
        uint32_t h = 2166136261u;
        for (uint8_t b : pixels_) h = (h ^ b) * 16777619u;
        return h;
    }

    // A small opaque picture with a pattern, standing in for sheet and font pages.
    static engine::RefPtr<engine::Texture> page(int w, int h, const std::string& name) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<uint8_t>(i * 7), px[i + 1] = static_cast<uint8_t>(i >> 5);
            px[i + 2] = static_cast<uint8_t>(i >> 9), px[i + 3] = static_cast<uint8_t>(i % 3 ? 255 : i >> 3);
            for (int c = 0; c < 3; ++c) px[i + c] = static_cast<uint8_t>(px[i + c] * px[i + 3] / 255);
        }
        return engine::makeRef<engine::Texture>(w, h, std::move(px), name);
    }

private:
    std::filesystem::path root_;
    std::vector<uint8_t> pixels_;
    engine::SoftwareRenderer renderer_;
};

}  // namespace fuzzing
