// The pack's labels as a player sees them: screens are drawn twice with each
// labelled picture tinted in two opposite colours, and the pixels that change
// are where that picture is seen. Every label must be seen whole, or not at all: no stray
// letters peek out from under what covers a picture, and nothing is clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/Sprite.h"
#include "engine/render/SoftwareRenderer.h"
#include "packgen/Manifest.h"
#include "packgen/Pictures.h"
#include "screens/selection/SelectionScene.h"
#include "screens/sleep/CareScene.h"
#include "support/ScreenHarness.h"

namespace {

namespace fs = std::filesystem;

// Seen at least this much counts as whole; at most kHidden as not at all.
constexpr double kWhole = 0.9;
constexpr double kHidden = 0.05;

struct Frame {
    int w = 640, h = 960;
    std::vector<uint8_t> rgba;
};

Frame draw() {
    Frame f;
    f.rgba.assign(static_cast<size_t>(f.w) * f.h * 4, 0);
    engine::SoftwareRenderer r;
    engine::Director& d = engine::Director::instance();
    r.setTarget(f.rgba.data(), f.w, f.h, d.winSize(), true);
    r.clear({0, 0, 0, 255});
    d.drawScene(r);
    return f;
}

void eachSprite(engine::Node* node, const std::function<void(engine::Sprite*)>& fn) {
    if (auto* s = dynamic_cast<engine::Sprite*>(node)) fn(s);
    for (engine::Node* child : node->children()) eachSprite(child, fn);
}

std::map<std::string, packgen::PictureRecipe> recipes(const packgen::Manifest& manifest) {
    std::map<std::string, packgen::PictureRecipe> out;
    for (const auto& item : manifest.items())
        if (item.entry->kind == packgen::Kind::Picture) out.emplace(item.path, packgen::resolvePicture(item));
    return out;
}

// What share of the label's box, in view pixels, changes with the sprite's
// tint (tints do not cascade, so its children and what covers it stay).
double seenShare(engine::Sprite* sprite, const packgen::text::Placement& label) {
    const engine::Vec2 a = sprite->convertToWorldSpace({label.x, label.y});
    const engine::Vec2 b = sprite->convertToWorldSpace({label.x + label.w, label.y + label.h});
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x))), x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y))), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    if (x1 <= x0 || y1 <= y0) return 0;
    const engine::Color3B color = sprite->color();
    sprite->setColor({255, 0, 255});
    const Frame with = draw();
    sprite->setColor({0, 255, 0});
    const Frame without = draw();
    sprite->setColor(color);
    long seen = 0, total = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++total;  // off the screen counts as not seen
            if (x < 0 || y < 0 || x >= with.w || y >= with.h) continue;
            const size_t i = (static_cast<size_t>(with.h - 1 - y) * with.w + x) * 4;
            const int diff = std::abs(with.rgba[i] - without.rgba[i]) + std::abs(with.rgba[i + 1] - without.rgba[i + 1]) +
                             std::abs(with.rgba[i + 2] - without.rgba[i + 2]);
            if (diff > 24) ++seen;
        }
    return static_cast<double>(seen) / static_cast<double>(total);
}

// A finger drawn from one point to another over `seconds`, a move a tick.
void drag(support::ScreenHarness& h, engine::Vec2 from, engine::Vec2 to, double seconds) {
    const int moves = std::max(1, static_cast<int>(std::lround(seconds * 60)));
    h.down(from);
    for (int i = 1; i <= moves; ++i) {
        h.ticks(1);
        h.move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    }
    h.ticks(1);
    h.up(to);
}

// A finger held on a point for `seconds`.
void hold(support::ScreenHarness& h, engine::Vec2 at, double seconds) {
    h.down(at);
    h.advance(seconds);
    h.up(at);
}

struct Moment {
    const char* name;
    const char* screen;
    int baby;
    double settle;  // seconds for the screen's pop-ins
    std::function<void(support::ScreenHarness&)> then;
};

class PackLabels : public ::testing::TestWithParam<Moment> {
protected:
    static void SetUpTestSuite() {
        const char* source = std::getenv("NESTLING_SOURCE_DIR");
        if (!source) return;
        manifest = std::make_unique<packgen::Manifest>(packgen::Manifest::loadFolder(fs::path(source) / "assets/manifest"));
        pictures = recipes(*manifest);
    }
    static void TearDownTestSuite() {
        pictures.clear();
        manifest.reset();
    }
    static inline std::unique_ptr<packgen::Manifest> manifest;
    static inline std::map<std::string, packgen::PictureRecipe> pictures;
};

TEST_P(PackLabels, EveryLabelIsSeenWholeOrNotAtAll) {
    ASSERT_TRUE(manifest) << "NESTLING_SOURCE_DIR is not set";
    support::ScreenHarness h;
    ASSERT_TRUE(h.hasAssetPack());
    const Moment& m = GetParam();
    SelectionScene::characterseleted = m.baby;
    ASSERT_TRUE(h.start(m.screen));
    h.advance(m.settle);
    if (m.then) m.then(h);

    std::ostringstream faults;
    int checked = 0;
    eachSprite(h.scene(), [&](engine::Sprite* sprite) {
        const auto it = pictures.find(sprite->pictureName());
        if (it == pictures.end()) return;
        const auto label = packgen::labelPlacement(it->second);
        if (!label) return;
        const double share = seenShare(sprite, *label);
        ++checked;
        if (share > kHidden && share < kWhole)
            faults << "\n  " << sprite->pictureName() << ": label \"" << it->second.label << "\" is "
                   << std::lround(share * 100) << "% seen";
    });
    EXPECT_GT(checked, 3);
    EXPECT_TRUE(faults.str().empty()) << m.name << ": labels partly seen:" << faults.str();
}

const Moment kMoments[] = {
    {"menu", "MenuScene", 3, 2.5, {}},
    {"bath", "BathScene", 3, 4.0, {}},
    {"bath_toy_panel", "BathScene", 3, 4.0,
     [](support::ScreenHarness& h) {
         // The duck dropped in the tub opens the panel.
         // The duck is the last sprite of its picture; the panel's toy 3 comes first.
         drag(h, h.centreOf(h.findAllByPicture("BathScene/toys/3.png").back()), {300, 300}, 0.5);
         h.advance(1.0);
         ASSERT_FLOAT_EQ(h.findByPicture("CareScene/scroll bar_bg.png")->scaleY(), 1.0f);
     }},
    {"sleep", "CareScene", 2, 3.0, {}},
    {"sleep_toy_list", "CareScene", 2, 4.0,
     [](support::ScreenHarness& h) {
         // The list open between two wishes (the bubble closed).
         h.findByPicture("CareScene/thinking.png")->setScale(0);
         h.screenAs<CareScene>()->ShowToyScrollview();
     }},
    {"dressup", "DressupScene", 4, 3.0, {}},
    {"room", "RoomDecorationScene", 2, 3.0, {}},
    {"doctor", "CleaningScene", 1, 3.0, {}},
    {"doctor_thermometer", "CleaningScene", 3, 3.0,
     [](support::ScreenHarness& h) {
         // Its tip under the arm: the scale and the reading come up.
         drag(h, {76.4f, 90}, {372.1f, 426.1f}, 0.3);
         h.advance(2.0);
     }},
    {"momcare", "MotherCareScene", 3, 3.0, {}},
    {"birthday", "FirstBirthDayScene", 2, 3.0, {}},
    {"birthday_seated", "FirstBirthDayScene", 3, 1.0,
     [](support::ScreenHarness& h) {
         // Into the high chair, the three belts held shut, the tray on: the party.
         drag(h, {141.2f, 92.3f}, {320, 458}, 0.5);
         h.advance(1.5);
         hold(h, {319.1f, 191.8f}, 2.1);
         hold(h, {522, 428.8f}, 2.1);
         hold(h, {103.7f, 429.6f}, 2.1);
         h.advance(2.5);
         drag(h, {190, 100}, {314.8f, 357}, 0.4);
         h.advance(4);
     }},
};

INSTANTIATE_TEST_SUITE_P(Screens, PackLabels, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

}  // namespace
