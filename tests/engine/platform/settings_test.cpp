// Stored settings: round trip, atomic replacement, unreadable files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"

using namespace engine;
namespace fsys = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fsys::temp_directory_path() / ("nestling-settings-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fsys::remove_all(dir);
        fsys::create_directories(dir);
        Settings::instance().reset();
    }
    void TearDown() override {
        Settings::instance().reset();
        std::error_code ec;
        fsys::permissions(dir, fsys::perms::owner_all, ec);
        fsys::remove_all(dir, ec);
    }
    fsys::path dir;
};

TEST_F(SettingsTest, ValuesSurviveAFlushAndAReload) {
    Settings::instance().setDirectory(dir);
    EXPECT_FALSE(Settings::instance().getBool("rated"));
    EXPECT_TRUE(Settings::instance().getBool("rated", true));
    Settings::instance().setBool("rated", true);
    ASSERT_TRUE(Settings::instance().flush());
    Settings::instance().reset();
    Settings::instance().setDirectory(dir);
    EXPECT_TRUE(Settings::instance().getBool("rated"));
}

TEST_F(SettingsTest, AFailedWriteKeepsTheOldFile) {
    Settings::instance().setDirectory(dir);
    Settings::instance().setBool("rated", true);
    ASSERT_TRUE(Settings::instance().flush());
    // A read-only folder makes the temporary file impossible to create.
    if (::geteuid() == 0) {
        // Root ignores permissions; make the temporary path a folder instead.
        fsys::create_directories(dir / "settings.txt.tmp" / "x");
    } else {
        fsys::permissions(dir, fsys::perms::owner_read | fsys::perms::owner_exec);
    }
    Settings::instance().setBool("rated", false);
    LogCapture log;
    EXPECT_FALSE(Settings::instance().flush());
    EXPECT_FALSE(log.lines().empty());
    Settings::instance().reset();
    Settings::instance().setDirectory(dir);
    EXPECT_TRUE(Settings::instance().getBool("rated"));
}

TEST_F(SettingsTest, AGarbledFileGivesDefaultsAndOneLogLine) {
    {
        std::ofstream(dir / "settings.txt") << "rated=true\n\x01\x02garbage without equals\n";
    }
    LogCapture log;
    Settings::instance().setDirectory(dir);
    EXPECT_FALSE(Settings::instance().getBool("rated"));
    EXPECT_EQ(log.lines().size(), 1u);
}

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
    random::useSystem();
}

TEST(FileSystemTest, ReadsAreBoundedAndWritesReplaceAtomically) {
    const fsys::path p = fsys::temp_directory_path() / ("nestling-fs-" + std::to_string(::getpid()));
    ASSERT_TRUE(fs::writeFileAtomic(p, std::string_view("hello")));
    ASSERT_TRUE(fs::writeFileAtomic(p, std::string_view("bye")));
    auto bytes = fs::readFile(p);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "bye");
    EXPECT_FALSE(fs::readFile(p, 2));
    EXPECT_FALSE(fsys::exists(p.string() + ".tmp"));
    fsys::remove(p);
}

}  // namespace
