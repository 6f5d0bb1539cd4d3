// The rating dialogue, web pages and the photo gallery, all handed to the host;
// also holds this game's store address and the rating texts.
#pragma once

#include <string>
#include <string_view>

class AdManager {
public:
    // Created on first use and never destroyed.
    static AdManager* getinstance();

    // Asks the host to show its rating dialogue; the host decides whether it does.
    void ShowRatingDialogue(std::string_view title, std::string_view message, std::string_view accept,
                            std::string_view later);
    // Asks the engine's activity to open a web page.
    void OpenUrl(std::string_view url);
    // Draws the running scene into a 640 x 960 picture, saves it as a PNG at
    // screenshotPath() and hands that path to the host's gallery. The host is
    // told only when the file was written completely.
    void savetoGallery();

    // This game's page in the store, opened by the rate buttons.
    const std::string& storeUrl() const { return storeUrl_; }
    const std::string& ratingTitle() const { return ratingTitle_; }
    const std::string& ratingMessage() const { return ratingMessage_; }
    const std::string& ratingAccept() const { return ratingAccept_; }
    const std::string& ratingLater() const { return ratingLater_; }

    // Where the screenshot goes: the phone's shared storage unless a desktop run
    // or a test chose another file; an empty path restores the default.
    const std::string& screenshotPath() const { return screenshotPath_; }
    void setScreenshotPath(std::string_view path);

    static constexpr const char* kDefaultScreenshotPath = "/sdcard/Nestling2ScreenShot.png";

private:
    AdManager() = default;

    std::string storeUrl_ = "https://play.google.com/store/apps/details?id=com.mossbell.plume";
    std::string ratingTitle_ = "Nestling";
    std::string ratingMessage_ =
        "If you enjoy using Nestling, would you mind taking a moment to rate it? "
        "It would not take more than a minute.\n\nThanks for your support!";
    std::string ratingAccept_ = "RATE";
    std::string ratingLater_ = "REMIND ME LATER";
    std::string screenshotPath_ = kDefaultScreenshotPath;
};
