// A temporary asset folder for media tests: files written into it are found by
// their relative asset paths while it lives. Also small encoders for fixtures.
#pragma once

#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Director.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/media/BitmapFont.h"
#include "engine/platform/FileSystem.h"

namespace enginetest {

// Gives a test its own folder on disk as the engine's asset root, and turns data built in memory
// into file contents to put there. The folder object points the process-wide asset root at itself
// and empties the engine's singleton caches both when it is made and when it goes, so what one
// test loaded cannot answer for the next. Because that root is shared, a second object alive at
// the same time takes it over. The encoders below touch no engine asset state and just return
// bytes or text.
class AssetDir {
public:
    AssetDir() {
        static int counter = 0;
        // The process id keeps test programs running side by side apart, and the counter separates
        // folders made within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("nestling-media-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(root_);
        engine::fs::setAssetRoot(root_);
        resetCaches();
    }
    ~AssetDir() {
        // Caches are emptied while the files still exist. The error_code form of remove_all does
        // not throw on a file system error, which matters in a destructor.
        resetCaches();
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    AssetDir(const AssetDir&) = delete;
    AssetDir& operator=(const AssetDir&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void write(const std::string& relative, std::string_view bytes) const {
        const auto p = root_ / relative;
        // A path such as fonts/test.fnt needs its subfolder first, since ofstream does not create
        // directories.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        write(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

private:
    static void resetCaches() {
        // Order matters: the director lets go first, then sprite frames and fonts, and the
        // textures they may refer to are cleared last.
        engine::Director::instance().reset();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::BitmapFont::clearCache();
        engine::TextureCache::instance().clear();
    }
    std::filesystem::path root_;
};

// A PNG of w x h straight-alpha RGBA pixels given as fn(x, y) -> {r, g, b, a}.
template <class Fn>
std::vector<uint8_t> pngOf(int w, int h, Fn fn) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto c = fn(x, y);
            // With w = 64, pixel (3, 1) starts at byte (1 * 64 + 3) * 4 = 268.
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    // encodePng takes premultiplied pixels; these fixtures are opaque or premultiplied already.
    return engine::encodePng(w, h, px.data(), true);
}

inline std::vector<uint8_t> gzipOf(const std::vector<uint8_t>& data) {
    z_stream zs{};
    // 15 selects the largest window; adding 16 makes zlib write a gzip header and trailer instead
    // of its own.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size, so one deflate call with Z_FINISH has room to
    // complete, and total_out trims the slack afterwards.
    std::vector<uint8_t> out(deflateBound(&zs, data.size()) + 32);
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

inline std::string base64Of(const std::vector<uint8_t>& data) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        // Three bytes make 24 bits, cut into four 6-bit indexes; the top one needs no mask because
        // v stays below 1 << 24.
        const uint32_t v = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += abc[v >> 18], out += abc[(v >> 12) & 63], out += abc[(v >> 6) & 63], out += abc[v & 63];
    }
    if (i + 1 == data.size()) {
        // One byte left over: 0x4D gives indexes 19 and 16, so "TQ==". Empty input reaches neither
        // tail and gives an empty string.
        const uint32_t v = data[i] << 16;
        out += abc[v >> 18], out += abc[(v >> 12) & 63], out += "==";
    } else if (i + 2 == data.size()) {
        const uint32_t v = (data[i] << 16) | (data[i + 1] << 8);
        out += abc[v >> 18], out += abc[(v >> 12) & 63], out += abc[(v >> 6) & 63], out += '=';
    }
    return out;
}

// A property-list document around the given <dict> body.
inline std::string plist(std::string_view dictBody) {
    // The body goes in unescaped and the outer dict is already open, so callers pass only
    // well-formed key and value elements.
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>)") +
           std::string(dictBody) + "</dict></plist>\n";
}

}  // namespace enginetest
