// Pictures by relative asset path, decoded once and shared. A missing or broken
// picture is logged once and remembered, so asking again costs nothing.
//
// The decoded pictures together stay within a memory budget: when a new one
// would pass it, the pictures no node uses any more go first, least recently
// used first; a picture that still does not fit is refused (an empty node and
// one log line), as is one larger than the whole budget.
//
// Decoding ahead: with worker threads, pictures the game will soon ask for
// (the next screen's) are read and decoded on them and kept warm here, so
// that get() only hands them over. Warm pictures count towards the budget
// (unused pictures make way for them; they give way to anything the game
// loads) but change nothing the game can see: whether a load succeeds depends
// only on the pictures in use, and get() decides and logs exactly as it would
// without them, so a run goes the same whether they were ready in time or not.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/media/DecodeAhead.h"
#include "engine/media/Texture.h"

namespace engine {

class TextureCache {
public:
    // Room for every picture of the busiest screen several times over (a full
    // 640 x 960 screen is 2.4 MB decoded), and well inside what a cheap phone
    // gives an app.
    static constexpr size_t kDefaultBudgetBytes = 128u * 1024u * 1024u;

    static TextureCache& instance();
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture, or null when it cannot be loaded or does not fit the budget.
    Texture* get(std::string_view path);
    // The texture already held under a name, without loading anything.
    Texture* find(std::string_view name) const;
    // Puts a texture under a name (generated pictures, tests). Such textures
    // count towards the budget but are never evicted.
    void add(std::string_view name, Texture* texture);
    // Lets go of every picture no node uses and of the warm ones (the system
    // is short of memory); returns the bytes of held pictures freed.
    size_t removeUnusedTextures();
    // Forgets every picture and failure; the budget stays.
    void clear();

    void setBudget(size_t bytes);
    size_t budget() const { return budget_; }

    size_t count() const { return textures_.size(); }
    // Decoded bytes of the pictures held (warm ones not included).
    size_t byteSize() const { return bytes_; }

    // --- decoding ahead (game thread only, like everything above) ---------
    // Worker threads that decode ahead; 0 (the default) stops them and
    // forgets what they had not handed over.
    void setDecodeThreads(int threads);
    // What a game run uses: two, or one on a machine with two cores or fewer,
    // so the game thread keeps a core of its own.
    static int suggestedDecodeThreads();
    int decodeThreads() const { return ahead_ ? ahead_->threads() : 0; }
    // Starts decoding, in this order, the pictures not held, warm or known to
    // fail, first letting unused pictures go (least recently used first) to
    // make room for them. Nothing without worker threads.
    void decodeAhead(std::span<const std::string_view> paths);
    // Takes in a bounded number of the pictures the workers finished; the
    // director calls it at the start of every tick.
    void adoptDecoded();
    // Waits for the workers to finish what was asked and takes it all in
    // (benchmarks, tests).
    void finishDecoding();
    size_t warmCount() const { return warm_.size(); }
    // Pixels held in warm pictures and by the workers: with byteSize(),
    // never more than the budget.
    size_t warmBytes() const { return warmBytes_ + (ahead_ ? ahead_->heldBytes() : 0); }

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
    // A picture decoded ahead of time under that name and from the file the
    // asset root gives it now; it leaves the warm set (or the workers).
    std::optional<DecodeAhead::Picture> takeDecoded(std::string_view path);
    // Lets warm pictures (then the workers' work) go until `bytes` more
    // fit beside everything held.
    void keepWithinBudget(size_t bytes);
    void dropWarm();
    // Tells the workers how much room the budget leaves them, `coming` bytes
    // about to be held counted already.
    void updateRoom(size_t coming = 0);

    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> textures_;
    std::unordered_set<std::string, Hash, std::equal_to<>> failed_;
    // Pictures refused for want of room, logged once each; they may load later.
    std::unordered_set<std::string, Hash, std::equal_to<>> refused_;
    size_t budget_ = kDefaultBudgetBytes;
    size_t bytes_ = 0;
    mutable uint64_t clock_ = 0;

    std::unique_ptr<DecodeAhead> ahead_;
    struct Warm {
        DecodeAhead::Picture picture;
        uint64_t arrival = 0;
    };
    std::unordered_map<std::string, Warm, Hash, std::equal_to<>> warm_;
    size_t warmBytes_ = 0;
    uint64_t arrivals_ = 0;
    std::vector<DecodeAhead::Picture> adopting_;  // kept for its storage
};

}  // namespace engine
