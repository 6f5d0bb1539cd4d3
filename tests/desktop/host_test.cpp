// The desktop host: recorded calls, seeded random numbers, the gallery copy of
// finished photos only, and which addresses reach a browser.
#include <fstream>

#include "Probe.h"
#include "desktop/DesktopHost.h"
#include "desktop/TraceJson.h"
#include "engine/media/Image.h"
#include "engine/platform/Log.h"

using namespace desktop;
using probe::TempDir;

namespace {

// Calls a DesktopHost by class name, method name and signature string, and judges it by what it
// leaves behind: trace lines, log text, gallery files and the addresses handed on. The fixture
// puts the data and gallery folders in a temporary directory and gives its hosts one shared Trace,
// which writes to a string that the tests parse back as JSON lines. A call's bool result says that
// the method was found, not that it did what was asked, so refusals have to be looked for in the
// files and the log. The last test feeds damaged copies of a tiny PNG straight to isCompletePng.
const std::string kOne = "(Ljava/lang/String;)V";

// 4 x 3 pixels of 4 bytes make 48 bytes, all 200. Tests call this again to compare with a saved
// copy, so the encoder must give the same bytes for the same pixels.
std::vector<uint8_t> smallPng() {
    const std::vector<uint8_t> rgba(4 * 3 * 4, 200);
    return engine::encodePng(4, 3, rgba.data(), false);
}

// The stream is a temporary, closed at the end of its statement, so the file is complete on disk
// when this returns.
void writeBytes(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
}

class HostTest : public ::testing::Test {
protected:
    // Hosts made here start from seed 5 and share the folders and the trace, so two of them in one
    // test write their lines into the same text in the order of the calls.
    DesktopHost makeHost(std::function<void(const std::string&)> browser = {}) {
        return DesktopHost({dir / "data", dir / "gallery", 5, std::move(browser)}, &trace);
    }
    bool call(DesktopHost& host, std::string_view cls, std::string_view method, std::vector<std::string> args) {
        // Indexed by the number of arguments: 0, 1 and 4 have a real signature, 2 and 3 have none,
        // and five or more would read past the end. A test that needs another signature calls the
        // host directly.
        static const char* kSig[] = {"()V", "(Ljava/lang/String;)V", "", "",
                                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};
        return host.callStaticVoid(cls, method, kSig[args.size()], args);
    }
    std::vector<std::filesystem::path> gallery() const {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::exists(dir / "gallery"))
            for (const auto& e : std::filesystem::directory_iterator(dir / "gallery")) files.push_back(e.path().filename());
        // A directory is listed in no particular order, so the names are sorted before they are
        // compared. A gallery folder that was never created counts as empty.
        std::sort(files.begin(), files.end());
        return files;
    }

    engine::LogCapture log;
    TempDir dir;
    std::ostringstream text;
    // Must stay below text: members are built in the order declared, and the trace is given that
    // stream.
    Trace trace{text};
};

TEST_F(HostTest, EveryCallGoesToTheTraceAndTheLog) {
    DesktopHost host = makeHost();
    EXPECT_TRUE(call(host, kHostClass, "SendAnalyticsInfo", {"MainMenu_Screen_Load"}));
    EXPECT_TRUE(call(host, kHostClass, "ShowRatingDialogue", {"T", "M", "RATE", "LATER"}));
    EXPECT_FALSE(call(host, kHostClass, "NoSuchMethod", {"x"}));
    EXPECT_FALSE(host.callStaticVoid(kHostClass, "SendAnalyticsInfo", "(I)V", {}));  // wrong signature
    const auto lines = probe::traceLines(text.str());
    // Two calls found and two refused give four lines: a refused call is traced as well.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["method"], "SendAnalyticsInfo");
    EXPECT_EQ(lines[0]["args"], Json::parse(R"(["MainMenu_Screen_Load"])"));
    // The key is written for a call that failed, so its absence marks a success.
    EXPECT_FALSE(lines[0].contains("found"));
    EXPECT_EQ(lines[1]["args"].size(), 4u);
    EXPECT_EQ(lines[2]["found"], false);
    EXPECT_EQ(host.ratingDialogues(), 1);
    EXPECT_TRUE(log.contains("host: SendAnalyticsInfo(\"MainMenu_Screen_Load\")"));
    EXPECT_TRUE(log.contains("NoSuchMethod(\"x\") - no such method, skipped"));
}

TEST_F(HostTest, RandomNumbersRepeatForASeedAndStayBelowOne) {
    DesktopHost a = makeHost(), b = makeHost();
    std::vector<float> first;
    for (int i = 0; i < 200; ++i) {
        const auto v = a.callStaticFloat(kHostClass, "getRandomZerotoOne", "()F");
        ASSERT_TRUE(v);
        EXPECT_GE(*v, 0.f);
        EXPECT_LT(*v, 1.f);
        // Both hosts are asked in turn and still agree, so each keeps its own generator; a shared
        // one would hand them alternate numbers.
        EXPECT_EQ(v, b.callStaticFloat(kHostClass, "getRandomZerotoOne", "()F"));
        first.push_back(*v);
    }
    // Seeding again restarts the sequence, so the next number is the very first one.
    a.seed(5);
    EXPECT_EQ(a.callStaticFloat(kHostClass, "getRandomZerotoOne", "()F"), first[0]);
    a.seed(6);
    EXPECT_NE(a.callStaticFloat(kHostClass, "getRandomZerotoOne", "()F"), first[0]);
    EXPECT_FALSE(a.callStaticFloat("other/Class", "getRandomZerotoOne", "()F"));
    const auto lines = probe::traceLines(text.str());
    // The first line is a's first call. The float is widened to double because JSON numbers are
    // read back as doubles, and the widening is exact.
    EXPECT_EQ(lines.front()["result"], static_cast<double>(first[0]));
    EXPECT_EQ(lines.back()["found"], false);
}

TEST_F(HostTest, GalleryGetsACopyUnderANewNameEachTime) {
    DesktopHost host = makeHost();
    writeBytes(dir / "data" / "Nestling2ScreenShot.png", smallPng());
    writeBytes(dir / "gallery" / "Nestling-0001.png", {1, 2, 3});  // somebody's earlier photo
    // The game's /sdcard/ stands for the data folder. The real path of the same file, used next,
    // is accepted too.
    EXPECT_TRUE(call(host, kHostClass, "addImageToGallery", {"/sdcard/Nestling2ScreenShot.png"}));
    EXPECT_TRUE(call(host, kHostClass, "addImageToGallery", {(dir / "data" / "Nestling2ScreenShot.png").string()}));
    // 0001 was taken, so the two copies got the next free numbers, 0002 and 0003.
    EXPECT_EQ(gallery(), (std::vector<std::filesystem::path>{"Nestling-0001.png", "Nestling-0002.png",
                                                             "Nestling-0003.png"}));
    EXPECT_EQ(std::filesystem::file_size(dir / "gallery" / "Nestling-0001.png"), 3u);  // not replaced
    std::ifstream copy(dir / "gallery" / "Nestling-0002.png", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(copy)), {});
    EXPECT_EQ(bytes, smallPng());
    // Counts the host's own copies: the folder holds three files, but one was there before.
    EXPECT_EQ(host.galleryFiles().size(), 2u);
}

TEST_F(HostTest, AFullGallerySaysSo) {
    DesktopHostOptions o{dir / "data", dir / "gallery", 5, {}};
    o.galleryLimit = 3;
    DesktopHost host(o, &trace);
    writeBytes(dir / "data" / "Nestling2ScreenShot.png", smallPng());
    // With a limit of 3 the first three calls take 0001 to 0003. The fourth finds no free name and
    // saves nothing, yet returns true like the others.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(call(host, kHostClass, "addImageToGallery", {"/sdcard/Nestling2ScreenShot.png"}));
    EXPECT_EQ(gallery(), (std::vector<std::filesystem::path>{"Nestling-0001.png", "Nestling-0002.png",
                                                             "Nestling-0003.png"}));
    EXPECT_TRUE(log.contains("host: gallery: " + (dir / "gallery").string() +
                             " is full (every name from Nestling-0001.png to Nestling-0003.png is taken); photo not saved"));
}

TEST_F(HostTest, GalleryRefusesUnfinishedPicturesAndForeignPaths) {
    DesktopHost host = makeHost();
    auto png = smallPng();
    // A PNG ends with a 12-byte IEND chunk, so losing 5 bytes cuts its checksum and the last
    // letter of its type.
    writeBytes(dir / "data" / "cut.png", std::vector<uint8_t>(png.begin(), png.end() - 5));
    writeBytes(dir / "elsewhere.png", png);
    // elsewhere.png is a whole PNG just outside the data folder, named once through /sdcard/.. and
    // once by its full path, so only the check of the path can refuse it.
    const std::vector<std::string> paths = {"/sdcard/cut.png", "/sdcard/missing.png", "/sdcard/../elsewhere.png",
                                            (dir / "elsewhere.png").string(), "/etc/passwd", "relative.png"};
    for (const std::string& path : paths)
        call(host, kHostClass, "addImageToGallery", {path});
    EXPECT_TRUE(gallery().empty());
    EXPECT_TRUE(log.contains("not a complete PNG"));
    EXPECT_TRUE(log.contains("not a path of the app's storage"));
}

TEST_F(HostTest, OnlyWebAddressesReachTheBrowserAsOneArgument) {
    std::vector<std::string> opened;
    DesktopHost host = makeHost([&](const std::string& url) { opened.push_back(url); });
    for (const char* url : {"https://example.com/a?b=c&d", "http://x.org", "file:///etc/passwd",
                            "-oProxyCommand=x", "https://a.com/; rm -rf ~", "javascript:alert(1)"})
        EXPECT_TRUE(call(host, "com/mossbell/plume/NestlingActivity", "openURL", {url}));
    // The & arrives unchanged. The address with a space and a command behind it is dropped
    // although it begins with https, so the scheme alone does not let an address through.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a?b=c&d", "http://x.org"}));
    EXPECT_EQ(host.openedUrls().size(), 6u);  // every request is recorded
}

TEST(PngCheck, AcceptsOnlyWholeFiles) {
    const auto png = smallPng();
    EXPECT_TRUE(isCompletePng(png));
    EXPECT_FALSE(isCompletePng({}));
    // The first 8 bytes are the PNG signature with no chunk after it.
    EXPECT_FALSE(isCompletePng(std::vector<uint8_t>(png.begin(), png.begin() + 8)));
    EXPECT_FALSE(isCompletePng(std::vector<uint8_t>(png.begin(), png.end() - 1)));
    // One changed bit leaves the length and the ending as they were, so only a check of the
    // contents can notice it.
    auto flipped = png;
    flipped[40] ^= 0x10;  // inside the image data: the chunk checksum fails
    EXPECT_FALSE(isCompletePng(flipped));
    auto longer = png;
    // Even a single byte after the last chunk makes the file unacceptable.
    longer.push_back(0);
    EXPECT_FALSE(isCompletePng(longer));
}

}  // namespace
