// Desktop answers to the host calls: analytics and dialogues are recorded,
// random numbers come from a seeded source, photos go to a gallery folder.
#include "desktop/DesktopHost.h"

#include "engine/platform/Random.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <zlib.h>

#include "desktop/Trace.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace desktop {
namespace {

// Answers the library's host calls on a desktop. A void call is matched against a table by class,
// name and signature, written to the trace and log, and only then acted on, so a call that matches
// nothing still leaves a record. The float call draws from a seeded random state. A photo goes
// from its phone path, through localPath and the PNG check, to a staged copy that is published
// under a free gallery name. Opened addresses, rating dialogues and saved photos pile up in
// members that the accessors hand out.
constexpr std::string_view kDevicePrefix = "/sdcard/";

// Gives the JNI descriptor of a void method taking argCount strings: 0 gives "()V", 1 gives
// "(Ljava/lang/String;)V". Five or more gives an empty view, so a table entry with more than four
// arguments needs a longer list here.
std::string_view stringSignature(size_t argCount) {
    static const std::array<std::string_view, 5> kSignatures = {
        "()V",
        "(Ljava/lang/String;)V",
        "(Ljava/lang/String;Ljava/lang/String;)V",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
    };
    return argCount < kSignatures.size() ? kSignatures[argCount] : std::string_view{};
}

// The void methods the host has: class (empty for any: openURL sits on the
// engine's activity, whose name the library chooses), name and argument count.
struct VoidMethod {
    std::string_view className;
    std::string_view name;
    size_t args;
};
constexpr VoidMethod kVoidMethods[] = {
    {kHostClass, "SendAnalyticsInfo", 1},
    {kHostClass, "ShowRatingDialogue", 4},
    {kHostClass, "addImageToGallery", 1},
    {{}, "openURL", 1},
};

// All three parts must agree, as in a JNI lookup: the right name with another signature is no
// match. The result points into the static table, so nobody frees it.
const VoidMethod* findVoid(std::string_view cls, std::string_view name, std::string_view signature) {
    for (const auto& m : kVoidMethods)
        if (m.name == name && (m.className.empty() || m.className == cls) && signature == stringSignature(m.args))
            return &m;
    return nullptr;
}

// Escapes newlines and quotes so that one call stays on one log line: the arguments a and b"c come
// out as "a", "b\"c".
std::string quoted(std::span<const std::string> args) {
    std::string s;
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ", ";
        s += '"';
        for (char c : args[i]) {
            if (c == '\n') s += "\\n";
            else if (c == '"') s += "\\\"";
            else s += c;
        }
        s += '"';
    }
    return s;
}

// PNG stores its numbers high byte first: 00 00 00 0D reads as 13. Each byte is widened before the
// shift so that a top byte of 0x80 or more stays unsigned.
uint32_t readBigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

bool isCompletePng(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return false;
    size_t pos = 8;
    bool first = true;
    // A chunk takes 12 bytes besides its data: length, type and checksum, 4 each.
    while (pos + 12 <= bytes.size()) {
        const uint32_t length = readBigEndian32(bytes.data() + pos);
        // Subtracting is sound because the loop condition guarantees at least 12 bytes from pos.
        // It also keeps a huge stored length from sending the reads below past the end.
        if (length > bytes.size() - pos - 12) return false;
        const uint8_t* type = bytes.data() + pos + 4;
        const uint32_t stored = readBigEndian32(type + 4 + length);
        // The checksum covers the type and the data but not the length field, hence length + 4
        // bytes starting at the type.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
        if (crc != stored) return false;
        if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
        first = false;
        pos += 12 + length;
        // pos is already past this chunk, so bytes after IEND make the file fail. With a 13-byte
        // IHDR ending at 33, an empty IEND placed next must end the file at 45.
        if (std::memcmp(type, "IEND", 4) == 0) return pos == bytes.size();
    }
    // The bytes ran out before an IEND chunk, as in a file cut short.
    return false;
}

bool isWebAddress(std::string_view url) {
    if (url.size() > 2048) return false;
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    return true;
}

DesktopHost::DesktopHost(DesktopHostOptions options, Trace* trace) : options_(std::move(options)), trace_(trace) {
    seed(options_.seed);
}

// XOR with a constant maps different seeds to different states, and seeding again with the same
// value restarts the same sequence.
void DesktopHost::seed(uint64_t value) { random_ = value ^ 0x6A09E667F3BCC909ull; }

std::optional<std::filesystem::path> DesktopHost::localPath(std::string_view devicePath) const {
    std::filesystem::path rel;
    if (devicePath.starts_with(kDevicePrefix)) {
        rel = std::filesystem::path(devicePath.substr(kDevicePrefix.size()));
    } else {
        // A file the player itself pointed into the data folder.
        const std::filesystem::path p(devicePath);
        if (!p.is_absolute() || options_.dataDir.empty()) return std::nullopt;
        const auto inside = p.lexically_normal().lexically_relative(options_.dataDir.lexically_normal());
        // The relative path is empty when none can be formed, for instance with a relative data
        // folder, and starts with ".." when the file lies outside.
        if (inside.empty() || *inside.begin() == "..") return std::nullopt;
        rel = inside;
    }
    // "/sdcard/" alone leaves nothing, and "/sdcard//x" leaves "/x", which is absolute and would
    // replace the data folder when joined below.
    if (rel.empty() || rel.is_absolute()) return std::nullopt;
    // The phone branch is not normalised, so ".." is caught here; "." also stops the data folder
    // itself from counting as a file.
    for (const auto& part : rel)
        if (part == ".." || part == ".") return std::nullopt;
    return options_.dataDir / rel;
}

bool DesktopHost::callStaticVoid(std::string_view className, std::string_view method, std::string_view signature,
                                 std::span<const std::string> args) {
    const VoidMethod* m = findVoid(className, method, signature);
    // The signature and the arguments arrive separately, so their counts are compared too; the
    // args[0] reads below depend on it.
    const bool found = m && args.size() == m->args;
    if (trace_) {
        TraceFields f = {{"class", className}, {"method", method}, {"args", TraceValue::List(args.begin(), args.end())}};
        if (!found) f.push_back({"found", false});
        trace_->event("host", f);
    }
    engine::logf("host: %.*s(%s)%s", static_cast<int>(method.size()), method.data(), quoted(args).c_str(),
                 found ? "" : " - no such method, skipped");
    if (!found) return false;

    // SendAnalyticsInfo has no branch: the trace and log entries above are its whole effect, and
    // it still returns true.
    if (method == "ShowRatingDialogue") {
        ++ratingDialogues_;
    } else if (method == "addImageToGallery") {
        addImageToGallery(args[0]);
    } else if (method == "openURL") {
        openUrl(args[0]);
    }
    return true;
}

std::optional<float> DesktopHost::callStaticFloat(std::string_view className, std::string_view method,
                                                  std::string_view signature) {
    const bool found = className == kHostClass && method == "getRandomZerotoOne" && signature == "()F";
    std::optional<float> result;
    // 24 random bits: every value is exact in a float and below 1.
    if (found) result = static_cast<float>(engine::random::splitmix64(random_) >> 40) * (1.0f / 16777216.0f);
    if (trace_) {
        TraceFields f = {{"class", className}, {"method", method}, {"args", TraceValue::List{}}};
        if (result) f.push_back({"result", static_cast<double>(*result)});
        else f.push_back({"found", false});
        trace_->event("host", f);
    }
    if (result) engine::logf("host: %.*s() = %.6f", static_cast<int>(method.size()), method.data(), *result);
    else engine::logf("host: %.*s() - no such method, skipped", static_cast<int>(method.size()), method.data());
    return result;
}

void DesktopHost::openUrl(const std::string& url) {
    // Recorded before the checks, so openedUrls also lists addresses that no browser was given.
    urls_.push_back(url);
    if (!options_.openInBrowser) return;
    if (!isWebAddress(url)) {
        engine::log("host: not opening a browser for an address that is not http or https");
        return;
    }
    options_.openInBrowser(url);
}

void DesktopHost::addImageToGallery(const std::string& devicePath) {
    const auto source = localPath(devicePath);
    if (!source) {
        engine::logf("host: gallery: %s is not a path of the app's storage; nothing copied", devicePath.c_str());
        return;
    }
    std::string why;
    const auto bytes = engine::fs::readFile(*source, engine::fs::kMaxAssetBytes, &why);
    // The same bytes are checked here and written below, so a later change to the source file
    // cannot reach the gallery copy.
    if (!bytes || !isCompletePng(*bytes)) {
        engine::logf("host: gallery: %s is %s; nothing copied", source->c_str(),
                     bytes ? "not a complete PNG" : ("unreadable (" + why + ")").c_str());
        return;
    }
    const std::filesystem::path& dir = options_.galleryDir;
    if (!engine::fs::makeFolders(dir, &why)) {
        engine::logf("host: gallery: %s; photo not saved", why.c_str());
        return;
    }
    // The finished copy gets the first free name in one step that never
    // replaces a file: no photo is overwritten, none shows up half written.
    auto staged = engine::fs::StagedFile::write(dir, *bytes, &why);
    if (!staged) {
        engine::logf("host: gallery: %s; photo not saved", why.c_str());
        return;
    }
    // A limit of zero or less still allows one name.
    const int last = std::max(1, options_.galleryLimit);
    const auto published = staged->publishFirstFree(
        [&](int n) {
            char name[32];
            // Four digits is a minimum width: 12 gives Nestling-0012.png and 12345 gives
            // Nestling-12345.png. Even a ten-digit number fits the buffer.
            std::snprintf(name, sizeof name, "Nestling-%04d.png", n);
            return dir / name;
        },
        last, &why);
    switch (published.result) {
        case engine::fs::StagedFile::Placed::Yes:
            // Only a published copy is listed, so galleryFiles never names a photo that failed.
            gallery_.push_back(published.path);
            engine::logf("host: gallery: saved %s", published.path.c_str());
            return;
        case engine::fs::StagedFile::Placed::NameTaken:
            engine::logf("host: gallery: %s is full (every name from Nestling-0001.png to Nestling-%04d.png is "
                         "taken); photo not saved",
                         dir.c_str(), last);
            return;
        case engine::fs::StagedFile::Placed::Failed:
            engine::logf("host: gallery: %s; photo not saved", why.c_str());
            return;
    }
}

}  // namespace desktop
