#include "engine/media/TextureCache.h"

#include "engine/media/Image.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache c;
    return c;
}

Texture* TextureCache::get(std::string_view path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();
    if (failed_.find(path) != failed_.end()) return nullptr;
    auto bytes = fs::readAsset(path);
    if (!bytes) {
        logf("picture %.*s: missing or unreadable", static_cast<int>(path.size()), path.data());
        failed_.emplace(path);
        return nullptr;
    }
    std::string why;
    auto img = decodeImage(*bytes, &why);
    if (!img) {
        logf("picture %.*s: %s", static_cast<int>(path.size()), path.data(), why.c_str());
        failed_.emplace(path);
        return nullptr;
    }
    auto tex = makeRef<Texture>(img->width, img->height, std::move(img->rgba), std::string(path));
    Texture* raw = tex.get();
    textures_.emplace(std::string(path), std::move(tex));
    return raw;
}

Texture* TextureCache::find(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::add(std::string_view name, Texture* texture) {
    failed_.erase(std::string(name));
    textures_[std::string(name)] = texture;
}

void TextureCache::clear() {
    textures_.clear();
    failed_.clear();
}

size_t TextureCache::byteSize() const {
    size_t n = 0;
    for (const auto& [k, t] : textures_) n += t->byteSize();
    return n;
}

}  // namespace engine
