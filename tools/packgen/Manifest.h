// The asset manifest: parsing of assets/manifest/*.txt into entries, and their
// expansion into one item per generated file.
#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace packgen {

enum class Kind { Picture, Sound, Music, Particles, Sheet, Font };

std::string_view kindName(Kind kind);

// A manifest problem, already prefixed with "file:line: ".
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Range {
    int first = 0;
    int last = 0;
    int count() const { return last - first + 1; }
};

// One manifest line. Every value may hold alternatives separated by '|': item i
// of the expansion takes alternative i modulo their count.
struct Entry {
    Kind kind = Kind::Picture;
    std::string path;  // exactly as written, may hold %d
    std::vector<Range> ranges;
    // Normalised values: "size", "color", "shape", "label", "preset", the key=value
    // keys, and flags (stored with an empty value).
    std::map<std::string, std::vector<std::string>> values;
    std::string file;  // manifest file name, for messages
    int line = 0;

    std::string where() const { return file + ":" + std::to_string(line); }
    int itemCount() const;
    bool has(const std::string& key) const { return values.count(key) != 0; }
};

// One expansion of an entry: the numbers its %d take and the resulting path.
struct Item {
    const Entry* entry = nullptr;
    int index = 0;  // flat index over the ranges, row-major
    std::vector<int> numbers;
    std::string path;  // with every %d replaced; for sheets the sheet path

    bool has(const std::string& key) const { return entry->has(key); }
    // The alternative for this item with %d replaced by the item's numbers,
    // or `fallback` when the key is absent.
    std::string value(const std::string& key, const std::string& fallback = {}) const;
};

// Replaces the n-th "%d" of `pattern` by numbers[n].
std::string expandPattern(std::string_view pattern, const std::vector<int>& numbers);
int countPlaceholders(std::string_view pattern);
// All number tuples of the ranges, row-major (a single empty tuple for no ranges).
std::vector<std::vector<int>> rangeTuples(const std::vector<Range>& ranges);

class Manifest {
public:
    // Reads every *.txt of the folder, in name order. Throws ManifestError.
    static Manifest loadFolder(const std::filesystem::path& folder);
    // Parses several named texts together (defines are shared by all of them).
    static Manifest parse(const std::vector<std::pair<std::string, std::string>>& files);

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Item> items() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace packgen
