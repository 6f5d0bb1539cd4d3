// The photo: the camera button and the panel's camera icon take the controls
// out of the picture, the gallery is handed the file only once it is whole
// (and not at all when it cannot be written), the eyes stay open from the
// first photo on, photo after photo leaves nothing behind, and a tap soon
// after the camera changes nothing until the picture is saved.
#include "DressupFixture.h"
#include "engine/media/Image.h"
#include "support/GalleryHost.h"
#include "kit/AdManager.h"

namespace {

using dressuptest::DressupTest;
using engine::Vec2;
using namespace dressup;

using support::GalleryHost;

// A pixel of a decoded photo at a design point (the photo is the 640 x 960 design space).
engine::Color4B photoAt(const engine::DecodedImage& img, Vec2 p) {
    const size_t x = static_cast<size_t>(p.x), y = static_cast<size_t>(960 - p.y);
    const uint8_t* px = img.rgba.data() + (y * static_cast<size_t>(img.width) + x) * 4;
    return {px[0], px[1], px[2], px[3]};
}

class PhotoTest : public DressupTest {
protected:
    void TearDown() override { engine::setHostBridge(&h.host()); }
    GalleryHost gallery{h.host()};
};

TEST_F(PhotoTest, TheCameraButtonTakesThePhotoOnceTheFlashHasFadedWithTheControlsOut) {
    finishDressing();
    h.clearRecords();
    engine::setHostBridge(&gallery);
    h.tap(kCameraButton);
    h.ticks(1);
    EXPECT_FALSE(n().cameraButton->isVisible());
    EXPECT_FALSE(n().paintButton->isVisible());
    EXPECT_EQ(dressup->homeButton().sprite()->opacity(), 0);
    EXPECT_EQ(n().titleText->opacity(), 255);
    EXPECT_EQ(h.effects(), std::vector<std::string>{"sounds/camera.wav"});
    EXPECT_EQ(h.analytics(), std::vector<std::string>{"BabyWilliam_Dressup_Camera_Btn"});
    h.advance(0.25 - 1 / 60.0);
    EXPECT_EQ(n().flash->opacity(), 255);
    h.advance(0.4);
    EXPECT_TRUE(gallery.photos.empty());
    h.advance(0.1);
    ASSERT_EQ(gallery.photos.size(), 1u);
    ASSERT_TRUE(gallery.photos[0].has_value()) << "the gallery was handed an unreadable file";
    const engine::DecodedImage& photo = *gallery.photos[0];
    EXPECT_EQ(photo.width, 640);
    EXPECT_EQ(photo.height, 960);
    // The title text is in the picture; the home button is not.
    EXPECT_TRUE(dressuptest::colourNear(photoAt(photo, {400, 76}), {0xff, 0xcc, 0x40, 255}, 8));
    EXPECT_FALSE(dressuptest::colourNear(photoAt(photo, {59.1f, 798}), {0xf2, 0xa3, 0x3a, 255}, 30));
    EXPECT_EQ(rig().eyelids->opacity(), 0);
    EXPECT_EQ(rig().eyelids->runningActionCount(), 0);

    h.advance(0.35);
    EXPECT_TRUE(n().cameraButton->isVisible());
    EXPECT_TRUE(n().paintButton->isVisible());
    EXPECT_EQ(dressup->homeButton().sprite()->opacity(), 255);
    EXPECT_EQ(n().titleText->opacity(), 0);
    EXPECT_EQ(n().flash->opacity(), 0);
    // The eyes stay open for good.
    h.advance(8);
    EXPECT_EQ(rig().eyelids->opacity(), 0);
}

TEST_F(PhotoTest, NothingReachesTheGalleryWhenThePhotoCannotBeWritten) {
    finishDressing();
    AdManager::getinstance()->setScreenshotPath((h.tempDir() / "no" / "such" / "folder" / "shot.png").string());
    h.tap(kCameraButton);
    h.advance(1.1);
    EXPECT_TRUE(h.hostCalls("addImageToGallery").empty());
    EXPECT_TRUE(h.log().contains("shot.png"));
    EXPECT_EQ(h.screenName(), "DressupScene");
    EXPECT_TRUE(n().cameraButton->isVisible());
}

TEST_F(PhotoTest, PhotoAfterPhotoLeavesNothingBehind) {
    finishDressing();
    h.tap(kCameraButton);
    h.advance(4.5);  // and the head's last rock is over
    const int nodes = countNodes();
    const size_t actions = engine::Director::instance().actionManager().size();
    for (int i = 0; i < 10; ++i) {
        h.tap(kCameraButton);
        h.advance(1.1);
    }
    EXPECT_EQ(h.hostCalls("addImageToGallery").size(), 11u);
    EXPECT_EQ(countNodes(), nodes);
    EXPECT_EQ(engine::Director::instance().actionManager().size(), actions);
}

TEST_F(PhotoTest, ThePanelCameraTakesThePanelAndBackButtonOutOfThePicture) {
    openPaintMode();
    engine::setHostBridge(&gallery);
    tapTool(h.centreOf(n().arrowButton));
    h.clearRecords();
    h.tap(panelIcon(kCameraIcon));
    h.ticks(1);
    EXPECT_FALSE(n().toolPanel->isVisible());
    EXPECT_EQ(n().backButton->opacity(), 0);
    EXPECT_EQ(h.effects(), (std::vector<std::string>{"sounds/birthday_candle pick up.mp3", "sounds/camera.wav"}));
    EXPECT_TRUE(h.analytics().empty());
    h.advance(0.7);
    ASSERT_EQ(gallery.photos.size(), 1u);
    EXPECT_TRUE(gallery.photos[0].has_value());
    // A pencil tapped once the picture is saved moves the hidden panel but cannot keep it hidden.
    h.tap(pencil(4));
    h.advance(0.3);
    EXPECT_TRUE(n().toolPanel->isVisible());
    EXPECT_EQ(n().backButton->opacity(), 255);
    EXPECT_FALSE(dressup->homeButton().sprite()->isVisible());
}

// A tap soon after the camera must not change what the photo shows: until the
// picture is saved the screen answers no touch (nor leaves), and then it
// answers again.
enum class Camera { Button, PanelIcon };
enum class Then { PaintButton, HomeButton, BackButton, TrashIcon };
struct TapDuringPhoto {
    const char* name;
    Camera camera;
    Then then;
};
constexpr TapDuringPhoto kTapsDuringPhoto[] = {
    {"PaintButton", Camera::Button, Then::PaintButton},
    {"HomeButton", Camera::Button, Then::HomeButton},
    {"BackButton", Camera::PanelIcon, Then::BackButton},
    {"TrashIcon", Camera::PanelIcon, Then::TrashIcon},
};

class TapDuringPhotoTest : public PhotoTest, public ::testing::WithParamInterface<TapDuringPhoto> {};

TEST_P(TapDuringPhotoTest, ThePictureShowsTheScreenAsTheCameraFoundIt) {
    const TapDuringPhoto c = GetParam();
    if (c.camera == Camera::Button) {
        finishDressing();
    } else {
        openPaintMode();
        h.down({100, 500});
        for (float x = 110; x <= 300; x += 10) h.move({x, 500});
        h.up({300, 500});
        tapTool(h.centreOf(n().arrowButton));
    }
    const int painted = paintedPixels();
    engine::setHostBridge(&gallery);
    h.tap(c.camera == Camera::Button ? kCameraButton : panelIcon(kCameraIcon));
    h.clearRecords();
    const Vec2 then = c.then == Then::PaintButton  ? h.centreOf(n().paintButton)
                      : c.then == Then::TrashIcon ? panelIcon(kTrashIcon)
                                                   : kBackButton;
    h.advance(0.2);
    h.tap(then);
    h.advance(0.5);
    ASSERT_EQ(gallery.photos.size(), 1u);
    EXPECT_TRUE(gallery.photos[0].has_value());
    EXPECT_TRUE(h.effects().empty());
    EXPECT_TRUE(h.analytics().empty());
    EXPECT_EQ(h.screenName(), "DressupScene");
    EXPECT_EQ(paintedPixels(), painted);
    EXPECT_EQ(n().backButton->isVisible(), c.camera == Camera::PanelIcon);

    // Once the controls are back, the same tap answers.
    h.advance(0.35);
    h.tap(then);
    EXPECT_FALSE(h.effects().empty());
}

INSTANTIATE_TEST_SUITE_P(Taps, TapDuringPhotoTest, ::testing::ValuesIn(kTapsDuringPhoto),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
