#include "engine/platform/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/platform/Log.h"

namespace engine::fs {
namespace {
std::filesystem::path& root() {
    static std::filesystem::path r = ".";
    return r;
}
}  // namespace

void setAssetRoot(const std::filesystem::path& r) { root() = r; }
const std::filesystem::path& assetRoot() { return root(); }
std::filesystem::path assetPath(std::string_view relative) { return root() / std::filesystem::path(relative); }

std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path, size_t maxBytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(buf, 1, sizeof buf, f);
        if (n == 0) {
            ok = !std::ferror(f);
            break;
        }
        if (data.size() + n > maxBytes) {
            ok = false;
            break;
        }
        data.insert(data.end(), buf, buf + n);
    }
    std::fclose(f);
    if (!ok) return std::nullopt;
    return data;
}

std::optional<std::vector<uint8_t>> readAsset(std::string_view relative, size_t maxBytes) {
    return readFile(assetPath(relative), maxBytes);
}

bool writeFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logf("cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            logf("cannot write %s: %s", tmp.c_str(), std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        logf("cannot finish %s: %s", tmp.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        logf("cannot replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool writeFileAtomic(const std::filesystem::path& path, std::string_view text) {
    return writeFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace engine::fs
