// Loading, reading and writing the settings file.
#include "engine/platform/Settings.h"

#include <cctype>
#include <cerrno>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
constexpr const char* kFileName = "settings.txt";
constexpr size_t kMaxSettingsBytes = 1u << 20;

bool validKey(std::string_view key) {
    return !key.empty() && key.find_first_of("=\n\r") == std::string_view::npos;
}

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

std::string entry(std::string_view key, bool value) { return std::string(key) + "=" + (value ? "true" : "false"); }
}  // namespace

Settings& Settings::instance() {
    static Settings s;
    return s;
}

void Settings::reset() {
    dir_.clear();
    lines_.clear();
    keys_.clear();
    unreadable_ = false;
    onSet = nullptr;
    onFlush = nullptr;
}

void Settings::setDirectory(const std::filesystem::path& dir) {
    dir_ = dir;
    load();
}

std::filesystem::path Settings::filePath() const { return dir_ / kFileName; }

void Settings::load() {
    lines_.clear();
    keys_.clear();
    unreadable_ = false;
    if (dir_.empty()) return;
    const std::filesystem::path file = filePath();
    std::string why;
    auto bytes = fs::readFile(file, kMaxSettingsBytes, &why);
    if (!bytes) {
        if (why == fs::kMissing) return;
        logf("settings: cannot read %s (%s); using defaults, and keeping it as %s.bad when settings are saved",
             file.c_str(), why.c_str(), file.c_str());
        unreadable_ = true;
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::vector<std::string> lines;
    std::map<std::string, size_t, std::less<>> keys;
    for (size_t pos = 0; pos < text.size();) {
        const size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);  // written on Windows
        for (char c : line) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                logf("settings: %s is not a settings file (control characters); using defaults, and keeping it "
                     "as %s.bad when settings are saved",
                     file.c_str(), file.c_str());
                unreadable_ = true;
                return;
            }
        }
        // Every line is kept; `key=value` lines are the settings.
        if (const auto eq = line.find('='); eq != std::string_view::npos && validKey(line.substr(0, eq)))
            keys[std::string(line.substr(0, eq))] = lines.size();
        lines.emplace_back(line);
    }
    lines_ = std::move(lines);
    keys_ = std::move(keys);
}

bool Settings::getBool(std::string_view key, bool defaultValue) const {
    auto it = keys_.find(key);
    if (it == keys_.end()) return defaultValue;
    const std::string_view value = trim(std::string_view(lines_[it->second]).substr(key.size() + 1));
    if (equalsIgnoringCase(value, "true")) return true;
    if (equalsIgnoringCase(value, "false")) return false;
    return defaultValue;
}

void Settings::setBool(std::string_view key, bool value) {
    if (!validKey(key)) {
        logf("settings: refused key '%.*s'", static_cast<int>(key.size()), key.data());
        return;
    }
    if (auto it = keys_.find(key); it != keys_.end()) {
        lines_[it->second] = entry(key, value);
    } else {
        keys_[std::string(key)] = lines_.size();
        lines_.push_back(entry(key, value));
    }
    if (onSet) onSet(key, value);
}

bool Settings::setAsideUnreadable() {
    const auto file = fs::followLinks(filePath());
    if (!file) return false;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(*file, ec))) return true;  // gone meanwhile
    std::string why;
    const auto aside = fs::moveAside(*file, ".bad", &why);
    if (!aside) {
        logf("settings: not saving, %s could not be kept aside (%s)", file->c_str(), why.c_str());
        return false;
    }
    logf("settings: kept the unreadable %s as %s", file->c_str(), aside->c_str());
    return true;
}

bool Settings::flush() {
    bool ok = true;
    if (!dir_.empty()) {
        std::string why;
        ok = fs::makeFolders(dir_, &why);
        if (!ok) logf("settings: not saved, %s", why.c_str());
        if (ok && unreadable_) {
            ok = setAsideUnreadable();
            if (ok) unreadable_ = false;
        }
        if (ok) {
            std::string text;
            for (const auto& line : lines_) text += line + "\n";
            ok = fs::writeFileAtomic(filePath(), text);
        }
    }
    if (onFlush) onFlush(ok);
    return ok;
}

}  // namespace engine
