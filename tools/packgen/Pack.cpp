// Planning and writing the pack.
#include "packgen/Pack.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "packgen/Fonts.h"
#include "packgen/Particles.h"
#include "packgen/Pictures.h"
#include "packgen/Sheets.h"
#include "packgen/Sounds.h"
#include "packgen/Values.h"

namespace packgen {

namespace fs = std::filesystem;

namespace {

// Names the files this tool wrote into an output folder, one per line.
constexpr const char* kFileList = ".packgen-files";

// The result includes the dot, so "ui/Logo.PNG" gives ".png", and a path without an extension
// gives an empty string.
std::string lowerExtension(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Runs before an item is resolved. An empty extension is in none of the lists, so a path without
// one is refused too. A new Kind needs its own case here, because `valid` starts as true.
void checkExtension(const Item& item) {
    const std::string ext = lowerExtension(item.path);
    auto ok = [&](std::initializer_list<const char*> list) {
        for (const char* e : list)
            if (ext == e) return true;
        return false;
    };
    bool valid = true;
    switch (item.entry->kind) {
        case Kind::Picture: valid = ok({".png", ".jpg", ".jpeg"}); break;
        case Kind::Sound: case Kind::Music: valid = ok({".mp3", ".wav", ".ogg"}); break;
        case Kind::Particles: case Kind::Sheet: valid = ok({".plist"}); break;
        case Kind::Font: valid = ok({".fnt"}); break;
    }
    if (!valid) failAt(*item.entry, "extension '" + ext + "' does not suit a " + std::string(kindName(item.entry->kind)));
}

// Swaps the file name and keeps the folder: "fx/star.plist" with "star.png" gives "fx/star.png",
// while a bare "star.plist" gives just "star.png". generic_string keeps forward slashes on every
// platform, as pack paths are compared and listed as text.
std::string besideFile(const std::string& path, const std::string& name) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? name : (parent / name).generic_string();
}

Bytes toBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A file that cannot be opened gives nullopt, while an empty file gives empty Bytes. write()
// relies on the difference to tell a missing target from one it can compare.
std::optional<Bytes> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes through a temporary file so a reader never sees half a file.
void writeFile(const fs::path& path, const Bytes& data) {
    fs::path tmp = path;
    // Appends to the whole name ("a.png" becomes "a.png.tmp"), so the temporary file sits in the
    // target's own folder and the rename stays within one file system.
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename, so buffered bytes are handed over
        // first and no open handle blocks the move.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    // Replaces an existing target in one step.
    fs::rename(tmp, path);
}

}  // namespace

// Planning fills files_ and jobs_ without rendering anything; the costly work waits inside each
// job's make. The manifest must outlive the Pack, which keeps a reference to it and entry pointers
// in its planned files.
Pack::Pack(const Manifest& manifest) : manifest_(manifest) {
    std::map<std::string, const Entry*> owners;
    // Registers one output and returns its index in files_. Indexes are used instead of pointers
    // because files_ may reallocate while it grows.
    auto plan = [&](PlannedFile f) {
        // The first entry to claim a path owns it. Companion textures pass through here too, so a
        // picture line naming "fx/star.png" collides with the texture of "fx/star.plist".
        auto [it, fresh] = owners.emplace(f.path, f.entry);
        if (!fresh)
            throw ManifestError(f.entry->where() + ": \"" + f.path + "\" is already made by " + it->second->where());
        files_.push_back(std::move(f));
        return files_.size() - 1;
    };
    for (const Item& item : manifest_.items()) {
        checkExtension(item);
        const Entry* e = item.entry;
        Job job;
        switch (e->kind) {
            case Kind::Picture: {
                PictureRecipe recipe = resolvePicture(item);
                // checkExtension has already limited pictures to three extensions, so anything but
                // ".png" is a JPEG here.
                const bool jpeg = lowerExtension(item.path) != ".png";
                job.files.push_back(plan({item.path, OutputKind::Picture, e, recipe.width, recipe.height, {}, {}}));
                // The closures capture recipes by value, since the locals are gone by the time
                // make runs, possibly on another thread.
                job.make = [recipe, jpeg] {
                    Image img = renderPicture(recipe);
                    return std::vector<Bytes>{jpeg ? encodeJpeg(img) : encodePng(img)};
                };
                break;
            }
            case Kind::Sound:
            case Kind::Music: {
                SoundRecipe recipe = resolveSound(item);
                job.files.push_back(plan({item.path, OutputKind::Sound, e, 0, 0, {}, {}}));
                job.make = [recipe] { return std::vector<Bytes>{encodeWav(synthesize(recipe))}; };
                break;
            }
            case Kind::Particles: {
                ParticleRecipe recipe = resolveParticles(item);
                const std::string texture = besideFile(item.path, recipe.textureName);
                // The description is planned before its texture, and make returns its buffers in
                // that same order. Both write() and generate() pair job.files[k] with outputs[k],
                // so the two orders must change together. With embed there is a single file and no
                // companion.
                job.files.push_back(plan({item.path, OutputKind::Particles, e, 0, 0, {}, recipe.embed ? "" : texture}));
                if (!recipe.embed) job.files.push_back(plan({texture, OutputKind::ParticleTexture, e, 64, 64, {}, {}}));
                job.make = [recipe] {
                    Bytes png = encodePng(particleTexture(recipe));
                    if (recipe.embed) return std::vector<Bytes>{toBytes(particlePlist(recipe, &png))};
                    return std::vector<Bytes>{toBytes(particlePlist(recipe, nullptr)), png};
                };
                break;
            }
            case Kind::Sheet: {
                SheetRecipe recipe = resolveSheet(item);
                const std::string texture = besideFile(item.path, recipe.textureName);
                PlannedFile sheet{item.path, OutputKind::Sheet, e, 0, 0, {}, texture};
                // Frame names are copied into the plan so that literals can be matched to sheets
                // without building them.
                for (const auto& f : recipe.frames) sheet.frames.push_back(f.name);
                job.files.push_back(plan(std::move(sheet)));
                job.files.push_back(plan({texture, OutputKind::SheetTexture, e, 0, 0, {}, {}}));
                job.make = [recipe] {
                    SheetOutput s = buildSheet(recipe);
                    return std::vector<Bytes>{toBytes(s.plist), encodePng(s.texture)};
                };
                break;
            }
            case Kind::Font: {
                FontRecipe recipe = resolveFont(item);
                const std::string page = besideFile(item.path, recipe.textureName);
                job.files.push_back(plan({item.path, OutputKind::Font, e, 0, 0, {}, page}));
                job.files.push_back(plan({page, OutputKind::FontPage, e, 0, 0, {}, {}}));
                job.make = [recipe] {
                    FontOutput f = buildFont(recipe);
                    return std::vector<Bytes>{toBytes(f.fnt), encodePng(f.page)};
                };
                break;
            }
        }
        jobs_.push_back(std::move(job));
    }
    // Reverse lookup for generate(). A particle line first in the manifest, with a separate
    // texture, plans files 0 and 1, and both map to job 0.
    jobOfFile_.resize(files_.size());
    for (std::size_t j = 0; j < jobs_.size(); ++j)
        for (auto f : jobs_[j].files) jobOfFile_[f] = j;
}

std::set<std::string> Pack::declaredLiterals() const {
    std::set<std::string> out;
    for (const auto& e : manifest_.entries()) {
        out.insert(e.path);
        // The frames value as written, before expansion. at() throws if a sheet entry has no such
        // key.
        if (e.kind == Kind::Sheet) out.insert(e.values.at("frames").front());
    }
    for (const auto& f : files_) {
        out.insert(f.path);
        out.insert(f.frames.begin(), f.frames.end());
    }
    return out;
}

// Runs the whole job even for one file, so asking for a sheet's texture also builds its plist. An
// index out of range throws from at().
Bytes Pack::generate(std::size_t fileIndex) const {
    const Job& job = jobs_.at(jobOfFile_.at(fileIndex));
    auto outputs = job.make();
    auto pos = std::find(job.files.begin(), job.files.end(), fileIndex) - job.files.begin();
    return outputs.at(static_cast<std::size_t>(pos));
}

WriteReport Pack::write(const fs::path& out, bool prune, int threads) const {
    fs::create_directories(out);
    std::set<fs::path> folders;
    // Folders are made before the workers start, because writeFile does not create them. The set
    // drops repeats.
    for (const auto& f : files_) folders.insert((out / f.path).parent_path());
    for (const auto& d : folders) fs::create_directories(d);

    std::atomic<std::size_t> next{0};
    std::atomic<int> written{0}, unchanged{0};
    std::mutex errorMutex;
    std::string error;
    auto worker = [&] {
        // The atomic counter hands each job to exactly one worker. Every worker ends on an index
        // past the end: with 3 jobs and 2 workers, `next` finishes at 5.
        for (std::size_t j = next++; j < jobs_.size(); j = next++) {
            try {
                const Job& job = jobs_[j];
                auto outputs = job.make();
                for (std::size_t k = 0; k < job.files.size(); ++k) {
                    const fs::path target = out / files_[job.files[k]].path;
                    auto existing = readFile(target);
                    // Equal bytes leave the file and its modification time alone, so generators
                    // must give the same output for the same recipe for this to help.
                    if (existing && *existing == outputs[k]) {
                        ++unchanged;
                        continue;
                    }
                    writeFile(target, outputs[k]);
                    ++written;
                }
            } catch (const std::exception& ex) {
                // An exception leaving a thread function would end the process, so it is kept as
                // text instead. The first message recorded wins, the failed job's remaining files
                // are skipped, and the other jobs still run.
                std::lock_guard lock(errorMutex);
                if (error.empty()) error = ex.what();
            }
        }
    };
    // Zero or negative counts become 1, and 100 becomes 64.
    const int n = std::clamp(threads, 1, 64);
    {
        // The calling thread is one of the n workers, so n = 4 starts three more. Leaving the
        // block joins them, which makes the counters and `error` final before they are read.
        std::vector<std::jthread> pool;
        for (int i = 1; i < n; ++i) pool.emplace_back(worker);
        worker();
    }
    // Thrown before pruning and before the list is rewritten, so a failed run removes nothing and
    // keeps the earlier list.
    if (!error.empty()) throw std::runtime_error(error);

    WriteReport report;
    report.written = written;
    report.unchanged = unchanged;
    std::set<std::string> current;
    for (const auto& f : files_) current.insert(f.path);
    const fs::path listPath = out / kFileList;
    if (prune)
        if (auto old = readFile(listPath)) {
            std::istringstream in(std::string(old->begin(), old->end()));
            std::string line;
            while (std::getline(in, line)) {
                // Only relative names this tool wrote; anything odd in the list is ignored.
                if (line.empty() || current.count(line) || line.front() == '/' || line.find("..") != std::string::npos) continue;
                // With an error code, remove returns false both for a file that is already gone
                // and for one it cannot delete, so `removed` counts real deletions.
                std::error_code ec;
                if (fs::remove(out / line, ec)) ++report.removed;
            }
        }
    // Built from a sorted set, so the list does not depend on manifest order.
    std::string list;
    for (const auto& p : current) list += p + "\n";
    writeFile(listPath, toBytes(list));
    return report;
}

}  // namespace packgen
