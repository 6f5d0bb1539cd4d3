// Pictures by relative asset path, decoded once and shared. A missing or broken
// picture is logged once and remembered, so asking again costs nothing.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/media/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    // The picture, or null when it cannot be loaded.
    Texture* get(std::string_view path);
    // The texture already held under a name, without loading anything.
    Texture* find(std::string_view name) const;
    // Puts a texture under a name (generated pictures, tests).
    void add(std::string_view name, Texture* texture);
    void clear();

    size_t count() const { return textures_.size(); }
    size_t byteSize() const;

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, RefPtr<Texture>, Hash, std::equal_to<>> textures_;
    std::unordered_set<std::string, Hash, std::equal_to<>> failed_;
};

}  // namespace engine
