// The pack: every file the manifest asks for, planned up front (so bad lines fail
// before anything is written), then generated in parallel into an output folder,
// writing only files whose bytes changed.
#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "packgen/Codec.h"
#include "packgen/Manifest.h"

namespace packgen {

enum class OutputKind { Picture, Sound, Particles, ParticleTexture, Sheet, SheetTexture, Font, FontPage };

struct PlannedFile {
    std::string path;  // relative to the pack root
    OutputKind kind = OutputKind::Picture;
    const Entry* entry = nullptr;
    int width = 0, height = 0;        // pictures: the declared size
    std::vector<std::string> frames;  // sheets: the frame names
    std::string companion;            // particles, sheets, fonts: their texture's pack path ("" when embedded)
};

struct WriteReport {
    int written = 0;
    int unchanged = 0;
    int removed = 0;
};

class Pack {
public:
    // Resolves every item; throws ManifestError on a bad value or on two entries
    // that produce the same file. Keeps a reference to the manifest.
    explicit Pack(const Manifest& manifest);

    const std::vector<PlannedFile>& files() const { return files_; }
    // Every literal the game may name: each entry's path as written (with %d),
    // each generated file and each sheet frame name (pattern and expanded).
    std::set<std::string> declaredLiterals() const;

    // Generates into `out`. With `prune`, files this tool wrote there before and
    // that the manifest no longer lists are removed (nothing else is touched).
    WriteReport write(const std::filesystem::path& out, bool prune, int threads) const;

    // The bytes of one planned file (mainly for tests and --list checks).
    Bytes generate(std::size_t fileIndex) const;

private:
    struct Job {
        std::vector<std::size_t> files;  // indexes into files_, in the order make() returns them
        std::function<std::vector<Bytes>()> make;
    };
    const Manifest& manifest_;
    std::vector<PlannedFile> files_;
    std::vector<Job> jobs_;
    std::vector<std::size_t> jobOfFile_;
};

}  // namespace packgen
