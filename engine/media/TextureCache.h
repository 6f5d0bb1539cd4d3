// Pictures by relative asset path, decoded once and shared. A missing or broken
// picture is logged once and remembered, so asking again costs nothing.
//
// The decoded pictures together stay within a memory budget: when a new one
// would pass it, the pictures no node uses any more go first, least recently
// used first; a picture that still does not fit is refused (an empty node and
// one log line), as is one larger than the whole budget.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/media/Texture.h"

namespace engine {

class TextureCache {
public:
    // Room for every picture of the busiest screen several times over (a full
    // 640 x 960 screen is 2.4 MB decoded), and well inside what a cheap phone
    // gives an app.
    static constexpr size_t kDefaultBudgetBytes = 128u * 1024u * 1024u;

    static TextureCache& instance();

    // The picture, or null when it cannot be loaded or does not fit the budget.
    Texture* get(std::string_view path);
    // The texture already held under a name, without loading anything.
    Texture* find(std::string_view name) const;
    // Puts a texture under a name (generated pictures, tests). Such textures
    // count towards the budget but are never evicted.
    void add(std::string_view name, Texture* texture);
    // Lets go of every picture no node uses (the system is short of memory);
    // returns the bytes freed.
    size_t removeUnusedTextures();
    // Forgets every picture and failure; the budget stays.
    void clear();

    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }

    size_t count() const { return textures_.size(); }
    // Decoded bytes of the pictures held.
    size_t byteSize() const { return bytes_; }

private:
    struct Entry {
        RefPtr<Texture> texture;
        mutable uint64_t lastUse = 0;
        bool pinned = false;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Only the cache holds an unused picture: no node, frame or font does.
    static bool evictable(const Entry& e) { return !e.pinned && e.texture->referenceCount() == 1; }
    // Evicts unused pictures, least recently used first, until `bytes` more fit.
    bool makeRoom(size_t bytes);
    void erase(std::unordered_map<std::string, Entry, Hash, std::equal_to<>>::iterator it);

    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> textures_;
    std::unordered_set<std::string, Hash, std::equal_to<>> failed_;
    // Pictures refused for want of room, logged once each; they may load later.
    std::unordered_set<std::string, Hash, std::equal_to<>> refused_;
    size_t budget_ = kDefaultBudgetBytes;
    size_t bytes_ = 0;
    mutable uint64_t clock_ = 0;
};

}  // namespace engine
