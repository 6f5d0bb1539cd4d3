/*
 * Turns a sheet's bytes into named frames and hands them to sprites by name. Loading runs in a
 * fixed order: read, parse, find the picture, get its texture, then store the frames and record
 * the sheet, so a failure at an earlier step leaves both containers untouched. The free functions
 * at the end look names up in the one shared cache.
 */
#include "engine/media/SpriteFrameCache.h"

#include <filesystem>

#include "engine/core/Sprite.h"
#include "engine/media/SpriteSheet.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache c;
    return c;
}

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistPath) { return load(plistPath, {}); }

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistPath, std::string_view picturePath) {
    return load(plistPath, picturePath);
}

bool SpriteFrameCache::load(std::string_view plistPath, std::string_view picturePath) {
    // The sheet path alone is the key, so a second call with another picture also returns true and
    // loads nothing.
    if (sheets_.find(plistPath) != sheets_.end()) return true;
    const std::string shown(plistPath);
    const auto bytes = fs::readAsset(plistPath);
    if (!bytes) {
        logf("sprite sheet %s: missing or unreadable", shown.c_str());
        return false;
    }
    std::string why;
    auto sheet = parseSpriteSheet(*bytes, &why);
    if (!sheet) {
        logf("sprite sheet %s: %s", shown.c_str(), why.c_str());
        return false;
    }
    std::string picture(picturePath);
    if (picture.empty()) {
        // For ui/menu.plist, a named picture ../shared/a.png resolves to shared/a.png; with no
        // name given the result is ui/menu.png.
        const std::filesystem::path p(plistPath);
        picture = sheet->textureFile.empty() ? std::filesystem::path(p).replace_extension(".png").generic_string()
                                             : (p.parent_path() / sheet->textureFile).lexically_normal().generic_string();
    }
    // The texture cache logs a missing picture itself.
    Texture* texture = TextureCache::instance().get(picture);
    // The sheet is not recorded yet, so a later call tries it again.
    if (!texture) return false;
    // A frame whose name is already cached is replaced: the sheet loaded last wins.
    for (const SheetFrame& f : sheet->frames)
        frames_[f.name] = makeRef<SpriteFrame>(texture, f.rect, f.rotated, f.offset, f.originalSize, f.name);
    sheets_.emplace(plistPath);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, std::string_view name) {
    if (frame) frames_[std::string(name)] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(std::string_view name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) frames_.erase(it);
}

// Clearing the sheet paths too is what lets the same sheets load again.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

bool setSpriteFrameByName(Sprite& sprite, std::string_view frameName) {
    SpriteFrame* f = SpriteFrameCache::instance().spriteFrameByName(frameName);
    if (!f) {
        // The name is printed by length because a string_view need not end in a null.
        logf("sprite frame %.*s: not in the frame cache", static_cast<int>(frameName.size()), frameName.data());
        return false;
    }
    f->applyTo(sprite);
    return true;
}

Sprite* createSpriteWithFrameName(std::string_view frameName) {
    Sprite* s = Sprite::createEmpty();
    setSpriteFrameByName(*s, frameName);
    return s;
}

}  // namespace engine
