// The party photo: the controls out of the picture for a second, the picture
// taken once the flash has faded and handed to the gallery whole, the camera
// asleep while the belts, a chooser or the cake game are up, a tap soon after
// the camera changing nothing until the picture is saved, and a wish that
// comes up during the photo still showing after it.
#include "BirthdayFixture.h"
#include "engine/media/Image.h"
#include "support/GalleryHost.h"

namespace {

using namespace birthdaytest;

using support::GalleryHost;

class PhotoTest : public BirthdayTest {
protected:
    void TearDown() override { engine::setHostBridge(&h.host()); }
    GalleryHost gallery{h.host()};
};

TEST_F(PhotoTest, ThePhotoIsTakenWithTheControlsOutOfThePictureAndTheGalleryGetsItWhole) {
    throwParty();
    serveCake();
    h.clearRecords();
    engine::setHostBridge(&gallery);
    h.tap(kCameraButton);
    h.ticks(1);
    EXPECT_FALSE(bd->wishBubble().bubble()->isVisible());
    EXPECT_FALSE(chooser(kBalloonChooser).panel->isVisible());
    EXPECT_FALSE(chooser(kGlassesChooser).panel->isVisible());
    EXPECT_FALSE(tool(kHatPanel)->isVisible());
    for (Tool t : {kTissueBox, kCakePanel, kGlassesPanel, kBalloonsPanel}) EXPECT_EQ(tool(t)->opacity(), 0) << t;
    EXPECT_EQ(n().cameraButton->opacity(), 0);
    EXPECT_EQ(bd->homeButton().sprite()->opacity(), 0);
    EXPECT_EQ(n().titleText->opacity(), 255);
    EXPECT_FLOAT_EQ(n().tapToEat->position().y, -n().tapToEat->contentSize().height / 2);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/camera.wav"});
    h.advance(0.25 - 1 / 60.0);
    EXPECT_EQ(n().flash->opacity(), 255);
    h.advance(0.4);
    EXPECT_TRUE(gallery.photos.empty());
    h.advance(0.1);
    ASSERT_EQ(gallery.photos.size(), 1u);
    ASSERT_TRUE(gallery.photos[0].has_value()) << "the gallery was handed an unreadable file";
    EXPECT_EQ(gallery.photos[0]->width, 640);
    EXPECT_EQ(gallery.photos[0]->height, 960);

    h.advance(0.35);
    EXPECT_TRUE(bd->wishBubble().bubble()->isVisible());
    EXPECT_TRUE(tool(kHatPanel)->isVisible());
    for (Tool t : {kTissueBox, kCakePanel, kGlassesPanel, kBalloonsPanel}) EXPECT_EQ(tool(t)->opacity(), 255) << t;
    EXPECT_EQ(bd->homeButton().sprite()->opacity(), 255);
    EXPECT_EQ(n().titleText->opacity(), 0);
    EXPECT_EQ(n().tapToEat->position(), kTapToEat);
    EXPECT_EQ(h.hostCalls("addImageToGallery").size(), 1u);
}

TEST_F(PhotoTest, TheCameraSleepsWhileTheBeltsAChooserOrTheCakeGameAreUp) {
    startBirthday(2);
    seatBaby();
    h.tap(kCameraButton);
    fastenBelts();
    putTrayOn();
    h.advance(kToolsUp);
    openBalloons();
    h.tap(kCameraButton);
    h.tap(chooserOk(kBalloonChooser));
    openCake();
    h.tap(kCameraButton);
    h.advance(2);
    EXPECT_EQ(countPlayed("sounds/camera.wav"), 0);
    EXPECT_TRUE(h.hostCalls("addImageToGallery").empty());
}

TEST_F(PhotoTest, AWishThatComesUpDuringAPhotoStillShowsAfterIt) {
    throwParty();
    serveCake();
    for (int bite = 0; bite < 4; ++bite) h.tap(onServedCake());
    h.tap(kCameraButton);
    h.advance(0.75);
    h.tap(onServedCake());  // the fifth bite, once the picture is saved: the tissue wish
    h.advance(1);
    EXPECT_TRUE(bd->wishBubble().bubble()->isVisible());
    EXPECT_TRUE(n().tissueWish->isVisible());
    EXPECT_EQ(bd->wishBubble().bubble()->scale(), 1.f);
}

TEST_F(PhotoTest, PhotoAfterPhotoLeavesNothingBehind) {
    throwParty();
    h.tap(kCameraButton);
    h.advance(2);
    const int nodes = countNodes();
    const size_t actions = engine::Director::instance().actionManager().size();
    for (int i = 0; i < 8; ++i) {
        h.tap(kCameraButton);
        h.advance(1.1);
    }
    EXPECT_EQ(h.hostCalls("addImageToGallery").size(), 9u);
    EXPECT_EQ(countNodes(), nodes);
    EXPECT_EQ(engine::Director::instance().actionManager().size(), actions);
}

// A tap soon after the camera must not change what the photo shows (the cake
// game opened over the party) nor leave before it is taken: until the picture
// is saved the screen answers no touch, and then it answers again.
enum class Then { CakePanel, HomeButton };

class TapDuringPhotoTest : public PhotoTest, public ::testing::WithParamInterface<Then> {};

TEST_P(TapDuringPhotoTest, ThePictureShowsThePartyAsTheCameraFoundIt) {
    throwParty();
    engine::setHostBridge(&gallery);
    h.tap(kCameraButton);
    h.clearRecords();
    const Vec2 then = GetParam() == Then::CakePanel ? toolPoint(kCakePanel) : bd->homeButton().sprite()->position();
    h.advance(0.2);
    h.tap(then);
    h.advance(0.5);
    ASSERT_EQ(gallery.photos.size(), 1u);
    EXPECT_TRUE(gallery.photos[0].has_value());
    EXPECT_TRUE(h.effects().empty());
    EXPECT_EQ(h.screenName(), "FirstBirthDayScene");
    EXPECT_FALSE(bd->cakeGameOpen());

    // Once the controls are back, the same tap answers.
    h.advance(0.35);
    h.tap(then);
    EXPECT_FALSE(h.effects().empty());
}

INSTANTIATE_TEST_SUITE_P(Taps, TapDuringPhotoTest, ::testing::Values(Then::CakePanel, Then::HomeButton),
                         [](const auto& info) { return info.param == Then::CakePanel ? "CakePanel" : "HomeButton"; });

}  // namespace
