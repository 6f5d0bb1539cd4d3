// Stored settings: round trip, files written by others read as they mean,
// unknown lines kept, unreadable files kept aside, links followed.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <algorithm>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"

using namespace engine;
namespace fsys = std::filesystem;

namespace {

// Reads in binary, so line endings are compared exactly as stored. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string slurp(const fsys::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own folder and a reset Settings. The instance is shared by the whole
// process, so values left by one test would otherwise be seen by the next.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps concurrent runs apart, the test name keeps tests apart. A
        // parameterised test's name contains a slash, as in ".../garbled", so the path can be two
        // levels deep and needs create_directories.
        dir = fsys::temp_directory_path() / ("nestling-settings-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fsys::remove_all(dir);
        fsys::create_directories(dir);
        Settings::instance().reset();
    }
    void TearDown() override {
        Settings::instance().reset();
        std::error_code ec;
        // Removal needs write and search permission on the folder. The error_code overloads keep a
        // failed cleanup from throwing out of TearDown.
        fsys::permissions(dir, fsys::perms::owner_all, ec);
        fsys::remove_all(dir, ec);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the caller goes on to setDirectory.
    void write(const std::string& text) { std::ofstream(dir / "settings.txt", std::ios::binary) << text; }
    // Every name in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fsys::directory_iterator(dir)) out.push_back(e.path().filename().string());
        // directory_iterator gives entries in no specified order, and callers compare the whole
        // list to show that no stray file was left behind.
        std::sort(out.begin(), out.end());
        return out;
    }
    Settings& settings() { return Settings::instance(); }
    fsys::path dir;
};

TEST_F(SettingsTest, ValuesSurviveAFlushAndAReload) {
    settings().setDirectory(dir);
    EXPECT_FALSE(settings().getBool("rated"));
    EXPECT_TRUE(settings().getBool("rated", true));
    settings().setBool("rated", true);
    ASSERT_TRUE(settings().flush());
    // Drops the value held in memory, so the true read below can only have come from the file.
    settings().reset();
    settings().setDirectory(dir);
    EXPECT_TRUE(settings().getBool("rated"));
    EXPECT_EQ(names(), std::vector<std::string>{"settings.txt"});
}

struct Reading {
    const char* file;
    bool rated;  // what "rated" reads as, with the default false
};

// Adds a Reading parameter to the fixture, so every row runs as a test with a fresh folder.
class SettingsReading : public SettingsTest, public ::testing::WithParamInterface<Reading> {};

TEST_P(SettingsReading, FilesWrittenElsewhereReadAsTheyMean) {
    write(GetParam().file);
    LogCapture log;
    settings().setDirectory(dir);
    EXPECT_EQ(settings().getBool("rated"), GetParam().rated) << GetParam().file;
    // The message is evaluated only when the expectation fails, that is when there is at least one
    // line, so front() is never called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// When a key is repeated the last line wins: "rated = false" followed by "rated=true" reads as
// true. Case, spaces around key and value, a carriage return and a missing final newline make no
// difference, while "yes" does not count as true.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsReading,
                         ::testing::Values(Reading{"rated=true\r\n", true}, Reading{"rated=TRUE\n", true},
                                           Reading{"rated=True", true}, Reading{"rated = false\nrated=true\n", true},
                                           Reading{"rated= true \n", true}, Reading{"rated=FALSE\n", false},
                                           Reading{"rated=yes\n", false}, Reading{"# comment\n\n[section]\n", false}));

// A known key is changed in its own place, a new key goes at the end, and the other lines keep
// their order. Line endings do change: the CRLF input is written back with plain LF.
TEST_F(SettingsTest, LinesItDoesNotUnderstandAreKept) {
    write("# kept by the dotfile manager\r\nname=Bob\r\nrated=FALSE\r\n[extra]\r\nvolume=0.5\r\n");
    settings().setDirectory(dir);
    settings().setBool("rated", true);
    settings().setBool("sound", false);
    ASSERT_TRUE(settings().flush());
    EXPECT_EQ(slurp(dir / "settings.txt"),
              "# kept by the dotfile manager\nname=Bob\nrated=true\n[extra]\nvolume=0.5\nsound=false\n");
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFile) {
    settings().setDirectory(dir);
    settings().setBool("rated", true);
    ASSERT_TRUE(settings().flush());
    // A file-size limit makes every write fail, for root too.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error that flush can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    // Only the soft limit is lowered, so the old one can be restored without privileges. Four
    // bytes are too few for "rated=false\n", which needs twelve.
    tiny.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    // Differs from the stored true, so the reload at the end can tell the old file from a new one.
    settings().setBool("rated", false);
    LogCapture log;
    // The result is kept in a variable and checked only after the limit and the signal handler are
    // restored, because the limit applies to the whole process, including a test report written to
    // a file.
    const bool flushed = settings().flush();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(flushed);
    EXPECT_FALSE(log.lines().empty());
    settings().reset();
    settings().setDirectory(dir);
    EXPECT_TRUE(settings().getBool("rated"));
    EXPECT_EQ(names(), std::vector<std::string>{"settings.txt"});  // no temporary file left
}

// A settings file this program cannot read or parse is kept, renamed, before
// a new one is written.
struct Unreadable {
    const char* name;
    // Creates the unreadable entry at the given path. A plain function pointer is enough because
    // the lambdas below capture nothing.
    void (*make)(const fsys::path& file);
    // A part of the one log line that setDirectory must produce for this entry.
    const char* logged;
};

class UnreadableSettings : public SettingsTest, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableSettings, AreKeptAsideBeforeANewFileIsWritten) {
    if (std::string(GetParam().name) == "mode_000" && ::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    const fsys::path file = dir / "settings.txt";
    GetParam().make(file);
    // symlink_status does not follow links, so this is the type of the entry itself. It is
    // compared after the flush to show that a fifo or folder was moved aside as it was.
    const auto before = fsys::symlink_status(file).type();
    const std::string content = fsys::is_regular_file(file) ? slurp(file) : "";
    LogCapture log;
    settings().setDirectory(dir);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(GetParam().logged), std::string::npos) << log.lines()[0];
    // The garbled file contains a valid "rated=true" line, yet the default is returned: a rejected
    // file contributes no values at all.
    EXPECT_FALSE(settings().getBool("rated"));

    settings().setBool("rated", true);
    ASSERT_TRUE(settings().flush());
    EXPECT_TRUE(log.contains("kept the unreadable"));
    const fsys::path aside = dir / "settings.txt.bad";
    ASSERT_EQ(fsys::symlink_status(aside).type(), before);
    if (before == fsys::file_type::regular) {
        fsys::permissions(aside, fsys::perms::owner_read | fsys::perms::owner_write);
        EXPECT_EQ(slurp(aside), content);
    }
    EXPECT_EQ(slurp(file), "rated=true\n");
    // Set aside once: the new file is the settings file from now on.
    ASSERT_TRUE(settings().flush());
    // A second setting aside would add another name or leave settings.txt missing, and either
    // would change this list.
    EXPECT_EQ(names(), (std::vector<std::string>{"settings.txt", "settings.txt.bad"}));
}

// Each row fails for one reason. The too_big file is a single well-formed line of 2400 * 1024 =
// 2457600 x's and "=true", so only its size is at fault. A plain blocking open of the fifo would
// wait for a writer that never comes. The folder has something inside, so it cannot simply be
// removed as an empty one.
INSTANTIATE_TEST_SUITE_P(
    Settings, UnreadableSettings,
    ::testing::Values(
        Unreadable{"garbled",
                   [](const fsys::path& f) { std::ofstream(f) << "rated=true\n\x01\x02garbage without equals\n"; },
                   "control characters"},
        Unreadable{"too_big",
                   [](const fsys::path& f) { std::ofstream(f) << std::string(2400 * 1024, 'x') + "=true\n"; },
                   "larger than"},
        Unreadable{"mode_000",
                   [](const fsys::path& f) {
                       // The content is written first, since the file cannot be opened for writing
                       // once its mode is cleared.
                       std::ofstream(f) << "rated=true\nother=false\n";
                       fsys::permissions(f, fsys::perms::none);
                   },
                   "Permission denied"},
        Unreadable{"fifo", [](const fsys::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
                   "not a regular file"},
        Unreadable{"folder", [](const fsys::path& f) { fsys::create_directories(f / "inside"); }, "a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, ASymlinkedFileIsWrittenThroughItsLink) {
    fsys::create_directories(dir / "dotfiles");
    std::ofstream(dir / "dotfiles" / "nestling.txt") << "rated=false\nname=Bob\n";
    // A relative target is resolved from the folder that holds the link, so this points to
    // dir/dotfiles/nestling.txt whatever the working directory is.
    fsys::create_symlink("dotfiles/nestling.txt", dir / "settings.txt");
    settings().setDirectory(dir);
    settings().setBool("rated", true);
    ASSERT_TRUE(settings().flush());
    // Renaming a new file onto settings.txt itself would replace the link with a regular file and
    // leave the target with its old text.
    EXPECT_TRUE(fsys::is_symlink(dir / "settings.txt"));
    EXPECT_EQ(slurp(dir / "dotfiles" / "nestling.txt"), "rated=true\nname=Bob\n");
}

TEST_F(SettingsTest, ALinkPlantedAtATemporaryNameIsNeverWrittenThrough) {
    std::ofstream(dir / "victim.txt") << "precious\n";
    // Opening this name for writing in the ordinary way would follow the link and truncate
    // victim.txt.
    fsys::create_symlink(dir / "victim.txt", dir / "settings.txt.tmp");
    settings().setDirectory(dir);
    settings().setBool("rated", true);
    ASSERT_TRUE(settings().flush());
    EXPECT_EQ(slurp(dir / "victim.txt"), "precious\n");
    // Renaming the planted link into place would leave a symlink here, so the type is checked as
    // well as the text.
    EXPECT_EQ(fsys::symlink_status(dir / "settings.txt").type(), fsys::file_type::regular);
    EXPECT_EQ(slurp(dir / "settings.txt"), "rated=true\n");
}

TEST_F(SettingsTest, AnUncreatableFolderIsReportedWithItsCause) {
    // A regular file stands where a parent folder is needed, so creating "data" below it fails
    // with "Not a directory", for root too.
    std::ofstream(dir / "file") << "x";
    settings().setDirectory(dir / "file" / "data");
    settings().setBool("rated", true);
    LogCapture log;
    EXPECT_FALSE(settings().flush());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot create the folder " + (dir / "file" / "data").string() + ": Not a directory"),
              std::string::npos)
        << log.lines()[0];
}

// Written in the background: the game goes on while the file is written,
// the last values flushed are the ones on disk, every outcome is reported on
// the game thread, and an unreadable file is kept aside once.
TEST_F(SettingsTest, BackgroundWritesKeepTheirOrderAndReportOnTheGameThread) {
    // Starts with a garbled file, so the first background write also has to move it aside, and the
    // later ones must not do so again.
    write("\x01garbled\n");
    settings().setDirectory(dir);
    settings().setWriteInBackground(true);
    std::vector<bool> outcomes;
    const auto game = std::this_thread::get_id();
    // The callback refers to locals of this test, so outcomes have to be collected before it
    // returns. finishWrites does that for the background writes.
    settings().onFlush = [&](bool ok) {
        EXPECT_EQ(std::this_thread::get_id(), game);
        outcomes.push_back(ok);
    };
    LogCapture log;
    for (int i = 0; i < 20; ++i) {
        // True for even i and false for odd i, so the final value, at i = 19, differs from the one
        // before it and a write out of order would show.
        settings().setBool("rated", i % 2 == 0);
        settings().setBool("round" + std::to_string(i), true);
        // In the background, true does not yet mean that the file was written: the failing write
        // further down also returns true here and is reported by finishWrites.
        EXPECT_TRUE(settings().flush());
    }
    EXPECT_TRUE(settings().finishWrites());
    ASSERT_FALSE(outcomes.empty());  // writes still waiting give way to newer ones
    EXPECT_LE(outcomes.size(), 20u);
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), false), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"settings.txt", "settings.txt.bad"}));
    EXPECT_EQ(slurp(dir / "settings.txt.bad"), "\x01garbled\n");
    const std::string text = slurp(dir / "settings.txt");
    EXPECT_NE(text.find("rated=false\n"), std::string::npos);  // the last flush: i = 19
    EXPECT_NE(text.find("round19=true\n"), std::string::npos);
    EXPECT_TRUE(log.contains("kept the unreadable"));

    // A write that fails says so, with its log line, when reported.
    std::ofstream(dir / "file") << "x";
    settings().setDirectory(dir / "file" / "data");
    settings().setWriteInBackground(true);
    // Forgets the lines and outcomes of the first part, so the checks below can only be met by the
    // failing write.
    log.clear();
    outcomes.clear();
    EXPECT_TRUE(settings().flush());
    EXPECT_FALSE(settings().finishWrites());
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(log.contains("cannot create the folder"));
    settings().setWriteInBackground(false);
    // Without background writing, flush returns the failure itself.
    EXPECT_FALSE(settings().flush());  // and on the calling thread again
}

// Both generators start from the same seed and must agree on 100 successive values. For arc4random
// only repeatability is checked: the same seed gives the same first value.
TEST(RandomTest, SeededLrand48MatchesTheSystemSequence) {
    ::srand48(12345);
    random::seed(12345);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random::lrand48(), ::lrand48());
    random::seed(7);
    const uint32_t a = random::arc4random();
    random::seed(7);
    EXPECT_EQ(random::arc4random(), a);
    const double r = random::uniform01();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
    // The seeded state would outlast this test, so seeding is undone before others run.
    random::useSystem();
}

}  // namespace
