// The player's files: folders fixed at the start, leftovers of earlier runs
// cleaned, photos that reach the gallery, screenshots that never replace one.
#include <fstream>
#include <sys/wait.h>

#include "Probe.h"
#include "desktop/Screenshot.h"
#include "desktop/Session.h"
#include "engine/platform/Log.h"
#include "kit/AdManager.h"

using probe::TempDir;

namespace {

// Runs sessions on a temporary folder and checks which files they leave there and what they log.
// The options point the data, gallery, screenshot and asset folders into that folder and send the
// trace to a string, from which the log messages are read back. Each test prepares the disk first
// and then builds the session, because the clean-up and the folder checks happen in its
// constructor. Tests that need a picture or a saved photo also launch the probe app.
class Storage : public ::testing::Test {
protected:
    desktop::SessionOptions options() {
        desktop::SessionOptions o;
        o.assets = dir / "assets";
        o.data = dir / "data";
        o.gallery = dir / "gallery";
        o.screenshots = dir / "shots";
        // The session gets the address of a fixture member, so it must not outlive the fixture;
        // the tests keep it as a local.
        o.trace = &trace;
        o.logToStderr = false;
        return o;
    }
    std::vector<std::string> names(const std::string& sub) const {
        std::vector<std::string> out;
        std::error_code ec;
        // With an error code, a folder that cannot be opened gives an empty range instead of an
        // exception, so a missing folder and an empty one look the same here.
        for (const auto& e : std::filesystem::directory_iterator(dir / sub, ec)) out.push_back(e.path().filename());
        // Directory order is unspecified; sorting makes the lists comparable.
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string logged() const {
        std::string all;
        for (const auto& e : probe::traceLines(text.str()))
            if (e["ev"] == "log") all += e["msg"].get<std::string>() + "\n";
        return all;
    }

    probe::Registration registration;
    TempDir dir;
    probe::ProbeApp app;
    std::ostringstream text;
    // Declared after `text`, which it writes to, so it is built after the stream and destroyed
    // before it.
    desktop::Trace trace{text};
};

// Folders given relative to where the player started still work once the
// game has run: the photo the game saves into the data folder reaches the gallery.
TEST_F(Storage, RelativeFoldersAreFixedAtTheStart) {
    // The working folder belongs to the whole process, so it is put back below for the tests that
    // follow.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    desktop::SessionOptions o = options();
    o.data = "data";
    o.gallery = "gallery";
    {
        desktop::Session session(o);
        // The path is already absolute right after construction, before the working folder moves.
        EXPECT_EQ(session.options().data, dir / "data");
        ASSERT_TRUE(session.launch(app));
        std::filesystem::create_directories(dir / "elsewhere");
        // A folder still held as a relative path would now resolve below "elsewhere", and the
        // photo would miss the folders checked at the end.
        std::filesystem::current_path(dir / "elsewhere");
        AdManager::getinstance()->savetoGallery();
    }
    std::filesystem::current_path(cwd);
    EXPECT_EQ(names("gallery"), std::vector<std::string>{"Nestling-0001.png"}) << logged();
    EXPECT_EQ(names("data"), std::vector<std::string>{"Nestling2ScreenShot.png"});
}

TEST_F(Storage, HalfWrittenFilesOfEarlierRunsAreRemovedAtTheStart) {
    // A child that has exited and been waited for supplies a process id that belonged to a real
    // process and is no longer running.
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output the child copied from the test process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    for (const char* sub : {"data", "gallery", "shots"}) std::filesystem::create_directories(dir / sub);
    std::ofstream(dir / "gallery" / (".nestling-" + dead + ".png.part")) << "half a photo";
    // A finished photo next to the leftovers, which the clean-up must keep.
    std::ofstream(dir / "gallery" / "Nestling-0001.png") << "a photo";
    std::ofstream(dir / "data" / (".nestling-" + dead + "-00000000deadbeef.tmp")) << "half the settings";
    std::ofstream(dir / "shots" / (".nestling-" + dead + "-00000000deadbeef.tmp")) << "half a screenshot";
    desktop::Session session(options());
    EXPECT_EQ(names("gallery"), std::vector<std::string>{"Nestling-0001.png"});
    EXPECT_TRUE(names("data").empty());
    EXPECT_TRUE(names("shots").empty());
    EXPECT_NE(logged().find("left half written by an earlier run"), std::string::npos) << logged();
}

TEST_F(Storage, AnUncreatableDataFolderIsReportedWithItsCause) {
    // A plain file in the parent's place makes folder creation fail whatever the user's rights,
    // even for root.
    std::ofstream(dir / "file") << "in the way";
    desktop::SessionOptions o = options();
    o.data = dir / "file" / "data";
    desktop::Session session(o);
    EXPECT_NE(logged().find("data folder: cannot create the folder " + o.data.string() + ": Not a directory"),
              std::string::npos)
        << logged();
}

// F12 twice within one second: the second screenshot gets a name of its own.
TEST_F(Storage, NewScreenshotsNeverReplaceEarlierOnes) {
    desktop::Session session(options());
    ASSERT_TRUE(session.launch(app));
    std::string error;
    const auto first = desktop::saveNewScreenshot(dir / "shots", "screenshot-20250101-120000", {32, 48}, &error);
    ASSERT_TRUE(first) << error;
    // Taken before the second save, so that a rewrite of the first file could show up as a changed
    // time.
    const auto written = std::filesystem::last_write_time(*first);
    // Same base name but twice the width and height, so the two files can be told apart by size.
    const auto second = desktop::saveNewScreenshot(dir / "shots", "screenshot-20250101-120000", {64, 96}, &error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(first->filename(), "screenshot-20250101-120000.png");
    // The number added to a taken name starts at 2.
    EXPECT_EQ(second->filename(), "screenshot-20250101-120000-2.png");
    EXPECT_EQ(std::filesystem::last_write_time(*first), written);
    EXPECT_LT(std::filesystem::file_size(*first), std::filesystem::file_size(*second));
    EXPECT_EQ(names("shots").size(), 2u);
}

}  // namespace
