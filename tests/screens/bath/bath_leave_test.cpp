// Leaving Bath time with a tool still in one finger: its looped sound stops
// with the screen, the home button's click is heard over the slide, and the
// music plays on.
#include <functional>

#include "BathFixture.h"
#include "engine/audio/Audio.h"

namespace {

using bathtest::BathTest;
using engine::Vec2;
using Op = engine::RecordingAudio::Op;

struct HeldTool {
    const char* name;
    const char* loop;
    std::function<void()> take;  // with finger 1, which stays down
};

TEST_F(BathTest, HomeTappedWithAToolInTheOtherFingerStopsItsSoundAndTheClickIsHeard) {
    const Vec2 shampooSpot = [this] {
        startBath();
        return onBody(bath::kShampooOnHairInBody);
    }();
    const HeldTool tools[] = {
        {"soap", "sounds/soap.mp3",
         [this] {
             h.down(at(n().soap));
             h.move({300, 500});
         }},
        {"towel", "sounds/towel.mp3", [this] { h.down(bath::kTowel); }},
        {"shower", "sounds/shower.mp3", [this] { h.down(bath::kShower); }},
        {"toothbrush", "sounds/baby bath_brush teeth.mp3", [this] { h.down(bath::kToothbrush); }},
        {"lathering shampoo", "sounds/soap.mp3",
         [&] {
             drag(bath::kShampooBottle, fingerFor(shampooSpot));
             h.advance(1.1);
             h.down(hairCrown());
         }},
    };
    for (const HeldTool& tool : tools) {
        SCOPED_TRACE(tool.name);
        startBath();
        engine::Audio::get().playMusic("sounds/bgmusic.mp3", true);
        tool.take();
        ASSERT_EQ(h.audio().loopingEffects(), std::vector<std::string>{tool.loop});
        h.clearRecords();

        h.tap(bath::kHomeButton, 2);
        EXPECT_EQ(h.screenName(), "SceneSelection");
        EXPECT_TRUE(h.audio().loopingEffects().empty());
        // The click comes after the stop, so it plays out over the slide.
        const auto& events = h.audio().events();
        auto lastStop = std::find_if(events.rbegin(), events.rend(), [](const auto& e) { return e.op == Op::StopAll; });
        ASSERT_NE(lastStop, events.rend());
        auto click = std::find_if(events.rbegin(), lastStop, [](const auto& e) {
            return e.op == Op::PlayEffect && e.file == "sounds/btnsound.mp3";
        });
        EXPECT_NE(click, lastStop);
        h.up({300, 500}, 1);
        h.advance(1.5);
        EXPECT_TRUE(h.audio().loopingEffects().empty());
        EXPECT_TRUE(engine::Audio::get().isMusicPlaying());
    }
}

}  // namespace
