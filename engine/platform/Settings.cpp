#include "engine/platform/Settings.h"

#include <sstream>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
constexpr const char* kFileName = "settings.txt";
constexpr size_t kMaxSettingsBytes = 1u << 20;

bool validKey(std::string_view key) {
    return !key.empty() && key.find_first_of("=\n\r") == std::string_view::npos;
}
}  // namespace

Settings& Settings::instance() {
    static Settings s;
    return s;
}

void Settings::reset() {
    dir_.clear();
    values_.clear();
    onSet = nullptr;
    onFlush = nullptr;
}

void Settings::setDirectory(const std::filesystem::path& dir) {
    dir_ = dir;
    load();
}

std::filesystem::path Settings::filePath() const { return dir_ / kFileName; }

void Settings::load() {
    values_.clear();
    if (dir_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(filePath(), ec)) return;
    auto bytes = fs::readFile(filePath(), kMaxSettingsBytes);
    if (!bytes) {
        logf("settings: cannot read %s, using defaults", filePath().c_str());
        return;
    }
    std::map<std::string, bool, std::less<>> parsed;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto eq = line.find('=');
        const std::string key = eq == std::string::npos ? "" : line.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        if (!validKey(key) || (value != "true" && value != "false")) {
            logf("settings: %s is malformed, using defaults", filePath().c_str());
            return;
        }
        parsed[key] = value == "true";
    }
    values_ = std::move(parsed);
}

bool Settings::getBool(std::string_view key, bool defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Settings::setBool(std::string_view key, bool value) {
    if (!validKey(key)) {
        logf("settings: refused key '%.*s'", static_cast<int>(key.size()), key.data());
        return;
    }
    values_[std::string(key)] = value;
    if (onSet) onSet(key, value);
}

bool Settings::flush() {
    bool ok = true;
    if (!dir_.empty()) {
        std::string text;
        for (const auto& [k, v] : values_) text += k + "=" + (v ? "true" : "false") + "\n";
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        ok = fs::writeFileAtomic(filePath(), text);
    }
    if (onFlush) onFlush(ok);
    return ok;
}

}  // namespace engine
