// Independent readers for the pack's files, used to check what the generator wrote.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assettest {

using Bytes = std::vector<std::uint8_t>;

std::optional<Bytes> readFile(const std::filesystem::path& path);

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
    std::uint8_t alphaAt(int x, int yUp) const { return rgba[(static_cast<std::size_t>(height - 1 - yUp) * width + x) * 4 + 3]; }
};
// Full decode through stb_image (PNG and JPEG).
std::optional<Picture> decodePicture(const Bytes& data);

struct Wav {
    int channels = 0, sampleRate = 0, bits = 0;
    std::size_t samples = 0;  // per channel
    std::vector<std::int16_t> pcm;
    double seconds() const { return sampleRate ? static_cast<double>(samples) / sampleRate : 0; }
};
// Only 16-bit PCM; nullopt for anything else or a truncated file.
std::optional<Wav> decodeWav(const Bytes& data);

}  // namespace assettest
