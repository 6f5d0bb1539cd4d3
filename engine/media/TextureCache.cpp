// Loading pictures into the shared cache within its memory budget.
#include "engine/media/TextureCache.h"

#include "engine/media/Image.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
double megabytes(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }
}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache c;
    return c;
}

Texture* TextureCache::get(std::string_view path) {
    if (auto it = textures_.find(path); it != textures_.end()) {
        it->second.lastUse = ++clock_;
        return it->second.texture.get();
    }
    if (failed_.find(path) != failed_.end()) return nullptr;
    const int shownLength = static_cast<int>(path.size());
    std::string why;
    auto bytes = fs::readAsset(path, fs::kMaxAssetBytes, &why);
    if (!bytes) {
        logf("picture %.*s: %s", shownLength, path.data(),
             why == fs::kMissing ? "missing" : ("unreadable, " + why).c_str());
        failed_.emplace(path);
        return nullptr;
    }
    const auto info = inspectImage(*bytes, &why);
    if (!info) {
        logf("picture %.*s: %s", shownLength, path.data(), why.c_str());
        failed_.emplace(path);
        return nullptr;
    }
    const size_t need = info->decodedBytes();
    if (need > budget_) {
        logf("picture %.*s: %d x %d needs %.1f MB, more than the whole picture budget of %.0f MB; not loaded",
             shownLength, path.data(), info->width, info->height, megabytes(need), megabytes(budget_));
        failed_.emplace(path);
        return nullptr;
    }
    if (!makeRoom(need)) {
        if (refused_.emplace(path).second)
            logf("picture %.*s: not loaded, the pictures in use fill the picture budget (%.1f of %.0f MB)",
                 shownLength, path.data(), megabytes(bytes_), megabytes(budget_));
        return nullptr;
    }
    auto img = decodeImage(*bytes, &why);
    bytes.reset();  // the file's bytes go before the pixels are kept
    if (!img) {
        logf("picture %.*s: %s", shownLength, path.data(), why.c_str());
        failed_.emplace(path);
        return nullptr;
    }
    refused_.erase(std::string(path));
    auto tex = makeRef<Texture>(img->width, img->height, std::move(img->rgba), std::string(path));
    Texture* raw = tex.get();
    bytes_ += raw->byteSize();
    textures_.emplace(std::string(path), Entry{std::move(tex), ++clock_, false});
    return raw;
}

size_t TextureCache::removeUnusedTextures() {
    const size_t before = bytes_;
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Entry& e = it->second;
        auto next = std::next(it);
        if (evictable(e)) erase(it);
        it = next;
    }
    return before - bytes_;
}

bool TextureCache::makeRoom(size_t bytes) {
    while (bytes_ + bytes > budget_) {
        auto victim = textures_.end();
        for (auto it = textures_.begin(); it != textures_.end(); ++it) {
            const Entry& e = it->second;
            if (!evictable(e)) continue;
            if (victim == textures_.end() || e.lastUse < victim->second.lastUse) victim = it;
        }
        if (victim == textures_.end()) return false;
        erase(victim);
    }
    return true;
}

void TextureCache::erase(std::unordered_map<std::string, Entry, Hash, std::equal_to<>>::iterator it) {
    bytes_ -= it->second.texture->byteSize();
    textures_.erase(it);
}

Texture* TextureCache::find(std::string_view name) const {
    auto it = textures_.find(name);
    if (it == textures_.end()) return nullptr;
    it->second.lastUse = ++clock_;
    return it->second.texture.get();
}

void TextureCache::add(std::string_view name, Texture* texture) {
    failed_.erase(std::string(name));
    refused_.erase(std::string(name));
    if (auto it = textures_.find(name); it != textures_.end()) erase(it);
    if (!texture) return;
    bytes_ += texture->byteSize();
    textures_.emplace(std::string(name), Entry{texture, ++clock_, true});
}

void TextureCache::clear() {
    textures_.clear();
    failed_.clear();
    refused_.clear();
    bytes_ = 0;
}

}  // namespace engine
