// Loading pictures into the shared cache within its memory budget, and taking
// in the pictures decoded ahead on worker threads.
#include "engine/media/TextureCache.h"

#include <algorithm>
#include <thread>

#include "engine/media/Image.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
double megabytes(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Finished pictures taken in per tick: taking one in only moves its pixels,
// but a tick's share of the work stays small whatever the workers did.
constexpr size_t kAdoptPerTick = 16;
// Room made for decoding ahead (by letting unused pictures go) when it is
// asked for: more than the busiest screen's new pictures need.
constexpr size_t kDecodeAheadRoom = 32u * 1024u * 1024u;
}  // namespace

TextureCache& TextureCache::instance() {
    static TextureCache c;
    return c;
}

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

Texture* TextureCache::get(std::string_view path) {
    if (auto it = textures_.find(path); it != textures_.end()) {
        it->second.lastUse = ++clock_;
        return it->second.texture.get();
    }
    if (failed_.find(path) != failed_.end()) return nullptr;
    const int shownLength = static_cast<int>(path.size());
    std::string why;
    // Decoded ahead, the picture passed every check below that looks at the
    // file; the budget is still asked as it would be for a fresh load.
    std::optional<DecodeAhead::Picture> ready = takeDecoded(path);
    std::optional<std::vector<uint8_t>> bytes;
    ImageInfo info;
    if (ready) {
        info = {ready->width, ready->height};
    } else {
        bytes = fs::readAsset(path, fs::kMaxAssetBytes, &why);
        if (!bytes) {
            logf("picture %.*s: %s", shownLength, path.data(),
                 why == fs::kMissing ? "missing" : ("unreadable, " + why).c_str());
            failed_.emplace(path);
            return nullptr;
        }
        const auto inspected = inspectImage(*bytes, &why);
        if (!inspected) {
            logf("picture %.*s: %s", shownLength, path.data(), why.c_str());
            failed_.emplace(path);
            return nullptr;
        }
        info = *inspected;
    }
    const size_t need = info.decodedBytes();
    if (need > budget_) {
        logf("picture %.*s: %d x %d needs %.1f MB, more than the whole picture budget of %.0f MB; not loaded",
             shownLength, path.data(), info.width, info.height, megabytes(need), megabytes(budget_));
        failed_.emplace(path);
        return nullptr;
    }
    if (!makeRoom(need)) {
        if (refused_.emplace(path).second)
            logf("picture %.*s: not loaded, the pictures in use fill the picture budget (%.1f of %.0f MB)",
                 shownLength, path.data(), megabytes(bytes_), megabytes(budget_));
        updateRoom();
        return nullptr;
    }
    std::vector<uint8_t> rgba;
    int width = info.width, height = info.height;
    if (ready) {
        rgba = std::move(ready->rgba);
    } else {
        updateRoom(need);
        keepWithinBudget(need);
        auto img = decodeImage(*bytes, &why);
        bytes.reset();  // the file's bytes go before the pixels are kept
        if (!img) {
            logf("picture %.*s: %s", shownLength, path.data(), why.c_str());
            failed_.emplace(path);
            updateRoom();
            return nullptr;
        }
        width = img->width;
        height = img->height;
        rgba = std::move(img->rgba);
    }
    refused_.erase(std::string(path));
    auto tex = makeRef<Texture>(width, height, std::move(rgba), std::string(path));
    Texture* raw = tex.get();
    bytes_ += raw->byteSize();
    textures_.emplace(std::string(path), Entry{std::move(tex), ++clock_, false});
    updateRoom();
    return raw;
}

std::optional<DecodeAhead::Picture> TextureCache::takeDecoded(std::string_view path) {
    std::optional<DecodeAhead::Picture> picture;
    if (auto w = warm_.find(path); w != warm_.end()) {
        warmBytes_ -= w->second.picture.byteSize();
        picture = std::move(w->second.picture);
        warm_.erase(w);
    } else if (ahead_) {
        picture = ahead_->claim(path);
    }
    // Made from another asset root (tests point it elsewhere): not this picture.
    if (picture && picture->file != fs::assetPath(path)) picture.reset();
    return picture;
}

void TextureCache::keepWithinBudget(size_t bytes) {
    auto total = [&] { return bytes_ + bytes + warmBytes(); };
    while (total() > budget_ && !warm_.empty()) {
        auto oldest = std::min_element(warm_.begin(), warm_.end(),
                                       [](const auto& a, const auto& b) { return a.second.arrival < b.second.arrival; });
        warmBytes_ -= oldest->second.picture.byteSize();
        warm_.erase(oldest);
    }
    if (total() > budget_ && ahead_) ahead_->drop();
}

void TextureCache::updateRoom(size_t coming) {
    if (!ahead_) return;
    const size_t used = bytes_ + warmBytes_ + coming;
    ahead_->setRoom(used < budget_ ? budget_ - used : 0);
}

void TextureCache::setBudget(size_t bytes) {
    budget_ = bytes;
    keepWithinBudget(0);
    updateRoom();
}

int TextureCache::suggestedDecodeThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return cores > 2 ? 2 : 1;
}

void TextureCache::setDecodeThreads(int threads) {
    if (threads == decodeThreads()) return;
    ahead_.reset();
    dropWarm();
    if (threads > 0) {
        ahead_ = std::make_unique<DecodeAhead>(threads);
        updateRoom();
    }
}

void TextureCache::decodeAhead(std::span<const std::string_view> paths) {
    if (!ahead_) return;
    // Pictures no node uses make way, least recently used first, as they would
    // for a load: what the game then gets and logs does not depend on them.
    // The room asked for is fixed, not what the workers happen to hold, so
    // the pictures let go here do not depend on how far they got.
    makeRoom(std::min(budget_ / 2, kDecodeAheadRoom));
    updateRoom();
    std::vector<DecodeAhead::Job> jobs;
    for (std::string_view p : paths) {
        if (textures_.find(p) != textures_.end() || failed_.find(p) != failed_.end() || warm_.find(p) != warm_.end())
            continue;
        jobs.push_back({std::string(p), fs::assetPath(p)});
    }
    if (!jobs.empty()) ahead_->request(std::move(jobs));
}

void TextureCache::adoptDecoded() {
    if (!ahead_) return;
    adopting_.clear();
    ahead_->takeFinished(adopting_, kAdoptPerTick);
    // Most ticks nothing has finished, and the workers' room stays as it was.
    if (adopting_.empty()) return;
    for (DecodeAhead::Picture& p : adopting_) {
        // Loaded (or found broken) meanwhile, or no room left beside what the game holds.
        if (textures_.find(p.name) != textures_.end() || failed_.find(p.name) != failed_.end() ||
            warm_.find(p.name) != warm_.end())
            continue;
        if (bytes_ + warmBytes() + p.byteSize() > budget_) continue;
        warmBytes_ += p.byteSize();
        std::string name = p.name;
        warm_.emplace(std::move(name), Warm{std::move(p), ++arrivals_});
    }
    adopting_.clear();
    updateRoom();
}

void TextureCache::finishDecoding() {
    if (!ahead_) return;
    ahead_->waitIdle();
    while (ahead_->heldBytes() > 0) adoptDecoded();
}

void TextureCache::dropWarm() {
    warm_.clear();
    warmBytes_ = 0;
    if (ahead_) ahead_->drop();
}

size_t TextureCache::removeUnusedTextures() {
    const size_t before = bytes_;
    dropWarm();
    for (auto it = textures_.begin(); it != textures_.end();) {
        const Entry& e = it->second;
        auto next = std::next(it);
        if (evictable(e)) erase(it);
        it = next;
    }
    updateRoom();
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
    if (auto w = warm_.find(name); w != warm_.end()) {
        warmBytes_ -= w->second.picture.byteSize();
        warm_.erase(w);
    }
    if (auto it = textures_.find(name); it != textures_.end()) erase(it);
    if (!texture) return;
    updateRoom(texture->byteSize());
    keepWithinBudget(texture->byteSize());
    bytes_ += texture->byteSize();
    textures_.emplace(std::string(name), Entry{texture, ++clock_, true});
    updateRoom();
}

void TextureCache::clear() {
    dropWarm();
    textures_.clear();
    failed_.clear();
    refused_.clear();
    bytes_ = 0;
    updateRoom();
}

}  // namespace engine
