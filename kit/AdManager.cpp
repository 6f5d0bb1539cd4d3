/*
 * Passes requests from the game to static Java methods on the host side, found by class, method
 * name and JNI signature. Text is copied into an array of strings for each call. The screenshot
 * path is the only state used here: it is set beforehand and read when a picture of the scene is
 * saved and announced to the gallery.
 */
#include "kit/AdManager.h"

#include <array>

#include "engine/core/Director.h"
#include "engine/media/RenderTexture.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Log.h"
#include "kit/HostClasses.h"

namespace {
constexpr const char* kOneString = "(Ljava/lang/String;)V";
// One String per array element, in the same order; V means no result. The signature and array size
// must change together.
constexpr const char* kFourStrings = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
}  // namespace

AdManager* AdManager::getinstance() {
    // Built on the first call and shared from then on; callers must not delete it.
    static AdManager instance;
    return &instance;
}

void AdManager::ShowRatingDialogue(std::string_view title, std::string_view message, std::string_view accept,
                                   std::string_view later) {
    const std::array<std::string, 4> args{std::string(title), std::string(message), std::string(accept),
                                          std::string(later)};
    engine::hostBridge().callStaticVoid(kit::kHostClass, "ShowRatingDialogue", kFourStrings, args);
}

void AdManager::OpenUrl(std::string_view url) {
    const std::array<std::string, 1> args{std::string(url)};
    engine::hostBridge().callStaticVoid(kit::kActivityClass, "openURL", kOneString, args);
}

void AdManager::setScreenshotPath(std::string_view path) {
    // An empty path restores the default.
    screenshotPath_ = path.empty() ? std::string(kDefaultScreenshotPath) : std::string(path);
}

void AdManager::savetoGallery() {
    engine::Director& director = engine::Director::instance();
    const engine::Size win = director.winSize();
    // The casts drop fractions, so a width of 640.5 gives 640 pixels.
    engine::RenderTexture* picture = engine::RenderTexture::create(static_cast<int>(win.width),
                                                                   static_cast<int>(win.height),
                                                                   engine::PixelFormat::RGB888);
    if (!picture) return;
    picture->setPosition(win.width / 2, win.height / 2);
    // Drawing must fall between begin and end, and saving comes after both.
    director.drawScene(picture->begin());
    picture->end();
    // The gallery must never be handed a missing or half-written file.
    if (!picture->saveToFile(screenshotPath_, false)) {
        engine::logf("gallery: screenshot not saved to %s", screenshotPath_.c_str());
        return;
    }
    const std::array<std::string, 1> args{screenshotPath_};
    // Only the path crosses over, so the file has to be complete by now.
    engine::hostBridge().callStaticVoid(kit::kHostClass, "addImageToGallery", kOneString, args);
}
