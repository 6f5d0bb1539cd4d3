// The pictures decoded ahead of a screen are the ones it shows: every picture
// of the pack a screen's build puts on a node, for each baby, is in the table
// of its code folder, and where a screen leads is a screen of this build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/ScreenPictures.h"
#include "app/ScreenRegistry.h"
#include "engine/media/Texture.h"
#include "screens/selection/SceneSelection.h"
#include "screens/selection/SelectionScene.h"
#include "support/ScreenHarness.h"

namespace {

// The pack pictures shown by the sprites under `node`.
void shownPictures(engine::Node* node, const std::filesystem::path& pack, std::vector<std::string>& out) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->texture()) {
        const std::string& name = sprite->texture()->name();
        if (std::filesystem::is_regular_file(pack / name)) out.push_back(name);
    }
    for (engine::Node* child : node->children()) shownPictures(child, pack, out);
}

TEST(ScreenPictures, EveryPictureAScreenShowsIsDecodedAheadOfIt) {
    support::ScreenHarness h;
    ASSERT_TRUE(h.hasAssetPack());
    for (const app::ScreenInfo& info : app::registeredScreens()) {
        const auto table = app::picturesNamedIn(info.folder);
        EXPECT_FALSE(table.empty()) << info.name << " is registered without the folder of its code";
        for (int baby = 1; baby <= 4; ++baby) {
            SCOPED_TRACE(info.name + " with baby " + std::to_string(baby));
            if (info.activity > 0) SceneSelection::levelselected = info.activity;
            SelectionScene::characterseleted = baby;
            ASSERT_TRUE(h.start(info.name));
            h.advance(2.5);  // what pops in after the build
            std::vector<std::string> shown;
            shownPictures(h.scene(), h.assetRoot(), shown);
            EXPECT_FALSE(shown.empty());
            for (const std::string& picture : shown)
                EXPECT_TRUE(std::find(table.begin(), table.end(), picture) != table.end()) << picture;
        }
    }
}

TEST(ScreenPictures, ScreensLeadOnlyToScreensOfThisBuild) {
    support::ScreenHarness h;
    for (int activity = 1; activity <= 8; ++activity) {
        SceneSelection::levelselected = activity;
        for (const app::ScreenInfo& info : app::registeredScreens()) {
            if (!info.next) continue;
            for (std::string_view next : info.next())
                EXPECT_NE(app::findScreen(next), nullptr) << info.name << " leads to " << next;
        }
    }
    // The activity chosen decides where character selection leads.
    SceneSelection::levelselected = 2;
    EXPECT_EQ(app::findScreen("SelectionScene")->next(), app::ScreenNames{"BathScene"});
}

}  // namespace
