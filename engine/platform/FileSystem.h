// Asset root and file access. Asset paths are relative ("BathScene/bg.jpg")
// and resolved against a root chosen at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::fs {

// Files larger than this are refused: no asset of the game comes near it, and
// a bad file must not make us allocate without bound.
inline constexpr size_t kMaxAssetBytes = 64u * 1024u * 1024u;

void setAssetRoot(const std::filesystem::path& root);
const std::filesystem::path& assetRoot();
std::filesystem::path assetPath(std::string_view relative);

// Whole file, or nullopt when missing, unreadable or larger than maxBytes.
std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path, size_t maxBytes = kMaxAssetBytes);
std::optional<std::vector<uint8_t>> readAsset(std::string_view relative, size_t maxBytes = kMaxAssetBytes);

// Writes to a temporary file beside `path`, syncs it and renames it over `path`,
// so a crash mid-write leaves either the old file or the new one, never a torn one.
bool writeFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
bool writeFileAtomic(const std::filesystem::path& path, std::string_view text);

}  // namespace engine::fs
