// Finds the string literals of C++ source text, and tells which of them look like
// asset paths, so a check can hold the game's code against the manifest.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace packgen {

struct StringLiteral {
    std::string text;  // after escapes; adjacent literals are joined as the compiler would
    int line = 0;      // of the opening quote
};

// Skips comments, character literals (and digit separators) and understands raw
// strings and encoding prefixes.
std::vector<StringLiteral> findStringLiterals(std::string_view source);

// A relative path with a file name ending in .png .jpg .mp3 .wav .ogg .plist or
// .fnt (any case). Absolute paths (files the game writes) are not assets.
bool looksLikeAssetPath(std::string_view literal);

struct UndeclaredAsset {
    std::string file;  // relative to the scanned root
    int line = 0;
    std::string literal;
};

// Every asset-path literal in the .cpp and .h files under root/<folder> that is not
// in `declared`, sorted by file and line.
std::vector<UndeclaredAsset> findUndeclaredAssets(const std::filesystem::path& root,
                                                  const std::vector<std::string>& folders,
                                                  const std::set<std::string>& declared);

}  // namespace packgen
