// The host services on a desktop: the calls the library makes to the phone's
// Java side, answered here. Every call goes to the trace and the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace desktop {

class Trace;

inline constexpr std::string_view kHostClass = "com/mossbell/plume/NestlingAndroidUpdate";

struct DesktopHostOptions {
    std::filesystem::path dataDir;     // where phone paths of the library land
    std::filesystem::path galleryDir;  // where saved photos are copied
    uint64_t seed = 1;
    // Opens an address in the user's browser (window play only); empty records only.
    std::function<void(const std::string& url)> openInBrowser;
    // Photos are Nestling-0001.png up to this number.
    int galleryLimit = 99999;
};

class DesktopHost final : public engine::HostBridge {
public:
    // `trace` is not owned and may be null.
    DesktopHost(DesktopHostOptions options, Trace* trace);

    bool callStaticVoid(std::string_view className, std::string_view method, std::string_view signature,
                        std::span<const std::string> args) override;
    std::optional<float> callStaticFloat(std::string_view className, std::string_view method,
                                         std::string_view signature) override;

    // Re-seeds the source of getRandomZerotoOne.
    void seed(uint64_t value);

    // Where a path the library hands over lives on this machine: files under
    // the phone's /sdcard/ go to the data folder, and files already in the data
    // folder stay. nullopt for any other path.
    std::optional<std::filesystem::path> localPath(std::string_view devicePath) const;

    // What the player saw, for tests and the end-of-run summary.
    const std::vector<std::string>& openedUrls() const { return urls_; }
    int ratingDialogues() const { return ratingDialogues_; }
    const std::vector<std::filesystem::path>& galleryFiles() const { return gallery_; }

private:
    void addImageToGallery(const std::string& devicePath);
    void openUrl(const std::string& url);

    DesktopHostOptions options_;
    Trace* trace_;
    uint64_t random_ = 0;
    std::vector<std::string> urls_;
    int ratingDialogues_ = 0;
    std::vector<std::filesystem::path> gallery_;
};

// True when the bytes are a whole PNG file: signature, chunks with good
// checksums, IHDR first and IEND last. A file still being written fails.
bool isCompletePng(std::span<const uint8_t> bytes);

// Addresses the player will hand to a browser: http or https, printable, not too long.
bool isWebAddress(std::string_view url);

}  // namespace desktop
