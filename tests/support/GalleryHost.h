// A host that opens each photo the moment the game hands it to the gallery,
// as a gallery app would, so a test sees whether the file was whole then;
// every call also reaches the next host (the harness's recording one).
#pragma once

#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/Image.h"
#include "engine/platform/HostBridge.h"

namespace support {

class GalleryHost final : public engine::HostBridge {
public:
    explicit GalleryHost(engine::HostBridge& next) : next_(next) {}
    bool callStaticVoid(std::string_view className, std::string_view method, std::string_view signature,
                        std::span<const std::string> args) override {
        if (method == "addImageToGallery" && args.size() == 1) {
            std::ifstream in(args[0], std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            photos.push_back(engine::decodeImage(bytes));
        }
        return next_.callStaticVoid(className, method, signature, args);
    }
    std::optional<float> callStaticFloat(std::string_view className, std::string_view method,
                                         std::string_view signature) override {
        return next_.callStaticFloat(className, method, signature);
    }

    // One entry per photo handed over: its pixels, or nothing when it did not decode.
    std::vector<std::optional<engine::DecodedImage>> photos;

private:
    engine::HostBridge& next_;
};

}  // namespace support
