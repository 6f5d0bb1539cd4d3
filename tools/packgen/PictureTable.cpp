// Matching the code's asset literals to the pack's pictures, folder by folder.
#include "packgen/PictureTable.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "packgen/LiteralScanner.h"

namespace packgen {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as empty text, so the scans below find no includes or
// literals in it rather than failing. Binary mode keeps line ends as they are, which the
// comparison in writeIfChanged needs.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Case-sensitive, and other endings such as ".hpp" are not scanned.
bool isSource(const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; }

// The picture a planned file stands for: itself, or the picture beside it.
std::string pictureOf(const PlannedFile& f) {
    // Textures stand for themselves and descriptions for their companion. An empty result means
    // there is no picture to list, and picturesByLiteral skips it.
    switch (f.kind) {
        case OutputKind::Picture: case OutputKind::ParticleTexture: case OutputKind::SheetTexture:
        case OutputKind::FontPage:
            return f.path;
        case OutputKind::Particles: case OutputKind::Sheet: case OutputKind::Font:
            return f.companion;  // empty for a particle file with its picture inside
        case OutputKind::Sound:
            return {};
    }
    return {};
}

// Every literal the game may write, with the pictures it stands for.
std::map<std::string, std::set<std::string>> picturesByLiteral(const Pack& pack) {
    // One literal can stand for several pictures. A line "ui/hero%d.png" over 1..3 maps the
    // pattern to all three files, while "ui/hero2.png" maps to one.
    std::map<std::string, std::set<std::string>> out;
    for (const PlannedFile& f : pack.files()) {
        const std::string picture = pictureOf(f);
        if (picture.empty()) continue;
        out[f.path].insert(picture);
        out[f.entry->path].insert(picture);
        // A frame name leads to its sheet's texture; if two sheets share the name, both textures
        // are listed.
        for (const std::string& frame : f.frames) out[frame].insert(picture);
        // Code may also hold the frame pattern itself, with its %d filled in at run time, so the
        // pattern as written is a key as well.
        if (f.kind == OutputKind::Sheet && f.entry->has("frames")) out[f.entry->values.at("frames").front()].insert(picture);
    }
    return out;
}

// The sources of one code folder and of the shared modules they include.
class ModuleWalk {
public:
    explicit ModuleWalk(const fs::path& root) : root_(root) {}

    // Starts from the sources directly in the folder, not its subfolders, and follows includes
    // until no new file turns up. A folder that cannot be read gives an empty set, because the
    // iterator is given an error code.
    std::set<fs::path> filesOf(const std::string& folder) {
        std::set<fs::path> seen;
        std::vector<fs::path> todo;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(root_ / folder, ec))
            if (e.is_regular_file() && isSource(e.path())) todo.push_back(e.path());
        while (!todo.empty()) {
            const fs::path file = todo.back();
            todo.pop_back();
            // Files already visited are dropped here, which also ends the walk when headers
            // include each other.
            if (!seen.insert(file).second) continue;
            // The loop holds a reference into includes_ while moduleFiles may add entries to it.
            // That works because std::map never moves its elements; a container that relocates
            // them would break it.
            for (const std::string& include : includes(file))
                for (const fs::path& f : moduleFiles(include)) todo.push_back(f);
        }
        return seen;
    }

private:
    // The project includes of a file, in order ("kit/Place.h").
    const std::vector<std::string>& includes(const fs::path& file) {
        // Each file is read once per walk. A file without includes is cached too, as an empty
        // list.
        auto [it, fresh] = includes_.try_emplace(file);
        if (fresh) {
            // Static, so the pattern is compiled once. It accepts quoted includes only, and since
            // it is anchored to the line start, a directive after "//" does not count.
            static const std::regex kInclude(R"(^[ \t]*#[ \t]*include[ \t]*"([^"]+)\")");
            std::istringstream in(readText(file));
            std::string line;
            std::smatch m;
            while (std::getline(in, line))
                if (std::regex_search(line, m, kInclude)) it->second.push_back(m[1]);
        }
        return it->second;
    }

    // A shared module's files: its header, the source of its name and the
    // sources of its folder without a header of their own that include it first.
    std::vector<fs::path> moduleFiles(const std::string& include) {
        const fs::path header(include);
        const std::string folder = header.parent_path().generic_string();
        // Only headers directly in kit or app are followed. "kit/sub/X.h", a system header or
        // another screen's header ends the trail here.
        if ((folder != "kit" && folder != "app") || header.extension() != ".h") return {};
        std::vector<fs::path> out;
        if (fs::is_regular_file(root_ / header)) out.push_back(root_ / header);
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(root_ / folder, ec)) {
            const fs::path& p = e.path();
            if (p.extension() != ".cpp") continue;
            // "kit/Place.h" brings in kit/Place.cpp by name, whatever that source includes.
            if (p.stem() == header.stem()) {
                out.push_back(p);
                continue;
            }
            // A source with its own header is a module in its own right and is reached through
            // that header.
            if (fs::exists(fs::path(p).replace_extension(".h"))) continue;
            // Only the first include from the same folder decides, hence the break. For example,
            // kit/PlaceDraw.cpp without a header, including "kit/Place.h" and then "kit/Text.h",
            // belongs to Place and not to Text.
            for (const std::string& inc : includes(p)) {
                if (fs::path(inc).parent_path() != folder) continue;
                if (inc == include) out.push_back(p);
                break;
            }
        }
        return out;
    }

    fs::path root_;
    // Kept across filesOf calls, so folders sharing modules do not parse them again.
    std::map<fs::path, std::vector<std::string>> includes_;
};

// Writes text as a C++ string literal, escaping quotes and backslashes only.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::vector<FolderPictures> picturesByFolder(const fs::path& root, const Pack& pack) {
    const auto byLiteral = picturesByLiteral(pack);
    // The app folder comes first and is listed even without any screens, so the table has at least
    // one row.
    std::vector<std::string> folders = {"app"};
    std::error_code ec;
    std::vector<std::string> screens;
    for (const auto& e : fs::directory_iterator(root / "screens", ec))
        if (e.is_directory()) screens.push_back("screens/" + e.path().filename().generic_string());
    // Directory order is unspecified; sorting keeps the generated text the same from run to run.
    std::sort(screens.begin(), screens.end());
    folders.insert(folders.end(), screens.begin(), screens.end());

    ModuleWalk walk(root);
    // Pictures per source file, kept across folders because shared modules turn up under many of
    // them. A literal counts only when its whole text equals a key of byLiteral.
    std::map<fs::path, std::set<std::string>> perFile;
    std::vector<FolderPictures> table;
    for (const std::string& folder : folders) {
        std::set<std::string> pictures;
        for (const fs::path& file : walk.filesOf(folder)) {
            auto [it, fresh] = perFile.try_emplace(file);
            if (fresh)
                for (const StringLiteral& lit : findStringLiterals(readText(file)))
                    if (auto p = byLiteral.find(lit.text); p != byLiteral.end())
                        it->second.insert(p->second.begin(), p->second.end());
            pictures.insert(it->second.begin(), it->second.end());
        }
        // A folder without pictures still gets its row.
        table.push_back({folder, {pictures.begin(), pictures.end()}});
    }
    return table;
}

// Needs at least one row, since kFolders would otherwise be an array of no elements, which C++
// does not allow. The order of the rows sets the array names.
std::string pictureTableSource(const std::vector<FolderPictures>& table) {
    std::string out =
        "// Made by packgen when the game is built, from the asset literals of each\n"
        "// code folder (with the shared modules it includes) and the pack's\n"
        "// manifests. Not to be edited: it is made again from the code.\n"
        "#include \"app/ScreenPictures.h\"\n\n"
        "namespace app {\nnamespace {\n\n";
    for (size_t i = 0; i < table.size(); ++i) {
        // No array is written for an empty folder, for the same reason, and its number is skipped:
        // if row 1 is empty, the names go from kFolder0 to kFolder2. The second loop must make the
        // same test and write {} instead.
        if (table[i].pictures.empty()) continue;
        out += "// " + table[i].folder + "\n";
        out += "constexpr std::string_view kFolder" + std::to_string(i) + "[] = {\n";
        for (const std::string& p : table[i].pictures) out += "    " + quoted(p) + ",\n";
        out += "};\n\n";
    }
    out += "struct Folder {\n    std::string_view name;\n    std::span<const std::string_view> pictures;\n};\n\n";
    out += "constexpr Folder kFolders[] = {\n";
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string span = table[i].pictures.empty() ? "{}" : "kFolder" + std::to_string(i);
        out += "    {" + quoted(table[i].folder) + ", " + span + "},\n";
    }
    out += "};\n\n}  // namespace\n\n";
    // The generated lookup returns an empty span for an unknown folder, just as for one without
    // pictures.
    out +=
        "std::span<const std::string_view> picturesNamedIn(std::string_view folder) {\n"
        "    for (const Folder& f : kFolders)\n"
        "        if (f.name == folder) return f.pictures;\n"
        "    return {};\n"
        "}\n\n}  // namespace app\n";
    return out;
}

// Leaving an equal file untouched keeps its modification time, so a build that goes by timestamps
// does not recompile it.
void writeIfChanged(const fs::path& path, const std::string& text) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec) && readText(path) == text) return;
    // A bare file name has no parent folder to create.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    fs::path tmp = path;
    tmp += ".tmp";
    {
        // The block closes the stream before the rename below, which then replaces the old file in
        // one step.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    fs::rename(tmp, path);
}

}  // namespace packgen
