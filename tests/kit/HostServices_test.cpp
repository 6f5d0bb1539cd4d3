// The host calls: classes, methods, signatures and arguments, and what happens
// when the host lacks them.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Layer.h"
#include "engine/media/Image.h"
#include "kit/AdManager.h"
#include "kit/Place.h"
#include "kit/AnalyticsManager.h"
#include "kit/HostClasses.h"
#include "kit/UtilitiesRandom.h"
#include "support/ScreenHarness.h"

namespace {

using Call = engine::RecordingHostBridge::Call;

// One row of the table below: the label printed when a check fails, the call to make, and the
// class, method, signature and arguments the bridge should have recorded for it.
struct HostCase {
    const char* what;
    std::function<void()> call;
    Call expected;
};

// Each row runs one call against the recording bridge and compares what arrived. The signatures
// are JNI descriptors: four strings in and nothing back is four String entries and V, while the
// random number takes nothing and returns a float, F.
TEST(HostServices, EachCallReachesItsHostMethod) {
    support::ScreenHarness h;
    AdManager* ads = AdManager::getinstance();
    const std::string host = "com/mossbell/plume/NestlingAndroidUpdate";
    const std::string s1 = "(Ljava/lang/String;)V";
    const HostCase cases[] = {
        {"analytics", [] { AnalyticsManager::getinstance()->SendAnalyticsInfo("MainMenu_Screen_Load"); },
         {host, "SendAnalyticsInfo", s1, {"MainMenu_Screen_Load"}}},
        {"rating", [&] { ads->ShowRatingDialogue("t", "m", "a", "l"); },
         {host, "ShowRatingDialogue",
          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
          {"t", "m", "a", "l"}}},
        {"url", [&] { ads->OpenUrl("https://example.org/ü"); },
         {kit::kActivityClass, "openURL", s1, {"https://example.org/ü"}}},
        {"random", [] { Utilities::Random::getInstance()->getRandomZerotoOne(); },
         {host, "getRandomZerotoOne", "()F", {}}},
    };
    for (const HostCase& c : cases) {
        // The bridge gathers calls from all rows, so the list is emptied first; otherwise front()
        // below would still hold the first row's call.
        h.host().calls.clear();
        c.call();
        // This has to be an ASSERT: front() on an empty list is undefined, so a call that never
        // arrived must end the test here.
        ASSERT_EQ(h.host().calls.size(), 1u) << c.what;
        const Call& got = h.host().calls.front();
        EXPECT_EQ(got.className, c.expected.className) << c.what;
        EXPECT_EQ(got.method, c.expected.method) << c.what;
        EXPECT_EQ(got.signature, c.expected.signature) << c.what;
        EXPECT_EQ(got.args, c.expected.args) << c.what;
    }
}

TEST(HostServices, RandomNumberComesFromTheHost) {
    support::ScreenHarness h;
    // 0.625 is exact in binary (5/8), so the plain equality below holds without a tolerance.
    h.host().floatResult = 0.625f;
    EXPECT_EQ(Utilities::Random::getInstance()->getRandomZerotoOne(), 0.625f);
}

TEST(HostServices, MissingHostMethodsAreSkipped) {
    support::ScreenHarness h;
    // Stands in for a host without these methods. The text calls then do nothing and the random
    // number falls back to 0.
    engine::NullHostBridge none;
    engine::setHostBridge(&none);
    AnalyticsManager::getinstance()->SendAnalyticsInfo("x");
    AdManager::getinstance()->OpenUrl("https://example.org");
    EXPECT_EQ(Utilities::Random::getInstance()->getRandomZerotoOne(), 0.f);
    // The bridge is set globally and `none` is destroyed before `h` when the test ends, so the
    // harness's own bridge has to be put back first. The checks above are EXPECTs, so a failure
    // still reaches this line.
    engine::setHostBridge(&h.host());
    EXPECT_TRUE(h.host().calls.empty());
}

TEST(HostServices, RatingTextsAndStoreAddress) {
    const AdManager* ads = AdManager::getinstance();
    EXPECT_EQ(ads->ratingTitle(), "Nestling");
    EXPECT_EQ(ads->ratingMessage(),
              "If you enjoy using Nestling, would you mind taking a moment to rate it? It would not take more "
              "than a minute.\n\nThanks for your support!");
    EXPECT_EQ(ads->ratingAccept(), "RATE");
    EXPECT_EQ(ads->ratingLater(), "REMIND ME LATER");
    EXPECT_EQ(ads->storeUrl().rfind("https://", 0), 0u);
}

TEST(HostServices, SingletonsAreCreatedOnce) {
    EXPECT_EQ(AdManager::getinstance(), AdManager::getinstance());
    EXPECT_EQ(AnalyticsManager::getinstance(), AnalyticsManager::getinstance());
    EXPECT_EQ(Utilities::Random::getInstance(), Utilities::Random::getInstance());
}

// A 640 by 960 picture to save: the backdrop at z 0 and a red square above it. The gallery tests
// pass it to h.start() as the scene to run.
engine::Scene* redScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setName("TestLayer");
    scene->addChild(layer);
    kit::put(layer, "dressupscene/blackbg.png", {320, 480}, 0);
    engine::Sprite* box = engine::Sprite::createBlank({100, 100}, {255, 0, 0});
    // Centred here, the 100 by 100 box covers x 0 to 100 and y 860 to 960; y grows upwards.
    box->setPosition(50, 910);  // top-left corner
    layer->addChild(box, 1);
    return scene;
}

TEST(Gallery, SavesTheRunningSceneAndHandsItsPathToTheHost) {
    support::ScreenHarness h;
    ASSERT_TRUE(h.start(&redScene));
    const std::filesystem::path path = h.tempDir() / "shots" / "screen.png";
    // The folder is made beforehand because saving into a missing one fails, as the test of the
    // unwritable file shows.
    std::filesystem::create_directories(path.parent_path());
    AdManager::getinstance()->setScreenshotPath(path.string());
    AdManager::getinstance()->savetoGallery();

    const auto calls = h.hostCalls("addImageToGallery");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, "com/mossbell/plume/NestlingAndroidUpdate");
    EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(calls[0].args, std::vector<std::string>{path.string()});

    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Guards the fixed offsets read below: a file shorter than the PNG signature stops the test
    // here.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(bytes[2], 'N');
    EXPECT_EQ(bytes[3], 'G');
    // Width 640 and height 960 in the header; colour type 2 (RGB, no alpha).
    EXPECT_EQ((bytes[18] << 8) | bytes[19], 640);
    // PNG stores sizes as four bytes, high byte first; the two low ones are enough here: 3 * 256 +
    // 192 = 960, and for the width 2 * 256 + 128 = 640.
    EXPECT_EQ((bytes[22] << 8) | bytes[23], 960);
    EXPECT_EQ(bytes[25], 2);
}

TEST(Gallery, ReplacesAnEarlierScreenshot) {
    support::ScreenHarness h;
    ASSERT_TRUE(h.start(&redScene));
    const std::filesystem::path path = h.tempDir() / "screen.png";
    { std::ofstream(path) << "old"; }
    // The temporary stream above closes at the end of its statement, so the old text is on disk
    // before the save begins.
    AdManager::getinstance()->setScreenshotPath(path.string());
    AdManager::getinstance()->savetoGallery();
    // The old text is 3 bytes long, so a larger file shows that something else was written in its
    // place.
    EXPECT_GT(std::filesystem::file_size(path), 3u);
    EXPECT_EQ(h.hostCalls("addImageToGallery").size(), 1u);
}

// The host is told of a picture only once the file exists: a failed write leaves no host call,
// just a log entry that names the file.
TEST(Gallery, NothingReachesTheHostWhenTheFileCannotBeWritten) {
    support::ScreenHarness h;
    ASSERT_TRUE(h.start(&redScene));
    AdManager::getinstance()->setScreenshotPath((h.tempDir() / "no" / "such" / "folder" / "shot.png").string());
    AdManager::getinstance()->savetoGallery();
    EXPECT_TRUE(h.hostCalls("addImageToGallery").empty());
    EXPECT_TRUE(h.log().contains("shot.png"));
}

TEST(Gallery, DefaultsToThePhonesSharedStorage) {
    AdManager* ads = AdManager::getinstance();
    // The manager is a singleton and keeps the path an earlier test gave it; setting an empty path
    // brings the default back, whatever order the tests run in.
    ads->setScreenshotPath({});
    EXPECT_EQ(ads->screenshotPath(), "/sdcard/Nestling2ScreenShot.png");
}

}  // namespace
