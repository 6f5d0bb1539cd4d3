// Loading, reading and writing the settings file.
#include "engine/platform/Settings.h"

#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
constexpr const char* kFileName = "settings.txt";
constexpr size_t kMaxSettingsBytes = 1u << 20;

// load() splits a line at its first '=', so a key containing one would come back shortened, and a
// line break would split the entry in two.
bool validKey(std::string_view key) {
    return !key.empty() && key.find_first_of("=\n\r") == std::string_view::npos;
}

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Only `a` is lowered, so `b` must be passed in lower case already.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

std::string entry(std::string_view key, bool value) { return std::string(key) + "=" + (value ? "true" : "false"); }
}  // namespace

// The thread that writes the settings file while the game goes on. One write
// at a time, in order; the newest values waiting replace older ones waiting.
class Settings::Writer {
public:
    // What one write hands back to the game thread. The generation tells reported() which load the
    // written values came from.
    struct Done {
        bool ok = false;
        bool setAside = false;
        uint64_t generation = 0;
        std::vector<std::string> log;
    };

    Writer() : thread_([this] { run(); }) {}
    ~Writer() {
        {
            // The flag is set under the lock so that run() cannot miss it between testing its
            // condition and going to sleep. A write still pending is carried out before the thread
            // ends.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void submit(Write w) {
        {
            std::lock_guard lock(mutex_);
            // This replaces a write that has not started yet, so several quick submits may produce
            // a single Done, and onFlush then fires once for them.
            pending_ = std::move(w);
        }
        wake_.notify_one();
    }
    std::vector<Done> takeDone() {
        std::lock_guard lock(mutex_);
        return std::exchange(done_, {});
    }
    void waitIdle() {
        std::unique_lock lock(mutex_);
        // Both conditions are needed: pending_ is already empty while its write is still running,
        // and busy_ covers that time.
        idle_.wait(lock, [this] { return !pending_ && !busy_; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || pending_; });
            if (!pending_) return;  // stopping, nothing left to write
            Write w = std::move(*pending_);
            pending_.reset();
            // An unreadable file is kept aside once; later writes of the same
            // load find the new file in its place.
            if (w.generation == setAsideFor_) w.unreadable = false;
            busy_ = true;
            // The disk work runs without the lock, so submit() and takeDone() never wait for a
            // slow write.
            lock.unlock();
            Done d;
            d.generation = w.generation;
            {
                // Lines logged during the write are held here and travel with the result, because
                // the log's listeners must not be called on this thread.
                ThreadLogBuffer held;
                d.ok = Settings::write(w, d.setAside);
                d.log = held.take();
            }
            if (d.setAside) setAsideFor_ = w.generation;
            lock.lock();
            // The result is stored and busy_ cleared under one lock, so whoever returns from
            // waitIdle() finds every finished write in takeDone().
            done_.push_back(std::move(d));
            busy_ = false;
            if (!pending_) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<Write> pending_;
    std::vector<Done> done_;
    bool busy_ = false;
    bool stopping_ = false;
    uint64_t setAsideFor_ = UINT64_MAX;  // the writer thread's own
    // Declared last because the thread starts running as soon as it is constructed, and run()
    // needs all the members above to exist by then.
    std::thread thread_;
};

Settings& Settings::instance() {
    static Settings s;
    return s;
}

Settings::Settings() = default;
Settings::~Settings() = default;  // the writer finishes what is queued

void Settings::setWriteInBackground(bool on) {
    if (on && !writer_) writer_ = std::make_unique<Writer>();
    if (!on && writer_) {
        // Destroying the writer would finish its queue as well, but the results would be lost;
        // collecting them first delivers their log lines and onFlush calls.
        finishWrites();
        writer_.reset();
    }
}

// Collects what has finished without waiting, and replays the log lines and callbacks on the
// calling thread.
void Settings::deliverWrites() {
    if (!writer_) return;
    for (Writer::Done& d : writer_->takeDone()) {
        for (const std::string& line : d.log) log(line);
        reported(d.ok, d.setAside, d.generation);
    }
}

bool Settings::finishWrites() {
    if (!writer_) return true;
    writer_->waitIdle();
    // One failed write among those collected makes the result false, even if a later one
    // succeeded. With nothing to collect it is true.
    bool ok = true;
    for (Writer::Done& d : writer_->takeDone()) {
        for (const std::string& line : d.log) log(line);
        reported(d.ok, d.setAside, d.generation);
        ok = ok && d.ok;
    }
    return ok;
}

void Settings::reported(bool ok, bool setAside, uint64_t generation) {
    // A write queued before a reload may finish after it. Its generation is then older, and it
    // must not clear the flag that the newer load set for its own file.
    if (setAside && generation == generation_) unreadable_ = false;
    if (onFlush) onFlush(ok);
}

void Settings::reset() {
    // Goes first, while onFlush is still set, so that the outcome of queued writes is reported.
    setWriteInBackground(false);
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
    ++generation_;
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
    // Parsed into locals and moved into the members only at the end, so a file rejected halfway
    // leaves no settings behind.
    std::vector<std::string> lines;
    std::map<std::string, size_t, std::less<>> keys;
    for (size_t pos = 0; pos < text.size();) {
        const size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // A last line without a newline ends the loop. In "a=true\nb=false" the newline is at 6,
        // so the next line starts at 7, and then pos becomes 14, the size.
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);  // written on Windows
        for (char c : line) {
            // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as control
            // characters where char is signed.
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
        // The key above took lines.size() before this push, which is the index of this line. A
        // repeated key ends up pointing at its last line, the one getBool reads and setBool
        // rewrites.
        lines.emplace_back(line);
    }
    lines_ = std::move(lines);
    keys_ = std::move(keys);
}

bool Settings::getBool(std::string_view key, bool defaultValue) const {
    auto it = keys_.find(key);
    if (it == keys_.end()) return defaultValue;
    // Skips the key and its '='. With "music= True " the rest is " True ", trimmed to "True" and
    // read as true; a value that is neither word gives the default.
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
        // Rewritten in place, so the order of the file and the lines that are not settings
        // survive. Nothing reaches the disk until flush().
        lines_[it->second] = entry(key, value);
    } else {
        keys_[std::string(key)] = lines_.size();
        lines_.push_back(entry(key, value));
    }
    if (onSet) onSet(key, value);
}

bool Settings::setAsideUnreadable(const std::filesystem::path& path) {
    // The file behind a link is moved, not the link, so writeFileAtomic follows the same link
    // afterwards and creates the new file where the old one was.
    const auto file = fs::followLinks(path);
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

bool Settings::write(const Write& w, bool& setAside) {
    setAside = false;
    std::string why;
    if (!fs::makeFolders(w.dir, &why)) {
        logf("settings: not saved, %s", why.c_str());
        return false;
    }
    if (w.unreadable) {
        // The old file must be out of the way before anything is written. If it cannot be moved,
        // the save is given up rather than replacing contents that could not be read.
        if (!setAsideUnreadable(w.dir / kFileName)) return false;
        // Stays true even if the write below fails, since the unreadable file no longer needs
        // moving.
        setAside = true;
    }
    return fs::writeFileAtomic(w.dir / kFileName, w.text);
}

bool Settings::flush() {
    if (dir_.empty()) {
        if (onFlush) onFlush(true);
        return true;
    }
    // A snapshot of everything the write needs, so the writer thread never touches the live
    // settings, which may change meanwhile.
    Write w{dir_, {}, unreadable_, generation_};
    for (const auto& line : lines_) w.text += line + "\n";
    if (writer_) {
        writer_->submit(std::move(w));
        // True here only means queued; the real outcome reaches onFlush through deliverWrites() or
        // finishWrites().
        return true;
    }
    bool setAside = false;
    const bool ok = write(w, setAside);
    reported(ok, setAside, w.generation);
    return ok;
}

}  // namespace engine
