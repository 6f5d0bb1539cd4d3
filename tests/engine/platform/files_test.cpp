// Reading and writing files: bounded reads of regular files only, atomic
// replacement by any number of writers at once, publishing that never
// replaces, and cleaning up after writers that died.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

using namespace engine;
namespace fsys = std::filesystem;

namespace {

// Reads through a plain stream rather than the functions under test, so a fault in those cannot
// hide itself. A file that cannot be opened gives an empty string.
std::string slurp(const fsys::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only a view of the text: the characters must outlive the span.
std::span<const uint8_t> bytesOf(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// Each test works in a new temporary directory of its own, so a listing of it shows exactly what
// the code under test created or left behind.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fsys::temp_directory_path() / "nestling-files-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the writable buffer, and the path may be
        // copied only afterwards.
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The overload with an error code does not throw when something cannot be deleted.
        fsys::remove_all(dir, ec);
    }
    // Directory order is unspecified, so the names are sorted for comparison. Names with a leading
    // dot are included, which is how a forgotten temporary file would show.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fsys::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    fsys::path dir;
};

TEST_F(FilesTest, ReadsAreBoundedAndWritesReplaceAtomically) {
    const fsys::path p = dir / "f";
    ASSERT_TRUE(fs::writeFileAtomic(p, std::string_view("hello")));
    ASSERT_TRUE(fs::writeFileAtomic(p, std::string_view("bye")));
    auto bytes = fs::readFile(p);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "bye");
    std::string why;
    // "bye" has three bytes, so a limit of two refuses the file as a whole instead of returning
    // its first two bytes.
    EXPECT_FALSE(fs::readFile(p, 2, &why));
    EXPECT_EQ(why, "larger than 2 bytes");
    EXPECT_FALSE(fs::readFile(dir / "none", fs::kMaxAssetBytes, &why));
    EXPECT_EQ(why, fs::kMissing);
    EXPECT_EQ(names(), std::vector<std::string>{"f"});
}

// What would block a reader for ever, or never end, is refused at once.
TEST_F(FilesTest, OnlyRegularFilesAreRead) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    fsys::create_directories(dir / "folder");
    // Opening a pipe for reading can wait for a writer that never comes, and /dev/zero has no end,
    // so the kind of file has to be checked before reading its contents.
    for (const fsys::path& p : {dir / "fifo", dir / "folder", fsys::path("/dev/null"), fsys::path("/dev/zero")}) {
        std::string why;
        EXPECT_FALSE(fs::readFile(p, fs::kMaxAssetBytes, &why)) << p;
        EXPECT_TRUE(why == "not a regular file" || why == "a folder, not a file") << p << ": " << why;
        // Asking for the reason directly gives the same words as a failed read.
        EXPECT_EQ(fs::whyNotRegularFile(p), why) << p;
    }
    EXPECT_EQ(fs::whyNotRegularFile(dir), "a folder, not a file");
}

// Eight writers replacing one file at once: every write succeeds, the file is
// always one whole version, and no temporary file is left.
TEST_F(FilesTest, ManyWritersAtOnceAllSucceed) {
    const fsys::path target = dir / "shared.png";
    constexpr int kWriters = 8, kWrites = 40;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    // Every writer has its own letter and length, for example 1003 times 'd' for writer 3, so a
    // file mixed from two versions would contain two letters.
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            const std::string text(1000 + w, static_cast<char>('a' + w));
            // Failures are counted in an atomic and checked after the threads have been joined.
            for (int i = 0; i < kWrites; ++i)
                if (!fs::writeFileAtomic(target, bytesOf(text))) ++failures;
        });
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures.load(), 0);
    const std::string final = slurp(target);
    ASSERT_GE(final.size(), 1000u);
    // Which writer comes last is not known, so the content is compared with its own first letter
    // repeated.
    EXPECT_EQ(final, std::string(final.size(), final[0]));
    EXPECT_EQ(names(), std::vector<std::string>{"shared.png"});
}

TEST_F(FilesTest, ALinkAtTheTargetIsWrittenThrough) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line runs.
    std::ofstream(dir / "real.txt") << "old";
    fsys::create_symlink("real.txt", dir / "link.txt");
    ASSERT_TRUE(fs::writeFileAtomic(dir / "link.txt", std::string_view("new")));
    EXPECT_TRUE(fsys::is_symlink(dir / "link.txt"));
    EXPECT_EQ(slurp(dir / "real.txt"), "new");
    // A loop of links is refused, not followed for ever.
    fsys::create_symlink("b", dir / "a");
    fsys::create_symlink("a", dir / "b");
    LogCapture log;
    std::string why;
    EXPECT_FALSE(fs::writeFileAtomic(dir / "a", std::string_view("x"), &why));
    EXPECT_NE(why.find("too many levels of symbolic links"), std::string::npos) << why;
}

TEST_F(FilesTest, PublishingNeverReplacesAFile) {
    std::ofstream(dir / "Nestling-0001.png") << "earlier photo";
    std::string why;
    auto staged = fs::StagedFile::write(dir, bytesOf("new photo"), &why);
    ASSERT_TRUE(staged) << why;
    // Staging in the target directory keeps both names on one file system, where a finished file
    // can be put in place without copying it.
    EXPECT_EQ(staged->path().parent_path(), dir);
    // A taken name does not use up the staged file. The same one is offered three names in turn
    // and lands on the third.
    EXPECT_EQ(staged->publish(dir / "Nestling-0001.png", &why), fs::StagedFile::Placed::NameTaken);
    EXPECT_EQ(slurp(dir / "Nestling-0001.png"), "earlier photo");
    // A dangling link holds its name too.
    fsys::create_symlink(dir / "nowhere", dir / "Nestling-0002.png");
    EXPECT_EQ(staged->publish(dir / "Nestling-0002.png", &why), fs::StagedFile::Placed::NameTaken);
    // exists follows links, so this shows that nothing was created at the link's far end.
    EXPECT_FALSE(fsys::exists(dir / "nowhere"));
    EXPECT_EQ(staged->publish(dir / "Nestling-0003.png", &why), fs::StagedFile::Placed::Yes);
    EXPECT_EQ(slurp(dir / "Nestling-0003.png"), "new photo");
    EXPECT_EQ(names(), (std::vector<std::string>{"Nestling-0001.png", "Nestling-0002.png", "Nestling-0003.png"}));
    // One that is never placed leaves nothing behind.
    { auto dropped = fs::StagedFile::write(dir, bytesOf("x"), &why); }
    // Still the three names from before: the staged file was deleted when its owner went out of
    // scope.
    EXPECT_EQ(names().size(), 3u);
}

TEST_F(FilesTest, MovingAsideNeverReplaces) {
    std::ofstream(dir / "s.txt") << "first";
    std::string why;
    EXPECT_EQ(fs::moveAside(dir / "s.txt", ".bad", &why), dir / "s.txt.bad");
    std::ofstream(dir / "s.txt") << "second";
    // The plain suffix is already taken, so a number is added, and both earlier contents survive.
    EXPECT_EQ(fs::moveAside(dir / "s.txt", ".bad", &why), dir / "s.txt.bad-2");
    EXPECT_EQ(slurp(dir / "s.txt.bad"), "first");
    EXPECT_EQ(slurp(dir / "s.txt.bad-2"), "second");
    // The last move took the source away, so there is nothing left to move.
    EXPECT_FALSE(fs::moveAside(dir / "s.txt", ".bad", &why));
}

// Temporary files of writers that have ended go; those of running writers,
// and everything else, stay.
TEST_F(FilesTest, OrphanedTemporariesAreRemoved) {
    // A child that has ended and been waited for supplies a process number with no running process
    // behind it. Without the wait it would linger as a zombie and its number would still look
    // alive.
    const pid_t child = ::fork();
    // _exit skips exit handlers and stream buffers inherited from the parent, which would
    // otherwise run or be written twice.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
    // The process number in the name decides. The first two carry the dead one and go; the third
    // carries this process's own and stays; .nestling-notes.tmp has the prefix and the ending but
    // no number, so it stays as well.
    const std::vector<std::string> files = {
        ".nestling-" + dead + "-0123456789abcdef.tmp",   // a crash mid-write
        ".nestling-" + dead + ".png.part",               // an earlier gallery writer's
        ".nestling-" + alive + "-0123456789abcdef.tmp",  // still being written
        ".nestling-notes.tmp",
        "Nestling-0001.png",
        "settings.txt",
    };
    for (const auto& f : files) std::ofstream(dir / f) << "x";
    LogCapture log;
    EXPECT_EQ(fs::removeOrphanedTemporaries(dir), 2u);
    EXPECT_EQ(names(), (std::vector<std::string>{".nestling-" + alive + "-0123456789abcdef.tmp",
                                                 ".nestling-notes.tmp", "Nestling-0001.png", "settings.txt"}));
    EXPECT_EQ(log.lines().size(), 2u);
    // A directory that does not exist counts as having nothing to remove.
    EXPECT_EQ(fs::removeOrphanedTemporaries(dir / "missing"), 0u);
}

}  // namespace
