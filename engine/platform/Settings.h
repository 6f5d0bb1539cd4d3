// Stored settings: boolean keys kept in a small text file in the user's data
// folder, one `key=value` a line. Values are held in memory; flush() writes
// them atomically.
//
// The file may be shared with other tools (or edited by hand): lines this
// program does not understand are kept as they were, and a file it cannot
// read or parse is set aside, never silently replaced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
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
    // old file stays as it was and false is returned. While writing in the
    // background, the values are handed to the writer thread instead and true
    // says only that; the outcome comes through onFlush when delivered.
    bool flush();

    // With `on`, writes leave the game thread: each flush() takes a copy of the
    // values and a thread of its own writes them, in the order they were
    // flushed (a write still waiting gives way to a newer one). Turning it off
    // finishes what is queued.
    void setWriteInBackground(bool on);
    bool writesInBackground() const { return writer_ != nullptr; }
    // Reports (onFlush, and the writer's log lines) the background writes that
    // have finished; call on the game thread, once a frame.
    void deliverWrites();
    // Waits for every queued write and reports them: before the app goes to
    // the background or exits. False when one of them failed.
    bool finishWrites();

    // Observers for the player's trace: called after each set and each flush.
    std::function<void(std::string_view key, bool value)> onSet;
    std::function<void(bool ok)> onFlush;

    // Forgets every value and the folder (tests); queued writes finish first
    // and writing is back on the calling thread.
    void reset();

    Settings();
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

private:
    struct Write {
        std::filesystem::path dir;
        std::string text;
        bool unreadable = false;
        uint64_t generation = 0;
    };
    class Writer;
    void load();
    // Writes `w` on whichever thread calls; `setAside` tells whether an
    // unreadable file was kept aside on the way.
    static bool write(const Write& w, bool& setAside);
    static bool setAsideUnreadable(const std::filesystem::path& file);
    void reported(bool ok, bool setAside, uint64_t generation);

    std::filesystem::path dir_;
    // The file line by line, as read (without line ends), with the values set since.
    std::vector<std::string> lines_;
    // Line of each key (its last `key=` line).
    std::map<std::string, size_t, std::less<>> keys_;
    // The file on disk could not be read or parsed: set it aside before writing.
    bool unreadable_ = false;
    // Counts loads, so a background write's news about an older file is not
    // taken for the current one.
    uint64_t generation_ = 0;
    std::unique_ptr<Writer> writer_;
};

}  // namespace engine
