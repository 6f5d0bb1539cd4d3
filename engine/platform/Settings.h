// Stored settings: boolean keys kept in a small text file in the user's data
// folder, one `key=value` a line. Values are held in memory; flush() writes
// them atomically.
//
// The file may be shared with other tools (or edited by hand): lines this
// program does not understand are kept as they were, and a file it cannot
// read or parse is set aside, never silently replaced.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Settings {
public:
    static Settings& instance();

    // Chooses the folder of the settings file and (re)loads it. An unreadable or
    // malformed file gives the defaults and one log line; the next flush() keeps
    // it aside (renamed with a ".bad" suffix) before writing a new one.
    void setDirectory(const std::filesystem::path& dir);
    std::filesystem::path filePath() const;

    // "true" and "false" in any case; any other value reads as the default.
    bool getBool(std::string_view key, bool defaultValue = false) const;
    void setBool(std::string_view key, bool value);
    // Writes every value (through a symbolic link to its target). On failure the
    // old file stays as it was and false is returned.
    bool flush();

    // Observers for the player's trace: called after each set and each flush.
    std::function<void(std::string_view key, bool value)> onSet;
    std::function<void(bool ok)> onFlush;

    // Forgets every value and the folder (tests).
    void reset();

private:
    void load();
    bool setAsideUnreadable();

    std::filesystem::path dir_;
    // The file line by line, as read (without line ends), with the values set since.
    std::vector<std::string> lines_;
    // Line of each key (its last `key=` line).
    std::map<std::string, size_t, std::less<>> keys_;
    // The file on disk could not be read or parsed: set it aside before writing.
    bool unreadable_ = false;
};

}  // namespace engine
