// Reading asset and data files, and writing files so that none is ever torn,
// replaced by accident or written through a planted link.
#include "engine/platform/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace engine::fs {
namespace {

// A function-local static is built on first use, so code that runs during static initialisation
// already finds a valid root. Until setAssetRoot is called, asset paths resolve against the
// working directory.
std::filesystem::path& root() {
    static std::filesystem::path r = ".";
    return r;
}

std::string errnoText(int e) { return std::strerror(e); }

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Temporary files are ".nestling-<pid>-<16 hex digits>.tmp": hidden from
// galleries and file pickers, and the writer's process id tells an orphan
// from a file still being written.
constexpr std::string_view kTempPrefix = ".nestling-";
constexpr std::string_view kTempSuffix = ".tmp";
// An earlier gallery writer left ".nestling-<pid>.png.part" behind.
constexpr std::string_view kOldPartSuffix = ".png.part";
// No write takes this long: such a file is an orphan whoever wrote it.
constexpr auto kOrphanAge = std::chrono::hours(1);

std::string tempName() {
    // Unique within the process (the counter) and across processes that share
    // the folder, even in other process-id namespaces (the random part).
    static const uint64_t processSalt = [] {
        // Two draws, shifted and combined, fill the 64-bit salt; the clock is mixed in on top.
        // This runs once per process, and the counter below tells the names of one process apart.
        std::random_device rd;
        return (static_cast<uint64_t>(rd()) << 32) ^ rd() ^
               static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }();
    static std::atomic<uint64_t> counter{0};
    // Each call starts from a different state. splitmix64 maps distinct states to distinct
    // outputs, so two threads never get the same 16 digits from one process.
    uint64_t state = processSalt + counter.fetch_add(1, std::memory_order_relaxed);
    char name[64];
    std::snprintf(name, sizeof name, "%.*s%ld-%016llx%.*s", static_cast<int>(kTempPrefix.size()), kTempPrefix.data(),
                  static_cast<long>(::getpid()), static_cast<unsigned long long>(random::splitmix64(state)),
                  static_cast<int>(kTempSuffix.size()), kTempSuffix.data());
    return name;
}

// write() may take fewer bytes than asked, so the loop resumes at `done`: if 4 of 10 bytes went
// out, the next call offers the 6 from offset 4. An interrupted call is repeated. An empty span
// succeeds without a write. On false, errno still holds the cause for the caller.
bool writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename or link in `dir` survive a power cut.
void syncFolder(const std::filesystem::path& dir) {
    // parent_path() of a bare file name is empty, which stands for the current folder here. A
    // folder that cannot be opened is passed over silently, because by now the file already has
    // its name.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Renames without replacing: 0, or EEXIST when `to` exists, or the cause. A
// hard link never replaces anything and works nearly everywhere; a folder that
// takes no links (FAT) gets renameat2's no-replace rename instead.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    // Saved now because the second attempt overwrites errno, and the link's own error may turn out
    // to be the one worth reporting.
    const int linkErrno = errno;
    if (linkErrno == EEXIST) return EEXIST;
#ifndef RENAME_NOREPLACE
    constexpr unsigned RENAME_NOREPLACE = 1;
#endif
    if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL or ENOSYS only says that the file system or kernel lacks the no-replace rename. The
    // reason the link failed tells the user more, so that is returned instead; other errors,
    // EEXIST among them, come from the rename itself.
    return errno == EINVAL || errno == ENOSYS ? linkErrno : errno;
}

// The writer's process id of one of our temporary names, or 0.
long tempWriter(std::string_view name) {
    // The prefix ends in '-', which neither suffix contains, so prefix and suffix cannot overlap
    // in a short name and the lengths below cannot underflow. For ".nestling-4711-<digits>.tmp"
    // `rest` is "4711-<digits>"; for ".nestling-4711.png.part" it is "4711".
    std::string_view rest;
    if (name.starts_with(kTempPrefix) && name.ends_with(kTempSuffix))
        rest = name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
    else if (name.starts_with(kTempPrefix) && name.ends_with(kOldPartSuffix))
        rest = name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kOldPartSuffix.size());
    else
        return 0;
    long pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc() || pid <= 0) return 0;
    // The number must fill `rest` or stop at '-'. A name such as ".nestling-12ab.tmp" is therefore
    // not taken for one of ours, and removeOrphanedTemporaries leaves it alone.
    if (end != rest.data() + rest.size() && *end != '-') return 0;
    return pid;
}

}  // namespace

void setAssetRoot(const std::filesystem::path& r) { root() = r; }
const std::filesystem::path& assetRoot() { return root(); }
std::filesystem::path assetPath(std::string_view relative) { return root() / std::filesystem::path(relative); }

std::optional<std::vector<uint8_t>> readFile(const std::filesystem::path& path, size_t maxBytes, std::string* error) {
    // Without blocking: opening a FIFO for reading would wait for a writer for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The exact text kMissing lets a caller tell an absent file from an unreadable one;
        // Settings::load compares against it.
        setError(error, errno == ENOENT ? std::string(kMissing) : errnoText(errno));
        return std::nullopt;
    }
    // The checks use the open descriptor rather than the path, so the file examined is the file
    // read even if the name is given to another one meanwhile.
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // When fstat itself failed, `st` is still all zeros, and the message is then "not a
        // regular file".
        setError(error, S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file");
        return std::nullopt;
    }
    // Refusing by the reported size comes before the reserve below, so an oversized file never
    // causes a large allocation.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        setError(error, "larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    std::vector<uint8_t> data;
    data.reserve(static_cast<size_t>(st.st_size));
    uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The message is built before the close, which could overwrite errno.
            setError(error, errnoText(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may grow while it is read.
        if (data.size() + static_cast<size_t>(n) > maxBytes) {
            setError(error, "larger than " + std::to_string(maxBytes) + " bytes");
            ::close(fd);
            return std::nullopt;
        }
        data.insert(data.end(), buf, buf + n);
    }
    ::close(fd);
    return data;
}

std::optional<std::vector<uint8_t>> readAsset(std::string_view relative, size_t maxBytes, std::string* error) {
    return readFile(assetPath(relative), maxBytes, error);
}

// Uses the same wording as readFile, but looks only at the path and opens nothing, so a regular
// file without read permission also yields the empty string.
std::string whyNotRegularFile(const std::filesystem::path& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? std::string(kMissing) : errnoText(errno);
    if (S_ISREG(st.st_mode)) return {};
    return S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
}

std::optional<std::filesystem::path> followLinks(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st{};
        // A path that does not exist ends the walk like any ordinary file. A dangling link thus
        // yields its absent target, and writeFileAtomic creates the file there.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::error_code ec;
        const std::filesystem::path target = std::filesystem::read_symlink(p, ec);
        if (ec) return p;
        // A relative link counts from the folder that holds it: /a/b/link pointing to ../c becomes
        // /a/b/../c. The result may be a link too, so the loop looks again, up to 40 times before
        // giving up.
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return std::nullopt;
}

std::optional<StagedFile> StagedFile::write(const std::filesystem::path& dir, std::span<const uint8_t> bytes,
                                            std::string* error) {
    const std::filesystem::path folder = dir.empty() ? std::filesystem::path(".") : dir;
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::filesystem::path tmp = folder / tempName();
        // Exclusive and never through a link: a name planted in the folder is
        // refused, not written through.
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            // Only a taken name is worth another try with a new one; any other cause, such as a
            // missing permission, would fail all 16 times.
            if (errno == EEXIST) continue;
            setError(error, "cannot create a file in " + folder.string() + ": " + errnoText(errno));
            return std::nullopt;
        }
        // From here `staged` owns the temporary name, so each failing return below removes the
        // half-written file through the destructor.
        StagedFile staged(std::move(tmp));
        // The data is synced before the file can be given its real name. Otherwise a power cut
        // after the rename could leave the final name on incomplete contents.
        const bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
        const int writeErrno = errno;
        // close() stands first so that it runs even after a failed write. It may change errno,
        // hence the copy taken above, and its own failure counts as a failed write too.
        if (::close(fd) != 0 || !ok) {
            setError(error, "cannot write into " + folder.string() + ": " + errnoText(ok ? errno : writeErrno));
            return std::nullopt;
        }
        return staged;
    }
    setError(error, "cannot find a free temporary name in " + folder.string());
    return std::nullopt;
}

// The source is left with an empty path, so only the new owner unlinks the file. write() relies on
// this when it hands its result out.
StagedFile::StagedFile(StagedFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}

StagedFile::~StagedFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
}

bool StagedFile::replace(const std::filesystem::path& target, std::string* error) {
    // Keep the permissions of the file being replaced (a private dotfile stays private).
    struct stat st{};
    // The mode is set on the temporary file before the rename, so the target never appears with
    // the wrong permissions, even briefly. With no regular file at the target, the mode from
    // creation stays.
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::chmod(path_.c_str(), st.st_mode & 07777);
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        setError(error, "cannot replace " + target.string() + ": " + errnoText(errno));
        return false;
    }
    // An empty path marks the file as placed and the destructor then does nothing. After a failed
    // rename the path is kept, so the temporary file still gets removed.
    path_.clear();
    syncFolder(target.parent_path());
    return true;
}

StagedFile::Placed StagedFile::publish(const std::filesystem::path& target, std::string* error) {
    const int e = renameNoReplace(path_, target);
    // A taken name leaves both path_ and `error` untouched, so the same staged file can be
    // published again under another name, as publishFirstFree does.
    if (e == EEXIST) return Placed::NameTaken;
    if (e != 0) {
        setError(error, "cannot create " + target.string() + ": " + errnoText(e));
        return Placed::Failed;
    }
    path_.clear();
    syncFolder(target.parent_path());
    return Placed::Yes;
}

StagedFile::Published StagedFile::publishFirstFree(const std::function<std::filesystem::path(int)>& nameOf, int last,
                                                   std::string* error) {
    for (int n = 1; n <= last; ++n) {
        std::filesystem::path target = nameOf(n);
        const Placed placed = publish(target, error);
        // Success and real failure both end the search, and the path returned is the one just
        // tried. When `last` is below 1 nothing is tried and the answer is NameTaken with an empty
        // path.
        if (placed != Placed::NameTaken) return {placed, std::move(target)};
    }
    return {Placed::NameTaken, {}};
}

bool writeFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string* error) {
    // Collected locally so that a failure is logged even when the caller passes no `error`.
    std::string why;
    // rename() would replace a symbolic link itself, so links are resolved first. The temporary
    // file then goes into the real target's folder, because a rename cannot cross file systems.
    const auto target = followLinks(path);
    bool ok = false;
    if (!target) {
        why = "cannot write " + path.string() + ": too many levels of symbolic links";
    } else if (auto staged = StagedFile::write(target->parent_path(), bytes, &why)) {
        ok = staged->replace(*target, &why);
    }
    if (!ok) {
        logf("%s", why.c_str());
        setError(error, why);
    }
    return ok;
}

bool writeFileAtomic(const std::filesystem::path& path, std::string_view text, std::string* error) {
    return writeFileAtomic(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                           error);
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path, std::string_view suffix,
                                               std::string* error) {
    for (int n = 1; n <= 100; ++n) {
        std::filesystem::path aside = path;
        // += appends to the last name without a separator: "settings.txt" with ".bad" gives
        // "settings.txt.bad", then "settings.txt.bad-2", and so on to "-100".
        aside += std::string(suffix) + (n == 1 ? "" : "-" + std::to_string(n));
        const int e = renameNoReplace(path, aside);
        if (e == 0) return aside;
        if (e != EEXIST) {
            setError(error, "cannot rename " + path.string() + ": " + errnoText(e));
            return std::nullopt;
        }
    }
    setError(error, "cannot rename " + path.string() + ": every name up to " + path.string() + std::string(suffix) +
                        "-100 is taken");
    return std::nullopt;
}

size_t removeOrphanedTemporaries(const std::filesystem::path& dir) {
    size_t removed = 0;
    std::error_code ec;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const long pid = tempWriter(name);
        if (pid == 0) continue;
        std::error_code timeEc;
        const auto written = std::filesystem::last_write_time(it->path(), timeEc);
        const bool old = !timeEc && now - written > kOrphanAge;
        // Signal 0 sends nothing and only tests whether the process exists. ESRCH means it does
        // not; EPERM means it runs under another user, so its file stays. Files carrying our own
        // process id go by age alone.
        const bool writerGone = pid != static_cast<long>(::getpid()) && ::kill(static_cast<pid_t>(pid), 0) != 0 &&
                                errno == ESRCH;
        if ((old || writerGone) && ::unlink(it->path().c_str()) == 0) {
            logf("removed %s, left half written by an earlier run", it->path().c_str());
            ++removed;
        }
    }
    return removed;
}

bool makeFolders(const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // create_directories also returns false for a folder that already exists, so success is judged
    // by `ec` and by what is really there.
    if (!ec && std::filesystem::is_directory(dir, ec)) return true;
    setError(error, "cannot create the folder " + dir.string() + ": " + (ec ? ec.message() : "a file is in the way"));
    return false;
}

}  // namespace engine::fs
