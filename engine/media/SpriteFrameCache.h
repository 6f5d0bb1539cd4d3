// Sprite frames by name, loaded from sheets and shared by every sprite and
// animation that shows them; and making sprites from a frame name.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/media/SpriteFrame.h"

namespace engine {

class Sprite;

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Loads every frame of a sheet (relative asset path); its picture is the one
    // the sheet names, next to it, or else the sheet's own name ending in .png.
    // Loading a sheet again does nothing. A missing or malformed sheet, or a
    // missing picture, adds nothing, logs one line and returns false.
    bool addSpriteFramesWithFile(std::string_view plistPath);
    // As above with the picture given (relative asset path).
    bool addSpriteFramesWithFile(std::string_view plistPath, std::string_view picturePath);
    void addSpriteFrame(SpriteFrame* frame, std::string_view name);

    // The frame, or null.
    SpriteFrame* spriteFrameByName(std::string_view name) const;
    void removeSpriteFrameByName(std::string_view name);
    // Forgets every frame and sheet.
    void removeSpriteFrames();
    size_t count() const { return frames_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    bool load(std::string_view plistPath, std::string_view picturePath);
    std::unordered_map<std::string, RefPtr<SpriteFrame>, Hash, std::equal_to<>> frames_;
    std::unordered_set<std::string, Hash, std::equal_to<>> sheets_;
};

// A sprite showing a cached frame. A missing frame gives an empty sprite
// (content size 0, never hit) and one log line.
Sprite* createSpriteWithFrameName(std::string_view frameName);
// Shows a cached frame on a sprite; false (and one log line) when it is missing.
bool setSpriteFrameByName(Sprite& sprite, std::string_view frameName);

}  // namespace engine
