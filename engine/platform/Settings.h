// Stored settings: boolean keys kept in a small text file in the user's data
// folder. Values are held in memory; flush() writes them atomically.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static Settings& instance();

    // Chooses the folder of the settings file and (re)loads it. An unreadable or
    // malformed file gives the defaults and one log line.
    void setDirectory(const std::filesystem::path& dir);
    std::filesystem::path filePath() const;

    bool getBool(std::string_view key, bool defaultValue = false) const;
    void setBool(std::string_view key, bool value);
    // Writes every value. On failure the old file stays as it was and false is returned.
    bool flush();

    // Observers for the player's trace: called after each set and each flush.
    std::function<void(std::string_view key, bool value)> onSet;
    std::function<void(bool ok)> onFlush;

    // Forgets every value and the folder (tests).
    void reset();

private:
    void load();

    std::filesystem::path dir_;
    std::map<std::string, bool, std::less<>> values_;
};

}  // namespace engine
