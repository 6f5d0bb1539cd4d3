// Asset root and file access. Asset paths are relative ("BathScene/bg.jpg")
// and resolved against a root chosen at start-up.
//
// Every file the program writes goes through here, so that nothing is lost or
// overwritten by accident: a finished file is written under a fresh temporary
// name in its folder (created exclusively, never through a link), synced, and
// only then given its name, in one step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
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

// Whole file, or nullopt when missing, unreadable, not a regular file (a FIFO
// or a device would block or never end) or larger than maxBytes; `error`, when
// given, then says which (kMissing when there is no such file).
inline constexpr std::string_view kMissing = "missing";
std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path, size_t maxBytes = kMaxAssetBytes,
                                             std::string* error = nullptr);
std::optional<std::vector<uint8_t>> readAsset(std::string_view relative, size_t maxBytes = kMaxAssetBytes,
                                              std::string* error = nullptr);

// Empty when `path` is a regular file (after links), else why it is not one.
std::string whyNotRegularFile(const std::filesystem::path& path);

// The file a path names once symbolic links are followed; the path itself
// when it is not a link (or does not exist). nullopt for a loop of links.
std::optional<std::filesystem::path> followLinks(const std::filesystem::path& path);

// A finished file under a unique temporary name, waiting to be given its real
// name. Removed when it goes out of scope without having been placed.
class StagedFile {
public:
    // Writes `bytes` to a new file in `dir` and syncs it; nullopt (and `error`
    // set) when the folder cannot take it.
    static std::optional<StagedFile> write(const std::filesystem::path& dir, std::span<const uint8_t> bytes,
                                           std::string* error);
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    ~StagedFile();

    enum class Placed { Yes, NameTaken, Failed };
    // Gives the file the name `target` (in the same folder), replacing what is there.
    bool replace(const std::filesystem::path& target, std::string* error);
    // Gives the file the name `target` (in the same folder) only if nothing has
    // that name yet: the file appears there whole, and nothing is ever replaced.
    Placed publish(const std::filesystem::path& target, std::string* error);
    // Publishes under the first free name of nameOf(1), nameOf(2), ...
    // nameOf(last): Yes with that name, NameTaken when every one is taken,
    // Failed (and `error` set) when the folder refuses.
    struct Published {
        Placed result;
        std::filesystem::path path;
    };
    Published publishFirstFree(const std::function<std::filesystem::path(int)>& nameOf, int last, std::string* error);

    const std::filesystem::path& path() const { return path_; }

private:
    explicit StagedFile(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;  // empty once placed
};

// Replaces `path` with `bytes` so that a crash or a second writer leaves either
// the old file or the new one, never a torn one. A symbolic link at `path` is
// followed: its target is written and the link stays. Logs and returns false
// (with `error` set) on failure; the old file is then as it was.
bool writeFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error = nullptr);
bool writeFileAtomic(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr);

// Moves a file out of the way under `path` + `suffix` (or + suffix + "-2",
// "-3", ... when that is taken), never replacing anything. The new path, or
// nullopt with `error` set.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path, std::string_view suffix,
                                               std::string* error);

// Removes the temporary files that writers which have ended left in `dir`
// (a crash mid-write); files of writers still running are left alone.
// Returns how many went.
size_t removeOrphanedTemporaries(const std::filesystem::path& dir);

// Creates `dir` and its parents; false with `error` naming the real cause
// (a permission, a file in the way) when it cannot.
bool makeFolders(const std::filesystem::path& dir, std::string* error);

}  // namespace engine::fs
