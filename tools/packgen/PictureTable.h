// The pictures the code of each screen folder names, so that the game can
// decode a screen's pictures before it builds the screen. Made when the game
// is built, from the asset literals of the folder's files and of the shared
// modules (kit/, app/) they include, each matched to the pack's pictures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "packgen/Pack.h"

namespace packgen {

struct FolderPictures {
    std::string folder;                 // "app", "screens/bath"
    std::vector<std::string> pictures;  // pack paths, sorted
};

// For "app" and every folder of screens/ under `root`. A literal stands for a
// picture of the pack, for the picture of a font, sprite sheet or particle
// file it names, for every picture of a manifest entry it spells with its
// "%d", or for the sheet picture that holds a frame it names. An include of
// "kit/Name.h" (or "app/Name.h") brings that module's files: the header,
// Name.cpp and any source of that folder without a header of its own whose
// first include from the folder is that header; their includes in turn.
std::vector<FolderPictures> picturesByFolder(const std::filesystem::path& root, const Pack& pack);

// C++ source defining app::picturesNamedIn(folder) (app/ScreenPictures.h) over the table.
std::string pictureTableSource(const std::vector<FolderPictures>& table);

// Writes `text` to `path` unless the file already holds exactly that, so the
// build recompiles nothing when the table did not change.
void writeIfChanged(const std::filesystem::path& path, const std::string& text);

}  // namespace packgen
